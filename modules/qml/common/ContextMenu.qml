pragma ComponentBehavior: Bound
import QtQuick

// A small menu of labelled entries (LOAD, SAVE, ...) that fades in where it is opened and out
// when it is closed. A click, or Space/Return on a focused entry, reports the entry's index;
// Tab and the arrow keys move between entries, Escape closes the menu. The entries are named
// entryName + index, so tests and the keyboard find them.
Rectangle {
    id: menu

    property list<string> labels: []
    property string entryName: "menuEntry"
    // At least minimumWidth wide; wider when fitLabels and a label would not fit.
    property int minimumWidth: 45
    property bool fitLabels: false
    readonly property int entryHeight: 20
    // Shown and not on its way out.
    readonly property bool isOpen: visible && !fadeOut.running
    // The scene closes an open menu on Escape or a press elsewhere (dismissPopup).
    readonly property bool popupOpen: isOpen

    // Before the menu fades out: the owner may hand the keyboard focus back.
    signal closing
    signal chosen(int index)

    function open(atX: real, atY: real) {
        fadeOut.complete();
        x = atX;
        y = atY;
        opacity = 0;
        visible = true;
        fadeIn.restart();
    }

    function dismissPopup() {
        close();
    }

    function close() {
        if (!isOpen)
            return;
        closing();
        fadeIn.stop();
        fadeOut.restart();
    }

    // True while the keyboard focus is on one of the entries.
    function hasFocus(): bool {
        var focused = menu.Window.activeFocusItem;
        while (focused && focused !== menu)
            focused = focused.parent;
        return focused === menu;
    }

    function focusFirst() {
        const first = entries.itemAt(0);
        if (first)
            first.forceActiveFocus();
    }

    function choose(index: int) {
        close();
        chosen(index);
    }

    // Measured from the labels in the entries' font, not from the entries themselves: those are
    // made after the width is first asked for. The font is passed so that a change of the text
    // size widens the menu too.
    function widestLabel(texts: list<string>, font: font): real {
        var widest = 0;
        for (var i = 0; i < texts.length; ++i)
            widest = Math.max(widest, labelMetrics.advanceWidth(texts[i]));
        return Math.ceil(widest);
    }

    component MenuEntry: Item {
        id: entry

        required property int index
        required property string modelData

        width: menu.width
        height: menu.entryHeight
        activeFocusOnTab: menu.visible
        Keys.onSpacePressed: menu.choose(index)
        Keys.onReturnPressed: menu.choose(index)
        Keys.onEnterPressed: menu.choose(index)
        Keys.onEscapePressed: menu.close()
        Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
        Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()
        Accessible.role: Accessible.MenuItem
        Accessible.name: modelData
        Accessible.focusable: true
        Accessible.onPressAction: menu.choose(index)

        Text {
            id: entryText
            anchors.fill: parent
            anchors.margins: 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: menu.fitLabels ? Text.FixedSize : Text.HorizontalFit
            minimumPixelSize: 7
            text: entry.modelData
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: entryMouse.containsMouse ? globalSetting_color : globalSetting_color_enable
        }

        MouseArea {
            id: entryMouse
            objectName: menu.entryName + entry.index
            anchors.fill: parent
            hoverEnabled: true
            onClicked: menu.choose(entry.index)
        }

        FocusMark {}
    }

    z: 10
    width: fitLabels ? Math.max(minimumWidth, widestLabel(labels, labelMetrics.font) + 8)
                     : minimumWidth
    height: entryHeight * labels.length
    visible: false
    opacity: 0
    // Darker than a faint tint so the entries stay legible over what lies beneath.
    color: "#D0000000"
    border.width: 1
    border.color: Qt.rgba(globalSetting_color.r, globalSetting_color.g, globalSetting_color.b, 0.35)
    Accessible.role: Accessible.PopupMenu

    FontMetrics {
        id: labelMetrics
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
    }

    Column {
        Repeater {
            id: entries
            model: menu.labels
            delegate: MenuEntry {}
        }
    }

    NumberAnimation {
        id: fadeIn
        target: menu
        property: "opacity"
        to: 1
        easing.type: Easing.OutExpo
        duration: animation_speed * 1.5
    }

    NumberAnimation {
        id: fadeOut
        target: menu
        property: "opacity"
        to: 0
        easing.type: Easing.OutExpo
        duration: animation_speed
        onFinished: menu.visible = false
    }
}
