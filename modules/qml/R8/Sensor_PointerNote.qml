import QtQuick
import "../common"

// Laid over a pointer-setting slider the desktop does not let this utility change: the
// slider is disabled (and takes no hover), so this area shows why when the pointer rests on it.
MouseArea {
    id: pointerNoteItem

    // 0: the setting can be changed; 1 to 3: why not (the back end's pointer notes).
    property int note: 0
    readonly property string reason: note > 0 ? uiText("pointerNote" + note) : ""

    visible: note > 0
    hoverEnabled: true
    acceptedButtons: Qt.NoButton

    ToolTipText {
        objectName: "pointerNoteTip"
        text: pointerNoteItem.reason
        shown: pointerNoteItem.containsMouse
    }
}
