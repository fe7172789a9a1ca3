import QtQuick

// Eleven-step slider (index 0-10): eleven cells 2 px apart; cell 0 is always lit while the
// pointer is down, the index is taken on release.
Image {
    id: slider11Item
    asynchronous: picturesInBackground

    property int currentIndex: 5

    // What a screen reader calls it; the arrow keys move it a step while it has the focus.
    property string accessibleName: ""
    readonly property int minimumValue: 0
    readonly property int maximumValue: 10
    property alias value: slider11Item.currentIndex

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

    source: sourceSlider_11_BASE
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
        x: 3
        y: 7
        width: 28 * 11 + 1
        height: 10

        Repeater {
            model: 11
            Image {
                asynchronous: picturesInBackground
                objectName: "cell" + index
                x: index * 28
                width: 26
                height: 10
                source: {
                    var lit = mouseArea.pressed ? (index === 0 || x <= mouseArea.mouseX)
                                                : (slider11Item.currentIndex >= index);
                    return lit ? sourceSlider_11_FILLER_1 : sourceSlider_11_FILLER_0;
                }
            }
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            hoverEnabled: true
            onReleased: (mouse) => {
                var x = Math.min(Math.max(mouse.x, 0), width - 1);
                var index = Math.max(0, Math.ceil(11 * x / (width - 1)) - 1);
                slider11Item.currentIndex = index;
                slider11Item.sliderClicked(index);
            }
        }
    }

    FocusMark {}
}
