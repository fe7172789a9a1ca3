import QtQuick
import "../common"

// A row holding one drop-down list; it rises above the rows below while its list is open.
Item {
    property bool isListOpened: false
    property alias label: rowLabel.text
    default property alias content: slot.data
    // The control below the label is called by the label, for a screen reader.
    Component.onCompleted: {
        for (var i = 0; i < slot.children.length; ++i) {
            if (slot.children[i].accessibleName !== undefined)
                slot.children[i].accessibleName = Qt.binding(function() { return rowLabel.text; });
        }
    }
    width: 340
    height: 23
    z: isListOpened
    CaptionText {
        id: rowLabel
        objectName: "rowLabel"
        x: 24
        // A long label at the larger text size shrinks rather than run into its control.
        width: slot.x - x - 6
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    Item {
        id: slot
        objectName: "rowSlot"
        x: 165
        width: 151
        height: 23
    }
}
