// Reading the device table and matching enumerated interfaces to its usage pairs.
#include "devinfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <hidapi.h>
#include <list>

namespace {

// An enumeration built in memory, linked in list order as hid_enumerate returns it.
class Enumeration {
public:
    // Only path, usage page and usage are set; every other field stays zero. The path pointer is
    // stored as given, so the caller keeps the string alive for as long as the enumeration is
    // used.
    Enumeration& add(const char* path, unsigned short page, unsigned short usage)
    {
        hid_device_info info{};
        info.path = const_cast<char*>(path);
        info.usage_page = page;
        info.usage = usage;
        nodes.push_back(info);
        return *this;
    }
    // Links the nodes from back to front so that each one's next points to its successor, and
    // returns the first node, or nullptr when nothing was added. Relinking on every call keeps the
    // chain right after further adds.
    const hid_device_info* head()
    {
        hid_device_info* next = nullptr;
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            it->next = next;
            next = &*it;
        }
        return next;
    }

private:
    // A list, so the nodes never move as more are added and the next pointers stay valid.
    std::list<hid_device_info> nodes;
};

// A row carrying two vendor usage pairs: path is expected for FF00/FF00 and path2 for FF01/FF01.
DevInfo mouseRow()
{
    DevInfo row;
    row.usagePage = 0xFF00;
    row.usage = 0xFF00;
    row.usagePage2 = 0xFF01;
    row.usage2 = 0xFF01;
    return row;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class DevInfoTest : public QObject {
    Q_OBJECT
private slots:
    void shippedTable()
    {
        QTemporaryDir dir;
        // The comma-separated product name is split across the rows: "R8 Keyboard" for row 0 and
        // "R8" for row 1.
        writeFile(dir.filePath("apConfig.bin"), "[common]\nproduct_name=R8 Keyboard, R8\n");
        const auto table = r8::readDevInfoTable(r8::kDevInfoResource, dir.filePath("apConfig.bin"));
        QVERIFY(table.isEncode);
        QCOMPARE(table.rows.size(), 2);
        const DevInfo& kb = table.rows[0];
        QCOMPARE(kb.type, 0);
        QCOMPARE(kb.pid, quint16(0x8008));
        QCOMPARE(kb.usagePage, quint16(0xFF01));
        QCOMPARE(kb.usage, quint16(0x0001));
        QCOMPARE(kb.reportLength, 64u);
        QCOMPARE(kb.name, QString("R8 Keyboard"));
        const DevInfo& ms = table.rows[1];
        QCOMPARE(ms.type, 1);
        QCOMPARE(ms.vid, quint16(0x04D9));
        QCOMPARE(ms.pid, quint16(0xA09F));
        QCOMPARE(ms.usagePage2, quint16(0xFF01));
        QCOMPARE(ms.usage2, quint16(0xFF01));
        QCOMPARE(ms.reportLength, 32u); // decimal, while the ids are hexadecimal
        QCOMPARE(ms.name, QString("R8"));
    }

    void missingKeysTakeDefaults()
    {
        QTemporaryDir dir;
        // total asks for two rows while only section 0 exists. vid is read as hexadecimal, so
        // 12345 becomes 0x12345 and is cut to 0x2345. reportLength must be decimal, so "0x20"
        // gives 0, and the absent isEncode key gives false.
        writeFile(dir.filePath("t.ini"), "[common]\ntotal=2\n[0]\nvid=12345\nreportLength=0x20\n");
        const auto table = r8::readDevInfoTable(dir.filePath("t.ini"), dir.filePath("none.bin"));
        QVERIFY(!table.isEncode);
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows[0].vid, quint16(0x2345)); // low 16 bits kept
        QCOMPARE(table.rows[0].reportLength, 0u);     // not a decimal number
        // A row with no section gets type -1, pid 0 and an empty name.
        QCOMPARE(table.rows[1].type, -1);
        QCOMPARE(table.rows[1].pid, quint16(0));
        QVERIFY(table.rows[1].name.isEmpty());
    }

    void emptyOrMissingTable()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("t.ini"), "[common]\ntotal=0\nisEncode=true\n");
        // A table with total=0, a file of binary junk and a missing file each yield no rows, and
        // discovery with an empty argument finds no devices.
        QVERIFY(r8::readDevInfoTable(dir.filePath("t.ini"), {}).rows.isEmpty());
        writeFile(dir.filePath("junk.ini"), QByteArray("\x00\xff[[[=\n\x01", 10));
        QVERIFY(r8::readDevInfoTable(dir.filePath("junk.ini"), {}).rows.isEmpty());
        QVERIFY(r8::readDevInfoTable(dir.filePath("absent.ini"), {}).rows.isEmpty());
        QVERIFY(r8::discoverDevices({}).isEmpty());
    }

    void matching_data()
    {
        // Page and usage are hexadecimal. A path may appear more than once, once for each
        // collection it reports.
        QTest::addColumn<QStringList>("listing"); // "path page usage" per entry
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("path2");
        QTest::newRow("both interfaces")
            << QStringList{"a 0001 0002", "b ff00 ff00", "c ff01 ff01"} << "b"
            << "c";
        QTest::newRow("one path listed per collection")
            << QStringList{"a 0001 0002", "b 000c 0001", "b ff00 ff00", "c ff01 ff01"} << "b"
            << "c";
        QTest::newRow("both pairs on one path") << QStringList{"b ff00 ff00", "b ff01 ff01"} << "b"
                                                << "b";
        // An entry matches only when both its page and its usage equal the pair, so none of these
        // entries is taken.
        QTest::newRow("half a pair does not match")
            << QStringList{"x ff00 0001", "y 0001 ff00", "z ff01 0001"} << ""
            << "";
        QTest::newRow("command interface only") << QStringList{"b ff00 ff00"} << "b"
                                                << "";
        // When two entries match the same pair, the later one in the list wins: d rather than b.
        QTest::newRow("latest of each kind")
            << QStringList{"b ff00 ff00", "c ff01 ff01", "d ff00 ff00"} << "d"
            << "c";
    }
    void matching()
    {
        QFETCH(QStringList, listing);
        QFETCH(QString, path);
        QFETCH(QString, path2);
        Enumeration e;
        // The enumeration holds raw pointers into these byte arrays, so they must outlive e. A
        // list keeps them from moving as more are appended.
        std::list<QByteArray> keep;
        for (const QString& line : listing) {
            const QStringList f = line.split(' ');
            keep.push_back(f[0].toLatin1());
            e.add(keep.back().constData(), f[1].toUShort(nullptr, 16), f[2].toUShort(nullptr, 16));
        }
        const auto paths = r8::matchInterfaces(e.head(), mouseRow());
        QCOMPARE(paths.path, path);
        QCOMPARE(paths.path2, path2);
        // found() holds only when both paths are set, so "command interface only" is not found.
        QCOMPARE(paths.found(), !path.isEmpty() && !path2.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DevInfoTest)
#include "devinfo_test.moc"
