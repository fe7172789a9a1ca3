// The pages' encoding libraries (JavaScript, compiled into the scene's resources) and r8ctl's
// (C++) must give the same bytes: every sensor type and value, every code, every step.
#include "encodings.h"

#include <QFile>
#include <QJSEngine>
#include <QTest>

namespace enc = r8::encodings;

namespace {

// A library of the scene evaluated on its own: its top-level functions and variables become
// globals of the engine.
class Library {
public:
    explicit Library(const QString& name)
    {
        QFile file(QStringLiteral(":/modules/qml/R8/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QString source;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            source += line.trimmed().startsWith(QLatin1Char('.')) ? QStringLiteral("\n")
                                                                  : line + QLatin1Char('\n');
        const QJSValue result = engine.evaluate(source, file.fileName());
        error = result.isError() ? result.toString() : QString();
        loaded = true;
    }

    QJSValue call(const char* function, const QJSValueList& args = {})
    {
        QJSValue f = engine.globalObject().property(QLatin1String(function));
        if (!f.isCallable())
            return QJSValue(QStringLiteral("no function %1").arg(QLatin1String(function)));
        return f.call(args);
    }
    QJSValue value(const char* name) { return engine.globalObject().property(QLatin1String(name)); }

    bool loaded = false;
    QString error;

private:
    QJSEngine engine;
};

QList<int> ints(const QJSValue& array)
{
    QList<int> out;
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
        out << array.property(quint32(i)).toInt();
    return out;
}

#define LOAD(lib, name)                                                                            \
    Library lib(QStringLiteral(name));                                                             \
    QVERIFY2(lib.loaded, name " is not among the scene's resources");                              \
    QVERIFY2(lib.error.isEmpty(), qPrintable(lib.error))

} // namespace

class PageEncodingsTest : public QObject {
    Q_OBJECT

private slots:
    void dpiCodes()
    {
        LOAD(js, "DpiCodes.js");
        QList<int> values;
        for (int type = -1; type <= enc::kSensorTypes; ++type) {
            QCOMPARE(ints(js.call("menuValues", {type})), enc::dpiMenuValues(type));
            const auto stages = enc::dpiDefaultStages(type);
            QCOMPARE(ints(js.call("defaultStages", {type})),
                     QList<int>(stages.begin(), stages.end()));
            values << enc::dpiMenuValues(type);
        }
        values << 1 << 100 << 900 << 1500 << 9000 << 12000 << 65535;
        for (int type = -1; type <= enc::kSensorTypes; ++type) {
            for (int value : values)
                QCOMPARE(js.call("encode", {type, value}).toInt(),
                         int(enc::encodeDpi(type, value)));
            for (int code = 0; code < 256; ++code)
                QCOMPARE(js.call("decode", {type, code}).toInt(),
                         enc::decodeDpi(type, uchar(code)));
        }
    }

    void reportRate()
    {
        LOAD(js, "DpiCodes.js");
        for (int rate = 0; rate < 256; ++rate)
            QCOMPARE(js.call("rateCell", {rate}).toInt(), enc::rateCell(rate));
        for (int cell = 0; cell < 4; ++cell)
            QCOMPARE(js.call("rateByte", {cell}).toInt(), enc::rateByte(cell));
    }

    void effectOption1()
    {
        LOAD(js, "LightEffects.js");
        QCOMPARE(js.value("option2").toInt(), int(enc::kEffectOption2));
        for (int effect = 0; effect < enc::kEffects; ++effect) {
            for (int b = 0; b <= enc::kMaxStep; ++b) {
                for (int s = 0; s <= enc::kMaxStep; ++s)
                    QCOMPARE(js.call("option1", {effect, b, s}).toInt(),
                             enc::effectOption1(effect, b, s));
            }
        }
    }
};

QTEST_GUILESS_MAIN(PageEncodingsTest)
#include "tst_page_encodings.moc"
