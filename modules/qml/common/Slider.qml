import QtQuick

// Seven-step slider (index 0-7): seven filler cells that overlap by 1 px. While pressed the
// cells left of the pointer light up as a preview; the index is taken on release.
Image {
    id: sliderItem
    asynchronous: picturesInBackground

    property int currentIndex: 7

    // What a screen reader calls it; the arrow keys move it a step while it has the focus.
    property string accessibleName: ""
    readonly property int minimumValue: 0
    readonly property int maximumValue: 7
    property alias value: sliderItem.currentIndex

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

    source: sourceSlider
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
        x: 5
        y: 1
        width: 20 * 7 + 1
        height: 21

        Repeater {
            model: 7
            Image {
                asynchronous: picturesInBackground
                // Cell k = index + 1 stands for slider step k.
                objectName: "cell" + (index + 1)
                x: index * 20
                width: 21
                height: 21
                source: {
                    var lit = mouseArea.pressed ? (x <= mouseArea.mouseX)
                                                : (sliderItem.currentIndex >= index + 1);
                    return lit ? sourceSliderFiller1 : sourceSliderFiller0;
                }
            }
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            hoverEnabled: true
            onReleased: (mouse) => {
                var x = Math.min(Math.max(mouse.x, 0), width - 1);
                var index = Math.ceil(x / (width - 1) * 7);
                sliderItem.currentIndex = index;
                sliderItem.sliderClicked(index);
            }
        }
    }

    FocusMark {}
}
