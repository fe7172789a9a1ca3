.pragma library

// The mouse's light effects and the parameter each sends, and the eight fixed colours of the
// indicator light. Pure tables and functions, shared by the pages and the command-line tools.

var OFF = 0;
var STATIC = 1;
var BREATHING = 2;
var NEON = 3;

// Label string of each effect, in effect order. OFF takes the plain "OFF", which every
// language translates as off.
var labelStrings = [32, 13, 14, 20];
var builtInLabels = ["OFF", "STATIC", "BREATHING", "NEON"];

// The second effect parameter is always 2.
var option2 = 2;

// Which slider an effect listens to.
function usesBrightness(effect) {
    return Number(effect) === STATIC;
}

function usesSpeed(effect) {
    var e = Number(effect);
    return e === BREATHING || e === NEON;
}

// The first effect parameter from the slider steps (0-7 each):
//   OFF        the brightness step unchanged       0-7
//   STATIC     1 + brightness * 9 / 7, rounded     1-10
//   BREATHING  1 + (7 - speed) * 4 / 7, rounded    1-5 (faster steps give smaller values)
//   NEON       1 + speed * 29 / 7, rounded         1-30
// None of these ever falls on a half, so rounding is the same everywhere.
function option1(effect, brightnessStep, speedStep) {
    var b = Number(brightnessStep);
    var s = Number(speedStep);
    switch (Number(effect)) {
    case STATIC:
        return Math.round(1 + b * 9 / 7);
    case BREATHING:
        return Math.round(1 + (7 - s) * 4 / 7);
    case NEON:
        return Math.round(1 + s * 29 / 7);
    default:
        return b;
    }
}

// Fixed colours by number: red, green, blue, magenta, cyan, yellow, white, orange.
var fixedColors = [
    [255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 0, 255],
    [0, 255, 255], [255, 255, 0], [255, 255, 255], [255, 127, 0]
];

// The same eight as one flat list of 24 numbers.
function fixedColorsFlat() {
    var out = [];
    for (var i = 0; i < fixedColors.length; ++i)
        out.push(fixedColors[i][0], fixedColors[i][1], fixedColors[i][2]);
    return out;
}
