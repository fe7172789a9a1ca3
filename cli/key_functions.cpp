/*
 * Converts between the four-byte entries of the mouse's key matrix and the words of the key page,
 * in both directions, and builds the help text that lists those words. keyFunctionText decodes an
 * entry by its category, then encodes again the words it would show; it uses the words only when
 * they give back the same bytes, and otherwise shows RAW hex. parseKeyFunction takes the first
 * word as a keyword (NONE, RAW, COMBO, MACRO, FIRE), or else matches the whole phrase against
 * mouse, media, gun and key names. Names are looked up in the shared key-name table and in the
 * small fixed lists here.
 */
#include "key_functions.h"

#include "key_names.h"

#include <algorithm>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;
using enc::KeyEntry;

// The order matters: in a combo entry, modifier number i + 1 is the name at index i, and 0 means
// none.
const QStringList& modifierNames()
{
    static const QStringList names{QStringLiteral("L Ctrl"), QStringLiteral("L Shift"),
                                   QStringLiteral("L Alt"),  QStringLiteral("L Win"),
                                   QStringLiteral("R Ctrl"), QStringLiteral("R Shift"),
                                   QStringLiteral("R Alt"),  QStringLiteral("R Win")};
    return names;
}

// The index is the macro mode number given to macroCode; mode 0 is used when no mode is given.
const QStringList& macroModes()
{
    static const QStringList modes{QStringLiteral("NORMAL PLAY"), QStringLiteral("ALWAYS REPEAT"),
                                   QStringLiteral("REPEAT ON PRESSED")};
    return modes;
}

// The index is the gun index given to gunCode.
const QStringList& gunNames()
{
    static const QStringList names{QStringLiteral("LOOP SWITCH"), QStringLiteral("TWO GUN LOOP"),
                                   QStringLiteral("THREE GUN LOOP")};
    return names;
}

// Matches enc::fireButtonCodes() item by item: the name at index i stands for the code at index i.
const QStringList& fireButtons()
{
    static const QStringList names{QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
                                   QStringLiteral("MIDDLE"), QStringLiteral("BACKWARD"),
                                   QStringLiteral("FORWARD")};
    return names;
}

// A reverse lookup that scans the whole table and returns the first name carrying the code,
// trimmed. An empty result means the code has no name, and callers then show the entry raw.
QString keyName(int code)
{
    const auto& table = r8::keyNameTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == code)
            return it.key().trimmed();
    }
    return {};
}

// The key code of a name, letter case and outer blanks aside.
int keyCode(const QString& name)
{
    // Returns -1 when no name matches.
    const QString wanted = name.trimmed();
    const auto& table = r8::keyNameTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.key().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return -1;
}

