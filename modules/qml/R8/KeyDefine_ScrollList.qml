import QtQuick

// A drop-down list for more entries than fit below its head: it looks and behaves like the
// common drop-down list, but shows at most maxRows entries and scrolls the rest (wheel, drag or
// the bar at its right edge).
Rectangle {
    id: scrollListItem

    property ListModel mdItems: ListModel {}
    property bool isSelect: false
    property int defaultIndex: -1
    property int maxRows: 10
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running
    readonly property int rows: Math.min(listView.count, maxRows)
    readonly property real listHeight: head.height * rows - (rows - 1) + 1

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
            if (defaultIndex >= 0)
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
            closeAnimation.start();
        }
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
            text: scrollListItem.mdItems.count >= 0 ? scrollListItem.headText() : ""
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
            onClicked: scrollListItem.isSelect ? scrollListItem.closeList()
                                               : scrollListItem.showList()
        }
    }

    Flickable {
        id: listArea
        y: head.height - 1
        width: head.width
        height: scrollListItem.listHeight
        clip: true
        interactive: false
        contentWidth: width
        contentHeight: height
        contentY: height
        visible: scrollListItem.isSelect || scrollListItem.isAnimating

        Rectangle {
            width: listArea.width
            height: listArea.height
            color: "black"
        }

        ListView {
            id: listView
            width: listArea.width
            height: listArea.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: -1
            model: scrollListItem.mdItems
            delegate: Image {
                asynchronous: picturesInBackground
                source: sourceSlider

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: model.textX
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: (entryMouse.containsMouse || index === scrollListItem.defaultIndex)
                           ? globalSetting_color : globalSetting_color_enable
                }

                MouseArea {
                    id: entryMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        scrollListItem.defaultIndex = index;
                        scrollListItem.closeList();
                        scrollListItem.listElementClicked(index);
                    }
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
            visible: listView.count > scrollListItem.maxRows
        }
    }

    NumberAnimation {
        id: openAnimation
        target: listArea
        property: "contentY"
        from: scrollListItem.listHeight
        to: 0
        easing.type: Easing.OutQuad
        duration: animation_speed * (0.1 + scrollListItem.rows * 0.05)
        onStarted: scrollListItem.listOpened()
        onStopped: scrollListItem.isSelect = true
    }

    NumberAnimation {
        id: closeAnimation
        target: listArea
        property: "contentY"
        from: 0
        to: scrollListItem.listHeight
        easing.type: Easing.OutQuad
        duration: animation_speed * (0.1 + scrollListItem.rows * 0.05)
        onStopped: scrollListItem.isSelect = false
        onFinished: scrollListItem.listClosed()
    }
}
