import QtQuick

// Key capture field: a click arms it (and clears the key); the next captured key event,
// press or release, fills it and is reported even when the key has no name.
Rectangle {
    id: keyInput2Item

    property bool isSelect: false
    property int tmpKeycodeUSB: 0
    property string tmpKeyString: ""
    property alias text: label.text

    signal inputComplete(int usbCode)

    function detectKeyboard(isDown, usbCode) {
        if (!isSelect)
            return;
        setKeycodeUSB(usbCode);
        inputComplete(usbCode);
    }

    function setKeycodeUSB(code) {
        isSelect = false;
        var name = code < 0 ? undefined : _KeyCodeString.keycodeTostr(code);
        if (name === undefined) {
            tmpKeycodeUSB = 0;
            tmpKeyString = "";
        } else {
            tmpKeycodeUSB = code;
            tmpKeyString = name;
        }
    }

    width: 151
    height: 23
    color: "black"
    opacity: enabled ? 1.0 : 0.2

    Image {
        asynchronous: picturesInBackground
        anchors.fill: parent
        source: sourceSlider
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: keyInput2Item.tmpKeycodeUSB === 0 ? "KEY【 PRESS ANY 】"
                                                : "KEY 【 " + keyInput2Item.tmpKeyString + " 】"
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: (keyInput2Item.isSelect || mouseArea.containsMouse) ? globalSetting_color
                                                                   : globalSetting_color_enable
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            keyInput2Item.tmpKeycodeUSB = 0;
            keyInput2Item.tmpKeyString = "";
            keyInput2Item.isSelect = !keyInput2Item.isSelect;
        }
    }
}
