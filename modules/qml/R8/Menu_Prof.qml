import QtQuick
import "../common"

// The profile menu on the right: profiles P01 to P10. A left click chooses a profile, a right
// click opens a small menu to load, save or reset that profile. From the keyboard: Enter or
// Space chooses the focused profile, the menu key (or Shift+F10) opens its menu, whose entries
// the Tab key then reaches; Escape closes the menu.
Image {
    id: menuProfItem
    asynchronous: picturesInBackground

    property int currentIndex: 0
    // The profile the context menu acts on.
    property int menuProfile: -1

    signal indexChanged_btn(int index)

    function setCurIndex(index) {
        currentIndex = index;
    }

    function getCurIndex() {
        return currentIndex;
    }

    function choose(profile) {
        if (profile === currentIndex)
            return;
        currentIndex = profile;
        indexChanged_btn(profile);
    }

    function openMenu(profile, pointerX, pointerY) {
        menuProfile = profile;
        menuFadeOut.complete();
        contextMenu.x = pointerX - 45;
        contextMenu.y = profile * 26 + pointerY + 85;
        contextMenu.opacity = 0;
        contextMenu.visible = true;
        menuFadeIn.restart();
    }

    function closeMenu() {
        if (!contextMenu.visible)
            return;
        // The keyboard focus goes back to the profile the menu was opened on.
        var focused = menuProfItem.Window.activeFocusItem;
        while (focused && focused !== contextMenu)
            focused = focused.parent;
        if (focused && menuProfile >= 0)
            profiles.itemAt(menuProfile).forceActiveFocus();
        menuFadeIn.stop();
        menuFadeOut.restart();
    }

    // action: 0 LOAD, 1 SAVE, 2 RESET, 3 CANCEL.
    function menuAction(action) {
        var profile = menuProfile;
        closeMenu();
        if (profile < 0)
            return;
        if (action === 0) {
            ui_View.loadProfile(profile);
            if (profile === currentIndex)
                indexChanged_btn(profile);
        } else if (action === 1) {
            ui_View.saveProfile(profile);
        } else if (action === 2) {
            ui_View.resetProfile(profile);
            if (profile === currentIndex)
                indexChanged_btn(profile);
        }
    }

    function translateStrings() {
        var strings = [84, 85, 77, 78];
        for (var i = 0; i < menuModel.count; ++i)
            menuModel.setProperty(i, "textX", globalSetting_stringList[strings[i]]);
    }

    source: sourceListPfContainer
    Keys.onEscapePressed: (event) => {
        event.accepted = contextMenu.visible;
        closeMenu();
    }
    onEnabledChanged: {
        if (!enabled)
            closeMenu();
    }

    ListModel {
        id: menuModel
        ListElement { textX: "LOAD"; btnEnable: true }
        ListElement { textX: "SAVE"; btnEnable: true }
        ListElement { textX: "RESET"; btnEnable: true }
        ListElement { textX: "CANCEL"; btnEnable: true }
    }

    Column {
        x: 23
        y: 97

        Repeater {
            id: profiles
            model: 10
            Image {
                id: profileEntry
                asynchronous: picturesInBackground

                readonly property bool lit: menuProfItem.currentIndex === index || profileMouse.containsMouse

                objectName: "profile" + index
                width: 49
                height: 26
                source: lit ? sourceFW1 : sourceFW0
                activeFocusOnTab: enabled
                Keys.onSpacePressed: menuProfItem.choose(index)
                Keys.onReturnPressed: menuProfItem.choose(index)
                Keys.onEnterPressed: menuProfItem.choose(index)
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Menu
                            || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                        event.accepted = true;
                        menuProfItem.openMenu(index, width, height / 2);
                        menuEntries.itemAt(0).forceActiveFocus();
                    }
                }
                Accessible.role: Accessible.RadioButton
                Accessible.name: uiText("profile") + " " + profileLabel.text
                Accessible.checkable: true
                Accessible.checked: menuProfItem.currentIndex === index
                Accessible.focusable: enabled
                Accessible.onPressAction: menuProfItem.choose(index)

                Text {
                    id: profileLabel
                    anchors.left: parent.right
                    anchors.leftMargin: 2
                    anchors.verticalCenter: parent.verticalCenter
                    text: "P" + (index + 1 < 10 ? "0" : "") + (index + 1)
                    font.family: "Arial"
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: profileEntry.lit ? globalSetting_color : globalSetting_color_enable
                }

                MouseArea {
                    id: profileMouse
                    // The picture and the name beside it take the clicks and the hover.
                    anchors.left: parent.left
                    anchors.right: profileLabel.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: (mouse) => {
                        if (mouse.button === Qt.RightButton)
                            menuProfItem.openMenu(index, mouse.x, mouse.y);
                        else
                            menuProfItem.choose(index);
                    }
                }

                FocusMark {}
            }
        }
    }

    Rectangle {
        id: contextMenu
        objectName: "contextMenu"
        z: 10
        width: 45
        height: 20 * menuModel.count
        visible: false
        opacity: 0
        // Darker than a faint tint so the entries stay legible over the profile column.
        color: "#D0000000"
        border.width: 1
        border.color: Qt.rgba(globalSetting_color.r, globalSetting_color.g, globalSetting_color.b, 0.35)
        Accessible.role: Accessible.PopupMenu
        Accessible.name: uiText("profile") + " " + (menuProfItem.menuProfile + 1)

        Column {
            Repeater {
                id: menuEntries
                model: menuModel
                Item {
                    width: 45
                    height: 20
                    activeFocusOnTab: contextMenu.visible && model.btnEnable
                    Keys.onSpacePressed: menuProfItem.menuAction(index)
                    Keys.onReturnPressed: menuProfItem.menuAction(index)
                    Keys.onEnterPressed: menuProfItem.menuAction(index)
                    Keys.onEscapePressed: menuProfItem.closeMenu()
                    Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
                    Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: model.textX
                    Accessible.focusable: enabled
                    Accessible.onPressAction: menuProfItem.menuAction(index)

                    Text {
                        anchors.fill: parent
                        anchors.margins: 2
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                        text: model.textX
                        font.family: globalSetting_fontFamily
                        font.pixelSize: globalSetting_size
                        font.bold: true
                        color: !model.btnEnable ? globalSetting_color_disable
                                                : (entryMouse.containsMouse ? globalSetting_color
                                                                            : globalSetting_color_enable)
                    }

                    MouseArea {
                        id: entryMouse
                        objectName: "menuEntry" + index
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: model.btnEnable
                        onClicked: menuProfItem.menuAction(index)
                    }

                    FocusMark {}
                }
            }
        }
    }

    NumberAnimation {
        id: menuFadeIn
        target: contextMenu
        property: "opacity"
        to: 1
        easing.type: Easing.OutExpo
        duration: animation_speed * 1.5
    }

    NumberAnimation {
        id: menuFadeOut
        target: contextMenu
        property: "opacity"
        to: 0
        easing.type: Easing.OutExpo
        duration: animation_speed
        onFinished: contextMenu.visible = false
    }
}
