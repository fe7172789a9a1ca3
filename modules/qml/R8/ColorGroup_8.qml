pragma ComponentBehavior: Bound

import QtQuick
import R8.Backend
import "../common"

// Eight colour cells, one per stage, with a colour strip and R, G, B number fields for the
// current cell. With isCompat8Color a cell shows the fixed colour of its number instead of its
// own RGB, and strip and fields are hidden (the owner offers the fixed colours). Every change of
// a colour is reported with clicked(currentIndex) so that the owner sends all eight.
Item {
    id: colorGroupItem

    property alias currentIndex: cellGrid.currentCell
    property ListModel modColors: ListModel {}
    property bool isCompat8Color: false
    property var color8_RGB: LightEffects.fixedColorsFlat
    property int maxStage: 8
    // The fixed-colour number of the current cell, kept for the owner's palette.
    readonly property int currentColor8_Id: (currentIndex >= 0 && currentIndex < modColors.count
                                             && idRevision >= 0)
                                            ? modColors.get(currentIndex).color8_Id : -1
    property int idRevision: 0
    readonly property var defaultColors: [[255, 0, 0], [0, 0, 255], [0, 255, 0], [255, 0, 255],
        [255, 255, 0], [0, 255, 255], [255, 255, 255], [0, 0, 0]]

    property string accessibleName: ""

    signal clicked(int index)
    signal setTextInputFocus(bool isFocus)

    // Left and right choose a stage in use, as a click on its cell does.
    function chooseByKey(index) {
        if (index >= 0 && index < Math.min(maxStage, modColors.count))
            setCurIndex(index);
    }

    function clampByte(value) {
        var n = parseInt(value, 10);
        return isNaN(n) ? 0 : Math.min(Math.max(n, 0), 255);
    }

    function setColor8_Id(index, id) {
        if (index >= 0 && index < modColors.count) {
            modColors.setProperty(index, "color8_Id", Number(id));
            ++idRevision;
        }
    }

    function setCurIndex(index) {
        currentIndex = index;
        if (index >= 0 && index < modColors.count) {
            var cell = modColors.get(index);
            setRGB(3, cell.clrR, cell.clrG, cell.clrB);
        }
    }

    function getCurIndex() {
        return currentIndex;
    }

    // source: 1 colour strip, 2 number fields, 3 cell chosen, anything else from outside.
    function setRGB(source, r, g, b) {
        if (source !== 2) {
            fieldR.text = r;
            fieldG.text = g;
            fieldB.text = b;
        }
        if (source !== 3 && currentIndex >= 0 && currentIndex < 8 && currentIndex < modColors.count)
            modColors.set(currentIndex, { "clrR": r, "clrG": g, "clrB": b });
        if (source === 1 || source === 2)
            clicked(currentIndex);
    }

    // The colour shown by cell i: its fixed colour or its own RGB.
    function cellColor(i, r, g, b, id) {
        if (i >= maxStage)
            return "transparent";
        if (isCompat8Color) {
            var k = Math.min(Math.max(Number(id), 0), 7) * 3;
            return Qt.rgba(color8_RGB[k] / 255, color8_RGB[k + 1] / 255, color8_RGB[k + 2] / 255, 1);
        }
        return Qt.rgba(r / 255, g / 255, b / 255, 1);
    }

    function commitFields() {
        setRGB(2, clampByte(fieldR.text), clampByte(fieldG.text), clampByte(fieldB.text));
    }

    function pickStrip(x, w) {
        var c = _Page_Globalsetting.paletteColorAt(x, w);
        setRGB(1, c[0], c[1], c[2]);
    }

    width: Math.max(base.width, fieldRow.width)
    height: base.height + (isCompat8Color ? 0 : 16 + fieldRow.height)
    opacity: enabled ? 1.0 : 0.2

    onSetTextInputFocus: (isFocus) => {
        if (!isFocus) {
            fieldR.focusField = false;
            fieldG.focusField = false;
            fieldB.focusField = false;
        }
    }

    Component.onCompleted: {
        for (var k = 0; k < 8; ++k) {
            var c = defaultColors[k];
            modColors.append({ "clrR": c[0], "clrG": c[1], "clrB": c[2], "color8_Id": k });
        }
        setRGB(3, defaultColors[0][0], defaultColors[0][1], defaultColors[0][2]);
    }

    Connections {
        target: mainIten
        function onEmptyAreaPressed() {
            colorGroupItem.setTextInputFocus(false);
        }
    }

    Image {
        id: base
        asynchronous: picturesInBackground
        source: sourceBtnGroup_8_BASE
        activeFocusOnTab: colorGroupItem.enabled
        Keys.onLeftPressed: colorGroupItem.chooseByKey(colorGroupItem.currentIndex - 1)
        Keys.onRightPressed: colorGroupItem.chooseByKey(colorGroupItem.currentIndex + 1)
        Accessible.role: Accessible.List
        Accessible.name: colorGroupItem.accessibleName
        Accessible.focusable: enabled

        FocusMark {}
    }

    Item {
        id: cellGrid

        property int currentCell: 0

        Repeater {
            model: colorGroupItem.modColors
            Image {
                id: cell
                asynchronous: picturesInBackground

                required property int index
                required property int clrR
                required property int clrG
                required property int clrB
                required property int color8_Id
                readonly property bool inUse: index < colorGroupItem.maxStage

                objectName: "colorCell" + cell.index
                x: 3 + (cell.index % 4) * 77
                y: cell.index < 4 ? 8 : 27
                enabled: inUse
                Accessible.role: Accessible.RadioButton
                Accessible.name: String(cell.index + 1)
                Accessible.description: String(colorGroupItem.cellColor(cell.index, cell.clrR,
                                                                        cell.clrG, cell.clrB,
                                                                        cell.color8_Id))
                Accessible.checkable: true
                Accessible.checked: cellGrid.currentCell === cell.index
                Accessible.onPressAction: colorGroupItem.setCurIndex(cell.index)
                source: (cell.inUse && (cellMouse.containsMouse
                                        || cellGrid.currentCell === cell.index))
                        ? sourceBtnGroup2_FILLER_1 : sourceBtnGroup2_FILLER_0

                Rectangle {
                    objectName: "colorBar"
                    anchors.centerIn: cell
                    width: 65
                    height: 6
                    color: colorGroupItem.cellColor(cell.index, cell.clrR, cell.clrG, cell.clrB,
                                                    cell.color8_Id)
                }

                MouseArea {
                    id: cellMouse
                    anchors.fill: cell
                    hoverEnabled: true
                    onClicked: colorGroupItem.setCurIndex(cell.index)
                }
            }
        }
    }

    // The strip and, under it, the number fields of the current cell.
    Column {
        id: fieldRow
        y: base.height + 16
        spacing: 8
        visible: !colorGroupItem.isCompat8Color

        Rectangle {
            id: colorStrip
            objectName: "colorStrip"
            width: 200
            height: 19
            border.width: 1
            border.color: globalSetting_color_enable
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0 / 8; color: "#000000" }
                GradientStop { position: 1 / 8; color: "#FF0000" }
                GradientStop { position: 2 / 8; color: "#FFFF00" }
                GradientStop { position: 3 / 8; color: "#00FF00" }
                GradientStop { position: 4 / 8; color: "#00FFFF" }
                GradientStop { position: 5 / 8; color: "#0000FF" }
                GradientStop { position: 6 / 8; color: "#FF00FF" }
                GradientStop { position: 7 / 8; color: "#FFFFFF" }
                GradientStop { position: 8 / 8; color: "#000000" }
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onPressed: (mouse) => colorGroupItem.pickStrip(mouse.x, width)
            }
        }

        Row {
            spacing: 12
            Color_NumberField {
                id: fieldR
                objectName: "fieldR"
                label: "R "
                onCommitted: colorGroupItem.commitFields()
            }
            Color_NumberField {
                id: fieldG
                objectName: "fieldG"
                label: "G "
                onCommitted: colorGroupItem.commitFields()
            }
            Color_NumberField {
                id: fieldB
                objectName: "fieldB"
                label: "B "
                onCommitted: colorGroupItem.commitFields()
            }
        }
    }
}
