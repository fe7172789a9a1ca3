/*
 * Sends mouse settings through Hid_Thread's set commands, records each one in the current profile
 * while recording is on, and queues one read-back check per setting. confirm() waits for the
 * pending write, then runs the queued checks and sorts the result into saved, unanswered or
 * different. readMouse builds a MouseProfile from MouseReader's answers, and differences()
 * compares two profiles only where both hold a value. applyProfile first reads what the encodings
 * depend on and then sends macros, keys, DPI, stage, colours, effect and rate. restoreIfDifferent
 * combines these steps: compare, send again without recording, then confirm.
 */
#include "mouse_settings.h"
#include "settings_file.h"

#include "bridge_key_matrix.h"
#include "bridge_macro.h"
#include "encodings.h"
#include "hid_thread.h"
#include "mouse_reader.h"

#include "macro_encoder.h"
#include "macro_library.h"
#include "profile_keys.h"
#include "profiles.h"

#include <QSet>
#include <QSettings>

namespace r8 {

namespace {

namespace keys = profile_keys;
namespace enc = encodings;

constexpr int kMouse = 1;
constexpr int kMacroSlots = 12;
constexpr int kMacroBlockSize = 128;

// Turns the ints into a QVariantList, the form in which lists are recorded in the profile.
QVariantList variants(const QList<int>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (int v : values)
        list.append(v);
    return list;
}

// Comma-joined with no spaces, so {1,0,5,0} gives "1,0,5,0".
QString numbersText(const QList<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// Stage s takes entries 3s..3s+2 as red, green and blue in two-digit hex; stage 1 holding 255,0,16
// gives "#ff0010".
QString colorText(const QList<int>& rgb, int stage)
{
    return QStringLiteral("#%1%2%3")
        .arg(rgb.at(3 * stage), 2, 16, QLatin1Char('0'))
        .arg(rgb.at(3 * stage + 1), 2, 16, QLatin1Char('0'))
        .arg(rgb.at(3 * stage + 2), 2, 16, QLatin1Char('0'));
}

QString rateText(int rateByte)
{
    return QStringLiteral("%1 Hz").arg(enc::cellHz(enc::rateCell(rateByte)));
}

// A stage value of zero is shown as "off".
QString dpiText(int value)
{
    return value == 0 ? QStringLiteral("off") : QString::number(value);
}

// Brightness (entry 1) and speed (entry 2) are appended only when the effect uses them; an
// unrecognised effect number is first mapped by knownEffect.
QString effectText(const QList<int>& led)
{
    const int effect = enc::knownEffect(led.at(0));
    QString text = enc::effectNames().value(effect);
    if (enc::usesBrightness(effect))
        text += QStringLiteral(", brightness %1").arg(led.at(1));
    if (enc::usesSpeed(effect))
        text += QStringLiteral(", speed %1").arg(led.at(2));
    return text;
}

// Whether two lighting settings light the mouse alike: the same effect and the same step
// of what that effect uses.
bool sameEffect(const QList<int>& a, const QList<int>& b)
{
    // Different effect numbers never match; otherwise the two steps are compared through the
    // option byte they encode to, so steps that encode alike count as the same.
    if (a.at(0) != b.at(0))
        return false;
    return enc::effectOption1(a.at(0), a.at(1), a.at(2)) ==
           enc::effectOption1(b.at(0), b.at(1), b.at(2));
}

} // namespace

MouseSettings::MouseSettings(Hid_Thread& hid, Profiles* profiles) : hid(hid), profiles(profiles)
{
    // Taken at construction so that the first confirm() counts only write failures that happened
    // after this object existed.
    writeFailuresBefore = hid.transport().failedWrites.load();
}

void MouseSettings::record(const QString& key, const QVariant& value)
{
    // Does nothing when recording is off or there is no profile store.
    if (isRecording())
        profiles->setValue(key, value);
}

void MouseSettings::expect(const QString& id, const QString& name,
                           std::function<std::optional<bool>()> check)
{
    // The last of several sends of one setting is what the mouse should hold.
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (pending.at(i).id == id) {
            pending.removeAt(i);
            break;
        }
    }
    // The new check goes to the end of the queue. `sent` fires after every set, including a set
    // whose earlier check was replaced.
    pending.append({id, name, std::move(check)});
    if (sent)
        sent();
}

void MouseSettings::setReportRate(uchar rate)
{
    record(keys::reportRate, rate);
    // The value is recorded before it is sent, so the profile holds it even when the mouse never
    // takes it.
    hid.hid_01H_SetReportRate(rate);
    // The lambda runs later, inside confirm(): nullopt when the 81H read fails, otherwise whether
    // the mouse's rate byte equals the one sent.
    expect(QStringLiteral("rate"), QStringLiteral("report rate"), [this, rate] {
        uchar answer = 0;
        if (!hid.readReportRate(answer))
            return std::optional<bool>();
        return std::optional<bool>(answer == rate);
    });
}

void MouseSettings::setDpiStage(uchar stage)
{
    record(keys::stage, stage);
    hid.hid_0BH_SetCurrentDPIStage(stage);
    expect(QStringLiteral("stage"), QStringLiteral("current DPI stage"), [this, stage] {
        uchar answer = 0;
        if (!hid.readCurrentDPIStage(answer))
            return std::optional<bool>();
        return std::optional<bool>(answer == stage);
    });
}

void MouseSettings::setDpiSet(std::optional<uchar> stages, const std::array<uchar, 8>& codes,
                              const QVariantList& values)
{
    record(keys::dpi, values);
    if (!stages) {
        // Not sent: the mouse did not say enough to build its stages. It cannot hold them.
        expect(QStringLiteral("dpi"), QStringLiteral("DPI stages"),
               [] { return std::optional<bool>(); });
        return;
    }
    auto block = codes;
    hid.hid_11H_SetDPISet(*stages, block.data());
    expect(QStringLiteral("dpi"), QStringLiteral("DPI stages"), [this, codes] {
        uchar count = 0;
        std::array<uchar, 8> answer{};
        if (!hid.hid_91H_GetDPISet(count, answer.data()))
            return std::optional<bool>();
        // Only the 8 codes are compared; the stage count read back is ignored.
        return std::optional<bool>(answer == codes);
    });
}

void MouseSettings::setLedEffect(uchar effect, uchar option1, uchar option2,
                                 const QVariantList& configs)
{
    record(keys::ledEffect, configs);
    hid.hid_0DH_SetRGBLedEffect(effect, option1, option2);
    expect(QStringLiteral("light"), QStringLiteral("lighting effect"),
           [this, effect, option1, option2] {
               uchar e = 0, o1 = 0, o2 = 0;
               if (!hid.readRGBLedEffect(e, o1, o2))
                   return std::optional<bool>();
               // All three bytes must match for the effect to count as held.
               return std::optional<bool>(e == effect && o1 == option1 && o2 == option2);
           });
}

void MouseSettings::setColorTable(uchar type, const QList<int>& values)
{
    record(keys::colorType(type), variants(values));
    // The read-back is compared with this encoded block byte for byte, not with the values decoded
    // again.
    auto block = enc::encodeColorTable(type, values);
    hid.hid_10H_SetLED8StageColor(type, block.data());
    const QString name =
        type == 0 ? QStringLiteral("lighting colours") : QStringLiteral("DPI stage colours");
    // The id carries the type, so "colors0", "colors1" and "colors2" each keep their own check;
    // any type other than 0 is named as the DPI stage colours.
    expect(QStringLiteral("colors%1").arg(type), name, [this, type, block] {
        std::array<uchar, enc::kColorTableBytes> answer{};
        if (!hid.readLED8StageColor(type, answer.data()))
            return std::optional<bool>();
        return std::optional<bool>(answer == block);
    });
}

void MouseSettings::setKeyMatrix(const QList<int>& matrix64,
                                 const std::array<QVariantList, 3>& selectedGuns)
{
    // A matrix of any other size is ignored entirely: nothing is recorded, sent or queued.
    if (matrix64.size() != 64)
        return;
    // Key k is recorded as entries 4k..4k+3, so key 2 holds entries 8..11.
    for (int k = 0; k < 16; ++k)
        record(keys::keydefineR8(k), variants(matrix64.mid(4 * k, 4)));
    bridge::KeyMatrixPage page1{};
    for (int i = 0; i < 64; ++i)
        page1[std::size_t(i)] = uchar(matrix64.at(i));
    const auto pages = bridge::keyMatrixPages(page1, selectedGuns);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        auto page = pages[p];
        // Page numbers on the wire start at 1.
        hid.hid_12H_SetKeyMatrix(page.data(), uchar(p + 1));
    }
    // Only the first page is checked, because the 92H read returns page 1.
    const bridge::KeyMatrixPage first = pages.empty() ? page1 : pages.front();
    expect(QStringLiteral("keys"), QStringLiteral("keys"), [this, first] {
        bridge::KeyMatrixPage answer{};
        if (!hid.readKeyMatrix(answer.data()))
            return std::optional<bool>();
        return std::optional<bool>(answer == first);
    });
}

