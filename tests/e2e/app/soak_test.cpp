// A short soak of the real program (soak_run.h): a few dozen all-saves with profile switches,
// the mouse unplugged and plugged again and faults played at random moments.
#include "soak_run.h"

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void shortSoak()
    {
        soak::Plan plan;
        plan.rounds = 36;
        plan.profileSwitches = 6;
        plan.baselineRound = 10;
        plan.unplugPercent = 10; // a short run still pulls the mouse out and plays faults
        plan.faultPercent = 12;
        const soak::Result r =
            soak::run(plan, [](const QString& line) { qInfo().noquote() << line; });
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        qInfo().noquote()
            << QStringLiteral(
                   "%1 all-saves, %2 switches, %3 unplugs, %4 faults, %9 clicks again in %5 s; "
                   "peak %6 kB after round %7, %8 kB at the end")
                   .arg(r.rounds)
                   .arg(r.switches)
                   .arg(r.unplugs)
                   .arg(r.faultsPlayed)
                   .arg(r.seconds, 0, 'f', 1)
                   .arg(r.peakAtBaselineKb)
                   .arg(plan.baselineRound)
                   .arg(r.peakAtEndKb)
                   .arg(r.lostClicks);
        QCOMPARE(r.rounds, plan.rounds); // the program lived through every round
        QCOMPARE(r.switches, plan.profileSwitches);
        QVERIFY(r.unplugs > 0);
        QVERIFY(r.faultsPlayed > 0);
        QVERIFY(r.answered);
        QVERIFY(r.peakAtBaselineKb > 0);
        QCOMPARE_LT(r.peakAtEndKb - r.peakAtBaselineKb, 5 * 1024);
        QCOMPARE(r.brokenFiles, QStringList());
        QCOMPARE(r.changedUnselected, QStringList());
        QCOMPARE(r.strayWrites, QStringList());
        QVERIFY(r.keyMatrixWrites > 0); // the all-saves reached the mouse while it was there
        QCOMPARE(r.strayFiles, QStringList());
        QCOMPARE(r.qmlWarnings, QStringList());
    }
};

QTEST_GUILESS_MAIN(SoakTest)
#include "soak_test.moc"
