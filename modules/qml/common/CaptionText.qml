import QtQuick

// A bold caption in the enabled colour, at the chosen text size.
Text {
    font.family: globalSetting_fontFamily
    font.pixelSize: globalSetting_size
    font.bold: true
    color: globalSetting_color_enable
}
