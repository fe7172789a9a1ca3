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

    function openMenu(index) {
        menuIndex = index;
        menuFadeOut.stop();
        contextMenu.x = 74;
        contextMenu.y = index * 20 - (fileList.lvItems.contentY - fileList.lvItems.originY) + 40;
        contextMenu.opacity = 0;
        contextMenu.visible = true;
        menuFadeIn.restart();
    }

    function closeMenu() {
        if (!contextMenu.visible)
            return;
        menuFadeIn.stop();
        menuFadeOut.restart();
    }

    function setMenuLabels(labels) {
        for (var i = 0; i < menuModel.count && i < labels.length; ++i)
            menuModel.setProperty(i, "textX", labels[i]);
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
            enabled: !fileBlockItem.isRecording
            onClicked: fileBlockItem.createClicked()
        }

        Button_2state {
            objectName: "deleteButton"
            source0: sourceDelete0
            source1: sourceDelete1
            toolTip: globalSetting_stringList[80]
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

    ListModel {
        id: menuModel
        ListElement { textX: "LOAD" }
        ListElement { textX: "SAVE" }
        ListElement { textX: "RENAME" }
        ListElement { textX: "CANCEL" }
    }

    Rectangle {
        id: contextMenu
        objectName: "fileMenu"

        // At least 45 wide; wider when a label in the larger text would not fit.
        function widestLabel() {
            var widest = 0;
            for (var i = 0; i < menuEntries.count; ++i) {
                var entry = menuEntries.itemAt(i);
                if (entry)
                    widest = Math.max(widest, entry.labelWidth);
            }
            return widest;
        }

        z: 10
        width: Math.max(45, widestLabel() + 8)
        height: 20 * menuModel.count
        visible: false
        opacity: 0
        color: "#D0000000"
        border.width: 1
        border.color: Qt.rgba(globalSetting_color.r, globalSetting_color.g, globalSetting_color.b, 0.35)

        Column {
            Repeater {
                id: menuEntries
                model: menuModel
                Item {
                    readonly property real labelWidth: entryText.implicitWidth

                    width: contextMenu.width
                    height: 20

                    Text {
                        id: entryText
                        anchors.centerIn: parent
                        text: model.textX
                        font.family: globalSetting_fontFamily
                        font.pixelSize: globalSetting_size
                        font.bold: true
                        color: entryMouse.containsMouse ? globalSetting_color
                                                        : globalSetting_color_enable
                    }

                    MouseArea {
                        id: entryMouse
                        objectName: "fileMenuEntry" + index
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            var target = fileBlockItem.menuIndex;
                            fileBlockItem.closeMenu();
                            fileBlockItem.menuChosen(index, target);
                        }
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: menuFadeIn
        target: contextMenu
        property: "opacity"
        to: 1
        easing.type: Easing.OutExpo
        duration: animation_speed * 1.5
    }

    NumberAnimation {
        id: menuFadeOut
        target: contextMenu
        property: "opacity"
        to: 0
        easing.type: Easing.OutExpo
        duration: animation_speed
        onFinished: contextMenu.visible = false
    }
}
