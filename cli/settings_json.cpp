/*
 * Converts the mouse's profile settings to and from r8ctl's JSON document. settingsJson writes
 * only the settings a ProfileSettings holds, turning device bytes into user units (Hz from the
 * rate byte, "#rrggbb" from byte triples, colour names from palette numbers) and keeping key bytes
 * and macro blocks beside them. settingsFromJson reverses this through a Reader, which checks each
 * field's type, count and range and keeps only the first message. Once a message is kept, every
 * later Reader read returns nothing. The result's error is empty only when no check failed and the
 * document holds at least one setting.
 */
#include "settings_json.h"

#include "encodings.h"
#include "key_functions.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;

QString key(const char* name)
{
    return QLatin1String(name);
}

QJsonArray numbersJson(const QList<int>& values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

// Each three bytes become one zero-padded lowercase "#rrggbb": 255, 128, 0 gives "#ff8000". Bytes
// after the last full triple are ignored.
QJsonArray rgbJson(const QList<int>& bytes)
{
    QJsonArray array;
    for (qsizetype i = 0; i + 2 < bytes.size(); i += 3)
        array.append(QStringLiteral("#%1%2%3")
                         .arg(bytes.at(i), 2, 16, QLatin1Char('0'))
                         .arg(bytes.at(i + 1), 2, 16, QLatin1Char('0'))
                         .arg(bytes.at(i + 2), 2, 16, QLatin1Char('0')));
    return array;
}

// Reads a document's values, remembering the first problem.
class Reader {
public:
    explicit Reader(const QJsonObject& root) : root(root) {}

    std::optional<QList<int>> numbers(const QJsonObject& object, const QString& name, int count,
                                      int min, int max, const QString& where)
    {
        // A missing field gives nullopt without an error, so callers treat it as not given. After
        // an earlier error, every field also gives nullopt.
        if (!object.contains(name) || !error.isEmpty())
            return std::nullopt;
        const QJsonArray array = object.value(name).toArray();
        QList<int> values;
        // A value that is not an array turns into an empty array, so it fails here through the
        // count as well as through isArray.
        bool ok = object.value(name).isArray() && array.size() == count;
        for (const QJsonValue& v : array) {
            const double d = v.toDouble(-1);
            ok = ok && v.isDouble() && d == int(d) && d >= min && d <= max;
            values.append(int(d));
        }
        if (!ok) {
            fail(QStringLiteral("%1 must be %2 numbers %3-%4")
                     .arg(where)
                     .arg(count)
                     .arg(min)
                     .arg(max));
            return std::nullopt;
        }
        return values;
    }

    std::optional<int> number(const QJsonObject& object, const QString& name, int min, int max,
                              const QString& where)
    {
        if (!object.contains(name) || !error.isEmpty())
            return std::nullopt;
        const QJsonValue v = object.value(name);
        const double d = v.toDouble(-1);
        // The same tests as numbers() applied to a single value: the string "3" fails isDouble.
        if (!v.isDouble() || d != int(d) || d < min || d > max) {
            fail(QStringLiteral("%1 must be a number %2-%3").arg(where).arg(min).arg(max));
            return std::nullopt;
        }
        return int(d);
    }

    // Eight "#rrggbb" strings as 24 bytes.
    std::optional<QList<int>> rgb(const QJsonObject& object, const QString& name,
                                  const QString& where)
    {
        if (!object.contains(name) || !error.isEmpty())
            return std::nullopt;
        static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        const QJsonArray array = object.value(name).toArray();
        QList<int> bytes;
        // The array must hold exactly kDpiStages entries, and each entry must match the pattern.
        bool ok = array.size() == enc::kDpiStages;
        for (const QJsonValue& v : array) {
            const QString text = v.toString();
            ok = ok && pattern.match(text).hasMatch();
            // Parsed even when the pattern failed; in that case ok is false and the bytes are
            // dropped. "#ff8000" gives 0xFF8000, which splits into 255, 128, 0.
            const uint rgb = text.mid(1).toUInt(nullptr, 16);
            bytes << int(rgb >> 16) << int((rgb >> 8) & 0xFF) << int(rgb & 0xFF);
        }
        if (!ok) {
            fail(QStringLiteral("%1 must be 8 colours #rrggbb").arg(where));
            return std::nullopt;
        }
        return bytes;
    }

    void fail(const QString& message)
    {
        // Later failures never overwrite the first message.
        if (error.isEmpty())
            error = message;
    }

    const QJsonObject& root;
    QString error;
};

} // namespace

