import QtQuick

// A picture button with its label on the right; picture and label are one target, so hovering
// or clicking the label is the same as hovering or clicking the picture.
Item {
    id: labelledButton

    property alias source0: button.source0
    property alias source1: button.source1
    property alias text: label.text
    readonly property bool hovered: area.containsMouse

    signal clicked

    width: label.x + label.width
    height: Math.max(button.height, label.height)
    opacity: (!enabled || area.pressed) ? 0.2 : 1.0

    Button_2state {
        id: button
        objectName: "picture"
        anchors.verticalCenter: parent.verticalCenter
        source: (labelledButton.enabled && area.containsMouse) ? source1 : source0
        opacity: 1.0
        accessibleName: label.text
        // Only the keyboard and screen readers press it: the area below takes the clicks.
        onClicked: labelledButton.clicked()
    }

    Text {
        id: label
        x: button.width + 6
        anchors.verticalCenter: parent.verticalCenter
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: area.containsMouse ? globalSetting_color : globalSetting_color_enable
    }

    MouseArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            ui_View.playMedia_Index(0x04);
            labelledButton.clicked();
        }
    }
}
