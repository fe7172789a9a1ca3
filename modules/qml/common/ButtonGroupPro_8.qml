pragma ComponentBehavior: Bound
import QtQuick

// Eight editable cells in two rows of four. Cells at or beyond maxStage stay empty; a cell
// whose value is 0 shows "×" and takes no clicks. The "▼" of a cell opens a menu of values;
// choosing one replaces the whole value list so that every binding sees the change.
Image {
    id: buttonGroupPro8Item
    asynchronous: picturesInBackground

    property var valueForIndex: [0, 1, 2, 3, 4, 5, 6, 7]
    property int currentIndex: 0
    property int maxStage: 8
    property var valueForMenuIndex: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]
    property int currentMenuIndex: -1
    property int menuCounter: 18
    property string accessibleName: ""
    // The value menu is open: the scene closes it on Escape or a press elsewhere (dismissPopup).
    readonly property bool popupOpen: valueMenu.visible && !menuCloseAnimation.running

    signal clicked(int index)
    signal valueChanged(int index, int value)

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    // Opens the menu at (x, y) or closes it; a running fade is finished first.
    function showMenu(isOpen, x, y) {
        if (menuOpenAnimation.running || menuCloseAnimation.running) {
            menuOpenAnimation.complete();
            menuCloseAnimation.complete();
            showMenu(isOpen, x, y);
            return;
        }
        if (isOpen) {
            valueMenu.x = x;
            valueMenu.y = y;
            valueMenu.opacity = 0;
            valueMenu.visible = true;
            menuOpenAnimation.start();
        } else {
            menuCloseAnimation.start();
        }
    }

    function dismissPopup() {
        showMenu(false, 0, 0);
    }

    // Keyboard: left and right choose a stage in use, up and down step its value through the
    // menu's values, Escape closes the menu.
    function chooseStage(index) {
        if (index < 0 || index >= Math.min(maxStage, 8) || Number(valueForIndex[index]) <= 0)
            return;
        currentIndex = index;
        clicked(index);
    }

    function stepValue(by) {
        var menu = valueForMenuIndex.slice(0, menuCounter);
        var at = menu.indexOf(Number(valueForIndex[currentIndex]));
        var next = at < 0 ? 0 : at + by;
        if (currentIndex < 0 || next < 0 || next >= menu.length || Number(menu[next]) <= 0)
            return;
        var values = valueForIndex.slice();
        values[currentIndex] = menu[next];
        valueForIndex = values;
        valueChanged(currentIndex, menu[next]);
    }

    function chooseMenuValue(value) {
        if (currentMenuIndex >= 0) {
            var target = currentMenuIndex;
            var values = valueForIndex.slice();
            values[target] = value;
            valueForIndex = values;
            valueChanged(target, value);
        }
        showMenu(false, 0, 0);
    }

    source: sourceBtnGroup_8_BASE
    opacity: enabled ? 1.0 : 0.2
    z: valueMenu.visible ? 1 : 0
    activeFocusOnTab: enabled
    Keys.onLeftPressed: chooseStage(currentIndex - 1)
    Keys.onRightPressed: chooseStage(currentIndex + 1)
    Keys.onUpPressed: stepValue(1)
    Keys.onDownPressed: stepValue(-1)
    Keys.onEscapePressed: (event) => {
        event.accepted = valueMenu.visible;
        if (valueMenu.visible)
            showMenu(false, 0, 0);
    }
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.focusable: enabled

    Repeater {
        id: cells
        model: 8
        Image {
            id: cell
            required property int index
            asynchronous: picturesInBackground

            readonly property bool inUse: index < buttonGroupPro8Item.maxStage
            readonly property int cellValue: Number(buttonGroupPro8Item.valueForIndex[index])
            readonly property bool menuOpen: valueMenu.visible
                                             && buttonGroupPro8Item.currentMenuIndex === index

            objectName: "cell" + index
            x: 3 + (index % 4) * 77
            y: index < 4 ? 8 : 27
            Accessible.role: Accessible.RadioButton
            Accessible.name: cell.inUse ? String(cell.cellValue > 0 ? cell.cellValue : "×") : ""
            Accessible.ignored: !cell.inUse
            Accessible.checkable: true
            Accessible.checked: buttonGroupPro8Item.currentIndex === index
            Accessible.onPressAction: buttonGroupPro8Item.chooseStage(index)
            source: (cell.inUse && (cellMouse.containsMouse || arrowMouse.containsMouse
                                    || buttonGroupPro8Item.currentIndex === index))
                    ? sourceBtnGroup_FILLER_1 : sourceBtnGroup_FILLER_0

            Text {
                objectName: "cellText" + cell.index
                anchors.centerIn: parent
                visible: cell.inUse
                text: cell.cellValue > 0 ? cell.cellValue : "×"
                font.family: globalSetting_fontFamily
                font.pixelSize: 11
                font.bold: true
                color: globalSetting_color
            }

            MouseArea {
                id: cellMouse
                anchors.fill: parent
                hoverEnabled: true
                enabled: cell.inUse && cell.cellValue > 0
                onClicked: {
                    buttonGroupPro8Item.currentIndex = cell.index;
                    buttonGroupPro8Item.clicked(cell.index);
                }
            }

            Text {
                id: arrow
                objectName: "arrow" + cell.index
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                visible: cell.inUse
                text: "▼"
                font.family: "Arial"
                font.pixelSize: 8
                font.bold: true
                color: (arrowMouse.containsMouse || cell.menuOpen) ? globalSetting_color
                                                                   : globalSetting_color_enable

                MouseArea {
                    id: arrowMouse
                    anchors.fill: parent
                    anchors.margins: -3
                    hoverEnabled: true
                    enabled: cell.inUse
                    onClicked: (mouse) => {
                        if (cell.menuOpen) {
                            buttonGroupPro8Item.currentMenuIndex = -1;
                            buttonGroupPro8Item.showMenu(false, 0, 0);
                        } else {
                            var p = mapToItem(cell, mouse.x, mouse.y);
                            buttonGroupPro8Item.showMenu(true, cell.x + p.x - valueMenu.width / 2,
                                                         cell.y + cell.height + 5);
                            buttonGroupPro8Item.currentMenuIndex = index;
                        }
                    }
                }
            }
        }
    }

    Grid {
        id: valueMenu
        objectName: "valueMenu"
        columns: 3
        spacing: 2
        visible: false
        opacity: 0

        Repeater {
            model: 18
            ButtonGroupPro_8_Menu {
                objectName: "menuEntry" + index
                value: Number(buttonGroupPro8Item.valueForMenuIndex[index])
                visible: buttonGroupPro8Item.menuCounter > index
                onClicked: buttonGroupPro8Item.chooseMenuValue(value)
            }
        }
    }

    NumberAnimation {
        id: menuOpenAnimation
        target: valueMenu
        property: "opacity"
        from: 0
        to: 1
        easing.type: Easing.OutExpo
        duration: animation_speed * 1.5
    }

    NumberAnimation {
        id: menuCloseAnimation
        target: valueMenu
        property: "opacity"
        from: 1
        to: 0
        easing.type: Easing.OutExpo
        duration: animation_speed
        onStopped: {
            valueMenu.visible = false;
            buttonGroupPro8Item.currentMenuIndex = -1;
        }
    }

    FocusMark {}
}
