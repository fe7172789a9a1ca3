import QtQuick
import "../common"

// A label with its control 18 px below.
Item {
    property alias label: blockLabel.text
    default property alias content: slot.data
    // The control below the label is called by the label, for a screen reader.
    Component.onCompleted: {
        for (var i = 0; i < slot.children.length; ++i) {
            if (slot.children[i].accessibleName !== undefined)
                slot.children[i].accessibleName = Qt.binding(function() { return blockLabel.text; });
        }
    }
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
