// r8ctl keys, key, colors, color, macros and macro: the key page, the colours of the lighting
// page and the macro library from the command line.
#include "r8ctl.h"
#include "settings_file.h"

#include "bridge_arguments.h"
#include "bridge_session.h"
#include "encodings.h"
#include "exit_codes.h"
#include "key_functions.h"
#include "mouse_reader.h"
#include "output.h"
#include "settings_json.h"
#include "settings_session.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;

// A key entry is four consecutive values of the flat matrix: position 2, counted from 0, reads
// indices 8 to 11. kNoFunction is passed to entryFromList as the fallback entry.
enc::KeyEntry entryAt(const QList<int>& matrix, int position)
{
    return enc::entryFromList(variants(matrix.mid(4 * position, 4)), enc::kNoFunction);
}

// Positions are counted from 0 inside the code and shown from 1. raw carries the four bytes, so a
// script can give them back as RAW.
QJsonObject keyJson(int position, const enc::KeyEntry& entry)
{
    return QJsonObject{
        {QStringLiteral("position"), position + 1},
        {QStringLiteral("function"), keyFunctionText(entry)},
        {QStringLiteral("raw"), jsonArray({entry[0], entry[1], entry[2], entry[3]})}};
}

} // namespace

// Reads the whole key matrix once and lists every position, both as text and as JSON. If the read
// fails, the command returns Failed with the reader's message and sends nothing.
int R8Ctl::keys(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    const auto matrix = reader.keyMatrix();
    if (!matrix)
        return fail(Failed, reader.failure(), reader.failureDetail());
    QJsonArray array;
    QString text;
    for (int p = 0; p < kKeyPositions; ++p) {
        const enc::KeyEntry entry = entryAt(*matrix, p);
        array.append(keyJson(p, entry));
        text += QStringLiteral("%1\t%2\n").arg(p + 1).arg(keyFunctionText(entry));
    }
    print(inv, QJsonObject{{QStringLiteral("keys"), array}}, text);
    return Ok;
}

int R8Ctl::key(MouseLink& link, const Invocation& inv)
{
    // The first argument is the 1-based key position; the remaining words are the function.
    const int position = inv.arguments.constFirst().toInt() - 1;
    const enc::KeyEntry entry = *parseKeyFunction(inv.arguments.mid(1)).entry;
    MouseReader reader(link.hid());
    auto matrix = reader.keyMatrix();
    if (!matrix)
        return fail(Failed, reader.failure(), reader.failureDetail());
    // Only the four values of the chosen position change, and the rest keep what the mouse
    // reported; position 3 writes indices 8 to 11.
    for (int i = 0; i < 4; ++i)
        (*matrix)[4 * position + i] = entry[std::size_t(i)];
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    // The whole matrix, so the gun pages follow a key that switches guns.
    session.settings.setKeyMatrix(*matrix, session.selectedGuns());
    return reported(link, session.settings, inv,
                    QJsonObject{{QStringLiteral("keys"), QJsonArray{keyJson(position, entry)}}});
}

// Reads the three colour tables (types 0, 1 and 2) and whether the logo LED shows fixed colours;
// any failed read fails the whole command. The tables pass through settingsJson, so the colours
// are written the same way a profile writes them.
int R8Ctl::colors(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    const auto light = reader.colors(0);
    const auto stages = reader.colors(1);
    const auto fixed = reader.colors(2);
    const auto logo = reader.logoLedWorks();
    if (!light || !stages || !fixed || !logo)
        return fail(Failed, reader.failure(), reader.failureDetail());
    ProfileSettings settings;
    settings.colors0 = *light;
    settings.colors1 = *stages;
    settings.colors2 = *fixed;
    const QJsonObject json = settingsJson(settings).value(QStringLiteral("colors")).toObject();
    // Joins one JSON array of colour strings into a single line of blank-separated words.
    const auto line = [&](const char* name) {
        QStringList words;
        for (const QJsonValue& v : json.value(QLatin1String(name)).toArray())
            words << v.toString();
        return words.join(QLatin1Char(' '));
    };
    const QString text = QStringLiteral("light:         %1\nstages:        %2\nstages, fixed: %3\n"
                                        "The logo LED shows the %4 stage colours.\n")
                             .arg(line("light"), line("stages"), line("stagesFixed"),
                                  *logo ? QStringLiteral("fixed") : QStringLiteral("free"));
    print(inv, QJsonObject{{QStringLiteral("colors"), json}, {QStringLiteral("logoLed"), *logo}},
          text);
    return Ok;
}

