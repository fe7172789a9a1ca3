import QtQuick
import R8.Backend
import "../common"

// The background layer: the skin's (or the user's own) background picture stretched over the
// window, with the skin's frame over it, shown as the one picture the back end composes of the
// two (nothing is ever drawn between them, and one picture holds half the memory of two).
Item {
    id: environmentItem

    // The layer for the addresses the root holds now. They change one at a time (a new skin
    // re-points both, and so does the start of the scene), so the picture is asked for once
    // they all have: every address asked for is composed in full.
    readonly property url wantedLayer: SkinPictures.backgroundLayer(
                                           (isCustomBackground
                                            && String(sourceCustomBackground) !== "")
                                           ? sourceCustomBackground : sourceBackground,
                                           sourceFrameBackground)
    // The wanted layer is in (or failed, or there is none): the layer draws what it holds.
    readonly property bool picturesIn: String(layerImage.source) === String(wantedLayer)
                                       && layerImage.status !== Image.Loading

    function askForWantedLayer() {
        layerImage.source = wantedLayer;
    }

    width: 1000
    height: 600

    onWantedLayerChanged: askWhenSettled.restart()
    Component.onCompleted: askForWantedLayer()

    // From the event loop, after the changes of this turn.
    Timer {
        id: askWhenSettled
        interval: 0
        onTriggered: environmentItem.askForWantedLayer()
    }

    Image {
        id: layerImage
        asynchronous: picturesInBackground
        anchors.fill: parent
    }
}
