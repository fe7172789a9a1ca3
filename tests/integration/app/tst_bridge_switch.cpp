// Switching the mouse to the profile of the application in front, against the simulated R8:
// only what differs goes to the mouse, quick successions are coalesced, and a target that
// cannot be read or a mouse that is gone loses no profile.
#include "bridge_fixture.h"

#include "apconfig.h"
#include "profile_switcher.h"

#include <QSignalSpy>
#include <QTest>

using namespace bridge_test;

// Wires a ProfileSwitcher to the rig's mouse settings, profile store and ApConfig, then activates
// applications and checks which set commands reach the simulated mouse and what the switcher
// signals.
class BridgeSwitchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> rig;
    // Built from the rig's modules folder; the switcher below holds references to it and to the
    // rig, which is why cleanup resets the switcher first, then the config, then the rig.
    std::unique_ptr<r8::ApConfig> config;
    std::unique_ptr<r8::ProfileSwitcher> switcher;

    // Profile `profile` (0..9) as a copy of the defaults with `changes` applied.
    void writeProfile(int profile, const QList<QPair<QString, QVariant>>& changes)
    {
        const QString path = rig->profiles->fileName(profile);
        // QFile::copy does not overwrite an existing file, so the old profile is removed first.
        QFile::remove(path);
        QVERIFY(QFile::copy(rig->profiles->defaultsFileName(), path));
        // Gives the owner read and write access to the copy, so the QSettings below can write into
        // it whatever permissions the defaults file had.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QSettings file(path, QSettings::IniFormat);
        // Each change overwrites one key; every other key keeps the defaults' value, so a profile
        // differs from profile 0 only in the keys listed.
        for (const auto& [key, value] : changes)
            file.setValue(key, value);
    }

    // Lists the code of each set command the mouse received as two uppercase hex digits and "H".
    // For example, block[0] = 0x0B gives "0BH". Reads carry bit 0x80 and are skipped.
    QStringList setCommandsSent()
    {
        QStringList codes;
        for (const auto& c : r8sim::commands()) {
            if (!(c.block[0] & 0x80))
                codes << QStringLiteral("%1H").arg(c.block[0], 2, 16, QLatin1Char('0')).toUpper();
        }
        return codes;
    }

