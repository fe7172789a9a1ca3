import QtQuick
import R8.Backend
import "../common"

// The chosen weapon's picture, half transparent. While the pointer is over it, or the keyboard
// focus is on it, the grid button shows in its centre; clicking that (or Space or Return) opens
// or closes the weapon grid.
Item {
    id: weaponViewItem

    property int game: 0
    property int weapon: 0
    property string weaponName: ""

    // byKeyboard: the grid then takes the keyboard focus.
    signal gridToggled(bool byKeyboard)

    function focusGridButton() {
        gridButton.forceActiveFocus(Qt.TabFocusReason);
    }

    function toggleGrid(byKeyboard) {
        ui_View.playMedia_Index(0x04);
        gridToggled(byKeyboard);
    }

    width: 300
    height: 180

    Image {
        asynchronous: picturesInBackground
        objectName: "weaponPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        opacity: 0.5
        source: SkinPictures.url(skin_No, "gun/" + weaponViewItem.game + "/"
                                 + weaponViewItem.weapon + ".png")
    }

    MouseArea {
        id: pictureMouse
        anchors.fill: parent
        hoverEnabled: true
    }

    Image {
        id: gridButton
        asynchronous: picturesInBackground
        objectName: "gridButton"
        anchors.centerIn: parent
        source: sourcegunlist
        // Transparent rather than hidden while not wanted: a hidden item takes no keyboard focus.
        opacity: !(pictureMouse.containsMouse || gridMouse.containsMouse || activeFocus) ? 0.0
                 : gridMouse.pressed ? 0.5 : 1.0
        activeFocusOnTab: true
        Keys.onSpacePressed: weaponViewItem.toggleGrid(true)
        Keys.onReturnPressed: weaponViewItem.toggleGrid(true)
        Keys.onEnterPressed: weaponViewItem.toggleGrid(true)
        Accessible.role: Accessible.Button
        Accessible.name: uiText("weapon")
        Accessible.description: weaponViewItem.weaponName
        Accessible.focusable: true
        Accessible.onPressAction: weaponViewItem.toggleGrid(true)

        MouseArea {
            id: gridMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: weaponViewItem.toggleGrid(false)
        }

        FocusMark {}
    }
}
