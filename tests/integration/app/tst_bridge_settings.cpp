// The settings layer against the simulated R8: every save is read back and compared, the mouse is
// compared with the current profile, and a mouse that lost its settings gets the profile again.
#include "bridge_fixture.h"

#include "encodings.h"
#include "mouse_settings.h"

#include <QTest>

using namespace bridge_test;

namespace {

using Change = std::function<void(r8sim::MouseMemory&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class BridgeSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> rig;

    r8::MouseSettings& settings() { return rig->bridge->mouseSettings(); }

    // The pages' sets of a whole save: keys, DPI, stage, lighting, colours, report rate.
    void saveEverything()
    {
        DeviceBridge& b = *rig->bridge;
        b.getSensorType();
        b.ui_91H_SyncDPI();
        QVariantList matrix;
        for (int k = 0; k < 16; ++k)
            matrix << 1 << 0 << k + 1 << 0;
        b.ui_12H_SetKeyMatrix(matrix);
        QList<int> dpi;
        for (int v : r8::encodings::dpiDefaultStages(0))
            dpi << v;
        QVariantList codes, values;
        for (uchar code : r8::encodings::encodeDpiStages(0, dpi))
            codes << code;
        for (int v : dpi)
            values << v;
        b.ui_11H_SetDPISet(8, codes, values);
        b.ui_0BH_SetCurrentDPIStage(3);
        b.ui_0DH_SetRGBLedEffect(1, uchar(r8::encodings::effectOption1(1, 4, 4)), 2, {1, 4, 4});
        b.ui_10H_SetLED8StageColor(0, numbersOf(QStringLiteral("ff0000").repeated(8)));
        b.ui_10H_SetLED8StageColor(2, {7, 6, 5, 4, 3, 2, 1, 0});
        b.ui_01H_SetReportRate(2);
    }

private slots:
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup() { rig.reset(); }

    // What the mouse made of a save, as the read-back finds it.
    void confirmation_data()
    {
        QTest::addColumn<Change>("behindTheBack"); // applied to the mouse after the writes
        QTest::addColumn<bool>("unplug");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("taken") << Change{} << false << int(r8::SaveOutcome::Saved) << QStringList{};
        QTest::newRow("rate kept old")
            << Change{[](r8sim::MouseMemory& m) { m.reportRate = 8; }} << false
            << int(r8::SaveOutcome::Different) << QStringList{QStringLiteral("report rate")};
        QTest::newRow("colours and keys kept old")
            << Change{[](r8sim::MouseMemory& m) {
                   m.colorTable0[5] = 1;
                   m.keyMatrix[0][9] = 7;
               }}
            << false << int(r8::SaveOutcome::Different)
            << QStringList{QStringLiteral("keys"), QStringLiteral("lighting colours")};
        QTest::newRow("unplugged") << Change{} << true << int(r8::SaveOutcome::NoAnswer)
                                   << QStringList{QStringLiteral("keys"),
                                                  QStringLiteral("DPI stages"),
                                                  QStringLiteral("current DPI stage"),
                                                  QStringLiteral("lighting effect"),
                                                  QStringLiteral("lighting colours"),
                                                  QStringLiteral("DPI stage colours"),
                                                  QStringLiteral("report rate")};
    }
    void confirmation()
    {
        QFETCH(Change, behindTheBack);
        QFETCH(bool, unplug);
        QFETCH(int, outcome);
        QFETCH(QStringList, settings);
        rig->start();
        int bursts = 0;
        this->settings().sent = [&] { ++bursts; };
        saveEverything();
        QVERIFY(bursts >= 6);
        rig->settle();
        if (behindTheBack) {
            r8sim::MouseMemory m = r8sim::mouse();
            behindTheBack(m);
            r8sim::setMouse(m);
        }
        if (unplug)
            r8sim::detach(r8sim::Device::Mouse);
        std::optional<r8::Confirmation> shown;
        this->settings().confirmed = [&](const r8::Confirmation& c) { shown = c; };
        const r8::Confirmation c = this->settings().confirm();
        QCOMPARE(int(c.outcome), outcome);
        QCOMPARE(c.settings, settings);
        QVERIFY(shown.has_value());
        QCOMPARE(int(shown->outcome), outcome);
        // Everything was checked once: a second confirmation has nothing left.
        QVERIFY(this->settings().confirm().nothingToConfirm);
    }

    // The option bytes of 03H (scroll direction, press-gun switch) are read back by 83H; a mouse
    // that keeps its old value is found out.
    void optionBytes()
    {
        rig->start();
        rig->bridge->setScrollPinSwap(true);
        QCOMPARE(int(settings().confirm().outcome), int(r8::SaveOutcome::Saved));
        QCOMPARE(r8sim::mouse().option1 & 0x40, 0x40);
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::KeepsOld});
        rig->bridge->r8_0CH_SetPressGun(1, 2, 3, 1, 0, 1);
        const r8::Confirmation c = settings().confirm();
        QCOMPARE(int(c.outcome), int(r8::SaveOutcome::Different));
        QCOMPARE(c.settings, QStringList{QStringLiteral("press gun")});
    }

    // A save the bridge could not build (the mouse never said its DPI stages) is not saved.
    void dpiNotSentIsNotSaved()
    {
        rig->start();
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::GetFeatureFails});
        rig->bridge->getSensorType();
        rig->bridge->ui_91H_SyncDPI();
        r8sim::setFault(r8sim::Device::Mouse, {});
        rig->bridge->ui_11H_SetDPISet(8, numbersOf("0102030405060708"),
                                      {400, 800, 1200, 1600, 2000, 2400, 2800, 3200});
        const r8::Confirmation c = settings().confirm();
        QCOMPARE(int(c.outcome), int(r8::SaveOutcome::NoAnswer));
        QCOMPARE(c.settings, QStringList{QStringLiteral("DPI stages")});
        // The profile keeps the values all the same.
        QCOMPARE(rig->onDisk(r8::profile_keys::dpi),
                 QStringLiteral("400, 800, 1200, 1600, 2000, 2400, 2800, 3200"));
    }

    // After a save the mouse and the profile agree; a change behind their back is listed in
    // the user's units, and sending the profile again restores the mouse.
    void differencesAndRestore()
    {
        rig->start();
        saveEverything();
        QCOMPARE(int(settings().confirm().outcome), int(r8::SaveOutcome::Saved));
        const r8::MouseProfile profile = settings().currentProfile();
        QVERIFY(profile.reportRate && profile.keys && profile.dpi && profile.ledEffect);
        auto mouse = settings().readMouse();
        QVERIFY(mouse.has_value());
        QCOMPARE(r8::MouseSettings::differences(profile, *mouse).size(), 0);

        r8sim::MouseMemory m = r8sim::mouse();
        m.reportRate = 1;
        m.dpiStage = 5;
        m.ledOption1 = 9;
        r8sim::setMouse(m);
        mouse = settings().readMouse();
        QVERIFY(mouse.has_value());
        const QList<r8::Difference> found = r8::MouseSettings::differences(profile, *mouse);
        QStringList lines;
        for (const r8::Difference& d : found)
            lines << d.setting + QStringLiteral(": ") + d.inProfile + QStringLiteral(" / ") +
                         d.onMouse;
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("report rate: 500 Hz / 1000 Hz"));
        QCOMPARE(lines.at(1), QStringLiteral("current DPI stage: 3 / 5"));
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("lighting effect: ")),
                 qPrintable(lines.at(2)));

        // A mouse whose memory was reset gets the whole profile back, unrecorded.
        r8sim::setMouse(r8sim::MouseMemory{});
        const QString fileBefore = rig->onDisk(r8::profile_keys::reportRate);
        const auto restore = settings().restoreIfDifferent(rig->macros.get());
        QVERIFY(restore.failure.isEmpty());
        QVERIFY(!restore.differences.isEmpty());
        QVERIFY(restore.confirmation.has_value());
        QCOMPARE(int(restore.confirmation->outcome), int(r8::SaveOutcome::Saved));
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(2));
        QCOMPARE(r8sim::mouse().dpiStage, uint8_t(3));
        QCOMPARE(rig->onDisk(r8::profile_keys::reportRate), fileBefore);
        // Now they agree: nothing is sent again.
        r8sim::clearCommands();
        const auto again = settings().restoreIfDifferent(rig->macros.get());
        QVERIFY(again.differences.isEmpty());
        QVERIFY(!again.confirmation.has_value());
        for (const auto& c : r8sim::commands())
            QVERIFY2(c.block[0] & 0x80, "only reads after the mouse already held the profile");
    }

    // A mouse that cannot be read is not sent anything.
    void restoreWithoutAnswer()
    {
        rig->start();
        saveEverything();
        settings().confirm();
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::GetFeatureFails});
        r8sim::clearCommands();
        const auto restore = settings().restoreIfDifferent();
        QVERIFY(!restore.failure.isEmpty());
        QVERIFY(!restore.confirmation.has_value());
        for (const auto& c : r8sim::commands())
            QVERIFY(c.block[0] & 0x80);
    }

    // With recording off the mouse is set and the profile left alone.
    void notRecorded()
    {
        rig->start();
        const QString before = rig->onDisk(r8::profile_keys::reportRate);
        settings().setRecording(false);
        settings().setReportRate(8);
        QCOMPARE(int(settings().confirm().outcome), int(r8::SaveOutcome::Saved));
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(8));
        QCOMPARE(rig->onDisk(r8::profile_keys::reportRate), before);
    }
};

QTEST_GUILESS_MAIN(BridgeSettingsTest)
#include "tst_bridge_settings.moc"
