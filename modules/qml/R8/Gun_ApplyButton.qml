import QtQuick

// The press-gun apply button with its label beside it; picture and label are one button, so
// both light up together and either takes the click.
Item {
    id: applyItem

    property alias label: labelText.text
    property alias mouse: mouseArea

    signal clicked

    width: picture.width + 6 + labelText.implicitWidth
    height: Math.max(picture.height, labelText.implicitHeight)
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0

    Image {
        id: picture
        asynchronous: picturesInBackground
        objectName: "applyPicture"
        anchors.verticalCenter: parent.verticalCenter
        source: (applyItem.enabled && mouseArea.containsMouse) ? sourceApply_gun1 : sourceApply_gun0
    }

    Text {
        id: labelText
        anchors.left: picture.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: mouseArea.containsMouse ? globalSetting_color : globalSetting_color_enable
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            ui_View.playMedia_Index(0x04);
            applyItem.clicked();
        }
    }
}
