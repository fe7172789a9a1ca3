import QtQuick
import R8.Backend
import "../common"

// The macro page: the macro library on the left (create, delete, rename, import, export), the
// steps of the selected macro on the right. Steps are recorded from keys captured anywhere on
// the desktop (only from this window where the session allows no more), inserted by hand, cut, copied, pasted and deleted; every change is saved at
// once, so the list always shows the stored macro.
Image {
    id: macroPageItem
    asynchronous: picturesInBackground

    property bool isRecordStart: false
    // One step string, "" when empty.
    property string scrapbook: ""
    // True after a copy (paste as often as wanted), false after a cut (paste once).
    property bool isUnlimitedCopy: false
    readonly property int delayValue: insertBlock.delayField.value
    readonly property int macroIndex: fileBlock.currentIndex
    readonly property bool hasMacro: macroIndex >= 0
    readonly property int stepIndex: stepBlock.currentIndex
    // The file entry being renamed in place.
    property int renamingIndex: -1
    // 0: keys are heard from every window; 1: only while this window has the focus.
    property int captureScope: 0
    // While the window cannot hear the keys, a recording is paused, not complete; once it was,
    // the recording is marked as missing keys until the next one starts.
    property bool windowHasFocus: Qt.application.state === Qt.ApplicationActive
    readonly property bool isDeaf: captureScope !== 0 && !windowHasFocus
    property bool missedKeys: false

    // The selected macro's name, "" when none is selected.
    function currentName() {
        return hasMacro && macroIndex < fileModel.count ? fileModel.get(macroIndex).textX : "";
    }

    function initUI() {
        captureScope = ui_View.keyCaptureScope();
        fileModel.clear();
        var names = ui_View.getMacroIniNames();
        for (var i = 0; i < names.length; ++i)
            fileModel.append({ textX: String(names[i]).slice(0, -4), textR: "" });
        fileBlock.select(-1);
        loadSteps();
    }

    function translateStrings() {
        fileBlock.heading = str(44, "MACRO");
        stepBlock.heading = str(45, "ACTION");
        fileBlock.setMenuLabels([str(84, "LOAD"), str(85, "SAVE"), str(112, "RENAME"),
                                 str(78, "CANCEL")]);
        editColumn.labels = [str(80, "DELETE"), str(81, "CUT"), str(82, "PASTE"), str(83, "COPY")];
        insertBlock.setMouseLabels(str(47, "MOUSE"), [str(51, "LEFT"), str(52, "RIGHT"),
                                                      str(53, "MIDDLE"), str(54, "BACKWARD"),
                                                      str(55, "FORWARD")]);
    }

    // Every captured key event while the page is shown: the capture field first (it takes it
    // only while armed), then the recorder. Keys typed for another page are not the page's.
    function detectKeyboard(isDown, usbCode) {
        if (!visible)
            return;
        insertBlock.detectKeyboard(isDown, usbCode);
        if (!isRecordStart)
            return;
        var step = MacroSteps.recordedStep(isDown, _KeyCodeString.keycodeTostr(usbCode) ?? "");
        if (step !== "")
            appendStep(step);
    }

    function appendStep(stepText: string) {
        stepModel.append({ textX: MacroSteps.value(stepText), textR: MacroSteps.command(stepText) });
    }

    function stepStrings(): list<string> {
        var out = [];
        for (var i = 0; i < stepModel.count; ++i)
            out[i] = String(stepModel.get(i).textX) + String(stepModel.get(i).textR);
        return out;
    }

    function loadSteps() {
        stepModel.clear();
        var name = currentName();
        if (name !== "") {
            var steps = ui_View.loadMacroIni(name);
            for (var i = 0; i < steps.length; ++i)
                appendStep(steps[i]);
        }
        stepBlock.select(-1);
    }

    // A failed save leaves the list empty rather than showing steps that were not stored.
    function saveSteps() {
        if (!ui_View.saveMacroIni(currentName(), stepStrings()))
            stepModel.clear();
    }

    function insertSteps(steps) {
        if (!hasMacro || steps.length === 0)
            return;
        var selected = stepIndex;
        var at = MacroSteps.insertionIndex(selected, stepModel.count);
        for (var i = 0; i < steps.length; ++i) {
            stepModel.insert(at + i, { textX: MacroSteps.value(steps[i]),
                                       textR: MacroSteps.command(steps[i]) });
        }
        // The selected step stays selected, so further steps go in front of it too.
        if (selected >= 0)
            stepBlock.select(at + steps.length);
        stepBlock.stepList.lvItems.positionViewAtIndex(at + steps.length - 1, ListView.Contain);
        saveSteps();
    }

    // Removes the selected step; the step that takes its place becomes the selected one.
    function removeSelectedStep() {
        var at = stepIndex;
        if (at < 0)
            return;
        stepModel.remove(at);
        stepBlock.select(at < stepModel.count ? at : -1);
        saveSteps();
    }

    function createMacro() {
        var name = String(ui_View.createMacroIni());
        if (name === "")
            return;
        fileModel.append({ textX: name, textR: "" });
        fileBlock.select(fileModel.count - 1);
        loadSteps();
    }

    function deleteMacro() {
        var name = currentName();
        if (name === "" || !ui_View.deleteMacroIni(name))
            return;
        fileModel.remove(macroIndex);
        fileBlock.select(-1);
        loadSteps();
    }

    // The list shows the name the macro really has afterwards: a refused name (taken, or not
    // a plain file name) goes back to the old one.
    function renameMacro(oldName, newName) {
        var index = renamingIndex;
        renamingIndex = -1;
        if (index < 0 || index >= fileModel.count || oldName === newName)
            return;
        ui_View.renameMacroIniFile(oldName, newName);
        var names = ui_View.getMacroIniNames();
        var renamed = names.indexOf(newName + ".bin") >= 0 && names.indexOf(oldName + ".bin") < 0;
        fileModel.setProperty(index, "textX", renamed ? newName : oldName);
    }

    function fileMenuChosen(action, index) {
        if (index < 0 || index >= fileModel.count)
            return;
        var name = fileModel.get(index).textX;
        if (action === 0) {
            ui_View.loadMacroIniFromFile(name);
            if (index === macroIndex)
                loadSteps();
        } else if (action === 1) {
            ui_View.saveMacroIniToFile(name);
        } else if (action === 2) {
            renamingIndex = index;
            fileBlock.fileList.editFileName(index);
        }
    }

    function startRecording() {
        stepModel.clear();
        missedKeys = isDeaf;
        isRecordStart = true;
    }

    function stopRecording() {
        isRecordStart = false;
        saveSteps();
    }

    function selectedStep() {
        return stepIndex >= 0 ? stepStrings()[stepIndex] : "";
    }

    function cutStep() {
        if (stepIndex < 0)
            return;
        scrapbook = selectedStep();
        isUnlimitedCopy = false;
        removeSelectedStep();
    }

    function copyStep() {
        if (stepIndex < 0)
            return;
        scrapbook = selectedStep();
        isUnlimitedCopy = true;
    }

    function pasteStep() {
        var step = MacroSteps.pastedStep(scrapbook, isUnlimitedCopy);
        scrapbook = MacroSteps.scrapbookAfterPaste(scrapbook, isUnlimitedCopy);
        if (step !== "")
            insertSteps([step]);
    }

    width: 759
    height: 396
    // A recording ends (and is saved) when the page is left: keys typed on another page or in
    // another program are never recorded unseen.
    onVisibleChanged: {
        if (!visible && isRecordStart)
            stopRecording();
    }
    onIsDeafChanged: {
        if (isDeaf && isRecordStart)
            missedKeys = true;
    }
    source: sourceFnMacroBackground
    // The panel keeps its own size; the page area is wider than the panel.
    fillMode: Image.Pad
    horizontalAlignment: Image.AlignLeft
    verticalAlignment: Image.AlignTop

    ListModel {
        id: fileModel
    }

    ListModel {
        id: stepModel
    }

    Macro_FileBlock {
        id: fileBlock
        objectName: "fileBlock"
        x: 119
        y: 55
        mdItems: fileModel
        isRecording: macroPageItem.isRecordStart
        onEntryClicked: macroPageItem.loadSteps()
        onCreateClicked: macroPageItem.createMacro()
        onDeleteClicked: macroPageItem.deleteMacro()
        onMenuChosen: (action, index) => macroPageItem.fileMenuChosen(action, index)
        onRenameCompleted: (oldName, newName) => macroPageItem.renameMacro(oldName, newName)
    }

    // Above the insertion controls, so read before them.
    Macro_EditColumn {
        id: editColumn
        objectName: "editColumn"
        x: 446
        y: 77
        hasStep: macroPageItem.stepIndex >= 0
        canPaste: macroPageItem.scrapbook !== "" && macroPageItem.hasMacro
        onDeleteClicked: macroPageItem.removeSelectedStep()
        onCutClicked: macroPageItem.cutStep()
        onPasteClicked: macroPageItem.pasteStep()
        onCopyClicked: macroPageItem.copyStep()
    }

    Macro_InsertBlock {
        id: insertBlock
        objectName: "insertBlock"
        x: 290
        y: 205
        hasMacro: macroPageItem.hasMacro
        onInsertSteps: (steps) => macroPageItem.insertSteps(steps)
    }

    // What the recorder can hear, and whether a recording missed keys.
    Text {
        id: captureNote
        objectName: "captureNote"
        x: 119
        y: 22
        width: 540
        wrapMode: Text.Wrap
        visible: text !== ""
        text: (macroPageItem.isRecordStart && macroPageItem.isDeaf) ? uiText("recordPaused")
              : (macroPageItem.missedKeys ? uiText("recordMissed")
                 : (macroPageItem.captureScope !== 0 ? uiText("captureOwnWindow") : ""))
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: macroPageItem.isDeaf || macroPageItem.missedKeys
        color: (macroPageItem.isDeaf && macroPageItem.isRecordStart) || macroPageItem.missedKeys
               ? "#FF3B30" : globalSetting_color_enable
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Macro_StepBlock {
        id: stepBlock
        objectName: "stepBlock"
        x: 468
        y: 55
        mdItems: stepModel
        canRecord: macroPageItem.hasMacro
        isRecording: macroPageItem.isRecordStart
        isPaused: macroPageItem.isDeaf
        onRecordClicked: macroPageItem.startRecording()
        onStopClicked: macroPageItem.stopRecording()
    }
}
