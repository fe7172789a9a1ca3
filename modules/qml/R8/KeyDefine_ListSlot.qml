import QtQuick

// Rows rise above the rows below them while their list is open.
Item {
    property bool isListOpened: false
    z: isListOpened
}
