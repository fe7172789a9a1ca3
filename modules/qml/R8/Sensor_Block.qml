import QtQuick
import "../common"

// A label with its control 18 px below.
Item {
    property alias label: blockLabel.text
    default property alias content: slot.data
    width: 320
    height: 18 + slot.childrenRect.height
    CaptionText {
        id: blockLabel
    }
    Item {
        id: slot
        y: 18
        width: childrenRect.width
        height: childrenRect.height
    }
}
