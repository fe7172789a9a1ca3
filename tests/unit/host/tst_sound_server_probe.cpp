/*
 * Tests r8::soundServerMayBeReachable on made-up systems. Each row of answers gives an environment
 * and files; the test writes the files under a temporary root, and SoundServerPlaces points the
 * probe at that root, answers variable lookups from the row's map and fixes the user id at 1000.
 * Rows cover server variables, remote X sessions, the system, user and legacy client
 * configurations with their .d folders, sockets in the various runtime folders, and a daemon the
 * client could start. A further test shows that a configuration which cannot be read counts as one
 * that sets something.
 */
#include "sound_server_probe.h"

#include <QtTest>

// Each row is a system of its own: files under a temporary root and an environment. Only a
// system where nothing could lead the client to a server is answered with no.
class TestSoundServerProbe : public QObject {
    Q_OBJECT

    static void write(const QString& path, const QByteArray& text)
    {
        // Parent folders are made first, so rows can name nested paths such as
        // etc/pulse/client.conf.d/00-x.conf; a failed QVERIFY here returns from write only, but
        // the failure is still recorded for the running test.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty content still makes the file, which is how rows give sockets such as
        // rt/pulse/native: only their existence matters.
        file.write(text);
    }

private slots:
    void answers_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value, $ROOT replaced by the root
        QTest::addColumn<QStringList>("files");       // path=content, under the root
        QTest::addColumn<bool>("mayBeReachable");

        // HOME points into the root so user configuration paths resolve under it; the row without
        // it checks that a missing HOME still answers.
        const QString home = QStringLiteral("HOME=$ROOT/home");
        // The packaged configuration: comments only.
        const QString packaged = QStringLiteral("etc/pulse/client.conf=; default-server =\n# "
                                                "autospawn = yes\n\n   ; daemon-binary = x\n");

