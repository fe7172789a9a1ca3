import QtQuick
import "WindowStrings.js" as WindowStrings

// The device-information panel: the mouse's model and sensor, its firmware version when the
// mouse reports one, the connection state and the hidraw nodes in use. Read again each time it
// opens and whenever the connection changes while it is open.
Item {
    id: panel

    property string languageCode: ""
    property var info: ({})
    // The rows are made when the panel first opens: most sessions never open it.
    property bool opened: false

    function tr(key) {
        return WindowStrings.text(languageCode, key);
    }

    function refresh() {
        info = ui_View.deviceInfo();
    }

    function orNot(value) {
        return value === undefined || value === null || String(value) === ""
                ? tr("notReported") : String(value);
    }

    function stateText(state) {
        return state === "connected" ? tr("connected")
             : state === "demo" ? tr("demo") : tr("absent");
    }

    function nodesText(nodes) {
        return nodes && nodes.length > 0 ? nodes.join("\n") : tr("none");
    }

    visible: false
    width: 300
    height: column.implicitHeight + 24
    onVisibleChanged: {
        if (visible) {
            opened = true;
            refresh();
        }
    }

    // Presses on the panel stay on it.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Qt.rgba(0.03, 0.05, 0.07, 0.95)
        border.width: 1
        border.color: globalSetting_color
    }

    Column {
        id: column
        x: 14
        y: 12
        width: panel.width - 28
        spacing: 6

        Text {
            text: panel.tr("deviceTitle")
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size + 2
            font.bold: true
            color: globalSetting_color
        }

        Repeater {
            model: !panel.opened ? [] : [
                { label: panel.tr("model"), value: panel.orNot(panel.info.model), name: "infoModel" },
                { label: panel.tr("sensor"), value: panel.orNot(panel.info.sensor), name: "infoSensor" },
                { label: panel.tr("firmware"), value: panel.orNot(panel.info.firmware), name: "infoFirmware" },
                { label: panel.tr("state"), value: panel.stateText(panel.info.state), name: "infoState" },
                { label: panel.tr("nodes"), value: panel.nodesText(panel.info.nodes), name: "infoNodes" }
            ]
            delegate: Row {
                id: row
                required property var modelData
                spacing: 10
                Text {
                    width: 110
                    text: row.modelData.label
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: globalSetting_color_enable
                }
                Text {
                    objectName: row.modelData.name
                    // The column holds the row: its width less the caption and the gap.
                    width: row.parent ? row.parent.width - 120 : 0
                    text: row.modelData.value
                    wrapMode: Text.WrapAnywhere
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    color: globalSetting_color
                }
            }
        }
    }
}
