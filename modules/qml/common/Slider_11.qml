import QtQuick

// Eleven-step slider (index 0-10): eleven cells 2 px apart; cell 0 is always lit while the
// pointer is down, the index is taken on release.
Image {
    id: slider11Item
    asynchronous: picturesInBackground

    property int currentIndex: 5

    signal sliderClicked(int index)

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    source: sourceSlider_11_BASE
    opacity: enabled ? 1.0 : 0.2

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
}
