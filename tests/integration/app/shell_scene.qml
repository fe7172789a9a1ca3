import QtQuick

// A stand-in for the scene with the root functions the back end invokes by name. Each call is
// appended to `calls`, so a test reads what ran and in which order.
Item {
    width: 1000
    height: 600
    visible: false

    property string calls: ""

    function initUI() {
        // What the context properties hold by the time the scene initialises.
        calls += "initUI(" + ui_View.objectName + "," + (hid !== null) + ","
                + (ui_Ctl !== null) + ");";
    }
    function run() {
        calls += "run;";
    }
    function setProtectUI(interval) {
        calls += "setProtectUI(" + interval + ");";
    }
    function detectKeyboard(isDown, usbCode) {
        calls += "detectKeyboard(" + isDown + "," + usbCode + ");";
    }
    function detectMouse(isDown, code, x, y) {
        calls += "detectMouse(" + isDown + "," + code + "," + x + "," + y + ");";
    }
    function setDeviceConnected(connected) {
        calls += "setDeviceConnected(" + connected + ");";
    }
    function offerToSendProfile() {
        calls += "offerToSendProfile;";
    }
    function showSaveOutcome(outcome, settings) {
        calls += "showSaveOutcome(" + outcome + "," + settings + ");";
    }
    function showReapplied(outcome, settings) {
        calls += "showReapplied(" + outcome + "," + settings + ");";
    }
    function reloadProfile() {
        calls += "reloadProfile;";
    }
    function switchProfile(profile) {
        calls += "switchProfile(" + profile + ");";
    }
}