void MouseSettings::setMacroBlock(uchar slot, const std::array<uchar, 128>& block)
{
    // Macro blocks are sent but never recorded in the profile.
    auto bytes = block;
    hid.hid_13H_SetMacroKey(slot, bytes.data());
    expect(QStringLiteral("macro%1").arg(slot), QStringLiteral("macro %1").arg(slot),
           [this, slot, block] {
               std::array<uchar, 128> answer{};
               if (!hid.readMacroKey(slot, answer.data()))
                   return std::optional<bool>();
               return std::optional<bool>(answer == block);
           });
}

void MouseSettings::setOptionBytes(const std::array<uchar, 4>& bytes, const QString& name,
                                   bool waitForReady)
{
    // Both variants send 03H; the choice decides whether the exchange waits for the mouse's ready
    // report after the write.
    if (waitForReady)
        hid.hid_03H_SetFunctionOption(bytes[0], bytes[1], bytes[2], bytes[3]);
    else
        hid.hid_03H_SetKeyboardoption(bytes[0], bytes[1], bytes[2], bytes[3]);
    expect(QStringLiteral("options"), name, [this, bytes] {
        std::array<uchar, 4> answer{};
        // Both variants are read back the same way, and all four bytes must match.
        if (!hid.readKeyboardoption(answer[0], answer[1], answer[2], answer[3]))
            return std::optional<bool>();
        return std::optional<bool>(answer == bytes);
    });
}

