#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A private Xvfb on a free display for the life of a test. Xvfb picks the display itself and
// prints its number once it accepts connections (-displayfd 1).
class XvfbServer {
public:
    ~XvfbServer() { stop(); }

    static bool available() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    // Starts the server and points DISPLAY at it; false when it did not come up.
    bool start()
    {
        process_.setProgram(QStandardPaths::findExecutable("Xvfb"));
        process_.setArguments(
            {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"});
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        if (!process_.waitForStarted(5000))
            return false;
        QByteArray out;
        while (!out.contains('\n') && process_.waitForReadyRead(10000))
            out += process_.readAllStandardOutput();
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok)
            return false;
        display_ = QStringLiteral(":%1").arg(number);
        qputenv("DISPLAY", display_.toLocal8Bit());
        return true;
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    QString display() const { return display_; }

    // Runs a command against this display and waits for it; its exit code, -1 on failure.
    int run(const QString& program, const QStringList& arguments) const
    {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(10000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    QProcess process_;
    QString display_;
};
