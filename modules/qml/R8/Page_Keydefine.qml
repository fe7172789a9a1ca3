import QtQuick
import QtQml.Models
import R8.Backend
import "../common"

// The key page: the function of each of the mouse's key positions. Choices change the page's
// model only; apply (or the bottom strip's save) sends all 16 positions to the mouse.
// Macros are the exception: binding one writes it into its device slot at once.
Item {
    id: pageKeydefine

    // List index -> key position.
    readonly property var mapping_for_keyId: keyModel.mapping
    readonly property var keyNames: keyModel.keyNames
    // The index chosen in the key-position list (not the position number).
    readonly property int curKeyMatrix: keyList.defaultIndex
    readonly property int curPosition: (curKeyMatrix >= 0 && curKeyMatrix < keyModel.mapping.length)
                                       ? keyModel.mapping[curKeyMatrix] : -1
    readonly property int curCategory: functionArea.category
    property alias resetKeymatrix: applyButton
    // The function controls, by the names the page's logic uses.
    property alias categoryList: functionArea.categoryList
    property alias keyboardField: functionArea.keyboardField
    property alias mouseList: functionArea.mouseList
    property alias mediaList: functionArea.mediaList
    property alias comboPanel: functionArea.comboPanel
    property alias macroPanel: functionArea.macroPanel
    property alias firePanel: functionArea.firePanel
    property alias gunList: functionArea.gunList
    property alias keyMatrix: keyModel
    property alias macroModel: macroFileModel
    // Key functions chosen but not yet applied (the function menu marks the page).
    property alias unsaved: keyModel.unsaved

    function initUI() {
        keyModel.loadDefaults(ui_View.loadDefaultProfile(0));
        rebuildKeyList(false);
        refreshMacroList();
        for (var p = 0; p < 16; ++p)
            keyModel.loadPosition(p, ui_View.getKeydefine(p));
        showCurrent();
    }

    function translateStrings() {
        relabel(lists.categoryModel, [46, 47, 48, 49, 50, 93, 117]);
        relabel(lists.mouseModel, [51, 52, 53, 54, 55, 94, 115, 116, 95, 109, 110]);
        var media = [];
        for (var i = 56; i <= 73; ++i)
            media.push(i);
        relabel(lists.mediaModel, media);
        relabel(lists.fireButtonModel, [51, 52, 53, 54, 55]);
        relabel(lists.gunModel, [132, 133, 134]);
        rebuildKeyList(true);
        showCurrent();
    }

    function relabel(model: ListModel, indices: list<int>) {
        for (var i = 0; i < indices.length && i < model.count; ++i)
            model.setProperty(i, "textX", mainIten.str(indices[i], model.get(i).builtIn));
    }

    // The key-position list from the product's layout names. Relabelling chooses index 3; a
    // profile reload keeps the user's choice where it still exists.
    function rebuildKeyList(chooseDefault: bool) {
        var layout = (typeof main_R8 !== "undefined") ? main_R8._ProductLayoutStringList : [];
        var names = [];
        for (var n = 0; layout && n < layout.length; ++n)
            names.push((layout[n] === undefined || layout[n] === null) ? "" : String(layout[n]));
        keyModel.setLayout(names);
        var index = keyList.defaultIndex;
        keyListModel.clear();
        for (var i = 0; i < keyModel.keyNames.length; ++i)
            keyListModel.append({ "textX": keyModel.keyNames[i] });
        if (chooseDefault || index < 0 || index >= keyModel.keyNames.length)
            index = Math.min(3, keyModel.keyNames.length - 1);
        keyList.setCurIndex(index);
    }

    // The macro files and the slots they hold, as the back end has them.
    function refreshMacroList() {
        var chosen = macroPanel.fileIndex();
        var chosenName = (chosen >= 0 && chosen < macroFileModel.count) ? macroFileModel.get(chosen).textX : "";
        var stored = ui_View.getMacroIniNames() || [];
        var names = [];
        var configs = [];
        for (var i = 0; i < stored.length; ++i) {
            var name = String(stored[i]).slice(0, -4);
            names.push(name);
            configs.push(name === "" ? [] : ui_View.loadMacroIniConfig(name));
        }
        keyModel.setMacroFiles(names, configs);
        macroFileModel.clear();
        var again = -1;
        for (var f = 0; f < keyModel.macroFiles.length; ++f) {
            if (keyModel.macroFiles[f] === chosenName)
                again = f;
            macroFileModel.append({ "textX": keyModel.macroFiles[f], "textR": "" });
        }
        macroPanel.setFileIndex(again);
    }

    // Files whose slot no position plays any more give it up.
    function refreshMacroIndex() {
        refreshMacroList();
        var released = keyModel.releaseStaleMacros();
        for (var i = 0; i < released.length; ++i)
            ui_View.setMacroIniConfig(released[i], [-1, 1]);
    }

    function position(p: int): list<int> {
        return keyModel.position(p);
    }

    function writeCurrent(bytes: list<int>) {
        if (curPosition >= 0)
            keyModel.setPosition(curPosition, bytes);
    }

    function showCurrent() {
        if (curPosition >= 0)
            keyCodeToUI(curPosition);
        else
            clearControls();
    }

    function clearControls() {
        keyboardField.setKeycodeUSB(-1);
        mouseList.setCurIndex(-1);
        mediaList.setCurIndex(-1);
        comboPanel.clear();
        macroPanel.clear();
        firePanel.clear(KeyCodes.defaultFireCount);
        gunList.setCurIndex(-1);
    }

    function keyCodeToUI(p: int) {
        var d = KeyCodes.decode(position(p));
        clearControls();
        categoryList.setCurIndex(d.category);
        switch (d.category) {
        case KeyCodes.CategoryKeyboard:
            keyboardField.setKeycodeUSB(d.key);
            break;
        case KeyCodes.CategoryMouse:
            mouseList.setCurIndex(d.mouseIndex);
            break;
        case KeyCodes.CategoryMedia:
            mediaList.setCurIndex(d.mediaIndex);
            break;
        case KeyCodes.CategoryCombo:
            comboPanel.show(d.modifierIndex, d.key1, d.key2);
            break;
        case KeyCodes.CategoryMacro:
            showMacro(d.macroSlot, d.macroMode);
            break;
        case KeyCodes.CategoryFire:
            firePanel.show(d.fireSource, d.fireButtonIndex, d.fireKey, d.speedStep, d.fireCount);
            break;
        case KeyCodes.CategoryGun:
            gunList.setCurIndex(d.gunIndex);
            break;
        }
    }

    function showMacro(slot: int, mode: int) {
        refreshMacroList();
        var file = keyModel.macroFileOfSlot(slot);
        macroPanel.setFileIndex(file);
        macroPanel.rbtnCurIndex = mode;
        macroPanel.countField.setValue(file >= 0 ? keyModel.macroCountOf(file) : 1);
    }

    // Asks before the last left button named in the key list becomes something else.
    function foolProofing(): bool {
        return !keyModel.isLastLeftButton(curPosition) || ui_View.getMsgAns_FoolProofing();
    }

    // A position that plays a macro gives it up.
    function releaseMacro() {
        if (keyModel.releaseMacro(curPosition))
            refreshMacroIndex();
    }

    function chooseCategory(category: int) {
        if (!foolProofing()) {
            keyCodeToUI(curPosition);
            return;
        }
        clearControls();
        categoryList.setCurIndex(category);
        releaseMacro();
    }

    function chooseMouse(index: int) {
        // Choosing the left button again changes nothing, so there is nothing to ask.
        if (index !== 0 && !foolProofing()) {
            mouseList.setCurIndex(0);
            return;
        }
        writeCurrent(KeyCodes.mouseCode(index));
    }

    function setMacro() {
        if (curPosition < 0)
            return;
        var file = macroPanel.fileIndex();
        var slot = keyModel.assignMacro(curPosition, file, macroPanel.rbtnCurIndex,
                                        macroPanel.countField.value);
        if (slot >= 0) {
            var name = keyModel.macroFiles[file];
            ui_View.setMacroIniConfig(name, [slot, keyModel.macroCountOf(file)]);
            ui_View.ui_13H_SetMacroKey(slot + 1, name);
        }
        // The macro this position played before may now be bound to none.
        refreshMacroIndex();
    }

    function writeFire() {
        var code = firePanel.source === 0 ? KeyCodes.fireButtonCode(firePanel.buttonIndex)
                                          : firePanel.key;
        if (code <= 0)
            return;
        if (firePanel.speedStep < 0)
            firePanel.speedStep = KeyCodes.defaultFireSpeedStep;
        writeCurrent(KeyCodes.fireCode(code, firePanel.speedStep, firePanel.countField.value));
    }

    function resetKey() {
        firePanel.countField.commit();
        macroPanel.countField.discard();
        if (curPosition < 0)
            return;
        var keepsLeft = KeyCodes.isLeftButton(keyModel.defaultMatrix[curPosition]);
        if (!keepsLeft && !foolProofing())
            return;
        releaseMacro();
        keyModel.resetPosition(curPosition);
        keyCodeToUI(curPosition);
    }

    function send() {
        ui_View.ui_12H_SetKeyMatrix(keyModel.bytes());
    }

    function apply() {
        mainIten.setProtectUI(800);
        firePanel.countField.commit();
        macroPanel.countField.discard();
        send();
        keyModel.unsaved = false;
    }

    function allReset() {
        firePanel.countField.discard();
        macroPanel.countField.discard();
        keyModel.resetAll();
        refreshMacroIndex();
        showCurrent();
    }

    function allSave() {
        firePanel.countField.discard();
        macroPanel.countField.discard();
        send();
        keyModel.unsaved = false;
    }

    width: 759
    height: 396

    KeyPageModel {
        id: keyModel
    }

    Connections {
        // The scene root reports every key first (and hands it on to the mouse's menus).
        target: mainIten
        // Keys typed while another page is shown (the macro page records them) are not ours.
        function onMsg_KB(isDown, usbCode) {
            if (!pageKeydefine.visible)
                return;
            pageKeydefine.keyboardField.detectKeyboard(isDown, usbCode);
            pageKeydefine.comboPanel.detectKeyboard(isDown, usbCode);
            pageKeydefine.firePanel.detectKeyboard(isDown, usbCode);
        }
    }

    Connections {
        target: mainIten
        function onEmptyAreaPressed() {
            pageKeydefine.firePanel.countField.commit();
            pageKeydefine.macroPanel.countField.discard();
        }
    }

    KeyDefine_Lists {
        id: lists
    }

    ListModel { id: keyListModel }
    ListModel { id: macroFileModel }

    Image {
        id: background
        asynchronous: picturesInBackground
        source: sourceFnCommonBackground
    }

    KeyDefine_Picture {
        id: picture
        objectName: "keyPicture"
        x: 12
        y: 34
        currentPosition: pageKeydefine.curPosition
        positions: keyModel.mapping
        names: keyModel.keyNames
        onPositionClicked: (p) => {
            keyList.setCurIndex(keyModel.indexOfPosition(p));
            pageKeydefine.showCurrent();
        }
    }

    CaptionText {
        x: keySlot.x
        y: 26
        text: mainIten.str(74, "KEY")
    }

    KeyDefine_ListSlot {
        id: keySlot
        x: 290
        y: 48
        z: 3 + (isListOpened ? 1 : 0)
        DropdownList {
            id: keyList
            objectName: "keyList"
            accessibleName: mainIten.str(74, "KEY")
            mdItems: keyListModel
            maxRows: 14
            defaultIndex: 3
            onListOpened: keySlot.isListOpened = true
            onListClosed: keySlot.isListOpened = false
            onListElementClicked: pageKeydefine.showCurrent()
        }
    }

    KeyDefine_FunctionArea {
        id: functionArea
        objectName: "functionArea"
        fixedLists: lists
        macroFiles: macroFileModel
        caption: mainIten.str(118, "KEY FUNCTION")
        playLabel: mainIten.str(96, "NORMAL PLAY")
        timesLabel: mainIten.str(97, "TIMES")
        repeatLabel: mainIten.str(98, "ALWAYS REPEAT")
        pressedLabel: mainIten.str(99, "REPEAT ON PRESSED")
        mouseLabel: mainIten.str(47, "MOUSE")
        keyboardLabel: mainIten.str(46, "KEYBOARD")
        speedLabel: mainIten.str(3, "SPEED")
        enabled: pageKeydefine.curPosition >= 0
        opacity: enabled ? 1.0 : 0.2
        z: 2
        onCategoryChosen: (category) => pageKeydefine.chooseCategory(category)
        onKeyboardChosen: (usbCode) => pageKeydefine.writeCurrent(KeyCodes.keyboardCode(usbCode))
        onMouseChosen: (index) => pageKeydefine.chooseMouse(index)
        onMediaChosen: (index) => pageKeydefine.writeCurrent(KeyCodes.mediaCode(index))
        onComboChanged: (modifier, key1, key2) =>
                        pageKeydefine.writeCurrent(KeyCodes.comboCode(modifier, key1, key2))
        onMacroListWanted: pageKeydefine.refreshMacroList()
        onMacroEdited: pageKeydefine.setMacro()
        onFireEdited: pageKeydefine.writeFire()
        onGunChosen: (index) => pageKeydefine.writeCurrent(KeyCodes.gunCode(index))
    }

    Row {
        x: 290
        y: 340
        spacing: 30

        LabelledButton {
            id: resetButton
            objectName: "resetButton"
            enabled: pageKeydefine.curPosition >= 0
            source0: sourceReset0
            source1: sourceReset1
            text: mainIten.str(106, "DEFAULT")
            onClicked: pageKeydefine.resetKey()
        }

        LabelledButton {
            id: applyButton
            objectName: "applyButton"

            function apply() {
                pageKeydefine.apply();
            }

            source0: sourceApply0
            source1: sourceApply1
            text: mainIten.str(107, "APPLY")
            onClicked: {
                mainIten.applyPressed(applyButton);
                apply();
            }
        }
    }

    Component.onCompleted: showCurrent()
}
