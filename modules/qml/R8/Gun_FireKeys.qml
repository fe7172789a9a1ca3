pragma ComponentBehavior: Bound
import QtQuick
import R8.Backend

// The three fire-key slot buttons in their frame; the chosen slot shows the lit picture.
Image {
    id: fireKeyItem
    asynchronous: picturesInBackground

    property int selectIndex: 0

    signal slotClicked(int index)

    source: SkinPictures.url(skin_No, "gun/frame.png")

    Row {
        anchors.centerIn: parent
        spacing: 4

        Repeater {
            model: 3
            delegate: Image {
                id: key
                required property int index
                asynchronous: picturesInBackground
                objectName: "fireKey" + index
                source: SkinPictures.url(skin_No, "gun/" + (fireKeyItem.selectIndex === key.index
                                                           ? "fireKey_H.png" : "fireKey.png"))
                opacity: slotMouse.pressed ? 0.5 : 1.0

                Text {
                    anchors.centerIn: parent
                    text: String(key.index + 1)
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: (slotMouse.containsMouse || fireKeyItem.selectIndex === key.index)
                           ? globalSetting_color : globalSetting_color_enable
                }

                MouseArea {
                    id: slotMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        ui_View.playMedia_Index(0x04);
                        fireKeyItem.slotClicked(key.index);
                    }
                }
            }
        }
    }
}
