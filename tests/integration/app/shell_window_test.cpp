// The main window, its controller and the scene host on the offscreen platform: the window
// set-up around the real scene, the order in which the scene is started, the controller's
// moves, close and busy lock, the scene scaled to the screen, the captured input handed to the
// scene, the skin choice, and the files the first view is built from.
#include "shell_fixture.h"

#include "background_layer.h"
#include "first_frame.h"
#include "first_pictures.h"
#include "ui_controler.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <utility>

// Qt's hook for looking up compiled files ahead of those registered: exported by Qt Qml, but
// declared only in its private headers.
class QQmlMetaType {
public:
    static void prependCachedUnitLookupFunction(QQmlPrivate::QmlUnitCacheLookupFunction handler);
};

namespace {

// Items of a scene by their object name, in the visual tree (a repeater's items are not the
// QObject children of the item that holds them).
QQuickItem* itemNamed(QQuickItem* in, const QString& name)
{
    for (QQuickItem* child : in->childItems()) {
        if (child->objectName() == name) {
            return child;
        }
        if (QQuickItem* found = itemNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The scene's files the engines have loaded, relative to the scene's folder: an engine looks up
// the compiled form of each file it loads through these hooks, the first that answers giving it.
QStringList sceneFilesLoaded;

const QQmlPrivate::CachedQmlUnit* recordSceneFile(const QUrl& url)
{
    const QString prefix = QStringLiteral("/modules/qml/");
    if (url.scheme() == QStringLiteral("qrc") && url.path().startsWith(prefix)) {
        sceneFilesLoaded << url.path().mid(prefix.size());
    }
    return nullptr; // the program's own hook answers
}

// Shows the window with the real scene and starts it as the program does; true once the
// window is the active one.
bool startedAndActive(shell::Shell& shell)
{
    shell.window->checkDeviceOnceShown([] {});
    shell.window->show();
    shell.window->activateWindow();
    shell.window->startUI();
    return QTest::qWaitForWindowActive(shell.window.get());
}

} // namespace

class ShellWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture::resetLink(); }

    void initTestCase()
    {
        // Ahead of the program's own hook, which answers for every file of the scene.
        QQmlMetaType::prependCachedUnitLookupFunction(&recordSceneFile);
    }

    // The build lays out the compiled code of the files that the first view is built from
    // ahead of the rest; the list it goes by names exactly those files.
    void firstViewIsBuiltFromTheFilesListedFirst()
    {
        QFile listed(QStringLiteral(R8_SOURCE_DIR "/modules/qml/first_view_files.txt"));
        QVERIFY(listed.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList expected;
        for (const QByteArray& line : listed.readAll().split('\n')) {
            if (!line.isEmpty() && !line.startsWith('#')) {
                expected << QString::fromUtf8(line);
            }
        }
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        sceneFilesLoaded.clear();
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")), true);
        bool built = false;
        shell.window->openWithFirstFrame([&] { built = true; });
        QTRY_VERIFY(built);
        QObject* root = shell.view()->rootObject();
        QVERIFY(root);
        shell.window->startUI();
        QTRY_VERIFY(root->property("settingsLoaded").toBool());
        QTest::qWait(500);

        const QSet<QString> loaded(sceneFilesLoaded.cbegin(), sceneFilesLoaded.cend());
        const QSet<QString> inList(expected.cbegin(), expected.cend());
        const QStringList unlisted = (loaded - inList).values();
        const QStringList unloaded = (inList - loaded).values();
        QVERIFY2(unlisted.isEmpty(), qPrintable("loaded, not listed: " + unlisted.join(' ')));
        QVERIFY2(unloaded.isEmpty(), qPrintable("listed, not loaded: " + unloaded.join(' ')));
    }

    void realSceneFillsTheFramelessWindow()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
        Widget& w = *shell.window;

        QCOMPARE(shell.view()->status(), QQuickWidget::Ready);
        QVERIFY(shell.view()->errors().isEmpty());
        // The scene keeps its 1000 x 600 layout, scaled down to the screen's free area (the
        // offscreen platform's screen is 800 x 600), the window and the view with it.
        QObject* root = shell.view()->rootObject();
        QCOMPARE(root->property("width").toInt(), 1000);
        QCOMPARE(root->property("height").toInt(), 600);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const qreal scale = qMin(1.0, qMin(available.width() / 1000.0, available.height() / 600.0));
        QCOMPARE(root->property("scale").toReal(), scale);
        QCOMPARE(w.size(), QSize(qFloor(1000 * scale), qFloor(600 * scale)));
        QCOMPARE(shell.view()->size(), w.size());
        QVERIFY(available.contains(w.geometry()));
        QCOMPARE(w.windowTitle(), shell::kTitle);
        QCOMPARE(w.objectName(), QStringLiteral("Widget"));
        QCOMPARE(shell.view()->objectName(), QStringLiteral("ui_View"));
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!w.isVisible()); // shown only after a device check lets it
        QQmlContext* context = shell.view()->rootContext();
        QCOMPARE(context->contextProperty("ui_View").value<QObject*>(), shell.view());
        QCOMPARE(context->contextProperty("hid").value<QObject*>(), &w.hidThread);
        QCOMPARE(context->contextProperty("ui_Ctl").value<QObject*>(), w.controller);
    }

