#pragma once

// r8ctl against the simulated R8: a temporary folder standing for r8config's program folder
// (its modules/ with the shipped settings and press-gun data, an empty macro folder), the
// simulated mouse attached, and one call of the program's logic per run().
#include "active_window_source.h"
#include "bridge_fixture.h"
#include "r8ctl.h"

#include <QBuffer>
#include <QLockFile>
#include <QTextStream>

namespace cli_test {

using Setup = bridge_test::Setup;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class Rig {
public:
    Rig()
    {
        fixture::resetLink();
        QVERIFY(tmp.isValid());
        const QString shipped = QStringLiteral(R8_SOURCE_DIR "/modules/");
        for (const char* folder : {"setting", "gun"})
            QVERIFY(bridge_test::copyFolder(shipped + QLatin1String(folder),
                                            path(QLatin1String(folder))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("macro"))));
        r8sim::attach(r8sim::Device::Mouse);
    }

    QString modules() const { return tmp.path() + QStringLiteral("/modules"); }
    // What `rules now` and the agent follow (unset: the real desktop).
    std::function<std::unique_ptr<r8::ActiveWindowSource>(const QString&)> activeWindow;
    int activeWindowWaitMs = 1000;
    QString path(const QString& relative) const { return modules() + QLatin1Char('/') + relative; }
    QString mousePath() const
    {
        return QString::fromStdString(r8sim::path(r8sim::Device::Mouse, r8sim::Iface::Cmd));
    }
    QString lockFile() const { return r8::cli::MouseLink::lockFilePath(tmp.path(), mousePath()); }

    // `input` is what `apply -` reads.
    Result run(const QStringList& args, const QByteArray& input = {})
    {
        Result result;
        QBuffer in;
        in.setData(input);
        in.open(QIODevice::ReadOnly);
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        r8::cli::Environment env;
        env.modulesDir = modules();
        env.link.apConfigPath = path(QStringLiteral("setting/apConfig.bin"));
        env.link.lockDir = tmp.path();
        env.link.lockWaitMs = 20;
        env.input = &in;
        env.activeWindow = activeWindow;
        env.activeWindowWaitMs = activeWindowWaitMs;
        r8::cli::R8Ctl ctl(env, out, err);
        result.code = ctl.run(QStringList{QStringLiteral("r8ctl")} + args);
        out.flush();
        err.flush();
        return result;
    }

    // A profile file in the folder, from INI text.
    QString profile(const QByteArray& text)
    {
        const QString file = tmp.path() + QStringLiteral("/profile%1.pf").arg(++profiles);
        bridge_test::writeFile(file, text);
        return file;
    }

    // A macro of the library holding mouse macro slot `slot` (1..12).
    void writeMacro(const QString& name, const QStringList& steps, int slot, int repeat)
    {
        QSettings s(path(QStringLiteral("macro/%1.bin").arg(name)), QSettings::IniFormat);
        s.setValue(QStringLiteral("config/index"), slot - 1);
        s.setValue(QStringLiteral("config/total"), steps.size());
        s.setValue(QStringLiteral("config/repeat"), repeat);
        s.setValue(QStringLiteral("config/did"), 1);
        for (int i = 0; i < steps.size(); ++i)
            s.setValue(QStringLiteral("macro/%1").arg(i), steps.at(i));
    }

    QTemporaryDir tmp;

private:
    int profiles = 0;
};

// The commands the mouse received, as "code p0 .. p5 | data", without the handshake (00H,
// whose challenge is random).
inline QStringList received()
{
    QStringList out;
    for (const QString& c : bridge_test::received()) {
        if (!c.startsWith(QLatin1String("00 ")))
            out << c;
    }
    return out;
}

// The set commands among them (codes below 80H).
inline QStringList sets()
{
    QStringList out;
    for (const QString& c : received()) {
        if (c.left(2).toInt(nullptr, 16) < 0x80)
            out << c;
    }
    return out;
}

} // namespace cli_test
