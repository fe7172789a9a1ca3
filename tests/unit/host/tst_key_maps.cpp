/*
 * Checks the key tables that turn platform key reports into usage codes: the sizes of the
 * scan-code and virtual-key maps, that each scan-code entry reaches a nonzero usage code of its
 * own, and, row by row, the results of usbForHookEvent, usbForLinuxKey and mouseCodeForXButton.
 * Each data function lists inputs with the expected code, and its test function fetches one row
 * and compares; an expected 0 means the input is not reported as a key or button.
 */
#include "key_maps.h"

#include <QtTest>

#include <set>

using namespace r8::keys;

class TestKeyMaps : public QObject {
    Q_OBJECT

private slots:
    void mapsAreComplete()
    {
        // Both counts are fixed here, so any edit that changes a table's length must change them
        // too.
        QCOMPARE(scanCodeMap().size(), 105u);
        QCOMPARE(virtualKeyMap().size(), 121u);
        // Every key of the scan-code map reaches a usage code of its own: a physical key is
        // never dropped and never mistaken for another.
        std::set<int> codes;
        for (const ScanEntry& e : scanCodeMap()) {
            const int usb = usbForVirtualKey(e.virtualKey);
            QVERIFY2(usb != 0, qPrintable(QString::number(e.key, 16)));
            // insert gives false in .second when an earlier entry already produced this usage
            // code, which means two physical keys would collapse onto one code; the message names
            // the entry's key in hex.
            QVERIFY2(codes.insert(usb).second, qPrintable(QString::number(e.key, 16)));
        }
    }

    void hookEvents_data()
    {
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("usb");
        // The hook flags decide between keys sharing a scan code: 0x1C is main Enter without the
        // extended flag and keypad Enter with it, 0x45 is Pause or Num Lock, 0x37 is keypad * or
        // Print Screen.
        const uint ext = hookFlagExtended;
        const uint alt = hookFlagAltDown;
        QTest::newRow("Escape") << 0x01u << 0u << 0x29;
        QTest::newRow("A") << 0x1Eu << 0u << 0x04;
        QTest::newRow("main Enter") << 0x1Cu << 0u << 0x28;
        QTest::newRow("keypad Enter") << 0x1Cu << ext << 0x58;
        QTest::newRow("Pause") << 0x45u << 0u << 0x48;
        QTest::newRow("Num Lock") << 0x45u << ext << 0x53;
        QTest::newRow("Ctrl+Break") << 0x46u << ext << 0x48;
        QTest::newRow("Scroll Lock") << 0x46u << 0u << 0x47;
        QTest::newRow("keypad *") << 0x37u << 0u << 0x55;
        QTest::newRow("Print Screen") << 0x37u << ext << 0x46;
        // Scan code 0x54 counts as Print Screen only while the Alt flag is set; the next row shows
        // it gives 0 otherwise.
        QTest::newRow("Alt+Print Screen") << 0x54u << alt << 0x46;
        QTest::newRow("scan 54 without Alt") << 0x54u << 0u << 0;
        QTest::newRow("backslash") << 0x2Bu << 0u << 0x31;
        QTest::newRow("102nd key") << 0x56u << 0u << 0x64;
        QTest::newRow("left Shift") << 0x2Au << 0u << 0xE1;
        QTest::newRow("right Shift") << 0x36u << ext << 0xE5;
        // Right Shift is recognised only with the extended flag; the same scan code without it
        // gives 0.
        QTest::newRow("right Shift without flag") << 0x36u << 0u << 0;
        QTest::newRow("left Ctrl") << 0x1Du << 0u << 0xE0;
        QTest::newRow("right Ctrl") << 0x1Du << ext << 0xE4;
        QTest::newRow("left Alt") << 0x38u << 0u << 0xE2;
        QTest::newRow("right Alt") << 0x38u << ext << 0xE6;
        QTest::newRow("left Windows") << 0x5Bu << ext << 0xE3;
        QTest::newRow("right Windows") << 0x5Cu << ext << 0xE7;
        QTest::newRow("Menu") << 0x5Du << ext << 0x65;
        QTest::newRow("keypad 7") << 0x47u << 0u << 0x5F;
        QTest::newRow("Home") << 0x47u << ext << 0x4A;
        QTest::newRow("keypad .") << 0x53u << 0u << 0x63;
        QTest::newRow("Delete") << 0x53u << ext << 0x4C;
        QTest::newRow("keypad /") << 0x35u << ext << 0x54;
        QTest::newRow("F12") << 0x58u << 0u << 0x45;
        QTest::newRow("F23") << 0x6Eu << 0u << 0x72;
        // Flag bits other than extended and Alt leave the result unchanged.
        QTest::newRow("extra flags ignored") << 0x1Eu << 0x90u << 0x04;
        QTest::newRow("unknown scan code") << 0x59u << 0u << 0;
        // Scan codes wider than a byte give 0 rather than being cut down: 0x11E kept to its low
        // byte would read as 0x1E, the A key.
        QTest::newRow("scan code above 255") << 0x11Eu << 0u << 0;
    }

