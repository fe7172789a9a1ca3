.pragma library

// Macro steps as the library stores them: a value followed by its command right-aligned in
// exactly ten characters, so the last ten characters of a step are always the command and a
// value may itself end in blanks ("KP 7 ").

var commandWidth = 10;
var down = "[Down]";
var up = "[Up]";
var delay = "[Delay]";
var minDelay = 10;
var maxDelay = 65535;

// The command right-aligned in ten characters.
function command(name) {
    var text = String(name);
    while (text.length < commandWidth)
        text = " " + text;
    return text;
}

function step(value, name) {
    return String(value) + command(name);
}

// { value, command } of a stored step; command is the ten-character form.
function split(stepText) {
    var text = stepText === undefined || stepText === null ? "" : String(stepText);
    var cut = Math.max(0, text.length - commandWidth);
    return { value: text.slice(0, cut), command: text.slice(cut) };
}

// Press and release of a key or mouse button, in that order.
function keySteps(name) {
    return [step(name, down), step(name, up)];
}

function delayStep(ms) {
    return step(ms, delay);
}

// The step a captured key event records, "" for a code without a name.
function recordedStep(isDown, name) {
    if (name === undefined || name === null || name === "")
        return "";
    return step(name, isDown ? down : up);
}

// Text the delay field takes while typing: at most five digits, never above the maximum.
function acceptsDelayText(text) {
    return /^[0-9]{0,5}$/.test(text) && (text === "" || Number(text) <= maxDelay);
}

// The delay a field text commits to: the entered number, at least the minimum.
function committedDelay(text) {
    var value = parseInt(text, 10);
    if (isNaN(value))
        value = 0;
    return Math.min(Math.max(value, minDelay), maxDelay);
}

// New steps go in front of the selected step, or at the end when none is selected.
function insertionIndex(selected, count) {
    return (selected >= 0 && selected < count) ? selected : count;
}

// A paste: { step, scrapbook } with the step to insert ("" for none) and what the scrapbook
// holds afterwards (a cut pastes once, a copy as often as wanted).
function paste(scrapbook, isUnlimitedCopy) {
    if (scrapbook === "")
        return { step: "", scrapbook: "" };
    return { step: scrapbook, scrapbook: isUnlimitedCopy ? scrapbook : "" };
}
