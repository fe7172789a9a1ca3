// What the window is told after a save, against the simulated mouse: the sets of a page's apply
// (or of ALL SAVE) come as a burst through the bridge, and one confirmation follows once they
// stop. Its outcome is what the mouse answered when read back, never "saved" for a value the
// mouse did not take.
#include "bridge_fixture.h"

#include "mouse_settings.h"
#include "save_confirmation.h"

#include <QSignalSpy>

using namespace bridge_test;

namespace {

enum class Mouse { Takes, Unplugged, WritesFail, KeepsOldRate, KeepsEverything };

} // namespace

Q_DECLARE_METATYPE(Mouse)

class SaveConfirmationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> rig;

    // A sensor page's apply: report rate, DPI stage and the stage colours.
    void applySensorPage()
    {
        rig->bridge->ui_01H_SetReportRate(8);
        rig->bridge->ui_0BH_SetCurrentDPIStage(3);
        rig->bridge->ui_10H_SetLED8StageColor(2, numbersOf(QStringLiteral("0706050403020100")));
    }

private slots:
    void init()
    {
        rig = std::make_unique<Rig>();
        rig->start();
        r8sim::clearCommands();
    }
    void cleanup()
    {
        rig.reset();
        QCOMPARE(fixture::violations(), QString());
    }

    void burstGivesOneOutcome_data()
    {
        QTest::addColumn<Mouse>("mouse");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("setting"); // a word of the setting named, for a failure
        QTest::newRow("takes every value") << Mouse::Takes << int(r8::SaveOutcome::Saved) << "";
        QTest::newRow("unplugged") << Mouse::Unplugged << int(r8::SaveOutcome::NoAnswer) << "";
        QTest::newRow("writes fail") << Mouse::WritesFail << int(r8::SaveOutcome::NoAnswer) << "";
        QTest::newRow("answers but keeps its old rate")
            << Mouse::KeepsOldRate << int(r8::SaveOutcome::Different) << "rate";
        QTest::newRow("answers but keeps every old value")
            << Mouse::KeepsEverything << int(r8::SaveOutcome::Different) << "rate";
    }
    void burstGivesOneOutcome()
    {
        QFETCH(Mouse, mouse);
        QFETCH(int, outcome);
        QFETCH(QString, setting);
        r8::SaveConfirmation confirmation(rig->bridge->mouseSettings());
        QSignalSpy spy(&confirmation, &r8::SaveConfirmation::confirmed);
        const r8sim::MouseMemory before = r8sim::mouse();
        if (mouse == Mouse::Unplugged)
            r8sim::detach(r8sim::Device::Mouse);
        if (mouse == Mouse::WritesFail)
            r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::WriteFails, 1});
        if (mouse == Mouse::KeepsEverything)
            r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::KeepsOld});

        applySensorPage();
        QVERIFY(confirmation.waiting());
        rig->settle();
        if (mouse == Mouse::KeepsOldRate) {
            // The mouse took the command and answered, but its memory holds the old rate.
            r8sim::MouseMemory kept = r8sim::mouse();
            kept.reportRate = before.reportRate;
            r8sim::setMouse(kept);
        }

        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), outcome);
        const QStringList settings = spy.at(0).at(1).toStringList();
        if (outcome == int(r8::SaveOutcome::Saved)) {
            QCOMPARE(settings, QStringList());
            QCOMPARE(r8sim::mouse().reportRate, 8);
            QCOMPARE(r8sim::mouse().dpiStage, 3);
        } else {
            QVERIFY2(!settings.isEmpty(), "a failure names what failed");
            if (mouse == Mouse::KeepsOldRate)
                QCOMPARE(settings, QStringList{QStringLiteral("report rate")});
            if (mouse == Mouse::KeepsEverything)
                QCOMPARE(r8sim::mouse(), before);
            QVERIFY2(settings.join(QLatin1Char(' ')).contains(setting, Qt::CaseInsensitive),
                     qPrintable(settings.join(QStringLiteral(", "))));
        }
        // The burst is confirmed once.
        QTest::qWait(r8::SaveConfirmation::settleMs * 2);
        QCOMPARE(spy.count(), 1);
    }

    // Two saves a moment apart are two outcomes; a confirmation with nothing sent says nothing.
    void eachSaveItsOwnOutcome()
    {
        r8::SaveConfirmation confirmation(rig->bridge->mouseSettings());
        QSignalSpy spy(&confirmation, &r8::SaveConfirmation::confirmed);
        confirmation.confirmNow();
        QCOMPARE(spy.count(), 0);

        rig->bridge->ui_01H_SetReportRate(2);
        QVERIFY(spy.wait(5000));
        r8sim::detach(r8sim::Device::Mouse);
        rig->bridge->ui_0BH_SetCurrentDPIStage(4);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), int(r8::SaveOutcome::Saved));
        QCOMPARE(spy.at(1).at(0).toInt(), int(r8::SaveOutcome::NoAnswer));
    }
};

QTEST_MAIN(SaveConfirmationTest)
#include "tst_save_confirmation.moc"
