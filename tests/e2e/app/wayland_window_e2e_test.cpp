// The program on a Wayland desktop, with Qt's Wayland platform as it runs wherever that is
// installed: a headless sway (a wlroots compositor as users run it), a pointer played into it
// (wayland_pointer), the window's place as sway reports it. Only the compositor places windows
// there, so the window must say that it keeps its size (a tiling compositor then floats it
// instead of stretching it), follow a drag on a free spot, and still take clicks afterwards.
#include "e2e_session.h"
#include "sway_server.h"

#include <QJsonArray>
#include <QLibraryInfo>

namespace {

const QSize kScreen(1280, 800);
// Window-relative places at scale 1: a free spot of the title bar, profile P02.
const QPoint kFreeSpot(260, 60);
const QPoint kProfile2(938, 230);

struct Placed {
    QRect rect;
    bool floating = false;
    bool found = false;
};

void findWindow(const QJsonObject& node, bool floating, Placed& out)
{
    if (node[QStringLiteral("app_id")].toString() == QStringLiteral("r8config")) {
        const QJsonObject r = node[QStringLiteral("rect")].toObject();
        out = {QRect(r[QStringLiteral("x")].toInt(), r[QStringLiteral("y")].toInt(),
                     r[QStringLiteral("width")].toInt(), r[QStringLiteral("height")].toInt()),
               floating, true};
        return;
    }
    for (const QJsonValue child : node[QStringLiteral("nodes")].toArray()) {
        findWindow(child.toObject(), floating, out);
    }
    for (const QJsonValue child : node[QStringLiteral("floating_nodes")].toArray()) {
        findWindow(child.toObject(), true, out);
    }
}

// The program's window as sway lays it out.
Placed window()
{
    QProcess tree;
    tree.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    Placed placed;
    if (tree.waitForFinished(10000)) {
        findWindow(QJsonDocument::fromJson(tree.readAllStandardOutput()).object(), false, placed);
    }
    return placed;
}

// Plays a pointer script (see wayland_pointer.cpp) on the compositor; its exit code.
int play(const QStringList& script)
{
    QProcess pointer;
    pointer.setProcessChannelMode(QProcess::ForwardedChannels);
    pointer.start(QStringLiteral(R8_WAYLAND_POINTER),
                  QStringList{QStringLiteral("--extent"), QString::number(kScreen.width()),
                              QString::number(kScreen.height())} +
                      script);
    return pointer.waitForFinished(60000) ? pointer.exitCode() : -1;
}

// Presses at `from` and moves by `by` in ten steps, then releases.
QStringList drag(QPoint from, QPoint by)
{
    QStringList s{QStringLiteral("at"),   QString::number(from.x()), QString::number(from.y()),
                  QStringLiteral("wait"), QStringLiteral("300"),     QStringLiteral("press"),
                  QStringLiteral("wait"), QStringLiteral("300")};
    for (int i = 0; i < 10; ++i) {
        s << QStringLiteral("move") << QString::number(by.x() / 10) << QString::number(by.y() / 10)
          << QStringLiteral("wait") << QStringLiteral("50");
    }
    return s << QStringLiteral("release") << QStringLiteral("wait") << QStringLiteral("500");
}

// The compositor takes the drag over after its first step, so the window follows all but that.
bool movedBy(QPoint moved, QPoint by)
{
    const QPoint lag = by / 10;
    auto within = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    return within(moved.x(), by.x() - lag.x(), by.x()) &&
           within(moved.y(), by.y() - lag.y(), by.y());
}

} // namespace

class WaylandWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = SwayServer::missingTool();
        QVERIFY2(missing.isEmpty(), qPrintable(missing + " is missing: run scripts/install-deps"));
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqwayland-generic.so");
        QVERIFY2(QFile::exists(plugin),
                 "Qt's Wayland platform (qt6-wayland) is missing: run scripts/install-deps");
    }

    void dragMovesTheWindowAndClicksStillWork()
    {
        SwayServer sway;
        QVERIFY2(sway.start(kScreen), "sway did not start");
        e2e::Program p;
        QVERIFY(p.stage());
        p.startOnWayland();

        Placed w;
        QDeadlineTimer shown(30000);
        while (!(w = window()).found && !shown.hasExpired()) {
            QTest::qWait(200);
        }
        QVERIFY2(w.found, qPrintable(p.output));
        // Floated at the scene's own size, not stretched over the tiled screen.
        QCOMPARE(w.rect.size(), QSize(1000, 600));
        QVERIFY(w.floating);
        QTest::qWait(5000); // the intro

        // Each press is its own drag: away, then back.
        for (const QPoint by : {QPoint(100, 60), QPoint(-100, -60)}) {
            const QRect before = window().rect;
            QCOMPARE(play(drag(before.topLeft() + kFreeSpot, by)), 0);
            const QRect after = window().rect;
            QVERIFY2(movedBy(after.topLeft() - before.topLeft(), by),
                     qPrintable(QStringLiteral("moved from (%1, %2) to (%3, %4) by a drag of "
                                               "(%5, %6)")
                                    .arg(before.x())
                                    .arg(before.y())
                                    .arg(after.x())
                                    .arg(after.y())
                                    .arg(by.x())
                                    .arg(by.y())));
        }

        // A click without a move leaves the window where it is, and a control still takes it:
        // profile P02 becomes the current one.
        const QRect before = window().rect;
        const QPoint at = before.topLeft() + kProfile2;
        QCOMPARE(play({QStringLiteral("at"), QString::number(at.x()), QString::number(at.y()),
                       QStringLiteral("wait"), QStringLiteral("300"), QStringLiteral("press"),
                       QStringLiteral("wait"), QStringLiteral("100"), QStringLiteral("release"),
                       QStringLiteral("wait"), QStringLiteral("1500")}),
                 0);
        QCOMPARE(window().rect, before);
        const QString settings = p.path(QStringLiteral("modules/setting/apConfig.bin"));
        auto current = [&] {
            return QSettings(settings, QSettings::IniFormat)
                .value(QStringLiteral("R8/currentProfile"), 0)
                .toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(current(), 1, 5000);
        QVERIFY2(p.qmlWarnings().isEmpty(), qPrintable(p.qmlWarnings().join('\n')));
    }
};

QTEST_GUILESS_MAIN(WaylandWindowTest)
#include "wayland_window_e2e_test.moc"
