import QtQuick

// A profile chosen by stepping: previous, the profile's name, next.
Row {
    id: stepper

    property alias text: shown.text
    property real textWidth: 72
    property string accessibleName: ""
    property string previousName: ""
    property string nextName: ""
    signal stepped(int step)

    spacing: 4
    Setting_PanelButton {
        text: "<"
        accessibleName: stepper.accessibleName + ": " + stepper.previousName
        onActivated: stepper.stepped(-1)
    }
    Text {
        id: shown
        width: stepper.textWidth
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color
    }
    Setting_PanelButton {
        text: ">"
        accessibleName: stepper.accessibleName + ": " + stepper.nextName
        onActivated: stepper.stepped(1)
    }
}
