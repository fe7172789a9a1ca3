import QtQuick
import "./basic"

// The window's first frame, shown while the scene is still being built: the background layer as
// the intro's first frame shows it. The back end names the two pictures; the scene asks for the
// layer made of the same two and finds it made.
Item {
    id: firstFrame

    // What the background layer reads from the scene's root.
    property url sourceBackground: ""
    property url sourceFrameBackground: ""
    readonly property bool isCustomBackground: false
    readonly property url sourceCustomBackground: ""
    readonly property bool picturesInBackground: true
    // Both pictures are in (or there are none to wait for): the frame is worth drawing.
    readonly property bool picturesIn: layer.picturesIn

    width: layer.width
    height: layer.height

    Environment {
        id: layer
        // The intro's background starts at a quarter of its strength.
        opacity: 0.25
    }
}
