import QtQuick
import QtTest

// The macro page on the real macro library of a temporary program folder.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        id: pageCase
        name: "MacroPage"
        when: windowShown

        property var page: null

        function child(name) {
            var object = findChild(page, name);
            verify(object !== null, name);
            return object;
        }

        function click(name) {
            var button = child(name);
            verify(button.enabled, name + " is enabled");
            mouseClick(button);
        }

        function macroName() {
            return page.currentName();
        }

        function shownSteps() {
            return page.stepStrings();
        }

        function storedSteps() {
            return ui_View.loadMacroIni(macroName());
        }

        function stepEntry(index) {
            var list = child("stepList").lvItems;
            list.positionViewAtIndex(index, ListView.Contain);
            var entry = findChild(list, "entry" + index);
            verify(entry !== null, "step " + index);
            return entry;
        }

        function selectStep(index) {
            mouseClick(stepEntry(index));
            compare(page.stepIndex, index);
        }

        function fileEntry(index) {
            var list = child("fileList").lvItems;
            list.positionViewAtIndex(index, ListView.Contain);
            var entry = findChild(list, "entry" + index);
            verify(entry !== null, "file " + index);
            return entry;
        }

        function fileIndex(name) {
            var names = [];
            var list = child("fileList");
            for (var i = 0; i < list.mdItems.count; ++i)
                names.push(list.mdItems.get(i).textX);
            return names.indexOf(name);
        }

        // A captured key event as the host delivers it.
        function capture(isDown, usbCode) {
            scene.item.detectKeyboard(isDown, usbCode);
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        function captureKey(usbCode) {
            capture(true, usbCode);
            capture(false, usbCode);
        }

        function showPage() {
            var area = findChild(scene.item, "pageArea");
            if (area.curID !== 1)
                findChild(scene.item, "main_R8").show(1);
            tryCompare(area, "curID", 1, 5000);
            tryCompare(area, "contentX", 0, 5000);
            // The page is built when first shown. It is in the tree while its slot is still
            // making it; the host has it once it is whole.
            var host = findChild(scene.item, "main_R8");
            tryVerify(() => host.builtPage(1) !== null, 10000, "page built");
        }

        function initTestCase() {
            scene.item.initUI();
            scene.item.run();
            tryCompare(findChild(scene.item, "funcMenu"), "x", 8, 10000);
            // Silent: the media player can lock up when click sounds restart in quick succession.
            ui_View.setEnableAudio(false);
            showPage();
            page = findChild(scene.item, "page1");
            compare(page, findChild(scene.item, "main_R8").builtPage(1));
        }

        // Each test works on a macro of its own, created through the page, whatever an earlier
        // failure left behind.
        function init() {
            // Typed keys reach the scene only while its window is the active one.
            var window = root.Window.window;
            if (!window.active)
                window.requestActivate();
            tryCompare(window, "active", true);
            showPage();
            child("delayInput").focus = false;
            child("keyField").setKeycodeUSB(-1);
            click("createButton");
            verify(page.hasMacro);
            compare(shownSteps(), []);
        }

        function cleanup() {
            if (page.isRecordStart)
                click("stopButton");
            compare(backend.qmlWarnings(), []);
        }

        function test_profileMenuDisabledWhileShown() {
            verify(!findChild(scene.item, "profMenu").enabled);
        }

        // A language relabels the page; a string it lacks keeps the built-in text.
        function test_translateStrings() {
            var settings = findChild(scene.item, "_Page_Globalsetting");
            var original = settings._StringList;
            var strings = original.slice();
            strings[44] = "";
            strings[45] = "STEPS";
            strings[81] = "SNIP";
            strings[112] = "NAME";
            settings._StringList = strings;
            page.translateStrings();
            compare(child("fileBlock").heading, "MACRO");
            compare(child("stepBlock").heading, "STEPS");
            compare(child("cutButton").label, "SNIP");
            settings._StringList = original;
            page.translateStrings();
            compare(child("cutButton").label, "CUT");
        }

        function test_keyGoesInFrontOfSelectedStep() {
            click("addMouseButton");
            compare(shownSteps(), ["MS-L    [Down]", "MS-L      [Up]"]);
            selectStep(1);
            // A click arms the field and clears the key it held.
            mouseClick(child("keyField"));
            verify(child("keyField").isSelect);
            verify(!child("addKeyButton").enabled, "no key held yet");
            captureKey(0x04);
            compare(child("keyField").tmpKeyString, "A");
            click("addKeyButton");
            var expected = ["MS-L    [Down]", "A    [Down]", "A      [Up]", "MS-L      [Up]"];
            compare(shownSteps(), expected);
            compare(storedSteps(), expected);
            // The selected step stays selected, so further steps go in front of it too.
            compare(page.stepIndex, 3);
        }

        function test_delayField() {
            var field = child("delayField");
            var input = child("delayInput");
            compare(field.value, 1000);
            mouseClick(field);
            tryCompare(input, "activeFocus", true);
            input.selectAll();
            keyClick(Qt.Key_Delete);
            typeText("5");
            keyClick(Qt.Key_Return);
            compare(field.value, 10);
            compare(input.text, "10");
            click("addDelayButton");
            compare(storedSteps(), ["10   [Delay]"]);

            mouseClick(field);
            tryCompare(input, "activeFocus", true);
            input.selectAll();
            keyClick(Qt.Key_Delete);
            typeText("65536");
            compare(input.text, "6553");
            // A pending entry is committed by the add button.
            keyClick(Qt.Key_Backspace);
            typeText("0");
            click("addDelayButton");
            compare(storedSteps(), ["10   [Delay]", "6550   [Delay]"]);
            compare(field.value, 6550);
        }

        // Types a delay into the delay field.
        function enterDelay(text) {
            var input = child("delayInput");
            mouseClick(child("delayField"));
            tryCompare(input, "activeFocus", true);
            input.selectAll();
            keyClick(Qt.Key_Delete);
            typeText(text);
            keyClick(Qt.Key_Return);
        }

        function addDelay(text) {
            enterDelay(text);
            click("addDelayButton");
        }

        function hex(bytes) {
            return Array.from(bytes, b => (b < 16 ? "0" : "") + b.toString(16).toUpperCase())
                .join(" ");
        }

        // Delays at their edges, a delay first and last, survive reopening the page and reach
        // the mouse's first and last macro slot as the same bytes.
        function test_delayEdgesRoundTrip() {
            var name = macroName();
            addDelay("5");
            mouseClick(child("keyField"));
            captureKey(0x04);
            click("addKeyButton");
            addDelay("65535");
            addDelay("10");
            var expected = ["10   [Delay]", "A    [Down]", "A      [Up]", "65535   [Delay]",
                            "10   [Delay]"];
            compare(shownSteps(), expected);

            page.initUI();
            compare(page.hasMacro, false);
            mouseClick(fileEntry(fileIndex(name)));
            compare(macroName(), name);
            compare(shownSteps(), expected);
            compare(storedSteps(), expected);

            // A first delay and one after a delay take the long form (20 ms units); 65535 ms
            // is 3277 of them; the release keeps its own 10 ms.
            var bytes = "00 01 00 01 00 01 01 04 81 04 00 01 0C CD 00 01 00 01 00 00";
            for (var slot of [1, 12]) {
                ui_View.ui_13H_SetMacroKey(slot, name);
                tryVerify(() => hex(backend.mouse().macros[slot - 1]).startsWith(bytes), 5000,
                          "slot " + slot + ": " + hex(backend.mouse().macros[slot - 1]));
                verify(backend.mouse().macros[slot - 1].slice(20).every(b => b === 0));
            }
            enterDelay("1000");
        }

        function test_pasteAfterCutAndCopy_data() {
            return [
                { tag: "cut", button: "cutButton",
                  afterTake: ["MS-L      [Up]"],
                  afterPastes: [["MS-L    [Down]", "MS-L      [Up]"]] },
                { tag: "copy", button: "copyButton",
                  afterTake: ["MS-L    [Down]", "MS-L      [Up]"],
                  afterPastes: [["MS-L    [Down]", "MS-L    [Down]", "MS-L      [Up]"],
                                ["MS-L    [Down]", "MS-L    [Down]", "MS-L    [Down]",
                                 "MS-L      [Up]"]] }
            ];
        }

        function test_pasteAfterCutAndCopy(row) {
            click("addMouseButton");
            selectStep(0);
            click(row.button);
            compare(storedSteps(), row.afterTake);
            for (var i = 0; i < row.afterPastes.length; ++i) {
                click("pasteButton");
                compare(shownSteps(), row.afterPastes[i]);
                compare(storedSteps(), row.afterPastes[i]);
            }
            // After a cut the second paste is not offered; after a copy it still is.
            compare(child("pasteButton").enabled, row.button === "copyButton");
        }

        // The name shown beside an editing button is part of the button.
        function test_shownNameTakesTheClick() {
            click("addMouseButton");
            selectStep(0);
            var cut = child("cutButton");
            var name = findChild(cut, "nameText");
            mouseMove(cut, cut.width / 2, cut.height / 2);
            tryCompare(name, "visible", true);
            compare(name.text, "CUT");
            var at = name.mapToItem(cut, name.width / 2, name.height / 2);
            mouseMove(cut, at.x, at.y);
            verify(name.visible, "the name stays while the pointer is on it");
            mouseClick(cut, at.x, at.y);
            compare(storedSteps(), ["MS-L      [Up]"]);
            compare(page.scrapbook, "MS-L    [Down]");
            mouseMove(cut, -100, 100);
            tryCompare(name, "visible", false);
            // Paste shows no name while it cannot paste.
            mouseMove(child("copyButton"), 10, 10);
            click("pasteButton");
            mouseMove(child("pasteButton"), 10, 10);
            verify(!findChild(child("pasteButton"), "nameText").visible);
        }

        function test_exportAndImport() {
            click("addMouseButton");
            var name = macroName();
            var index = page.macroIndex;
            var exported = backend.folder() + "/exported.mc";
            backend.queueFileName(exported);
            mouseClick(fileEntry(index), 10, 10, Qt.RightButton);
            mouseClick(child("fileMenuEntry1"));
            compare(backend.boxCount("save"), 1);
            verify(backend.fileExists("exported.mc"));

            click("addDelayButton");
            compare(storedSteps().length, 3);
            backend.queueFileName(exported);
            mouseClick(fileEntry(index), 10, 10, Qt.RightButton);
            mouseClick(child("fileMenuEntry0"));
            compare(backend.boxCount("open"), 1);
            // The selected macro's steps are read again.
            compare(shownSteps(), ["MS-L    [Down]", "MS-L      [Up]"]);
            compare(storedSteps(), ["MS-L    [Down]", "MS-L      [Up]"]);
            compare(macroName(), name);

            // CANCEL only closes the menu.
            mouseClick(fileEntry(index), 10, 10, Qt.RightButton);
            mouseClick(child("fileMenuEntry3"));
            tryCompare(child("fileMenu"), "visible", false);
            compare(backend.boxCount("open") + backend.boxCount("save"), 2);
            backend.clearBoxes();
        }

        // The file menu opened with the pointer goes on Escape or a press elsewhere in the
        // window, with nothing imported, exported or renamed.
        function test_fileMenuClosesWithoutAChoice_data() {
            return [ { tag: "Escape", escape: true }, { tag: "press elsewhere", escape: false } ];
        }
        function test_fileMenuClosesWithoutAChoice(data) {
            click("addMouseButton");
            var name = macroName();
            var menu = child("fileMenu");
            mouseClick(fileEntry(page.macroIndex), 10, 10, Qt.RightButton);
            verify(menu.isOpen);
            if (data.escape)
                keyClick(Qt.Key_Escape);
            else
                mouseClick(scene.item, 500, 560);
            verify(!menu.isOpen);
            tryCompare(menu, "visible", false);
            compare(backend.boxCount("open") + backend.boxCount("save"), 0);
            compare(macroName(), name);
        }

        // A save the library refuses (the file is gone) leaves an empty list, not steps that
        // were never stored.
        function test_failedSaveClearsTheList() {
            click("addMouseButton");
            verify(backend.removeFile("modules/macro/" + macroName() + ".bin"));
            click("addDelayButton");
            compare(shownSteps(), []);
        }

        function test_deleteStep() {
            click("addMouseButton");
            selectStep(0);
            click("deleteStepButton");
            compare(storedSteps(), ["MS-L      [Up]"]);
            compare(page.stepIndex, 0);
            click("deleteStepButton");
            compare(storedSteps(), []);
            verify(!child("deleteStepButton").enabled);
        }

        function test_recording() {
            click("addMouseButton");
            click("recordButton");
            verify(page.isRecordStart);
            compare(shownSteps(), [], "recording starts on an empty list");
            verify(!child("fileList").enabled);
            verify(!child("createButton").enabled);
            verify(!child("deleteButton").enabled);
            verify(!child("recordButton").enabled);
            verify(child("recordingMark").visible);
            // Steps appear as they arrive; codes without a name and mouse buttons are dropped.
            capture(true, 0xE1);
            compare(shownSteps(), ["L Shift    [Down]"]);
            capture(true, 0x32);
            capture(true, 0xF0);
            capture(false, 0xF0);
            captureKey(0x5F);
            capture(false, 0xE1);
            var expected = ["L Shift    [Down]", "KP 7     [Down]", "KP 7       [Up]",
                            "L Shift      [Up]"];
            compare(shownSteps(), expected);
            compare(storedSteps(), ["MS-L    [Down]", "MS-L      [Up]"], "saved only at stop");
            click("stopButton");
            verify(!page.isRecordStart);
            verify(!child("recordingMark").visible);
            compare(storedSteps(), expected);
            verify(child("fileList").enabled);
        }

        // Where only this window's keys can be heard, a recording is paused, not complete, while
        // the window has no focus, and afterwards the page says keys were missed.
        function test_recordingOnlyHearsThisWindow() {
            var note = child("captureNote");
            var mark = child("recordingMark");
            page.captureScope = 1;
            page.windowHasFocus = true;
            compare(note.text, scene.item.uiText("captureOwnWindow"), "the page says so");
            click("addMouseButton");
            click("recordButton");
            capture(true, 0x04);
            verify(mark.text.indexOf("●") === 0);
            page.windowHasFocus = false;
            compare(note.text, scene.item.uiText("recordPaused"));
            verify(mark.text.indexOf("❚❚") === 0, "the mark shows the pause");
            page.windowHasFocus = true;
            capture(false, 0x04);
            compare(note.text, scene.item.uiText("recordMissed"), "still marked after the pause");
            click("stopButton");
            compare(note.text, scene.item.uiText("recordMissed"), "the stopped recording too");
            click("recordButton");
            compare(note.text, scene.item.uiText("captureOwnWindow"), "a new recording starts clean");
            click("stopButton");
            page.captureScope = 0;
            compare(note.text, "");
            verify(!note.visible);
            page.windowHasFocus = Qt.binding(function() {
                return Qt.application.state === Qt.ApplicationActive;
            });
        }

        // One key press can fill the armed key field and be recorded.
        function test_armedFieldWhileRecording() {
            click("recordButton");
            mouseClick(child("keyField"));
            captureKey(0x29);
            compare(child("keyField").tmpKeyString, "Esc");
            compare(shownSteps(), ["Esc    [Down]", "Esc      [Up]"]);
        }

        function test_leavingThePageEndsRecording() {
            click("recordButton");
            captureKey(0x04);
            var area = findChild(scene.item, "pageArea");
            var host = findChild(scene.item, "main_R8");
            mouseClick(child("keyField"));
            host.show(2);
            tryCompare(area, "curID", 2, 5000);
            verify(!page.isRecordStart);
            // Nor does the armed key field take keys typed for another page.
            captureKey(0x05);
            compare(child("keyField").tmpKeycodeUSB, 0);
            compare(storedSteps(), ["A    [Down]", "A      [Up]"]);
            host.show(1);
            tryCompare(area, "curID", 1, 5000);
            tryCompare(area, "contentX", 0, 5000);
            compare(shownSteps(), ["A    [Down]", "A      [Up]"]);
        }

        function test_recordingNothingSavesEmptyMacro() {
            click("addMouseButton");
            click("recordButton");
            click("stopButton");
            compare(storedSteps(), []);
            compare(Number(backend.readSetting("modules/macro/" + macroName() + ".bin",
                                               "config/total")), 0);
        }

        function test_keypadSevenKeepsItsBlank() {
            click("recordButton");
            captureKey(0x5F);
            click("stopButton");
            compare(storedSteps(), ["KP 7     [Down]", "KP 7       [Up]"]);
            // Read back through the file list: deselect, then select again.
            var index = page.macroIndex;
            mouseClick(fileEntry(index));
            compare(page.macroIndex, -1);
            compare(shownSteps(), []);
            mouseClick(fileEntry(index));
            compare(page.macroIndex, index);
            var list = child("stepList").mdItems;
            compare(list.get(0).textX, "KP 7 ");
            compare(list.get(1).textX, "KP 7 ");
            compare(shownSteps(), ["KP 7     [Down]", "KP 7       [Up]"]);
        }

        function renameThroughMenu(index, newName) {
            mouseClick(fileEntry(index), 10, 10, Qt.RightButton);
            var menu = child("fileMenu");
            tryCompare(menu, "visible", true);
            mouseClick(child("fileMenuEntry2"));
            var input = findChild(fileEntry(index), "nameInput");
            tryCompare(input, "activeFocus", true);
            input.selectAll();
            keyClick(Qt.Key_Delete);
            typeText(newName);
            keyClick(Qt.Key_Return);
        }

        function test_renameThroughFileList() {
            var oldName = macroName();
            click("addMouseButton");
            var index = page.macroIndex;
            renameThroughMenu(index, "Fast run");
            compare(fileIndex("Fast run"), index);
            compare(macroName(), "Fast run");
            verify(backend.fileExists("modules/macro/Fast run.bin"));
            verify(!backend.fileExists("modules/macro/" + oldName + ".bin"));
            compare(storedSteps(), ["MS-L    [Down]", "MS-L      [Up]"]);

            // A name with a path separator stays inside the macro folder: it is refused.
            renameThroughMenu(index, "../Fast run");
            compare(fileIndex("Fast run"), index, "the old name is shown again");
            verify(backend.fileExists("modules/macro/Fast run.bin"));
            verify(!backend.fileExists("modules/Fast run.bin"));
            verify(!backend.fileExists("modules/macro/../Fast run.bin"));
            compare(storedSteps(), ["MS-L    [Down]", "MS-L      [Up]"]);
        }

        function test_renameToTakenNameKeepsBoth() {
            var first = macroName();
            click("createButton");
            var second = macroName();
            renameThroughMenu(page.macroIndex, first);
            compare(fileIndex(second), page.macroIndex);
            verify(backend.fileExists("modules/macro/" + first + ".bin"));
            verify(backend.fileExists("modules/macro/" + second + ".bin"));
        }

        function test_longNameShowsItsBeginning() {
            var name = "A rather long macro name for the list";
            verify(backend.writeFile("modules/macro/" + name + ".bin", "[config]\ntotal=0\n"));
            page.initUI();
            var input = findChild(fileEntry(fileIndex(name)), "nameInput");
            verify(input.contentWidth > input.width, "the name is wider than the list");
            compare(input.positionToRectangle(0).x, 0);
        }

        function test_unparsableFileShowsEmptyList() {
            verify(backend.writeFile("modules/macro/Broken.bin",
                                     "\u0001\u0002[macro\n==\n[config]]\ntotal=\u00ff\u00fe\n"));
            page.initUI();
            var index = fileIndex("Broken");
            verify(index >= 0);
            mouseClick(fileEntry(index));
            compare(macroName(), "Broken");
            compare(shownSteps(), []);
            // Whatever the library makes of the file, the list shows what it stored.
            click("addMouseButton");
            compare(shownSteps(), storedSteps());
        }

        function test_deleteMacro() {
            var name = macroName();
            click("addMouseButton");
            click("deleteButton");
            verify(!page.hasMacro);
            compare(fileIndex(name), -1);
            compare(shownSteps(), []);
            verify(!backend.fileExists("modules/macro/" + name + ".bin"));
            click("createButton");
        }
    }
}
