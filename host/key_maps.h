#pragma once

#include <cstdint>
#include <span>

// Translation of key events to USB HID keyboard usage codes, the codes the mouse firmware and
// the macro format use. Windows hooks translate the scan code (not the layout-dependent
// virtual key) through the scan-code map and then the virtual-key map; Linux key codes are
// first turned into the same scan-code keys, so both platforms report identical codes.

namespace r8::keys {

// A scan-code key: (scan code << 8) | extended flag.
struct ScanEntry {
    std::uint16_t key;
    std::uint8_t virtualKey;
};

struct VirtualKeyEntry {
    std::uint8_t virtualKey;
    std::uint8_t usb;
};

// The scan-code map (105 entries) and the virtual-key map (121 entries).
std::span<const ScanEntry> scanCodeMap();
std::span<const VirtualKeyEntry> virtualKeyMap();

constexpr std::uint16_t scanKey(std::uint8_t scanCode, bool extended)
{
    return static_cast<std::uint16_t>(scanCode << 8 | (extended ? 1 : 0));
}

// Map look-ups; 0 when the map has no entry.
std::uint8_t virtualKeyForScanKey(std::uint16_t key);
std::uint8_t usbForVirtualKey(std::uint8_t virtualKey);

// Low-level keyboard hook flags (KBDLLHOOKSTRUCT::flags).
inline constexpr std::uint32_t hookFlagExtended = 0x01;
inline constexpr std::uint32_t hookFlagAltDown = 0x20;

// The virtual key for a hook event: the scan-code map plus the overrides for Ctrl+Break
// (scan 46 extended: Pause), Alt+Print Screen (scan 54 with Alt down: Print Screen) and the
// right Windows key (scan 5C extended), which the map itself lacks. 0 when unknown.
std::uint8_t virtualKeyForHookEvent(std::uint32_t scanCode, std::uint32_t flags);

// The USB usage code for a hook event; 0 when the key is not known.
std::uint8_t usbForHookEvent(std::uint32_t scanCode, std::uint32_t flags);

// The scan-code key of a Linux input key code (linux/input-event-codes.h; an X key code is
// this plus 8); 0 when the key has no place on the scan-code map.
std::uint16_t scanKeyForLinuxKey(std::uint32_t linuxKey);

// The USB usage code of a Linux input key code; 0 when the key is not known.
std::uint8_t usbForLinuxKey(std::uint32_t linuxKey);

// Mouse button codes reported to the scene.
inline constexpr std::uint8_t mouseLeft = 0xF0;
inline constexpr std::uint8_t mouseRight = 0xF1;
inline constexpr std::uint8_t mouseMiddle = 0xF2;

// The mouse code of an X button number (1 left, 2 middle, 3 right); 0 for every other button
// (wheel steps, side buttons).
std::uint8_t mouseCodeForXButton(std::uint32_t button);

} // namespace r8::keys
