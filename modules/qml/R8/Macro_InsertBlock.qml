import QtQuick
import R8.Backend
import "../common"

// Hand insertion of steps: a mouse button from the drop-down, a key caught by the capture
// field, a delay; each add button sits 5 px right of its control and hands its steps out.
Item {
    id: insertBlockItem

    property bool hasMacro: false
    property bool isListOpened: false
    property alias mouseList: mouseList
    property alias keyField: keyField
    property alias delayField: delayField

    // The steps to insert, in order.
    signal insertSteps(var steps)

    // Every captured key event; the field takes it only while armed.
    function detectKeyboard(isDown, usbCode) {
        keyField.detectKeyboard(isDown, usbCode);
    }

    // names: "MOUSE" and the five button names.
    function setMouseLabels(mouseWord, names) {
        for (var i = 0; i < mouseModel.count && i < names.length; ++i)
            mouseModel.setProperty(i, "textX", mouseWord + "【 " + names[i] + " 】");
    }

    width: 151 + 5 + 21
    height: delayField.y + delayField.height
    z: isListOpened

    ListModel {
        id: mouseModel
        ListElement { textX: "MOUSE【 LEFT 】" }
        ListElement { textX: "MOUSE【 RIGHT 】" }
        ListElement { textX: "MOUSE【 MIDDLE 】" }
        ListElement { textX: "MOUSE【 BACKWARD 】" }
        ListElement { textX: "MOUSE【 FORWARD 】" }
    }

    // Drawn above the fields below it, which its open list covers.
    DropdownList {
        id: mouseList
        z: 1
        objectName: "mouseList"
        mdItems: mouseModel
        defaultIndex: 0
        enabled: insertBlockItem.hasMacro
        onListOpened: insertBlockItem.isListOpened = true
        onListClosed: insertBlockItem.isListOpened = false
    }

    Button_2state {
        objectName: "addMouseButton"
        toolTip: uiText("add") + " " + globalSetting_stringList[47]
        x: mouseList.width + 5
        y: 1
        source0: sourceAdd0
        source1: sourceAdd1
        enabled: insertBlockItem.hasMacro
        onClicked: {
            var index = Math.max(0, mouseList.getCurIndex());
            var name = _KeyCodeString.mousecodeTostr(0xF0 + index);
            insertBlockItem.insertSteps(MacroSteps.keySteps(name));
        }
    }

    KeyInput_2 {
        id: keyField
        objectName: "keyField"
        y: 28
        enabled: insertBlockItem.hasMacro
    }

    Button_2state {
        objectName: "addKeyButton"
        toolTip: uiText("add") + " " + globalSetting_stringList[74]
        x: keyField.width + 5
        y: keyField.y + 1
        source0: sourceAdd0
        source1: sourceAdd1
        enabled: insertBlockItem.hasMacro && keyField.tmpKeycodeUSB !== 0
        onClicked: insertBlockItem.insertSteps(MacroSteps.keySteps(keyField.tmpKeyString))
    }

    Macro_DelayField {
        id: delayField
        objectName: "delayField"
        y: 56
        enabled: insertBlockItem.hasMacro
    }

    Button_2state {
        objectName: "addDelayButton"
        toolTip: uiText("add") + " " + uiText("delay")
        x: delayField.width + 5
        y: delayField.y + 1
        source0: sourceAdd0
        source1: sourceAdd1
        enabled: insertBlockItem.hasMacro
        onClicked: {
            delayField.commit();
            insertBlockItem.insertSteps([MacroSteps.delayStep(delayField.value)]);
        }
    }
}
