/*
 * Builds, splits and checks macro-step strings, and works out the editor's delay, insertion and
 * paste results. Each step is its value plus a command padded to ten characters, so commandOf and
 * split only ever look at the last ten characters.
 */
#include "macro_steps.h"

#include <algorithm>

namespace r8::encodings::macro {

QString commandName(Command command)
{
    switch (command) {
    case Command::Down:
        return QStringLiteral("[Down]");
    case Command::Up:
        return QStringLiteral("[Up]");
    case Command::Delay:
        return QStringLiteral("[Delay]");
    case Command::None:
        break;
    }
    return {};
}

QString commandText(Command command)
{
    return commandName(command).rightJustified(kCommandWidth, QLatin1Char(' '));
}

Command commandOf(const QString& step)
{
    // A step shorter than ten characters gives its whole text here, and that never equals a padded
    // command. So "[Down]" on its own reads as None.
    const QString tail = step.right(kCommandWidth);
    for (const Command c : {Command::Down, Command::Up, Command::Delay}) {
        if (tail == commandText(c))
            return c;
    }
    return Command::None;
}

QString step(const QString& value, Command command)
{
    return value + commandText(command);
}

Parts split(const QString& step)
{
    // The cut is clamped at 0, so a short step gets an empty value and keeps its whole text as the
    // command. For example, "A    [Down]" (11 characters) cuts at 1, giving "A" and "    [Down]".
    const qsizetype cut = std::max<qsizetype>(0, step.size() - kCommandWidth);
    return {step.left(cut), step.mid(cut)};
}

QStringList keySteps(const QString& name)
{
    return {step(name, Command::Down), step(name, Command::Up)};
}

QString delayStep(int ms)
{
    return step(QString::number(ms), Command::Delay);
}

QString recordedStep(bool isDown, const QString& name)
{
    if (name.isEmpty())
        return {};
    return step(name, isDown ? Command::Down : Command::Up);
}

bool acceptsDelayText(const QString& text)
{
    if (text.size() > kMaxDelayDigits)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Empty text is accepted so the field can be cleared while typing. The digit-only check also
    // rejects a sign.
    return text.isEmpty() || text.toInt() <= kMaxDelay;
}

int committedDelay(const QString& text)
{
    // The leading digits count, as a user reads them; no digits is no delay at all.
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits) >= QLatin1Char('0') &&
           trimmed.at(digits) <= QLatin1Char('9'))
        ++digits;
    bool ok = false;
    // At most 12 digits are parsed, so toLongLong cannot overflow before the clamp; 14 nines give
    // 999999999999, which is clamped to 65535. For "42ms" the result is 42 and for "5" it is 10.
    // With no leading digit the parse fails and the minimum, 10, is returned.
    const qlonglong value = trimmed.left(std::min<qsizetype>(digits, 12)).toLongLong(&ok);
    if (!ok)
        return kMinDelay;
    return int(std::clamp<qlonglong>(value, kMinDelay, kMaxDelay));
}

int insertionIndex(int selected, int count)
{
    // A selection of -1 or one past the end appends at count; a negative count gives 0.
    return (selected >= 0 && selected < count) ? selected : std::max(count, 0);
}

Paste paste(const QString& scrapbook, bool isUnlimitedCopy)
{
    if (scrapbook.isEmpty())
        return {};
    // A copy leaves the scrapbook as it was; a cut empties it, so the next paste returns an empty
    // step.
    return {scrapbook, isUnlimitedCopy ? scrapbook : QString()};
}

} // namespace r8::encodings::macro
