#pragma once

#include <array>
#include <cstdint>
#include <map>

// The memory of the simulated devices: what their set commands write and their get commands
// read back. Plain value types, so a test can read, compare and replace them whole.

namespace r8sim {

using Rgb = std::array<uint8_t, 3>;

struct MouseMemory {
    uint8_t reportRate = 1;               // 01H/81H, and the rate byte of 03H/83H
    uint8_t sensorType = 0;               // type byte of 03H/83H (the sensor kind)
    uint8_t option1 = 0;                  // 03H/83H option bits (0x40 scroll-direction swap)
    uint8_t option2 = 0;                  // 03H/83H option bits (0x08 press-gun enable)
    std::array<uint8_t, 5> sensitivity{}; // 04H: sens1..sens4 and the index byte
    // 07H/87H: option1..option3 per type; a type never written reads as zeros. Type 0 is the
    // logo LED: option1 0 means it works (it takes the fixed colours), 1 that it does not.
    std::map<uint8_t, Rgb> ledInstruct;
    uint8_t dpiStage = 1;      // 0BH/8BH
    uint8_t dpiStageCount = 8; // number of DPI stages the mouse offers (a2 of 91H)
    std::array<uint8_t, 8> dpiCodes{1, 2, 3, 4, 5, 6, 7, 8}; // 11H/91H, stages 1..8
    uint8_t ledEffect = 0;                                   // 0DH/8DH effect and its two options
    uint8_t ledOption1 = 0;
    uint8_t ledOption2 = 0;
    std::array<uint8_t, 24> colorTable0{}; // 10H/90H type 0: lighting colours, 8 x RGB
    std::array<uint8_t, 24> colorTable1{}; // type 1: DPI-stage colours, 8 x RGB
    std::array<uint8_t, 4> colorTable2{};  // type 2: DPI-stage palette numbers, 8 nibbles
    std::array<std::array<uint8_t, 64>, 4> keyMatrix{}; // 12H/92H pages 1..4
    std::array<std::array<uint8_t, 128>, 12> macros{};  // 13H/93H slots 1..12

    bool operator==(const MouseMemory&) const = default;
};

inline constexpr int keyboardMacroSlots = 35; // 11H/91H slots 0..34
inline constexpr int keyboardPictures = 5;    // 12H/92H pictures 0..4

struct KeyboardMemory {
    uint8_t reportRate = 1;               // 01H/81H
    std::array<uint8_t, 4> options{};     // 03H/83H byte1..byte4
    std::array<uint8_t, 5> sensitivity{}; // 04H sens1..sens4 and index; 84H reads sens1..sens4
    uint8_t profile = 0;                  // 02H/82H
    uint8_t indicatorEffect = 0;          // 07H
    uint8_t indicatorFrequency = 0;
    std::array<uint8_t, 6> ledType{};     // 08H/88H option, effect, speed, light, color, direction
    uint8_t mode = 0;                     // 09H/89H
    std::array<uint8_t, 512> keyMatrix{}; // 0DH/8DH
    std::array<uint8_t, 21> keyOnOff{};   // 0EH/8EH
    std::array<std::array<uint8_t, 192>, keyboardMacroSlots> macros{}; // 11H/91H
    std::array<std::array<uint8_t, 512>, keyboardPictures> pictures{}; // 12H/92H
    std::array<uint8_t, keyboardPictures> pictureOptions{};            // 12H option byte
    std::map<uint8_t, Rgb> colors;                                     // 14H/94H colour slots
    std::array<uint8_t, 2> firmwareVersion{1, 0}; // 80H a2, a3; kept by 13H recovery

    bool operator==(const KeyboardMemory&) const = default;
};

} // namespace r8sim
