import QtQuick
import R8.Backend
import "../common"

// The press-gun page: per game and weapon the recoil values, per fire-key slot the chosen game,
// weapon and fire timing. Edits stay in the page's model until apply stores all three games and
// the chosen slot and sends the chosen weapon's values to the mouse. The model holds the only
// copy of the values; the fields show it and hand what is typed to it.
Item {
    id: pressGunItem

    readonly property PressGunModel gun: gunState
    readonly property int gameNo: gunState.game
    readonly property int gunNo: gunState.weapon
    readonly property int shownGame: gunState.shownGame
    readonly property int presetIndex: gunState.preset
    readonly property bool isUserValue: gunState.isUserValue
    readonly property int xOffset: gunState.xOffset
    readonly property int isEnable: gunState.isEnable
    readonly property int cursorBack: gunState.cursorBack
    readonly property int timesBound: gunState.timesBound

    // Edits not yet applied (the function menu marks the page).
    property alias unsaved: gunState.unsaved

    signal resetKeyMatrix

    function initUI() {
        for (var game = 0; game < GunPresets.games; ++game)
            gunState.loadGame(game, ui_View.getGundata(game));
        loadSlot(0);
    }

    function translateStrings() {
        relabel(gameModel, 129);
        relabel(presetModel, 135);
    }

    // The entries of a list take the strings from index first on, where the language has them.
    function relabel(model: ListModel, first: int) {
        for (var i = 0; i < model.count; ++i) {
            var text = globalSetting_stringList[first + i];
            if (text !== undefined && text !== "")
                model.setProperty(i, "textX", text);
        }
    }

    // Ends any edit in progress, so a value typed but not yet committed counts: the field being
    // edited gives its focus up, which commits it. A list or button used from the keyboard
    // keeps the focus.
    function commitEdits() {
        if (yInput.textFocus || timesInput.textFocus || fireTimeInput.textFocus
                || firePeriodInput.textFocus || nameInput.textFocus)
            pressGunItem.forceActiveFocus();
    }

    function loadSlot(slot: int) {
        gunState.loadSlot(slot, ui_View.getSelGundata(slot));
    }

    // The fields show the model again whenever it changes: a field's own typing replaces any
    // binding, and a value the model refused shows as the value it kept.
    function showWeapon() {
        yInput.inputValue = String(gunState.yOffset);
        timesInput.inputValue = String(gunState.times);
        nameInput.text = gunState.name;
    }

    function showFire() {
        fireTimeInput.inputValue = String(gunState.fireTime);
        firePeriodInput.inputValue = String(gunState.firePeriod);
    }

    function chooseGame(index: int) {
        commitEdits();
        gunState.chooseGame(index);
    }

    function chooseWeapon(index: int) {
        commitEdits();
        gunState.chooseWeapon(index);
        weaponGrid.dismissPopup();
    }

    function toggleGrid(byKeyboard: bool) {
        weaponGrid.names = gunState.weaponNames();
        weaponGrid.visible = !weaponGrid.visible;
        if (weaponGrid.visible && byKeyboard)
            weaponGrid.forceActiveFocus(Qt.TabFocusReason);
    }

    function apply() {
        commitEdits();
        mainIten.setProtectUI(800);
        for (var game = 0; game < GunPresets.games; ++game)
            ui_View.saveGundata(game, gunState.storedGame(game));
        // The key matrix reads the slots from the file, so the slot is stored before it is
        // asked for.
        ui_View.saveSelGundata(gunState.fireKey, gunState.storedSlot());
        resetKeyMatrix();
        var c = gunState.command();
        ui_View.r8_0CH_SetPressGun(c[0], c[1], c[2], c[3], c[4], c[5]);
        gunState.markApplied();
    }

    width: 759
    height: 396

    PressGunModel {
        id: gunState
        preset: presetList.defaultIndex
        onSelectionChanged: gameList.setCurIndex(game)
        onWeaponChanged: pressGunItem.showWeapon()
        onFireChanged: pressGunItem.showFire()
        Component.onCompleted: {
            pressGunItem.showWeapon();
            pressGunItem.showFire();
        }
    }

    ListModel {
        id: gameModel
        ListElement { textX: "PUBG" }
        ListElement { textX: "Counter-Strike" }
        ListElement { textX: "CrossFire" }
    }

    ListModel {
        id: presetModel
        ListElement { textX: "Default Value 1" }
        ListElement { textX: "Default Value 2" }
        ListElement { textX: "User Value" }
    }

    // A press on the page's free area ends an edit and closes the weapon grid.
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => {
            pressGunItem.commitEdits();
            weaponGrid.visible = false;
            mouse.accepted = false;
        }
    }

    Gun_WeaponView {
        id: weaponView
        objectName: "weaponView"
        x: 0
        y: 70
        game: pressGunItem.shownGame
        weapon: pressGunItem.gunNo
        weaponName: gunState.name
        onGridToggled: (byKeyboard) => pressGunItem.toggleGrid(byKeyboard)
    }

    Gun_NameInput {
        id: nameInput
        objectName: "nameInput"
        x: 40
        y: 262
        width: 220
        onCommitted: (text) => gunState.commitName(text)
    }

    Image {
        id: line
        asynchronous: picturesInBackground
        x: 300
        y: 80
        // Ends where the page's panel ends, left of the profile menu.
        width: 370
        height: sourceSize.height
        source: sourceLine
        fillMode: Image.Stretch
    }

    Gun_FireKeys {
        id: fireKey
        objectName: "fireKey"
        x: 300
        y: line.y - height - 6
        selectIndex: gunState.fireKey
        onSlotClicked: (index) => {
            pressGunItem.commitEdits();
            pressGunItem.loadSlot(index);
        }
    }

    Gun_Field {
        id: presetField
        x: line.x + line.width - width
        y: fireKey.y + (fireKey.height - presetList.height) / 2 - 16
        DropdownList {
            id: presetList
            objectName: "presetList"
            mdItems: presetModel
            defaultIndex: 0
            onListOpened: { presetField.isListOpened = true; }
            onListClosed: { presetField.isListOpened = false; }
        }
    }

    Gun_Field {
        id: gameField
        x: 300
        y: 84
        label: str(127, "GAME")
        lit: gameList.isSelect
        onCaptionClicked: gameList.isSelect ? gameList.closeList() : gameList.showList()
        DropdownList {
            id: gameList
            objectName: "gameList"
            accessibleName: gameField.label
            mdItems: gameModel
            defaultIndex: 0
            onListOpened: { gameField.isListOpened = true; }
            onListClosed: { gameField.isListOpened = false; }
            onListElementClicked: (index) => pressGunItem.chooseGame(index)
        }
    }

    Gun_Field {
        id: yField
        x: 300
        y: 138
        label: str(121, "Y ADJUST")
        lit: yInput.textFocus
        onCaptionClicked: yInput.textFocus = true
        ValueInput {
            id: yInput
            objectName: "yInput"
            accessibleName: yField.label
            minValue: 0
            maxValue: GunPresets.yMax
            textFocus: false
            echoMode: pressGunItem.isUserValue ? TextInput.Normal : TextInput.Password
            onValueChange: (value) => gunState.commitY(value)
        }
    }

    Gun_Field {
        id: timesField
        objectName: "timesField"
        x: 300
        y: 192
        label: str(122, "TIMES")
        note: pressGunItem.cursorBack !== 0 ? "(0 - " + pressGunItem.timesBound + " )" : ""
        lit: timesInput.textFocus
        enabled: pressGunItem.isUserValue
        onCaptionClicked: timesInput.textFocus = true
        ValueInput {
            id: timesInput
            objectName: "timesInput"
            accessibleName: timesField.label
            minValue: 0
            maxValue: GunPresets.timesMax
            textFocus: false
            onValueChange: (value) => gunState.commitTimes(value)
        }
    }

    Gun_Field {
        id: fireTimeField
        // The right column ends with the line.
        x: line.x + line.width - fireTimeInput.width
        y: 84
        label: str(138, "FIRE TIME")
        note: "( 0-255 )"
        lit: fireTimeInput.textFocus
        onCaptionClicked: fireTimeInput.textFocus = true
        ValueInput {
            id: fireTimeInput
            objectName: "fireTimeInput"
            accessibleName: fireTimeField.label
            minValue: 0
            maxValue: GunPresets.fireTimeMax
            textFocus: false
            onValueChange: (value) => gunState.commitFireTime(value)
        }
    }

    Gun_Field {
        id: firePeriodField
        x: fireTimeField.x
        y: 138
        label: str(139, "FIRE PERIOD")
        note: "( 10-100 )"
        lit: firePeriodInput.textFocus
        onCaptionClicked: firePeriodInput.textFocus = true
        ValueInput {
            id: firePeriodInput
            objectName: "firePeriodInput"
            accessibleName: firePeriodField.label
            minValue: GunPresets.firePeriodMin
            maxValue: GunPresets.firePeriodMax
            textFocus: false
            onValueChange: (value) => gunState.commitFirePeriod(value)
        }
    }

    LabelledButton {
        id: applyButton
        objectName: "applyButton"
        x: fireTimeField.x
        y: 204
        source0: sourceApply_gun0
        source1: sourceApply_gun1
        text: str(107, "APPLY")
        onClicked: {
            mainIten.applyPressed(applyButton);
            pressGunItem.apply();
        }
    }

    Gun_WeaponGrid {
        id: weaponGrid
        objectName: "weaponGrid"
        x: 294
        y: 42
        z: 10
        visible: false
        game: pressGunItem.shownGame
        chosen: pressGunItem.gunNo
        onWeaponClicked: (index) => pressGunItem.chooseWeapon(index)
        onClosedWithFocus: weaponView.focusGridButton()
    }
}
