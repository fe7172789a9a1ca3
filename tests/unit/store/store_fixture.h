#pragma once

// A copy of the shipped data folders in a temporary folder, and small file helpers.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace store_test {

inline QString shippedModules()
{
    return QDir::cleanPath(QStringLiteral(R8_MODULES_SRC));
}

inline bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir src(from);
    for (const QString& name : src.entryList(QDir::Files)) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (!QFile::copy(src.filePath(name), to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A temporary program folder: <tmp>/modules with setting/ (defaults only), i18n/, gun/ and an
// empty macro/ copied from the shipped data.
class Modules {
public:
    Modules()
    {
        QVERIFY(tmp_.isValid());
        for (const char* folder : {"setting", "i18n", "gun"})
            QVERIFY(copyFolder(shippedModules() + QLatin1Char('/') + QLatin1String(folder),
                               dir() + QLatin1Char('/') + QLatin1String(folder)));
        QVERIFY(QDir().mkpath(dir() + QStringLiteral("/macro")));
    }
    QString dir() const { return tmp_.path() + QStringLiteral("/modules"); }
    QString path(const QString& relative) const { return dir() + QLatin1Char('/') + relative; }
    QString outside(const QString& name) const { return tmp_.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir tmp_;
};

// The value of key as the file on disk holds it. Qt shares one parsed copy of a settings file
// among the handles of a process, so the file is read through a copy under a name of its own.
inline QVariant onDisk(const QString& file, const QString& key)
{
    static int probes = 0;
    const QString probe = file + QStringLiteral(".probe%1").arg(++probes);
    if (!QFile::copy(file, probe))
        return {};
    QVariant value = QSettings(probe, QSettings::IniFormat).value(key);
    QFile::remove(probe);
    return value;
}

} // namespace store_test
