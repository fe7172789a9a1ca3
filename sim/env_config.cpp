/*
 * Parses the R8SIM_* environment variables into a Config. Each small parser turns one trimmed text
 * value into a typed value or nothing; read() looks up each variable through the caller's function
 * and stores what its parser returns. An absent variable stays unset silently, while a malformed
 * one stays unset with one warning. R8SIM_DEVICES and R8SIM_FAULT may instead name a file with a
 * leading '@'; read() only records the path.
 */
#include "env_config.h"

#include <cctype>
#include <charconv>

namespace r8sim::env {

std::string trim(std::string_view s)
{
    // isspace needs an unsigned char value; the cast avoids undefined behaviour for bytes above
    // 0x7F where char is signed.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

std::optional<DeviceSet> parseDevices(std::string_view s)
{
    const std::string t = trim(s);
    // "none" is the only way to ask for an empty set; an empty string fails below, because its
    // empty item matches no name.
    if (t == "none") {
        return DeviceSet{};
    }
    DeviceSet set;
    std::string_view rest = t;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string item = trim(rest.substr(0, comma));
        bool* flag = item == "mouse"      ? &set.mouse
                     : item == "keyboard" ? &set.keyboard
                     : item == "mouse2"   ? &set.mouse2
                     : item == "other"    ? &set.other
                                          : nullptr;
        // An unknown name or a repeated one invalidates the whole list, e.g. "mouse, mouse"
        // returns nothing.
        if (flag == nullptr || *flag) {
            return std::nullopt;
        }
        *flag = true;
        if (comma == std::string_view::npos) {
            return set;
        }
        // Items are split on commas and trimmed, so "mouse , keyboard" is accepted; a trailing
        // comma leaves an empty last item, which fails.
        rest.remove_prefix(comma + 1);
    }
}

std::optional<int> parseInt(std::string_view s, int lo, int hi)
{
    const std::string t = trim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars must consume the whole trimmed text, so "12x" fails, and "+5" fails because
    // from_chars takes no plus sign. The range is inclusive: parseInt("8", 1, 8) gives 8, while
    // "9" gives nothing.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

std::optional<Fault> parseFault(std::string_view s)
{
    const std::string t = trim(s);
    const size_t colon = t.find(':');
    const std::string key = t.substr(0, colon);
    // The key is everything before the first colon; a value without a colon has no argument,
    // unlike "key:", which has an empty one.
    const std::string arg = colon == std::string::npos ? std::string() : t.substr(colon + 1);
    const bool hasArg = colon != std::string::npos;
    static constexpr struct {
        const char* name;
        FaultType type;
    } plain[] = {{"none", FaultType::None},
                 {"cmd_only", FaultType::CmdOnly},
                 {"notify_only", FaultType::NotifyOnly},
                 {"get_feature_fails", FaultType::GetFeatureFails},
                 {"no_data_phase", FaultType::NoDataPhase},
                 {"garbage_answer", FaultType::GarbageAnswer},
                 {"open_denied", FaultType::OpenDenied},
                 {"open_busy", FaultType::OpenBusy},
                 {"stale_input", FaultType::StaleInput},
                 {"stale_answer", FaultType::StaleAnswer},
                 {"motion", FaultType::Motion},
                 {"burst", FaultType::Burst},
                 {"path_reuse", FaultType::PathReuse},
                 {"reordered_enum", FaultType::ReorderedEnum},
                 {"keeps_old", FaultType::KeepsOld}};
    for (const auto& p : plain) {
        if (key == p.name) {
            // A plain fault takes no argument, so "burst:3" is rejected rather than ignored.
            return hasArg ? std::nullopt : std::optional<Fault>(Fault{p.type, 0, 0});
        }
    }
    if (key == "write_fails" && hasArg) {
        // write_fails needs a count of 1..1000000, e.g. "write_fails:3" gives Fault{WriteFails, 3,
        // 0}; a bad count falls through to the final nullopt.
        if (const auto n = parseInt(arg, 1, 1000000)) {
            return Fault{FaultType::WriteFails, *n, 0};
        }
    }
    if (key == "slow_answer" && hasArg) {
        if (const auto ms = parseInt(arg, 0, 600000)) {
            return Fault{FaultType::SlowAnswer, 0, *ms};
        }
    }
    return std::nullopt;
}

std::optional<SecrecyCode> parseCode(std::string_view s)
{
    // The code is not trimmed, so spaces count as characters and any length other than six bytes
    // fails.
    if (s.size() != 6) {
        return std::nullopt;
    }
    SecrecyCode code{};
    for (size_t i = 0; i < 6; ++i) {
        code[i + 1] = static_cast<uint8_t>(s[i]);
    }
    return code;
}

std::optional<std::array<uint8_t, 2>> parseVersion(std::string_view s)
{
    const std::string t = trim(s);
    const size_t dot = t.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    std::array<uint8_t, 2> v{};
    const std::string parts[2] = {t.substr(0, dot), t.substr(dot + 1)};
    for (int i = 0; i < 2; ++i) {
        const std::string& p = parts[i];
        int x = 0;
        // Each half is one or two hex digits, e.g. "2.F" gives {0x02, 0x0F}; "1.100" fails on
        // length, "1." on the empty part, and "1.2.3" because "2.3" is not all digits.
        const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), x, 16);
        if (p.empty() || p.size() > 2 || ec != std::errc() || end != p.data() + p.size()) {
            return std::nullopt;
        }
        v[i] = static_cast<uint8_t>(x);
    }
    return v;
}

