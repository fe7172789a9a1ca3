import QtQuick
import QtTest
import "scenestart.js" as SceneStart
import R8.Backend

// The key page on the real back end: what each key function looks like on the page and as bytes,
// macro slots, the left-button guard, what apply puts on the wire, values at their edges saved
// and read back, and damaged profiles.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    SignalSpy {
        id: lockSpy
        signalName: "triggered"
    }

    TestCase {
        id: testCase
        name: "KeyDefine"
        when: windowShown

        property var page: null
        // The key matrix the mouse and the default profile start with.
        readonly property var builtInMatrix: [
            [0x01, 0x00, 0xF0, 0x00], [0x01, 0x00, 0xF1, 0x00], [0x01, 0x00, 0xF2, 0x00],
            [0x01, 0x00, 0xF4, 0x00], [0x01, 0x00, 0xF3, 0x00], [0x07, 0x00, 0x03, 0x00],
            [0x0B, 0x00, 0x00, 0x00], [0x07, 0x00, 0x03, 0x00], [0x05, 0x00, 0x03, 0x00],
            [0x03, 0x00, 0x8A, 0x01], [0x03, 0x00, 0x23, 0x02], [0x03, 0x00, 0x94, 0x01],
            [0x00, 0x00, 0x00, 0x00], [0x00, 0x00, 0x00, 0x00], [0x04, 0x00, 0x01, 0x00],
            [0x04, 0x00, 0x02, 0x00]
        ]

        function flat(matrix) {
            var out = [];
            for (var p = 0; p < matrix.length; ++p)
                out = out.concat(matrix[p]);
            return out;
        }

        function list(values) {
            return Array.prototype.slice.call(values);
        }

        function initTestCase() {
            page = SceneStart.showPage(this, scene.item, 0);
            verify(page !== null);
            tryCompare(page, "visible", true);
        }

        // Every test starts from the default matrix, no macro files and a quiet wire.
        function init() {
            var names = ui_View.getMacroIniNames();
            for (var i = 0; i < names.length; ++i)
                ui_View.deleteMacroIni(String(names[i]).slice(0, -4));
            page.initUI();
            page.allReset();
            backend.clearCommands();
            backend.clearBoxes();
        }

        function cleanup() {
            compare(backend.qmlWarnings(), []);
        }

        function child(name) {
            var item = findChild(page, name);
            verify(item !== null, name);
            return item;
        }

        function commandsOf(code) {
            return backend.commands().filter(function (c) { return c.code === code; });
        }

        // Set commands run on the pool: wait for the expected number, then make sure no more come.
        function settledCommands(code, count) {
            tryVerify(function () { return commandsOf(code).length >= count; }, 5000);
            wait(200);
            return commandsOf(code);
        }

        function selectPosition(p) {
            var index = page.mapping_for_keyId.indexOf(p);
            verify(index >= 0, "position " + p + " is in the key list");
            child("keyList").setCurIndex(index);
            page.showCurrent();
            compare(page.curPosition, p);
        }

        function newMacro() {
            var name = String(ui_View.createMacroIni());
            ui_View.saveMacroIni(name, ["         4    [Down]", "         4      [Up]"]);
            return name;
        }

        function assignMacro(p, name, mode) {
            selectPosition(p);
            page.chooseCategory(KeyCodes.CategoryMacro);
            page.refreshMacroList();
            var panel = child("macroPanel");
            for (var i = 0; i < page.macroModel.count; ++i) {
                if (page.macroModel.get(i).textX === name)
                    panel.setFileIndex(i);
            }
            panel.rbtnCurIndex = mode;
            page.setMacro();
        }

        // One row per kind of function: its bytes, what the page shows for them, and (where the
        // page can make them) the encoder that gives the same bytes back.
        function test_functionsAsBytesAndOnThePage_data() {
            var f = KeyCodes;
            return [
                { tag: "key", bytes: [0, 0, 0x04, 0], category: 0, shown: ["keyboardField", "tmpKeycodeUSB", 0x04],
                  encode: function () { return f.keyboardCode(0x04); } },
                { tag: "combo", bytes: [0, 0x02, 0x04, 0x05], category: 3, decoded: { modifierIndex: 2, key1: 4, key2: 5 },
                  encode: function () { return f.comboCode(2, 0x04, 0x05); } },
                { tag: "combo R Win only", bytes: [0, 0x80, 0, 0], category: 3, decoded: { modifierIndex: 8 },
                  encode: function () { return f.comboCode(8, 0, 0); } },
                { tag: "empty", bytes: [0, 0, 0, 0], category: 3, decoded: { modifierIndex: 0, key1: 0, key2: 0 },
                  encode: function () { return f.comboCode(0, 0, 0); } },
                { tag: "left", bytes: [1, 0, 0xF0, 0], category: 1, shown: ["mouseList", "defaultIndex", 0],
                  encode: function () { return f.mouseCode(0); } },
                { tag: "forward", bytes: [1, 0, 0xF4, 0], category: 1, shown: ["mouseList", "defaultIndex", 4],
                  encode: function () { return f.mouseCode(4); } },
                { tag: "unknown button", bytes: [1, 0, 0xF7, 0], category: 1, shown: ["mouseList", "defaultIndex", -1] },
                { tag: "button with a stray byte", bytes: [1, 1, 0xF0, 0], category: -1 },
                { tag: "triple click", bytes: [0x0A, 0xF0, 0x21, 0x03], category: 1, shown: ["mouseList", "defaultIndex", 5],
                  encode: function () { return f.mouseCode(5); } },
                { tag: "DPI -", bytes: [7, 0, 2, 0], category: 1, shown: ["mouseList", "defaultIndex", 7],
                  encode: function () { return f.mouseCode(7); } },
                { tag: "DPI switch", bytes: [7, 0, 3, 0], category: 1, shown: ["mouseList", "defaultIndex", 8],
                  encode: function () { return f.mouseCode(8); } },
                { tag: "scroll down", bytes: [4, 0, 2, 0], category: 1, shown: ["mouseList", "defaultIndex", 10],
                  encode: function () { return f.mouseCode(10); } },
                { tag: "mail", bytes: [3, 0, 0x8A, 0x01], category: 2, shown: ["mediaList", "defaultIndex", 8],
                  encode: function () { return f.mediaCode(8); } },
                { tag: "www favorites", bytes: [3, 0, 0x2A, 0x02], category: 2, shown: ["mediaList", "defaultIndex", 17],
                  encode: function () { return f.mediaCode(17); } },
                { tag: "unknown media", bytes: [3, 0, 0x01, 0x00], category: 2, shown: ["mediaList", "defaultIndex", -1] },
                { tag: "macro", bytes: [9, 2, 3, 0], category: 4, decoded: { macroMode: 2, macroSlot: 2 },
                  encode: function () { return f.macroCode(2, 2); } },
                { tag: "fire button fastest", bytes: [0x0A, 0xF2, 10, 5], category: 5,
                  decoded: { fireSource: 0, fireButtonIndex: 2, speedStep: 7, fireCount: 5 },
                  encode: function () { return f.fireCode(0xF2, 7, 5); } },
                { tag: "fire key slowest", bytes: [0x0A, 0x04, 255, 0], category: 5,
                  decoded: { fireSource: 1, fireKey: 4, speedStep: 0, fireCount: 0 },
                  encode: function () { return f.fireCode(0x04, 0, 0); } },
                { tag: "fire speed below the range", bytes: [0x0A, 0x04, 3, 1], category: 5, decoded: { speedStep: 7 } },
                { tag: "fire without speed step", bytes: [0x0A, 0xF0, 10, 10], category: 5, decoded: { speedStep: 7 },
                  encode: function () { return f.fireCode(0xF0, -1, 10); } },
                { tag: "two gun loop", bytes: [8, 0, 1, 5], category: 6, shown: ["gunList", "defaultIndex", 1],
                  encode: function () { return f.gunCode(1); } },
                { tag: "gun switch of no loop", bytes: [8, 0, 1, 2], category: 6, shown: ["gunList", "defaultIndex", -1] },
                { tag: "LED control", bytes: [0x0B, 0, 0, 0], category: 6, shown: ["gunList", "defaultIndex", -1] },
                { tag: "LED control with stray bytes", bytes: [0x0B, 0, 1, 0], category: -1 },
                { tag: "kind 5", bytes: [5, 0, 3, 0], category: -1 },
                { tag: "kind 2", bytes: [2, 0, 0xF0, 0], category: -1 }
            ];
        }

        function test_functionsAsBytesAndOnThePage(row) {
            var b = row.bytes;
            var d = KeyCodes.decode(b);
            compare(d.category, row.category);
            for (var field in row.decoded || {})
                compare(d[field], row.decoded[field], field);
            if (row.encode) {
                var encoded = list(row.encode());
                compare(encoded, b);
                verify(encoded.every(function (v) { return v >= 0 && v <= 255; }));
            }

            selectPosition(7);
            page.keyMatrix.setPosition(7, b);
            page.keyCodeToUI(7);
            compare(child("categoryList").getCurIndex(), row.category);
            if (row.shown)
                compare(child(row.shown[0])[row.shown[1]], row.shown[2]);
        }

        // A key the host reports reaches the armed field of the shown key page, and becomes
        // the position's function.
        function test_typedKeyBecomesTheFunction() {
            selectPosition(9);
            page.chooseCategory(KeyCodes.CategoryKeyboard);
            var field = child("keyboardField");
            mouseClick(field);
            verify(field.isSelect);
            scene.item.detectKeyboard(true, 0x1E);
            compare(page.keyMatrix.position(9), [0, 0, 0x1E, 0]);
            verify(!field.isSelect);
        }

        // A click on a button's marker in the picture edits that button.
        function test_markerChoosesItsPosition() {
            selectPosition(3);
            mouseClick(child("marker9"));
            compare(page.curPosition, 9);
            compare(child("keyList").getCurIndex(), page.mapping_for_keyId.indexOf(9));
            mouseMove(child("marker14"));
            tryCompare(child("markerName"), "visible", true);
        }

        // A rapid-fire code chosen before any speed step writes the default step and shows it.
        function test_fireWithoutSpeedStepWritesTheDefaultStep() {
            selectPosition(8);
            page.chooseCategory(KeyCodes.CategoryFire);
            var fire = child("firePanel");
            compare(fire.speedStep, -1);
            child("fireButtons").setCurIndex(1);
            fire.edited();
            compare(page.keyMatrix.position(8), [0x0A, 0xF1, 10, 10]);
            compare(child("fireSpeed").currentIndex, 7);
        }

        function test_thirteenthMacroLeavesThePositionZero() {
            var names = [];
            for (var i = 0; i < 13; ++i)
                names.push(newMacro());
            // Every named position but the left button, whose change would ask first.
            var positions = page.mapping_for_keyId.slice(1);
            verify(positions.length >= 13);
            for (i = 0; i < 12; ++i) {
                assignMacro(positions[i], names[i], 0);
                compare(page.keyMatrix.position(positions[i]), [9, 0, i + 1, 0]);
            }
            assignMacro(positions[12], names[12], 0);
            compare(page.keyMatrix.position(positions[12]), [0, 0, 0, 0]);
            compare(ui_View.loadMacroIniConfig(names[12])[0], -1);
            var written = settledCommands(0x13, 12).map(function (c) { return c.block[1]; });
            compare(written, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]);
        }

        function test_reassigningAMacroReusesItsSlot() {
            var first = newMacro();
            var second = newMacro();
            assignMacro(2, first, 0);
            assignMacro(3, second, 0);
            compare(page.keyMatrix.position(3), [9, 0, 2, 0]);

            assignMacro(3, second, 1);
            compare(page.keyMatrix.position(3), [9, 1, 2, 0]);
            compare(ui_View.loadMacroIniConfig(second)[0], 1);
            compare(settledCommands(0x13, 3).map(function (c) { return c.block[1]; }), [1, 2, 2]);

            // Another file on the first position frees the old file's slot for it.
            var third = newMacro();
            assignMacro(2, third, 0);
            compare(page.keyMatrix.position(2), [9, 0, 1, 0]);
            compare(ui_View.loadMacroIniConfig(third)[0], 0);
            compare(ui_View.loadMacroIniConfig(first)[0], -1);

            // A category change releases the macro.
            page.chooseCategory(KeyCodes.CategoryMedia);
            compare(page.keyMatrix.position(2), [0, 0, 0, 0]);
            compare(ui_View.loadMacroIniConfig(third)[0], -1);
            compare(ui_View.loadMacroIniConfig(second)[0], 1);
        }

        function test_macroShownWithItsFileModeAndCount() {
            var name = newMacro();
            assignMacro(4, name, 0);
            var panel = child("macroPanel");
            panel.countField.input.text = "300";
            panel.countField.commit();
            compare(ui_View.loadMacroIniConfig(name), [0, 300]);
            selectPosition(3);
            selectPosition(4);
            compare(child("categoryList").getCurIndex(), KeyCodes.CategoryMacro);
            compare(page.macroModel.get(panel.fileIndex()).textX, name);
            compare(panel.countField.value, 300);
        }

        // A typed rapid-fire count counts once the user clicks elsewhere; a typed macro count only
        // with Return.
        function test_typedCounts() {
            selectPosition(8);
            page.chooseCategory(KeyCodes.CategoryFire);
            child("fireButtons").setCurIndex(0);
            child("firePanel").edited();
            var fireCount = child("fireCount");
            fireCount.input.forceActiveFocus();
            fireCount.input.text = "25";
            scene.item.emptyAreaPressed();
            compare(page.keyMatrix.position(8), [0x0A, 0xF0, 10, 25]);

            var name = newMacro();
            assignMacro(9, name, 0);
            var macroCount = child("macroCount");
            macroCount.input.forceActiveFocus();
            macroCount.input.text = "7";
            page.resetKeymatrix.apply();
            compare(macroCount.input.text, "1");
            compare(ui_View.loadMacroIniConfig(name), [0, 1]);
            settledCommands(0x12, 1);
        }

        // The bottom strip: all reset restores the defaults and frees macro slots, nothing is
        // sent until all save, which sends the matrix as apply does.
        function test_bottomStripResetAndSave() {
            var name = newMacro();
            assignMacro(2, name, 0);
            var strip = findChild(scene.item, "downItem");
            strip.btnTotalResetClicked();
            // ALL RESET waits for the other pages taking part to be built.
            tryVerify(() => ui_View.loadMacroIniConfig(name)[0] === -1, 10000, "reset done");
            compare(list(page.keyMatrix.matrix()).map(list), builtInMatrix);
            compare(ui_View.loadMacroIniConfig(name)[0], -1);
            compare(commandsOf(0x12).length, 0);
            strip.btnTotalApplyClicked();
            var sent = settledCommands(0x12, 1);
            compare(sent.length, 1);
            compare(sent[0].data, flat(builtInMatrix));
        }

        function test_leftButtonGuard() {
            selectPosition(0);
            compare(page.keyMatrix.position(0), [1, 0, 0xF0, 0]);

            backend.queueConfirm(false);
            page.chooseCategory(KeyCodes.CategoryMedia);
            compare(backend.boxCount("confirm"), 1);
            compare(child("categoryList").getCurIndex(), KeyCodes.CategoryMouse);
            compare(child("mouseList").getCurIndex(), 0);
            compare(page.keyMatrix.position(0), [1, 0, 0xF0, 0]);

            backend.queueConfirm(false);
            child("mouseList").setCurIndex(1);
            page.chooseMouse(1);
            compare(backend.boxCount("confirm"), 2);
            compare(child("mouseList").getCurIndex(), 0);
            compare(page.keyMatrix.position(0), [1, 0, 0xF0, 0]);

            // Resetting to a default that is the left button asks nothing.
            page.resetKey();
            compare(backend.boxCount("confirm"), 2);

            // With a second left button there is nothing to ask.
            page.keyMatrix.setPosition(1, [1, 0, 0xF0, 0]);
            page.chooseCategory(KeyCodes.CategoryMedia);
            compare(backend.boxCount("confirm"), 2);
            compare(child("categoryList").getCurIndex(), KeyCodes.CategoryMedia);

            page.keyMatrix.setPosition(1, [1, 0, 0xF1, 0]);
            backend.queueConfirm(true);
            page.chooseMouse(1);
            compare(backend.boxCount("confirm"), 3);
            compare(page.keyMatrix.position(0), [1, 0, 0xF1, 0]);
        }

        function test_applySendsTheModel_data() {
            return [
                { tag: "no gun switch", pages: 1 },
                { tag: "gun switch", gun: [8, 0, 1, 5], pages: 4 }
            ];
        }

        function test_applySendsTheModel(row) {
            page.keyMatrix.setPosition(9, [3, 0, 0xE9, 0]);
            page.keyMatrix.setPosition(12, [0x0A, 0x04, 45, 3]);
            if (row.gun)
                page.keyMatrix.setPosition(5, row.gun);
            var expected = page.keyMatrix.bytes();
            var lock = findChild(scene.item, "tmrProtectUI");
            lockSpy.target = lock;
            lockSpy.clear();
            page.resetKeymatrix.apply();
            // Apply locks the scene for 800 ms while the mouse takes the pages.
            compare(lock.interval, 800);
            var sent = settledCommands(0x12, row.pages);
            compare(sent.length, row.pages);
            for (var i = 0; i < sent.length; ++i) {
                compare(sent[i].block[1], i + 1);
                compare(sent[i].data.length, 64);
            }
            var page1 = sent[0].data;
            if (row.gun) {
                // The loop byte of a gun switch is spread over the four pages.
                compare(page1.slice(20, 24), [8, 0, 1, 0]);
                compare(sent[1].data.slice(20, 24), [8, 0, 1, 2]);
                page1 = page1.slice(0, 23).concat([expected[23]]).concat(page1.slice(24));
            }
            compare(page1, expected);
            compare(backend.readSetting("modules/setting/p1.bin", "keydefine_R8/9").map(Number),
                    [3, 0, 0xE9, 0]);
            tryCompare(lockSpy, "count", 1, 3000);
        }

        // Sends the page, then reads it again from the profile as a profile switch does.
        function saveAndReopen() {
            backend.clearCommands();
            page.resetKeymatrix.apply();
            var sent = settledCommands(0x12, 1);
            // Forgets the page's own values, so what shows next comes from the profile.
            page.keyMatrix.resetAll();
            page.initUI();
            return sent;
        }

        function edgeValue(position) {
            return page.keyMatrix.position(position);
        }

        // Numeric fields at their edges, made on the page's own controls: saved, read back from
        // the profile, shown again and sent as the same bytes.
        function test_fieldsAtTheirEdgesRoundTrip_data() {
            return [
                { tag: "fire button slowest, no shots", p: 8, bytes: [0x0A, 0xF0, 255, 0],
                  edit: function () {
                      page.chooseCategory(KeyCodes.CategoryFire);
                      child("fireButtons").setCurIndex(0);
                      setFire(0, "0");
                  },
                  shown: [["fireSpeed", "currentIndex", 0], ["fireCount", "value", 0],
                          ["fireButtons", "defaultIndex", 0]] },
                { tag: "fire key fastest, most shots", p: 9, bytes: [0x0A, 0x04, 10, 255],
                  edit: function () {
                      page.chooseCategory(KeyCodes.CategoryFire);
                      child("firePanel").source = 1;
                      child("fireKey").inputComplete(0x04);
                      setFire(7, "255");
                  },
                  shown: [["fireSpeed", "currentIndex", 7], ["fireCount", "value", 255],
                          ["firePanel", "key", 0x04], ["firePanel", "source", 1]] },
                { tag: "fire count past a byte keeps the last count", p: 10, bytes: [0x0A, 0xF4, 45, 10],
                  edit: function () {
                      page.chooseCategory(KeyCodes.CategoryFire);
                      child("fireButtons").setCurIndex(4);
                      setFire(6, "256");
                  },
                  shown: [["fireSpeed", "currentIndex", 6], ["fireCount", "value", 10]] },
                { tag: "combo last modifier", p: 11, bytes: [0, 0x80, 0x04, 0xE7],
                  edit: function () {
                      page.chooseCategory(KeyCodes.CategoryCombo);
                      child("comboPanel").changed(8, 0x04, 0xE7);
                  },
                  shown: [["modifierList", "defaultIndex", 8]] },
                { tag: "last media key", p: 14, bytes: [3, 0, 0x2A, 0x02],
                  edit: function () {
                      page.chooseCategory(KeyCodes.CategoryMedia);
                      child("mediaList").choose(17);
                  },
                  shown: [["mediaList", "defaultIndex", 17]] },
                { tag: "last mouse function", p: 5, bytes: [4, 0, 2, 0],
                  edit: function () {
                      page.chooseCategory(KeyCodes.CategoryMouse);
                      child("mouseList").choose(10);
                  },
                  shown: [["mouseList", "defaultIndex", 10]] }
            ];
        }

        // The slider and the typed count as a user sets them.
        function setFire(step, count) {
            var fire = child("firePanel");
            fire.speedStep = step;
            fire.edited();
            var field = child("fireCount");
            field.input.forceActiveFocus();
            field.input.text = count;
            field.commit();
        }

        function test_fieldsAtTheirEdgesRoundTrip(row) {
            selectPosition(row.p);
            row.edit();
            compare(edgeValue(row.p), row.bytes);
            var sent = saveAndReopen();
            compare(sent[0].data.slice(4 * row.p, 4 * row.p + 4), row.bytes);
            compare(backend.mouse().keyMatrix[0].slice(4 * row.p, 4 * row.p + 4), row.bytes);
            compare(edgeValue(row.p), row.bytes);
            selectPosition(row.p);
            for (var i = 0; i < row.shown.length; ++i)
                compare(child(row.shown[i][0])[row.shown[i][1]], row.shown[i][2], row.shown[i][0]);
            // What the page shows, sent again, is what the mouse has.
            backend.clearCommands();
            page.resetKeymatrix.apply();
            compare(settledCommands(0x12, 1)[0].data.slice(4 * row.p, 4 * row.p + 4), row.bytes);
        }

        // The first and last macro slots with their counts at the edges and the last mode: the
        // slots reach the mouse, and the reopened page shows each position's file, mode and count.
        function test_firstAndLastMacroSlotRoundTrip() {
            var names = [];
            for (var i = 0; i < 12; ++i)
                names.push(newMacro());
            var positions = page.mapping_for_keyId.slice(1, 13);
            var first = positions[0];
            var last = positions[11];
            for (i = 0; i < 12; ++i)
                assignMacro(positions[i], names[i], i === 11 ? 2 : 0);
            var counts = [[first, names[0], "65535", 65535], [positions[1], names[1], "0", 0]];
            for (i = 0; i < counts.length; ++i) {
                selectPosition(counts[i][0]);
                var field = child("macroCount");
                field.input.forceActiveFocus();
                field.input.text = counts[i][2];
                field.commit();
                compare(ui_View.loadMacroIniConfig(counts[i][1]).map(Number), [i, counts[i][3]]);
            }
            compare(settledCommands(0x13, 14).map(function (c) { return c.block[1]; }),
                    [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2]);

            var sent = saveAndReopen();
            compare(sent[0].data.slice(4 * first, 4 * first + 4), [9, 0, 1, 0]);
            compare(sent[0].data.slice(4 * last, 4 * last + 4), [9, 2, 12, 0]);
            var mouse = backend.mouse();
            compare(mouse.keyMatrix[0].slice(4 * last, 4 * last + 4), [9, 2, 12, 0]);
            verify(mouse.macros[0].some(function (b) { return b !== 0; }));
            verify(mouse.macros[11].some(function (b) { return b !== 0; }));

            var shown = [[first, names[0], 0, 65535], [positions[1], names[1], 0, 0],
                         [last, names[11], 2, 1]];
            var panel = child("macroPanel");
            for (i = 0; i < shown.length; ++i) {
                selectPosition(shown[i][0]);
                compare(child("categoryList").getCurIndex(), KeyCodes.CategoryMacro);
                compare(page.macroModel.get(panel.fileIndex()).textX, shown[i][1]);
                compare(panel.rbtnCurIndex, shown[i][2]);
                compare(panel.countField.value, shown[i][3]);
            }
            compare(ui_View.loadMacroIniConfig(names[11]).map(Number)[0], 11);
        }

        function test_damagedProfileGivesDefinedPositions() {
            var p1 = "modules/setting/p1.bin";
            backend.writeSetting(p1, "keydefine_R8/0", undefined);
            backend.writeSettingList(p1, "keydefine_R8/1", ["1", "0"]);
            backend.writeSettingList(p1, "keydefine_R8/2", ["a", "b", "c", "d"]);
            backend.writeSettingList(p1, "keydefine_R8/3", ["3", "0", "300", "1"]);
            backend.writeSetting("modules/setting/pD.bin", "keydefine_R8/4", "x");
            page.initUI();
            compare(page.keyMatrix.position(0), builtInMatrix[0]);
            compare(page.keyMatrix.position(1), builtInMatrix[1]);
            compare(page.keyMatrix.position(2), builtInMatrix[2]);
            compare(page.keyMatrix.position(3), [3, 0, 300 & 0xFF, 1]);
            compare(page.keyMatrix.defaultMatrix[4], builtInMatrix[4]);
            selectPosition(3);
            compare(child("categoryList").getCurIndex(), KeyCodes.CategoryMedia);
            compare(child("mediaList").getCurIndex(), -1);

            // Layout names missing or short still give a usable key list.
            var host = findChild(scene.item, "main_R8");
            var saved = host._ProductLayoutStringList;
            host._ProductLayoutStringList = ["ONLY"];
            page.translateStrings();
            compare(page.mapping_for_keyId, [0]);
            compare(page.curPosition, 0);
            host._ProductLayoutStringList = [];
            page.translateStrings();
            compare(page.mapping_for_keyId, [0, 1, 2, 3, 4, 5, 6, 7, 8]);
            compare(child("keyList").mdItems.get(0).textX, "KEY １");
            compare(page.curPosition, 3);
            host._ProductLayoutStringList = saved;
            page.translateStrings();
        }
    }
}
