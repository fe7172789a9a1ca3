#pragma once

#include <X11/Xlib.h>

// Whether the window manager has taken `w` in (set its WM_STATE): openbox ignores activation
// of a window it does not manage yet.
inline bool managedByWindowManager(Display* display, Window w)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, w, wmState, 0, 2, False, AnyPropertyType, &type, &format, &items,
                       &after, &data);
    if (data)
        XFree(data);
    return items > 0;
}
