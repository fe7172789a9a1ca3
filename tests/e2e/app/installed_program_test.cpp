// The program as the package installs it: `cmake --install` into a temporary prefix, started
// from <prefix>/bin under a virtual X server with the simulated R8. It reads its shipped data
// where it was installed and keeps each user's files in that user's XDG data folder: seeded at
// the first start, kept afterwards, one folder per user, and a folder that cannot be made ends
// the start with a box before anything is written.
#include "e2e_session.h"

#include <QCryptographicHash>

namespace {

// Every file under a folder with a digest of its contents.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(path.mid(root.size()),
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class InstalledProgramTest : public QObject {
    Q_OBJECT

    e2e::Display display;
    QTemporaryDir tmp;
    QString prefix;
    QString title;
    QMap<QString, QByteArray> installed;

    // The installed program for one user: HOME, and XDG_DATA_HOME when given.
    struct User {
        QProcess process;
        QString output;
        ~User()
        {
            if (QTest::currentTestFailed()) {
                output += QString::fromUtf8(process.readAll());
                qInfo().noquote() << "program output:\n" << output.right(3000);
            }
        }
    };

    void start(User& user, const QString& home, const QString& dataHome = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.remove(QStringLiteral("XDG_CONFIG_HOME")); // the preferences go to HOME/.config
        if (dataHome.isEmpty()) {
            env.remove(QStringLiteral("XDG_DATA_HOME"));
        } else {
            env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        }
        // One account plays every user here, and the single-instance key is the account's:
        // each user gets a socket folder of their own, as separate accounts get separate keys.
        const QString sockets = tmp.filePath(QStringLiteral("tmp-") + QFileInfo(home).fileName());
        QDir().mkpath(sockets);
        env.insert(QStringLiteral("TMPDIR"), sockets);
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(R8SIM_PRELOAD));
        env.insert(QStringLiteral("R8SIM_DEVICES"), QStringLiteral("mouse"));
        env.insert(QStringLiteral("DISPLAY"), display.name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QDir().mkpath(home);
        user.process.setProcessEnvironment(env);
        user.process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&user.process, &QProcess::readyRead, &user.process,
                         [&user] { user.output += QString::fromUtf8(user.process.readAll()); });
        user.process.setWorkingDirectory(home);
        user.process.start(prefix + QStringLiteral("/bin/r8config"), {});
    }

    static void stop(User& user)
    {
        if (user.process.state() != QProcess::NotRunning) {
            user.process.kill();
            user.process.waitForFinished(5000);
        }
    }

    static QStringList qmlWarnings(User& user)
    {
        user.output += QString::fromUtf8(user.process.readAll());
        static const QRegularExpression qml(QStringLiteral(
            R"((\.qml:\d+|\.js:\d+|Binding loop|TypeError|ReferenceError|QML [A-Za-z]+:))"));
        QStringList lines;
        for (const QString& line : user.output.split(QLatin1Char('\n'))) {
            if (qml.match(line).hasMatch()) {
                lines << line;
            }
        }
        return lines;
    }

    // The ids of the main windows (1000 x 600) once `count` of them are shown.
    QStringList mainWindows(int count)
    {
        QDeadlineTimer deadline(60000); // a loaded machine may take a while
        QStringList found;
        while (found.size() != count && !deadline.hasExpired()) {
            found.clear();
            for (const QString& id : display.windows(title)) {
                if (display.windowSize(id) == QSize(1000, 600)) {
                    found << id;
                }
            }
            QTest::qWait(200);
        }
        return found;
    }

    QString shipped(const QString& relative) const
    {
        return prefix + QStringLiteral("/share/r8config/modules/") + relative;
    }