int R8Ctl::color(MouseLink& link, const Invocation& inv)
{
    const ColorSettings wanted = colorSettings(inv.arguments);
    MouseReader reader(link.hid());
    std::optional<bool> logo;
    // The logo state matters only for stage colours, where it chooses table 2 (the fixed palette)
    // or table 1 (free colours); light colours always use table 0.
    if (wanted.stages)
        logo = reader.logoLedWorks();
    const bool fixedColours = logo && *logo;
    const int type = !wanted.stages ? 0 : fixedColours ? 2 : 1;
    auto table = reader.colors(type);
    // A failed logo read also fails the command, but only when stage colours were asked for.
    if (!table || (wanted.stages && !logo))
        return fail(Failed, reader.failure(), reader.failureDetail());
    for (const ColorSettings::Color& c : wanted.colors) {
        if (type == 2) {
            // The fixed palette: a colour is one of its eight, by name or by value.
            // The mouse's palette: red, green, blue, magenta, cyan, yellow, white, orange.
            static const int palette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF,
                                          0x00FFFF, 0xFFFF00, 0xFFFFFF, 0xFF7F00};
            // A colour is matched first by name and then by its exact RGB value: 0x00FFFF, for
            // example, gives palette index 4. A colour that matches neither is refused before any
            // change is sent.
            int number = int(fixedColorNames().indexOf(c.text.toLower()));
            for (int n = 0; number < 0 && n < 8; ++n) {
                if (palette[n] == c.rgb)
                    number = n;
            }
            if (number < 0)
                return fail(BadArguments,
                            QStringLiteral("the logo LED shows a stage only in %1, not %2")
                                .arg(fixedColorNames().join(QStringLiteral(", ")), c.text));
            (*table)[c.number - 1] = number;
        } else {
            // Free tables hold three bytes per colour: colour 2 takes indices 3 to 5, and 0x12AB34
            // is stored as 0x12, 0xAB, 0x34.
            const int at = 3 * (c.number - 1);
            (*table)[at] = (c.rgb >> 16) & 0xFF;
            (*table)[at + 1] = (c.rgb >> 8) & 0xFF;
            (*table)[at + 2] = c.rgb & 0xFF;
        }
    }
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    session.settings.setColorTable(uchar(type), *table);
    // Only the table that was changed is put into a fresh ProfileSettings, so the JSON report is
    // built from that table alone.
    ProfileSettings done;
    if (type == 0)
        done.colors0 = *table;
    else if (type == 1)
        done.colors1 = *table;
    else
        done.colors2 = *table;
    return reported(link, session.settings, inv,
                    QJsonObject{{QStringLiteral("colors"),
                                 settingsJson(done).value(QStringLiteral("colors"))}});
}

// chop removes the four-character file extension to leave the macro's name. The config's first
// value is a 0-based slot, so a stored 0 shows as slot 1. No config (-1), or any slot outside 1 to
// 12, leaves the slot out.
int R8Ctl::macroList(const Invocation& inv)
{
    ConsolePrompts prompts(err);
    r8::MacroLibrary macros(prompts, env.modulesDir);
    QJsonArray array;
    QString text;
    for (QString name : macros.getMacroIniNames()) {
        name.chop(4); // ".bin"
        const QVariantList config = macros.loadMacroIniConfig(name, kMouse);
        const int slot = config.isEmpty() ? -1 : config.constFirst().toInt() + 1;
        const qsizetype steps = macros.loadMacroIni(name).size();
        QJsonObject entry{{QStringLiteral("name"), name}, {QStringLiteral("steps"), int(steps)}};
        if (slot >= 1 && slot <= 12)
            entry.insert(QStringLiteral("slot"), slot);
        array.append(entry);
        text +=
            QStringLiteral("%1\t%2 steps%3\n")
                .arg(name)
                .arg(steps)
                .arg(slot >= 1 && slot <= 12 ? QStringLiteral("\tslot %1").arg(slot) : QString());
    }
    print(inv, QJsonObject{{QStringLiteral("macros"), array}}, text);
    return Ok;
}

