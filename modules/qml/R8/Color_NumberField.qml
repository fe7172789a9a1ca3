import QtQuick

// One colour component (0-255) with its letter: commits on Return or when it loses focus.
Item {
    id: numberField

    property alias label: fieldLabel.text
    property alias text: fieldInput.text
    property alias focusField: fieldInput.focus
    readonly property alias hovered: fieldMouse.containsMouse

    signal committed

    width: fieldLabel.width + fieldBox.width
    height: fieldBox.height

    // The letter belongs to its box: a click on either starts editing.
    MouseArea {
        id: fieldMouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: fieldInput.forceActiveFocus()
    }

    Text {
        id: fieldLabel
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Arial"
        font.pixelSize: 11
        font.bold: true
        color: fieldInput.activeFocus || fieldMouse.containsMouse ? globalSetting_color
                                                                  : globalSetting_color_enable
    }

    Image {
        id: fieldBox
        asynchronous: picturesInBackground
        anchors.left: fieldLabel.right
        source: sourceInputValue

        TextInput {
            id: fieldInput
            anchors.centerIn: parent
            width: parent.width - 6
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 3
            activeFocusOnTab: numberField.enabled
            Accessible.name: fieldLabel.text.trim()
            validator: IntValidator { bottom: 0; top: 255 }
            font.family: "Arial"
            font.pixelSize: 11
            font.bold: true
            color: activeFocus ? globalSetting_color : globalSetting_color_enable
            selectionColor: globalSetting_color
            selectedTextColor: "black"
            Keys.onReturnPressed: focus = false
            Keys.onEnterPressed: focus = false
            onActiveFocusChanged: {
                if (!activeFocus)
                    numberField.committed();
            }
        }
    }
}
