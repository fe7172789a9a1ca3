import QtQuick

// The mouse seen from above, as the lighting page shows it.
Item {
    id: modelColorItem

    width: 102
    height: 191

    Image {
        asynchronous: picturesInBackground
        x: -10
        y: -20
        width: 102
        height: 191
        source: sourceModel_R8_Color
    }
}
