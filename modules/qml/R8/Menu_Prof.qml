pragma ComponentBehavior: Bound
import QtQuick
import "../common"

// The profile menu on the right: profiles P01 to P10. A left click chooses a profile, a right
// click opens a small menu to load, save or reset that profile. From the keyboard: Enter or
// Space chooses the focused profile, the menu key (or Shift+F10) opens its menu, whose entries
// the Tab key then reaches; Escape closes the menu. A press elsewhere in the window or a click on
// a profile closes it too.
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
        // The menu belongs to the profile it was opened on, not to the one now chosen.
        closeMenu();
        if (profile === currentIndex)
            return;
        currentIndex = profile;
        indexChanged_btn(profile);
    }

    function openMenu(profile: int, pointerX: real, pointerY: real) {
        menuProfile = profile;
        contextMenu.open(pointerX - 45, profile * 26 + pointerY + 85);
    }

    function closeMenu() {
        contextMenu.close();
    }

    // action: 0 LOAD, 1 SAVE, 2 RESET, 3 CANCEL.
    function menuAction(action: int) {
        var profile = menuProfile;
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
        var labels = [];
        for (const i of [84, 85, 77, 78])
            labels.push(String(globalSetting_stringList[i] ?? ""));
        contextMenu.labels = labels;
    }

    source: sourceListPfContainer
    onEnabledChanged: {
        if (!enabled)
            closeMenu();
    }

    Column {
        x: 23
        y: 97

        Repeater {
            id: profiles
            model: 10
            Image {
                id: profileEntry
                required property int index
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
                        contextMenu.focusFirst();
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
                    text: "P" + (profileEntry.index + 1 < 10 ? "0" : "") + (profileEntry.index + 1)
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
                            menuProfItem.openMenu(profileEntry.index, mouse.x, mouse.y);
                        else
                            menuProfItem.choose(profileEntry.index);
                    }
                }

                FocusMark {}
            }
        }
    }

    ContextMenu {
        id: contextMenu
        objectName: "contextMenu"
        labels: ["LOAD", "SAVE", "RESET", "CANCEL"]
        Accessible.name: uiText("profile") + " " + (menuProfItem.menuProfile + 1)
        // The keyboard focus goes back to the profile the menu was opened on.
        onClosing: {
            if (hasFocus() && menuProfItem.menuProfile >= 0)
                profiles.itemAt(menuProfItem.menuProfile).forceActiveFocus();
        }
        onChosen: (index) => menuProfItem.menuAction(index)
    }
}