Confirmation MouseSettings::confirm()
{
    Confirmation result;
    // The queue is emptied up front, so each setting is checked in only one confirmation.
    const QList<Check> checks = std::exchange(pending, {});
    // The reads below wait for the token, which a write holds until it has finished.
    hid.transport().waitForPendingWrite();
    const int failures = hid.transport().failedWrites.load();
    // Any new write failure since the last snapshot marks every check unanswered without reading;
    // the snapshot then moves forward, so the next confirmation counts only newer failures.
    const bool writeFailed = failures != writeFailuresBefore;
    writeFailuresBefore = failures;
    // Returns Saved with nothingToConfirm still true, and `confirmed` is not called.
    if (checks.isEmpty() && !writeFailed)
        return result;
    result.nothingToConfirm = false;
    QStringList unanswered, different;
    for (const Check& check : checks) {
        const std::optional<bool> same = writeFailed ? std::nullopt : check.read();
        if (!same)
            unanswered << check.name;
        else if (!*same)
            different << check.name;
    }
    // A failed write with no queued check is still reported, under the generic name "settings".
    if (writeFailed && checks.isEmpty())
        unanswered << QStringLiteral("settings");
    // Unanswered outranks different: with one of each, the outcome is NoAnswer and lists only the
    // unanswered setting.
    if (!unanswered.isEmpty()) {
        result.outcome = SaveOutcome::NoAnswer;
        result.settings = unanswered;
    } else if (!different.isEmpty()) {
        result.outcome = SaveOutcome::Different;
        result.settings = different;
    }
    if (confirmed)
        confirmed(result);
    return result;
}

