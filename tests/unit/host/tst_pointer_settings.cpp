/*
 * Tests PointerSettings, which keeps slider positions in a profile and passes them to the desktop
 * pointer in the desktop's own units. FakePointer plays the desktop, logging each call and
 * answering with whatever result, availability or acceleration state a test sets; FakeProfile
 * keeps values as text behind a ProfileAccess pair of writer and reader. Each test hands the fake
 * pointer to PointerSettings through a unique_ptr and keeps a raw pointer to steer and inspect it.
 * Failed desktop calls log debug lines, which the tests declare with ignoreMessage before the
 * call.
 */
#include "pointer_settings.h"

#include <QtTest>

namespace {

// Records what reaches the desktop and answers as told.
struct FakePointer : r8::SystemPointer {
    // Every desktop request in order, as name and value; acceleration logs its bool as 0 or 1.
    QList<std::pair<QString, int>> calls;
    // The answer every numeric setter returns.
    Result result = Result::Done;
    std::optional<bool> accelerationState = false;
    bool accelerationWorks = true;
    // Indexed by int(Setting); all three start as settable.
    Availability availabilityOf[3] = {Availability::Settable, Availability::Settable,
                                      Availability::Settable};

    Availability availability(Setting setting) override { return availabilityOf[int(setting)]; }
    Result setMouseSpeed(int v) override { return record("speed", v); }
    Result setWheelScrollLines(int v) override { return record("lines", v); }
    Result setDoubleClickTime(int v) override { return record("doubleClick", v); }
    std::optional<bool> acceleration() override { return accelerationState; }
    // Changes the reported state only when accelerationWorks, so a refused call leaves
    // acceleration() answering as before.
    bool setAcceleration(bool enabled) override
    {
        calls.append({"acceleration", enabled});
        if (accelerationWorks)
            accelerationState = enabled;
        return accelerationWorks;
    }
    Result record(const QString& what, int v)
    {
        calls.append({what, v});
        return result;
    }
};

// A profile that keeps values as text, as the settings files do.
struct FakeProfile {
    QHash<QString, QString> values;
    r8::ProfileAccess access()
    {
        // The writer stores the text form of any value; the reader returns an invalid QVariant for
        // a key never written, which is how a missing setting appears.
        return {[this](const QString& k, const QVariant& v) { values[k] = v.toString(); },
                [this](const QString& k) {
                    return values.contains(k) ? QVariant(values[k]) : QVariant();
                }};
    }
};

} // namespace

class TestPointerSettings : public QObject {
    Q_OBJECT

    using Setter = bool (r8::PointerSettings::*)(uint);
    using Getter = uint (r8::PointerSettings::*)() const;

