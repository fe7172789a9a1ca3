import QtQuick
import "../common"
import "LightEffects.js" as LightEffects

// The eight fixed colours of the indicator light, for a mouse whose light takes only those.
Image {
    id: fixedPaletteItem
    asynchronous: picturesInBackground

    property int currentId: -1

    signal colorChosen(int id)

    source: sourcePalette
    activeFocusOnTab: enabled
    Keys.onLeftPressed: colorChosen(Math.max(currentId - 1, 0))
    Keys.onRightPressed: colorChosen(Math.min(currentId + 1, LightEffects.fixedColors.length - 1))
    Accessible.role: Accessible.List
    Accessible.name: globalSetting_stringList[105]
    Accessible.focusable: enabled

    Repeater {
        model: LightEffects.fixedColors.length
        Item {
            x: Math.round((fixedPaletteItem.width - 240) / 2) + index * 30
            width: 30
            height: fixedPaletteItem.height
            Accessible.role: Accessible.RadioButton
            Accessible.name: String(index + 1)
            Accessible.checkable: true
            Accessible.checked: fixedPaletteItem.currentId === index
            Accessible.onPressAction: fixedPaletteItem.colorChosen(index)

            // A ring around the swatch marks the current stage's colour and the hovered one.
            Rectangle {
                anchors.centerIn: parent
                width: 26
                height: 26
                radius: 2
                color: "transparent"
                border.width: 2
                border.color: globalSetting_color
                visible: swatchMouse.containsMouse || fixedPaletteItem.currentId === index
            }

            Rectangle {
                objectName: "fixedColor" + index
                anchors.centerIn: parent
                width: 20
                height: 20
                color: Qt.rgba(LightEffects.fixedColors[index][0] / 255,
                               LightEffects.fixedColors[index][1] / 255,
                               LightEffects.fixedColors[index][2] / 255, 1)
            }

            MouseArea {
                id: swatchMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: fixedPaletteItem.colorChosen(index)
            }
        }
    }

    FocusMark {}
}
