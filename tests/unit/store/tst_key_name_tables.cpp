// The key names exist twice: the scene shows captured keys by the names of its table
// (KeyCodeString.qml) and records them in macro steps, and the macro encoder maps those names
// back through its own table. The two are compared here code by code, so a name changed in one
// table alone (which would turn recorded steps into nothing on the device) fails.
#include "key_names.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <map>
#include <memory>

class TestKeyNameTables : public QObject {
    Q_OBJECT

private slots:
    void sceneAndEncoderNameEveryCodeAlike();
};

void TestKeyNameTables::sceneAndEncoderNameEveryCodeAlike()
{
    QQmlEngine engine;
    QQmlComponent component(&engine,
                            QUrl(QStringLiteral("qrc:/modules/qml/basic/KeyCodeString.qml")));
    std::unique_ptr<QObject> scene(component.create());
    QVERIFY2(scene, qPrintable(component.errorString()));

    std::map<int, QString> encoder;
    for (auto it = r8::keyNameTable().cbegin(); it != r8::keyNameTable().cend(); ++it) {
        QVERIFY2(encoder.emplace(it.value(), it.key()).second, qPrintable(it.key()));
    }

    auto call = [&](const char* function, const QVariant& argument) {
        QVariant result;
        const bool called = QMetaObject::invokeMethod(
            scene.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        return called ? result : QVariant(QStringLiteral("<no %1>").arg(function));
    };

    int named = 0;
    for (int code = 0; code < 256; ++code) {
        QVariant name = call(code >= 0xF0 ? "mousecodeTostr" : "keycodeTostr", code);
        const auto row = encoder.find(code);
        const QString expected = row == encoder.end() ? QString() : row->second;
        const QString shown = name.isValid() && !name.isNull() ? name.toString() : QString();
        QVERIFY2(shown == expected,
                 qPrintable(QStringLiteral("code 0x%1: scene \"%2\", encoder \"%3\"")
                                .arg(code, 2, 16, QLatin1Char('0'))
                                .arg(shown, expected)));
        if (!expected.isEmpty()) {
            ++named;
            const QVariant back = call(code >= 0xF0 ? "strTomousecode" : "strTokeycode", expected);
            QCOMPARE(back.toInt(), code);
        }
    }
    QCOMPARE(named, int(encoder.size()));
    QCOMPARE(named, 132);
}

QTEST_MAIN(TestKeyNameTables)
#include "tst_key_name_tables.moc"
