#include "x11_display.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace r8 {

namespace {

int protocolErrors = 0;

// Xlib's fatal I/O error handler is process-wide and ends the process. Ours lets a connection
// of our own fail quietly (its exit handler then marks it broken) and leaves every other
// connection to the handler that was there before.
std::mutex ownDisplaysMutex;
std::vector<Display*> ownDisplays;
XIOErrorHandler previousIoHandler = nullptr;

int onIoError(Display* display)
{
    {
        std::lock_guard lock(ownDisplaysMutex);
        if (std::find(ownDisplays.begin(), ownDisplays.end(), display) != ownDisplays.end())
            return 0;
    }
    return previousIoHandler ? previousIoHandler(display) : 0;
}

void addOwnDisplay(Display* display)
{
    std::lock_guard lock(ownDisplaysMutex);
    if (!previousIoHandler)
        previousIoHandler = XSetIOErrorHandler(onIoError);
    ownDisplays.push_back(display);
}

void removeOwnDisplay(Display* display)
{
    std::lock_guard lock(ownDisplaysMutex);
    ownDisplays.erase(std::remove(ownDisplays.begin(), ownDisplays.end(), display),
                      ownDisplays.end());
}

int countProtocolError(Display*, XErrorEvent*)
{
    ++protocolErrors;
    return 0;
}

} // namespace

X11Display X11Display::open()
{
    X11Display result;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return result;
    result.state_ = std::make_unique<State>();
    result.state_->display = display;
    addOwnDisplay(display);
    XSetIOErrorExitHandler(
        display, [](Display*, void* state) { static_cast<State*>(state)->broken = true; },
        result.state_.get());
    return result;
}

X11Display::~X11Display()
{
    if (!state_)
        return;
    // A broken connection is left alone: closing it would talk to the lost server again.
    if (!state_->broken)
        XCloseDisplay(state_->display);
    removeOwnDisplay(state_->display);
}

bool X11Display::checked(const std::function<void()>& requests) const
{
    Display* d = get();
    if (!d)
        return false;
    XSync(d, False);
    protocolErrors = 0;
    XErrorHandler previous = XSetErrorHandler(countProtocolError);
    requests();
    XSync(d, False);
    XSetErrorHandler(previous);
    return protocolErrors == 0 && !isBroken();
}

} // namespace r8