std::optional<MouseProfile> MouseSettings::readMouse(QString* failure)
{
    // Every read runs even after one has failed; the reader keeps only the first failure.
    MouseReader reader(hid);
    const auto options = reader.options();
    const auto rate = reader.rateByte();
    const auto logo = reader.logoLedWorks();
    const auto set = reader.dpiSet();
    const auto stage = reader.stage();
    const auto led = reader.ledEffect();
    const auto colors0 = reader.colors(0);
    // The stage colour table read depends on the logo LED: type 2 when it works, type 1 otherwise,
    // and none when the logo read itself failed.
    const auto stageColors = logo ? reader.colors(*logo ? 2 : 1) : std::nullopt;
    const auto keysRead = reader.keyMatrix();
    // Each empty optional above comes from a failed read, which sets the failure, so past this
    // point every value dereferenced below is present.
    if (!reader.failure().isEmpty()) {
        if (failure)
            *failure = reader.failure();
        return std::nullopt;
    }
    MouseProfile mouse;
    mouse.reportRate = *rate;
    QList<int> dpi;
    // DPI codes are decoded with the sensor type from 83H; one code that means off gives 0.
    for (int code : set->codes)
        dpi << enc::decodeDpi(options->sensorType, uchar(code));
    mouse.dpi = dpi;
    mouse.stage = *stage;
    // The effect's steps are rebuilt from the effect and its first option byte; the second option
    // byte is not used.
    mouse.ledEffect = enc::effectSteps(led->effect, led->option1);
    mouse.colors0 = *colors0;
    // The logo LED shows the fixed colours when it works, the RGB table otherwise: only the
    // table in use is compared.
    if (*logo)
        mouse.colors2 = *stageColors;
    else
        mouse.colors1 = *stageColors;
    mouse.keys = *keysRead;
    return mouse;
}

MouseProfile MouseSettings::currentProfile() const
{
    if (!profiles)
        return {};
    setAsideIfUnsafe(profiles->fileName(profiles->currentProfile()));
    const QSettings file(profiles->fileName(profiles->currentProfile()), QSettings::IniFormat);
    QString error;
    return readMouseProfile(file, error);
}

QList<Difference> MouseSettings::differences(const MouseProfile& profile, const MouseProfile& mouse)
{
    QList<Difference> out;
    // Each setting is compared only when both profiles hold it.
    if (profile.reportRate && mouse.reportRate && *profile.reportRate != *mouse.reportRate)
        out.append({QStringLiteral("report rate"), rateText(*profile.reportRate),
                    rateText(*mouse.reportRate)});
    if (profile.dpi && mouse.dpi) {
        // Both lists must hold at least kDpiStages entries; stages are labelled from 1.
        for (int s = 0; s < enc::kDpiStages; ++s) {
            if (profile.dpi->at(s) != mouse.dpi->at(s))
                out.append({QStringLiteral("DPI stage %1").arg(s + 1), dpiText(profile.dpi->at(s)),
                            dpiText(mouse.dpi->at(s))});
        }
    }
    if (profile.stage && mouse.stage && *profile.stage != *mouse.stage)
        out.append({QStringLiteral("current DPI stage"), QString::number(*profile.stage),
                    QString::number(*mouse.stage)});
    if (profile.ledEffect && mouse.ledEffect && !sameEffect(*profile.ledEffect, *mouse.ledEffect))
        out.append({QStringLiteral("lighting effect"), effectText(*profile.ledEffect),
                    effectText(*mouse.ledEffect)});
    // Each colour stage is compared as its three RGB numbers; stage index 2 compares entries 6..8
    // and is labelled 3.
    const auto rgbTables = [&](const std::optional<QList<int>>& a,
                               const std::optional<QList<int>>& b, const QString& what) {
        if (!a || !b)
            return;
        for (int s = 0; s < enc::kColorStages; ++s) {
            if (a->mid(3 * s, 3) != b->mid(3 * s, 3))
                out.append({QStringLiteral("%1 %2").arg(what).arg(s + 1), colorText(*a, s),
                            colorText(*b, s)});
        }
    };
    rgbTables(profile.colors0, mouse.colors0, QStringLiteral("lighting colour"));
    rgbTables(profile.colors1, mouse.colors1, QStringLiteral("DPI stage colour"));
    // The fixed-colour table holds one palette number per stage, compared directly.
    if (profile.colors2 && mouse.colors2) {
        for (int s = 0; s < enc::kColorStages; ++s) {
            if (profile.colors2->at(s) != mouse.colors2->at(s))
                out.append({QStringLiteral("DPI stage fixed colour %1").arg(s + 1),
                            QString::number(profile.colors2->at(s)),
                            QString::number(mouse.colors2->at(s))});
        }
    }
    if (profile.keys && mouse.keys) {
        for (int k = 0; k < 16; ++k) {
            const QList<int> a = profile.keys->mid(4 * k, 4);
            const QList<int> b = mouse.keys->mid(4 * k, 4);
            if (a != b)
                // Numbered 1..16, as r8ctl keys and the key page's list show them.
                out.append({QStringLiteral("key %1").arg(k + 1), numbersText(a), numbersText(b)});
        }
    }
    return out;
}

