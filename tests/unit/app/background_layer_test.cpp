// The background layer's one picture: the frame composed over the background, and its address
// carried through Qt Quick's Image to the provider, whatever the pictures' file names.
#include "background_layer.h"
#include "scene_engine.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// A frame of the layer's size: transparent on the left half, opaque blue at the top right,
// half-transparent green at the bottom right.
QImage framePicture()
{
    // The layer is ARGB32 and first filled transparent, so the loop below paints only the right
    // half (x from width / 2) and the left half keeps alpha 0; rows above height / 2 get opaque
    // blue and the rest get green at alpha 128.
    QImage frame(r8::kBackgroundLayerSize, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = frame.width() / 2; x < frame.width(); ++x) {
            frame.setPixelColor(
                x, y, y < frame.height() / 2 ? QColor(0, 0, 255) : QColor(0, 255, 0, 128));
        }
    }
    return frame;
}

// One sample point in each of the frame's three regions for the 1000 by 600 size the Image below
// takes: x 100 lies in the transparent left half and x 900 in the painted right half, with y 100
// above the middle row 300 and y 500 below it.
const QPoint kLeft(100, 300), kTopRight(900, 100), kBottomRight(900, 500);

// Colours match when each of the four channels differs by at most 2, which absorbs rounding in
// blending and in the renderer, such as 127 against 128 for a half-transparent channel.
bool near(QColor got, QColor want)
{
    const int tolerance = 2;
    return std::abs(got.red() - want.red()) <= tolerance &&
           std::abs(got.green() - want.green()) <= tolerance &&
           std::abs(got.blue() - want.blue()) <= tolerance &&
           std::abs(got.alpha() - want.alpha()) <= tolerance;
}

} // namespace

class BackgroundLayerTest : public QObject {
    Q_OBJECT

private slots:
    // As the renderer drew the two pictures one over the other: the background stretched over
    // the layer, the frame over it; a missing picture is left out.
    void framesOverTheBackground_data()
    {
        QTest::addColumn<QImage>("background");
        QTest::addColumn<bool>("withFrame");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("topRight");
        QTest::addColumn<QColor>("bottomRight");
        // There are two backgrounds: one at the layer's size and a 4 by 4 one whose row expects
        // the same colours, so the small one must be stretched over the whole layer rather than
        // drawn at its own size.
        QImage red(r8::kBackgroundLayerSize, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        QImage smallRed(4, 4, QImage::Format_RGB32);
        smallRed.fill(QColor(255, 0, 0));
        // Green at alpha 128 over opaque red: red is 255 × 127 / 255 = 127, green is 255 × 128 /
        // 255 = 128, blue is 0, and the result is opaque.
        const QColor redUnderGreen(127, 128, 0);
        QTest::newRow("both at the layer's size")
            << red << true << QColor(255, 0, 0) << QColor(0, 0, 255) << redUnderGreen;
        QTest::newRow("small opaque background stretched")
            << smallRed << true << QColor(255, 0, 0) << QColor(0, 0, 255) << redUnderGreen;
        QTest::newRow("no frame") << red << false << QColor(255, 0, 0) << QColor(255, 0, 0)
                                  << QColor(255, 0, 0);
        // Without a background nothing lies under the frame, so its left half stays transparent
        // and the bottom right keeps the frame's own alpha of 128.
        QTest::newRow("no background") << QImage() << true << QColor(Qt::transparent)
                                       << QColor(0, 0, 255) << QColor(0, 255, 0, 128);
    }
    void framesOverTheBackground()
    {
        QFETCH(QImage, background);
        QFETCH(bool, withFrame);
        QFETCH(QColor, left);
        QFETCH(QColor, topRight);
        QFETCH(QColor, bottomRight);
        // An empty QImage is how a missing frame is passed, as the null QImage() is for the
        // background in the last row.
        const QImage layer =
            r8::composeBackgroundLayer(background, withFrame ? framePicture() : QImage());
        // The result has the layer's size in every row, including the one with the 4 by 4
        // background.
        QCOMPARE(layer.size(), r8::kBackgroundLayerSize);
        for (const auto& [point, want] :
             {std::pair{kLeft, left}, {kTopRight, topRight}, {kBottomRight, bottomRight}}) {
            const QColor got = layer.pixelColor(point);
            QVERIFY2(near(got, want),
                     qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(got.name(QColor::HexArgb), want.name(QColor::HexArgb))));
        }
        // With neither picture there is nothing to draw, and the result is a null image rather
        // than a transparent layer.
        QVERIFY(r8::composeBackgroundLayer(QImage(), QImage()).isNull());
    }