    void sceneInitialisesBeforeItRuns()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        QVERIFY(shell.view()->rootObject());

        shell.window->startUI();
        QCOMPARE(shell.sceneCalls(), QString()); // both requests wait for the event loop
        QTRY_COMPARE(shell.sceneCalls(), QStringLiteral("initUI(ui_View,true,true);run;"));
        QTest::qWait(50);
        QCOMPARE(shell.sceneCalls(), QStringLiteral("initUI(ui_View,true,true);run;"));

        // Asked back to back, the scene still initialises first.
        shell.view()->rootObject()->setProperty("calls", QString());
        shell.view()->initUI();
        shell.view()->runUI();
        QTRY_COMPARE(shell.sceneCalls(), QStringLiteral("initUI(ui_View,true,true);run;"));
    }

    // The program's first device check waits for the scene's first frame; the window has its
    // icon from then on. No page is built until one is shown.
    void firstCheckComesAfterTheFirstFrameAndPagesWhenShown()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
        Widget& w = *shell.window;
        QObject* pages = w.view()->rootObject()->findChild<QObject*>(QStringLiteral("main_R8"));
        QVERIFY(pages);
        int checks = 0;
        bool sceneShown = false;
        int pagesBuiltAtCheck = -1;
        w.checkDeviceOnceShown([&] {
            ++checks;
            sceneShown = w.view()->rootObject()->property("visible").toBool();
            pagesBuiltAtCheck = pages->property("pagesBuilt").toInt();
        });
        QCOMPARE(shell::handshakes(), 0);
        w.show();
        w.startUI();
        QTRY_COMPARE_WITH_TIMEOUT(checks, 1, 10000);
        QVERIFY(sceneShown);
        QCOMPARE(pagesBuiltAtCheck, 0);
        QVERIFY(r8::isConnected.load());
        QCOMPARE(shell::handshakes(), 1);
        QVERIFY(!w.windowIcon().isNull());
        // The program's own pictures, up to the largest size a window icon is drawn at.
        int largest = 0;
        for (const QSize& size : w.windowIcon().availableSizes()) {
            largest = std::max(largest, size.width());
        }
        QCOMPARE(largest, Ui_Controler::kLargestWindowIcon);
        QTRY_VERIFY_WITH_TIMEOUT(
            pages->findChild<QObject*>(QStringLiteral("funcMenu"))->property("visible").toBool(),
            10000);
        QTest::qWait(300);
        QCOMPARE(pages->property("pagesBuilt").toInt(), 0);
        QMetaObject::invokeMethod(pages, "show", Q_ARG(QVariant, 3));
        QTRY_COMPARE_WITH_TIMEOUT(pages->property("pagesBuilt").toInt(), 1, 10000);
        QVERIFY(pages->property("_Page_Sensor").value<QObject*>());
        QCOMPARE(checks, 1);
    }

    // A scene without pages (the stand-in) is checked at once.
    void sceneWithoutPagesIsCheckedAtOnce()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        int checks = 0;
        shell.window->checkDeviceOnceShown([&] { ++checks; });
        QCOMPARE(checks, 1);
        QCOMPARE(shell.sceneCalls(), QStringLiteral("setDeviceConnected(false);"));
        QVERIFY(!shell.window->windowIcon().isNull());
    }

    void otherCustomEventsDoNotStartTheScene()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        QCoreApplication::postEvent(shell.window.get(),
                                    new UserEvent(UserEvent::startSceneTag + 1));
        QCoreApplication::postEvent(shell.window.get(), new QEvent(QEvent::Type(QEvent::User + 1)));
        QTest::qWait(50);
        QCOMPARE(shell.sceneCalls(), QString());
        QCoreApplication::postEvent(shell.window.get(), new UserEvent(UserEvent::startSceneTag));
        QTRY_COMPARE(shell.sceneCalls(), QStringLiteral("run;"));
    }

    void capturedInputReachesTheScene()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        shell.view()->detectKeyboard(true, 0x04);
        shell.view()->detectMouse(false, 0xF1, -20, 700);
        QCOMPARE(shell.sceneCalls(), QString()); // queued, as they come from the input hooks
        QTRY_COMPARE(shell.sceneCalls(),
                     QStringLiteral("detectKeyboard(true,4);detectMouse(false,241,-20,700);"));
    }

    void controllerMovesTheWindow_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("left 10") << -10 << 0 << QPoint(90, 200);
        QTest::newRow("down 25") << 0 << 25 << QPoint(100, 225);
        QTest::newRow("drag step") << 7 << -30 << QPoint(107, 170);
    }
    void controllerMovesTheWindow()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(QPoint, expected);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        shell.window->move(100, 200);
        // A drag step: first horizontally, then vertically.
        shell.window->controller->onXChanged(dx);
        QCOMPARE(shell.window->pos(), QPoint(expected.x(), 200));
        shell.window->controller->onYChanged(dy);
        QCOMPARE(shell.window->pos(), expected);
    }

    void minimizeClosesTheWindow()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        shell.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.window.get()));
        shell::CloseCounter closes(shell.window.get());
        shell.window->controller->onMinimize();
        QVERIFY(!shell.window->isVisible());
        QCOMPARE(closes.count, 1);
    }

    // The minimise button minimises; the window stays open.
    void iconifyMinimisesTheWindow()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        shell.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.window.get()));
        shell::CloseCounter closes(shell.window.get());
        shell.window->controller->onIconify();
        QTRY_VERIFY(shell.window->isMinimized());
        QCOMPARE(closes.count, 0);
        shell.window->raiseAndFocus(); // as a second start asks
        QTRY_VERIFY(!shell.window->isMinimized());
        QVERIFY(shell.window->isVisible());
    }

    // The program's start: the window maps at once with its first frame (the background
    // layer, scaled with the window) and the scene is built only once that frame has its
    // pictures and is on the screen; the frame stays while the scene is hidden and goes when
    // the scene shows itself. Without its background picture it still opens; a scene without
    // a first frame of its own is built at once.
    void windowOpensWithItsFirstFrame_data()
    {
        QTest::addColumn<QUrl>("scene");
        QTest::addColumn<bool>("withBackground");
        QTest::addColumn<bool>("framed");
        const QUrl real(QStringLiteral("qrc:/modules/qml/main.qml"));
        QTest::newRow("the scene") << real << true << true;
        QTest::newRow("background missing") << real << false << true;
        QTest::newRow("no first frame") << shell::kStandInScene << true << false;
    }
    void windowOpensWithItsFirstFrame()
    {
        QFETCH(QUrl, scene);
        QFETCH(bool, withBackground);
        QFETCH(bool, framed);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        if (!withBackground) {
            QVERIFY(QFile::remove(folder.path(QStringLiteral("modules/img/skin1/background.png"))));
        }
        shell::Shell shell(scene, true);
        Widget& w = *shell.window;
        myQQuickView* view = shell.view();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const qreal scale = qMin(1.0, qMin(available.width() / 1000.0, available.height() / 600.0));
        QPointer<QQuickItem> frame = view->firstFrame() ? view->firstFrame()->item() : nullptr;
        if (framed) {
            QVERIFY(!view->rootObject());
            QVERIFY(frame);
            QCOMPARE(frame->size(), QSizeF(1000, 600));
            QCOMPARE(frame->scale(), scale);
            QCOMPARE(w.size(), QSize(qFloor(1000 * scale), qFloor(600 * scale)));
            // It shows what it asked for, the pictures the scene will ask for.
            const QList<QUrl> urls =
                r8::firstPictureUrls(view->loadApConfig(), r8::shippedSkinCount());
            QCOMPARE(view->firstFrame()->asked(), withBackground ? urls : QList<QUrl>{urls[1]});
            const QList<QQuickItem*> layer = frame->childItems().value(0)->childItems();
            QCOMPARE(layer.size(), 1);
            QCOMPARE(layer.first()->property("source").toUrl(),
                     r8::backgroundLayerUrl(withBackground ? urls[0] : QUrl(), urls[1]));
        } else {
            QVERIFY(view->rootObject());
            QVERIFY(!frame);
        }

        int built = 0;
        bool picturesInWhenBuilt = false;
        w.openWithFirstFrame([&] {
            ++built;
            picturesInWhenBuilt = !framed || view->firstFrame()->picturesIn();
        });
        QVERIFY(w.isVisible());
        QCOMPARE(built, framed ? 0 : 1);
        QTRY_COMPARE(built, 1);
        QVERIFY(picturesInWhenBuilt);
        QQuickItem* root = view->rootObject();
        QVERIFY(root);
        QCOMPARE(root->scale(), scale);
        if (framed) {
            QVERIFY(!root->isVisible());
            QVERIFY(frame && frame->isVisible());
            w.startUI();
            QTRY_VERIFY(root->isVisible());
            QTRY_VERIFY(!frame);
            QVERIFY(!view->firstFrame());
        }
        QTest::qWait(50);
        QCOMPARE(built, 1);
    }

    // A tooltip shows just below its button and inside the window, at either edge of the scene
    // and with the scene scaled to the screen; the view's own root item has no size to go by.
    void tooltipsShowBelowTheirButtonInsideTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("settings, at the left edge") << QStringLiteral("btnGlobalSetting");
        QTest::newRow("device information") << QStringLiteral("btnDeviceInfo");
        QTest::newRow("close, at the right edge") << QStringLiteral("btnMinimize");
    }
    void tooltipsShowBelowTheirButtonInsideTheWindow()
    {
        QFETCH(QString, button);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        // Opened as the program opens it, and once the intro has brought the title bar in.
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")), true);
        shell.window->openWithFirstFrame([] {});
        QTRY_VERIFY(shell.view()->rootObject());
        shell.window->startUI();
        QTRY_VERIFY(shell.view()->rootObject()->isVisible());
        auto* owner = shell.view()->rootObject()->findChild<QQuickItem*>(button);
        QVERIFY(owner);
        QPointF was(-1, -1);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::exchange(was, owner->mapToScene(QPointF(0, 0))) == was && was.y() >= 0, 10000);
        QQuickItem* tip = nullptr;
        for (QQuickItem* child : owner->childItems()) {
            if (child->property("owner").isValid() && child->property("shown").isValid()) {
                tip = child;
            }
        }
        QVERIFY(tip);
        QVERIFY(!tip->property("text").toString().isEmpty());
        QVERIFY(tip->setProperty("shown", true));
        QTRY_VERIFY(tip->isVisible());

        const QRectF at = tip->mapRectToScene(tip->boundingRect());
        const QRectF of = owner->mapRectToScene(owner->boundingRect());
        const QRectF window(QPointF(0, 0), QSizeF(shell.view()->size()));
        QVERIFY2(window.contains(at), qPrintable(QDebug::toString(at)));
        QVERIFY(at.top() >= of.bottom());
        QVERIFY(at.top() <= of.bottom() + 8);
        QVERIFY(at.left() < of.right() && at.right() > of.left()); // beside it, not elsewhere
    }

    void busyLockReachesTheSceneAtOnce()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        shell.window->controller->setBusy(800);
        QCOMPARE(shell.sceneCalls(), QStringLiteral("setProtectUI(800);"));
        shell.window->controller->setBusy();
        QCOMPARE(shell.sceneCalls(), QStringLiteral("setProtectUI(800);setProtectUI(0);"));
    }

    // The lock disables the view while the mouse takes a burst of commands (after APPLY or ALL
    // SAVE). The keyboard focus stays where it was and comes back there: it does not move to the
    // scene's first control, which would then show a focus frame after a click and take the
    // next Space or Return.
    void busyLockKeepsTheKeyboardFocusWhereItWas_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("a control chosen from the keyboard") << QStringLiteral("btnDeviceInfo");
        QTest::newRow("nothing (a pointer user)") << QString();
    }
    void busyLockKeepsTheKeyboardFocusWhereItWas()
    {
        QFETCH(QString, focused);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
        QVERIFY(startedAndActive(shell));
        QQuickWindow* scene = shell.view()->quickWindow();
        QQuickItem* first = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (first = itemNamed(scene->contentItem(), "funcButton0")) && first->isVisible(), 10000);
        QVERIFY(first->activeFocusOnTab());
        QTRY_VERIFY(shell.view()->hasFocus());
        QQuickItem* before = scene->activeFocusItem();
        if (!focused.isEmpty()) {
            before = itemNamed(scene->contentItem(), focused);
            QVERIFY(before);
            before->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(before->hasActiveFocus());
        }

        QVERIFY(QMetaObject::invokeMethod(shell.view()->rootObject(), "setProtectUI",
                                          Q_ARG(QVariant, 100)));
        QVERIFY(!shell.view()->isEnabled());
        QVERIFY(!first->hasActiveFocus());
        QTRY_VERIFY(shell.view()->isEnabled());
        QVERIFY(!first->hasActiveFocus());
        QVERIFY(shell.view()->hasFocus());
        QCOMPARE(scene->activeFocusItem(), before);
    }

    // Escape reaches the scene in the real window when no control has the keyboard focus (a
    // pointer user), and after a text field has taken it and let it go.
    void escapeClosesWhatThePointerOpened()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
        QVERIFY(startedAndActive(shell));
        QQuickWindow* scene = shell.view()->quickWindow();
        QQuickItem* menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = itemNamed(scene->contentItem(), "contextMenu")), 10000);
        QQuickItem* profiles = menu->parentItem();
        QTRY_VERIFY_WITH_TIMEOUT(profiles->isVisible() && profiles->isEnabled(), 10000);
        QQuickItem* panel = itemNamed(scene->contentItem(), "deviceInfoPanel");
        QVERIFY(panel);

        for (const bool afterTextField : {false, true}) {
            if (afterTextField) {
                // A text field that had the focus and gave it up (as a press on a free spot
                // makes it do).
                QQuickItem* field = itemNamed(scene->contentItem(), "btnDeviceInfo");
                QVERIFY(field);
                field->forceActiveFocus();
                field->setFocus(false);
            }
            QVERIFY(QMetaObject::invokeMethod(profiles, "openMenu", Q_ARG(int, 2), Q_ARG(qreal, 10),
                                              Q_ARG(qreal, 10)));
            QVERIFY(menu->property("isOpen").toBool());
            QTest::keyClick(shell.view(), Qt::Key_Escape);
            QVERIFY2(!menu->property("isOpen").toBool(), afterTextField ? "after" : "before");
            QTRY_VERIFY(!menu->isVisible());

            panel->setVisible(true);
            QTest::keyClick(shell.view(), Qt::Key_Escape);
            QVERIFY(!panel->isVisible());
        }
    }

    void skinChoiceNeedsTwoSkinFolders_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no img folder") << QStringList() << QStringList() << false;
        QTest::newRow("empty img folder") << QStringList{""} << QStringList() << false;
        QTest::newRow("one skin") << QStringList{"skin1"} << QStringList() << false;
        QTest::newRow("one skin and files")
            << QStringList{"skin1"} << QStringList{"skin2", "readme.txt"} << false;
        QTest::newRow("two skins") << QStringList{"skin1", "skin2"} << QStringList() << true;
        QTest::newRow("three skins and a file")
            << QStringList{"skin1", "skin2", "skin3"} << QStringList{"notes"} << true;
    }
    void skinChoiceNeedsTwoSkinFolders()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        QFETCH(bool, shown);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        shell::Shell shell;
        QDir img(folder.path(QStringLiteral("modules/img")));
        QVERIFY(img.removeRecursively());
        for (const QString& name : folders) {
            QVERIFY(img.mkpath(name.isEmpty() ? QStringLiteral(".") : name));
        }
        for (const QString& name : files) {
            QFile file(img.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(shell.view()->getIsSkinShow(), shown);
    }

    // The background pictures asked for before the scene is built are the very addresses the
    // scene shows once its settings are applied: the picture cache is keyed by the address as
    // written, and any other spelling would decode them twice.
    void firstPicturesAreTheScenesOwn_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("ownBackground");
        QTest::newRow("skin 1") << 1 << false;
        QTest::newRow("skin 2") << 2 << false;
        QTest::newRow("own background") << 1 << true;
    }
    void firstPicturesAreTheScenesOwn()
    {
        QFETCH(int, skin);
        QFETCH(bool, ownBackground);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        folder.setSetting(QStringLiteral("common/1"), skin);
        if (ownBackground) {
            const QString own = folder.path(QStringLiteral("own.png"));
            QVERIFY(
                QFile::copy(folder.path(QStringLiteral("modules/img/skin2/background.png")), own));
            folder.setSetting(QStringLiteral("common/5"), true);
            folder.setSetting(QStringLiteral("common/6"), QUrl::fromLocalFile(own).toString());
        }
        shell::Shell shell(QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
        QObject* root = shell.view()->rootObject();
        QVERIFY(root);
        shell.window->startUI();
        QTRY_VERIFY(root->property("settingsLoaded").toBool());

        const QList<QUrl> asked =
            r8::firstPictureUrls(shell.view()->loadApConfig(), r8::shippedSkinCount());
        QCOMPARE(asked.size(), 2);
        // The layer shows the two composed into one picture, asked for by both.
        const QList<QQuickItem*> layer =
            root->findChild<QQuickItem*>(QStringLiteral("envItem"))->childItems();
        QCOMPARE(layer.size(), 1);
        // Asked for once the settings have re-pointed both addresses.
        QTRY_COMPARE(layer.first()->property("source").toUrl(),
                     r8::backgroundLayerUrl(asked[0], asked[1]));
        QVERIFY(asked[0].toString().contains(ownBackground ? QStringLiteral("own.png")
                                                           : QStringLiteral("skin%1/").arg(skin)));
    }
};

QTEST_MAIN(ShellWindowTest)
#include "shell_window_test.moc"
