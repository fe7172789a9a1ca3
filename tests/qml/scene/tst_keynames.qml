import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

// The key-name tables and the bit-position helper.
TestCase {
    name: "KeyNames"

    KeyCodeString {
        id: keys
    }

    function init() {
        failOnWarning(/.*/);
    }

    function test_logByte_data() {
        return [
            { tag: "zero", value: 0, expected: 0 },
            { tag: "bit 0", value: 0x01, expected: 1 },
            { tag: "lowest of several", value: 0x0C, expected: 3 },
            { tag: "bit 7", value: 0x80, expected: 8 },
            { tag: "bit 8 only", value: 0x100, expected: 0 },
            { tag: "bit 8 and bit 1", value: 0x102, expected: 2 },
            { tag: "negative is taken unsigned", value: -0x80000000, expected: 0 },
            { tag: "string input", value: "4", expected: 3 }
        ];
    }

    function test_logByte(data) {
        compare(keys.logByte(data.value), data.expected);
    }

    function test_keycodeTostr_data() {
        return [
            { tag: "A", code: 0x04, name: "A" },
            { tag: "0 after 9", code: 0x27, name: "0" },
            { tag: "backslash", code: 0x31, name: "\\ |" },
            { tag: "apostrophe", code: 0x34, name: "' \"" },
            { tag: "KP 7 keeps its blank", code: 0x5F, name: "KP 7 " },
            { tag: "Intl'2 as written", code: 0x88, name: "Intl'2" },
            { tag: "R Win", code: 0xE7, name: "R Win" },
            { tag: "0x32 has no name", code: 0x32, name: undefined },
            { tag: "below the table", code: 0x03, name: undefined },
            { tag: "mouse code is no key", code: 0xF0, name: undefined },
            { tag: "not a code", code: "constructor", name: undefined }
        ];
    }

    function test_keycodeTostr(data) {
        compare(keys.keycodeTostr(data.code), data.name);
    }

    function test_everyNameMapsBack() {
        var count = 0;
        for (var code = 0; code < 256; ++code) {
            var name = keys.keycodeTostr(code);
            if (name === undefined)
                continue;
            ++count;
            compare(keys.strTokeycode(name), code, name);
        }
        compare(count, 127);
        compare(keys.strTokeycode("toString"), undefined);
        compare(keys.strTokeycode("no such key"), undefined);
    }

    function test_mouseCodes() {
        var names = ["MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"];
        for (var i = 0; i < 5; ++i) {
            compare(keys.mousecodeTostr(0xF0 + i), names[i]);
            compare(keys.strTomousecode(names[i]), 0xF0 + i);
        }
        compare(keys.mousecodeTostr(0xF5), undefined);
        compare(keys.strTomousecode("A"), undefined);
    }
}
