// The per-application profile rules: what a person writes, what is read, and edits that keep
// the person's lines.
#include "app_rules.h"
#include "rules_file.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>

class AppRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row parses one text and asks for the profile of a list of names. The file writes
    // profiles as 1 to 10 and profileFor returns them from 0, so a rule written as 2 expects 1 and
    // one written as 10 expects 9.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("profile"); // 0..9, -1 none
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("error"); // "line: text", empty when none
        // One text serves the first five rows: a comment line, both settings, plain rules, a
        // comment after a value, and two quoted names, one spelled like the default setting and
        // one with a space.
        const QByteArray file = "# mine\nenabled = yes\ndefault = 1\nfirefox = 2\n"
                                "Steam = 10   # games\n\"default\" = 4\n\"My App\" = 5\n";
        QTest::newRow("app id") << file << QStringList{"firefox"} << 1 << true << QString();
        // The first name has no rule, so the second is tried, and it matches the rule written with
        // a capital letter.
        QTest::newRow("class, any case")
            << file << QStringList{"steamwebhelper", "steam"} << 9 << true << QString();
        // Quoting makes "default" an application name, so its rule (4, read as 3) and the default
        // setting (1, read as 0) both hold.
        QTest::newRow("quoted name like a setting")
            << file << QStringList{"default"} << 3 << true << QString();
        QTest::newRow("quoted with a space")
            << file << QStringList{"My App"} << 4 << true << QString();
        // Names without a rule fall back to the default line, written as 1 and read as 0.
        QTest::newRow("no rule: the default")
            << file << QStringList{"xterm", "XTerm"} << 0 << true << QString();
        QTest::newRow("no default: none")
            << QByteArray("firefox = 2\n") << QStringList{"foot"} << -1 << false << QString();
        // Names match without regard to case, so the later line A = 3 replaces a = 2 and reads as
        // 2.
        QTest::newRow("later line wins")
            << QByteArray("a = 2\nA = 3\n") << QStringList{"a"} << 2 << false << QString();
        QTest::newRow("profile out of range keeps the lines before")
            << QByteArray("enabled = yes\nfirefox = 2\nfoot = 11\ngimp = 3\n")
            << QStringList{"firefox"} << 1 << true
            << QStringLiteral("3: \"11\" is not a profile (1-10)");
        QTest::newRow("rules after a broken line are not guessed at")
            << QByteArray("firefox 2\ngimp = 3\n") << QStringList{"gimp"} << -1 << false
            << QStringLiteral("1: expected \"application = profile\"");
        QTest::newRow("open quote")
            << QByteArray("enabled = yes\n\"gimp = 3\n") << QStringList{"gimp"} << -1 << true
            << QStringLiteral("2: a quote is not closed");
        QTest::newRow("bad switch") << QByteArray("enabled = maybe\n") << QStringList{} << -1
                                    << false << QStringLiteral("1: \"enabled\" takes yes or no");
        // An empty text gives no rules, no default, a disabled switch and no error.
        QTest::newRow("empty file") << QByteArray() << QStringList{"a"} << -1 << false << QString();
        QTest::newRow("garbage bytes")
            << QByteArray("\xff\xfe\x00=\x01", 5) << QStringList{"a"} << -1 << false
            << QStringLiteral("1: \"\x01\" is not a profile (1-10)");
    }
    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, names);
        QFETCH(int, profile);
        QFETCH(bool, enabled);
        QFETCH(QString, error);
        const r8::RulesRead read = r8::parseRules(text);
        // value_or(-1) turns an empty optional into the table's "none".
        QCOMPARE(read.rules.profileFor(names).value_or(-1), profile);
        QCOMPARE(read.rules.enabled, enabled);
        QString got;
        // Only the first error is compared, formatted as "line: text" like the error column.
        if (!read.errors.isEmpty())
            got = QStringLiteral("%1: %2")
                      .arg(read.errors.first().line)
                      .arg(read.errors.first().text);
        QCOMPARE(got, error);
    }

    void editsKeepThePersonsLines()
    {
        QByteArray text = "# my rules\nenabled = no\nfirefox = 2 # browser\n\ngimp = 3\n";
        // Profiles passed to withRule count from 0 and are written from 1. The existing rule's
        // line is rewritten in place with the name spelled as passed and 6 written as 7, and its
        // trailing comment is dropped.
        text = r8::withRule(text, QStringLiteral("FIREFOX"), 6);
        // A new rule is appended. A name with a space is written in quotes, and profile 0 is
        // written as 1.
        text = r8::withRule(text, QStringLiteral("My Game"), 0);
        // Removing a rule drops its whole line, and the blank line above it stays.
        text = r8::withoutRule(text, QStringLiteral("gimp"));
        text = r8::withSetting(text, QStringLiteral("enabled"), QStringLiteral("yes"));
        // Setting values are written as given, not shifted, so "2" reads back as default profile
        // 1. An existing setting line is changed in place, and a missing one is appended.
        text = r8::withSetting(text, QStringLiteral("default"), QStringLiteral("2"));
        QCOMPARE(text, QByteArray("# my rules\nenabled = yes\nFIREFOX = 7\n\n\"My Game\" = 1\n"
                                  "default = 2\n"));
        const r8::RulesRead read = r8::parseRules(text);
        QVERIFY(read.errors.isEmpty());
        QCOMPARE(read.rules.profileFor({QStringLiteral("my game")}).value_or(-1), 0);
        QCOMPARE(read.rules.profileFor({QStringLiteral("firefox")}).value_or(-1), 6);
        // A rule for an application named like a setting survives the round trip.
        text = r8::withRule(text, QStringLiteral("default"), 8);
        QCOMPARE(r8::parseRules(text).rules.profileFor({QStringLiteral("default")}).value_or(-1),
                 8);
        QCOMPARE(r8::parseRules(text).rules.defaultProfile.value_or(-1), 1);
    }

    // The file is read again when something else changes it; a change that breaks it is named
    // with its line and the rules in force stay.
    void fileFollowsChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rules.conf"));
        // The file does not exist yet, so the object starts with no rules and no problem.
        r8::RulesFile rules(path);
        QVERIFY(rules.rules().rules.isEmpty());
        QVERIFY(rules.problem().isEmpty());
        QSignalSpy changed(&rules, &r8::RulesFile::changed);

        // addRule and setEnabled put their change in force at once, without waiting for a re-read.
        QVERIFY(rules.addRule(QStringLiteral("firefox"), 1));
        QVERIFY(rules.setEnabled(true));
        QCOMPARE(rules.rules().profileFor({QStringLiteral("firefox")}).value_or(-1), 1);
        QVERIFY(rules.rules().enabled);

        const auto writeBehind = [&](const QByteArray& text) {
            // As an editor does: a new file renamed over the old one.
            QFile next(path + QStringLiteral(".new"));
            QVERIFY(next.open(QIODevice::WriteOnly));
            next.write(text);
            next.close();
            // Removing the old file before the rename makes the path vanish for a moment, and the
            // object must still pick up the new file.
            QFile::remove(path);
            QVERIFY(QFile::rename(next.fileName(), path));
        };
        changed.clear();
        writeBehind("enabled = yes\nfirefox = 3\ngimp = 4\n");
        // QTRY runs the event loop while it polls, giving the object up to five seconds to notice
        // the replaced file and re-read it. The gimp rule can only appear through that re-read.
        QTRY_VERIFY_WITH_TIMEOUT(rules.rules().profileFor({QStringLiteral("gimp")}).has_value(),
                                 5000);
        // The new file's 3 reads as 2 and replaces the 1 set through addRule.
        QCOMPARE(rules.rules().profileFor({QStringLiteral("firefox")}).value_or(-1), 2);
        QVERIFY(changed.size() >= 1);

        writeBehind("enabled = yes\nfirefox = 3\ngimp = eleven\n");
        QTRY_VERIFY_WITH_TIMEOUT(!rules.problem().isEmpty(), 5000);
        QVERIFY2(
            rules.problem().endsWith(QStringLiteral("line 3: \"eleven\" is not a profile (1-10)")),
            qPrintable(rules.problem()));
        QCOMPARE(rules.rules().profileFor({QStringLiteral("gimp")}).value_or(-1), 3);

        // The person's lines survive an edit from the panel or r8ctl.
        writeBehind("# mine\nenabled = yes\n\ngimp = 4 # paint\n");
        QTRY_VERIFY_WITH_TIMEOUT(rules.problem().isEmpty(), 5000);
        // Names match without regard to case, so this removes the line with the trailing comment.
        // The comment line and the blank line stay, and the default line is appended at the end.
        QVERIFY(rules.removeRule(QStringLiteral("GIMP")));
        QVERIFY(rules.setDefaultProfile(0));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("# mine\nenabled = yes\n\ndefault = 1\n"));
        // With the rule gone, the name falls back to the new default, 0.
        QCOMPARE(rules.rules().profileFor({QStringLiteral("gimp")}).value_or(-1), 0);
        // A blank name and profile 10, which is outside 0 to 9, are both refused.
        QVERIFY(!rules.addRule(QStringLiteral(" "), 1));
        QVERIFY(!rules.addRule(QStringLiteral("a"), 10));
    }
};

QTEST_GUILESS_MAIN(AppRulesTest)
#include "tst_app_rules.moc"
