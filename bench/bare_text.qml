import QtQuick

// A second reference beside the yardstick (not the goal's floor): the same rectangle with one
// line of text, which brings in the fonts (fontconfig, FreeType, HarfBuzz) every window with
// text pays for.
Rectangle {
    width: 1000
    height: 600
    color: "#202830"

    Text {
        x: 20
        y: 20
        text: "R8"
        color: "white"
        font.pixelSize: 12
    }
}
