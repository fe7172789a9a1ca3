pragma ComponentBehavior: Bound
import QtQuick
import R8.Backend
import "../common"

// The weapon grid: twelve frames in four columns, each with its weapon's picture. The hovered
// and the chosen frame are drawn lit and above their neighbours. A click reports the weapon;
// with the keyboard focus, the arrow keys mark a frame, Space or Return reports it and Escape
// closes the grid.
Rectangle {
    id: gridItem

    property int game: 0
    property int chosen: 0
    // The weapons' names in grid order, for screen readers (an unnamed one says its number).
    property var names: []
    // The frame the arrow keys have reached.
    property int marked: 0
    readonly property bool popupOpen: visible

    signal weaponClicked(int index)
    // Closed while it had the keyboard focus, which goes back to where the grid was opened.
    signal closedWithFocus

    function dismissPopup() {
        var hadFocus = activeFocus;
        visible = false;
        if (hadFocus)
            closedWithFocus();
    }

    function moveMark(step) {
        var next = marked + step;
        if (next >= 0 && next < 12)
            marked = next;
    }

    function report(index) {
        ui_View.playMedia_Index(0x04);
        weaponClicked(index);
    }

    width: grid.width + 12
    height: grid.height + 12
    color: "#E0000000"
    border.color: globalSetting_color_enable
    border.width: 1
    radius: 3
    onVisibleChanged: marked = chosen
    Keys.onLeftPressed: moveMark(-1)
    Keys.onRightPressed: moveMark(1)
    Keys.onUpPressed: moveMark(-grid.columns)
    Keys.onDownPressed: moveMark(grid.columns)
    Keys.onSpacePressed: report(marked)
    Keys.onReturnPressed: report(marked)
    Keys.onEnterPressed: report(marked)
    Keys.onEscapePressed: dismissPopup()
    Accessible.role: Accessible.List
    Accessible.name: uiText("weapon")
    Accessible.focusable: true

    // The panel takes every press, so nothing under it reacts while it is open.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Grid {
        id: grid
        x: 6
        y: 6
        columns: 4
        spacing: -1

        Repeater {
            model: 12
            delegate: Image {
                id: frame
                required property int index
                asynchronous: picturesInBackground
                readonly property bool lit: frameMouse.containsMouse || gridItem.chosen === index
                objectName: "gunFrame" + index
                source: lit ? sourcegunFrame_S : sourcegunFrame
                z: lit || markFrame.visible ? 1 : 0
                Accessible.role: Accessible.RadioButton
                Accessible.name: {
                    var name = gridItem.names[frame.index];
                    return name ? name : uiText("weapon") + " " + (frame.index + 1);
                }
                Accessible.checkable: true
                Accessible.checked: gridItem.chosen === frame.index
                Accessible.onPressAction: gridItem.report(frame.index)

                Image {
                    asynchronous: picturesInBackground
                    anchors.fill: parent
                    anchors.margins: 4
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    // Decoded at the size it is drawn (the frame less its margins), not at the
                    // full weapon picture's size.
                    sourceSize.width: 84
                    sourceSize.height: 49
                    source: SkinPictures.url(skin_No, "gun/" + gridItem.game + "/" + frame.index
                                             + ".png")
                    opacity: frame.lit || markFrame.visible ? 1.0 : 0.7
                }

                FocusMark {
                    id: markFrame
                    visible: gridItem.activeFocus && gridItem.marked === frame.index
                }

                MouseArea {
                    id: frameMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: gridItem.report(frame.index)
                }
            }
        }
    }
}
