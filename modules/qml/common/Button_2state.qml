import QtQuick

// A picture button: the hovered picture while enabled and hovered, dimmed while pressed or
// disabled; every click plays the button sound before it is reported. A label beside the
// picture takes the same clicks and hover when labelReach spans it. Tab reaches it, Enter and
// Space press it; a picture without text says what it does in its tooltip.
Image {
    id: button2stateItem
    asynchronous: picturesInBackground

    property url source0
    property url source1
    property alias mouse: mouseArea
    // How far right of the picture the label beside it ends.
    property real labelReach: 0
    // What a screen reader calls it, in the current language.
    property string accessibleName: ""
    // Shown while the pointer rests on it; the picture alone says nothing.
    property string toolTip: ""

    signal clicked

    function press() {
        ui_View.playMedia_Index(0x04);
        button2stateItem.clicked();
    }

    source: (enabled && mouseArea.containsMouse) ? source1 : source0
    opacity: (!enabled || mouseArea.pressed) ? 0.2 : 1.0
    activeFocusOnTab: enabled
    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName !== "" ? accessibleName : toolTip
    Accessible.description: toolTip
    Accessible.focusable: enabled
    Accessible.onPressAction: press()

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        anchors.rightMargin: -button2stateItem.labelReach
        hoverEnabled: true
        onClicked: button2stateItem.press()
    }

    FocusMark {}
    ToolTipText {
        text: button2stateItem.toolTip
        shown: mouseArea.containsMouse
        pressed: mouseArea.pressed
    }
}
