import QtQuick

// The yardstick: one rectangle of the program's window size.
Rectangle {
    width: 1000
    height: 600
    color: "#202830"
}
