// The pages' encoding libraries (JavaScript, compiled into the scene's resources) and r8ctl's
// (C++) must give the same bytes: every code, every step.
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
    // Opens the library from the scene's resources and leaves loaded false when it cannot be read.
    // Each line whose first non-blank character is a dot is replaced by an empty line rather than
    // dropped, so the rest evaluates as plain script while error line numbers still match the
    // resource file.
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
        // A script that throws still counts as loaded; LOAD checks both fields, so a failed
        // evaluation is reported with the engine's message.
        error = result.isError() ? result.toString() : QString();
        loaded = true;
    }

    // Looks the name up among the engine's globals. When it is missing or not callable, a string
    // naming it is returned instead of an error value.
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

// Copies a script array element by element through its length property; a value with no length
// yields an empty list.
QList<int> ints(const QJSValue& array)
{
    QList<int> out;
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
        out << array.property(quint32(i)).toInt();
    return out;
}

// Declares the library in the caller's scope, so the test body can use it. The name must be a
// string literal because it is pasted into the message literal.
#define LOAD(lib, name)                                                                            \
    Library lib(QStringLiteral(name));                                                             \
    QVERIFY2(lib.loaded, name " is not among the scene's resources");                              \
    QVERIFY2(lib.error.isEmpty(), qPrintable(lib.error))

} // namespace

class PageEncodingsTest : public QObject {
    Q_OBJECT

private slots:
    void keyFunctions()
    {
        LOAD(js, "KeyFunctions.js");
        QList<int> usages;
        for (const auto& key : enc::mediaKeys())
            usages << key.usage;
        // The script's list must hold the same usages in the same order as mediaKeys.
        QCOMPARE(ints(js.value("mediaUsages")), usages);
        const QJSValue mouseCodes = js.value("mouseCodes");
        // mouseCodes is an array of arrays, one per mouse function, and each inner array must
        // match that function's code byte for byte.
        QCOMPARE(mouseCodes.property(QStringLiteral("length")).toInt(),
                 int(enc::mouseFunctions().size()));
        for (std::size_t i = 0; i < enc::mouseFunctions().size(); ++i) {
            const auto& code = enc::mouseFunctions()[i].code;
            QCOMPARE(ints(mouseCodes.property(quint32(i))), QList<int>(code.begin(), code.end()));
        }
        // Every step from 0 up to and including kMaxStep, then all 256 byte values the other way,
        // so both directions of the rapid-fire mapping are covered in full.
        for (int step = 0; step <= enc::kMaxStep; ++step)
            QCOMPARE(js.call("speedValue", {step}).toInt(), enc::rapidFireSpeedValue(step));
        for (int value = 0; value < 256; ++value)
            QCOMPARE(js.call("speedStep", {value}).toInt(), enc::rapidFireSpeedStep(value));
    }
};

QTEST_GUILESS_MAIN(PageEncodingsTest)
#include "tst_page_encodings.moc"
