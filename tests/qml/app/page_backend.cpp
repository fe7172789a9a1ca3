#include "page_backend.h"

#include "r8sim.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQmlError>
#include <QSettings>

namespace {

template <typename Bytes> QVariantList bytes(const Bytes& block)
{
    QVariantList list;
    for (auto b : block) {
        list << int(b);
    }
    return list;
}

QString kindName(r8::ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case r8::ScriptedPrompts::Kind::OpenFile:
        return QStringLiteral("open");
    case r8::ScriptedPrompts::Kind::SaveFile:
        return QStringLiteral("save");
    case r8::ScriptedPrompts::Kind::Warning:
        return QStringLiteral("warning");
    case r8::ScriptedPrompts::Kind::Confirm:
        return QStringLiteral("confirm");
    }
    return {};
}

} // namespace

PageBackend::PageBackend(r8::ScriptedPrompts& prompts, QString folder, QQmlEngine* engine)
    : QObject(engine), prompts_(prompts), folder_(std::move(folder))
{
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& e : errors) {
            qmlWarnings_ << e.toString();
        }
    });
}

QVariantMap PageBackend::mouse() const
{
    const r8sim::MouseMemory m = r8sim::mouse();
    QVariantMap map;
    map[QStringLiteral("reportRate")] = m.reportRate;
    map[QStringLiteral("sensorType")] = m.sensorType;
    map[QStringLiteral("option1")] = m.option1;
    map[QStringLiteral("option2")] = m.option2;
    map[QStringLiteral("sensitivity")] = bytes(m.sensitivity);
    QVariantMap instruct;
    for (const auto& [type, rgb] : m.ledInstruct) {
        instruct[QString::number(type)] = bytes(rgb);
    }
    map[QStringLiteral("ledInstruct")] = instruct;
    map[QStringLiteral("dpiStage")] = m.dpiStage;
    map[QStringLiteral("dpiStageCount")] = m.dpiStageCount;
    map[QStringLiteral("dpiCodes")] = bytes(m.dpiCodes);
    map[QStringLiteral("ledEffect")] = m.ledEffect;
    map[QStringLiteral("ledOption1")] = m.ledOption1;
    map[QStringLiteral("ledOption2")] = m.ledOption2;
    map[QStringLiteral("colorTable0")] = bytes(m.colorTable0);
    map[QStringLiteral("colorTable1")] = bytes(m.colorTable1);
    map[QStringLiteral("colorTable2")] = bytes(m.colorTable2);
    QVariantList pages;
    for (const auto& page : m.keyMatrix) {
        pages << QVariant(bytes(page));
    }
    map[QStringLiteral("keyMatrix")] = pages;
    QVariantList macros;
    for (const auto& slot : m.macros) {
        macros << QVariant(bytes(slot));
    }
    map[QStringLiteral("macros")] = macros;
    return map;
}

QVariantList PageBackend::commands() const
{
    QVariantList list;
    for (const auto& c : r8sim::commands()) {
        if (c.dev != r8sim::Device::Mouse) {
            continue;
        }
        QVariantMap entry;
        entry[QStringLiteral("code")] = int(c.block[0]);
        entry[QStringLiteral("block")] = bytes(c.block);
        entry[QStringLiteral("data")] = bytes(c.dataOut);
        list << entry;
    }
    return list;
}

void PageBackend::clearCommands()
{
    r8sim::clearCommands();
}

void PageBackend::setSensorType(int type)
{
    r8sim::setSensorType(uint8_t(type));
}

void PageBackend::setLogoLedWorks(bool works)
{
    r8sim::setLogoLedWorks(works);
}

void PageBackend::setDpiStageCount(int count)
{
    r8sim::setDpiStageCount(uint8_t(count));
}

void PageBackend::attachMouse(bool attached)
{
    if (attached) {
        r8sim::attach(r8sim::Device::Mouse);
    } else {
        r8sim::detach(r8sim::Device::Mouse);
    }
}

void PageBackend::queueConfirm(bool ok)
{
    prompts_.queueButton(ok ? r8::PromptButton::Ok : r8::PromptButton::Cancel);
}

void PageBackend::queueFileName(const QString& path)
{
    prompts_.queueFileName(path);
}

int PageBackend::boxCount(const QString& kind) const
{
    int n = 0;
    for (const auto& r : prompts_.requests()) {
        n += kindName(r.kind) == kind;
    }
    return n;
}

QStringList PageBackend::boxTexts() const
{
    QStringList texts;
    for (const auto& r : prompts_.requests()) {
        texts << kindName(r.kind) + QStringLiteral(": ") + r.text;
    }
    return texts;
}

void PageBackend::clearBoxes()
{
    prompts_.clear();
}

bool PageBackend::removeFile(const QString& file)
{
    return QFile::remove(QDir(folder_).filePath(file));
}

QVariant PageBackend::readSetting(const QString& file, const QString& key) const
{
    QSettings settings(QDir(folder_).filePath(file), QSettings::IniFormat);
    return settings.value(key);
}

void PageBackend::writeSetting(const QString& file, const QString& key, const QVariant& value)
{
    QSettings settings(QDir(folder_).filePath(file), QSettings::IniFormat);
    if (value.isValid() && !value.isNull()) {
        settings.setValue(key, value);
    } else {
        settings.remove(key);
    }
}

bool PageBackend::writeFile(const QString& file, const QString& text)
{
    QFile f(QDir(folder_).filePath(file));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

bool PageBackend::fileExists(const QString& file) const
{
    return QFile::exists(QDir(folder_).filePath(file));
}

QString PageBackend::readFile(const QString& file) const
{
    QFile f(QDir(folder_).filePath(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Key page.
void PageBackend::writeSettingList(const QString& file, const QString& key,
                                   const QStringList& values)
{
    QSettings settings(QDir(folder_).filePath(file), QSettings::IniFormat);
    settings.setValue(key, values);
}
