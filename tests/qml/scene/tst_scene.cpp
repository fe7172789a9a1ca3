// Qt Quick Test runner for the scene: every tst_*.qml file here runs against the compiled-in
// scene, with recording stand-ins for `ui_View` and `ui_Ctl`, in a temporary working folder
// whose modules/img leads to the painted skins.
#include "fake_desktop.h"
#include "fake_view.h"
#include "scene_engine.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

// Creates a control from QML text inside the scene's own context, so that it sees the scene's
// global properties and tables exactly as the pages' controls do.
class SceneFactory : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QObject* create(QQuickItem* scene, const QString& qml)
    {
        QQmlContext* context = qmlContext(scene);
        if (!context)
            return nullptr;
        QQmlComponent component(context->engine());
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/modules/qml/test_inline.qml")));
        QObject* object = component.create(context);
        if (!object) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        object->setParent(scene);
        // The test destroys each control when it is done with it.
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(scene);
        return object;
    }
};

class SceneSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Drawn by the raster renderer, as the program draws the scene.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath(QStringLiteral("modules"));
        QFile::link(QStringLiteral(R8_STAGE_DIR "/modules/img"),
                    m_dir->filePath(QStringLiteral("modules/img")));
        QDir::setCurrent(m_dir->path());
        // The background agent's files: none runs here.
        qputenv("R8_AGENT_DIR", m_dir->filePath(QStringLiteral("agent")).toUtf8());
        // Pictures a user might choose as the custom background, one with '#' in its name.
        for (const char* name : {"pic.png", "#1.png"}) {
            QFile::copy(QStringLiteral(R8_STAGE_DIR "/modules/img/skin1/background.png"),
                        m_dir->filePath(QString::fromLatin1(name)));
        }
    }

    // A fresh engine per test file, so each file gets fresh stand-ins.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        r8::prepareSceneEngine(*engine);
        auto* view = new r8::FakeView(engine);
        auto* ctl = new r8::FakeControler(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("ui_View"), view);
        engine->rootContext()->setContextProperty(QStringLiteral("ui_Ctl"), ctl);
        engine->rootContext()->setContextProperty(QStringLiteral("hid"), nullptr);
        engine->rootContext()->setContextProperty(QStringLiteral("testFolder"), m_dir->path());
        engine->rootContext()->setContextProperty(QStringLiteral("sceneFactory"),
                                                  new SceneFactory(engine));
        // The application-profiles panel on a rules file of this test file's own.
        auto* desktop = new r8::FakeDesktop(
            m_dir->filePath(QStringLiteral("rules-%1.conf").arg(++m_engines)), engine);
        view->setProperty("appProfiles", QVariant::fromValue(desktop->panel()));
        engine->rootContext()->setContextProperty(QStringLiteral("fakeDesktop"), desktop);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_engines = 0;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_scene, SceneSetup)

#include "tst_scene.moc"
