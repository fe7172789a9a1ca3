#pragma once

// Shared set-up of the fuzz targets: an application object and a temporary program folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QString modulesDir()
{
    static int argc = 1;
    static char name[] = "r8fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir tmp;
    static const QString dir = [] {
        const QString d = tmp.path() + QStringLiteral("/modules");
        for (const char* sub : {"setting", "i18n", "gun", "macro"})
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
        return d;
    }();
    return dir;
}

inline void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
}

// A broken promise of the code under test: report it and stop, so libFuzzer keeps the input.
inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
