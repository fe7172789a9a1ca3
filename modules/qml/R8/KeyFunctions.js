.pragma library

// What a key position of the mouse does, as the four bytes the mouse keeps for it, and back.
// Byte 0 is the kind of function; the meaning of bytes 1 to 3 depends on it. Pure data and
// functions, shared by the key page and its tests.

// Categories of the key page's first list, in list order.
var categoryNone = -1;
var categoryKeyboard = 0;
var categoryMouse = 1;
var categoryMedia = 2;
var categoryCombo = 3;
var categoryMacro = 4;
var categoryFire = 5;
var categoryGun = 6;

var kindKey = 0x00;
var kindMouse = 0x01;
var kindMedia = 0x03;
var kindScroll = 0x04;
var kindDpi = 0x07;
var kindGun = 0x08;
var kindMacro = 0x09;
var kindFire = 0x0A;
var kindLed = 0x0B;

var macroSlots = 12;
var speedSteps = 7;
// The speed step used when a rapid-fire code is written while no step is chosen: the fastest
// one, which is also what the slider shows by default and what too small a stored value
// reads back as.
var defaultSpeedStep = 7;
var defaultFireCount = 10;
var maxMacroCount = 65535;

// Consumer-page usages of the media list, in list order.
var mediaUsages = [
    0x00B5, 0x00B6, 0x00B7, 0x00CD, 0x00E2, 0x00E9, 0x00EA, 0x0183, 0x018A,
    0x0192, 0x0194, 0x0221, 0x0223, 0x0224, 0x0225, 0x0226, 0x0227, 0x022A
];

// Rows of the mouse list, in list order: five buttons, triple click, three DPI actions and
// the two scroll directions.
var mouseCodes = [
    [0x01, 0x00, 0xF0, 0x00], [0x01, 0x00, 0xF1, 0x00], [0x01, 0x00, 0xF2, 0x00],
    [0x01, 0x00, 0xF3, 0x00], [0x01, 0x00, 0xF4, 0x00], [0x0A, 0xF0, 0x21, 0x03],
    [0x07, 0x00, 0x01, 0x00], [0x07, 0x00, 0x02, 0x00], [0x07, 0x00, 0x03, 0x00],
    [0x04, 0x00, 0x01, 0x00], [0x04, 0x00, 0x02, 0x00]
];

// Mouse-button codes of the rapid-fire button list, in list order.
var fireButtons = [0xF0, 0xF1, 0xF2, 0xF3, 0xF4];

var leftButton = [0x01, 0x00, 0xF0, 0x00];

// Until the stored defaults are read.
var builtInMatrix = [
    [0x01, 0x00, 0xF0, 0x00], [0x01, 0x00, 0xF1, 0x00], [0x01, 0x00, 0xF2, 0x00],
    [0x01, 0x00, 0xF4, 0x00], [0x01, 0x00, 0xF3, 0x00], [0x07, 0x00, 0x03, 0x00],
    [0x0B, 0x00, 0x00, 0x00], [0x07, 0x00, 0x03, 0x00], [0x05, 0x00, 0x03, 0x00],
    [0x03, 0x00, 0x8A, 0x01], [0x03, 0x00, 0x23, 0x02], [0x03, 0x00, 0x94, 0x01],
    [0x00, 0x00, 0x00, 0x00], [0x00, 0x00, 0x00, 0x00], [0x04, 0x00, 0x01, 0x00],
    [0x04, 0x00, 0x02, 0x00]
];

// Key-position names used before the product's own names are known.
var placeholderKeyNames = ["KEY １", "KEY ２", "KEY ３", "KEY ４", "KEY ５", "KEY ６", "KEY ７",
                           "KEY ８", "KEY ９"];

// 1-based position of the lowest set bit among bits 0-7, 0 when none is set.
function logByte(value) {
    var b = Number(value) >>> 0;
    for (var i = 0; i < 8; ++i) {
        if (b & (1 << i))
            return i + 1;
    }
    return 0;
}