const QStringList& fixedColorNames()
{
    static const QStringList names{QStringLiteral("red"),   QStringLiteral("green"),
                                   QStringLiteral("blue"),  QStringLiteral("magenta"),
                                   QStringLiteral("cyan"),  QStringLiteral("yellow"),
                                   QStringLiteral("white"), QStringLiteral("orange")};
    return names;
}

QJsonObject settingsJson(const ProfileSettings& s)
{
    // version is written into every document, because settingsFromJson refuses a document without
    // the matching number.
    QJsonObject json{{key("version"), kJsonVersion}};
    if (s.reportRate)
        json.insert(key("reportRate"), enc::cellHz(enc::rateCell(*s.reportRate)));
    if (s.dpi)
        json.insert(key("dpi"), numbersJson(*s.dpi));
    if (s.stage)
        json.insert(key("stage"), *s.stage);
    if (s.ledEffect) {
        const QList<int>& led = *s.ledEffect;
        // led holds [effect, brightness, speed]. An effect number outside effectNames() becomes an
        // empty string, because QStringList::value returns a default value when the index is out
        // of range.
        json.insert(key("light"), QJsonObject{{key("effect"), enc::effectNames().value(led.at(0))},
                                              {key("brightness"), led.at(1)},
                                              {key("speed"), led.at(2)}});
    }
    QJsonObject colors;
    if (s.colors0)
        colors.insert(key("light"), rgbJson(*s.colors0));
    if (s.colors1)
        colors.insert(key("stages"), rgbJson(*s.colors1));
    if (s.colors2) {
        QJsonArray names;
        for (int n : *s.colors2)
            names.append(fixedColorNames().value(n));
        colors.insert(key("stagesFixed"), names);
    }
    if (!colors.isEmpty())
        json.insert(key("colors"), colors);
    if (s.keys) {
        QJsonArray keys;
        // 16 positions of 4 bytes each are read from the 64-byte matrix, and positions are
        // numbered from 1 in the output.
        for (int k = 0; k < 16; ++k) {
            const QList<int> bytes = s.keys->mid(4 * k, 4);
            const r8::encodings::KeyEntry entry{uchar(bytes.at(0)), uchar(bytes.at(1)),
                                                uchar(bytes.at(2)), uchar(bytes.at(3))};
            keys.append(QJsonObject{{key("position"), k + 1},
                                    {key("function"), keyFunctionText(entry)},
                                    {key("raw"), numbersJson(bytes)}});
        }
        json.insert(key("keys"), keys);
    }
    if (s.macroBlocks) {
        QJsonObject macros;
        for (auto it = s.macroBlocks->cbegin(); it != s.macroBlocks->cend(); ++it)
            macros.insert(QString::number(it.key()), QString::fromLatin1(it.value().toHex()));
        json.insert(key("raw"), QJsonObject{{key("macros"), macros}});
    }
    return json;
}

