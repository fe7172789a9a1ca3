import QtQuick
import "../common"

// A text button in the skin's colours, pressed by pointer, keyboard or screen reader.
Rectangle {
    id: button

    property alias text: label.text
    property string accessibleName: label.text
    signal activated

    width: label.implicitWidth + 16
    height: label.implicitHeight + 6
    color: "black"
    radius: 2
    border.width: 1
    border.color: mouse.containsMouse ? globalSetting_color : globalSetting_color_enable
    opacity: enabled ? 1 : 0.4
    activeFocusOnTab: enabled
    Keys.onSpacePressed: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: if (enabled) activated()
    Text {
        id: label
        anchors.centerIn: parent
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: mouse.containsMouse ? globalSetting_color : globalSetting_color_enable
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.activated()
    }
    FocusMark {}
}
