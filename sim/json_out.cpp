/*
 * Serialises wire-log entries and device memories to JSON by hand. Object is a scoped writer: its
 * constructor appends '{' and its destructor '}'. key() inserts the separating comma and the
 * quoted name, then returns the buffer so the caller can append the value. Nesting works by
 * building another Object on the buffer key() returns, so block scopes decide where each closing
 * brace lands.
 */
#include "json_out.h"

#include <cstdio>

namespace r8sim::json {

namespace {

// Writes the members of one JSON object, separating them with commas.
class Object {
public:
    explicit Object(std::string& out) : out_(out) { out_ += '{'; }
    // Because the brace is closed here, callers put each Object in its own block; the text is only
    // complete once that block ends.
    ~Object() { out_ += '}'; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string& key(std::string_view k)
    {
        // first_ suppresses the comma before the first member only, so key() must be called
        // exactly once per member, right before its value.
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        out_ += quoted(k);
        out_ += ':';
        return out_;
    }
    void num(std::string_view k, int v) { key(k) += std::to_string(v); }
    void flag(std::string_view k, bool v) { key(k) += v ? "true" : "false"; }
    template <size_t N> void bytes(std::string_view k, const std::array<uint8_t, N>& a)
    {
        // A byte array becomes one hex string, e.g. {1, 2, 255} gives "0102ff".
        key(k) += quoted(hex(a.data(), N));
    }
    template <size_t N, size_t M>
    void blocks(std::string_view k, const std::array<std::array<uint8_t, N>, M>& list)
    {
        std::string& o = key(k);
        o += '[';
        for (size_t i = 0; i < M; ++i) {
            o += (i ? "," : "") + quoted(hex(list[i].data(), N));
        }
        o += ']';
    }
    // A map from a byte to three bytes, as {"<decimal key>":"<hex>"}.
    void rgbMap(std::string_view k, const std::map<uint8_t, Rgb>& map)
    {
        std::string& o = key(k);
        // The inner object writes onto the same buffer and closes when this function returns,
        // making the map the value of k; std::map yields the keys in ascending numeric order.
        Object inner(o);
        for (const auto& [index, v] : map) {
            inner.key(std::to_string(index)) += quoted(hex(v.data(), v.size()));
        }
    }

private:
    std::string& out_;
    bool first_ = true;
};

void mouseMembers(Object& o, const MouseMemory& m)
{
    o.num("reportRate", m.reportRate);
    o.num("sensorType", m.sensorType);
    o.num("option1", m.option1);
    o.num("option2", m.option2);
    o.bytes("sensitivity", m.sensitivity);
    o.rgbMap("ledInstruct", m.ledInstruct);
    o.num("dpiStage", m.dpiStage);
    o.num("dpiStageCount", m.dpiStageCount);
    o.bytes("dpiCodes", m.dpiCodes);
    o.num("ledEffect", m.ledEffect);
    o.num("ledOption1", m.ledOption1);
    o.num("ledOption2", m.ledOption2);
    o.bytes("colorTable0", m.colorTable0);
    o.bytes("colorTable1", m.colorTable1);
    o.bytes("colorTable2", m.colorTable2);
    o.blocks("keyMatrix", m.keyMatrix);
    o.blocks("macros", m.macros);
}

void keyboardMembers(Object& o, const KeyboardMemory& k)
{
    o.num("reportRate", k.reportRate);
    o.bytes("options", k.options);
    o.bytes("sensitivity", k.sensitivity);
    o.num("profile", k.profile);
    o.num("indicatorEffect", k.indicatorEffect);
    o.num("indicatorFrequency", k.indicatorFrequency);
    o.bytes("ledType", k.ledType);
    o.num("mode", k.mode);
    o.bytes("keyMatrix", k.keyMatrix);
    o.bytes("keyOnOff", k.keyOnOff);
    o.blocks("macros", k.macros);
    o.blocks("pictures", k.pictures);
    o.bytes("pictureOptions", k.pictureOptions);
    o.rgbMap("colors", k.colors);
    o.bytes("firmwareVersion", k.firmwareVersion);
}

} // namespace

std::string hex(const uint8_t* data, size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string wireLine(const WireEntry& e)
{
    char t[32];
    // Three decimals with rounding, e.g. 12.3456 ms prints as 12.346.
    std::snprintf(t, sizeof t, "%.3f", e.tMs);
    std::string line;
    {
        Object o(line);
        o.key("t_ms") += t;
        o.key("dev") += quoted(name(e.dev));
        o.key("iface") += quoted(name(e.iface));
        o.key("kind") += quoted(name(e.kind));
        o.key("hex") += quoted(hex(e.bytes.data(), e.bytes.size()));
    }
    return line;
}

std::string state(const MouseMemory& m, bool mouseAttached, const KeyboardMemory& k,
                  bool keyboardAttached, const std::vector<std::string>& violations)
{
    std::string out;
    {
        Object doc(out);
        {
            Object mouse(doc.key("mouse"));
            mouse.flag("attached", mouseAttached);
            mouseMembers(mouse, m);
        }
        {
            Object keyboard(doc.key("keyboard"));
            keyboard.flag("attached", keyboardAttached);
            keyboardMembers(keyboard, k);
        }
        std::string& v = doc.key("violations");
        v += '[';
        for (size_t i = 0; i < violations.size(); ++i) {
            v += (i ? "," : "") + quoted(violations[i]);
        }
        v += ']';
    }
    // The state document ends with a newline, unlike wireLine.
    return out + '\n';
}

} // namespace r8sim::json
