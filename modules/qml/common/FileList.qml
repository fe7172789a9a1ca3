pragma ComponentBehavior: Bound
import QtQuick

// A list of files with a selection that toggles on click, a thin scroll bar, and in-place
// renaming: Return commits the new name, any other loss of focus restores the old one. With the
// keyboard focus, the arrows choose an entry, Space un-chooses it and the menu key (or
// Shift+F10) asks for the entry's menu.
Rectangle {
    id: fileListItem

    property ListModel mdItems: ListModel {}
    property alias lvItems: listView
    property string accessibleName: ""
    // Whether the entries light under the pointer; off while a rolling list moves them.
    property bool hoverable: true

    signal listElementClicked(int index)
    signal listElementRightBtnClicked(int index)
    signal editFileName_start(int tarIndex)
    signal editFileName_completed(string oldName, string newName)

    function editFileName(index) {
        editFileName_start(index);
    }

    // The arrows choose an entry as a click does.
    function choose(index) {
        if (index < 0 || index >= listView.count)
            return;
        listView.currentIndex = index;
        listView.positionViewAtIndex(index, ListView.Contain);
        listElementClicked(index);
    }

    width: 151
    height: 200
    color: "black"
    activeFocusOnTab: listView.count > 0
    Keys.onUpPressed: choose(Math.max(listView.currentIndex - 1, 0))
    Keys.onDownPressed: choose(listView.currentIndex + 1)
    Keys.onSpacePressed: {
        if (listView.currentIndex >= 0) {
            listView.currentIndex = -1;
            listElementClicked(-1);
        }
    }
    Keys.onPressed: (event) => {
        var menuKey = event.key === Qt.Key_Menu
                      || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier));
        if (!menuKey || listView.currentIndex < 0)
            return;
        event.accepted = true;
        listElementRightBtnClicked(listView.currentIndex);
    }
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.focusable: enabled

    ListView {
        id: listView
        x: 5
        y: 5
        width: fileListItem.width - 10 - 8
        height: fileListItem.height - 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        highlightFollowsCurrentItem: false
        model: fileListItem.mdItems
        onCountChanged: {
            if (count === 0)
                clearSelection();
        }
        onModelChanged: clearSelection()
        Component.onCompleted: clearSelection()

        // ListView picks the first entry of a new model unless -1 was set explicitly.
        function clearSelection() {
            if (currentIndex === -1)
                currentIndex = 0;
            currentIndex = -1;
        }

        delegate: Item {
            id: entry

            required property int index
            required property var model
            readonly property bool isCurrent: ListView.isCurrentItem
            readonly property bool lit: isCurrent || entryMouse.containsMouse || nameInput.activeFocus
            property bool committing: false

            objectName: "entry" + entry.index
            width: listView.width
            height: 20
            Accessible.role: Accessible.ListItem
            Accessible.name: entry.model.textX + (rightText.text !== "" ? " " + rightText.text : "")
            Accessible.selected: isCurrent
            Accessible.onPressAction: fileListItem.choose(entry.index)

            Image {
                asynchronous: picturesInBackground
                visible: entry.index > 0
                width: parent.width
                height: 1
                source: sourceLine
            }

            Image {
                asynchronous: picturesInBackground
                visible: entry.index < listView.count - 1
                y: parent.height - 1
                width: parent.width
                height: 1
                source: sourceLine
            }

            TextInput {
                id: nameInput
                objectName: "nameInput"
                x: 5
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 10 - rightText.width
                clip: true
                text: entry.model.textX
                activeFocusOnPress: false
                selectByMouse: true
                // A long name shows its beginning; only while it is edited does it follow the cursor.
                autoScroll: activeFocus
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
                color: entry.lit ? globalSetting_color : globalSetting_color_enable
                selectionColor: globalSetting_color
                selectedTextColor: "black"
                onAccepted: {
                    var oldName = fileListItem.mdItems.get(entry.index).textX;
                    var newName = text;
                    entry.committing = true;
                    fileListItem.mdItems.setProperty(entry.index, "textX", newName);
                    Qt.inputMethod.hide();
                    fileListItem.editFileName_completed(oldName, newName);
                    focus = false;
                }
                onActiveFocusChanged: {
                    if (activeFocus)
                        return;
                    deselect();
                    if (!entry.committing)
                        text = Qt.binding(function () { return entry.model.textX; });
                    entry.committing = false;
                }
            }

            Text {
                id: rightText
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                text: entry.model.textR === undefined ? "" : entry.model.textR
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
                color: entry.lit ? globalSetting_color : globalSetting_color_enable
            }

            MouseArea {
                id: entryMouse
                anchors.fill: parent
                hoverEnabled: fileListItem.hoverable
                enabled: !nameInput.activeFocus
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton) {
                        fileListItem.listElementRightBtnClicked(entry.index);
                        return;
                    }
                    listView.currentIndex = (listView.currentIndex === entry.index) ? -1
                                                                                    : entry.index;
                    fileListItem.listElementClicked(listView.currentIndex);
                }
            }

            Connections {
                target: fileListItem
                function onEditFileName_start(tarIndex) {
                    if (tarIndex !== entry.index)
                        return;
                    fileListItem.mdItems.setProperty(entry.index, "textX", nameInput.text);
                    nameInput.forceActiveFocus();
                    nameInput.selectAll();
                    Qt.inputMethod.show();
                }
            }
        }
    }

    Rectangle {
        id: scrollBar
        x: fileListItem.width - width - 2
        y: listView.y + listView.visibleArea.yPosition * listView.height
        width: 5
        height: listView.visibleArea.heightRatio * listView.height
        radius: width / 2
        opacity: 0.5
        color: globalSetting_color
        visible: listView.count > 0 && height < listView.height

        MouseArea {
            id: barMouse

            property real pressY: 0
            property real pressContentY: 0

            anchors.fill: parent
            anchors.margins: -2
            hoverEnabled: true
            onPressed: (mouse) => {
                pressY = mapToItem(fileListItem, mouse.x, mouse.y).y;
                pressContentY = listView.contentY - listView.originY;
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return;
                // The bar follows the pointer; the content moves by the same share of its height.
                var dy = mapToItem(fileListItem, mouse.x, mouse.y).y - pressY;
                var maxY = Math.max(0, listView.contentHeight - listView.height);
                var y = pressContentY + dy / listView.visibleArea.heightRatio;
                listView.contentY = Math.min(Math.max(y, 0), maxY) + listView.originY;
            }
        }
    }

    FocusMark {}
}
