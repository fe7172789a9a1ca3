import QtQuick
import "KeyFunctions.js" as KeyFunctions

// The mouse's key matrix as the key page holds it: 16 positions of four bytes, with the
// default matrix the resets copy from. Values stay here until the page sends them.
ListModel {
    id: keyMatrixModel

    // The matrix the resets restore: built in until the stored defaults are read.
    property var defaultMatrix: KeyFunctions.builtInMatrix

    function ensureFilled() {
        if (count === 16)
            return;
        clear();
        for (var p = 0; p < 16; ++p) {
            var d = defaultMatrix[p];
            append({ "keyCode0": d[0], "keyCode1": d[1], "keyCode2": d[2], "keyCode3": d[3] });
        }
    }

    // The entry of a position number.
    function getKey(position) {
        ensureFilled();
        return get(position);
    }

    function position(p) {
        var e = getKey(p);
        return [e.keyCode0, e.keyCode1, e.keyCode2, e.keyCode3];
    }

    function setPosition(p, bytes) {
        ensureFilled();
        set(p, { "keyCode0": bytes[0], "keyCode1": bytes[1], "keyCode2": bytes[2],
                 "keyCode3": bytes[3] });
    }

    function matrix() {
        var out = [];
        for (var p = 0; p < 16; ++p)
            out.push(position(p));
        return out;
    }

    function bytes() {
        return KeyFunctions.matrixBytes(matrix());
    }

    // Stored defaults (64 values as text); a damaged entry keeps the built-in default.
    function loadDefaults(list) {
        defaultMatrix = KeyFunctions.matrixFromList(list, KeyFunctions.builtInMatrix);
    }

    // A position as the profile stores it; a damaged entry reads as the position's default.
    function loadPosition(p, list) {
        setPosition(p, KeyFunctions.positionFromList(list, defaultMatrix[p]));
    }

    function resetPosition(p) {
        setPosition(p, defaultMatrix[p]);
    }

    function resetAll() {
        for (var p = 0; p < 16; ++p)
            resetPosition(p);
    }

    Component.onCompleted: ensureFilled()
}
