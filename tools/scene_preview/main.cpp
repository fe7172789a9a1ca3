// Shows the scene in a window of its own with stand-ins for the back end, so the scene can be
// looked at before (and apart from) the real program. Timed steps allow scripted screenshots:
//   r8scene_preview [--dir DIR] [--skin N] [--at MS:EXPR]... [--shot MS:FILE]... [--quit MS]
// EXPR is evaluated in the scene's root context (for example "upItem.btnClicked(0)"); "@FILE"
// reads it from a file. tools/scene_preview/gallery.js lays out every common control.
#include "fake_view.h"
#include "scene_engine.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

namespace {

QVariantList defaultApConfig(int skin)
{
    // Language 1 is ENGLISH in the preview's language map (sorted by name).
    QVariantList list{1, skin, 0, 0, 1, false, QString(), 0};
    const int colors[7][3] = {{0, 255, 255},   {255, 200, 150}, {255, 180, 0},  {200, 200, 100},
                              {200, 170, 255}, {255, 180, 180}, {160, 190, 160}};
    for (const auto& c : colors)
        list << c[0] << c[1] << c[2];
    list << 0 << 7 << QStringLiteral("https://r8.example.com/");
    return list;
}

// A few translated strings, enough to see CJK text in the scene.
QStringList chineseStrings()
{
    QStringList s(141);
    s[0] = QStringLiteral("WenQuanYi Micro Hei");
    s[1] = QStringLiteral("选项");
    const QList<QPair<int, const char*>> words = {
        {26, "皮肤"},      {27, "声音"}, {28, "动画"},   {29, "语言"},   {30, "背景"},
        {31, "开"},        {32, "关"},   {33, "文字"},   {34, "大小"},   {35, "颜色"},
        {36, "亮度"},      {37, "正常"}, {38, "较大"},   {39, "皮肤 1"}, {40, "皮肤 2"},
        {74, "按键"},      {75, "宏"},   {76, "灯光"},   {77, "重置"},   {78, "取消"},
        {84, "载入"},      {85, "保存"}, {86, "感应器"}, {107, "应用"},  {113, "全部重置"},
        {114, "全部保存"}, {119, "压枪"}};
    for (const auto& [index, text] : words)
        s[index] = QString::fromUtf8(text);
    return s;
}

// "@file" reads the expression from a file, anything else is the expression itself.
QString readExpression(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    QFile file(text.mid(1));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QString dir = QStringLiteral(R8_STAGE_DIR);
    int skin = 1;
    QList<QPair<int, QString>> steps;
    QList<QPair<int, QString>> shots;
    int quitAfter = -1;

    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& opt = args[i];
        const QString& val = args[i + 1];
        const int colon = val.indexOf(QLatin1Char(':'));
        if (opt == QLatin1String("--dir"))
            dir = val;
        else if (opt == QLatin1String("--skin"))
            skin = val.toInt();
        else if (opt == QLatin1String("--at") && colon > 0)
            steps.append({val.left(colon).toInt(), readExpression(val.mid(colon + 1))});
        else if (opt == QLatin1String("--shot") && colon > 0)
            shots.append({val.left(colon).toInt(), val.mid(colon + 1)});
        else if (opt == QLatin1String("--quit"))
            quitAfter = val.toInt();
    }
    // Skin pictures are read relative to the program's folder, as in the real program.
    QDir::setCurrent(dir);

    r8::FakeView view;
    view.setProperty("apConfig", defaultApConfig(skin));
    view.setProperty("defaultApConfig", defaultApConfig(1));
    view.setProperty("languages",
                     QVariantMap{{QStringLiteral("ENGLISH"), QStringLiteral("031000")},
                                 {QStringLiteral("CHINESE (Simp)"), QStringLiteral("025044")}});
    view.setProperty("languageStrings", QVariantMap{{QStringLiteral("025044"), chineseStrings()}});
    r8::FakeControler ctl;

    QQuickView window;
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setColor(Qt::transparent);
    window.setResizeMode(QQuickView::SizeViewToRootObject);
    r8::prepareSceneEngine(*window.engine());
    window.rootContext()->setContextProperty(QStringLiteral("ui_View"), &view);
    window.rootContext()->setContextProperty(QStringLiteral("ui_Ctl"), &ctl);
    window.rootContext()->setContextProperty(QStringLiteral("hid"), nullptr);
    window.setSource(QUrl(QStringLiteral("qrc:modules/qml/main.qml")));
    if (!window.rootObject())
        return 1;
    QObject::connect(&ctl, &r8::FakeControler::moveBy, &window, [&window](int dx, int dy) {
        window.setPosition(window.position() + QPoint(dx, dy));
    });
    QObject::connect(&ctl, &r8::FakeControler::minimizeRequested, &app, &QCoreApplication::quit);
    QObject::connect(&view, &r8::FakeView::enabledChanged, &window, [&window, &view] {
        // The host widget's own enable switch: a locked scene takes no pointer input.
        window.contentItem()->setEnabled(view.isEnabled());
    });
    window.setPosition(100, 100);
    window.show();

    QObject* root = window.rootObject();
    QMetaObject::invokeMethod(root, "initUI", Qt::QueuedConnection);
    QMetaObject::invokeMethod(root, "run", Qt::QueuedConnection);

    for (const auto& [ms, expr] : steps) {
        QTimer::singleShot(ms, &window, [&window, root, expr] {
            QQmlExpression e(qmlContext(root), root, expr);
            e.evaluate();
            if (e.hasError())
                qWarning("preview: %s", qPrintable(e.error().toString()));
        });
    }
    for (const auto& [ms, file] : shots) {
        QTimer::singleShot(ms, &window, [&window, file] { window.grabWindow().save(file); });
    }
    if (quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
