#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include <QString>

// Process-wide state of the device link. The GUI thread writes it during a device check;
// pool threads read it while they run an exchange, hence atomics.

namespace r8 {

extern std::atomic<bool> isConnected; // last handshake passed, or demo mode
extern std::atomic<bool> isDemoMode;  // every exchange is refused; never left once entered
extern std::atomic<bool> isEncode;    // command blocks are scrambled

// The 8-byte secrecy code: the six code characters in bytes 1..6, bytes 0 and 7 zero.
class SecrecyCode {
public:
    std::array<unsigned char, 8> bytes() const;
    void set(const std::array<unsigned char, 8>& code);

private:
    std::atomic<std::uint64_t> packed{0};
};

extern SecrecyCode secrecyCode;

inline const QString kDefaultSecrecyCode = QStringLiteral("482913");

// Loads the code of device `curDid` from "common/sCode<curDid>" of the settings file (only for
// indexes 0 and 1). A text of exactly six characters replaces the code bytes; any other text
// leaves the previous code in force. Returns the text read (empty for other indexes), which
// the handshake compares with the demo code.
QString loadSecrecyCode(int curDid, const QString& apConfigPath);

} // namespace r8
