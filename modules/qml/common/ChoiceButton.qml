import QtQuick

// A check picture with its label 5 px to the right, taking clicks on both, the keyboard and a
// screen reader's actions; Checkbox and RadioButton say what a press does.
Item {
    id: choiceItem

    property bool isSelect: false
    property string chkStr: ""
    property string accessibleName: ""
    property int accessibleRole: Accessible.CheckBox

    signal activated

    function press() {
        ui_View.playMedia_Index(0x04);
        choiceItem.activated();
    }

    width: chkImage.width + chkText.width + 5
    height: Math.max(chkImage.height, chkText.height)
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0
    activeFocusOnTab: enabled
    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Accessible.role: accessibleRole
    Accessible.name: accessibleName !== "" ? accessibleName : chkStr
    Accessible.checkable: true
    Accessible.checked: isSelect
    Accessible.focusable: enabled
    Accessible.onPressAction: press()
    Accessible.onToggleAction: press()

    Image {
        id: chkImage
        asynchronous: picturesInBackground
        anchors.verticalCenter: parent.verticalCenter
        source: choiceItem.isSelect ? sourceCHK1 : sourceCHK0
    }

    Text {
        id: chkText
        anchors.left: chkImage.right
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: choiceItem.chkStr
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: (mouseArea.containsMouse || choiceItem.isSelect) ? globalSetting_color
                                                                 : globalSetting_color_enable
    }

    MouseArea {
        id: mouseArea
        // The label is part of the button, also when the owner sets a narrower width.
        width: Math.max(parent.width, chkText.x + chkText.width)
        height: parent.height
        hoverEnabled: true
        onClicked: choiceItem.press()
    }

    FocusMark {}
}
