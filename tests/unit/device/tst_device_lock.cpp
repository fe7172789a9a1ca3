// The lock that keeps two programs off the mouse at the same moment. Two DeviceLock objects on
// one file behave as two programs: the kernel's file lock belongs to each open file.
#include "device_lock.h"
#include "hid_transport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class DeviceLockTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString lockPath() const { return dir.filePath(QStringLiteral("device.lock")); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The transport's lock is the one named here, shared with the "other program" below.
        qputenv("R8_DEVICE_LOCK", QFile::encodeName(lockPath()));
        QCOMPARE(DeviceLock::instance().path(), lockPath());
    }

    void exclusiveBetweenProgramsAndCountedWithin()
    {
        DeviceLock mine(lockPath());
        DeviceLock other(lockPath());
        QVERIFY(mine.tryAcquire());
        QVERIFY(mine.tryAcquire()); // nested: the token inside a longer hold
        QVERIFY(!other.tryAcquire());
        QVERIFY(!other.acquire(20));
        mine.release();
        QVERIFY2(!other.tryAcquire(), "still held once");
        mine.release();
        QVERIFY(other.acquire(1000));
        QVERIFY(!mine.tryAcquire());
        other.release();
        QVERIFY(!other.isHeld());
        QVERIFY(mine.tryAcquire());
        mine.release();
    }

    // A program that dies holding the lock does not keep the mouse from the others.
    void diesHolding()
    {
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            DeviceLock held(lockPath());
            const char ok = held.tryAcquire() ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            for (;;)
                pause();
        }
        char got = 0;
        QCOMPARE(read(ready[0], &got, 1), ssize_t(1));
        QCOMPARE(got, '1');
        DeviceLock mine(lockPath());
        QVERIFY(!mine.tryAcquire());
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        QVERIFY(mine.acquire(2000));
        mine.release();
        close(ready[0]);
        close(ready[1]);
    }

    // The transport's token waits for another program's exchange to end, and takes the mouse
    // only then; the GUI thread handles events meanwhile.
    void tokenWaitsForOtherProgram()
    {
        HidTransport transport;
        DeviceLock other(lockPath());
        QVERIFY(other.tryAcquire());
        bool otherDone = false;
        QTimer::singleShot(60, [&] {
            otherDone = true;
            other.release();
        });
        QVERIFY(transport.waitHidIdle());
        QVERIFY(otherDone);
        QVERIFY(!other.tryAcquire());
        transport.releaseIdle();
        QVERIFY(other.tryAcquire());
        other.release();
    }
};

QTEST_GUILESS_MAIN(DeviceLockTest)
#include "tst_device_lock.moc"
