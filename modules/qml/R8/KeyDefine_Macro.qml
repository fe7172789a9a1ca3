import QtQuick
import QtQml.Models
import "../common"

// Controls of a macro assignment: the macro file, the play mode and the play count of the first
// mode. The owner refills the file list whenever it is opened.
Item {
    id: macroItem

    property bool isListOpened: false
    // What a screen reader calls the panel's list.
    property string accessibleName: ""
    property ListModel mdItems: ListModel {}
    // Play mode: 0 a number of times, 1 always repeat, 2 repeat while pressed.
    property int rbtnCurIndex: 0
    property alias countField: countField
    property string playLabel: "NORMAL PLAY"
    property string timesLabel: "TIMES"
    property string repeatLabel: "ALWAYS REPEAT"
    property string pressedLabel: "REPEAT ON PRESSED"

    signal requestToUpdateList
    signal fileChosen(int index)
    signal modeChosen(int mode)
    signal countCommitted(int count)

    function fileIndex() {
        return fileButton.getCurIndex();
    }

    function setFileIndex(index) {
        fileButton.setCurIndex(index);
    }

    function clear() {
        fileButton.setCurIndex(-1);
        rbtnCurIndex = 0;
        countField.discard();
        countField.setValue(1);
    }

    width: 151
    height: modeColumn.y + modeColumn.height
    z: isListOpened

    FileListButton {
        id: fileButton
        objectName: "macroFiles"
        accessibleName: macroItem.accessibleName
        mdItems: macroItem.mdItems
        z: 1
        onRequestToUpdateList: macroItem.requestToUpdateList()
        onListOpened: { macroItem.isListOpened = true; }
        onListClosed: { macroItem.isListOpened = false; }
        onListElementClicked: (index) => macroItem.fileChosen(index)
    }

    Column {
        id: modeColumn
        y: fileButton.height + 14
        spacing: 10

        RadioButton {
            objectName: "macroMode0"
            index: 0
            chkStr: macroItem.playLabel
            isSelect: macroItem.rbtnCurIndex === 0
            onClicked: (index) => macroItem.modeChosen(index)
        }

        // The play count belongs to the first mode, so it sits indented below it.
        KeyDefine_CountField {
            id: countField
            objectName: "macroCount"
            x: 20
            value: 1
            maxValue: 65535
            maxLength: 5
            boxWidth: 52
            suffix: macroItem.timesLabel
            accessibleName: macroItem.timesLabel
            onCommitted: (value) => macroItem.countCommitted(value)
        }

        RadioButton {
            objectName: "macroMode1"
            index: 1
            chkStr: macroItem.repeatLabel
            isSelect: macroItem.rbtnCurIndex === 1
            onClicked: (index) => macroItem.modeChosen(index)
        }

        RadioButton {
            objectName: "macroMode2"
            index: 2
            chkStr: macroItem.pressedLabel
            isSelect: macroItem.rbtnCurIndex === 2
            onClicked: (index) => macroItem.modeChosen(index)
        }
    }
}
