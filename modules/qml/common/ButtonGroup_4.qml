pragma ComponentBehavior: Bound
import QtQuick

// Four labelled cells in one row; a click makes a cell current, and so do the arrow keys while
// the row has the keyboard focus.
Image {
    id: buttonGroup4Item
    asynchronous: picturesInBackground

    property var valueForIndex: [0, 1, 2, 3]
    property int currentIndex: 0
    property string accessibleName: ""

    signal clicked(int index)

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    function choose(index) {
        if (index < 0 || index > 3 || valueForIndex[index] === undefined)
            return;
        currentIndex = index;
        clicked(index);
    }

    source: sourceBtnGroup_4_BASE
    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: enabled
    Keys.onLeftPressed: choose(currentIndex - 1)
    Keys.onUpPressed: choose(currentIndex - 1)
    Keys.onRightPressed: choose(currentIndex + 1)
    Keys.onDownPressed: choose(currentIndex + 1)
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.focusable: enabled

    Repeater {
        model: 4
        Image {
            id: cell
            required property int index
            asynchronous: picturesInBackground
            x: 3 + index * 77
            y: 4
            source: (cellMouse.containsMouse || buttonGroup4Item.currentIndex === index)
                    ? sourceBtnGroup_FILLER_1 : sourceBtnGroup_FILLER_0
            Accessible.role: Accessible.RadioButton
            Accessible.name: cellText.text
            Accessible.checkable: true
            Accessible.checked: buttonGroup4Item.currentIndex === index
            Accessible.onPressAction: buttonGroup4Item.choose(index)

            Text {
                id: cellText
                anchors.centerIn: parent
                text: buttonGroup4Item.valueForIndex[cell.index] === undefined
                      ? "" : buttonGroup4Item.valueForIndex[cell.index]
                font.family: globalSetting_fontFamily
                font.pixelSize: 11
                font.bold: true
                color: globalSetting_color
            }

            MouseArea {
                id: cellMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: buttonGroup4Item.choose(cell.index)
            }
        }
    }

    FocusMark {}
}
