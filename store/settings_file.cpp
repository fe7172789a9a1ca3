#include "settings_file.h"

#include "settings_values.h"

#include <QByteArrayView>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

namespace r8 {

namespace {

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// A second directory entry for the same file: no data is copied, so it works on a full disk.
bool secondName(const QString& path, const QString& name)
{
    std::error_code error;
    std::filesystem::create_hard_link(nativePath(path), nativePath(name), error);
    return !error;
}

bool moveOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return !error;
}

// A name beside path that no handle of this process has used yet. Qt keeps the parsed copy of a
// file, with any changes it failed to write, under the file's name; a fresh name is parsed from
// disk and its leftovers are never written anywhere.
QString freshName(const QString& path, const char* purpose)
{
    static std::atomic<unsigned> count{0};
    const QString name =
        path + QLatin1Char('.') + QLatin1String(purpose) + QString::number(++count);
    QFile::remove(name); // left over from an earlier run
    return name;
}

QSet<QString> keySet(const QSettings& settings)
{
    const QStringList keys = settings.allKeys();
    return {keys.begin(), keys.end()};
}

// Whether the file at path parses to the keys and values the handle holds.
bool readsBackAs(const QString& path, const QSettings& settings)
{
    const QString probe = freshName(path, "readback");
    if (!secondName(path, probe))
        return false;
    bool same = false;
    {
        const QSettings disk(probe, QSettings::IniFormat);
        same = disk.status() != QSettings::AccessError && keySet(disk) == keySet(settings);
        const QStringList keys = settings.allKeys();
        for (qsizetype i = 0; same && i < keys.size(); ++i)
            same = fileForm(settings.value(keys.at(i))) == fileForm(disk.value(keys.at(i)));
    }
    QFile::remove(probe);
    return same;
}

// Qt writes a changed handle's file by itself once control returns to the event loop; a handle
// whose file name is gone would then read an empty file. The change is written at once instead.
class NoDeferredWrite : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::UpdateRequest || QObject::eventFilter(watched, event);
    }
};

// Whether an escape at the start of a value spells '@': "\x40" (any number of hex digits),
// "\100" (up to three octal digits), or a lone backslash ending the line, which carries the value
// on to the next line.
bool escapeSpellsAt(QByteArrayView escape)
{
    if (escape.size() < 2)
        return true;
    const bool hex = escape.at(1) == 'x' || escape.at(1) == 'X';
    const int base = hex ? 16 : 8;
    const qsizetype from = hex ? 2 : 1;
    const qsizetype end = hex ? escape.size() : std::min<qsizetype>(escape.size(), from + 3);
    unsigned value = 0;
    qsizetype i = from;
    for (; i < end; ++i) {
        const char c = escape.at(i);
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : 99;
        if (digit >= base)
            break;
        value = std::min(value * unsigned(base) + unsigned(digit), 0x10000u);
    }
    return i > from && value == '@';
}

// One value (or list element) as it starts in the file, quotes and blanks stripped.
bool unsafeStart(QByteArrayView element)
{
    while (!element.isEmpty() &&
           (element.front() == ' ' || element.front() == '\t' || element.front() == '"'))
        element = element.sliced(1);
    if (element.startsWith('\\'))
        return escapeSpellsAt(element);
    return element.startsWith("@Variant(");
}

} // namespace

bool mayHoldSerializedObject(const QByteArray& contents)
{
    for (const QByteArray& raw : contents.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.front() == '[' || line.front() == ';' || line.front() == '#')
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        // A list's elements are parsed one by one: any of them may start the form.
        for (const QByteArray& element : line.sliced(equals + 1).split(',')) {
            if (unsafeStart(element))
                return true;
        }
    }
    return false;
}

bool fileMayHoldSerializedObject(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && mayHoldSerializedObject(file.readAll());
}

bool setAsideIfUnsafe(const QString& path)
{
    if (!fileMayHoldSerializedObject(path))
        return false;
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    if (!moveOver(path, aside))
        return false;
    qWarning().noquote() << "Settings file" << path
                         << "holds values this program never writes; set aside as" << aside;
    return true;
}

void stampAfter(QFileDevice& file, const QDateTime& previous)
{
    if (!previous.isValid())
        return;
    const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    if (written.isValid() && written.toMSecsSinceEpoch() <= previous.toMSecsSinceEpoch())
        file.setFileTime(previous.addMSecs(1), QFileDevice::FileModificationTime);
}

std::unique_ptr<QSettings> changeSettingsFile(const QString& path,
                                              const std::function<void(QSettings&)>& change)
{
    setAsideIfUnsafe(path);
    const QFileInfo before(path);
    const QString edit = freshName(path, "edit");
    if (before.exists() && !secondName(path, edit))
        return nullptr;

    auto settings = std::make_unique<QSettings>(edit, QSettings::IniFormat);
    settings->installEventFilter(new NoDeferredWrite(settings.get()));
    change(*settings);
    settings->sync();
    bool whole = settings->status() != QSettings::AccessError && readsBackAs(edit, *settings);
    if (whole && before.exists()) {
        QFile written(edit);
        whole = written.open(QIODevice::ReadOnly);
        if (whole)
            stampAfter(written, before.lastModified());
    }
    whole = whole && moveOver(edit, path);
    if (!whole) {
        QFile::remove(edit);
        return nullptr;
    }
    return settings;
}

} // namespace r8
