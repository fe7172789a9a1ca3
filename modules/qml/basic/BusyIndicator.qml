import QtQuick
import "../common"

// "LOADING ......", pulsing while the scene is locked.
Text {
    id: busyIndicatorItem

    text: uiText("loading")
    font.family: globalSetting_fontFamily
    font.pixelSize: globalSetting_size
    font.bold: true
    color: globalSetting_color
    style: Text.Outline
    styleColor: "#C0000000"

    SequentialAnimation on opacity {
        running: busyIndicatorItem.visible
        loops: Animation.Infinite
        NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
        NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
    }
}
