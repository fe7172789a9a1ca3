import QtQuick
import "../common"

// The function menu on the left: one button per page. Clicking the chosen entry un-chooses
// it, so no page is shown.
Item {
    id: menuFuncItem

    property int currentIndex: -1
    // Entries whose page holds choices not yet applied carry a mark.
    property var unsavedPages: []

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

    // The icons live in the list_fn folder of the current skin.
    function setSkin() {
        for (var i = 0; i < funcModel.count; ++i) {
            var base = "file:modules/img/skin" + skin_No + "/list_fn/" + funcModel.get(i).iconName;
            funcModel.setProperty(i, "icon0", base + "_0.png");
            funcModel.setProperty(i, "icon1", base + "_1.png");
        }
    }

    function translateStrings() {
        var strings = [74, 75, 76, 86, 119];
        for (var i = 0; i < funcModel.count; ++i)
            funcModel.setProperty(i, "label", globalSetting_stringList[strings[i]]);
    }

    width: 150
    height: funcColumn.height

    ListModel {
        id: funcModel
        ListElement {
            label: "KEY"
            iconName: "fnKeydefine"
            icon0: "file:modules/img/skin1/list_fn/fnKeydefine_0.png"
            icon1: "file:modules/img/skin1/list_fn/fnKeydefine_1.png"
        }
        ListElement {
            label: "MACRO"
            iconName: "fnMacro"
            icon0: "file:modules/img/skin1/list_fn/fnMacro_0.png"
            icon1: "file:modules/img/skin1/list_fn/fnMacro_1.png"
        }
        ListElement {
            label: "COLOR"
            iconName: "fnColor"
            icon0: "file:modules/img/skin1/list_fn/fnColor_0.png"
            icon1: "file:modules/img/skin1/list_fn/fnColor_1.png"
        }
        ListElement {
            label: "SENSOR"
            iconName: "fnSensor"
            icon0: "file:modules/img/skin1/list_fn/fnSensor_0.png"
            icon1: "file:modules/img/skin1/list_fn/fnSensor_1.png"
        }
        ListElement {
            label: "pressGun"
            iconName: "fnpressGun"
            icon0: "file:modules/img/skin1/list_fn/fnpressGun_0.png"
            icon1: "file:modules/img/skin1/list_fn/fnpressGun_1.png"
        }
    }

    Column {
        id: funcColumn
        spacing: 13

        Repeater {
            model: funcModel
            Image {
                id: funcButton
                asynchronous: picturesInBackground

                readonly property bool chosen: menuFuncItem.currentIndex === index

                objectName: "funcButton" + index
                width: 150
                height: 37
                source: funcMouse.containsMouse ? sourceListFnBtn_1 : sourceListFnBtn_0
                activeFocusOnTab: enabled
                Keys.onSpacePressed: menuFuncItem.choose(index)
                Keys.onReturnPressed: menuFuncItem.choose(index)
                Keys.onEnterPressed: menuFuncItem.choose(index)
                Accessible.role: Accessible.PageTab
                Accessible.name: model.label
                Accessible.checkable: true
                Accessible.checked: funcButton.chosen
                Accessible.focusable: enabled
                Accessible.onPressAction: menuFuncItem.choose(index)

                Image {
                    id: funcIcon
                    asynchronous: picturesInBackground
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    source: (funcButton.chosen || funcMouse.containsMouse) ? model.icon1 : model.icon0
                }

                Text {
                    id: funcLabel
                    anchors.left: funcIcon.right
                    anchors.leftMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 4
                    text: model.label
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: (funcButton.chosen || funcMouse.containsMouse) ? globalSetting_color
                                                                           : globalSetting_color_enable
                }

                UnsavedMark {
                    objectName: "unsavedMark" + index
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 4
                    visible: menuFuncItem.unsavedPages.indexOf(index) >= 0
                }

                MouseArea {
                    id: funcMouse
                    // A long label (larger text, another language) may reach past the picture.
                    width: Math.max(parent.width, funcLabel.x + funcLabel.width)
                    height: parent.height
                    hoverEnabled: true
                    onClicked: menuFuncItem.choose(index)
                }

                FocusMark {}
            }
        }
    }
}
