import QtQuick

// A picture button: the hovered picture while enabled and hovered, dimmed while pressed or
// disabled; every click plays the button sound before it is reported.
Image {
    id: button2stateItem

    property url source0
    property url source1
    property alias mouse: mouseArea

    signal clicked

    source: (enabled && mouseArea.containsMouse) ? source1 : source0
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            ui_View.playMedia_Index(0x04);
            button2stateItem.clicked();
        }
    }
}
