.pragma library

// DPI values and their device codes for each sensor type the R8 can carry, and the report
// rate's cells. Pure tables and functions, shared by the sensor page and the command-line tools.
//
// Sensor types: 0 (3050), 1 (3320), 2 (5050), 3 (3325); any other type offers no DPI values.
// A code byte: bit 7 set = stage off, bit 6 = doubled, bits 0-5 = multiplier m; the value is
// m * 250 (types 0, 1), m * 125 (type 2) or (m + 1) * 100 (type 3), doubled when bit 6 is set.

var OFF = 0x80;

// Value -> code for every value a type offers (0 = off is in every menu but has no code).
var codeTables = [
    [[250, 0x01], [500, 0x02], [750, 0x03], [1000, 0x04], [1250, 0x05], [1500, 0x06],
     [1750, 0x07], [2000, 0x08], [2500, 0x45], [3000, 0x46], [3500, 0x47], [4000, 0x48]],
    [[500, 0x02], [1000, 0x04], [1750, 0x07], [2000, 0x08], [2500, 0x0A], [3000, 0x0C],
     [3500, 0x0E], [4000, 0x48], [5000, 0x4A], [6000, 0x4C], [7000, 0x4E]],
    [[250, 0x02], [500, 0x04], [750, 0x06], [1000, 0x08], [1250, 0x0A], [1500, 0x46],
     [1750, 0x47], [2000, 0x48], [2500, 0x4A], [2750, 0x4B]],
    [[600, 0x05], [800, 0x07], [1000, 0x09], [1200, 0x0B], [1600, 0x0F], [2000, 0x13],
     [2400, 0x17], [2800, 0x1B], [3200, 0x1F], [3600, 0x23], [4000, 0x27], [4500, 0x2C],
     [5000, 0x31], [6000, 0x5D], [7000, 0x62], [8000, 0x67], [10000, 0x71]]
];

var defaultTables = [
    [500, 1000, 1500, 2000, 0, 0, 0, 0],
    [1000, 2500, 3500, 7000, 0, 0, 0, 0],
    [500, 1000, 1500, 2500, 0, 0, 0, 0],
    [1000, 2000, 4000, 8000, 0, 0, 0, 0]
];

function table(type) {
    var t = Number(type);
    return (t >= 0 && t < codeTables.length && Math.floor(t) === t) ? codeTables[t] : null;
}

// The value menu of a stage: 0 (off) first, then the type's values; empty for other types.
function menuValues(type) {
    var rows = table(type);
    if (!rows)
        return [];
    var out = [0];
    for (var i = 0; i < rows.length; ++i)
        out.push(rows[i][0]);
    return out;
}

// The eight stages a type starts with (all 0 for other types).
function defaultStages(type) {
    var rows = table(type);
    return rows ? defaultTables[Number(type)].slice() : [0, 0, 0, 0, 0, 0, 0, 0];
}

// The code byte of a value; OFF (0x80) for 0, for any value the type does not offer and for
// every value of another type.
function encode(type, value) {
    var rows = table(type);
    var v = Number(value);
    if (rows) {
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i][0] === v)
                return rows[i][1];
        }
    }
    return OFF;
}

// The value a code byte stands for; 0 when bit 7 (off) is set or the type is unknown.
function decode(type, code) {
    var c = Number(code) & 0xFF;
    if (c & 0x80 || !table(type))
        return 0;
    var m = c & 0x3F;
    var t = Number(type);
    var value = t === 3 ? (m + 1) * 100 : m * (t === 2 ? 125 : 250);
    return (c & 0x40) ? value * 2 : value;
}

// The eight codes of a list of stage values (missing stages are off).
function encodeStages(type, values) {
    var out = [];
    for (var i = 0; i < 8; ++i)
        out.push(encode(type, values && i < values.length ? values[i] : 0));
    return out;
}

// Stage values that a type's menu holds in full are kept; a list holding a value the type does
// not offer would switch that stage off when sent, so it gives way to the type's defaults.
function fitStages(type, values) {
    var menu = menuValues(type);
    if (!values || values.length < 8)
        return defaultStages(type);
    var out = [];
    for (var i = 0; i < 8; ++i) {
        var v = Number(values[i]);
        if (menu.indexOf(v) < 0)
            return defaultStages(type);
        out.push(v);
    }
    return out;
}

// 1-based position of the lowest set bit among bits 0-7, 0 when none is set.
function logByte(value) {
    var b = Number(value) & 0xFF;
    for (var i = 0; i < 8; ++i) {
        if (b & (1 << i))
            return i + 1;
    }
    return 0;
}

// Report-rate cell (0 125 Hz, 1 250 Hz, 2 500 Hz, 3 1000 Hz) of a rate byte (the divisor of
// 1000 Hz: 8, 4, 2, 1); a byte with no low bit set shows 125 Hz.
function rateCell(rateByte) {
    return Math.min(Math.max(4 - logByte(rateByte), 0), 3);
}

function rateByte(cell) {
    var c = Math.min(Math.max(Math.floor(Number(cell)) || 0, 0), 3);
    return 1 << (3 - c);
}
