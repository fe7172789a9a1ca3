import QtQuick
import "WindowStrings.js" as WindowStrings

// Shown while the mouse is absent: the window stays usable, changes go to the profile, and the
// mouse gets them when it is back.
Item {
    id: banner

    property bool connected: true
    property string languageCode: ""

    visible: !connected
    width: Math.max(title.implicitWidth, hint.implicitWidth) + 56
    height: 40

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Qt.rgba(0.03, 0.05, 0.07, 0.92)
        border.width: 1
        border.color: globalSetting_color
    }

    // A dot that breathes while the mouse is away, in the warning's colour.
    Rectangle {
        id: dot
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: "#FF4040"
        SequentialAnimation on opacity {
            running: banner.visible && animation_speed > 10
            loops: Animation.Infinite
            NumberAnimation { to: 0.55; duration: 900 }
            NumberAnimation { to: 1.0; duration: 900 }
        }
    }

    Text {
        id: title
        objectName: "notConnectedText"
        x: 34
        y: 5
        text: WindowStrings.text(banner.languageCode, "notConnected")
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size + 2
        font.bold: true
        color: globalSetting_color
    }

    Text {
        id: hint
        x: 34
        anchors.top: title.bottom
        text: WindowStrings.text(banner.languageCode, "notConnectedHint")
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size - 1
        color: globalSetting_color_enable
    }
}
