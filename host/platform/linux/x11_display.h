#pragma once

#include <functional>
#include <memory>

using Display = struct _XDisplay;

namespace r8 {

// A connection of our own to the X server named by DISPLAY. A lost server does not end the
// process (Xlib's default): the connection is only marked broken and never used again.
class X11Display {
public:
    static X11Display open();

    X11Display() = default;
    X11Display(X11Display&&) noexcept = default;
    X11Display& operator=(X11Display&&) noexcept = default;
    ~X11Display();

    explicit operator bool() const { return state_ && !state_->broken; }
    Display* get() const { return *this ? state_->display : nullptr; }
    bool isBroken() const { return state_ && state_->broken; }

    // Runs the requests and waits for the server's answer; false when one of them failed
    // (an X protocol error, which would otherwise end the process).
    bool checked(const std::function<void()>& requests) const;

private:
    struct State {
        Display* display = nullptr;
        bool broken = false;
    };
    std::unique_ptr<State> state_;
};

} // namespace r8
