import QtQuick
import "../common"

// The macro file list: heading with the create and delete buttons at its right end, the list
// below it, and the context menu of an entry (LOAD, SAVE, RENAME, CANCEL).
Item {
    id: fileBlockItem

    property alias mdItems: fileList.mdItems
    property alias fileList: fileList
    property alias heading: headingText.text
    readonly property int currentIndex: fileList.lvItems.currentIndex
    property bool isRecording: false
    // The entry the context menu acts on.
    property int menuIndex: -1

    signal entryClicked(int index)
    signal createClicked
    signal deleteClicked
    // action: 0 LOAD, 1 SAVE, 2 RENAME, 3 CANCEL.
    signal menuChosen(int action, int index)
    signal renameCompleted(string oldName, string newName)

    function select(index) {
        fileList.lvItems.currentIndex = index;
        if (index >= 0)
            fileList.lvItems.positionViewAtIndex(index, ListView.Contain);
    }

    function openMenu(index: int) {
        menuIndex = index;
        const list = fileList.lvItems;
        contextMenu.open(74, index * 20 - (list.contentY - list.originY) + 40);
    }

    function closeMenu() {
        contextMenu.close();
    }

    function setMenuLabels(labels: list<string>) {
        contextMenu.labels = labels;
    }

    width: 141
    height: fileList.y + fileList.height
    onVisibleChanged: {
        if (!visible)
            closeMenu();
    }
    onIsRecordingChanged: {
        if (isRecording)
            closeMenu();
    }

    Text {
        id: headingText
        x: 2
        height: 21
        verticalAlignment: Text.AlignVCenter
        text: "MACRO"
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color
    }

    Row {
        anchors.right: parent.right
        spacing: 4

        Button_2state {
            objectName: "createButton"
            source0: sourceAdd0
            source1: sourceAdd1
            toolTip: uiText("add")
            // Spoken with what it adds or deletes: the step column has a DELETE of its own.
            accessibleName: toolTip + " " + fileBlockItem.heading
            enabled: !fileBlockItem.isRecording
            onClicked: fileBlockItem.createClicked()
        }

        Button_2state {
            objectName: "deleteButton"
            source0: sourceDelete0
            source1: sourceDelete1
            toolTip: globalSetting_stringList[80]
            accessibleName: toolTip + " " + fileBlockItem.heading
            enabled: fileBlockItem.currentIndex >= 0 && !fileBlockItem.isRecording
            onClicked: fileBlockItem.deleteClicked()
        }
    }

    FileList {
        accessibleName: fileBlockItem.heading
        id: fileList
        objectName: "fileList"
        y: 26
        width: 141
        height: 198
        color: "#80000000"
        enabled: !fileBlockItem.isRecording
        opacity: enabled ? 1.0 : 0.2
        onListElementClicked: (index) => {
            fileBlockItem.closeMenu();
            fileBlockItem.entryClicked(index);
        }
        onListElementRightBtnClicked: (index) => fileBlockItem.openMenu(index)
        onEditFileName_completed: (oldName, newName) => fileBlockItem.renameCompleted(oldName, newName)
    }

    ContextMenu {
        id: contextMenu
        objectName: "fileMenu"
        entryName: "fileMenuEntry"
        fitLabels: true
        labels: ["LOAD", "SAVE", "RENAME", "CANCEL"]
        Accessible.name: fileBlockItem.heading
        onChosen: (index) => fileBlockItem.menuChosen(index, fileBlockItem.menuIndex)
    }
}
