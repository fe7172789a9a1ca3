import QtQuick

// A count typed between two labels. The value changes only when the text is committed (Return,
// or the owner's commit()); discard() drops the typing and shows the value again.
Row {
    id: countField

    property int value: 0
    property int maxValue: 255
    property int maxLength: 3
    property int boxWidth: 40
    property string prefix: ""
    property string suffix: ""
    // What a screen reader calls the field.
    property string accessibleName: ""
    readonly property bool editing: input.activeFocus
    property alias input: input

    signal committed(int value)

    function setValue(v) {
        value = v;
        input.text = String(v);
    }

    // Takes the typed number (an empty or invalid text keeps the old value) and drops the focus.
    function commit() {
        var wasEditing = input.activeFocus || input.text !== String(value);
        input.focus = false;
        if (!wasEditing)
            return;
        var v = parseInt(input.text, 10);
        if (isNaN(v) || v < 0 || v > maxValue)
            v = value;
        setValue(v);
        committed(v);
    }

    function discard() {
        input.focus = false;
        input.text = String(value);
    }

    spacing: 2
    opacity: enabled ? 1.0 : 0.2

    Text {
        id: prefixText
        anchors.verticalCenter: parent.verticalCenter
        visible: text !== ""
        text: countField.prefix
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: input.activeFocus ? globalSetting_color : globalSetting_color_enable
    }

    Image {
        id: box
        asynchronous: picturesInBackground
        width: countField.boxWidth
        height: 19
        anchors.verticalCenter: parent.verticalCenter
        source: sourceInputValue

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: input.forceActiveFocus()
        }

        TextInput {
            id: input
            objectName: "countInput"
            anchors.centerIn: parent
            width: parent.width - 6
            horizontalAlignment: TextInput.AlignHCenter
            text: String(countField.value)
            maximumLength: countField.maxLength
            validator: IntValidator { bottom: 0; top: countField.maxValue }
            activeFocusOnTab: countField.enabled
            Accessible.name: countField.accessibleName
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: activeFocus ? globalSetting_color : globalSetting_color_enable
            selectionColor: globalSetting_color
            selectedTextColor: "black"
            Keys.onReturnPressed: countField.commit()
            Keys.onEnterPressed: countField.commit()
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        visible: text !== ""
        text: countField.suffix
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: input.activeFocus ? globalSetting_color : globalSetting_color_enable
    }
}