        // The packaged file alone answers no, so lines starting with ; or #, blank lines and lines
        // indented before a comment sign set nothing.
        QTest::newRow("nothing anywhere") << QStringList{home} << QStringList{packaged} << false;
        QTest::newRow("no home, no configuration") << QStringList{} << QStringList{} << false;
        QTest::newRow("server in the environment")
            << QStringList{home, "PULSE_SERVER=tcp:host"} << QStringList{packaged} << true;
        QTest::newRow("remote X session")
            << QStringList{home, "SSH_CONNECTION=1 2 3 4", "DISPLAY=:10"} << QStringList{} << true;
        // SSH_CONNECTION by itself answers no; only together with DISPLAY, as in the row above,
        // does it answer yes.
        QTest::newRow("ssh without X")
            << QStringList{home, "SSH_CONNECTION=1 2 3 4"} << QStringList{} << false;
        QTest::newRow("system configuration sets something")
            << QStringList{home} << QStringList{"etc/pulse/client.conf=default-server = h\n"}
            << true;
        QTest::newRow("system .d part")
            << QStringList{home}
            << QStringList{packaged, "etc/pulse/client.conf.d/00-x.conf=autospawn = no\n"} << true;
        // A .d file holding only comments counts for nothing, the same as the main file.
        QTest::newRow(".d part with comments only")
            << QStringList{home} << QStringList{packaged, "etc/pulse/client.conf.d/a.conf=# x\n"}
            << false;
        QTest::newRow("user configuration")
            << QStringList{home} << QStringList{"home/.config/pulse/client.conf=autospawn=yes"}
            << true;
        QTest::newRow("user configuration under XDG_CONFIG_HOME")
            << QStringList{home, "XDG_CONFIG_HOME=$ROOT/cfg"}
            << QStringList{"cfg/pulse/client.conf=default-server=x"} << true;
        QTest::newRow("legacy user configuration")
            << QStringList{home} << QStringList{"home/.pulse/client.conf=default-server=x"} << true;
        QTest::newRow("configuration named in the environment")
            << QStringList{home, "PULSE_CLIENTCONFIG=$ROOT/elsewhere.conf"}
            << QStringList{"elsewhere.conf=default-server=x"} << true;
        QTest::newRow("socket in the runtime folder")
            << QStringList{home, "XDG_RUNTIME_DIR=$ROOT/rt"} << QStringList{"rt/pulse/native="}
            << true;
        // Other files in the runtime folder do not count; only pulse/native does.
        QTest::newRow("runtime folder without a socket")
            << QStringList{home, "XDG_RUNTIME_DIR=$ROOT/rt"} << QStringList{"rt/pulse/pid=1"}
            << false;
        QTest::newRow("socket in PULSE_RUNTIME_PATH")
            << QStringList{home, "PULSE_RUNTIME_PATH=$ROOT/p"} << QStringList{"p/native="} << true;
        // The 1000 in this path matches the uid that answers sets.
        QTest::newRow("socket of the user's login session")
            << QStringList{home} << QStringList{"run/user/1000/pulse/native="} << true;
        QTest::newRow("system-wide server")
            << QStringList{home} << QStringList{"run/pulse/native="} << true;
        QTest::newRow("system-wide server, old path")
            << QStringList{home} << QStringList{"var/run/pulse/native="} << true;
        // A folder whose name ends in -runtime inside the user's pulse configuration folder.
        QTest::newRow("socket in the machine's runtime folder")
            << QStringList{home} << QStringList{"home/.config/pulse/0123abcd-runtime/native="}
            << true;
        QTest::newRow("daemon the client could start")
            << QStringList{home} << QStringList{"usr/bin/pulseaudio="} << true;
        // Every PATH entry is searched: the first names a folder that does not exist, the second
        // holds the daemon.
        QTest::newRow("daemon on the PATH") << QStringList{home, "PATH=$ROOT/none:$ROOT/opt/bin"}
                                            << QStringList{"opt/bin/pulseaudio="} << true;
        // The row has no files, so naming the daemon in PULSE_BINARY is enough for yes.
        QTest::newRow("daemon named in the environment")
            << QStringList{home, "PULSE_BINARY=/x/pa"} << QStringList{} << true;
    }

    void answers()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, files);
        QFETCH(bool, mayBeReachable);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        QHash<QByteArray, QByteArray> env;
        for (const QString& entry : environment) {
            // section(u'=', 1) keeps everything after the first '=', so values may contain '='
            // themselves.
            QString value = entry.section(u'=', 1);
            // Only values are rewritten, so variables name paths inside this row's own temporary
            // root.
            value.replace(QStringLiteral("$ROOT"), root.path());
            env.insert(entry.section(u'=', 0, 0).toUtf8(), value.toUtf8());
        }
        // Path and content split at the first '=': "home/.config/pulse/client.conf=autospawn=yes"
        // writes "autospawn=yes" to home/.config/pulse/client.conf.
        for (const QString& file : files)
            write(root.filePath(file.section(u'=', 0, 0)), file.section(u'=', 1).toUtf8());

        r8::SoundServerPlaces places;
        // Captures env by reference and returns an empty QByteArray for names the row does not
        // set; places is used only within this function.
        places.env = [&env](const char* name) { return env.value(name); };
        places.systemRoot = root.path();
        places.uid = 1000;
        // Every variable lookup goes through the env callback, so the real process environment
        // plays no part in the answer.
        QCOMPARE(r8::soundServerMayBeReachable(places), mayBeReachable);
    }

    // A configuration that cannot be read (here a folder where the file should be) might name a
    // server.
    void unreadableConfigurationCountsAsSettings()
    {
        QTemporaryDir root;
        // mkpath makes client.conf a folder, so opening it as a file fails.
        QVERIFY(QDir(root.path()).mkpath("etc/pulse/client.conf"));
        r8::SoundServerPlaces places;
        // No variables at all, so only the unreadable configuration can make the answer yes.
        places.env = [](const char*) { return QByteArray(); };
        places.systemRoot = root.path();
        QVERIFY(r8::soundServerMayBeReachable(places));
    }
};

// A QCoreApplication-based main; the probe needs only file and folder access.
QTEST_GUILESS_MAIN(TestSoundServerProbe)
#include "tst_sound_server_probe.moc"