SettingsFromJson settingsFromJson(const QJsonObject& json)
{
    SettingsFromJson result;
    Reader r(json);
    const QJsonValue version = json.value(key("version"));
    // Checked before any field, so a wrong or missing version yields only this message with empty
    // settings.
    if (!version.isDouble() || version.toInt() != kJsonVersion) {
        result.error = QStringLiteral("the document's version must be %1").arg(kJsonVersion);
        return result;
    }
    ProfileSettings& s = result.settings;
    if (const auto hz = r.number(json, key("reportRate"), 125, 1000, key("reportRate"))) {
        int cell = 0;
        // Cells 0 to 3 are searched. A value inside the range that matches none, such as 300, ends
        // at cell 3, fails the test below and records an error.
        while (cell < 3 && enc::cellHz(cell) != *hz)
            ++cell;
        if (enc::cellHz(cell) != *hz)
            r.fail(QStringLiteral("reportRate must be 125, 250, 500 or 1000"));
        // Set even after a failure; the recorded error is what marks the result as unusable.
        s.reportRate = enc::rateByte(cell);
    }
    s.dpi = r.numbers(json, key("dpi"), enc::kDpiStages, 0, 65535, key("dpi"));
    s.stage = r.number(json, key("stage"), 1, enc::kDpiStages, key("stage"));
    if (json.contains(key("light"))) {
        const QJsonObject light = json.value(key("light")).toObject();
        // A missing or misspelt effect gives -1. After that failure the two reads below return
        // nothing and fall back to the default steps, but the error already stands.
        const int effect = int(enc::effectNames().indexOf(light.value(key("effect")).toString()));
        if (effect < 0)
            r.fail(QStringLiteral("light.effect must be off, static, breathing or neon"));
        const int brightness =
            r.number(light, key("brightness"), 0, enc::kMaxStep, key("light.brightness"))
                .value_or(enc::kDefaultBrightnessStep);
        const int speed = r.number(light, key("speed"), 0, enc::kMaxStep, key("light.speed"))
                              .value_or(enc::kDefaultSpeedStep);
        s.ledEffect = QList<int>{effect, brightness, speed};
    }
    const QJsonObject colors = json.value(key("colors")).toObject();
    s.colors0 = r.rgb(colors, key("light"), key("colors.light"));
    s.colors1 = r.rgb(colors, key("stages"), key("colors.stages"));
    if (colors.contains(key("stagesFixed"))) {
        const QJsonArray names = colors.value(key("stagesFixed")).toArray();
        QList<int> numbers;
        for (const QJsonValue& v : names)
            numbers.append(int(fixedColorNames().indexOf(v.toString())));
        if (names.size() != enc::kDpiStages || numbers.contains(-1))
            r.fail(QStringLiteral("colors.stagesFixed must be 8 of %1")
                       .arg(fixedColorNames().join(QStringLiteral(", "))));
        s.colors2 = numbers;
    }
    if (json.contains(key("keys"))) {
        const QJsonArray keys = json.value(key("keys")).toArray();
        // A wrong count records an error, but the positions that were given are still parsed.
        if (keys.size() != 16)
            r.fail(QStringLiteral("keys must hold the 16 key positions"));
        QList<int> matrix;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // The bytes when given (a dump holds them), else the function in words.
            const QJsonObject position = keys.at(k).toObject();
            const QString where = QStringLiteral("keys[%1]").arg(k);
            // raw wins when both raw and function are present. An invalid raw appends nothing and
            // leaves its error.
            if (position.contains(key("raw"))) {
                if (const auto entry = r.numbers(position, key("raw"), 4, 0, 255, where + ".raw"))
                    matrix.append(*entry);
                continue;
            }
            const ParsedKeyFunction function =
                parseKeyFunction(position.value(key("function"))
                                     .toString()
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts));
            if (!function.entry) {
                r.fail(QStringLiteral("%1 must hold raw (4 numbers 0-255) or a function: %2")
                           .arg(where, function.error));
                continue;
            }
            for (uchar b : *function.entry)
                matrix.append(b);
        }
        s.keys = matrix;
    }
    const QJsonObject macros = json.value(key("raw")).toObject().value(key("macros")).toObject();
    if (!macros.isEmpty()) {
        QMap<int, QByteArray> blocks;
        for (auto it = macros.begin(); it != macros.end(); ++it) {
            bool isSlot = false;
            const int slot = it.key().toInt(&isSlot);
            // fromHex skips characters that are not hex, so the block is encoded again and
            // compared with the lowercased input to catch such text and odd lengths; "ABcd" passes
            // as "abcd".
            const QByteArray block = QByteArray::fromHex(it.value().toString().toLatin1());
            // Slots run from 1 to 12, and each block must be exactly 128 bytes.
            if (!isSlot || slot < 1 || slot > 12 || block.size() != 128 ||
                block.toHex() != it.value().toString().toLower().toLatin1())
                r.fail(QStringLiteral("raw.macros.%1 must be a slot 1-12 with 128 bytes in hex")
                           .arg(it.key()));
            blocks.insert(slot, block);
        }
        s.macroBlocks = blocks;
    }
    // Only checked when nothing else failed, so an earlier message is kept.
    if (r.error.isEmpty() && s.holdsNothing())
        r.fail(QStringLiteral("it holds no settings of the R8"));
    result.error = r.error;
    return result;
}

} // namespace r8::cli
