import QtQuick
import QtQml.Models

// The key page's fixed lists with their built-in labels; a language relabels them by string
// number and falls back to builtIn where it has no text.
QtObject {
    property ListModel categoryModel: ListModel {
        ListElement { textX: "KEYBOARD"; builtIn: "KEYBOARD" }
        ListElement { textX: "MOUSE"; builtIn: "MOUSE" }
        ListElement { textX: "MEDIA"; builtIn: "MEDIA" }
        ListElement { textX: "COMBO KEY"; builtIn: "COMBO KEY" }
        ListElement { textX: "MACRO"; builtIn: "MACRO" }
        ListElement { textX: "FIRE KEY"; builtIn: "FIRE KEY" }
        ListElement { textX: "枪键"; builtIn: "枪键" }
    }

    property ListModel mouseModel: ListModel {
        ListElement { textX: "LEFT"; builtIn: "LEFT" }
        ListElement { textX: "RIGHT"; builtIn: "RIGHT" }
        ListElement { textX: "MIDDLE"; builtIn: "MIDDLE" }
        ListElement { textX: "BACKWARD"; builtIn: "BACKWARD" }
        ListElement { textX: "FORWARD"; builtIn: "FORWARD" }
        ListElement { textX: "TRIPLE CLICK"; builtIn: "TRIPLE CLICK" }
        ListElement { textX: "DPI +"; builtIn: "DPI +" }
        ListElement { textX: "DPI -"; builtIn: "DPI -" }
        ListElement { textX: "DPI SWITCH"; builtIn: "DPI SWITCH" }
        ListElement { textX: "SCROLL UP"; builtIn: "SCROLL UP" }
        ListElement { textX: "SCROLL DOWN"; builtIn: "SCROLL DOWN" }
    }

    property ListModel mediaModel: ListModel {
        ListElement { textX: "NEXT TRACK"; builtIn: "NEXT TRACK" }
        ListElement { textX: "PREVIOUS TRACK"; builtIn: "PREVIOUS TRACK" }
        ListElement { textX: "STOP"; builtIn: "STOP" }
        ListElement { textX: "PLAY / PAUSE"; builtIn: "PLAY / PAUSE" }
        ListElement { textX: "MUTE"; builtIn: "MUTE" }
        ListElement { textX: "VOLUME UP"; builtIn: "VOLUME UP" }
        ListElement { textX: "VOLUME DOWN"; builtIn: "VOLUME DOWN" }
        ListElement { textX: "MEDIA SELECT"; builtIn: "MEDIA SELECT" }
        ListElement { textX: "MAIL"; builtIn: "MAIL" }
        ListElement { textX: "CALCULATOR"; builtIn: "CALCULATOR" }
        ListElement { textX: "MY COMPUTER"; builtIn: "MY COMPUTER" }
        ListElement { textX: "WWW SEARCH"; builtIn: "WWW SEARCH" }
        ListElement { textX: "WWW HOME"; builtIn: "WWW HOME" }
        ListElement { textX: "WWW BACK"; builtIn: "WWW BACK" }
        ListElement { textX: "WWW FORWARD"; builtIn: "WWW FORWARD" }
        ListElement { textX: "WWW STOP"; builtIn: "WWW STOP" }
        ListElement { textX: "WWW REFRESH"; builtIn: "WWW REFRESH" }
        ListElement { textX: "WWW FAVORITES"; builtIn: "WWW FAVORITES" }
    }

    property ListModel fireButtonModel: ListModel {
        ListElement { textX: "LEFT"; builtIn: "LEFT" }
        ListElement { textX: "RIGHT"; builtIn: "RIGHT" }
        ListElement { textX: "MIDDLE"; builtIn: "MIDDLE" }
        ListElement { textX: "BACKWARD"; builtIn: "BACKWARD" }
        ListElement { textX: "FORWARD"; builtIn: "FORWARD" }
    }

    property ListModel gunModel: ListModel {
        ListElement { textX: "LOOP SWITCH"; builtIn: "LOOP SWITCH" }
        ListElement { textX: "TWO GUN LOOP"; builtIn: "TWO GUN LOOP" }
        ListElement { textX: "THREE GUN LOOP"; builtIn: "THREE GUN LOOP" }
    }
}
