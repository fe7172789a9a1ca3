#include "input_capture.h"

#include "platform/input_source.h"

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
    return source_ != nullptr;
}

void InputCapture::remove()
{
    source_.reset();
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