// A value read from a settings file (number or decimal text) as an integer; undefined when it
// is no number.
function toInt(value) {
    if (typeof value === "number")
        return isFinite(value) ? Math.trunc(value) : undefined;
    if (typeof value !== "string" || !/^\s*[-+]?\d+\s*$/.test(value))
        return undefined;
    return parseInt(value, 10);
}

// Low eight bits, as every value becomes when it reaches the mouse.
function toByte(value) {
    return value & 0xFF;
}

// Four bytes from a stored list; fallback when the list is short or holds no number.
function positionFromList(list, fallback) {
    if (!list || list.length === undefined || list.length < 4)
        return fallback.slice();
    var out = [];
    for (var i = 0; i < 4; ++i) {
        var v = toInt(list[i]);
        if (v === undefined)
            return fallback.slice();
        out.push(toByte(v));
    }
    return out;
}

// The 16 positions of a stored 64-entry matrix; each damaged position keeps its fallback.
function matrixFromList(list, fallback) {
    var out = [];
    for (var p = 0; p < 16; ++p) {
        var part = (list && list.length >= 64) ? Array.prototype.slice.call(list, 4 * p, 4 * p + 4) : [];
        out.push(positionFromList(part, fallback[p]));
    }
    return out;
}

// Rapid-fire speed byte of a slider step (7 fastest, 0 slowest); no step chosen writes the
// default step's value, so the byte always fits.
function speedValue(step) {
    var s = Number(step);
    if (step === undefined || step === null || !isFinite(s) || s < 0)
        s = defaultSpeedStep;
    s = Math.min(Math.round(s), speedSteps);
    return (speedSteps - s) * 35 + 10;
}

// Slider step of a stored speed byte; values below 10 read as the fastest step.
function speedStep(value) {
    var v = Math.max(Number(value) || 0, 10);
    var step = speedSteps - Math.round((v - 10) / 35);
    return Math.max(0, Math.min(speedSteps, step));
}

function isSingleKey(b0, b1, b2, b3) {
    return b0 === kindKey && b1 === 0 && b2 !== 0 && b3 === 0;
}

function sameBytes(a, b) {
    return a[0] === b[0] && a[1] === b[1] && a[2] === b[2] && a[3] === b[3];
}

function isLeftButton(bytes) {
    return sameBytes(bytes, leftButton);
}

// What the page's controls show for four bytes. Always holds every field, so a caller never
// reads an undefined value: -1 for a list without a choice, 0 for a field without a key.
function decode(b0, b1, b2, b3) {
    var r = {
        category: categoryNone, key: 0, modifierIndex: 0, key1: 0, key2: 0, mouseIndex: -1,
        mediaIndex: -1, macroSlot: -1, macroMode: 0, fireSource: 0, fireButtonIndex: -1,
        fireKey: 0, speedStep: -1, fireCount: defaultFireCount, gunIndex: -1
    };
    var i;
    switch (b0) {
    case kindKey:
        if (isSingleKey(b0, b1, b2, b3)) {
            r.category = categoryKeyboard;
            r.key = b2;
        } else {
            r.category = categoryCombo;
            r.modifierIndex = logByte(b1);
            r.key1 = b2;
            r.key2 = b3;
        }
        break;
    case kindMouse:
        if (b1 === 0 && b2 !== 0 && b3 === 0) {
            r.category = categoryMouse;
            r.mouseIndex = (b2 >= 0xF0 && b2 <= 0xF4) ? b2 - 0xF0 : -1;
        }
        break;
    case kindMedia:
        if (b1 === 0 && b2 !== 0) {
            r.category = categoryMedia;
            r.mediaIndex = mediaUsages.indexOf(b2 | (b3 << 8));
        }
        break;
    case kindScroll:
        r.category = categoryMouse;
        r.mouseIndex = b2 === 1 ? 9 : (b2 === 2 ? 10 : -1);
        break;
    case kindDpi:
        if (b1 === 0 && b3 === 0) {
            r.category = categoryMouse;
            r.mouseIndex = (b2 >= 1 && b2 <= 3) ? b2 + 5 : -1;
        }
        break;
    case kindMacro:
        r.category = categoryMacro;
        r.macroMode = b1 <= 2 ? b1 : 0;
        r.macroSlot = (b2 >= 1 && b2 <= macroSlots) ? b2 - 1 : -1;
        break;
    case kindFire:
        if (sameBytes([b0, b1, b2, b3], mouseCodes[5])) {
            r.category = categoryMouse;
            r.mouseIndex = 5;
            break;
        }
        r.category = categoryFire;
        i = fireButtons.indexOf(b1);
        if (i >= 0) {
            r.fireSource = 0;
            r.fireButtonIndex = i;
        } else {
            r.fireSource = 1;
            r.fireKey = b1;
        }
        r.speedStep = speedStep(b2);
        r.fireCount = b3;
        break;
    case kindLed:
        if (b1 === 0 && b2 === 0 && b3 === 0)
            r.category = categoryGun;
        break;
    case kindGun:
        r.category = categoryGun;
        r.gunIndex = (b3 >= 4 && b3 <= 6) ? b3 - 4 : -1;
        break;
    }
    return r;
}

