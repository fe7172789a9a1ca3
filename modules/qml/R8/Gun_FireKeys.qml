pragma ComponentBehavior: Bound
import QtQuick
import R8.Backend
import "../common"

// The three fire-key slot buttons in their frame; the chosen slot shows the lit picture. With
// the keyboard focus, the arrow keys choose the slot before or after.
Image {
    id: fireKeyItem
    asynchronous: picturesInBackground

    property int selectIndex: 0

    signal slotClicked(int index)

    function report(index) {
        ui_View.playMedia_Index(0x04);
        slotClicked(index);
    }

    // The arrow keys' choice: a slot next to the chosen one, if there is one.
    function choose(index) {
        if (index >= 0 && index <= 2 && index !== selectIndex)
            report(index);
    }

    source: SkinPictures.url(skin_No, "gun/frame.png")
    activeFocusOnTab: true
    Keys.onLeftPressed: choose(selectIndex - 1)
    Keys.onUpPressed: choose(selectIndex - 1)
    Keys.onRightPressed: choose(selectIndex + 1)
    Keys.onDownPressed: choose(selectIndex + 1)
    Accessible.role: Accessible.List
    Accessible.name: str(93, "FIRE KEY")
    Accessible.focusable: true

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
                Accessible.role: Accessible.RadioButton
                Accessible.name: slotText.text
                Accessible.checkable: true
                Accessible.checked: fireKeyItem.selectIndex === key.index
                Accessible.onPressAction: fireKeyItem.report(key.index)

                Text {
                    id: slotText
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
                    onClicked: fireKeyItem.report(key.index)
                }
            }
        }
    }

    FocusMark {}
}
