#pragma once

#include "command_exchange.h"

#include <array>

// The mouse's set commands, each a row {code, settle, pause}: what the exchange waits for after
// it. Shared by the commands themselves and by whatever accounts for the waits of what reached
// the mouse. Five of these slots carry keyboard-style names and serve both devices.
namespace r8::mouse_sets {

using Set = CommandExchange::SetCommand;

//                                  code  settle pause
inline constexpr Set kSetReportRate{0x01, true, false};
inline constexpr Set kSetFunctionOption{0x03, true, true};
inline constexpr Set kSetKeyboardoption{0x03, false, true};
inline constexpr Set kSetButtonSensitivity{0x04, true, false};
inline constexpr Set kSetLEDInstructFunction{0x07, false, false};
inline constexpr Set kSetCurrentDPIStage{0x0B, true, false};
inline constexpr Set kSetRGBLedEffect{0x0D, true, false};
inline constexpr Set kSetLED8StageColor{0x10, true, false};
inline constexpr Set kSetDPISet{0x11, true, false};
inline constexpr Set kSetKeyMatrix{0x12, true, false};
inline constexpr Set kSetMacroKey{0x13, true, false};

inline constexpr std::array kAll{kSetReportRate,
                                 kSetFunctionOption,
                                 kSetKeyboardoption,
                                 kSetButtonSensitivity,
                                 kSetLEDInstructFunction,
                                 kSetCurrentDPIStage,
                                 kSetRGBLedEffect,
                                 kSetLED8StageColor,
                                 kSetDPISet,
                                 kSetKeyMatrix,
                                 kSetMacroKey};

} // namespace r8::mouse_sets
