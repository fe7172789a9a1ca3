/*
 * Defines the process-wide link flags and the secrecy code. The code keeps its eight bytes packed
 * in one atomic 64-bit word, so a reader never sees half of an old code and half of a new one.
 * loadSecrecyCode fills it from the settings file.
 */
#include "link_flags.h"

#include <QSettings>

namespace r8 {

std::atomic<bool> isConnected{false};
std::atomic<bool> isDemoMode{false};
std::atomic<bool> isEncode{false};
SecrecyCode secrecyCode;

std::array<unsigned char, 8> SecrecyCode::bytes() const
{
    // Byte i comes from bits 8i to 8i+7, whatever the host byte order; set packs it the same way,
    // so bytes() returns exactly what set was given.
    const std::uint64_t v = packed.load(std::memory_order_acquire);
    std::array<unsigned char, 8> out{};
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<unsigned char>(v >> (8 * i));
    }
    return out;
}

void SecrecyCode::set(const std::array<unsigned char, 8>& code)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= std::uint64_t{code[i]} << (8 * i);
    }
    packed.store(v, std::memory_order_release);
}

QString loadSecrecyCode(int curDid, const QString& apConfigPath)
{
    QString text;
    // For any other device index, text stays empty, fails the six-character test below and leaves
    // the current code unchanged.
    if (curDid < 2) {
        const QSettings apConfig(apConfigPath, QSettings::IniFormat);
        text = apConfig
                   .value(QStringLiteral("common/sCode") + QString::number(curDid),
                          kDefaultSecrecyCode)
                   .toString();
    }
    if (text.size() == 6) {
        std::array<unsigned char, 8> code{};
        for (int i = 0; i < 6; ++i) {
            // Bytes 0 and 7 stay zero from the initialiser. A character outside Latin-1 becomes 0,
            // because that is what QChar::toLatin1 returns for it.
            code[i + 1] = static_cast<unsigned char>(text.at(i).toLatin1());
        }
        secrecyCode.set(code);
    }
    return text;
}

} // namespace r8
