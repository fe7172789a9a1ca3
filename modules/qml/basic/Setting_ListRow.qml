import QtQuick
import "../common"

// A row holding one drop-down list; it rises above the rows below while its list is open.
Item {
    property bool isListOpened: false
    property alias label: rowLabel.text
    default property alias content: slot.data
    width: 340
    height: 23
    z: isListOpened
    CaptionText {
        id: rowLabel
        x: 24
        anchors.verticalCenter: parent.verticalCenter
    }
    Item {
        id: slot
        x: 165
        width: 151
        height: 23
    }
}
