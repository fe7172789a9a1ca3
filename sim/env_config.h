#pragma once

#include "r8sim.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Parsing of the R8SIM_* environment variables. Each parser returns nothing for a malformed
// value; the caller then ignores the variable with a message.

namespace r8sim::env {

struct DeviceSet {
    bool mouse = false;
    bool keyboard = false;
    bool mouse2 = false;
    bool other = false;
    bool has(Device d) const
    {
        switch (d) {
        case Device::Mouse:
            return mouse;
        case Device::Keyboard:
            return keyboard;
        case Device::Mouse2:
            return mouse2;
        case Device::Other:
            break;
        }
        return other;
    }
    bool operator==(const DeviceSet&) const = default;
};

using SecrecyCode = std::array<uint8_t, 8>; // characters in bytes 1..6, bytes 0 and 7 zero

std::string trim(std::string_view s);
std::optional<DeviceSet> parseDevices(std::string_view s); // mouse,keyboard,mouse2,other; none
std::optional<Fault> parseFault(std::string_view s);
std::optional<SecrecyCode> parseCode(std::string_view s); // exactly six 8-bit characters
std::optional<int> parseInt(std::string_view s, int lo, int hi);
std::optional<std::array<uint8_t, 2>> parseVersion(std::string_view s); // "1.0A" -> 01 0A
std::optional<bool> parseLogoLed(std::string_view s);                   // works / broken

// Everything the environment asks for; unset or malformed variables stay empty.
struct Config {
    std::optional<DeviceSet> devices;                      // R8SIM_DEVICES as a fixed set
    std::string devicesFile;                               // R8SIM_DEVICES=@FILE
    std::optional<SecrecyCode> code;                       // R8SIM_SCODE
    std::optional<Fault> fault;                            // R8SIM_FAULT
    std::string faultFile;                                 // R8SIM_FAULT=@FILE
    std::string logPath;                                   // R8SIM_LOG
    std::string statePath;                                 // R8SIM_STATE
    std::string sharedPath;                                // R8SIM_SHARED
    std::optional<int> sensorType;                         // R8SIM_SENSOR_TYPE
    std::optional<bool> logoLedWorks;                      // R8SIM_LOGO_LED
    std::optional<int> dpiStages;                          // R8SIM_DPI_STAGES
    std::optional<std::array<uint8_t, 2>> firmwareVersion; // R8SIM_FW_VERSION
};

// Reads the variables through `get` (getenv in the library); malformed ones are reported
// through `warn`.
Config read(const std::function<const char*(const char*)>& get,
            const std::function<void(const std::string&)>& warn);

} // namespace r8sim::env
