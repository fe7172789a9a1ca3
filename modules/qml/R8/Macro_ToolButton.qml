import QtQuick
import "../common"

// A picture button whose name shows 10 px to its left while it is hovered. The shown name is
// part of the button: hovering it keeps the button lit and clicking it clicks the button.
Button_2state {
    id: toolButtonItem

    property string label: ""
    // False hides the name even while hovered.
    property bool showLabel: true
    readonly property bool labelShown: showLabel && enabled && mouse.containsMouse

    width: 21
    height: 21
    accessibleName: label
    mouse.anchors.leftMargin: labelShown ? -(nameText.width + 10) : 0

    Text {
        id: nameText
        objectName: "nameText"
        anchors.right: parent.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: toolButtonItem.labelShown
        text: toolButtonItem.label
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color
    }
}