// Compares each item with the text after its blanks are trimmed and collapsed, so "l  ctrl" finds
// "L Ctrl"; returns -1 when nothing matches.
int indexIn(const QStringList& list, const QString& text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text.simplified(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Writes each byte as two lowercase hex digits: {1, 0, 0x2a, 0} gives "RAW 01 00 2a 00", which
// parseKeyFunction reads back.
QString rawText(const KeyEntry& e)
{
    return QStringLiteral("RAW %1 %2 %3 %4")
        .arg(e[0], 2, 16, QLatin1Char('0'))
        .arg(e[1], 2, 16, QLatin1Char('0'))
        .arg(e[2], 2, 16, QLatin1Char('0'))
        .arg(e[3], 2, 16, QLatin1Char('0'));
}

// Decimal only; text that is not a number, or a value outside the inclusive range, gives nullopt.
std::optional<int> number(const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && value >= min && value <= max ? std::optional<int>(value) : std::nullopt;
}

ParsedKeyFunction failed(const QString& error)
{
    return {std::nullopt, error};
}

ParsedKeyFunction parsed(KeyEntry entry)
{
    return {entry, {}};
}

} // namespace

QString keyFunctionText(const KeyEntry& e)
{
    if (e == enc::kNoFunction)
        return QStringLiteral("NONE");
    const enc::DecodedKey d = enc::decodeKeyEntry(e);
    QString text;
    std::optional<KeyEntry> words; // the entry the words stand for
    switch (d.category) {
    case enc::CategoryKeyboard:
        text = keyName(d.key);
        words = enc::keyboardCode(d.key);
        break;
    case enc::CategoryMouse:
        // A negative index means the entry matches no known function; the text then stays empty
        // and the entry is shown raw.
        if (d.mouseIndex >= 0)
            text = QLatin1String(enc::mouseFunctions()[std::size_t(d.mouseIndex)].label);
        words = enc::mouseCode(d.mouseIndex);
        break;
    case enc::CategoryMedia:
        if (d.mediaIndex >= 0)
            text = QLatin1String(enc::mediaKeys()[std::size_t(d.mediaIndex)].label);
        words = enc::mediaCode(d.mediaIndex);
        break;
    case enc::CategoryCombo: {
        // A modifier index of 0 shows as none; any other index counts from 1 into modifierNames.
        text = QStringLiteral("COMBO ") + (d.modifierIndex > 0
                                               ? modifierNames().at(d.modifierIndex - 1)
                                               : QStringLiteral("none"));
        QList<int> keys; // as the words list them: the keys given, in order
        // A zero code is an empty key slot and is skipped. A nonzero code that has no name turns
        // the whole entry raw at once.
        for (int code : {d.key1, d.key2}) {
            if (code != 0 && keyName(code).isEmpty())
                return rawText(e);
            if (code != 0) {
                text += QLatin1Char(' ') + keyName(code);
                keys << code;
            }
        }
        // The entry is built again from the keys actually listed, so that the comparison at the
        // end checks the same words that are shown.
        words = enc::comboCode(d.modifierIndex, keys.value(0), keys.value(1));
        break;
    }
    case enc::CategoryMacro:
        // macroCode gives nothing for a mode or slot it cannot encode; the text then stays empty
        // and the entry is shown raw. Slots are shown counted from 1.
        words = enc::macroCode(d.macroMode, d.macroSlot);
        if (words)
            text = QStringLiteral("MACRO %1 %2")
                       .arg(d.macroSlot + 1)
                       .arg(macroModes().at(d.macroMode));
        break;
    case enc::CategoryFire: {
        const bool button = d.fireButtonIndex >= 0;
        // A fire entry holds either one of the fire buttons or a keyboard key. A button is encoded
        // again through its code in fireButtonCodes.
        text = button ? fireButtons().at(d.fireButtonIndex) : keyName(d.fireKey);
        if (!text.isEmpty())
            text = QStringLiteral("FIRE %1 %2 %3").arg(text).arg(d.speedStep).arg(d.fireCount);
        words = enc::fireCode(button ? enc::fireButtonCodes()[std::size_t(d.fireButtonIndex)]
                                     : d.fireKey,
                              d.speedStep, d.fireCount);
        break;
    }
    case enc::CategoryGun:
        if (d.gunIndex >= 0)
            text = gunNames().at(d.gunIndex);
        words = enc::gunCode(d.gunIndex);
        break;
    default:
        break;
    }
    // Words that would be read back as other bytes lose what the mouse holds: those show raw.
    return !text.isEmpty() && words == e ? text : rawText(e);
}

// Keywords are matched on the first word only, in upper case; any other input is matched as the
// whole phrase with its blanks collapsed. Each error returns no entry, together with a message
// that names the form expected.
ParsedKeyFunction parseKeyFunction(const QStringList& words)
{
    if (words.isEmpty())
        return failed(QStringLiteral("no function given"));
    const QString first = words.constFirst().toUpper();
    const QStringList rest = words.mid(1);
    const QString all = words.join(QLatin1Char(' ')).simplified();

    // NONE followed by more words does not end here; it goes on to the name lookup below.
    if (first == QLatin1String("NONE") && rest.isEmpty())
        return parsed({0, 0, 0, 0});
    if (first == QLatin1String("RAW")) {
        KeyEntry entry{};
        // Exactly four hex bytes are needed. A bad word clears ok and stops the loop, so "RAW 1 0
        // 2a" (three bytes) and "RAW 1 0 2a 100" (a byte over 255) both fail.
        bool ok = rest.size() == 4;
        for (int i = 0; ok && i < 4; ++i) {
            const int byte = rest.at(i).toInt(&ok, 16);
            ok = ok && byte >= 0 && byte <= 255;
            entry[std::size_t(i)] = uchar(byte);
        }
        if (!ok)
            return failed(QStringLiteral("RAW takes four bytes in hexadecimal"));
        return parsed(entry);
    }
    if (first == QLatin1String("COMBO")) {
        // Names may hold blanks ("L Ctrl", "KP Enter"), given as one word or several: each
        // name is the longest run of words that names one.
        const QStringList flat =
            rest.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString usage =
            QStringLiteral("COMBO takes a modifier (%1 or none) and one or two keys")
                .arg(modifierNames().join(QStringLiteral(", ")));
        qsizetype at = 0;
        int modifier = -1;
        // Modifier names are two words long ("L Ctrl"), so the first two words are tried together
        // as one name, while none takes a single word.
        if (flat.value(0).compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
            at = 1;
        } else {
            modifier = indexIn(modifierNames(), flat.mid(0, 2).join(QLatin1Char(' ')));
            if (modifier < 0)
                return failed(flat.isEmpty()
                                  ? usage
                                  : QStringLiteral("'%1' is not a modifier (%2 or none)")
                                        .arg(flat.mid(0, 2).join(QLatin1Char(' ')),
                                             modifierNames().join(QStringLiteral(", "))));
            at = 2;
        }
        int keys[2] = {0, 0};
        int keyCount = 0;
        while (at < flat.size()) {
            int code = -1;
            qsizetype taken = 0;
            // Tries three words first, then two, then one, so a name made of several words such as
            // "KP Enter" is taken before its first word alone; taken keeps the count that matched.
            for (qsizetype n = std::min<qsizetype>(3, flat.size() - at); n >= 1 && code < 0; --n) {
                code = keyCode(flat.mid(at, n).join(QLatin1Char(' ')));
                taken = n;
            }
            if (code < 0)
                return failed(QStringLiteral("'%1' is not a key name").arg(flat.at(at)));
            // A third key is an error even when it names a real key.
            if (keyCount == 2)
                return failed(usage);
            keys[keyCount++] = code;
            at += taken;
        }
        if (keyCount == 0)
            return failed(usage);
        // modifier is -1 for none, so modifier + 1 gives 0 for none and 1 to 8 for the named
        // modifiers.
        return parsed(enc::comboCode(modifier + 1, keys[0], keys[1]));
    }
    if (first == QLatin1String("MACRO")) {
        // The slot is required and counted from 1; the mode may span several words. "MACRO 3
        // ALWAYS REPEAT", for example, gives slot index 2 and mode 1.
        const auto slot = rest.isEmpty() ? std::nullopt : number(rest.at(0), 1, enc::kMacroSlots);
        const int mode =
            rest.size() < 2 ? 0 : indexIn(macroModes(), rest.mid(1).join(QLatin1Char(' ')));
        if (!slot || mode < 0)
            return failed(QStringLiteral("MACRO takes a slot (1-12) and a mode (%1)")
                              .arg(macroModes().join(QStringLiteral(", "))));
        return parsed(*enc::macroCode(mode, *slot - 1));
    }
    if (first == QLatin1String("FIRE")) {
        if (rest.isEmpty() || rest.size() > 3)
            return failed(QStringLiteral("FIRE takes a button or key, a speed step (0-7) and a "
                                         "count (0-255)"));
        const int button = indexIn(fireButtons(), rest.at(0));
        // A fire button's name is tried before a key name.
        const int code =
            button >= 0 ? enc::fireButtonCodes()[std::size_t(button)] : keyCode(rest.at(0));
        // A missing speed or count takes its default; a value that is given must lie from 0 to
        // kFireSpeedSteps or from 0 to kMaxFireCount.
        const auto speed = rest.size() > 1 ? number(rest.at(1), 0, enc::kFireSpeedSteps)
                                           : std::optional<int>(enc::kDefaultFireSpeedStep);
        const auto count = rest.size() > 2 ? number(rest.at(2), 0, enc::kMaxFireCount)
                                           : std::optional<int>(enc::kDefaultFireCount);
        if (code < 0 || !speed || !count)
            return failed(QStringLiteral("FIRE takes a button or key, a speed step (0-7) and a "
                                         "count (0-255)"));
        return parsed(enc::fireCode(code, *speed, *count));
    }
    // A category word of the key page may stand before the function.
    QString label = all;
    // Each prefix is removed when present, checked in this order, so "KEYBOARD A" and "A" mean the
    // same key.
    for (const char* category : {"KEYBOARD ", "MOUSE ", "MEDIA ", "GUN "}) {
        if (label.startsWith(QLatin1String(category), Qt::CaseInsensitive))
            label = label.mid(qsizetype(qstrlen(category)));
    }
    for (std::size_t i = 0; i < enc::mouseFunctions().size(); ++i) {
        if (label.compare(QLatin1String(enc::mouseFunctions()[i].label), Qt::CaseInsensitive) == 0)
            return parsed(*enc::mouseCode(int(i)));
    }
    for (std::size_t i = 0; i < enc::mediaKeys().size(); ++i) {
        if (label.compare(QLatin1String(enc::mediaKeys()[i].label), Qt::CaseInsensitive) == 0)
            return parsed(*enc::mediaCode(int(i)));
    }
    if (const auto gun = enc::gunCode(indexIn(gunNames(), label)))
        return parsed(*gun);
    // Only codes below the first fire-button code count as keyboard keys; a name with a higher
    // code is refused here.
    if (const int code = keyCode(label); code > 0 && code < enc::fireButtonCodes().front())
        return parsed(enc::keyboardCode(code));
    return failed(QStringLiteral("'%1' is not a function of the key page ('r8ctl key --help' "
                                 "lists them)")
                      .arg(all));
}

namespace {

// A list of words broken into lines that fit beside the help's first column.
QString wrapped(const QStringList& words)
{
    // Each word but the last gets a comma. A line breaks before any piece that would take it past
    // 52 characters, and the next line starts with 25 blanks so it lines up under the help's
    // second column.
    QString text, line;
    for (const QString& word : words) {
        const QString piece =
            word + (&word == &words.constLast() ? QString() : QStringLiteral(","));
        if (!line.isEmpty() && line.size() + 1 + piece.size() > 52) {
            text += line + QStringLiteral("\n") + QString(25, QLatin1Char(' '));
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + piece;
    }
    return text + line;
}

} // namespace

// The lists are built from the same tables that parseKeyFunction matches against, so the help and
// the parser accept the same names.
QString keyFunctionHelp()
{
    QStringList mouse, media;
    for (const enc::MouseFunction& f : enc::mouseFunctions())
        mouse << QLatin1String(f.label);
    for (const enc::MediaKey& m : enc::mediaKeys())
        media << QLatin1String(m.label);
    return QStringLiteral(
               "Functions, in the words of r8config's key page (letter case does not matter):\n"
               "  a key name             A, F1, Enter, Space, Esc, KP 1, L Ctrl ...\n"
               "  mouse                  %1\n"
               "  media                  %2\n"
               "  COMBO MODIFIER KEY [KEY]\n"
               "                         MODIFIER: %3 or none\n"
               "  MACRO SLOT [MODE]      SLOT 1-12, MODE: %4\n"
               "  FIRE BUTTON|KEY [SPEED [COUNT]]   rapid fire: LEFT ... FORWARD or a key,\n"
               "                         speed step 0-7 (7 fastest), count 0-255 (10)\n"
               "  gun switch             %5\n"
               "  NONE                   nothing\n"
               "  RAW B0 B1 B2 B3        the four bytes, in hexadecimal")
        .arg(wrapped(mouse), wrapped(media), wrapped(modifierNames()), wrapped(macroModes()),
             wrapped(gunNames()));
}

} // namespace r8::cli
