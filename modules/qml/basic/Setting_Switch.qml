import QtQuick
import "../common"

// An ON / OFF switch of the settings, "【 ON 】" lit while on. Pointer, keyboard and screen reader
// toggle it; the owner turns the setting over. A hint, when given, is its tooltip and its
// description.
Rectangle {
    id: settingSwitch

    property bool on: false
    property string accessibleName: ""
    property string hint: ""

    signal toggled

    width: 151
    height: 23
    color: "black"
    activeFocusOnTab: true
    Keys.onSpacePressed: toggled()
    Keys.onReturnPressed: toggled()
    Keys.onEnterPressed: toggled()
    Accessible.role: Accessible.CheckBox
    Accessible.name: accessibleName
    Accessible.description: hint
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.focusable: true
    Accessible.onPressAction: toggled()
    Accessible.onToggleAction: toggled()

    Image {
        asynchronous: picturesInBackground
        anchors.fill: parent
        source: sourceSlider
    }
    Text {
        anchors.centerIn: parent
        text: "【 " + globalSetting_stringList[settingSwitch.on ? 31 : 32] + " 】"
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: (switchMouse.containsMouse || settingSwitch.on) ? globalSetting_color
                                                               : globalSetting_color_enable
    }
    MouseArea {
        id: switchMouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: settingSwitch.toggled()
    }
    FocusMark {}
    ToolTipText {
        text: settingSwitch.hint
        shown: switchMouse.containsMouse
        pressed: switchMouse.pressed
    }
}
