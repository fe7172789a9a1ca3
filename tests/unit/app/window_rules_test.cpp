// The window's rules without a window: the scale and place that keep the 1000 x 600 scene
// wholly on a screen's free area, the mouse's comings and goings across device checks with the
// changes it missed, and where the desktop asks for reduced motion.
#include "device_presence.h"
#include "reduced_motion.h"
#include "window_fit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Change = r8::DevicePresence::Change;
// Lets Change travel in the QList<Change> data column that the presence rows use.
Q_DECLARE_METATYPE(Change)

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The expected scales are the smaller of width/1000 and height/600, capped at 1. For example,
    // 853 x 512 gives min(0.853, 0.853) = 0.853, 500 x 2000 gives min(0.5, 3.33) = 0.5, and 1920 x
    // 1040 gives min(1.92, 1.73), which the cap lowers to 1.0.
    void fitScaleKeepsTheSceneOnTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("room to spare") << QRect(0, 0, 1920, 1040) << 1.0;
        QTest::newRow("exactly the scene") << QRect(0, 0, 1000, 600) << 1.0;
        // 1280 x 800 with a 32-pixel panel, at the scale factors 1.5 and 2 (logical pixels).
        QTest::newRow("1280x800 at 1.5") << QRect(0, 0, 853, 512) << 0.853;
        QTest::newRow("1280x800 at 2") << QRect(0, 0, 640, 384) << 0.64;
        QTest::newRow("tall and narrow") << QRect(0, 0, 500, 2000) << 0.5;
        // An empty QRect has no area to fit into, so the scene keeps its own size.
        QTest::newRow("no screen area") << QRect() << 1.0;
    }
    void fitScaleKeepsTheSceneOnTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(qreal, scale);
        const qreal s = r8::fitScale(QSize(1000, 600), available);
        // QCOMPARE on qreal is fuzzy, so 0.853 matches even though the screen's own height ratio
        // is 0.8533.
        QCOMPARE(s, scale);
        // An invalid rect has width and height 0, so the bounds checks would fail for the no-area
        // row; they run only where there is an area.
        if (available.isValid()) {
            QVERIFY(1000 * s <= available.width());
            QVERIFY(600 * s <= available.height());
        }
    }

    void placeInsideMovesOnlyWhatLiesOutside_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 24, 1280, 776);
        // No place yet centres the window in the free area: x = (1280 - 1000) / 2 = 140 and y = 24
        // + (776 - 600) / 2 = 112.
        QTest::newRow("new window: centred")
            << QRect() << QSize(1000, 600) << QRect(140, 112, 1000, 600);
        QTest::newRow("inside: kept")
            << QRect(10, 50, 1000, 600) << QSize(1000, 600) << QRect(10, 50, 1000, 600);
        // Only the overflowing sides are pulled back. The right edge is held at 1280, so x = 280,
        // and the bottom edge is held at 24 + 776 = 800, so y = 200.
        QTest::newRow("off the right and bottom")
            << QRect(900, 700, 1000, 600) << QSize(1000, 600) << QRect(280, 200, 1000, 600);
        // Both x (-50 to 0) and y (0 to 24, below the panel) are raised to the free area's
        // top-left corner.
        QTest::newRow("above the panel")
            << QRect(-50, 0, 853, 512) << QSize(853, 512) << QRect(0, 24, 853, 512);
        // A window larger than the area in both directions cannot fit, so it is pinned to the
        // area's top-left corner and keeps its size.
        QTest::newRow("larger than the screen: top left")
            << QRect(300, 300, 1400, 900) << QSize(1400, 900) << QRect(0, 24, 1400, 900);
    }
    void placeInsideMovesOnlyWhatLiesOutside()
    {
        QFETCH(QRect, place);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        // The free area is a 1280 x 800 screen with 24 pixels taken at the top.
        QCOMPARE(r8::placeInside(place, size, QRect(0, 24, 1280, 776)), expected);
    }

    // Each step: a check's outcome and the profiles' change count; what the presence reports.
    void presenceFollowsTheChecks_data()
    {
        // The lists run in step: the i-th check's outcome, the profiles' change count at that
        // check, and the Change it must report. unsent is the state after the last check.
        QTest::addColumn<QList<bool>>("connected");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<bool>("unsent");
        // The count rising from 0 to 4 while the mouse stays connected leaves nothing unsent.
        QTest::newRow("there from the start") << QList<bool>{true, true} << QList<int>{0, 4}
                                              << QList<Change>{Change::None, Change::None} << false;
        // A first check that finds no mouse still reports Lost, even though the mouse was never
        // seen. Arrival then reports Returned.
        QTest::newRow("absent at start, arrives, nothing changed")
            << QList<bool>{false, false, true} << QList<int>{0, 0, 0}
            << QList<Change>{Change::Lost, Change::None, Change::Returned} << false;
        // The count moves from 2 to 3 while the mouse is absent, so the change is still owed to it
        // when it arrives.
        QTest::newRow("absent at start, a change, arrives")
            << QList<bool>{false, true} << QList<int>{2, 3}
            << QList<Change>{Change::Lost, Change::Returned} << true;
        // The count rises from 5 to 6 between the two absent checks, so it is owed when the mouse
        // returns.
        QTest::newRow("unplugged, changed, back")
            << QList<bool>{true, false, false, true} << QList<int>{5, 5, 6, 6}
            << QList<Change>{Change::None, Change::Lost, Change::None, Change::Returned} << true;
        // Changes made while the mouse was there it already holds.
        QTest::newRow("changed while there, unplugged, back")
            << QList<bool>{true, false, true} << QList<int>{1, 7, 7}
            << QList<Change>{Change::None, Change::Lost, Change::Returned} << false;
    }
    void presenceFollowsTheChecks()
    {
        QFETCH(QList<bool>, connected);
        QFETCH(QList<int>, counts);
        QFETCH(QList<Change>, changes);
        QFETCH(bool, unsent);
        r8::DevicePresence presence;
        // Each check must both report its Change and leave isConnected equal to that check's
        // outcome.
        for (int i = 0; i < connected.size(); ++i) {
            QCOMPARE(presence.checked(connected[i], quint64(counts[i])), changes[i]);
            QCOMPARE(presence.isConnected(), connected[i]);
        }
        QCOMPARE(presence.hasUnsentChanges(), unsent);
        // changesSent clears the owed changes in every row, including rows where none were owed.
        presence.changesSent();
        QVERIFY(!presence.hasUnsentChanges());
    }

    void reducedMotionFromTheDesktopsFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("reduced");
        // The temporary directory stays empty, so no desktop file asks for anything.
        QTest::newRow("nothing set") << QString() << QByteArray() << false;
        // A duration factor of 0 turns animations off, and that counts as reduced motion. Any
        // other factor, such as 0.5, only slows animations.
        QTest::newRow("KDE instant")
            << "kdeglobals" << QByteArray("[KDE]\nAnimationDurationFactor=0\n") << true;
        QTest::newRow("KDE slower")
            << "kdeglobals" << QByteArray("[KDE]\nAnimationDurationFactor=0.5\n") << false;
        QTest::newRow("GTK 3 off")
            << "gtk-3.0/settings.ini" << QByteArray("[Settings]\ngtk-enable-animations=false\n")
            << true;
        // GTK 4 writes the setting as 0 instead of false, and both spellings count as off.
        QTest::newRow("GTK 4 off as 0")
            << "gtk-4.0/settings.ini" << QByteArray("[Settings]\ngtk-enable-animations=0\n")
            << true;
        QTest::newRow("GTK on") << "gtk-3.0/settings.ini"
                                << QByteArray("[Settings]\ngtk-enable-animations=true\n") << false;
        // An unparsable file is read as asking for nothing.
        QTest::newRow("damaged file") << "kdeglobals" << QByteArray("\x01\x02[[[=\n") << false;
        // A value Qt would read through QDataStream (a string list claiming 4294967280 entries):
        // the file is left unread, so its other values count for nothing either.
        QTest::newRow("KDE file holding a serialized object")
            << "kdeglobals" << QByteArray(R"x([KDE]
AnimationDurationFactor=0
Huge=@Variant(\0\0\0\xb\xff\xff\xff\xf0)
)x") << false;
        // Here the serialized value is written in an escaped spelling. Rejecting the file also
        // drops gtk-enable-animations=false.
        QTest::newRow("GTK file holding one in an escaped spelling")
            << "gtk-3.0/settings.ini" << QByteArray(R"x([Settings]
gtk-enable-animations=false
gtk-theme-name=\x40Variant(\0\0\0\xb\xff\xff\xff\xf0)
)x") << false;
    }
    void reducedMotionFromTheDesktopsFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, reduced);
        // The temporary directory stands in for the config home, so the user's real desktop files
        // are never read.
        QTemporaryDir config;
        QVERIFY(config.isValid());
        if (!file.isEmpty()) {
            // Paths such as gtk-3.0/settings.ini need their subdirectory made before the file can
            // be opened.
            QVERIFY(QDir(config.path()).mkpath(QFileInfo(config.filePath(file)).path()));
            QFile f(config.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Only the files under the given directory count.
        QCOMPARE(r8::reducedMotionInConfig(config.path()), reduced);
    }
};

// The tests draw nothing, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(WindowRulesTest)
#include "window_rules_test.moc"
