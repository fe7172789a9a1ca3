import QtQuick

// The step editing column: delete, cut, paste, copy, top to bottom.
Column {
    id: editColumnItem

    property bool hasStep: false
    property bool canPaste: false
    property var labels: ["DELETE", "CUT", "PASTE", "COPY"]

    signal deleteClicked
    signal cutClicked
    signal pasteClicked
    signal copyClicked

    spacing: 5

    Macro_ToolButton {
        objectName: "deleteStepButton"
        source0: sourceSolidDelete0
        source1: sourceSolidDelete1
        label: editColumnItem.labels[0]
        enabled: editColumnItem.hasStep
        onClicked: editColumnItem.deleteClicked()
    }

    Macro_ToolButton {
        objectName: "cutButton"
        source0: sourceSolidCut0
        source1: sourceSolidCut1
        label: editColumnItem.labels[1]
        enabled: editColumnItem.hasStep
        onClicked: editColumnItem.cutClicked()
    }

    Macro_ToolButton {
        objectName: "pasteButton"
        source0: sourceSolidPaste0
        source1: sourceSolidPaste1
        label: editColumnItem.labels[2]
        enabled: editColumnItem.canPaste
        onClicked: editColumnItem.pasteClicked()
    }

    Macro_ToolButton {
        objectName: "copyButton"
        source0: sourceSolidCopy0
        source1: sourceSolidCopy1
        label: editColumnItem.labels[3]
        enabled: editColumnItem.hasStep
        onClicked: editColumnItem.copyClicked()
    }
}