QStringList MouseSettings::applyProfile(const MouseProfile& profile, MacroLibrary* macros)
{
    QStringList notes;
    // What the settings depend on is read first, so a mouse that does not answer is left as
    // it was rather than half set.
    MouseReader reader(hid);
    std::optional<FunctionOptions> options;
    std::optional<DpiSet> dpiSet;
    std::optional<bool> logo;
    // The sensor type and stage count are needed only to encode DPI, and the logo state only to
    // choose a stage colour table, so each is read only when the profile uses it.
    if (profile.dpi) {
        options = reader.options();
        dpiSet = reader.dpiSet();
    }
    if (profile.colors1 || profile.colors2)
        logo = reader.logoLedWorks();
    if (!reader.failure().isEmpty()) {
        notes << reader.failure();
        // Nothing was sent: the confirmation says the mouse did not answer.
        expect(QStringLiteral("profile"), QStringLiteral("settings"),
               [] { return std::optional<bool>(); });
        return notes;
    }

    // Slots already sent from the profile's own blocks are not sent again from the library below.
    QSet<int> sentSlots;
    if (profile.macroBlocks) {
        // A dump of a mouse carries the mouse's own macro blocks: they go back as they were.
        for (auto it = profile.macroBlocks->cbegin(); it != profile.macroBlocks->cend(); ++it) {
            std::array<uchar, kMacroBlockSize> block{};
            const QByteArray& bytes = it.value();
            // Stored bytes beyond 128 are dropped; a shorter block is padded with zeros.
            for (int i = 0; i < kMacroBlockSize && i < bytes.size(); ++i)
                block[std::size_t(i)] = uchar(bytes.at(i));
            setMacroBlock(uchar(it.key()), block);
            sentSlots.insert(it.key());
        }
    }
    if (profile.keys) {
        const QList<int>& matrix = *profile.keys;
        for (int k = 0; k < 16; ++k) {
            // Key k plays a macro when its first entry is KindMacro and its fourth is 0; the third
            // entry is the slot, which must lie in 1..12. Each slot is sent at most once, even
            // when several keys play it.
            const int slot = matrix.at(4 * k + 2);
            if (matrix.at(4 * k) != enc::KindMacro || matrix.at(4 * k + 3) != 0 || slot < 1 ||
                slot > kMacroSlots || sentSlots.contains(slot))
                continue;
            sentSlots.insert(slot);
            // Without a library the slot is skipped silently; with a library, a slot that no macro
            // holds produces a note.
            const QString name = macros ? macroInSlot(*macros, slot) : QString();
            if (name.isEmpty()) {
                if (macros)
                    notes << QStringLiteral("key %1 plays macro slot %2, which no macro in %3 "
                                            "holds; the slot keeps what the mouse has")
                                 .arg(k + 1)
                                 .arg(slot)
                                 .arg(macros->folder());
                continue;
            }
            // The macro is encoded for the mouse into at most 128 bytes; `cut` says steps were
            // dropped to fit.
            const bridge::MacroBlock block =
                bridge::libraryMacroBlock(*macros, name, kMacroBlockSize, true, kMouse);
            if (block.cut)
                notes << QStringLiteral("macro %1 did not fit the mouse and lost its last steps")
                             .arg(name);
            std::array<uchar, kMacroBlockSize> bytes{};
            std::copy_n(block.bytes.begin(), kMacroBlockSize, bytes.begin());
            setMacroBlock(uchar(slot), bytes);
        }
        // The pages of the gun switches follow the press-gun data selected for the fire keys.
        setKeyMatrix(matrix, selectedGuns ? selectedGuns() : std::array<QVariantList, 3>{});
    }
    if (profile.dpi) {
        std::array<uchar, enc::kDpiStages> codes{};
        for (int s = 0; s < enc::kDpiStages; ++s) {
            const int value = profile.dpi->at(s);
            codes[std::size_t(s)] = enc::encodeDpi(options->sensorType, value);
            // A requested value of 0 means off on purpose, so only a nonzero value that encodes to
            // off produces a note.
            if (value != 0 && codes[std::size_t(s)] == enc::kDpiOff)
                notes << QStringLiteral("the mouse's sensor does not offer %1 DPI; stage %2 is off")
                             .arg(value)
                             .arg(s + 1);
        }
        // The stage count sent is the one the mouse reported through 91H, not a count taken from
        // the profile.
        setDpiSet(uchar(dpiSet->stages), codes, variants(*profile.dpi));
    }
    if (profile.stage)
        setDpiStage(uchar(*profile.stage));
    if (profile.colors0)
        setColorTable(0, *profile.colors0);
    // Only the table the logo LED uses is sent, and nothing is sent when the profile lacks that
    // table.
    if (logo) {
        // The stage colours the logo LED takes: fixed colour numbers when it works, else RGB.
        if (*logo && profile.colors2)
            setColorTable(2, *profile.colors2);
        else if (!*logo && profile.colors1)
            setColorTable(1, *profile.colors1);
    }
    if (profile.ledEffect) {
        const QList<int>& led = *profile.ledEffect;
        // The first option byte is derived from the effect's two steps; the second is always
        // kEffectOption2.
        const int option1 = enc::effectOption1(led.at(0), led.at(1), led.at(2));
        setLedEffect(uchar(led.at(0)), uchar(option1), enc::kEffectOption2, variants(led));
    }
    if (profile.reportRate)
        setReportRate(uchar(*profile.reportRate));
    return notes;
}

