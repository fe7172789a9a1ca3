pragma ComponentBehavior: Bound

import QtQuick
import R8.Backend
import "../common"

// The eight fixed colours of the indicator light, for a mouse whose light takes only those.
Image {
    id: fixedPaletteItem
    asynchronous: picturesInBackground

    property int currentId: -1

    signal colorChosen(int id)

    source: sourcePalette
    activeFocusOnTab: enabled
    Keys.onLeftPressed: colorChosen(Math.max(currentId - 1, 0))
    Keys.onRightPressed: colorChosen(Math.min(currentId + 1, LightEffects.fixedColorCount - 1))
    Accessible.role: Accessible.List
    // Named apart from the stage colours it fills, which carry the caption alone.
    Accessible.name: globalSetting_stringList[105] + " " + globalSetting_stringList[35]
    Accessible.focusable: enabled

    Repeater {
        model: LightEffects.fixedColorCount
        Item {
            id: swatch
            required property int index
            x: Math.round((fixedPaletteItem.width - 240) / 2) + index * 30
            width: 30
            height: fixedPaletteItem.height
            Accessible.role: Accessible.RadioButton
            // The fixed colours by name, in the palette's order; its number where a language
            // has no name for it.
            Accessible.name: uiText("colorNames").split(",")[index] || String(index + 1)
            Accessible.checkable: true
            Accessible.checked: fixedPaletteItem.currentId === index
            Accessible.onPressAction: fixedPaletteItem.colorChosen(index)

            // A ring around the swatch marks the current stage's colour and the hovered one.
            Rectangle {
                anchors.centerIn: swatch
                width: 26
                height: 26
                radius: 2
                color: "transparent"
                border.width: 2
                border.color: globalSetting_color
                visible: swatchMouse.containsMouse || fixedPaletteItem.currentId === swatch.index
            }

            Rectangle {
                objectName: "fixedColor" + swatch.index
                anchors.centerIn: swatch
                width: 20
                height: 20
                color: LightEffects.fixedColor(swatch.index)
            }

            MouseArea {
                id: swatchMouse
                anchors.fill: swatch
                hoverEnabled: true
                onClicked: fixedPaletteItem.colorChosen(swatch.index)
            }
        }
    }

    FocusMark {}
}
