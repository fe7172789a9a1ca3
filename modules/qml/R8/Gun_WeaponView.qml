import QtQuick
import R8.Backend

// The chosen weapon's picture, half transparent. While the pointer is over it, the grid button
// shows in its centre; clicking that opens or closes the weapon grid.
Item {
    id: weaponViewItem

    property int game: 0
    property int weapon: 0

    signal gridToggled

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
        asynchronous: picturesInBackground
        objectName: "gridButton"
        anchors.centerIn: parent
        source: sourcegunlist
        visible: pictureMouse.containsMouse || gridMouse.containsMouse
        opacity: gridMouse.pressed ? 0.5 : 1.0

        MouseArea {
            id: gridMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                ui_View.playMedia_Index(0x04);
                weaponViewItem.gridToggled();
            }
        }
    }
}
