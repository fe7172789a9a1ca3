#include "../input_source.h"
#include "input_capture.h"
#include "key_maps.h"

#include <windows.h>

namespace r8 {

namespace {

// Low-level hooks are plain functions called on the installing (GUI) thread between its
// messages, so their state is process-wide.
InputCapture* hookSink = nullptr;
HHOOK keyboardHook = nullptr;
HHOOK mouseHook = nullptr;

LRESULT CALLBACK keyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && hookSink) {
        const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const bool isDown = code == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN);
        // The scan code, not the layout-dependent virtual key, decides the usage code.
        hookSink->keyEvent(keys::usbForHookEvent(info->scanCode, info->flags), isDown);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK mouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && hookSink) {
        std::uint8_t button = 0;
        bool isDown = false;
        switch (wParam) {
        case WM_LBUTTONDOWN:
            button = keys::mouseLeft;
            isDown = true;
            break;
        case WM_LBUTTONUP:
            button = keys::mouseLeft;
            break;
        case WM_RBUTTONDOWN:
            button = keys::mouseRight;
            isDown = true;
            break;
        case WM_RBUTTONUP:
            button = keys::mouseRight;
            break;
        case WM_MBUTTONDOWN:
            button = keys::mouseMiddle;
            isDown = true;
            break;
        case WM_MBUTTONUP:
            button = keys::mouseMiddle;
            break;
        default:
            break;
        }
        if (button) {
            const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
            hookSink->mouseEvent(button, isDown, info->pt.x, info->pt.y);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void unhook()
{
    if (keyboardHook)
        UnhookWindowsHookEx(keyboardHook);
    if (mouseHook)
        UnhookWindowsHookEx(mouseHook);
    keyboardHook = nullptr;
    mouseHook = nullptr;
    hookSink = nullptr;
}

class HookInputSource final : public InputSource {
public:
    ~HookInputSource() override { unhook(); }
};

} // namespace

std::unique_ptr<InputSource> startInputSource(InputCapture& sink)
{
    unhook();
    HINSTANCE module = GetModuleHandleW(nullptr);
    keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardProc, module, 0);
    mouseHook = SetWindowsHookExW(WH_MOUSE_LL, mouseProc, module, 0);
    if (!keyboardHook || !mouseHook) {
        unhook();
        return nullptr;
    }
    hookSink = &sink;
    return std::make_unique<HookInputSource>();
}

// The hooks hear the program's own windows as well.
std::unique_ptr<InputSource> startWindowKeySource(InputCapture&)
{
    return nullptr;
}

} // namespace r8
