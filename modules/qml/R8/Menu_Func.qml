pragma ComponentBehavior: Bound

import QtQuick
import "../common"

// The function menu on the left: one button per page. Clicking the chosen entry un-chooses
// it, so no page is shown.
Item {
    id: menuFuncItem

    property int currentIndex: -1
    // Entries whose page holds choices not yet applied carry a mark.
    property var unsavedPages: []
    // One entry per page, from the page table: icon name, label string and built-in label.
    property var entries: []

    signal indexChanged_btn(int index)

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    function choose(index) {
        currentIndex = (currentIndex === index) ? -1 : index;
        indexChanged_btn(currentIndex);
    }

    width: 150
    height: funcColumn.height

    Column {
        id: funcColumn
        spacing: 13

        Repeater {
            model: menuFuncItem.entries
            Image {
                id: funcButton

                required property int index
                required property var modelData
                readonly property bool chosen: menuFuncItem.currentIndex === funcButton.index
                readonly property string label: str(modelData.labelString, modelData.label)

                asynchronous: picturesInBackground

                objectName: "funcButton" + index
                width: 150
                height: 37
                source: funcMouse.containsMouse ? sourceListFnBtn_1 : sourceListFnBtn_0
                activeFocusOnTab: enabled
                Keys.onSpacePressed: menuFuncItem.choose(funcButton.index)
                Keys.onReturnPressed: menuFuncItem.choose(funcButton.index)
                Keys.onEnterPressed: menuFuncItem.choose(funcButton.index)
                Accessible.role: Accessible.PageTab
                Accessible.name: funcButton.label
                Accessible.checkable: true
                Accessible.checked: funcButton.chosen
                Accessible.focusable: enabled
                Accessible.onPressAction: menuFuncItem.choose(funcButton.index)

                Image {
                    id: funcIcon
                    asynchronous: picturesInBackground
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    source: skinPath("list_fn/" + funcButton.modelData.icon
                                    + ((funcButton.chosen || funcMouse.containsMouse) ? "_1.png" : "_0.png"))
                }

                Text {
                    id: funcLabel
                    anchors.left: funcIcon.right
                    anchors.leftMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 4
                    text: funcButton.label
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: (funcButton.chosen || funcMouse.containsMouse) ? globalSetting_color
                                                                           : globalSetting_color_enable
                }

                UnsavedMark {
                    objectName: "unsavedMark" + funcButton.index
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 4
                    visible: menuFuncItem.unsavedPages.indexOf(funcButton.index) >= 0
                }

                MouseArea {
                    id: funcMouse
                    // A long label (larger text, another language) may reach past the picture.
                    width: Math.max(parent.width, funcLabel.x + funcLabel.width)
                    height: parent.height
                    hoverEnabled: true
                    onClicked: menuFuncItem.choose(funcButton.index)
                }

                FocusMark {}
            }
        }
    }
}