    // The scene's Image asks the provider with the address backgroundLayerUrl gives; file names
    // with the characters addresses use as delimiters must come through unchanged, and a
    // picture that is not there is reported and left out.
    void addressReachesTheProvider_data()
    {
        QTest::addColumn<QString>("backgroundName");
        QTest::addColumn<QString>("frameName");
        QTest::addColumn<QColor>("left");
        QTest::newRow("plain names") << "background.png"
                                     << "frameBackground.png" << QColor(255, 0, 0);
        // These names hold characters that mean something in an address (spaces, &, =, #, ?, ;, +
        // and a literal %20), which must reach the provider undecoded; a red left point shows the
        // background's file was found.
        QTest::newRow("delimiters and spaces") << "a b&frame=c#d%20e?.png"
                                               << "f;g+h=%.png" << QColor(255, 0, 0);
        QTest::newRow("not ASCII")
            << QString::fromUtf8("Hintergrund Ä.png") << "кадр.png" << QColor(255, 0, 0);
        // The window's own colour (black) shows where the frame leaves the layer open.
        QTest::newRow("background missing") << ""
                                            << "frameBackground.png" << QColor(0, 0, 0);
    }
    void addressReachesTheProvider()
    {
        QFETCH(QString, backgroundName);
        QFETCH(QString, frameName);
        QFETCH(QColor, left);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        // A missing background still gets an address, pointing to gone.png, a file that is never
        // created.
        const QString backgroundFile =
            dir.filePath(backgroundName.isEmpty() ? QStringLiteral("gone.png") : backgroundName);
        if (!backgroundName.isEmpty()) {
            QVERIFY(red.save(backgroundFile, "PNG"));
        } else {
            // The missing file's warning is expected; QTest fails the row if the message is not
            // emitted.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot open: .*gone\\.png"));
        }
        QVERIFY(framePicture().save(dir.filePath(frameName), "PNG"));
        const QUrl address = r8::backgroundLayerUrl(QUrl::fromLocalFile(backgroundFile),
                                                    QUrl::fromLocalFile(dir.filePath(frameName)));
        QCOMPARE(address.scheme(), QStringLiteral("image"));

        // The software renderer is chosen before the window below is created, so the window draws
        // as the program does.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickWindow window;
        window.resize(r8::kBackgroundLayerSize);
        // Black shows through wherever the layer is transparent, which is what the
        // missing-background row expects at the left point.
        window.setColor(Qt::black);
        QQmlEngine engine;
        r8::prepareSceneEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { width: 1000; height: 600 }", QUrl());
        std::unique_ptr<QQuickItem> image(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(image, qPrintable(component.errorString()));
        image->setParentItem(window.contentItem());
        image->setProperty("source", address);
        // Status is checked at once, without running the event loop, so the provider must deliver
        // the picture as soon as the source is set.
        QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
        window.show();
        const QImage shown = window.grabWindow();
        // The frame's blue at the top right must appear in every row, including the one whose
        // background is missing.
        QVERIFY(near(shown.pixelColor(kTopRight), QColor(0, 0, 255)));
        QVERIFY(near(shown.pixelColor(kLeft), left));
    }

    void samePairSameAddress()
    {
        const QUrl background(QStringLiteral("file:modules/img/skin1/background.png"));
        const QUrl frame(QStringLiteral("file:modules/img/skin1/frame/frameBackground.png"));
        // Equal pairs give equal addresses even when the URLs are rebuilt from their text;
        // swapping background and frame gives a different address, and two empty URLs give an
        // empty one.
        QCOMPARE(r8::backgroundLayerUrl(background, frame),
                 r8::backgroundLayerUrl(QUrl(background.toString()), QUrl(frame.toString())));
        QVERIFY(r8::backgroundLayerUrl(background, frame) !=
                r8::backgroundLayerUrl(frame, background));
        QVERIFY(r8::backgroundLayerUrl(QUrl(), QUrl()).isEmpty());
    }
};

QTEST_MAIN(BackgroundLayerTest)
#include "background_layer_test.moc"