MouseSettings::Restore MouseSettings::restoreIfDifferent(MacroLibrary* macros)
{
    Restore restore;
    const MouseProfile profile = currentProfile();
    const std::optional<MouseProfile> mouse = readMouse(&restore.failure);
    // Nothing is compared when the mouse could not be read or the profile holds nothing; the
    // differences stay empty.
    if (!mouse || profile.holdsNothing())
        return restore;
    restore.differences = differences(profile, *mouse);
    if (restore.differences.isEmpty())
        return restore;
    const bool wasRecording = recording;
    // The earlier recording state is restored after the profile is sent.
    recording = false; // the profile already holds what is sent
    // The notes from applyProfile are discarded here.
    applyProfile(profile, macros);
    recording = wasRecording;
    restore.confirmation = confirm();
    return restore;
}

QString macroInSlot(const MacroLibrary& macros, int slot)
{
    for (QString name : macros.getMacroIniNames()) {
        // The slot is stored 0-based as the first config entry, so slot 3 matches a macro whose
        // first entry is 2; the first match in the library's order wins.
        name.chop(4); // ".bin"
        const QVariantList config = macros.loadMacroIniConfig(name, kMouse);
        if (!config.isEmpty() && config.constFirst().toInt() == slot - 1)
            return name;
    }
    return {};
}

} // namespace r8
