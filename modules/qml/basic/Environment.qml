import QtQuick
import "../common"

// The background layer: the skin's (or the user's own) background picture stretched over the
// window, with the skin's frame over it.
Item {
    id: environmentItem

    // Both pictures are in (or have none to show): the layer draws what it holds.
    readonly property bool picturesIn: backgroundImage.status !== Image.Loading
                                       && frameImage.status !== Image.Loading

    width: 1000
    height: 600

    Image {
        id: backgroundImage
        asynchronous: picturesInBackground
        anchors.fill: parent
        source: (isCustomBackground && String(sourceCustomBackground) !== "")
                ? sourceCustomBackground : sourceBackground
    }

    Image {
        id: frameImage
        asynchronous: picturesInBackground
        anchors.fill: parent
        source: sourceFrameBackground
    }
}
