pragma ComponentBehavior: Bound
import QtQuick
import R8.Backend

// The weapon grid: twelve frames in four columns, each with its weapon's picture. The hovered
// and the chosen frame are drawn lit and above their neighbours. A click reports the weapon.
Rectangle {
    id: gridItem

    property int game: 0
    property int chosen: 0

    signal weaponClicked(int index)

    width: grid.width + 12
    height: grid.height + 12
    color: "#E0000000"
    border.color: globalSetting_color_enable
    border.width: 1
    radius: 3

    // The panel takes every press, so nothing under it reacts while it is open.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Grid {
        id: grid
        x: 6
        y: 6
        columns: 4
        spacing: -1

        Repeater {
            model: 12
            delegate: Image {
                id: frame
                required property int index
                asynchronous: picturesInBackground
                readonly property bool lit: frameMouse.containsMouse || gridItem.chosen === index
                objectName: "gunFrame" + index
                source: lit ? sourcegunFrame_S : sourcegunFrame
                z: lit ? 1 : 0

                Image {
                    asynchronous: picturesInBackground
                    anchors.fill: parent
                    anchors.margins: 4
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    // Decoded at the size it is drawn (the frame less its margins), not at the
                    // full weapon picture's size.
                    sourceSize.width: 84
                    sourceSize.height: 49
                    source: SkinPictures.url(skin_No, "gun/" + gridItem.game + "/" + frame.index
                                             + ".png")
                    opacity: frame.lit ? 1.0 : 0.7
                }

                MouseArea {
                    id: frameMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        ui_View.playMedia_Index(0x04);
                        gridItem.weaponClicked(frame.index);
                    }
                }
            }
        }
    }
}
