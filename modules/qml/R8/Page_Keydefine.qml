import QtQuick
import "../common"
import "KeyFunctions.js" as KeyFunctions

// The key page: the function of each of the mouse's key positions. Choices change the page's
// key matrix only; apply (or the bottom strip's save) sends all 16 positions to the mouse.
// Macros are the exception: binding one writes it into its device slot at once.
Item {
    id: pageKeydefine

    // List index -> key position.
    property var mapping_for_keyId: KeyFunctions.keyPositions([]).mapping
    property var keyNames: KeyFunctions.keyPositions([]).names
    // The index chosen in the key-position list (not the position number).
    readonly property int curKeyMatrix: keyList.defaultIndex
    readonly property int curPosition: (curKeyMatrix >= 0 && curKeyMatrix < mapping_for_keyId.length)
                                       ? mapping_for_keyId[curKeyMatrix] : -1
    readonly property int curCategory: functionArea.categoryList.defaultIndex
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
    property alias keyMatrix: keyMatrixModel
    property alias macroModel: macroFileModel
    // Key functions chosen but not yet applied (the function menu marks the page).
    property bool unsaved: false

    // A string of the current language; the built-in text when the language has none.
    function str(index, builtIn) {
        var s = globalSetting_stringList[index];
        return (s === undefined || s === null || String(s) === "") ? builtIn : String(s);
    }

    function initUI() {
        keyMatrixModel.loadDefaults(ui_View.loadDefaultProfile(0));
        rebuildKeyList(false);
        refreshMacroList();
        for (var p = 0; p < 16; ++p)
            keyMatrixModel.loadPosition(p, ui_View.getKeydefine(p));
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

    function relabel(model, indices) {
        for (var i = 0; i < indices.length && i < model.count; ++i)
            model.setProperty(i, "textX", str(indices[i], model.get(i).builtIn));
    }

    // The key-position list from the product's layout names. Relabelling chooses index 3; a
    // profile reload keeps the user's choice where it still exists.
    function rebuildKeyList(chooseDefault) {
        var layout = (typeof main_R8 !== "undefined") ? main_R8._ProductLayoutStringList : [];
        var keys = KeyFunctions.keyPositions(layout);
        var index = keyList.defaultIndex;
        keyListModel.clear();
        for (var i = 0; i < keys.names.length; ++i)
            keyListModel.append({ "textX": keys.names[i] });
        mapping_for_keyId = keys.mapping;
        keyNames = keys.names;
        if (chooseDefault || index < 0 || index >= keys.names.length)
            index = Math.min(3, keys.names.length - 1);
        keyList.setCurIndex(index);
    }

    function refreshMacroList() {
        var chosen = macroPanel.fileIndex();
        var chosenName = (chosen >= 0 && chosen < macroFileModel.count) ? macroFileModel.get(chosen).textX : "";
        var names = ui_View.getMacroIniNames() || [];
        macroFileModel.clear();
        var again = -1;
        for (var i = 0; i < names.length; ++i) {
            var name = String(names[i]).slice(0, -4);
            if (name === "")
                continue;
            if (name === chosenName)
                again = macroFileModel.count;
            macroFileModel.append({ "textX": name, "textR": "" });
        }
        macroPanel.setFileIndex(again);
    }

    // [device slot or -1, play count] of a macro file; null when it can't be read.
    function macroConfig(name) {
        var cfg = ui_View.loadMacroIniConfig(name);
        if (!cfg || cfg.length < 2)
            return null;
        var slot = KeyFunctions.toInt(cfg[0]);
        var count = KeyFunctions.toInt(cfg[1]);
        if (slot === undefined || count === undefined)
            return null;
        return [slot, Math.max(0, Math.min(count, KeyFunctions.maxMacroCount))];
    }

    // Files whose slot no position uses any more give it up.
    function refreshMacroIndex() {
        refreshMacroList();
        var used = KeyFunctions.usedMacroSlots(keyMatrixModel.matrix());
        for (var i = 0; i < macroFileModel.count; ++i) {
            var name = macroFileModel.get(i).textX;
            var cfg = macroConfig(name);
            if (cfg && cfg[0] >= 0 && used.indexOf(cfg[0]) < 0)
                ui_View.setMacroIniConfig(name, [-1, 1]);
        }
    }

    function position(p) {
        return keyMatrixModel.position(p);
    }

    function writeCurrent(bytes) {
        if (curPosition >= 0) {
            keyMatrixModel.setPosition(curPosition, bytes);
            unsaved = true;
        }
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
        firePanel.clear(KeyFunctions.defaultFireCount);
        gunList.setCurIndex(-1);
    }

    function keyCodeToUI(p) {
        var b = position(p);
        var d = KeyFunctions.decode(b[0], b[1], b[2], b[3]);
        clearControls();
        categoryList.setCurIndex(d.category);
        switch (d.category) {
        case KeyFunctions.categoryKeyboard:
            keyboardField.setKeycodeUSB(d.key);
            break;
        case KeyFunctions.categoryMouse:
            mouseList.setCurIndex(d.mouseIndex);
            break;
        case KeyFunctions.categoryMedia:
            mediaList.setCurIndex(d.mediaIndex);
            break;
        case KeyFunctions.categoryCombo:
            comboPanel.show(d.modifierIndex, d.key1, d.key2);
            break;
        case KeyFunctions.categoryMacro:
            showMacro(d.macroSlot, d.macroMode);
            break;
        case KeyFunctions.categoryFire:
            firePanel.show(d.fireSource, d.fireButtonIndex, d.fireKey, d.speedStep, d.fireCount);
            break;
        case KeyFunctions.categoryGun:
            gunList.setCurIndex(d.gunIndex);
            break;
        }
    }

    function showMacro(slot, mode) {
        refreshMacroList();
        var found = -1;
        var count = 1;
        for (var i = 0; slot >= 0 && i < macroFileModel.count; ++i) {
            var cfg = macroConfig(macroFileModel.get(i).textX);
            if (cfg && cfg[0] === slot) {
                found = i;
                count = cfg[1];
                break;
            }
        }
        macroPanel.setFileIndex(found);
        macroPanel.rbtnCurIndex = mode;
        macroPanel.countField.setValue(count);
    }

    // Asks before the last left button named in the key list becomes something else.
    function foolProofing() {
        if (curPosition < 0 || !KeyFunctions.isLeftButton(position(curPosition)))
            return true;
        var lefts = 0;
        for (var i = 0; i < mapping_for_keyId.length; ++i) {
            if (KeyFunctions.isLeftButton(position(mapping_for_keyId[i])))
                ++lefts;
        }
        return lefts > 1 ? true : ui_View.getMsgAns_FoolProofing();
    }

    // A position that plays a macro gives it up.
    function releaseMacro() {
        if (curPosition >= 0 && position(curPosition)[0] === KeyFunctions.kindMacro) {
            writeCurrent([0, 0, 0, 0]);
            refreshMacroIndex();
        }
    }

    function chooseCategory(category) {
        if (!foolProofing()) {
            keyCodeToUI(curPosition);
            return;
        }
        clearControls();
        categoryList.setCurIndex(category);
        releaseMacro();
    }

    function chooseMouse(index) {
        // Choosing the left button again changes nothing, so there is nothing to ask.
        if (index !== 0 && !foolProofing()) {
            mouseList.setCurIndex(0);
            return;
        }
        writeCurrent(KeyFunctions.mouseCode(index));
    }

    function setMacro() {
        if (curPosition < 0)
            return;
        writeCurrent([0, 0, 0, 0]);
        var file = macroPanel.fileIndex();
        if (file >= 0 && file < macroFileModel.count) {
            var name = macroFileModel.get(file).textX;
            var cfg = macroConfig(name);
            if (cfg) {
                var slot = cfg[0];
                if (slot < 0 || slot >= KeyFunctions.macroSlots)
                    slot = KeyFunctions.freeMacroSlot(KeyFunctions.usedMacroSlots(keyMatrixModel.matrix()));
                if (slot >= 0) {
                    var count = macroPanel.countField.value;
                    ui_View.setMacroIniConfig(name, [slot, count]);
                    ui_View.ui_13H_SetMacroKey(slot + 1, name);
                    writeCurrent(KeyFunctions.macroCode(macroPanel.rbtnCurIndex, slot));
                }
            }
        }
        // The macro this position played before may now be bound to none.
        refreshMacroIndex();
    }

    function writeFire() {
        var code = firePanel.source === 0
                ? (firePanel.buttonIndex >= 0 ? KeyFunctions.fireButtons[firePanel.buttonIndex] : 0)
                : firePanel.key;
        if (code <= 0)
            return;
        if (firePanel.speedStep < 0)
            firePanel.speedStep = KeyFunctions.defaultSpeedStep;
        writeCurrent(KeyFunctions.fireCode(code, firePanel.speedStep, firePanel.countField.value));
    }

    function resetKey() {
        firePanel.countField.commit();
        macroPanel.countField.discard();
        if (curPosition < 0)
            return;
        var keepsLeft = KeyFunctions.isLeftButton(keyMatrixModel.defaultMatrix[curPosition]);
        if (!keepsLeft && !foolProofing())
            return;
        releaseMacro();
        keyMatrixModel.resetPosition(curPosition);
        unsaved = true;
        keyCodeToUI(curPosition);
    }

    function send() {
        ui_View.ui_12H_SetKeyMatrix(keyMatrixModel.bytes());
    }

    function apply() {
        mainIten.setProtectUI(800);
        firePanel.countField.commit();
        macroPanel.countField.discard();
        send();
        unsaved = false;
    }

    function allReset() {
        firePanel.countField.discard();
        macroPanel.countField.discard();
        keyMatrixModel.resetAll();
        unsaved = true;
        refreshMacroIndex();
        showCurrent();
    }

    function allSave() {
        firePanel.countField.discard();
        macroPanel.countField.discard();
        send();
        unsaved = false;
    }

    width: 759
    height: 396

    Model_KeyDefine_R8 {
        id: keyMatrixModel
    }

    Connections {
        target: mainItem_R8
        // Keys typed while another page is shown (the macro page records them) are not ours.
        function onMsg_KB(isDown, usbCode) {
            if (!pageKeydefine.visible)
                return;
            keyboardField.detectKeyboard(isDown, usbCode);
            comboPanel.detectKeyboard(isDown, usbCode);
            firePanel.detectKeyboard(isDown, usbCode);
        }
    }

    Connections {
        target: mainIten
        function onEmptyAreaPressed() {
            firePanel.countField.commit();
            macroPanel.countField.discard();
        }
    }

    Connections {
        target: downItem
        function onBtnTotalResetClicked() {
            pageKeydefine.allReset();
        }
        function onBtnTotalApplyClicked() {
            pageKeydefine.allSave();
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
        positions: pageKeydefine.mapping_for_keyId
        names: pageKeydefine.keyNames
        onPositionClicked: (p) => {
            keyList.setCurIndex(pageKeydefine.mapping_for_keyId.indexOf(p));
            pageKeydefine.showCurrent();
        }
    }

    CaptionText {
        x: keySlot.x
        y: 26
        text: pageKeydefine.str(74, "KEY")
    }

    KeyDefine_ListSlot {
        id: keySlot
        x: 290
        y: 48
        z: 3 + isListOpened
        KeyDefine_ScrollList {
            id: keyList
            objectName: "keyList"
            mdItems: keyListModel
            maxRows: 14
            defaultIndex: 3
            onListOpened: { keySlot.isListOpened = true; }
            onListClosed: { keySlot.isListOpened = false; }
            onListElementClicked: pageKeydefine.showCurrent()
        }
    }

    KeyDefine_FunctionArea {
        id: functionArea
        objectName: "functionArea"
        page: pageKeydefine
        fixedLists: lists
        enabled: pageKeydefine.curPosition >= 0
        opacity: enabled ? 1.0 : 0.2
        z: 2
    }

    Row {
        x: 290
        y: 340
        spacing: 30

        KeyDefine_LabelledButton {
            id: resetButton
            objectName: "resetButton"
            enabled: pageKeydefine.curPosition >= 0
            source0: sourceReset0
            source1: sourceReset1
            text: pageKeydefine.str(106, "DEFAULT")
            onClicked: pageKeydefine.resetKey()
        }

        KeyDefine_LabelledButton {
            id: applyButton
            objectName: "applyButton"

            function apply() {
                pageKeydefine.apply();
            }

            source0: sourceApply0
            source1: sourceApply1
            text: pageKeydefine.str(107, "APPLY")
            onClicked: apply()
        }
    }

    Component.onCompleted: showCurrent()
}
