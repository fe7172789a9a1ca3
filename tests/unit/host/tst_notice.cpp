/*
 * Tests the checks that turn a received notice into text. validateNotice takes a tag, a data
 * buffer and a claimed length and yields text only when every check passes; encodeNoticeFrame and
 * decodeNoticeFrame wrap and unwrap text as one byte frame; noticeSocketName derives a name from a
 * window title. Each data function supplies inputs with the expected outcome, and its test
 * compares has_value with that outcome and, on acceptance, the text.
 */
#include "notice.h"

#include <QRegularExpression>
#include <QtTest>

// Notice validation: only the notice tag with the exact UTF-8 length of its text is accepted;
// everything else is dropped without reading past the data.
class TestNotice : public QObject {
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<quint64>("tag");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint64>("length");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        const quint64 tag = r8::noticeTag;
        // "Gerät ✓" has 7 characters but 10 UTF-8 bytes (ä takes 2, ✓ takes 3), so the row
        // claiming umlaut.size() passes and the row claiming 7 fails.
        const QByteArray umlaut = QString("Gerät ✓").toUtf8();
        QTest::newRow("demo notice") << tag << QByteArray("===== Demo Mode =====\0", 22)
                                     << quint64(21) << true << "===== Demo Mode =====";
        QTest::newRow("multi-byte text")
            << tag << umlaut + '\0' << quint64(umlaut.size()) << true << "Gerät ✓";
        // The claimed length leaves out the terminating NUL: "hello" with length 6 is refused.
        QTest::newRow("length counts the NUL")
            << tag << QByteArray("hello\0", 6) << quint64(6) << false << "";
        QTest::newRow("length in characters, not bytes")
            << tag << umlaut + '\0' << quint64(7) << false << "";
        // A length of 1000 over a 3-byte buffer must be refused without reading past the buffer.
        QTest::newRow("length too large")
            << tag << QByteArray("hi\0", 3) << quint64(1000) << false << "";
        QTest::newRow("other tag")
            << quint64(0x2510) << QByteArray("hello\0", 6) << quint64(5) << false << "";
        // The tag is compared across all 64 bits, so matching the low 32 bits alone is not enough.
        QTest::newRow("tag in the high bits")
            << (quint64(1) << 32 | tag) << QByteArray("hello\0", 6) << quint64(5) << false << "";
        QTest::newRow("no NUL within the data")
            << tag << QByteArray("hello") << quint64(5) << true << "hello";
        // Text stops at the first NUL and the claimed length must equal the bytes before it:
        // "ab\0cd" passes with 2 and fails with 5.
        QTest::newRow("text ends at an early NUL")
            << tag << QByteArray("ab\0cd", 5) << quint64(2) << true << "ab";
        QTest::newRow("early NUL, full length claimed")
            << tag << QByteArray("ab\0cd", 5) << quint64(5) << false << "";
        QTest::newRow("invalid UTF-8")
            << tag << QByteArray("\xff\xfe\0", 3) << quint64(2) << false << "";
        QTest::newRow("empty text") << tag << QByteArray("\0", 1) << quint64(0) << true << "";
        // An empty buffer with length 0 is accepted as empty text, not refused.
        QTest::newRow("no data at all") << tag << QByteArray() << quint64(0) << true << "";
    }

    void validate()
    {
        QFETCH(quint64, tag);
        QFETCH(QByteArray, data);
        QFETCH(quint64, length);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        const auto result = r8::validateNotice(tag, data, length);
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, text);
    }

    void frames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::newRow("demo notice")
            << r8::encodeNoticeFrame("===== Demo Mode =====") << true << "===== Demo Mode =====";
        QTest::newRow("multi-byte") << r8::encodeNoticeFrame("Мышь 鼠标") << true << "Мышь 鼠标";
        QTest::newRow("empty text") << r8::encodeNoticeFrame("") << true << "";
        // As these rows show, a frame is an 8-byte header, the tag first with its low byte first,
        // then the text's byte length without the NUL, then the text; a header with length 0
        // decodes to empty text.
        QTest::newRow("header only") << QByteArray("\x0f\x25\0\0\0\0\0\0", 8) << true << "";
        QTest::newRow("byte length counts the NUL")
            << QByteArray("\x0f\x25\0\0\x03\0\0\0ab\0", 11) << false << "";
        QTest::newRow("other tag") << QByteArray("\x10\x25\0\0\x02\0\0\0ab\0", 11) << false << "";
        QTest::newRow("tag big-endian")
            << QByteArray("\0\0\x25\x0f\x02\0\0\0ab\0", 11) << false << "";
        // Anything shorter than the 8-byte header is refused, including an empty array.
        QTest::newRow("empty") << QByteArray() << false << "";
        QTest::newRow("7 bytes") << QByteArray("\x0f\x25\0\0\0\0\0", 7) << false << "";
        QTest::newRow("garbage") << QByteArray("\xde\xad\xbe\xef\xff\xff\xff\xff\x01\x02", 10)
                                 << false << "";
        // maxNoticeFrame characters of text plus the header make a frame larger than
        // decodeNoticeFrame allows, so it must be refused.
        QByteArray huge = r8::encodeNoticeFrame(QString(r8::maxNoticeFrame, 'x'));
        QTest::newRow("larger than a notice may be") << huge << false << "";
    }

    void frames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        const auto result = r8::decodeNoticeFrame(frame);
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, text);
    }

    void socketNames()
    {
        const QStringList titles = {"R8",
                                    "R8 Gaming Mouse",
                                    "R8/Gaming",
                                    "R8_Gaming",
                                    "R8 Gaming",
                                    "../../etc/passwd",
                                    "",
                                    "Мышь",
                                    "Мыш",
                                    QString(500, 'a'),
                                    QString(500, 'a') + 'b',
                                    QString::fromUtf8("a\0b", 3)};
        // Each name may hold only letters, digits, dot, underscore and hyphen and be 1 to 80 long,
        // even for an empty title, Cyrillic text, 500-character titles or an embedded NUL.
        const QRegularExpression safe("^[A-Za-z0-9._-]{1,80}$");
        QSet<QString> names;
        for (const QString& title : titles) {
            const QString name = r8::noticeSocketName(title);
            QVERIFY2(safe.match(name).hasMatch(), qPrintable(name));
            // The same title must give the same name on every call.
            QCOMPARE(r8::noticeSocketName(title), name);
            names.insert(name);
        }
        // Names must stay distinct even for titles a plain character replacement would merge, such
        // as "R8 Gaming", "R8_Gaming" and "R8/Gaming", or two titles differing only after 500
        // characters.
        QCOMPARE(names.size(), titles.size());
    }
};

QTEST_APPLESS_MAIN(TestNotice)
#include "tst_notice.moc"
