pragma ComponentBehavior: Bound
import QtQuick

// Five cells in a cross (centre, right, left, up, down); a click makes a cell current.
Item {
    id: steeringWheelItem

    property int currentIndex: 1
    property int textSize: 12
    property color textColor: "black"

    property string accessibleName: ""
    // The cells' names for a screen reader: centre, right, left, up, down.
    property var cellNames: ["", "", "", "", ""]

    signal wheelClicked(int index)

    function choose(index) {
        currentIndex = index;
        wheelClicked(index);
    }

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    width: 21 * 3 - 2
    height: 21 * 3 - 2
    opacity: enabled ? 1.0 : 0.2
    // The arrow keys choose the cell they point to; Space the centre.
    activeFocusOnTab: enabled
    Keys.onRightPressed: choose(1)
    Keys.onLeftPressed: choose(2)
    Keys.onUpPressed: choose(3)
    Keys.onDownPressed: choose(4)
    Keys.onSpacePressed: choose(0)
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.focusable: enabled

    Repeater {
        // Cell positions and marks, by index: centre, right, left, up, down.
        model: [
            { "cx": 20, "cy": 20, "mark": "" },
            { "cx": 40, "cy": 20, "mark": "►" },
            { "cx": 0, "cy": 20, "mark": "◄" },
            { "cx": 20, "cy": 0, "mark": "▲" },
            { "cx": 20, "cy": 40, "mark": "▼" }
        ]
        Image {
            id: cell
            required property int index
            required property var modelData
            asynchronous: picturesInBackground
            x: modelData.cx
            y: modelData.cy
            z: index === 0 ? 1 : 0
            width: 21
            height: 21
            Accessible.role: Accessible.RadioButton
            Accessible.name: steeringWheelItem.cellNames[index] || modelData.mark
            Accessible.checkable: true
            Accessible.checked: steeringWheelItem.currentIndex === index
            Accessible.onPressAction: steeringWheelItem.choose(index)
            source: (cellMouse.containsMouse || steeringWheelItem.currentIndex === index)
                    ? sourceSliderFiller1 : sourceSliderFiller0

            Text {
                anchors.centerIn: parent
                text: cell.modelData.mark
                font.family: "Arial"
                font.pixelSize: steeringWheelItem.textSize
                font.bold: true
                color: steeringWheelItem.textColor
            }

            MouseArea {
                id: cellMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: steeringWheelItem.choose(cell.index)
            }
        }
    }

    FocusMark {}
}
