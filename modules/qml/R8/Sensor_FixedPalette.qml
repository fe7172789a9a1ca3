import QtQuick
import "LightEffects.js" as LightEffects

// The eight fixed colours of the indicator light, for a mouse whose light takes only those.
Image {
    id: fixedPaletteItem

    property int currentId: -1

    signal colorChosen(int id)

    source: sourcePalette

    Repeater {
        model: LightEffects.fixedColors.length
        Item {
            x: Math.round((fixedPaletteItem.width - 240) / 2) + index * 30
            width: 30
            height: fixedPaletteItem.height

            Rectangle {
                objectName: "fixedColor" + index
                anchors.centerIn: parent
                width: 20
                height: 20
                color: Qt.rgba(LightEffects.fixedColors[index][0] / 255,
                               LightEffects.fixedColors[index][1] / 255,
                               LightEffects.fixedColors[index][2] / 255, 1)
                border.width: (swatchMouse.containsMouse || fixedPaletteItem.currentId === index)
                              ? 2 : 0
                border.color: globalSetting_color
            }

            MouseArea {
                id: swatchMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: fixedPaletteItem.colorChosen(index)
            }
        }
    }
}
