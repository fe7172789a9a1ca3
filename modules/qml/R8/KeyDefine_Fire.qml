import QtQuick
import "../common"

// Controls of a rapid-fire key: the source (a mouse button from the list, or a captured keyboard
// key), the number of shots and the speed. The chosen source's control is enabled, the other
// dimmed; choosing the source alone reports nothing.
Item {
    id: fireItem

    property bool isListOpened: false
    property alias mdItems: buttonList.mdItems
    // 0 a mouse button, 1 a keyboard key.
    property int source: 0
    // The captured key as it came, also when it has no name to show.
    property int key: 0
    property int speedStep: -1
    property alias countField: countField
    property string mouseLabel: "MOUSE"
    property string keyboardLabel: "KEYBOARD"
    property string speedLabel: "SPEED"
    readonly property int buttonIndex: buttonList.defaultIndex

    // Some part of the rapid-fire code was chosen.
    signal edited

    function show(source, buttonIndex, key, step, count) {
        fireItem.source = source;
        buttonList.setCurIndex(buttonIndex);
        fireItem.key = key;
        keyField.setKeycodeUSB(source === 1 && key > 0 ? key : -1);
        speedStep = step;
        countField.setValue(count);
    }

    function clear(count) {
        source = 0;
        key = 0;
        buttonList.setCurIndex(-1);
        keyField.setKeycodeUSB(-1);
        speedStep = -1;
        countField.discard();
        countField.setValue(count);
    }

    function detectKeyboard(isDown, usbCode) {
        if (keyField.enabled)
            keyField.detectKeyboard(isDown, usbCode);
    }

    // The slider sets its own index on release, so the step is pushed to it rather than bound.
    onSpeedStepChanged: speedSlider.setCurIndex(speedStep)

    width: 151
    height: speedSlider.y + speedSlider.height
    z: isListOpened

    RadioButton {
        id: mouseSource
        objectName: "fireSource0"
        index: 0
        chkStr: fireItem.mouseLabel
        isSelect: fireItem.source === 0
        onClicked: (index) => fireItem.source = index
    }

    DropdownList {
        id: buttonList
        objectName: "fireButtons"
        accessibleName: fireItem.mouseLabel
        y: mouseSource.height + 6
        z: 1
        enabled: fireItem.source === 0
        onListOpened: { fireItem.isListOpened = true; }
        onListClosed: { fireItem.isListOpened = false; }
        onListElementClicked: fireItem.edited()
    }

    RadioButton {
        id: keySource
        objectName: "fireSource1"
        y: buttonList.y + buttonList.height + 12
        index: 1
        chkStr: fireItem.keyboardLabel
        isSelect: fireItem.source === 1
        onClicked: (index) => fireItem.source = index
    }

    KeyInput_2 {
        id: keyField
        objectName: "fireKey"
        y: keySource.y + keySource.height + 6
        enabled: fireItem.source === 1
        onInputComplete: (usbCode) => {
            fireItem.key = usbCode;
            fireItem.edited();
        }
    }

    KeyDefine_CountField {
        id: countField
        objectName: "fireCount"
        y: keyField.y + keyField.height + 14
        value: 10
        maxValue: 255
        maxLength: 3
        boxWidth: 40
        prefix: uiText("fire") + "【"
        accessibleName: uiText("fire") + " " + uiText("times")
        suffix: "】" + uiText("times")
        onCommitted: fireItem.edited()
    }

    Text {
        id: speedText
        y: countField.y + countField.height + 12
        text: fireItem.speedLabel
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color_enable
    }

    Slider {
        id: speedSlider
        objectName: "fireSpeed"
        accessibleName: fireItem.speedLabel
        y: speedText.y + speedText.height + 4
        currentIndex: -1
        onSliderClicked: (index) => {
            fireItem.speedStep = index;
            fireItem.edited();
        }
    }
}