// Encoders of the page's second-level choices.
function keyboardCode(usbCode) {
    return [kindKey, 0, toByte(usbCode), 0];
}

function mouseCode(index) {
    return mouseCodes[index].slice();
}

function mediaCode(index) {
    var usage = mediaUsages[index];
    return [kindMedia, 0, usage & 0xFF, (usage >> 8) & 0xFF];
}

// modifierIndex 0 is no modifier, k > 0 the bit 1 << (k - 1).
function comboCode(modifierIndex, key1, key2) {
    var bit = modifierIndex > 0 && modifierIndex <= 8 ? 1 << (modifierIndex - 1) : 0;
    return [kindKey, bit, toByte(key1 || 0), toByte(key2 || 0)];
}

function macroCode(mode, slot) {
    return [kindMacro, toByte(mode), toByte(slot + 1), 0];
}

function fireCode(code, step, count) {
    return [kindFire, toByte(code), speedValue(step), toByte(count)];
}

function gunCode(index) {
    return [kindGun, 0, 1, 4 + index];
}

// Device macro slots (0-11) bound to a position of the matrix.
function usedMacroSlots(matrix) {
    var used = [];
    for (var p = 0; p < matrix.length; ++p) {
        var m = matrix[p];
        if (m[0] === kindMacro && m[3] === 0 && m[2] >= 1 && m[2] <= macroSlots && used.indexOf(m[2] - 1) < 0)
            used.push(m[2] - 1);
    }
    return used;
}

// Lowest device macro slot no position uses; -1 when all are taken.
function freeMacroSlot(used) {
    for (var s = 0; s < macroSlots; ++s) {
        if (used.indexOf(s) < 0)
            return s;
    }
    return -1;
}

// The key-position list from the product's layout names: the non-empty names of positions
// 0-15 in order, and for each list entry its position. Before the names are known (no list)
// the placeholders name positions 0-8.
function keyPositions(layoutStrings) {
    var names = [];
    var mapping = [];
    var p;
    if (!layoutStrings || layoutStrings.length === undefined || layoutStrings.length === 0) {
        for (p = 0; p < placeholderKeyNames.length; ++p) {
            names.push(placeholderKeyNames[p]);
            mapping.push(p);
        }
        return { names: names, mapping: mapping };
    }
    for (p = 0; p < 16 && p < layoutStrings.length; ++p) {
        var name = layoutStrings[p];
        if (name === undefined || name === null || String(name) === "")
            continue;
        names.push(String(name));
        mapping.push(p);
    }
    return { names: names, mapping: mapping };
}

// The 64 bytes sent to the mouse, position 0 first.
function matrixBytes(matrix) {
    var out = [];
    for (var p = 0; p < 16; ++p) {
        for (var i = 0; i < 4; ++i)
            out.push(matrix[p][i]);
    }
    return out;
}
