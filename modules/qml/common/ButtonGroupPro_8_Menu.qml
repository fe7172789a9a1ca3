import QtQuick

// One entry of the value menu of ButtonGroupPro_8.
Rectangle {
    id: buttonGroupPro8MenuItem

    property int value: 0
    required property int index

    signal clicked

    width: 46
    height: 16
    radius: 3
    color: "black"
    border.width: 1
    border.color: mouseArea.containsMouse ? globalSetting_color : globalSetting_color_enable

    Text {
        anchors.centerIn: parent
        text: buttonGroupPro8MenuItem.value > 0 ? buttonGroupPro8MenuItem.value : "×"
        font.family: globalSetting_fontFamily
        font.pixelSize: 11
        font.bold: true
        color: mouseArea.containsMouse ? globalSetting_color : globalSetting_color_enable
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: buttonGroupPro8MenuItem.clicked()
    }
}
