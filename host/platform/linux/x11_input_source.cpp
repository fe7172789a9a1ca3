#include "../input_source.h"
#include "input_capture.h"
#include "key_maps.h"
#include "x11_display.h"

#include <QDebug>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <array>

namespace r8 {

namespace {

// XInput2 raw key and button events of every master device, selected on the root window of a
// connection of our own: they arrive whichever window has the focus, and the events of other
// clients are left untouched.
class X11InputSource final : public InputSource {
public:
    X11InputSource(InputCapture& sink, X11Display display, int opcode)
        : sink_(sink), display_(std::move(display)), opcode_(opcode),
          notifier_(ConnectionNumber(display_.get()), QSocketNotifier::Read)
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { drain(); });
        drain(); // events Xlib may already hold in its queue
    }

private:
    void drain()
    {
        Display* d = display_.get();
        while (d && XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
                !XGetEventData(d, cookie))
                continue;
            handle(cookie->evtype, *static_cast<const XIRawEvent*>(cookie->data));
            XFreeEventData(d, cookie);
            if (display_.isBroken())
                break;
        }
        if (display_.isBroken()) {
            notifier_.setEnabled(false);
            qDebug("input capture: X connection lost, capture stopped");
        }
    }

    void handle(int type, const XIRawEvent& raw)
    {
        switch (type) {
        case XI_RawKeyPress:
        case XI_RawKeyRelease:
            if (raw.detail >= 8)
                sink_.keyEvent(keys::usbForLinuxKey(static_cast<std::uint32_t>(raw.detail - 8)),
                               type == XI_RawKeyPress);
            break;
        case XI_RawButtonPress:
        case XI_RawButtonRelease: {
            const std::uint8_t code =
                keys::mouseCodeForXButton(static_cast<std::uint32_t>(raw.detail));
            if (!code)
                break;
            // A button may be reported by more than one device; report changes only.
            const bool isDown = type == XI_RawButtonPress;
            bool& state = buttons_[code - keys::mouseLeft];
            if (state == isDown)
                break;
            state = isDown;
            int x = 0;
            int y = 0;
            pointerPosition(x, y);
            sink_.mouseEvent(code, isDown, x, y);
            break;
        }
        default:
            break;
        }
    }

    void pointerPosition(int& x, int& y)
    {
        Display* d = display_.get();
        Window root = 0;
        Window child = 0;
        int winX = 0;
        int winY = 0;
        unsigned int mask = 0;
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &winX, &winY, &mask);
    }

    InputCapture& sink_;
    X11Display display_;
    int opcode_;
    QSocketNotifier notifier_;
    std::array<bool, 3> buttons_{};
};

} // namespace

std::unique_ptr<InputSource> startInputSource(InputCapture& sink)
{
    X11Display display = X11Display::open();
    if (!display) {
        qDebug("input capture: no X display, running without key capture");
        return nullptr;
    }
    Display* d = display.get();
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(d, "XInputExtension", &opcode, &firstEvent, &firstError) ||
        XIQueryVersion(d, &major, &minor) != Success || major < 2) {
        qDebug("input capture: the X server has no XInput2, running without key capture");
        return nullptr;
    }

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    const bool selected =
        display.checked([&] { XISelectEvents(d, DefaultRootWindow(d), &mask, 1); });
    if (!selected) {
        qDebug("input capture: raw events refused by the X server, running without key capture");
        return nullptr;
    }
    return std::make_unique<X11InputSource>(sink, std::move(display), opcode);
}

} // namespace r8
