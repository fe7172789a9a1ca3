#include "input_capture.h"

#include "key_capture_scope.h"
#include "platform/input_source.h"

#include <QGuiApplication>

namespace r8 {

InputCapture::InputCapture() = default;

InputCapture::~InputCapture()
{
    remove();
}

bool InputCapture::install()
{
    remove();
    source_ = startInputSource(*this);
    // An X11 connection of the program's own is heard by the global capture already; a second
    // source there could report a quick press and release twice.
    if (!source_ || QGuiApplication::platformName() != QLatin1String("xcb"))
        windowKeys_ = startWindowKeySource(*this);
    setGlobalCaptureRuns(source_ != nullptr);
    return source_ != nullptr;
}

void InputCapture::remove()
{
    source_.reset();
    windowKeys_.reset();
    setGlobalCaptureRuns(false);
}

void InputCapture::keyEvent(std::uint8_t usbCode, bool isDown)
{
    if (usbCode == 0 || !keyStates_.update(usbCode, isDown))
        return;
    if (keyboard_)
        keyboard_(isDown, usbCode);
}

void InputCapture::mouseEvent(std::uint8_t code, bool isDown, int x, int y)
{
    if (mouse_)
        mouse_(isDown, code, x, y);
}

} // namespace r8
