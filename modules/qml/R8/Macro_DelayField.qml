import QtQuick
import R8.Backend

// The delay field, shown as "DELAY【 value 】ms". It takes at most five digits and never a
// number above 65535; Return (or leaving the field) commits the entry, at least 10 ms.
Image {
    id: delayFieldItem
    asynchronous: picturesInBackground

    property int value: 1000
    property alias input: valueInput
    readonly property bool isPending: valueInput.text !== String(value)

    function commit() {
        value = MacroSteps.committedDelay(valueInput.text);
        valueInput.text = String(value);
    }

    source: sourceSlider
    opacity: enabled ? 1.0 : 0.2

    // A click anywhere on the field starts editing, the label included.
    MouseArea {
        id: fieldMouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            valueInput.forceActiveFocus();
            valueInput.selectAll();
        }
    }

    Row {
        anchors.centerIn: parent

        Text {
            text: uiText("delay") + "【 "
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: (valueInput.activeFocus || fieldMouse.containsMouse) ? globalSetting_color
                                                                        : globalSetting_color_enable
        }

        TextInput {
            id: valueInput
            objectName: "delayInput"

            property string accepted: "1000"

            function commitByReturn() {
                delayFieldItem.commit();
                focus = false;
            }

            width: Math.max(contentWidth, 8)
            text: "1000"
            maximumLength: 5
            inputMethodHints: Qt.ImhDigitsOnly
            selectByMouse: true
            activeFocusOnTab: delayFieldItem.enabled
            Accessible.name: uiText("delay")
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: activeFocus ? globalSetting_color : globalSetting_color_enable
            selectionColor: globalSetting_color
            selectedTextColor: "black"
            // Refuses anything but up to five digits within the range; the text stays as it was.
            onTextChanged: {
                if (MacroSteps.acceptsDelayText(text))
                    accepted = text;
                else
                    text = accepted;
            }
            Keys.onReturnPressed: commitByReturn()
            Keys.onEnterPressed: commitByReturn()
            onActiveFocusChanged: {
                if (!activeFocus)
                    delayFieldItem.commit();
            }
        }

        Text {
            text: " 】" + uiText("ms")
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: (valueInput.activeFocus || fieldMouse.containsMouse) ? globalSetting_color
                                                                        : globalSetting_color_enable
        }
    }
}
