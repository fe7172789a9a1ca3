import QtQuick

// A check picture with its label; the owner binds isSelect (usually to whether its current
// choice equals this button's index), a click only reports the index.
Item {
    id: radioButtonItem

    property bool isSelect: false
    property string chkStr: ""
    property string accessibleName: ""
    property int index: 0

    signal clicked(int index)

    function press() {
        ui_View.playMedia_Index(0x04);
        radioButtonItem.clicked(radioButtonItem.index);
    }

    width: chkImage.width + chkText.width + 5
    height: Math.max(chkImage.height, chkText.height)
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0
    activeFocusOnTab: enabled
    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Accessible.role: Accessible.RadioButton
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
        source: radioButtonItem.isSelect ? sourceCHK1 : sourceCHK0
    }

    Text {
        id: chkText
        anchors.left: chkImage.right
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: radioButtonItem.chkStr
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: (mouseArea.containsMouse || radioButtonItem.isSelect) ? globalSetting_color
                                                                      : globalSetting_color_enable
    }

    MouseArea {
        id: mouseArea
        // The label is part of the button, also when the owner sets a narrower width.
        width: Math.max(parent.width, chkText.x + chkText.width)
        height: parent.height
        hoverEnabled: true
        onClicked: radioButtonItem.press()
    }

    FocusMark {}
}
