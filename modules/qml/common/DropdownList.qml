import QtQuick

// A drop-down list: the head shows the current entry (or the OPTIONS placeholder) and the
// list rolls down below it. A call or click during an animation first finishes that
// animation, so the list always ends in a defined state. Keyboard: Enter or Space opens the
// list (or takes the marked entry), the arrows mark an entry in the open list or choose the
// next one in the closed list, Escape closes the list.
Rectangle {
    id: dropdownListItem

    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    // The current entry; -1 when nothing is chosen.
    property int defaultIndex: -1
    property string accessibleName: ""
    // The entry the arrow keys mark while the list is open.
    property int markedIndex: -1
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running
    readonly property real listHeight: head.height * listView.count - (listView.count - 1) + 1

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

        ListView {
            id: listView
            width: listArea.width
            height: listArea.height
            interactive: false
            spacing: -1
            model: dropdownListItem.mdItems
            delegate: Image {
                asynchronous: picturesInBackground
                source: sourceSlider
                Accessible.role: Accessible.ListItem
                Accessible.name: model.textX
                Accessible.selected: dropdownListItem.defaultIndex === index
                Accessible.onPressAction: dropdownListItem.choose(index)

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.textX
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: (entryMouse.containsMouse || dropdownListItem.markedIndex === index)
                           ? globalSetting_color : globalSetting_color_enable
                }

                MouseArea {
                    id: entryMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: dropdownListItem.choose(index)
                }
            }
        }
    }

    NumberAnimation {
        id: openAnimation
        target: listArea
        property: "contentY"
        from: dropdownListItem.listHeight
        to: 0
        easing.type: Easing.OutQuad
        duration: animation_speed * (0.1 + listView.count * 0.05)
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
        duration: animation_speed * (0.1 + listView.count * 0.05)
        onStopped: dropdownListItem.isSelect = false
        onFinished: dropdownListItem.listClosed()
    }

    FocusMark {}
}
