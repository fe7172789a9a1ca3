#pragma once

#include "r8sim.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The two files the simulated devices write: one JSON line per report on the wire, and their
// memory as one JSON document.

namespace r8sim::json {

std::string hex(const uint8_t* data, size_t size); // lower-case, no separators
std::string quoted(std::string_view s);            // a JSON string literal

// {"t_ms":12.345,"dev":"mouse","iface":"cmd","kind":"feature_out","hex":"00..."} (no newline)
std::string wireLine(const WireEntry& e);

// {"mouse":{"attached":..., <MouseMemory fields>}, "keyboard":{...}, "violations":[...]}
// Byte blocks are hex strings, lists of blocks arrays of them, numbers plain integers.
std::string state(const MouseMemory& m, bool mouseAttached, const KeyboardMemory& k,
                  bool keyboardAttached, const std::vector<std::string>& violations);

} // namespace r8sim::json
