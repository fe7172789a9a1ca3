import QtQuick

// A plain red square for trying out layouts; a click writes a debug line.
Rectangle {
    id: buttonTestItem

    property alias mouse: mouseArea

    width: 50
    height: 50
    color: "#FF0000"

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: console.log("onTestClicked")
    }
}
