import QtQuick
import "../common"

// The tip shown above its button while the pointer is on it.
Text {
    required property Button_2state button
    objectName: "tip"
    x: Math.round(button.x + button.width / 2 - width / 2)
    y: -height - 4
    visible: button.mouse.containsMouse
    font.family: globalSetting_fontFamily
    font.pixelSize: globalSetting_size
    font.bold: true
    color: globalSetting_color
    style: Text.Outline
    styleColor: "black"
}
