import QtQuick
import "../common"
import "GunPresets.js" as GunPresets

// The press-gun page: per game and weapon the recoil values, per fire-key slot the chosen game,
// weapon and fire timing. Edits stay in the page's lists until apply stores all three games and
// the chosen slot and sends the chosen weapon's values to the mouse.
Item {
    id: pressGunItem

    readonly property int gameNo: gameList.defaultIndex
    property int gunNo: 0
    // The chosen game's list (game 0 for anything else).
    readonly property int shownGame: (gameNo === 1 || gameNo === 2) ? gameNo : 0
    readonly property ListModel curModel: shownGame === 1 ? gunModel1
                                          : (shownGame === 2 ? gunModel2 : gunModel0)
    readonly property int presetIndex: presetList.defaultIndex
    readonly property bool isUserValue: presetIndex === GunPresets.userValue
    // The chosen weapon's values that have no control on the page.
    property int xOffset: 0
    property int isEnable: 1
    property int cursorBack: 1
    // Upper bound of times while cursor return is on.
    property int timesBound: GunPresets.timesMax
    // Fire time and period of each slot, as last loaded or committed.
    property var slotFireTime: [0, 0, 0]
    property var slotFirePeriod: [10, 10, 10]

    // Edits not yet applied (the function menu marks the page).
    property bool unsaved: false

    signal resetKeyMatrix

    function models() {
        return [gunModel0, gunModel1, gunModel2];
    }

    function fillModel(model, weapons) {
        model.clear();
        for (var k = 0; k < weapons.length; ++k)
            model.append(weapons[k]);
    }

    function weaponsOf(model) {
        var weapons = [];
        for (var k = 0; k < model.count; ++k)
            weapons.push(model.get(k));
        return weapons;
    }

    function initUI() {
        var all = models();
        for (var game = 0; game < 3; ++game)
            fillModel(all[game], GunPresets.unpackWeapons(ui_View.getGundata(game), game));
        loadSlot(0);
    }

    function translateStrings() {
        var strings = globalSetting_stringList;
        var relabel = function (model, first) {
            for (var i = 0; i < model.count; ++i) {
                var text = strings[first + i];
                if (text !== undefined && text !== "")
                    model.setProperty(i, "textX", text);
            }
        };
        relabel(gameModel, 129);
        relabel(presetModel, 135);
    }

    // Text of string index, or the built-in text while no language has filled it.
    function str(index, builtIn) {
        var text = globalSetting_stringList[index];
        return (text === undefined || text === "") ? builtIn : text;
    }

    // Ends any edit in progress, so a value typed but not yet committed counts.
    function commitEdits() {
        pressGunItem.forceActiveFocus();
    }

    function loadSlot(slot) {
        fireKey.selectIndex = slot;
        var chosen = GunPresets.unpackSlot(ui_View.getSelGundata(slot));
        gameList.setCurIndex(chosen.game);
        gunNo = chosen.weapon;
        fireTimeInput.inputValue = String(chosen.fireTime);
        firePeriodInput.inputValue = String(chosen.firePeriod);
        rememberFire(chosen.fireTime, chosen.firePeriod);
        update();
    }

    function rememberFire(fireTime, firePeriod) {
        var times = slotFireTime.slice();
        var periods = slotFirePeriod.slice();
        times[fireKey.selectIndex] = fireTime;
        periods[fireKey.selectIndex] = firePeriod;
        slotFireTime = times;
        slotFirePeriod = periods;
    }

    // Shows the chosen weapon of the chosen game.
    function update() {
        var w = curModel.get(gunNo);
        if (!w)
            return;
        xOffset = w.xOffset;
        isEnable = w.isEnable;
        cursorBack = w.cursorBack;
        yInput.inputValue = String(w.yOffset);
        timesInput.inputValue = String(w.times);
        nameInput.text = w.textX;
        updateBound();
    }

    function updateBound() {
        var w = curModel.get(gunNo);
        timesBound = w ? GunPresets.timesLimit(w.yOffset) : GunPresets.timesMax;
    }

    function chooseGame(index) {
        commitEdits();
        gameList.setCurIndex(index);
        update();
    }

    function chooseWeapon(index) {
        commitEdits();
        gunNo = index;
        weaponGrid.visible = false;
        update();
    }

    function store(role, value) {
        if (curModel.get(gunNo)[role] !== value)
            unsaved = true;
        curModel.setProperty(gunNo, role, value);
    }

    // Under cursor return, times above the limit of the y offset come down to it.
    function applyCursorRule() {
        var w = curModel.get(gunNo);
        updateBound();
        var times = GunPresets.limitTimes(w.times, w.yOffset, w.cursorBack !== 0);
        if (times !== w.times)
            store("times", times);
        timesInput.inputValue = String(times);
    }

    function commitY(text) {
        store("yOffset", GunPresets.storedNumber(text, 0, GunPresets.yMax, 0));
        applyCursorRule();
    }

    function commitTimes(text) {
        store("times", GunPresets.storedNumber(text, 0, GunPresets.timesMax, 0));
        applyCursorRule();
    }

    function setXOffset(value) {
        xOffset = GunPresets.storedNumber(value, 0, GunPresets.byteMax, 0);
        store("xOffset", xOffset);
    }

    function setEnable(on) {
        isEnable = on ? 1 : 0;
        store("isEnable", isEnable);
    }

    function setCursorBack(on) {
        cursorBack = on ? 1 : 0;
        store("cursorBack", cursorBack);
        applyCursorRule();
    }

    function commitName(text) {
        store("textX", text);
    }

    function commitFire() {
        rememberFire(GunPresets.storedNumber(fireTimeInput.inputValue, 0, 255, 0),
                     GunPresets.storedNumber(firePeriodInput.inputValue, 0, 100, 10));
    }

    function apply() {
        commitEdits();
        mainIten.setProtectUI(800);
        var all = models();
        for (var game = 0; game < 3; ++game)
            ui_View.saveGundata(game, GunPresets.packWeapons(weaponsOf(all[game])));

        var slot = fireKey.selectIndex;
        commitFire();
        var fireTime = slotFireTime[slot];
        var firePeriod = Math.max(slotFirePeriod[slot], 10);
        rememberFire(fireTime, firePeriod);
        ui_View.saveSelGundata(slot, [gameNo, gunNo, fireTime, firePeriod]);

        resetKeyMatrix();

        var w = curModel.get(gunNo);
        var y = isUserValue ? GunPresets.storedNumber(yInput.inputValue, 0, GunPresets.yMax, 0)
                            : GunPresets.presetY(presetIndex, gameNo, gunNo);
        ui_View.r8_0CH_SetPressGun(w.xOffset, y, w.times, w.isEnable, w.cursorBack, slot);
        unsaved = false;
    }

    width: 759
    height: 396

    ListModel { id: gunModel0 }
    ListModel { id: gunModel1 }
    ListModel { id: gunModel2 }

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

    Component.onCompleted: {
        var all = models();
        for (var game = 0; game < 3; ++game) {
            var weapons = [];
            for (var k = 0; k < GunPresets.weaponCount; ++k)
                weapons.push(GunPresets.defaultWeapon(game, k));
            fillModel(all[game], weapons);
        }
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
        onGridToggled: weaponGrid.visible = !weaponGrid.visible
    }

    Gun_NameInput {
        id: nameInput
        objectName: "nameInput"
        x: 40
        y: 262
        width: 220
        onCommitted: (text) => pressGunItem.commitName(text)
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
        label: pressGunItem.str(127, "GAME")
        lit: gameList.isSelect
        onCaptionClicked: gameList.isSelect ? gameList.closeList() : gameList.showList()
        DropdownList {
            id: gameList
            objectName: "gameList"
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
        label: pressGunItem.str(121, "Y ADJUST")
        lit: yInput.textFocus
        onCaptionClicked: yInput.textFocus = true
        ValueInput {
            id: yInput
            objectName: "yInput"
            minValue: 0
            maxValue: GunPresets.yMax
            textFocus: false
            echoMode: pressGunItem.isUserValue ? TextInput.Normal : TextInput.Password
            onValueChange: (value) => pressGunItem.commitY(value)
        }
    }

    Gun_Field {
        id: timesField
        objectName: "timesField"
        x: 300
        y: 192
        label: pressGunItem.str(122, "TIMES")
        note: pressGunItem.cursorBack !== 0 ? "(0 - " + pressGunItem.timesBound + " )" : ""
        lit: timesInput.textFocus
        enabled: pressGunItem.isUserValue
        onCaptionClicked: timesInput.textFocus = true
        ValueInput {
            id: timesInput
            objectName: "timesInput"
            minValue: 0
            maxValue: GunPresets.timesMax
            textFocus: false
            onValueChange: (value) => pressGunItem.commitTimes(value)
        }
    }

    Gun_Field {
        id: fireTimeField
        // The right column ends with the line.
        x: line.x + line.width - fireTimeInput.width
        y: 84
        label: pressGunItem.str(138, "FIRE TIME")
        note: "( 0-255 )"
        lit: fireTimeInput.textFocus
        onCaptionClicked: fireTimeInput.textFocus = true
        ValueInput {
            id: fireTimeInput
            objectName: "fireTimeInput"
            minValue: 0
            maxValue: 255
            textFocus: false
            onValueChange: pressGunItem.commitFire()
        }
    }

    Gun_Field {
        id: firePeriodField
        x: fireTimeField.x
        y: 138
        label: pressGunItem.str(139, "FIRE PERIOD")
        note: "( 10-100 )"
        lit: firePeriodInput.textFocus
        onCaptionClicked: firePeriodInput.textFocus = true
        ValueInput {
            id: firePeriodInput
            objectName: "firePeriodInput"
            minValue: 10
            maxValue: 100
            textFocus: false
            onValueChange: pressGunItem.commitFire()
        }
    }

    Gun_ApplyButton {
        id: applyButton
        objectName: "applyButton"
        x: fireTimeField.x
        y: 204
        label: pressGunItem.str(107, "APPLY")
        onClicked: pressGunItem.apply()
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
    }
}
