#pragma once

#include "mouse_profile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

class Hid_Thread;
namespace r8 {
class Profiles;
class MacroLibrary;
} // namespace r8

namespace r8 {

// What the mouse made of the settings sent since the last confirmation.
enum class SaveOutcome {
    Saved,     // every setting read back as sent ("Saved to mouse")
    NoAnswer,  // a write failed or a read-back went unanswered ("The mouse did not answer")
    Different, // the mouse answered with another value ("The mouse holds a different value")
};

struct Confirmation {
    SaveOutcome outcome = SaveOutcome::Saved;
    // The settings behind a NoAnswer or Different outcome, in the user's words ("report rate").
    QStringList settings;
    // Nothing with a read-back was sent since the last confirmation.
    bool nothingToConfirm = true;
};

// One value in which the mouse and a profile differ, in the user's words and numbers.
struct Difference {
    QString setting;   // "report rate", "DPI stage 3", "key 5", "lighting colour 2"
    QString inProfile; // the value as the profile holds it
    QString onMouse;   // the value as the mouse answered
};

// The one way from the window and from r8ctl to the mouse's settings. Each set records the
// value in the current profile (unless recording is off), sends it, and notes what the matching
// read command should answer; confirm() reads those back and compares. The same class compares
// the mouse with the current profile and sends the profile again when they differ.
//
// Everything runs on the caller's thread; set commands start their writes on the thread pool,
// and the read-back waits for them through the transport's token.
class MouseSettings {
public:
    // `profiles` null: nothing is recorded (r8ctl --no-save, or no store at hand).
    MouseSettings(Hid_Thread& hid, Profiles* profiles);

    // Whether sets are recorded in the current profile.
    void setRecording(bool on) { recording = on; }
    bool isRecording() const { return recording && profiles != nullptr; }

    // ---- single settings, as the pages and r8ctl send them ----
    void setReportRate(uchar rate); // 01H, read back by 81H
    void setDpiStage(uchar stage);  // 0BH, 8BH
    // 11H, read back by 91H; values are the profile's DPI values. Without `stages` (the mouse
    // did not say how many it has) the values are only recorded, and the confirmation says the
    // mouse did not take them.
    void setDpiSet(std::optional<uchar> stages, const std::array<uchar, 8>& codes,
                   const QVariantList& values);
    void setLedEffect(uchar effect, uchar option1, uchar option2, // 0DH, 8DH; configs are
                      const QVariantList& configs);               // the profile's steps
    void setColorTable(uchar type, const QList<int>& values);     // 10H, 90H
    // 12H (pages 1..3 built with the selected press-gun data); page 1 is read back by 92H.
    void setKeyMatrix(const QList<int>& matrix64, const std::array<QVariantList, 3>& selectedGuns);
    // The press-gun data of the three fire keys, for the key matrix of a whole profile.
    std::function<std::array<QVariantList, 3>()> selectedGuns;
    void setMacroBlock(uchar slot, const std::array<uchar, 128>& block); // 13H, 93H
    // 03H: sensor type, report rate and the two option bytes (scroll swap, press-gun enable),
    // read back by 83H. `name` says which choice the user made ("scroll direction"); the
    // press gun's write does not wait for the mouse's ready report (`waitForReady` false).
    void setOptionBytes(const std::array<uchar, 4>& bytes, const QString& name,
                        bool waitForReady = true);

    // Reads back every setting sent since the last call and compares. Waits for the writes.
    Confirmation confirm();
    // Called with every confirmation that checked something (the window shows it).
    std::function<void(const Confirmation&)> confirmed;
    // Called after each set: the window confirms once a burst of sets has ended.
    std::function<void()> sent;

    // ---- the mouse against the current profile ----
    // The mouse's settings in the profile's terms; nullopt with `failure` set when it did not
    // answer.
    std::optional<MouseProfile> readMouse(QString* failure = nullptr);
    // The current profile as stored (empty settings without a store).
    MouseProfile currentProfile() const;
    // Every value in which `mouse` differs from `profile`; settings one of them lacks are
    // skipped.
    static QList<Difference> differences(const MouseProfile& profile, const MouseProfile& mouse);

    // Sends every setting `profile` holds, as the pages send them, recording as configured.
    // Macro slots the key matrix plays are sent from `macros` when given. Returns notes for the
    // user (a DPI value the sensor lacks, a slot no macro holds).
    QStringList applyProfile(const MouseProfile& profile, MacroLibrary* macros = nullptr);

    // After the mouse returned: when it differs from the current profile, the profile is sent
    // again (without recording) and confirmed. Returns the differences that were found (empty
    // when the mouse already held the profile, or could not be read: then `failure` is set).
    struct Restore {
        QList<Difference> differences;
        std::optional<Confirmation> confirmation; // when something was sent
        QString failure;
    };
    Restore restoreIfDifferent(MacroLibrary* macros = nullptr);

private:
    void record(const QString& key, const QVariant& value);
    // Notes the read-back of a setting just sent: `read` answers nullopt when the mouse did not
    // answer, else whether it holds what was sent.
    void expect(const QString& id, const QString& name, std::function<std::optional<bool>()> read);

    Hid_Thread& hid;
    Profiles* profiles;
    bool recording = true;

    struct Check {
        QString id;   // one check per setting: a later send replaces the earlier one's
        QString name; // in the user's words
        std::function<std::optional<bool>()> read;
    };
    QList<Check> pending;
    int writeFailuresBefore = 0;
};

// The macro of the library that holds mouse macro slot `slot` (1..12); empty when none does.
QString macroInSlot(const MacroLibrary& macros, int slot);

} // namespace r8