    static void addSlots(const char* name, uint position, int sent)
    {
        // Row names join slot and position, such as "cursorSpeed 4", so each row name is unique.
        QTest::addRow("%s %u", name, position) << QString(name) << position << sent;
    }

private slots:
    void positions_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<uint>("position");
        QTest::addColumn<int>("sent");
        // The cursor rows fit twice the position kept within 1 to 20: 0 sends 1, 4 sends 8, and 11
        // is capped at 20.
        addSlots("cursorSpeed", 0, 1);
        addSlots("cursorSpeed", 1, 2);
        addSlots("cursorSpeed", 4, 8);
        addSlots("cursorSpeed", 10, 20);
        addSlots("cursorSpeed", 11, 20);
        // Scroll lines send the position plus one, capped at 11; the largest uint still sends 11,
        // where adding one would have wrapped to 0.
        addSlots("verticalScrollLines", 0, 1);
        addSlots("verticalScrollLines", 10, 11);
        addSlots("verticalScrollLines", 4294967295u, 11);
        // Double-click time falls as the position rises: 0 sends 900, 5 sends 550, and 10 or more
        // sends 200.
        addSlots("doubleClickSpeed", 0, 900);
        addSlots("doubleClickSpeed", 5, 550);
        addSlots("doubleClickSpeed", 10, 200);
        addSlots("doubleClickSpeed", 13, 200);
    }

    // Each slider position is kept in the profile as given and sent in the desktop's units.
    void positions()
    {
        QFETCH(QString, slot);
        QFETCH(uint, position);
        QFETCH(int, sent);
        // Each slot name picks its setter and getter, the profile key it must write and the name
        // the fake logs for its desktop call.
        const QHash<QString, std::tuple<Setter, Getter, QString, QString>> slotsByName = {
            {"cursorSpeed",
             {&r8::PointerSettings::setCursorSpeed, &r8::PointerSettings::getCursorSpeed,
              "sensor/cursorSpeed_R8", "speed"}},
            {"verticalScrollLines",
             {&r8::PointerSettings::setVerticalScrollLines,
              &r8::PointerSettings::getVerticalScrollLines, "sensor/verticalScrollLines_R8",
              "lines"}},
            {"doubleClickSpeed",
             {&r8::PointerSettings::setDoubleClickSpeed, &r8::PointerSettings::getDoubleClickSpeed,
              "sensor/doubleClickSpeed_R8", "doubleClick"}},
        };
        const auto [setter, getter, key, what] = slotsByName.value(slot);

        FakeProfile profile;
        auto pointer = std::make_unique<FakePointer>();
        FakePointer* desktop = pointer.get();
        r8::PointerSettings settings(profile.access(), std::move(pointer));
        QVERIFY((settings.*setter)(position));
        // The profile keeps the raw position even when the value sent was capped: position 11 is
        // stored as "11" while 20 is sent.
        QCOMPARE(profile.values, (QHash<QString, QString>{{key, QString::number(position)}}));
        QCOMPARE(desktop->calls, (QList<std::pair<QString, int>>{{what, sent}}));

        // The getter answers from the profile even after the desktop's value has changed.
        desktop->calls.clear();
        QCOMPARE((settings.*getter)(), position);
        QVERIFY(desktop->calls.isEmpty());
    }

    // A change the desktop refused is not recorded: the profile and the page keep the
    // position that took effect, and the note says why the control did not move.
    void refusedChangeIsNotRecorded()
    {
        FakeProfile profile;
        auto pointer = std::make_unique<FakePointer>();
        FakePointer* desktop = pointer.get();
        r8::PointerSettings settings(profile.access(), std::move(pointer));
        // Positions of 4 succeed first, giving the values the refused calls below must leave in
        // place.
        QVERIFY(settings.setCursorSpeed(4));
        QVERIFY(settings.setVerticalScrollLines(4));
        QVERIFY(settings.setDoubleClickSpeed(4));

        desktop->result = r8::SystemPointer::Result::Failed;
        // Declares the debug line each refused setter logs, its own name followed by Failed.
        QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
        QVERIFY(!settings.setCursorSpeed(3));
        QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
        QVERIFY(!settings.setVerticalScrollLines(2));
        QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
        QVERIFY(!settings.setDoubleClickSpeed(1));
        QCOMPARE(settings.getCursorSpeed(), 4u);
        QCOMPARE(settings.getVerticalScrollLines(), 4u);
        QCOMPARE(settings.getDoubleClickSpeed(), 4u);
        // All three notes turn to Refused, one per setting index.
        for (int setting = 0; setting < 3; ++setting)
            QCOMPARE(settings.pointerNote(setting), int(r8::PointerSettings::Refused));

        // Once the desktop takes a change again, the note goes.
        desktop->result = r8::SystemPointer::Result::Done;
        QVERIFY(settings.setCursorSpeed(6));
        QCOMPARE(settings.getCursorSpeed(), 6u);
        // Only the setting that succeeded clears its note; index 1, not set again since its
        // refusal, stays Refused.
        QCOMPARE(settings.pointerNote(0), int(r8::PointerSettings::Settable));
        QCOMPARE(settings.pointerNote(1), int(r8::PointerSettings::Refused));
    }

    // A setting this desktop does not offer is kept in the profile only (its control is
    // disabled with the reason, so the position cannot change there anyway).
    void unsupportedSettingStaysInTheProfile()
    {
        FakeProfile profile;
        auto pointer = std::make_unique<FakePointer>();
        // An Unsupported answer still counts as success: the setter returns true and the profile
        // keeps 7.
        pointer->result = r8::SystemPointer::Result::Unsupported;
        pointer->availabilityOf[1] = r8::SystemPointer::Availability::NotOnThisDesktop;
        pointer->availabilityOf[2] = r8::SystemPointer::Availability::OnlyInDesktopSettings;
        r8::PointerSettings settings(profile.access(), std::move(pointer));
        QVERIFY(settings.setVerticalScrollLines(7));
        QCOMPARE(settings.getVerticalScrollLines(), 7u);
        QCOMPARE(settings.pointerNote(0), int(r8::PointerSettings::Settable));
        QCOMPARE(settings.pointerNote(1), int(r8::PointerSettings::NotOnThisDesktop));
        QCOMPARE(settings.pointerNote(2), int(r8::PointerSettings::OnlyInDesktopSettings));
        // Indices outside the three settings, such as 3 and -1, report OnlyInDesktopSettings.
        QCOMPARE(settings.pointerNote(3), int(r8::PointerSettings::OnlyInDesktopSettings));
        QCOMPARE(settings.pointerNote(-1), int(r8::PointerSettings::OnlyInDesktopSettings));
    }

    void profileReads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<uint>("position");
        QTest::newRow("missing") << QVariant() << 0u;
        QTest::newRow("number text") << QVariant("7") << 7u;
        QTest::newRow("garbage") << QVariant("abc") << 0u;
        QTest::newRow("negative") << QVariant("-3") << 0u;
    }

    void profileReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(uint, position);
        // An empty writer and a reader giving the row's value for every key; anything but
        // non-negative number text reads as position 0.
        r8::PointerSettings settings({{}, [&](const QString&) { return stored; }},
                                     std::make_unique<FakePointer>());
        QCOMPARE(settings.getCursorSpeed(), position);
        QCOMPARE(settings.getVerticalScrollLines(), position);
        QCOMPARE(settings.getDoubleClickSpeed(), position);
    }

    void scrollSwapReads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("swap");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("true") << QVariant("true") << true;
        QTest::newRow("false") << QVariant("false") << false;
        // Both "true" and "1" read as on, while a missing value reads as off.
        QTest::newRow("1") << QVariant("1") << true;
        QTest::newRow("0") << QVariant("0") << false;
    }

    void scrollSwapReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, swap);
        QString askedFor;
        r8::PointerSettings settings({{},
                                      [&](const QString& key) {
                                          askedFor = key;
                                          return stored;
                                      }},
                                     std::make_unique<FakePointer>());
        QCOMPARE(settings.getScrollPinSwap(), swap);
        // askedFor holds the last key read, so this checks the swap flag comes from that key.
        QCOMPARE(askedFor, "keydefine_R8/scrollswap");
    }

    void accelerationLivesOnTheDesktopOnly()
    {
        FakeProfile profile;
        auto pointer = std::make_unique<FakePointer>();
        FakePointer* desktop = pointer.get();
        r8::PointerSettings settings(profile.access(), std::move(pointer));
        settings.setAcceleration(true);
        QVERIFY(settings.getAcceleration());
        settings.setAcceleration(false);
        QVERIFY(!settings.getAcceleration());
        // Acceleration never reaches the profile; getAcceleration follows what the desktop
        // reports.
        QVERIFY(profile.values.isEmpty());

        desktop->accelerationWorks = false;
        QTest::ignoreMessage(QtDebugMsg, "setAcceleration Failed");
        // The refused set leaves the fake's state unchanged and logs its debug line.
        settings.setAcceleration(true);
        // A desktop that cannot report acceleration makes the getter log and answer false.
        desktop->accelerationState = std::nullopt;
        QTest::ignoreMessage(QtDebugMsg, "getAcceleration Failed");
        QVERIFY(!settings.getAcceleration());
    }

    void runsWithNothingWired()
    {
        // With a default ProfileAccess and no pointer at all, the setter still reports success,
        // the getters read 0 or false, and note 0 is OnlyInDesktopSettings.
        r8::PointerSettings settings({}, nullptr);
        QVERIFY(settings.setCursorSpeed(5));
        QCOMPARE(settings.getCursorSpeed(), 0u);
        QCOMPARE(settings.pointerNote(0), int(r8::PointerSettings::OnlyInDesktopSettings));
        QVERIFY(!settings.getScrollPinSwap());
        QTest::ignoreMessage(QtDebugMsg, "getAcceleration Failed");
        QVERIFY(!settings.getAcceleration());
    }
};

QTEST_APPLESS_MAIN(TestPointerSettings)
#include "tst_pointer_settings.moc"