private slots:
    void init()
    {
        rig = std::make_unique<Rig>();
        rig->start();
        config = std::make_unique<r8::ApConfig>(rig->modules());
        switcher = std::make_unique<r8::ProfileSwitcher>(rig->bridge->mouseSettings(),
                                                         *rig->profiles, *config);
        // A short coalescing window keeps the tests quick; quickSuccessionIsCoalesced counts on
        // its four activations falling inside one window.
        switcher->setCoalesceMs(20);
        r8::AppRules rules;
        rules.enabled = true;
        rules.rules = {{QStringLiteral("game"), 1},
                       {QStringLiteral("editor"), 2},
                       {QStringLiteral("broken"), 3}};
        switcher->setRules(rules);
        // Profile 0 is the defaults, profile 1 changes only the report rate, and profile 2 changes
        // the stage and the report rate. These differences decide which commands each switch may
        // send.
        writeProfile(0, {});
        writeProfile(1, {{r8::profile_keys::reportRate, 8}});
        writeProfile(2, {{r8::profile_keys::stage, 4}, {r8::profile_keys::reportRate, 4}});
        // Profile 0 is the starting point that every switch is compared against.
        QVERIFY(config->setCurrentProfile(0));
    }
    void cleanup()
    {
        switcher.reset();
        config.reset();
        rig.reset();
    }

    void sendsOnlyWhatDiffers()
    {
        QSignalSpy switched(switcher.get(), &r8::ProfileSwitcher::switched);
        r8sim::clearCommands();
        switcher->applicationActivated({QStringLiteral("Game"), QStringLiteral("game")});
        // The switch happens after the coalescing delay, so the spy is polled rather than checked
        // at once.
        QTRY_COMPARE_WITH_TIMEOUT(switched.size(), 1, 5000);
        // The switched signal carries the profile number, the names of the settings sent and the
        // SaveOutcome.
        QCOMPARE(switched.at(0).at(0).toInt(), 1);
        QCOMPARE(switched.at(0).at(1).toStringList(), QStringList{QStringLiteral("report rate")});
        QCOMPARE(switched.at(0).at(2).value<r8::SaveOutcome>(), r8::SaveOutcome::Saved);
        QCOMPARE(setCommandsSent(), QStringList{QStringLiteral("01H")});
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(8));
        QCOMPARE(config->currentProfile(), 1);
        // The same application again, or one without a rule and no default: nothing.
        r8sim::clearCommands();
        switcher->applicationActivated({QStringLiteral("game")});
        switcher->applicationActivated({QStringLiteral("xterm")});
        // The wait runs well past the 20 ms window, so a late switch would show up in the count
        // below.
        QTest::qWait(100);
        QCOMPARE(switched.size(), 1);
        QVERIFY(r8sim::commands().empty());
    }

    void quickSuccessionIsCoalesced()
    {
        QSignalSpy switched(switcher.get(), &r8::ProfileSwitcher::switched);
        r8sim::clearCommands();
        switcher->applicationActivated({QStringLiteral("game")});
        switcher->applicationActivated({QStringLiteral("editor")});
        switcher->applicationActivated({QStringLiteral("game")});
        switcher->applicationActivated({QStringLiteral("editor")});
        // The four activations fall within one window, so only the last one, editor (profile 2),
        // is applied.
        QTRY_COMPARE_WITH_TIMEOUT(switched.size(), 1, 5000);
        QTest::qWait(100);
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched.at(0).at(0).toInt(), 2);
        // Profile 2 differs from profile 0 in stage and rate, so exactly these two sets go out,
        // with the stage first.
        QCOMPARE(setCommandsSent(), (QStringList{QStringLiteral("0BH"), QStringLiteral("01H")}));
        QCOMPARE(r8sim::mouse().dpiStage, uint8_t(4));
    }

    // A target profile that cannot be read changes nothing; a mouse that went away during the
    // switch leaves the target current (it gets it again when it returns) and every file whole.
    void failures()
    {
        QSignalSpy switched(switcher.get(), &r8::ProfileSwitcher::switched);
        QSignalSpy failed(switcher.get(), &r8::ProfileSwitcher::switchFailed);
        QFile broken(rig->profiles->fileName(3));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Profile 3 is replaced by a file holding a single report-rate line, which the switcher
        // refuses; its error message must name that key.
        broken.write("[sensor]\nreportRate_R8=7\n");
        broken.close();
        switcher->applicationActivated({QStringLiteral("broken")});
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QVERIFY2(failed.at(0).at(1).toString().contains(QStringLiteral("reportRate_R8")),
                 qPrintable(failed.at(0).at(1).toString()));
        // The refused profile leaves profile 0 current.
        QCOMPARE(config->currentProfile(), 0);

        QFile editor(rig->profiles->fileName(2));
        QVERIFY(editor.open(QIODevice::ReadOnly));
        // The editor profile's bytes are kept so the file can be shown unchanged after a switch to
        // a missing mouse.
        const QByteArray before = editor.readAll();
        editor.close();
        r8sim::detach(r8sim::Device::Mouse);
        switcher->applicationActivated({QStringLiteral("editor")});
        QTRY_COMPARE_WITH_TIMEOUT(switched.size(), 1, 10000);
        QCOMPARE(switched.at(0).at(2).value<r8::SaveOutcome>(), r8::SaveOutcome::NoAnswer);
        // Even though the mouse gave no answer, profile 2 becomes current.
        QCOMPARE(config->currentProfile(), 2);
        QVERIFY(editor.open(QIODevice::ReadOnly));
        QCOMPARE(editor.readAll(), before);
    }
};

QTEST_GUILESS_MAIN(BridgeSwitchTest)
#include "tst_bridge_switch.moc"