int R8Ctl::macroFile(const Invocation& inv)
{
    // export takes a macro name and then a file, while import takes only a file, whose base name
    // becomes the macro's name; the file is the last argument in both cases.
    const bool importing = inv.arguments.constFirst() == QLatin1String("import");
    const QString file = inv.arguments.constLast();
    FilePrompts prompts(err, file);
    r8::MacroLibrary macros(prompts, env.modulesDir);
    if (!importing) {
        const QString name = inv.arguments.at(1);
        if (!QFileInfo::exists(macros.filePath(name)))
            return fail(BadArguments, QStringLiteral("there is no macro %1 ('r8ctl macros' lists "
                                                     "them)")
                                          .arg(name));
        // Success is judged only by whether the file exists afterwards.
        macros.saveMacroIniToFile(name);
        if (!QFileInfo::exists(file))
            return fail(Failed, QStringLiteral("%1 could not be written").arg(file));
        return Ok;
    }
    const QFileInfo info(file);
    QFile raw(file);
    // The raw bytes are checked with mayHoldSerializedObject before QSettings reads the file, and
    // a file that may hold one is refused.
    if (!raw.open(QIODevice::ReadOnly) || r8::mayHoldSerializedObject(raw.readAll()))
        return fail(BadArguments, QStringLiteral("%1 is not a macro file").arg(file));
    const QSettings source(file, QSettings::IniFormat);
    // An INI file without a config/total key is not accepted as a macro.
    if (!info.isFile() || !info.isReadable() || source.status() != QSettings::NoError ||
        !source.contains(QStringLiteral("config/total")))
        return fail(BadArguments, QStringLiteral("%1 is not a macro file").arg(file));
    const QString name = info.completeBaseName();
    if (!r8::MacroLibrary::isUsableName(name))
        return fail(BadArguments, QStringLiteral("%1 cannot be a macro's name").arg(name));
    if (QFileInfo::exists(macros.filePath(name)))
        return fail(
            BadArguments,
            QStringLiteral("the library already holds a macro %1; rename the file").arg(name));
    // An import creates a new entry, renames it to the wanted name and then loads the file into
    // it. If the rename fails, the new entry is deleted.
    const QString made = macros.createMacroIni();
    const bool named = !made.isEmpty() && macros.renameMacroIniFile(made, name);
    if (!made.isEmpty() && !named)
        macros.deleteMacroIni(made); // no empty macro left behind
    if (!named)
        return fail(Failed,
                    QStringLiteral("the macro folder %1 cannot be written").arg(macros.folder()));
    macros.loadMacroIniFromFile(name);
    // The load is checked by comparing the library's copy with the source byte for byte. Any
    // difference deletes the copy, so no half-imported macro stays behind.
    QFile copy(macros.filePath(name)), original(file);
    if (!copy.open(QIODevice::ReadOnly) || !original.open(QIODevice::ReadOnly) ||
        copy.readAll() != original.readAll()) {
        macros.deleteMacroIni(name);
        return fail(Failed, QStringLiteral("%1 could not be copied into the macro folder %2")
                                .arg(file, macros.folder()));
    }
    print(inv, QJsonObject{{QStringLiteral("imported"), name}}, name + QLatin1Char('\n'));
    return Ok;
}

// Sends the macro to the slot through a bridge session and waits for the mouse to settle. Only
// after that, and not in a dry run, is the assignment written into the library.
int R8Ctl::macroToSlot(MouseLink& link, const Invocation& inv)
{
    const int slot = inv.arguments.constFirst().toInt();
    const QString name = inv.arguments.at(1);
    BridgeSession session(link.hid(), env.modulesDir, err);
    if (!session.isValid())
        return fail(Failed, QStringLiteral("no room for a temporary folder"));
    r8::MacroLibrary& macros = session.macros;
    if (!QFileInfo::exists(macros.filePath(name)))
        return fail(BadArguments,
                    QStringLiteral("there is no macro %1 ('r8ctl macros' lists them)").arg(name));
    session.bridge.ui_13H_SetMacroKey(slot, name);
    const int result = settled(link);
    if (result != Ok || dryRun)
        return result;
    // The library says which macro the slot holds, as r8config's key page keeps it.
    for (QString other : macros.getMacroIniNames()) {
        other.chop(4);
        const QVariantList config = macros.loadMacroIniConfig(other, kMouse);
        if (other != name && !config.isEmpty() && config.constFirst().toInt() == slot - 1)
            macros.setMacroIniConfig(other, {-1, config.value(1)}, kMouse);
    }
    // The slot is stored counted from 0, together with the macro's repeat count.
    macros.setMacroIniConfig(name, {slot - 1, int(macros.repeatCount(name))}, kMouse);
    // Plain text output prints nothing on success.
    if (inv.json)
        print(inv, QJsonObject{{QStringLiteral("macro"), name}, {QStringLiteral("slot"), slot}},
              {});
    return Ok;
}

} // namespace r8::cli
