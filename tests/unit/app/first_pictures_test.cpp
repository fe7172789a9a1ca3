// The window's first frame, shown before the scene is built: its pictures' addresses for the
// stored settings, what it asks for, and when it lets the scene be built.
#include "first_frame.h"
#include "first_pictures.h"
#include "scene_engine.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

using r8::firstPictureUrls;

namespace {
const QUrl kScene(QStringLiteral("qrc:/modules/qml/main.qml"));

// Calls `painted` when the watched widget has a paint event.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> painted) : painted_(std::move(painted)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};
} // namespace

class FirstPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Stored entries come back from the settings file as text; the scene reads them with
    // parseInt and "true", and so must this.
    void addressesFollowTheStoredSettings_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QStringList>("expected");
        const QStringList skin1{"file:modules/img/skin1/background.png",
                                "file:modules/img/skin1/frame/frameBackground.png"};
        const QStringList skin2{"file:modules/img/skin2/background.png",
                                "file:modules/img/skin2/frame/frameBackground.png"};
        QTest::newRow("nothing stored") << QVariantList{} << skin1;
        QTest::newRow("skin 1") << QVariantList{"1", "1"} << skin1;
        QTest::newRow("skin 2") << QVariantList{"1", "2"} << skin2;
        QTest::newRow("skin 0") << QVariantList{"1", "0"} << skin1;
        QTest::newRow("skin past the last") << QVariantList{"1", "3"} << skin1;
        QTest::newRow("skin not a number") << QVariantList{"1", "two"} << skin1;
        QTest::newRow("own background on")
            << QVariantList{"1", "2", "0", "0", "0", "true", "file:/home/u/sky.png"}
            << QStringList{"file:/home/u/sky.png", skin2[1]};
        QTest::newRow("own background on as a number")
            << QVariantList{"1", "1", "0", "0", "0", "1", "file:/home/u/sky.png"}
            << QStringList{"file:/home/u/sky.png", skin1[1]};
        QTest::newRow("own background off")
            << QVariantList{"1", "2", "0", "0", "0", "false", "file:/home/u/sky.png"} << skin2;
        QTest::newRow("own background on without an address")
            << QVariantList{"1", "2", "0", "0", "0", "true", ""} << skin2;
    }
    void addressesFollowTheStoredSettings()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QStringList, expected);
        QList<QUrl> urls;
        for (const QString& url : expected) {
            urls << QUrl(url);
        }
        QCOMPARE(firstPictureUrls(stored, 2), urls);
    }

    // Only pictures that are there are asked for: a missing one is left for the scene to
    // report, so nothing is said twice; an unreadable one is the cache's to report.
    void firstFrameAsksOnlyForPicturesThatExist()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(QDir().mkpath("modules/img/skin1/frame"));
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save("modules/img/skin1/background.png"));
        QCOMPARE(r8::shippedSkinCount(), 1);
        {
            QQuickWidget view;
            r8::prepareSceneEngine(*view.engine());
            const QList<QUrl> urls = firstPictureUrls({"1", "1"}, 1);
            r8::FirstFrame frame(view, kScene, urls);
            QCOMPARE(frame.asked(), QList<QUrl>{urls[0]}); // the frame picture is missing
            QVERIFY(frame.item());
            QCOMPARE(frame.item()->size(), QSizeF(1000, 600));
            QCOMPARE(frame.item()->parentItem(), view.quickWindow()->contentItem());
            QTRY_VERIFY(frame.picturesIn());
        }
        QVERIFY(QDir().mkpath("modules/img/skin2"));
        QCOMPARE(r8::shippedSkinCount(), 2);
        QVERIFY(QDir::setCurrent(previous));
    }

    // On the screen means painted into the window, not only rendered: the view paints a
    // rendered frame at the window's next update request, which may come after the event loop
    // has gone idle, and a scene built before it would hold the frame back.
    void onScreenAfterTheViewPaintedTheFrame()
    {
        QQuickWidget view;
        view.resize(1000, 600);
        r8::FirstFrame frame(view, kScene, {});
        QVERIFY(frame.item());
        bool rendered = false;
        bool paintedAfterRendering = false;
        connect(
            view.quickWindow(), &QQuickWindow::afterRendering, this, [&] { rendered = true; },
            Qt::DirectConnection);
        PaintWatch watch([&] { paintedAfterRendering = rendered; });
        view.installEventFilter(&watch);
        bool called = false;
        bool paintedAtCall = false;
        // A running event loop: the frame counts as shown once the loop would wait.
        QEventLoop loop;
        frame.whenOnScreen(
            [&] {
                called = true;
                paintedAtCall = paintedAfterRendering;
                loop.quit();
            },
            60000);
        view.show();
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(called);
        QVERIFY(paintedAtCall);
    }

    // The scene is built when the first frame is on the screen; a frame never drawn (the
    // window not shown) holds it back only so long, and a scene without a first frame of its
    // own goes ahead at once.
    void onScreenAtTheLatestOrAtOnce()
    {
        QQuickWidget view;
        r8::FirstFrame frame(view, kScene, {});
        QVERIFY(frame.item());
        QVERIFY(frame.picturesIn()); // nothing to wait for
        int calls = 0;
        frame.whenOnScreen([&] { ++calls; }, 50);
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QTest::qWait(100);
        QCOMPARE(calls, 1);

        r8::FirstFrame none(view, QUrl(QStringLiteral("qrc:/nowhere/main.qml")), {});
        QVERIFY(!none.item());
        QVERIFY(none.asked().isEmpty());
        none.whenOnScreen([&] { ++calls; }, 60000);
        QCOMPARE(calls, 2);
    }
};

QTEST_MAIN(FirstPicturesTest)
#include "first_pictures_test.moc"
