// The background pictures asked for before the scene is built: their addresses for the stored
// settings, and the holders made for them.
#include "first_pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

using r8::firstPictureUrls;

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

    // Only pictures that are there get a holder: a missing one is left for the scene to
    // report, so nothing is said twice; an unreadable one is the cache's to report.
    void holdersOnlyForPicturesThatExist()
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

        QQmlEngine engine;
        {
            r8::FirstPictures pictures(engine, firstPictureUrls({"1", "1"}, 1));
            QCOMPARE(pictures.holderCount(), 1); // the frame is missing
        }
        QVERIFY(QDir().mkpath("modules/img/skin2"));
        QCOMPARE(r8::shippedSkinCount(), 2);
        QVERIFY(QDir::setCurrent(previous));
    }
};

QTEST_MAIN(FirstPicturesTest)
#include "first_pictures_test.moc"
