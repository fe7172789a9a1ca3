import QtQuick

// A small key field: shows the key's name, "【 KEYS 】" when empty and "╳" while hovered;
// a click clears it.
Rectangle {
    id: keyInputItem

    property int keycodeUSB: -1
    property string keyname: ""
    property string keynameDefault: "【 " + uiText("keys") + " 】"
    property string keycancel: "╳"
    property bool isIn: false
    property string accessibleName: ""

    signal clearKey

    function setKeycodeUSB(code) {
        var name = _KeyCodeString.keycodeTostr(code);
        if (name === undefined) {
            keycodeUSB = -1;
            keyname = "";
        } else {
            keycodeUSB = code;
            keyname = name;
        }
    }

    width: 65
    height: 23
    color: "black"
    border.width: 1
    border.color: (mouseArea.containsMouse || isIn) ? globalSetting_color : globalSetting_color_enable
    opacity: enabled ? 1.0 : 0.2
    // Delete, Backspace, Enter or Space clear it, as a click does.
    activeFocusOnTab: enabled
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Delete && event.key !== Qt.Key_Backspace
                && event.key !== Qt.Key_Space && event.key !== Qt.Key_Return
                && event.key !== Qt.Key_Enter)
            return;
        event.accepted = true;
        keycodeUSB = -1;
        clearKey();
    }
    Accessible.role: Accessible.Button
    Accessible.name: (accessibleName !== "" ? accessibleName + " " : "")
                     + (keycodeUSB === -1 ? keynameDefault : keyname)
    Accessible.focusable: enabled
    Accessible.onPressAction: { keycodeUSB = -1; clearKey(); }

    Text {
        anchors.centerIn: parent
        text: mouseArea.containsMouse ? keyInputItem.keycancel
                                      : (keyInputItem.keycodeUSB === -1 ? keyInputItem.keynameDefault
                                                                         : keyInputItem.keyname)
        font.family: globalSetting_fontFamily
        font.pixelSize: 10
        color: globalSetting_color_enable
        opacity: mouseArea.pressed ? 0.5 : 1.0
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            keyInputItem.keycodeUSB = -1;
            keyInputItem.clearKey();
        }
    }

    FocusMark {}
}
