// r8ctl's way to the mouse: the notification interface open so every ready wait ends after one
// period, every read answered on the first try, `doctor` walking a user to the fault, and a
// trace that holds exactly what the wire carried.
#include "cli_fixture.h"
#include "exit_codes.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QFile>
#include <QSet>

using namespace cli_test;
using r8sim::Device;

namespace {

QString wireLine(const r8sim::WireEntry& e)
{
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(r8sim::name(e.iface)), QLatin1String(r8sim::name(e.kind)),
             QString::fromLatin1(fixture::hex(e.bytes)));
}

} // namespace

class CliLinkTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCOMPARE(fixture::violations(), QString());
        QCOMPARE(r8sim::openHandles(), 0);
    }

    // Every Set hears its ready report, and `info` asks each read once.
    void readyReportsHeardAndReadsAnsweredOnce()
    {
        Rig rig;
        QCOMPARE(rig.run({"rate", "500"}).code, 0);
        r8sim::clearCommands(); // the rate's read-back asked 81H once more
        QCOMPARE(rig.run({"info"}).code, 0);
        int ready = 0;
        for (const auto& e : r8sim::wire()) {
            ready += e.iface == r8sim::Iface::Notify && e.kind == r8sim::Kind::Input &&
                     e.bytes == std::vector<uint8_t>{4, 4, 0, 0};
        }
        QVERIFY2(ready >= 2, qPrintable(QString::number(ready))); // the handshakes' and 01H's
        QMap<int, int> asked;
        for (const auto& c : r8sim::commands())
            ++asked[c.block[0]];
        for (int code : {0x81, 0x83, 0x87, 0x8B, 0x91})
            QCOMPARE(asked.value(code), 1);
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(2));
    }

    void doctor_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("lastLine"); // the check that failed, or the last one
        QTest::newRow("all well") << Setup([] {}) << 0 << "ok   93H macro 1: answers";
        QTest::newRow("no mouse") << Setup([] { r8sim::detach(Device::Mouse); })
                                  << int(r8::cli::NoDevice)
                                  << "FAIL R8 attached: no R8 (USB 04d9:a09f with both of its "
                                     "interfaces) is attached";
        QTest::newRow("no access")
            << Setup([] { r8sim::setFault(Device::Mouse, {r8sim::FaultType::OpenDenied}); })
            << int(r8::cli::NoPermission) << "then unplug the mouse and plug it in again";
        QTest::newRow("node held")
            << Setup([] { r8sim::setFault(Device::Mouse, {r8sim::FaultType::OpenBusy}); })
            << int(r8::cli::Busy) << "close that program or plug the mouse in again";
        QTest::newRow("another secrecy code")
            << Setup([] { r8sim::setSecrecyCode(Device::Mouse, "777777"); })
            << int(r8::cli::NoAnswer) << "its secrecy code differs";
        QTest::newRow("reads without data")
            << Setup([] { r8sim::setFault(Device::Mouse, {r8sim::FaultType::NoDataPhase}); })
            << int(r8::cli::Failed) << "FAIL 93H macro 1: no valid answer";
    }
    void doctor()
    {
        QFETCH(Setup, setup);
        QFETCH(int, code);
        QFETCH(QString, lastLine);
        Rig rig;
        setup();
        const MouseBefore before{r8sim::mouse()};
        const Result result = rig.run({"doctor"});
        QCOMPARE(result.code, code);
        QVERIFY2(result.out.trimmed().endsWith(lastLine) ||
                     (code != 0 && result.out.section(QLatin1String("FAIL"), 1).contains(lastLine)),
                 qPrintable(result.out));
        QVERIFY(r8sim::mouse() == before.memory); // it changes nothing
        r8sim::clearViolations(); // a device with another code cannot read the handshake
    }

    // The trace holds what the simulated mouse saw on the wire, report for report.
    void traceMatchesTheWire()
    {
        Rig rig;
        const QString file = rig.path(QStringLiteral("trace.jsonl"));
        r8sim::clearWire();
        QCOMPARE(rig.run({"--trace", file, "dpi", "1", "1000"}).code, 0);
        QCOMPARE(rig.run({"--trace", file, "dump"}).code, 0);
        QStringList wire;
        for (const auto& e : r8sim::wire())
            wire << wireLine(e);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList traced;
        while (!f.atEnd()) {
            const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
            QCOMPARE(o.value("dev").toString(), QString("mouse"));
            QVERIFY(o.value("t_ms").isDouble());
            traced << QStringLiteral("%1 %2 %3")
                          .arg(o.value("iface").toString(), o.value("kind").toString(),
                               o.value("hex").toString());
        }
        QVERIFY(wire.size() > 20);
        // The watch's thread and the exchange's interleave differently in the two records.
        std::sort(wire.begin(), wire.end());
        std::sort(traced.begin(), traced.end());
        QCOMPARE(traced, wire);
        QCOMPARE(rig.run({"--trace", "/nonexistent/dir/t.jsonl", "info"}).code,
                 int(r8::cli::BadArguments));
    }

private:
    struct MouseBefore {
        r8sim::MouseMemory memory;
    };
};

QTEST_GUILESS_MAIN(CliLinkTest)
#include "tst_cli_link.moc"