std::optional<bool> parseLogoLed(std::string_view s)
{
    const std::string t = trim(s);
    if (t == "works" || t == "1") {
        return true;
    }
    if (t == "broken" || t == "0") {
        return false;
    }
    return std::nullopt;
}

Config read(const std::function<const char*(const char*)>& get,
            const std::function<void(const std::string&)>& warn)
{
    Config c;
    // Reads one variable with a parser; a malformed value is reported and left unset.
    auto take = [&](const char* var, auto parse, auto& target) {
        const char* v = get(var);
        if (v == nullptr) {
            return;
        }
        if (auto parsed = parse(std::string_view(v))) {
            target = *parsed;
        } else {
            warn(std::string("ignoring malformed ") + var + "=\"" + v + "\"");
        }
    };
    // The '@' form is checked before any parsing, so "@list" sets devicesFile and leaves devices
    // unset.
    if (const char* v = get("R8SIM_DEVICES"); v != nullptr && v[0] == '@') {
        c.devicesFile = v + 1;
        if (c.devicesFile.empty()) {
            // A bare "@" leaves both devicesFile and devices empty.
            warn("ignoring R8SIM_DEVICES=@ without a file name");
        }
    } else {
        take("R8SIM_DEVICES", parseDevices, c.devices);
    }
    take("R8SIM_SCODE", parseCode, c.code);
    if (const char* v = get("R8SIM_FAULT"); v != nullptr && v[0] == '@') {
        c.faultFile = v + 1;
        if (c.faultFile.empty()) {
            warn("ignoring R8SIM_FAULT=@ without a file name");
        }
    } else {
        take("R8SIM_FAULT", parseFault, c.fault);
    }
    take(
        "R8SIM_SENSOR_TYPE", [](std::string_view s) { return parseInt(s, 0, 255); }, c.sensorType);
    take("R8SIM_LOGO_LED", parseLogoLed, c.logoLedWorks);
    take(
        "R8SIM_DPI_STAGES", [](std::string_view s) { return parseInt(s, 1, 8); }, c.dpiStages);
    take("R8SIM_FW_VERSION", parseVersion, c.firmwareVersion);
    if (const char* v = get("R8SIM_LOG")) {
        c.logPath = v;
    }
    if (const char* v = get("R8SIM_STATE")) {
        c.statePath = v;
    }
    if (const char* v = get("R8SIM_SHARED")) {
        c.sharedPath = v;
    }
    return c;
}

} // namespace r8sim::env
