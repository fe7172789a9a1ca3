import QtQuick

// A picture button: the hovered picture while enabled and hovered, dimmed while pressed or
// disabled; every click plays the button sound before it is reported. A label beside the
// picture takes the same clicks and hover when labelReach spans it.
Image {
    id: button2stateItem
    asynchronous: picturesInBackground

    property url source0
    property url source1
    property alias mouse: mouseArea
    // How far right of the picture the label beside it ends.
    property real labelReach: 0

    signal clicked

    source: (enabled && mouseArea.containsMouse) ? source1 : source0
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        anchors.rightMargin: -button2stateItem.labelReach
        hoverEnabled: true
        onClicked: {
            ui_View.playMedia_Index(0x04);
            button2stateItem.clicked();
        }
    }
}
