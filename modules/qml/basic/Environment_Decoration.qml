import QtQuick
import "../common"

// Ornaments above the side menus, centred on fixed points of the window.
Item {
    id: environmentDecorationItem

    width: 1000
    height: 600

    Image {
        id: decoration1
        asynchronous: picturesInBackground
        x: 78 - width / 2
        y: 93 - height / 2
        source: sourceDecoration1
    }

    Image {
        id: decoration2
        asynchronous: picturesInBackground
        x: 923 - width / 2
        y: 93 - height / 2
        source: sourceDecoration2
    }
}
