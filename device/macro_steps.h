#pragma once

#include <QString>
#include <QStringList>

// Macro steps as the macro library stores them: a value followed by its command right-aligned
// in exactly ten characters ("A    [Down]", "KP 7       [Up]", "1000   [Delay]"), so the last
// ten characters of a step are always the command and a value may itself end in blanks.
namespace r8::encodings::macro {

inline constexpr int kCommandWidth = 10;
inline constexpr int kMinDelay = 10;
inline constexpr int kMaxDelay = 65535;
inline constexpr int kMaxDelayDigits = 5;

enum class Command { None, Down, Up, Delay };

// "[Down]", "[Up]", "[Delay]"; empty for None.
QString commandName(Command command);
// The command right-aligned in ten characters ("    [Down]").
QString commandText(Command command);
// The command a step ends with; None when its last ten characters are no command.
Command commandOf(const QString& step);

QString step(const QString& value, Command command);

struct Parts {
    QString value;
    QString command; // the ten-character form, or the whole step when it is shorter

    bool operator==(const Parts&) const = default;
};
Parts split(const QString& step);

// Press and release of a key or mouse button, in that order.
QStringList keySteps(const QString& name);
QString delayStep(int ms);
// The step a captured key event records; empty for a code without a name.
QString recordedStep(bool isDown, const QString& name);

// Text the delay field takes while typing: at most five digits, never above the maximum.
bool acceptsDelayText(const QString& text);
// The delay a field text commits to: the entered number within [10, 65535].
int committedDelay(const QString& text);

// New steps go in front of the selected step, or at the end when none is selected.
int insertionIndex(int selected, int count);

// A paste: the step to insert (empty for none) and what the scrapbook holds afterwards (a cut
// pastes once, a copy as often as wanted).
struct Paste {
    QString step;
    QString scrapbook;

    bool operator==(const Paste&) const = default;
};
Paste paste(const QString& scrapbook, bool isUnlimitedCopy);

} // namespace r8::encodings::macro
