import QtQuick

// A tooltip in the skin's colours: appears below its owner after the pointer has rested on it
// for a moment, and goes when the pointer leaves. A press on the owner puts it away until the
// pointer has left, so it never covers what the click opened. While shown it sits on the
// window's top level, so neighbours drawn later and clipping page areas never cover it.
Rectangle {
    id: toolTipItem

    property alias text: tipText.text
    property bool shown: false
    property Item owner: null
    // The owner's pressed state.
    property bool pressed: false
    property bool dismissed: false

    function place() {
        var root = owner ? owner.Window.contentItem : null;
        if (!root)
            return;
        // The window's size, not its root item's: that item has no size in a widget.
        var window = owner.Window;
        var below = owner.mapToItem(root, 0, owner.height + 4);
        parent = root;
        x = Math.max(2, Math.min(below.x, window.width - width - 2));
        y = below.y + height <= window.height ? below.y : below.y - owner.height - height - 8;
    }

    z: 1000
    width: tipText.width + 12
    height: tipText.height + 8
    radius: 3
    color: "#F0000000"
    border.width: 1
    border.color: globalSetting_color
    visible: false
    Component.onCompleted: owner = parent

    onShownChanged: {
        if (!shown)
            dismissed = false;
        if (shown && text !== "" && !dismissed)
            delay.restart();
        else {
            delay.stop();
            visible = false;
        }
    }
    onPressedChanged: {
        if (!pressed)
            return;
        dismissed = true;
        delay.stop();
        visible = false;
    }

    Timer {
        id: delay
        interval: 600
        onTriggered: {
            if (!toolTipItem.shown || toolTipItem.dismissed)
                return;
            toolTipItem.place();
            toolTipItem.visible = true;
        }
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
