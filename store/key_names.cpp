#include "key_names.h"

#include <QStringList>

namespace r8 {

namespace {

QHash<QString, uchar> buildTable()
{
    QHash<QString, uchar> table;
    auto run = [&table](uchar first, const QStringList& names) {
        for (int i = 0; i < names.size(); ++i)
            table.insert(names.at(i), uchar(first + i));
    };
    for (int i = 0; i < 26; ++i)
        table.insert(QString(QChar('A' + i)), uchar(0x04 + i));
    run(0x1E, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"});
    run(0x28, {"Enter", "Esc", "Back", "Tab", "Space"});
    run(0x2D, {"- _", "= +", "[ {", "] }", "\\ |"});
    // 0x32 (the non-US hash key) has no name.
    run(0x33, {"; :", "' \"", "` ~", ", <", ". >", "/ ?"});
    run(0x39, {"Caps", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"});
    run(0x46, {"Prt", "Scr", "Pau", "Ins", "Hom", "PgU", "Del", "End", "PgD"});
    // The arrow keys are named by arrow characters: right, left, down, up.
    run(0x4F, {QString(QChar(0x25BA)), QString(QChar(0x25C4)), QString(QChar(0x25BC)),
               QString(QChar(0x25B2))});
    // "KP 7 " carries a trailing blank: the scene names the key so and recorded steps keep it.
    run(0x53, {"Num", "KP /", "KP *", "KP -", "KP +", "KP Enter", "KP 1", "KP 2", "KP 3", "KP 4",
               "KP 5", "KP 6", "KP 7 ", "KP 8", "KP 9", "KP 0", "KP ."});
    run(0x64, {"Eur 2", "App", "Power", "KP ="});
    run(0x68, {"F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"});
    table.insert(QStringLiteral("Keypad"), 0x85);
    // 0x88 is "Intl'2" and 0x89 "Int'l 2", as the scene names them.
    run(0x87, {"Int'l 1", "Intl'2", "Int'l 2", "Int'l 4", "Int'l 5"});
    run(0x90, {"Lang 1", "Lang 2"});
    run(0xE0, {"L Ctrl", "L Shift", "L Alt", "L Win", "R Ctrl", "R Shift", "R Alt", "R Win"});
    run(0xF0, {"MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"});
    return table;
}

} // namespace

const QHash<QString, uchar>& keyNameTable()
{
    static const QHash<QString, uchar> table = buildTable();
    return table;
}

uchar keyCodeForName(const QString& name)
{
    return keyNameTable().value(name, 0);
}

} // namespace r8
