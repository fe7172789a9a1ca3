import QtQuick

// A tooltip in the skin's colours: appears below its owner after the pointer has rested on it
// for a moment, and goes when the pointer leaves.
Rectangle {
    id: toolTipItem

    property alias text: tipText.text
    property bool shown: false

    x: 0
    y: parent ? parent.height + 4 : 0
    z: 200
    width: tipText.width + 12
    height: tipText.height + 8
    radius: 3
    color: "#E0000000"
    border.width: 1
    border.color: globalSetting_color
    visible: false

    onShownChanged: {
        if (shown && text !== "")
            delay.restart();
        else {
            delay.stop();
            visible = false;
        }
    }

    Timer {
        id: delay
        interval: 600
        onTriggered: toolTipItem.visible = toolTipItem.shown
    }

    Text {
        id: tipText
        x: 6
        y: 4
        width: Math.min(implicitWidth, 260)
        wrapMode: Text.Wrap
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        color: globalSetting_color
    }
}
