/*
 * Carries out one keyboard command block on KeyboardMemory and returns its Plan. Set commands
 * write memory and echo their parameters, and most get commands use the set code plus 0x80 to
 * answer from memory. Bulk writes only set outLen and an applyOut that the caller runs once the
 * data phase has arrived; bulk reads fill plan.in. An unlisted code leaves known false and memory
 * untouched.
 */
#include "firmware.h"

// The companion keyboard's command set. Its data-carrying commands put their slot or picture
// number in p1 and a count in p2, leaving p0 at 0.

namespace r8sim::fw {

Plan runKeyboard(KeyboardMemory& k, const Block& b, const Violate& violate)
{
    Plan plan;
    // The answer starts zeroed, so commands that set only a[0] answer zeros in the other bytes.
    auto& a = plan.answer;
    const uint8_t p0 = b[1], p1 = b[2], p2 = b[3], p3 = b[4], p4 = b[5], p5 = b[6];
    switch (b[0]) {
    case 0x00: // connect: echo the four challenge bytes
        a = {p0, p1, p2, p3, 0, 0};
        break;
    case 0x01:
        k.reportRate = p0;
        a[0] = p0;
        break;
    case 0x81:
        a[0] = k.reportRate;
        break;
    case 0x02:
        k.profile = p0;
        a[0] = p0;
        break;
    case 0x82:
        a[0] = k.profile;
        break;
    case 0x03:
        k.options = {p0, p1, p2, p3};
        a = {p0, p1, p2, p3, 0, 0};
        break;
    case 0x83:
        a = {k.options[0], k.options[1], k.options[2], k.options[3], 0, 0};
        break;
    case 0x04:
        k.sensitivity = {p0, p1, p2, p3, p4};
        a = {p0, p1, p2, p3, p4, 0};
        break;
    case 0x84:
        a = {k.sensitivity[0], k.sensitivity[1], k.sensitivity[2], k.sensitivity[3], 0, 0};
        break;
    case 0x07:
        k.indicatorEffect = p0;
        k.indicatorFrequency = p1;
        a = {p0, p1, 0, 0, 0, 0};
        break;
    case 0x08:
        k.ledType = {p0, p1, p2, p3, p4, p5};
        a = k.ledType;
        break;
    case 0x88:
        a = k.ledType;
        break;
    case 0x09:
        k.mode = p0;
        a[0] = p0;
        break;
    case 0x89:
        a[0] = k.mode;
        break;
    case 0x0D:
        // The length byte p2 is only checked: a wrong value is reported, but the data phase still
        // expects 512 bytes.
        expectByte(b, 2, 8, violate);
        plan.outLen = 512;
        plan.applyOut = storeInto(k.keyMatrix);
        a = {p0, p1, p2, 0, 0, 0};
        break;
    case 0x8D:
        plan.hasIn = true;
        plan.in = bytes(k.keyMatrix);
        a = {0, 0, 8, 0, 0, 0};
        break;
    case 0x0E:
        expectByte(b, 2, 21, violate);
        plan.outLen = 21;
        plan.applyOut = storeInto(k.keyOnOff);
        a = {p0, p1, p2, 0, 0, 0};
        break;
    case 0x8E:
        plan.hasIn = true;
        plan.in = bytes(k.keyOnOff);
        a = {0, 0, 21, 0, 0, 0};
        break;
    case 0x11:
        expectByte(b, 2, 3, violate);
        plan.outLen = 192;
        // A slot above 34 is reported, yet its 192-byte data phase is still expected, so the
        // exchange keeps its shape although nothing is stored.
        if (inRange(b, 1, 0, keyboardMacroSlots - 1, "macro slot", violate)) {
            plan.applyOut = storeInto(k.macros[p1]);
        }
        a = {p0, p1, p2, 0, 0, 0};
        break;
    case 0x91:
        plan.hasIn = true;
        // An invalid slot still yields 192 zero bytes, so the program receives a data phase of the
        // expected length.
        plan.in.assign(192, 0);
        if (inRange(b, 1, 0, keyboardMacroSlots - 1, "macro slot", violate)) {
            plan.in = bytes(k.macros[p1]);
        }
        a = {0, p1, 3, 0, 0, 0};
        break;
    case 0x12:
        expectByte(b, 2, 8, violate);
        plan.outLen = 512;
        if (inRange(b, 1, 0, keyboardPictures - 1, "user picture", violate)) {
            // p1 and p3 are captured by value because the plan outlives this call; the option byte
            // is stored only when the picture data arrives.
            plan.applyOut = [&k, p1, p3](const std::vector<uint8_t>& data) {
                std::copy_n(data.begin(), 512, k.pictures[p1].begin());
                k.pictureOptions[p1] = p3;
            };
        }
        a = {p0, p1, p2, p3, 0, 0};
        break;
    case 0x92:
        plan.hasIn = true;
        plan.in.assign(512, 0);
        if (inRange(b, 1, 0, keyboardPictures - 1, "user picture", violate)) {
            plan.in = bytes(k.pictures[p1]);
        }
        a = {0, p1, 8, 0, 0, 0};
        break;
    case 0x13: // recovery: back to the factory memory; the firmware version is not memory
        if (p0 == 0xFF) {
            // Saved and restored around the reset because KeyboardMemory{} would set the version
            // back to 1.0.
            const auto version = k.firmwareVersion;
            k = KeyboardMemory{};
            k.firmwareVersion = version;
        } else {
            violate("wrong parameter: 13H p0 is 0x" + hex2(p0) + ", expected 0xFF");
        }
        a[0] = p0;
        break;
    case 0x14:
        // Any p1 from 0 to 255 creates or replaces a colour slot; the map grows on demand.
        k.colors[p1] = {p2, p3, p4};
        a = {p0, p1, p2, p3, p4, 0};
        break;
    case 0x94: {
        const auto it = k.colors.find(p1);
        // A slot never written reads as zeros and is not added to the map.
        const Rgb c = it == k.colors.end() ? Rgb{} : it->second;
        a = {0, p1, c[0], c[1], c[2], 0};
        break;
    }
    case 0x80:
        a = {k.firmwareVersion[0], k.firmwareVersion[1], 0, 0, 0, 0};
        break;
    default:
        plan.known = false;
        break;
    }
    return plan;
}

} // namespace r8sim::fw
