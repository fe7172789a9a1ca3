import QtQuick

// A one-line number field on the slider picture. Return commits; leaving the field commits
// too, turning an empty text into "1" and a value outside the range into the nearest bound.
Image {
    id: valueInputItem
    asynchronous: picturesInBackground

    property alias inputValue: textInput.text
    property alias textFocus: textInput.focus
    property alias echoMode: textInput.echoMode
    property int maxValue: 255
    property int minValue: 0
    property string accessibleName: ""

    signal valueChange(string value)

    source: sourceSlider
    opacity: enabled ? 1.0 : 0.2

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: textInput.forceActiveFocus()
    }

    TextInput {
        id: textInput
        anchors.centerIn: parent
        width: parent.width - 20
        horizontalAlignment: TextInput.AlignHCenter
        text: "10"
        focus: true
        activeFocusOnTab: enabled
        Accessible.name: valueInputItem.accessibleName
        maximumLength: 3
        validator: IntValidator {
            bottom: Math.min(0, valueInputItem.minValue)
            top: valueInputItem.maxValue
        }
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: activeFocus ? globalSetting_color : globalSetting_color_enable
        selectionColor: globalSetting_color
        selectedTextColor: "black"
        Keys.onReturnPressed: commitByReturn()
        Keys.onEnterPressed: commitByReturn()

        function commitByReturn() {
            focus = false;
            valueInputItem.valueChange(text);
        }

        onActiveFocusChanged: {
            if (activeFocus)
                return;
            if (text === "") {
                text = "1";
            }
            var value = parseInt(text, 10);
            if (isNaN(value))
                value = valueInputItem.minValue;
            var bounded = Math.min(Math.max(value, valueInputItem.minValue), valueInputItem.maxValue);
            if (String(bounded) !== text)
                text = String(bounded);
            valueInputItem.valueChange(text);
        }
    }
}
