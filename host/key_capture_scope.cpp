#include "key_capture_scope.h"

#include <atomic>

namespace r8 {

namespace {
std::atomic<bool> globalCapture{false};
}

KeyCaptureScope keyCaptureScopeFor(bool globalCaptureRuns, const QString& sessionType,
                                   const QString& waylandDisplay)
{
    if (!globalCaptureRuns)
        return KeyCaptureScope::OwnWindow;
    // XDG_SESSION_TYPE names the session; a compositor started by hand may set only
    // WAYLAND_DISPLAY.
    if (sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
        return KeyCaptureScope::OwnWindow;
    if (sessionType.isEmpty() && !waylandDisplay.isEmpty())
        return KeyCaptureScope::OwnWindow;
    return KeyCaptureScope::Everywhere;
}

KeyCaptureScope keyCaptureScope()
{
    return keyCaptureScopeFor(globalCapture.load(), qEnvironmentVariable("XDG_SESSION_TYPE"),
                              qEnvironmentVariable("WAYLAND_DISPLAY"));
}

void setGlobalCaptureRuns(bool runs)
{
    globalCapture.store(runs);
}

} // namespace r8