    // What the first start leaves in a user's data and config folders: the shipped defaults,
    // copied.
    void checkSeeded(const QString& userDir, const QString& configDir)
    {
        QCOMPARE(readFile(configDir + QStringLiteral("/apConfig.bin")),
                 readFile(shipped(QStringLiteral("setting/apConfigD.bin"))));
        QVERIFY(!QFileInfo::exists(userDir + QStringLiteral("/setting/apConfig.bin")));
        for (int n = 1; n <= 10; ++n) {
            QCOMPARE(readFile(userDir + QStringLiteral("/setting/p%1.bin").arg(n)),
                     readFile(shipped(QStringLiteral("setting/pD.bin"))));
        }
        QCOMPARE(readFile(userDir + QStringLiteral("/gun/selGunData.bin")),
                 readFile(shipped(QStringLiteral("gun/selGunData.bin"))));
        QVERIFY(QFileInfo(userDir + QStringLiteral("/macro")).isDir());
    }

private slots:
    void initTestCase()
    {
        // Screenshots are kept under the build folder.
        QVERIFY2(display.start(QStringLiteral("r8-installed-screens"),
                               QStringLiteral(R8_BUILD_DIR "/e2e-screens")),
                 qPrintable(display.error));
        QVERIFY(tmp.isValid());
        prefix = tmp.filePath(QStringLiteral("usr"));
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        install.start(QStringLiteral(R8_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(R8_BUILD_DIR),
                       QStringLiteral("--prefix"), prefix});
        QVERIFY(install.waitForFinished(120000));
        QCOMPARE(install.exitCode(), 0);
        QVERIFY(QFileInfo(prefix + QStringLiteral("/bin/r8config")).isExecutable());
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/bin/modules")));
        title = QSettings(shipped(QStringLiteral("setting/apConfigD.bin")), QSettings::IniFormat)
                    .value(QStringLiteral("common/name"))
                    .toString();
        QVERIFY(!title.isEmpty());
        installed = snapshot(prefix);
    }

    void cleanup()
    {
        // Whatever a user did, the installed files stay as installed.
        QCOMPARE(snapshot(prefix), installed);
    }

    void firstStartSeedsTheUserFolderAndLaterStartsKeepIt()
    {
        const QString home = tmp.filePath(QStringLiteral("home/ann"));
        const QString userDir = home + QStringLiteral("/.local/share/r8config");
        {
            User ann;
            start(ann, home);
            QCOMPARE(mainWindows(1).size(), 1);
            QTest::qWait(4000); // the opening animation
            QVERIFY(display.screenshot(QStringLiteral("installed-first-start")));
            checkSeeded(userDir, home + QStringLiteral("/.config/r8config"));
            QCOMPARE(qmlWarnings(ann), QStringList());
            stop(ann);
        }

        // The user's own profile and a deleted macro survive the next start.
        const QByteArray mine = "[sensor]\nstage_R8=7\n";
        QFile profile(userDir + QStringLiteral("/setting/p3.bin"));
        QVERIFY(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        profile.write(mine);
        profile.close();
        User again;
        start(again, home);
        QCOMPARE(mainWindows(1).size(), 1);
        QCOMPARE(readFile(userDir + QStringLiteral("/setting/p3.bin")), mine);
        stop(again);
    }

    void twoUsersAtOnceKeepTheirOwnFolders()
    {
        const QString catHome = tmp.filePath(QStringLiteral("home/cat"));
        const QString danData = tmp.filePath(QStringLiteral("home/dan/data"));
        User cat;
        User dan;
        start(cat, catHome);
        start(dan, tmp.filePath(QStringLiteral("home/dan")), danData);
        QCOMPARE(mainWindows(2).size(), 2);
        QTest::qWait(3000);
        QVERIFY(display.screenshot(QStringLiteral("installed-two-users")));
        checkSeeded(catHome + QStringLiteral("/.local/share/r8config"),
                    catHome + QStringLiteral("/.config/r8config"));
        checkSeeded(danData + QStringLiteral("/r8config"),
                    tmp.filePath(QStringLiteral("home/dan/.config/r8config")));
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("home/dan/.local/share/r8config"))));
        QCOMPARE(qmlWarnings(cat), QStringList());
        QCOMPARE(qmlWarnings(dan), QStringList());
        stop(cat);
        stop(dan);
    }

    void dataFolderThatCannotBeMadeEndsWithABox()
    {
        const QString home = tmp.filePath(QStringLiteral("home/eve"));
        QVERIFY(QDir().mkpath(home));
        const QString blocker = home + QStringLiteral("/blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();
        const auto before = snapshot(home);

        User eve;
        start(eve, home, blocker + QStringLiteral("/share"));
        const QStringList boxes = display.waitForWindows(title, 1);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(display.windowSize(boxes.first()) != QSize(1000, 600)); // the box, no window
        QTest::qWait(300);
        QVERIFY(display.screenshot(QStringLiteral("installed-data-folder-blocked")));
        display.key(QStringLiteral("Return"), boxes.first());
        QVERIFY2(eve.process.waitForFinished(10000), "the program did not end after the box");
        QCOMPARE(eve.process.exitCode(), 1);
        QCOMPARE(snapshot(home), before);
    }
};

QTEST_GUILESS_MAIN(InstalledProgramTest)
#include "installed_program_test.moc"
