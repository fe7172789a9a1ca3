.pragma library

// Press-gun values without any view: the built-in y tables, the times limit under cursor
// return, and the 84 stored values of one game (twelve weapons of seven values: name, index,
// x offset, y offset, times, enable, cursor return).

var weaponCount = 12;
var valuesPerWeapon = 7;
var storedCount = weaponCount * valuesPerWeapon;

// Value presets, as their drop-down lists them.
var defaultValue1 = 0;
var defaultValue2 = 1;
var userValue = 2;

// Input ranges.
var yMax = 127;
var timesMax = 127;
var byteMax = 255;

// The built-in tables hold 13 entries for game 0 (the last beyond the twelve weapons) and 5 for
// every weapon of the other games.
var game0Y = [
    [27, 18, 30, 28, 30, 28, 22, 30, 25, 40, 5, 5, 5],
    [27, 18, 30, 28, 36, 34, 25, 34, 25, 40, 5, 5, 5]
];
var otherGameY = 5;

// The games' weapons before any stored data is read.
var game0Names = ["VECTOR", "MICRO", "TMX", "UNP9", "AKM", "M16A4", "Mini14", "SCAR-L",
                  "", "", "", ""];

function isPreset(preset) {
    return preset === defaultValue1 || preset === defaultValue2;
}

// The y that a built-in preset gives a weapon; -1 for "User Value" or an unknown preset, where
// the y input is used. A game outside 0..2 counts as game 0, as the page shows it.
function presetY(preset, game, weapon) {
    if (!isPreset(preset) || weapon < 0 || weapon >= weaponCount)
        return -1;
    if (game === 1 || game === 2)
        return otherGameY;
    return game0Y[preset][weapon];
}

// The highest times that cursor return allows with this y offset. A y of 0 pulls nothing down,
// so nothing limits the times but their own range.
function timesLimit(y) {
    var n = Math.floor(Number(y));
    if (!(n > 0))
        return timesMax;
    return Math.floor(yMax / n);
}

// The times value kept under cursor return: lowered to the limit when above it.
function limitTimes(times, y, cursorBack) {
    if (!cursorBack)
        return times;
    return Math.min(times, timesLimit(y));
}

// A weapon as the page keeps it in its list models.
function defaultWeapon(game, k) {
    return {
        textX: game === 0 ? game0Names[k] : "",
        index: k,
        xOffset: 0,
        yOffset: k === 0 ? 5 : (k === 1 ? 6 : 7),
        times: 1,
        isEnable: 1,
        cursorBack: 1
    };
}

// A stored number (the store gives text back) within [low, high]; fallback when it is none.
function storedNumber(value, low, high, fallback) {
    if (value === undefined || value === null || String(value).trim() === "")
        return fallback;
    var n = Number(value);
    if (!isFinite(n))
        return fallback;
    return Math.min(Math.max(Math.floor(n), low), high);
}

// The twelve weapons of one game from its stored values. Values the list does not hold (a short
// or damaged file) keep the weapon's built-in defaults.
function unpackWeapons(list, game) {
    var values = list || [];
    var weapons = [];
    for (var k = 0; k < weaponCount; ++k) {
        var d = defaultWeapon(game, k);
        var at = k * valuesPerWeapon;
        var name = values[at];
        weapons.push({
            textX: (name === undefined || name === null) ? d.textX : String(name),
            index: k,
            xOffset: storedNumber(values[at + 2], 0, byteMax, d.xOffset),
            yOffset: storedNumber(values[at + 3], 0, yMax, d.yOffset),
            times: storedNumber(values[at + 4], 0, timesMax, d.times),
            isEnable: storedNumber(values[at + 5], 0, 1, d.isEnable),
            cursorBack: storedNumber(values[at + 6], 0, 1, d.cursorBack)
        });
    }
    return weapons;
}

// The 84 values to store for twelve weapons (objects with the list models' roles).
function packWeapons(weapons) {
    var values = [];
    for (var k = 0; k < weaponCount; ++k) {
        var w = weapons[k] || defaultWeapon(-1, k);
        values.push(String(w.textX === undefined ? "" : w.textX), k, Number(w.xOffset),
                    Number(w.yOffset), Number(w.times), Number(w.isEnable), Number(w.cursorBack));
    }
    return values;
}

// A stored choice among count entries; fallback for anything else.
function storedChoice(value, count, fallback) {
    var n = storedNumber(value, -1, count, -1);
    return (n >= 0 && n < count && Number(value) === n) ? n : fallback;
}

// A fire-key slot's stored [game, weapon, fire time, fire period]. A missing or unknown game or
// weapon is the first one; times are kept within their inputs' ranges.
function unpackSlot(list) {
    var values = list || [];
    return {
        game: storedChoice(values[0], 3, 0),
        weapon: storedChoice(values[1], weaponCount, 0),
        fireTime: storedNumber(values[2], 0, byteMax, 0),
        firePeriod: storedNumber(values[3], 10, 100, 10)
    };
}
