import QtQuick

// The mark of a page whose choices are not yet applied: a small diamond in the skin's text
// colour.
Rectangle {
    width: 8
    height: 8
    rotation: 45
    color: globalSetting_color
    border.width: 1
    border.color: Qt.darker(globalSetting_color, 1.6)
}
