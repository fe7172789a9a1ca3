pragma ComponentBehavior: Bound

import QtQuick

// The mouse with its numbered button markers. The marker of the position being edited is
// ringed; a click on a marker asks for its position.
Image {
    id: pictureItem
    asynchronous: picturesInBackground

    // Marker centres in the picture by key position (the skin tool paints them there).
    readonly property var markers: ({
        0: [16, 56], 1: [244, 40], 2: [16, 84], 3: [16, 168], 4: [16, 200], 5: [244, 100],
        6: [244, 132], 7: [16, 116], 8: [244, 168], 9: [244, 200], 10: [16, 232],
        11: [244, 232], 14: [16, 24], 15: [244, 70]
    })
    // The position being edited; -1 for none.
    property int currentPosition: -1
    // Positions the key list offers and their names; markers of other positions take no clicks.
    property var positions: []
    property var names: []
    property int hoveredPosition: -1

    signal positionClicked(int position)

    function markerAt(position) {
        return markers[position] !== undefined ? markers[position] : null;
    }

    source: sourceModel_R8_KeyDefine

    Repeater {
        model: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15]

        Item {
            id: marker

            required property int modelData
            readonly property int position: modelData
            readonly property var centre: pictureItem.markerAt(position)
            readonly property bool offered: pictureItem.positions.indexOf(position) >= 0
            readonly property bool current: pictureItem.currentPosition === position

            objectName: "marker" + position
            x: centre[0] - width / 2
            y: centre[1] - height / 2
            width: 26
            height: 26
            // For a screen reader the markers are the key list's entries on the picture; the
            // keyboard chooses through the key list itself, so they are no Tab stops.
            Accessible.role: Accessible.RadioButton
            Accessible.name: {
                var i = pictureItem.positions.indexOf(marker.position);
                return i >= 0 && i < pictureItem.names.length ? pictureItem.names[i] : "";
            }
            Accessible.ignored: !marker.offered
            Accessible.checkable: true
            Accessible.checked: marker.current
            Accessible.onPressAction: pictureItem.positionClicked(marker.position)

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: marker.current ? Qt.rgba(globalSetting_color.r, globalSetting_color.g,
                                                globalSetting_color.b, 0.35) : "transparent"
                border.width: 2
                border.color: globalSetting_color
                visible: marker.current || markerMouse.containsMouse
            }

            MouseArea {
                id: markerMouse
                anchors.fill: parent
                hoverEnabled: true
                enabled: marker.offered
                cursorShape: Qt.PointingHandCursor
                onClicked: pictureItem.positionClicked(marker.position)
                onContainsMouseChanged: {
                    if (containsMouse)
                        pictureItem.hoveredPosition = marker.position;
                    else if (pictureItem.hoveredPosition === marker.position)
                        pictureItem.hoveredPosition = -1;
                }
            }
        }
    }

    // The name of the hovered marker's button, beside the marker on the mouse's side.
    Rectangle {
        readonly property var centre: pictureItem.markerAt(pictureItem.hoveredPosition)
        readonly property int index: pictureItem.positions.indexOf(pictureItem.hoveredPosition)

        objectName: "markerName"
        visible: centre !== null && index >= 0 && index < pictureItem.names.length
        x: !centre ? 0 : (centre[0] < pictureItem.width / 2 ? centre[0] + 16
                                                            : centre[0] - 16 - width)
        y: !centre ? 0 : centre[1] - height / 2
        width: nameText.width + 12
        height: nameText.height + 6
        radius: 3
        color: "black"
        border.width: 1
        border.color: globalSetting_color

        Text {
            id: nameText
            anchors.centerIn: parent
            text: parent.visible ? pictureItem.names[parent.index] : ""
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: globalSetting_color
        }
    }
}
