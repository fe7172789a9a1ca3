pragma ComponentBehavior: Bound

import QtQuick

// A slider of picture cells. Cell k lights for step firstCell + k; while pressed the cells left
// of the pointer light up as a preview (with firstCell 0, cell 0 is always lit), and the step
// is taken on release. Slider and Slider_11 give the geometry and the pictures.
Image {
    id: stepSliderItem
    asynchronous: picturesInBackground

    property int currentIndex: 0
    // What a screen reader calls it; the arrow keys move it a step while it has the focus.
    property string accessibleName: ""
    property int cells: 7
    property int firstCell: 1
    property int cellPitch: 20
    property int cellWidth: 21
    property int cellHeight: 21
    property point cellOrigin: Qt.point(5, 1)
    property url filler0
    property url filler1
    readonly property int minimumValue: 0
    readonly property int maximumValue: cells - 1 + firstCell
    property alias value: stepSliderItem.currentIndex

    signal sliderClicked(int index)

    function step(by) {
        var index = Math.min(Math.max(currentIndex + by, minimumValue), maximumValue);
        if (index === currentIndex)
            return;
        currentIndex = index;
        sliderClicked(index);
    }

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    opacity: enabled ? 1.0 : 0.2
    activeFocusOnTab: enabled
    Keys.onLeftPressed: step(-1)
    Keys.onDownPressed: step(-1)
    Keys.onRightPressed: step(1)
    Keys.onUpPressed: step(1)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Home)
            step(-maximumValue);
        else if (event.key === Qt.Key_End)
            step(maximumValue);
        else
            return;
        event.accepted = true;
    }
    Accessible.role: Accessible.Slider
    Accessible.name: accessibleName
    Accessible.focusable: enabled
    Accessible.onIncreaseAction: step(1)
    Accessible.onDecreaseAction: step(-1)

    Item {
        id: cellArea
        x: stepSliderItem.cellOrigin.x
        y: stepSliderItem.cellOrigin.y
        width: stepSliderItem.cellPitch * stepSliderItem.cells + 1
        height: stepSliderItem.cellHeight

        Repeater {
            model: stepSliderItem.cells
            Image {
                id: cell
                required property int index
                asynchronous: picturesInBackground
                objectName: "cell" + (index + stepSliderItem.firstCell)
                x: index * stepSliderItem.cellPitch
                width: stepSliderItem.cellWidth
                height: stepSliderItem.cellHeight
                source: {
                    var lit = mouseArea.pressed
                              ? (cell.index < 1 - stepSliderItem.firstCell || x <= mouseArea.mouseX)
                              : (stepSliderItem.currentIndex >= cell.index + stepSliderItem.firstCell);
                    return lit ? stepSliderItem.filler1 : stepSliderItem.filler0;
                }
            }
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            hoverEnabled: true
            onReleased: (mouse) => {
                var x = Math.min(Math.max(mouse.x, 0), width - 1);
                var index = Math.max(0, Math.ceil(stepSliderItem.cells * x / (width - 1)) - 1
                                        + stepSliderItem.firstCell);
                stepSliderItem.currentIndex = index;
                stepSliderItem.sliderClicked(index);
            }
        }
    }

    FocusMark {}
}
