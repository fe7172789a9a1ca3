#pragma once

#include <QString>

namespace r8 {

// Where the keys a macro records can come from. On X11 the global capture hears every window;
// in a Wayland session it hears only the windows running through XWayland, and without it only
// the utility's own window is heard.
enum class KeyCaptureScope { Everywhere = 0, OwnWindow = 1 };

KeyCaptureScope keyCaptureScopeFor(bool globalCaptureRuns, const QString& sessionType,
                                   const QString& waylandDisplay);
// This process: the session from its environment, the capture as InputCapture last left it.
KeyCaptureScope keyCaptureScope();
void setGlobalCaptureRuns(bool runs);

} // namespace r8
