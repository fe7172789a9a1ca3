#pragma once

// What the page tests see besides `ui_View`: the simulated mouse (its memory, the commands it
// decoded, its device properties), the scripted boxes, the program folder and the QML warnings
// of the test's engine.
#include "scripted_prompts.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

class QQmlEngine;

class PageBackend : public QObject {
    Q_OBJECT

public:
    PageBackend(r8::ScriptedPrompts& prompts, QString folder, QQmlEngine* engine);

    // The program folder (a temporary copy) that the store works in.
    Q_INVOKABLE QString folder() const { return folder_; }

    // The simulated mouse's memory: every field of its memory by name, byte blocks as lists of
    // numbers (keyMatrix: four pages of 64; macros: twelve slots of 128; ledInstruct: a map
    // from type to [r, g, b]).
    Q_INVOKABLE QVariantMap mouse() const;
    // Commands the mouse decoded since the last clear, oldest first, as
    // {code, block: [8 bytes], data: [bytes of the data phase]}.
    Q_INVOKABLE QVariantList commands() const;
    Q_INVOKABLE void clearCommands();
    Q_INVOKABLE void setSensorType(int type);
    Q_INVOKABLE void setLogoLedWorks(bool works);
    Q_INVOKABLE void setDpiStageCount(int count);
    Q_INVOKABLE void attachMouse(bool attached);

    // The next confirmation box answers OK (true) or Cancel (false); the next file dialog
    // answers with `path` ("" cancels).
    Q_INVOKABLE void queueConfirm(bool ok);
    Q_INVOKABLE void queueFileName(const QString& path);
    // Boxes shown so far: "warning", "confirm", "open" or "save" and their texts.
    Q_INVOKABLE int boxCount(const QString& kind) const;
    Q_INVOKABLE QStringList boxTexts() const;
    Q_INVOKABLE void clearBoxes();

    // Warnings and errors the test's QML engine reported (binding loops, type errors, undefined
    // values); a test fails on any it did not expect.
    Q_INVOKABLE QStringList qmlWarnings() const { return qmlWarnings_; }
    Q_INVOKABLE void clearQmlWarnings() { qmlWarnings_.clear(); }

    // Macro page: removes a file under the program folder (a macro gone behind the page's back).
    Q_INVOKABLE bool removeFile(const QString& file);

    // Reads and writes one key of a settings file under the program folder (a path relative to
    // it, as "modules/setting/p1.bin"); an invalid value removes the key.
    Q_INVOKABLE QVariant readSetting(const QString& file, const QString& key) const;
    Q_INVOKABLE void writeSetting(const QString& file, const QString& key, const QVariant& value);
    // Writes a file under the program folder with the given text (for damaged files).
    Q_INVOKABLE bool writeFile(const QString& file, const QString& text);
    Q_INVOKABLE bool fileExists(const QString& file) const;
    Q_INVOKABLE QString readFile(const QString& file) const;

    // Key page: writes a list value as the profiles store lists (a missing or short list, or
    // one holding words, is how a damaged profile looks).
    Q_INVOKABLE void writeSettingList(const QString& file, const QString& key,
                                      const QStringList& values);

private:
    r8::ScriptedPrompts& prompts_;
    QString folder_;
    QStringList qmlWarnings_;
};
