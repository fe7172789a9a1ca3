import QtQuick

// A labelled three-digit number field (0 to 255); the label also puts the cursor in the field.
Item {
    id: numberField
    property alias label: fieldLabel.text
    property alias text: fieldInput.text
    property alias focusField: fieldInput.focus
    signal committed
    width: fieldLabel.width + fieldBox.width
    height: fieldBox.height
    Text {
        id: fieldLabel
        anchors.verticalCenter: parent.verticalCenter
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color_enable
    }
    Image {
        id: fieldBox
        asynchronous: picturesInBackground
        anchors.left: fieldLabel.right
        source: sourceInputValue
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: fieldInput.forceActiveFocus()
        }
        MouseArea {
            // Clicking the field's label puts the cursor in the field too.
            x: fieldLabel.x - fieldBox.x
            width: fieldLabel.width
            height: parent.height
            onClicked: fieldInput.forceActiveFocus()
        }
        TextInput {
            id: fieldInput
            anchors.centerIn: parent
            width: parent.width - 6
            horizontalAlignment: TextInput.AlignHCenter
            maximumLength: 3
            validator: IntValidator { bottom: 0; top: 255 }
            activeFocusOnTab: true
            Accessible.name: fieldLabel.text.trim()
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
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
