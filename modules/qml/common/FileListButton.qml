import QtQuick

// A drop-down whose list is a FileList. Opening asks the owner to refill the list first; the
// inner list slides in below the head. Open and close follow the rules of DropdownList.
Rectangle {
    id: fileListButtonItem

    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running
    // Open or opening: the scene closes it on Escape or a press elsewhere (dismissPopup).
    readonly property bool popupOpen: (isSelect && !closeAnimation.running)
                                      || openAnimation.running
    property alias fileList: innerList
    property string accessibleName: ""

    // Enter or Space opens the list (refilled first) or takes the marked entry; the arrows
    // mark an entry while it is open; Escape closes it.
    function openOrTake() {
        if (isSelect && innerList.lvItems.currentIndex >= 0) {
            closeList();
            listElementClicked(innerList.lvItems.currentIndex);
        } else if (isSelect) {
            closeList();
        } else {
            requestToUpdateList();
            showList();
        }
    }

    signal listElementClicked(int index)
    signal requestToUpdateList
    signal listOpened
    signal listClosed

    function dismissPopup() {
        closeList();
    }

    function setCurIndex(index) {
        innerList.lvItems.currentIndex = index;
    }

    function getCurIndex() {
        return innerList.lvItems.currentIndex;
    }

    function showList() {
        if (closeAnimation.running) {
            closeAnimation.complete();
            showList();
        } else if (openAnimation.running) {
            openAnimation.complete();
        } else if (!isSelect) {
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
            closeAnimation.start();
        }
    }

    function headText() {
        var index = innerList.lvItems.currentIndex;
        if (index >= 0 && index < mdItems.count)
            return mdItems.get(index).textX;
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
    Keys.onUpPressed: {
        if (isSelect)
            innerList.lvItems.currentIndex = Math.max(innerList.lvItems.currentIndex - 1, 0);
    }
    Keys.onDownPressed: {
        if (isSelect)
            innerList.lvItems.currentIndex = Math.min(innerList.lvItems.currentIndex + 1,
                                                      innerList.lvItems.count - 1);
    }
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
            text: (fileListButtonItem.mdItems.count >= 0 && innerList.lvItems.currentIndex >= -1)
                  ? fileListButtonItem.headText() : ""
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
            onClicked: {
                if (fileListButtonItem.isSelect) {
                    fileListButtonItem.closeList();
                } else {
                    fileListButtonItem.requestToUpdateList();
                    fileListButtonItem.showList();
                }
            }
        }
    }

    Flickable {
        id: listArea
        y: head.height - 1
        width: listPicture.width + 1
        height: listPicture.height + 1
        clip: true
        interactive: false
        contentWidth: width
        contentHeight: height
        visible: fileListButtonItem.isSelect || fileListButtonItem.isAnimating

        FileList {
            id: innerList
            // Parked above the visible area; the opening moves the content down onto it.
            y: -listArea.height
            width: listPicture.width
            height: listPicture.height
            mdItems: fileListButtonItem.mdItems
            // While the list rolls, its entries pass under a pointer resting on the head.
            hoverable: fileListButtonItem.isSelect && !fileListButtonItem.isAnimating
            onListElementClicked: (index) => {
                fileListButtonItem.closeList();
                fileListButtonItem.listElementClicked(index);
            }
        }

        // The frame of the list, drawn over it and sliding with it.
        Image {
            id: listPicture
            asynchronous: picturesInBackground
            y: innerList.y
            source: sourceFilelist
        }
    }

    NumberAnimation {
        id: openAnimation
        target: listArea
        property: "contentY"
        from: 0
        to: -listArea.height
        easing.type: Easing.OutQuad
        duration: animation_speed * 0.5
        onStarted: fileListButtonItem.listOpened()
        onStopped: fileListButtonItem.isSelect = true
    }

    NumberAnimation {
        id: closeAnimation
        target: listArea
        property: "contentY"
        from: -listArea.height
        to: 0
        easing.type: Easing.OutQuad
        duration: animation_speed * 0.5
        onStopped: fileListButtonItem.isSelect = false
        onFinished: fileListButtonItem.listClosed()
    }

    FocusMark {}
}
