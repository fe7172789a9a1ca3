import QtQuick

// Key capture field: a click arms it (and clears the key); the next captured key event,
// press or release, fills it and is reported even when the key has no name. Enter or Space arms
// it from the keyboard; the release of that very key is not taken as the captured one.
Rectangle {
    id: keyInput2Item

    property bool isSelect: false
    property int tmpKeycodeUSB: 0
    property string tmpKeyString: ""
    property alias text: label.text
    property string accessibleName: ""
    // The key that armed the field from the keyboard; its release is not the captured key.
    property int armingKey: 0

    signal inputComplete(int usbCode)

    function detectKeyboard(isDown, usbCode) {
        if (!isSelect)
            return;
        // The key that armed the field is not the captured one, whichever source reports it
        // first; once it is released the field takes any key, that one too.
        if (usbCode === armingKey) {
            if (!isDown)
                armingKey = 0;
            return;
        }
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

    function arm() {
        tmpKeycodeUSB = 0;
        tmpKeyString = "";
        isSelect = !isSelect;
    }

    width: 151
    height: 23
    color: "black"
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: enabled
    // Space, Enter and keypad Enter, by their USB codes.
    Keys.onSpacePressed: (event) => { if (!isSelect) { armingKey = 0x2C; arm(); } }
    Keys.onReturnPressed: (event) => { if (!isSelect) { armingKey = 0x28; arm(); } }
    Keys.onEnterPressed: (event) => { if (!isSelect) { armingKey = 0x58; arm(); } }
    Keys.onEscapePressed: (event) => {
        event.accepted = isSelect;
        isSelect = false;
    }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName !== "" ? accessibleName + " " + label.text : label.text
    Accessible.focusable: enabled
    Accessible.onPressAction: arm()

    Image {
        asynchronous: picturesInBackground
        anchors.fill: parent
        source: sourceSlider
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: globalSetting_stringList[74] + (keyInput2Item.tmpKeycodeUSB === 0
                                              ? "【 " + uiText("pressAny") + " 】"
                                              : " 【 " + keyInput2Item.tmpKeyString + " 】")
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
            keyInput2Item.armingKey = 0;
            keyInput2Item.arm();
        }
    }

    FocusMark {}
}
