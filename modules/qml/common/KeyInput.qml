import QtQuick

// A small key field: shows the key's name, "【 KEYS 】" when empty and "╳" while hovered;
// a click clears it.
Rectangle {
    id: keyInputItem

    property int keycodeUSB: -1
    property string keyname: ""
    property string keynameDefault: "【 KEYS 】"
    property string keycancel: "╳"
    property bool isIn: false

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

    Text {
        anchors.centerIn: parent
        text: mouseArea.containsMouse ? keyInputItem.keycancel
                                      : (keyInputItem.keycodeUSB === -1 ? keyInputItem.keynameDefault
                                                                         : keyInputItem.keyname)
        font.family: "Arial"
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
}
