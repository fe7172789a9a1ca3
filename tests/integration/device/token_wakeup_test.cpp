// Waiting for the transfer token: the thread that returns it wakes the waiter, on the GUI
// thread (which handles events meanwhile, so scene handlers and their commands run inside the
// wait) and on any other thread.
#include "link_fixture.h"

#include <QTimer>
#include <thread>

using namespace fixture;
using r8sim::Device;

class TokenWakeupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Hid_Thread> hid;

    static QList<uint8_t> codesSent()
    {
        QList<uint8_t> codes;
        for (const auto& c : r8sim::commands()) {
            codes << c.block[0];
        }
        return codes;
    }

private slots:
    void init()
    {
        resetLink();
        r8sim::attach(Device::Mouse);
        hid = linkTo(Device::Mouse);
    }
    void cleanup()
    {
        hid->transport().waitForPendingWrite();
        hid.reset();
        QCOMPARE(violations(), QString());
        QCOMPARE(r8sim::openHandles(), 0);
    }

    // A click handled while a command waits for the token sends its own command, which waits
    // in turn; every command goes out whole, the waiting ones once the token is back.
    void eventsRunDuringTheWait()
    {
        uchar page[64] = {};
        uchar macro[128] = {};
        bool handled = false;
        QTimer::singleShot(0, [&] {
            handled = true;
            hid->hid_01H_SetReportRate(4);
        });
        hid->hid_12H_SetKeyMatrix(page, 1); // the token is free: returns while it runs
        hid->hid_13H_SetMacroKey(1, macro); // waits; the timer fires meanwhile
        QVERIFY(handled);
        hid->transport().waitForPendingWrite();
        QCOMPARE(codesSent(), (QList<uint8_t>{0x12, 0x01, 0x13}));
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(4));
    }

    void returnedOnAnotherThreadWakesTheGuiThread()
    {
        QVERIFY(hid->waitHidIdle());
        std::thread holder([this] {
            QThread::msleep(50);
            hid->transport().releaseIdle();
        });
        const bool claimed = hid->waitHidIdle();
        holder.join();
        QVERIFY(claimed);
        QVERIFY(!hid->transport().isIdle.load());
        hid->transport().releaseIdle();
    }

    void returnedOnTheGuiThreadWakesAnotherThread()
    {
        QVERIFY(hid->waitHidIdle());
        std::atomic<int> claimed{-1};
        std::thread waiter([&] { claimed = hid->waitHidIdle() ? 1 : 0; });
        QThread::msleep(50);
        QCOMPARE(claimed.load(), -1); // still waiting
        hid->transport().releaseIdle();
        waiter.join();
        QCOMPARE(claimed.load(), 1);
        hid->transport().releaseIdle();
    }

    void anotherThreadStillGivesUpOnAHeldToken()
    {
        QVERIFY(hid->waitHidIdle());
        bool claimed = true;
        std::thread waiter([&] { claimed = hid->waitHidIdle(); });
        waiter.join();
        QVERIFY(!claimed);
        hid->transport().releaseIdle();
    }
};

QTEST_GUILESS_MAIN(TokenWakeupTest)
#include "token_wakeup_test.moc"
