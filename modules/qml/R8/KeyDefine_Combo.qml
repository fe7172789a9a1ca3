import QtQuick
import QtQml.Models
import "../common"

// Controls of a key combination: a modifier and up to two keys. Every change reports the whole
// combination; a field without a key reports 0.
Column {
    id: comboItem

    property bool isListOpened: false
    // What a screen reader calls the panel's list.
    property string accessibleName: ""
    readonly property int modifierIndex: Math.max(0, modifierList.defaultIndex)

    signal changed(int modifierIndex, int key1, int key2)

    function show(modifier, key1, key2) {
        modifierList.setCurIndex(modifier);
        keyField1.setKeycodeUSB(key1 > 0 ? key1 : -1);
        keyField2.setKeycodeUSB(key2 > 0 ? key2 : -1);
    }

    function clear() {
        modifierList.setCurIndex(-1);
        keyField1.setKeycodeUSB(-1);
        keyField2.setKeycodeUSB(-1);
    }

    function detectKeyboard(isDown, usbCode) {
        keyField1.detectKeyboard(isDown, usbCode);
        keyField2.detectKeyboard(isDown, usbCode);
    }

    // A field without a named key gives 0.
    function report() {
        changed(modifierIndex, keyField1.tmpKeycodeUSB, keyField2.tmpKeycodeUSB);
    }

    spacing: 12
    z: isListOpened

    // The modifiers' entries say "KEY" in the current language.
    property string keyWord: globalSetting_stringList[74]
    onKeyWordChanged: relabelModifiers()
    Component.onCompleted: relabelModifiers()

    function relabelModifiers() {
        for (var i = 1; i < modifierModel.count; ++i)
            modifierModel.setProperty(i, "textX",
                                      keyWord + "【 " + modifierModel.get(i).keyName + " 】");
    }

    ListModel {
        id: modifierModel
        ListElement { textX: "×"; keyName: "" }
        ListElement { textX: "KEY【 L Ctrl 】"; keyName: "L Ctrl" }
        ListElement { textX: "KEY【 L Shift 】"; keyName: "L Shift" }
        ListElement { textX: "KEY【 L Alt 】"; keyName: "L Alt" }
        ListElement { textX: "KEY【 L Win 】"; keyName: "L Win" }
        ListElement { textX: "KEY【 R Ctrl 】"; keyName: "R Ctrl" }
        ListElement { textX: "KEY【 R Shift 】"; keyName: "R Shift" }
        ListElement { textX: "KEY【 R Alt 】"; keyName: "R Alt" }
        ListElement { textX: "KEY【 R Win 】"; keyName: "R Win" }
    }

    DropdownList {
        id: modifierList
        objectName: "modifierList"
        accessibleName: comboItem.accessibleName
        z: 1
        mdItems: modifierModel
        onListOpened: { comboItem.isListOpened = true; }
        onListClosed: { comboItem.isListOpened = false; }
        onListElementClicked: comboItem.report()
    }

    KeyInput_2 {
        id: keyField1
        objectName: "comboKey1"
        onInputComplete: comboItem.report()
    }

    KeyInput_2 {
        id: keyField2
        objectName: "comboKey2"
        onInputComplete: comboItem.report()
    }
}
