import QtQuick

// A check picture with its label 5 px to the right; a click flips the check.
Item {
    id: checkboxItem

    property bool isSelect: false
    property string chkStr: ""

    signal clicked(bool select)

    width: chkImage.width + chkText.width + 5
    height: Math.max(chkImage.height, chkText.height)
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0

    Image {
        id: chkImage
        asynchronous: picturesInBackground
        anchors.verticalCenter: parent.verticalCenter
        source: checkboxItem.isSelect ? sourceCHK1 : sourceCHK0
    }

    Text {
        id: chkText
        anchors.left: chkImage.right
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: checkboxItem.chkStr
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: (mouseArea.containsMouse || checkboxItem.isSelect) ? globalSetting_color
                                                                   : globalSetting_color_enable
    }

    MouseArea {
        id: mouseArea
        // The label is part of the button, also when the owner sets a narrower width.
        width: Math.max(parent.width, chkText.x + chkText.width)
        height: parent.height
        hoverEnabled: true
        onClicked: {
            ui_View.playMedia_Index(0x04);
            checkboxItem.isSelect = !checkboxItem.isSelect;
            checkboxItem.clicked(checkboxItem.isSelect);
        }
    }
}
