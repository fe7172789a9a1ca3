import QtQuick

// The weapon's editable name; "Type name" in grey stands in while it has none. Return or
// leaving the field hands the text over.
Item {
    id: nameInputItem

    property alias text: nameText.text
    property alias textFocus: nameText.focus

    signal committed(string text)

    height: nameText.implicitHeight + 8

    Image {
        asynchronous: picturesInBackground
        anchors.bottom: parent.bottom
        width: parent.width
        height: sourceSize.height
        source: sourceLine
        fillMode: Image.Stretch
    }

    TextInput {
        id: nameText
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        horizontalAlignment: TextInput.AlignHCenter
        clip: true
        maximumLength: 32
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size + 2
        font.bold: true
        color: activeFocus ? globalSetting_color : globalSetting_color_enable
        selectionColor: globalSetting_color
        selectedTextColor: "black"
        selectByMouse: true
        activeFocusOnTab: true
        Accessible.name: uiText("weaponName")
        Keys.onReturnPressed: focus = false
        Keys.onEnterPressed: focus = false
        onActiveFocusChanged: {
            if (!activeFocus)
                nameInputItem.committed(text);
        }
    }

    Text {
        objectName: "namePlaceholder"
        anchors.centerIn: nameText
        visible: nameText.text === "" && !nameText.activeFocus
        text: uiText("typeName")
        color: "#777777"
        font: nameText.font
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.IBeamCursor
        visible: !nameText.activeFocus
        onClicked: nameText.forceActiveFocus()
    }
}
