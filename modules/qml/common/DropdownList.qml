pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models

// A drop-down list: the head shows the current entry (or the OPTIONS placeholder) and the
// list rolls down below it. A call or click during an animation first finishes that
// animation, so the list always ends in a defined state. Keyboard: Enter or Space opens the
// list (or takes the marked entry), the arrows mark an entry in the open list or choose the
// next one in the closed list, Escape closes the list. With maxRows set, a longer list shows
// that many rows and scrolls the rest (wheel, drag or the bar at its right edge), and the
// current entry stays marked so the eye finds it.
Rectangle {
    id: dropdownListItem

    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    // The current entry; -1 when nothing is chosen.
    property int defaultIndex: -1
    property string accessibleName: ""
    // The entry the arrow keys mark while the list is open.
    property int markedIndex: -1
    // The most rows the open list shows; 0 shows every entry.
    property int maxRows: 0
    readonly property bool scrolls: maxRows > 0 && listView.count > maxRows
    readonly property int rows: scrolls ? maxRows : listView.count
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running
    readonly property real listHeight: head.height * rows - (rows - 1) + 1
    // Open or opening: the scene closes it on Escape or a press elsewhere (dismissPopup).
    readonly property bool popupOpen: (isSelect && !closeAnimation.running)
                                      || openAnimation.running

    signal listElementClicked(int index)
    signal listOpened
    signal listClosed

    function setCurIndex(index) {
        defaultIndex = index;
    }

    function getCurIndex() {
        return defaultIndex;
    }

    function showList() {
        if (closeAnimation.running) {
            closeAnimation.complete();
            showList();
        } else if (openAnimation.running) {
            openAnimation.complete();
        } else if (!isSelect) {
            // Already open: rolling it down again would only flicker.
            if (scrolls && defaultIndex >= 0)
                listView.positionViewAtIndex(defaultIndex, ListView.Contain);
            openAnimation.start();
        }
    }

    function closeList() {
        if (openAnimation.running) {
            openAnimation.complete();
            closeList();
        } else if (closeAnimation.running) {
            closeAnimation.complete();
        } else if (isSelect) {
            // Already closed: rolling it up again would flash the list.
            closeAnimation.start();
        }
    }

    function dismissPopup() {
        closeList();
    }

    function choose(index) {
        if (index < 0 || index >= mdItems.count)
            return;
        defaultIndex = index;
        if (isSelect || isAnimating)
            closeList();
        listElementClicked(index);
    }

    function openOrTake() {
        if (isSelect && markedIndex >= 0)
            choose(markedIndex);
        else if (isSelect)
            closeList();
        else {
            markedIndex = defaultIndex;
            showList();
        }
    }

    function moveBy(step) {
        if (isSelect || isAnimating)
            markedIndex = Math.min(Math.max(markedIndex + step, 0), mdItems.count - 1);
        else
            choose(Math.min(Math.max(defaultIndex + step, 0), mdItems.count - 1));
    }

    function headText() {
        if (defaultIndex >= 0 && defaultIndex < mdItems.count)
            return mdItems.get(defaultIndex).textX;
        return "【 " + globalSetting_stringList[1] + " 】";
    }

    onMarkedIndexChanged: {
        if (scrolls && markedIndex >= 0)
            listView.positionViewAtIndex(markedIndex, ListView.Contain);
    }

    width: head.width
    height: head.height
    color: "black"
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: enabled
    Keys.onSpacePressed: openOrTake()
    Keys.onReturnPressed: openOrTake()
    Keys.onEnterPressed: openOrTake()
    Keys.onUpPressed: moveBy(-1)
    Keys.onDownPressed: moveBy(1)
    Keys.onEscapePressed: (event) => {
        event.accepted = isSelect || isAnimating;
        if (event.accepted)
            closeList();
    }
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName !== "" ? accessibleName : headText()
    Accessible.description: headText()
    Accessible.focusable: enabled
    Accessible.onPressAction: openOrTake()

    Image {
        id: head
        asynchronous: picturesInBackground
        source: sourceSlider

        Text {
            objectName: "headText"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: headArrow.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            // Re-evaluated when the model or the choice changes.
            text: dropdownListItem.mdItems.count >= 0 ? dropdownListItem.headText() : ""
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: headMouse.containsMouse ? globalSetting_color : globalSetting_color_enable
        }

        Text {
            id: headArrow
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: "▼"
            font.family: "Arial"
            font.pixelSize: globalSetting_size
            font.bold: true
            color: headMouse.containsMouse ? globalSetting_color : globalSetting_color_enable
        }

        MouseArea {
            id: headMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: dropdownListItem.isSelect ? dropdownListItem.closeList()
                                                 : dropdownListItem.showList()
        }
    }

    Flickable {
        id: listArea
        y: head.height - 1
        width: head.width
        height: dropdownListItem.listHeight
        clip: true
        interactive: false
        contentWidth: width
        contentHeight: height
        contentY: height
        visible: dropdownListItem.isSelect || dropdownListItem.isAnimating

        Rectangle {
            width: listArea.width
            height: listArea.height
            color: "black"
            visible: dropdownListItem.maxRows > 0
        }

        ListView {
            id: listView
            objectName: "entries"
            width: listArea.width
            height: listArea.height
            clip: dropdownListItem.scrolls
            interactive: dropdownListItem.scrolls
            boundsBehavior: Flickable.StopAtBounds
            spacing: -1
            model: dropdownListItem.mdItems
            delegate: Image {
                id: entry
                required property string textX
                required property int index

                asynchronous: picturesInBackground
                source: sourceSlider
                Accessible.role: Accessible.ListItem
                Accessible.name: entry.textX
                Accessible.selected: dropdownListItem.defaultIndex === entry.index
                Accessible.onPressAction: dropdownListItem.choose(entry.index)

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    // Beside the scroll bar a long entry is cut short; otherwise the text takes
                    // its own width (reset, not bound to implicitWidth, which an elided text
                    // recomputes from its width).
                    width: dropdownListItem.maxRows > 0 ? entry.width - 22 : undefined
                    elide: Text.ElideRight
                    text: entry.textX
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: (entryMouse.containsMouse || dropdownListItem.markedIndex === entry.index
                            || (dropdownListItem.maxRows > 0 && dropdownListItem.defaultIndex === entry.index))
                           ? globalSetting_color : globalSetting_color_enable
                }

                MouseArea {
                    id: entryMouse
                    anchors.fill: parent
                    // While the list rolls, its entries pass under a pointer resting on the
                    // head, behind the clip; one hovered then would stay lit once open.
                    hoverEnabled: dropdownListItem.isSelect && !dropdownListItem.isAnimating
                    onClicked: dropdownListItem.choose(entry.index)
                }
            }
        }

        Rectangle {
            x: listArea.width - width - 3
            y: listView.visibleArea.yPosition * listView.height
            width: 5
            height: listView.visibleArea.heightRatio * listView.height
            radius: width / 2
            opacity: 0.5
            color: globalSetting_color
            visible: dropdownListItem.scrolls
        }
    }

    NumberAnimation {
        id: openAnimation
        target: listArea
        property: "contentY"
        from: dropdownListItem.listHeight
        to: 0
        easing.type: Easing.OutQuad
        duration: animation_speed * (0.1 + dropdownListItem.rows * 0.05)
        onStarted: dropdownListItem.listOpened()
        onStopped: dropdownListItem.isSelect = true
    }

    NumberAnimation {
        id: closeAnimation
        target: listArea
        property: "contentY"
        from: 0
        to: dropdownListItem.listHeight
        easing.type: Easing.OutQuad
        duration: animation_speed * (0.1 + dropdownListItem.rows * 0.05)
        onStopped: dropdownListItem.isSelect = false
        onFinished: dropdownListItem.listClosed()
    }

    FocusMark {}
}
