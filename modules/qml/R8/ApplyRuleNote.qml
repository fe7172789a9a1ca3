import QtQuick
import "../basic/WindowStrings.js" as WindowStrings

// The rule of the page shown, under the function menu: choices take effect with APPLY or
// ALL SAVE (the macro page saves its files as they are edited); with a mark when some page
// holds choices not yet applied.
Column {
    id: note

    property string languageCode: ""
    property bool macroPage: false
    property bool unsaved: false

    spacing: 4

    Text {
        objectName: "applyRuleText"
        width: note.width
        wrapMode: Text.WordWrap
        text: WindowStrings.text(note.languageCode, note.macroPage ? "ruleMacro" : "rule")
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size - 1
        color: globalSetting_color_enable
    }

    Row {
        visible: note.unsaved
        spacing: 6
        UnsavedMark {
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "unsavedText"
            text: WindowStrings.text(note.languageCode, "unsaved")
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size - 1
            font.bold: true
            color: globalSetting_color
        }
    }
}
