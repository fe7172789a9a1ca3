/*
 * Decodes one command block for the simulated mouse into a Plan: b[0] selects the command, set
 * commands write MouseMemory at once and echo their parameters, and most have a get counterpart at
 * the code ORed with 0x80 that reads the same fields back into the answer. Commands with a data
 * phase move no data here. Set commands with data set plan.outLen and, when inRange accepts p0, an
 * applyOut callback that later writes the received data into memory. Get commands with data set
 * hasIn and fill plan.in. Parameter checks report through the caller's violate.
 */
#include "firmware.h"

#include <algorithm>

// The mouse's command set. Parameters p0..p5 are block bytes 1..6; the answer's a2..a7 are
// Plan::answer[0..5].

namespace r8sim::fw {

namespace {

// Colour table `type` (0, 1: 24 bytes of RGB; 2: 4 bytes of palette numbers).
uint8_t* colorTable(MouseMemory& m, uint8_t type)
{
    // Null for any type above 2; every caller checks p0 with inRange 0..2 first.
    switch (type) {
    case 0:
        return m.colorTable0.data();
    case 1:
        return m.colorTable1.data();
    case 2:
        return m.colorTable2.data();
    default:
        return nullptr;
    }
}

} // namespace

Plan runMouse(MouseMemory& m, const Block& b, const Violate& violate)
{
    Plan plan;
    auto& a = plan.answer;
    // b[6] and the checksum byte b[7] are read by no case below.
    const uint8_t p0 = b[1], p1 = b[2], p2 = b[3], p3 = b[4], p4 = b[5];
    switch (b[0]) {
    case 0x00: // connect: echo the four challenge bytes
        a = {p0, p1, p2, p3, 0, 0};
        break;
    case 0x01:
        m.reportRate = p0;
        a[0] = p0;
        break;
    case 0x81:
        a[0] = m.reportRate;
        break;
    case 0x03:
        m.sensorType = p0;
        m.reportRate = p1;
        m.option1 = p2;
        m.option2 = p3;
        a = {p0, p1, p2, p3, 0, 0};
        break;
    case 0x83:
        a = {m.sensorType, m.reportRate, m.option1, m.option2, 0, 0};
        break;
    case 0x04:
        m.sensitivity = {p0, p1, p2, p3, p4};
        a = {p0, p1, p2, p3, p4, 0};
        break;
    case 0x07:
        // operator[] inserts or overwrites the entry for p0, so any index 0..255 is accepted.
        m.ledInstruct[p0] = {p1, p2, p3};
        a = {p0, p1, p2, p3, 0, 0};
        break;
    case 0x87: {
        const auto it = m.ledInstruct.find(p0);
        // An index never set answers a default Rgb rather than failing.
        const Rgb v = it == m.ledInstruct.end() ? Rgb{} : it->second;
        a = {p0, v[0], v[1], v[2], 0, 0};
        break;
    }
    case 0x0B:
        m.dpiStage = p0;
        a[0] = p0;
        break;
    case 0x8B:
        a[0] = m.dpiStage;
        break;
    case 0x0D:
        m.ledEffect = p0;
        m.ledOption1 = p1;
        m.ledOption2 = p2;
        a = {p0, p1, p2, 0, 0, 0};
        break;
    case 0x8D:
        a = {m.ledEffect, m.ledOption1, m.ledOption2, 0, 0, 0};
        break;
    case 0x10: {
        // Type 2 carries 4 bytes, and any other p0 carries 24; for example, p0 = 1 gives 24. p1 is
        // checked against this length through expectByte.
        const uint8_t len = p0 == 2 ? 4 : 24;
        expectByte(b, 1, len, violate);
        plan.outLen = len;
        if (inRange(b, 0, 0, 2, "colour table", violate)) {
            uint8_t* table = colorTable(m, p0);
            // The raw pointer aims into m, so applyOut must run while m lives; copy_n takes
            // exactly len bytes, so data must hold at least that many.
            plan.applyOut = [table, len](const std::vector<uint8_t>& data) {
                std::copy_n(data.begin(), len, table);
            };
        }
        a = {p0, p1, 0, 0, 0, 0};
        break;
    }
    case 0x90: {
        // The in buffer is zero-filled first, so an out-of-range type still yields len zero bytes.
        const uint8_t len = p0 == 2 ? 4 : 24;
        plan.hasIn = true;
        plan.in.assign(len, 0);
        if (inRange(b, 0, 0, 2, "colour table", violate)) {
            std::copy_n(colorTable(m, p0), len, plan.in.begin());
        }
        // a[1] tells the host how long the data phase is.
        a = {p0, len, 0, 0, 0, 0};
        break;
    }
    case 0x11:
        expectByte(b, 1, 8, violate);
        plan.outLen = 8;
        plan.applyOut = storeInto(m.dpiCodes);
        a = {p0, p1, 0, 0, 0, 0};
        break;
    case 0x91:
        plan.hasIn = true;
        plan.in = bytes(m.dpiCodes);
        // a2 carries the configured stage count, not the current stage.
        a = {m.dpiStageCount, 8, 0, 0, 0, 0};
        break;
    case 0x12:
        expectByte(b, 1, 0x40, violate);
        expectByte(b, 2, 8, violate);
        plan.outLen = 64;
        if (inRange(b, 0, 1, 4, "key matrix page", violate)) {
            // Pages 1..4 map to indices 0..3; for example, page 3 is keyMatrix[2]. The data is 64
            // bytes, matching the expected p1 = 0x40.
            plan.applyOut = storeInto(m.keyMatrix[p0 - 1]);
        }
        a = {p0, p1, p2, 0, 0, 0};
        break;
    case 0x92:
        plan.hasIn = true;
        // Zeros first, so a page outside 1..4 still returns 64 bytes.
        plan.in.assign(64, 0);
        if (inRange(b, 0, 1, 4, "key matrix page", violate)) {
            plan.in = bytes(m.keyMatrix[p0 - 1]);
        }
        a = {p0, 0x40, 0, 0, 0, 0};
        break;
    case 0x13:
        expectByte(b, 1, 0x80, violate);
        plan.outLen = 128;
        // Slots 1..12 map to macros[0..11], 128 bytes each (p1 = 0x80).
        if (inRange(b, 0, 1, 12, "macro slot", violate)) {
            plan.applyOut = storeInto(m.macros[p0 - 1]);
        }
        a = {p0, p1, 0, 0, 0, 0};
        break;
    case 0x93:
        plan.hasIn = true;
        plan.in.assign(128, 0);
        if (inRange(b, 0, 1, 12, "macro slot", violate)) {
            plan.in = bytes(m.macros[p0 - 1]);
        }
        a = {p0, 0x80, 0, 0, 0, 0};
        break;
    default:
        // The answer stays as the Plan default.
        plan.known = false;
        break;
    }
    return plan;
}

} // namespace r8sim::fw
