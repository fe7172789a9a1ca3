/*
 * Drives r8::sendNotice against r8::NoticeServer over a real local socket whose name
 * r8::noticeSocketName derives from a title. Each case makes a fresh title and usually a server
 * whose handler collects the texts shown. It then sends either proper notices or raw bytes through
 * sendRaw, and lets the event loop run with QTRY so the server can read. Servers live on the
 * stack, so leaving a block closes them; the socket-file and late-delivery cases rely on this.
 */
#include "notice.h"
#include "notice_server.h"

#include <QDir>
#include <QLocalSocket>
#include <QUuid>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The notice channel over a real local socket: what a sender delivers, what is dropped, and
// how the name is shared between instances.
class TestNoticeChannel : public QObject {
    Q_OBJECT

    // A title of its own for every case, so runs never meet each other's sockets.
    static QString uniqueTitle() { return "R8 test " + QUuid::createUuid().toString(); }

    // Writes the bytes with no framing of its own. A failed QVERIFY here returns from this helper
    // only, though the test is still marked failed.
    static void sendRaw(const QString& title, const QByteArray& bytes, bool close = true)
    {
        auto* socket = new QLocalSocket;
        socket->connectToServer(r8::noticeSocketName(title));
        QVERIFY(socket->waitForConnected(1000));
        socket->write(bytes);
        socket->waitForBytesWritten(1000);
        if (close) {
            socket->disconnectFromServer();
            delete socket;
        } else {
            // Parenting to the application keeps the connection open for the rest of the test: an
            // idle sender the server must not wait on.
            socket->setParent(qApp); // left open until the test ends
        }
    }

private slots:
    void deliversValidNotices()
    {
        const QString title = uniqueTitle();
        r8::NoticeServer server;
        QStringList shown;
        server.setHandler([&](const QString& text) { shown.append(text); });
        QVERIFY(server.listen(title));

        // Sent from the receiving thread itself, as the program sends its own demo notice.
        QVERIFY(r8::sendNotice(title, "===== Demo Mode ====="));
        // Non-ASCII text must reach the handler unchanged, and notices arrive in the order sent.
        QVERIFY(r8::sendNotice(title, "Мышь ✓"));
        QTRY_COMPARE(shown, (QStringList{"===== Demo Mode =====", "Мышь ✓"}));
    }

    void dropsInvalidFrames()
    {
        const QString title = uniqueTitle();
        r8::NoticeServer server;
        QStringList shown;
        server.setHandler([&](const QString& text) { shown.append(text); });
        QVERIFY(server.listen(title));

        // The two eleven-byte frames both carry "ab" with a trailing NUL. They differ from each
        // other only in their first byte and their length field.
        sendRaw(title, QByteArray("\x10\x25\0\0\x02\0\0\0ab\0", 11)); // other tag
        sendRaw(title, QByteArray("\x0f\x25\0\0\x03\0\0\0ab\0", 11)); // length counts NUL
        sendRaw(title, QByteArray("\x0f\x25\0", 3));                  // short
        sendRaw(title, QByteArray());                                 // nothing at all
        // One hundred bytes beyond the largest frame the server accepts.
        sendRaw(title, QByteArray(r8::maxNoticeFrame + 100, '\x0f')); // flood
        sendRaw(title, "idle", false); // a sender that never finishes
        // A proper notice must still get through while the idle sender stays connected.
        QVERIFY(r8::sendNotice(title, "after the garbage"));
        QTRY_COMPARE(shown, QStringList{"after the garbage"});
        // Waiting again shows that nothing from the bad frames turns up late.
        QTest::qWait(100);
        QCOMPARE(shown, QStringList{"after the garbage"});
        QVERIFY(server.isListening());
    }

    void nobodyListening()
    {
        // With no server under the name, sendNotice reports failure.
        QVERIFY(!r8::sendNotice(uniqueTitle(), "lost"));
        r8::NoticeServer server;
        QVERIFY(server.listen(uniqueTitle()));
        server.close();
        QVERIFY(!server.isListening());
    }

    void followsTheTitle()
    {
        const QString first = uniqueTitle();
        const QString second = uniqueTitle();
        r8::NoticeServer server;
        QStringList shown;
        server.setHandler([&](const QString& text) { shown.append(text); });
        QVERIFY(server.listen(first));
        // Listening under a new title moves the server, so the old name no longer reaches it.
        QVERIFY(server.listen(second));
        QVERIFY(!r8::sendNotice(first, "old title"));
        QVERIFY(r8::sendNotice(second, "new title"));
        QTRY_COMPARE(shown, QStringList{"new title"});
    }

    void secondInstanceLeavesTheNameToTheFirst()
    {
        const QString title = uniqueTitle();
        r8::NoticeServer first;
        r8::NoticeServer second;
        QStringList firstShown;
        QStringList secondShown;
        first.setHandler([&](const QString& text) { firstShown.append(text); });
        second.setHandler([&](const QString& text) { secondShown.append(text); });
        QVERIFY(first.listen(title));
        // A name already served is refused, so the second instance receives nothing.
        QVERIFY(!second.listen(title));
        QVERIFY(r8::sendNotice(title, "to the first"));
        QTRY_COMPARE(firstShown, QStringList{"to the first"});
        QVERIFY(secondShown.isEmpty());
    }

    void takesOverALeftoverSocketFile()
    {
        // An instance that crashed leaves its socket file behind, with nobody listening.
        const QString title = uniqueTitle();
        // A bare local-socket name is placed in the temporary folder, so this is the path the
        // server's socket file takes.
        const QByteArray path =
            QDir(QDir::tempPath()).filePath(r8::noticeSocketName(title)).toLocal8Bit();
        // Binding and closing without unlinking leaves the file on disk with nobody listening.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // qstrncpy cuts the path to fit sun_path and always ends it with NUL.
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));

        r8::NoticeServer server;
        QStringList shown;
        server.setHandler([&](const QString& text) { shown.append(text); });
        // listen must take over the stale file instead of failing on it.
        QVERIFY(server.listen(title));
        QVERIFY(r8::sendNotice(title, "back again"));
        QTRY_COMPARE(shown, QStringList{"back again"});
    }

    // Only the user may connect: the socket file admits nobody else, and is gone once the
    // server closes.
    void socketIsTheUsersOwn()
    {
        const QString title = uniqueTitle();
        const QString path = QDir(QDir::tempPath()).filePath(r8::noticeSocketName(title));
        {
            r8::NoticeServer server;
            QVERIFY(server.listen(title));
            const QFileInfo socket(path);
            QVERIFY(socket.exists());
            QCOMPARE(socket.ownerId(), ::getuid());
            QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
        }
        // Leaving the block closed the server, which leaves neither the socket file nor anything
        // else starting with its name.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QDir(QDir::tempPath())
                    .entryList({r8::noticeSocketName(title) + "*"}, QDir::AllEntries | QDir::System)
                    .isEmpty());
    }

    void serverGoneBeforeDelivery()
    {
        const QString title = uniqueTitle();
        int calls = 0;
        {
            r8::NoticeServer server;
            server.setHandler([&](const QString&) { ++calls; });
            QVERIFY(server.listen(title));
            // The send succeeds while the server exists, but the server is destroyed before the
            // event loop runs, so the handler must never fire.
            QVERIFY(r8::sendNotice(title, "never shown"));
        }
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestNoticeChannel)
#include "tst_notice_channel.moc"
