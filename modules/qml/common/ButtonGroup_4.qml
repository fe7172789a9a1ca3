import QtQuick

// Four labelled cells in one row; a click makes a cell current.
Image {
    id: buttonGroup4Item
    asynchronous: picturesInBackground

    property var valueForIndex: [0, 1, 2, 3]
    property int currentIndex: 0

    signal clicked(int index)

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    source: sourceBtnGroup_4_BASE
    opacity: enabled ? 1.0 : 0.2

    Repeater {
        model: 4
        Image {
            asynchronous: picturesInBackground
            x: 3 + index * 77
            y: 4
            source: (cellMouse.containsMouse || buttonGroup4Item.currentIndex === index)
                    ? sourceBtnGroup_FILLER_1 : sourceBtnGroup_FILLER_0

            Text {
                anchors.centerIn: parent
                text: buttonGroup4Item.valueForIndex[index] === undefined
                      ? "" : buttonGroup4Item.valueForIndex[index]
                font.family: globalSetting_fontFamily
                font.pixelSize: 11
                font.bold: true
                color: globalSetting_color
            }

            MouseArea {
                id: cellMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    buttonGroup4Item.currentIndex = index;
                    buttonGroup4Item.clicked(index);
                }
            }
        }
    }
}