    void hookEvents()
    {
        QFETCH(uint, scanCode);
        QFETCH(uint, flags);
        QFETCH(int, usb);
        QCOMPARE(int(usbForHookEvent(scanCode, flags)), usb);
    }

    // The rows end with Linux key numbers that must give 0: a key the maps lack, a number with no
    // key, the reserved 0, a media key and a value far past any table.
    void linuxKeys_data()
    {
        QTest::addColumn<uint>("linuxKey");
        QTest::addColumn<int>("usb");
        QTest::newRow("Escape") << 1u << 0x29;
        QTest::newRow("1") << 2u << 0x1E;
        QTest::newRow("0") << 11u << 0x27;
        QTest::newRow("Enter") << 28u << 0x28;
        QTest::newRow("keypad Enter") << 96u << 0x58;
        QTest::newRow("backslash") << 43u << 0x31;
        QTest::newRow("left Shift") << 42u << 0xE1;
        QTest::newRow("right Shift") << 54u << 0xE5;
        QTest::newRow("keypad *") << 55u << 0x55;
        QTest::newRow("Num Lock") << 69u << 0x53;
        QTest::newRow("Scroll Lock") << 70u << 0x47;
        QTest::newRow("keypad .") << 83u << 0x63;
        QTest::newRow("102nd key") << 86u << 0x64;
        QTest::newRow("F12") << 88u << 0x45;
        QTest::newRow("right Ctrl") << 97u << 0xE4;
        QTest::newRow("Print Screen") << 99u << 0x46;
        QTest::newRow("right Alt") << 100u << 0xE6;
        QTest::newRow("Up") << 103u << 0x52;
        QTest::newRow("Delete") << 111u << 0x4C;
        QTest::newRow("Pause") << 119u << 0x48;
        QTest::newRow("left Windows") << 125u << 0xE3;
        QTest::newRow("right Windows") << 126u << 0xE7;
        QTest::newRow("Menu") << 127u << 0x65;
        QTest::newRow("F23") << 193u << 0x72;
        QTest::newRow("F13 (not in the maps)") << 183u << 0;
        QTest::newRow("code 84 (no key)") << 84u << 0;
        QTest::newRow("reserved 0") << 0u << 0;
        QTest::newRow("mute (media key)") << 113u << 0;
        QTest::newRow("beyond any key") << 100000u << 0;
    }

    void linuxKeys()
    {
        QFETCH(uint, linuxKey);
        QFETCH(int, usb);
        QCOMPARE(int(usbForLinuxKey(linuxKey)), usb);
    }

    // X numbers the buttons left 1, middle 2, right 3, while these codes put right (0xF1) before
    // middle (0xF2); wheel steps and the back button give 0, so they are not reported as buttons.
    void xButtons_data()
    {
        QTest::addColumn<uint>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("left") << 1u << 0xF0;
        QTest::newRow("middle") << 2u << 0xF2;
        QTest::newRow("right") << 3u << 0xF1;
        QTest::newRow("wheel up") << 4u << 0;
        QTest::newRow("wheel down") << 5u << 0;
        QTest::newRow("back") << 8u << 0;
    }

    void xButtons()
    {
        QFETCH(uint, button);
        QFETCH(int, code);
        QCOMPARE(int(mouseCodeForXButton(button)), code);
    }
};

QTEST_APPLESS_MAIN(TestKeyMaps)
#include "tst_key_maps.moc"
