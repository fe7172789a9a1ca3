import QtQuick
import QtTest

// The press-gun page on the real back end: what it stores, what reaches the simulated mouse,
// and how its inputs hold their ranges. Each test writes the press-gun files it starts from.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    SignalSpy {
        id: resetSpy
        signalName: "resetKeyMatrix"
    }

    TestCase {
        id: testCase
        name: "PressGunPage"
        when: windowShown

        property var page: null

        function initTestCase() {
            scene.item.initUI();
            scene.item.run();
            tryCompare(findChild(scene.item, "funcMenu"), "x", 8, 10000);
            // The menus' elastic entry passes its end point before it ends; when it ends it
            // shows the menu's page (none), so the press-gun page is chosen after that.
            wait(scene.item.animation_speed * 2);
            findChild(scene.item, "main_R8").show(4);
            tryCompare(findChild(scene.item, "pageArea"), "curID", 4, 5000);
            tryCompare(findChild(scene.item, "pageArea"), "contentX", 0, 5000);
            page = findChild(scene.item, "page4");
            resetSpy.target = page;
        }

        // An apply locks the scene for a while; every test starts on an unlocked scene.
        function init() {
            tryCompare(findChild(scene.item, "protectUIItem"), "visible", false, 5000);
            tryCompare(ui_View, "enabled", true, 5000);
            verify(page.visible);
        }

        function cleanup() {
            var grid = findChild(page, "weaponGrid");
            grid.visible = false;
            compare(backend.qmlWarnings(), []);
        }

        function child(name) {
            var item = findChild(page, name);
            verify(item !== null, name);
            return item;
        }

        // Twelve weapons of game g: name "g<g>w<k>", x k (weapon 11: lastX when given), y 5 + k,
        // times 2, enable 1, cursor c.
        function writeGame(g, cursor, lastX) {
            var text = "[gunData]\n";
            for (var k = 0; k < 12; ++k) {
                var x = (k === 11 && lastX !== undefined) ? lastX : k;
                text += k + "=g" + g + "w" + k + ", " + [k, x, 5 + k, 2, 1, cursor].join(", ") + "\n";
            }
            verify(backend.writeFile("modules/gun/gunData" + g + ".bin", text));
        }

        // The fire-key slots' lists, slot k at slots[k]; an undefined entry leaves the key out.
        function writeSlots(slots) {
            var text = "[gunData]\n";
            for (var k = 0; k < slots.length; ++k) {
                if (slots[k] !== undefined)
                    text += k + "=" + slots[k].join(", ") + "\n";
            }
            verify(backend.writeFile("modules/gun/selGunData.bin", text));
        }

        // A slot's list as its file holds it.
        function storedSlot(k) {
            return Array.from(backend.readSetting("modules/gun/selGunData.bin", "gunData/" + k),
                              String);
        }

        function start(cursor, lastX) {
            for (var g = 0; g < 3; ++g)
                writeGame(g, cursor, lastX);
            writeSlots([[0, 0, 0, 10], [2, 7, 30, 40], [1, 11, 0, 100]]);
            page.initUI();
            child("presetList").setCurIndex(2);
            waitForRendering(page);
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        // Types text into a number field as a user would and presses Return.
        function typeInto(field, text) {
            mouseClick(field);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_Backspace);
            typeText(text);
            keyClick(Qt.Key_Return);
        }

        function pressGunCommands() {
            return backend.commands().filter(c => c.code === 0x83 || c.code === 0x03
                                                  || c.code === 0x04);
        }

        // The y the mouse takes: negated when its option1 byte is set.
        function wireY(y) {
            return backend.mouse().option1 ? (256 - y) & 0xFF : y;
        }

        function applyByLabel() {
            var button = child("applyButton");
            // The label right of the picture lights the picture and takes the click as well.
            mouseMove(button, button.width - 4, button.height / 2);
            compare(findChild(button, "picture").source, scene.item.sourceApply_gun1);
            mouseClick(button, button.width - 4, button.height / 2);
        }

        function test_presetDecidesY_data() {
            return [
                { tag: "Default Value 2, game 0, weapon 4", preset: 1, game: 0, weapon: 4, y: 36 },
                { tag: "Default Value 1, game 0, weapon 4", preset: 0, game: 0, weapon: 4, y: 30 },
                { tag: "Default Value 2, game 2, weapon 9", preset: 1, game: 2, weapon: 9, y: 5 },
                { tag: "User Value", preset: 2, game: 0, weapon: 4, y: 99 }
            ];
        }

        // Game and weapon chosen with the pointer: the game list, then the weapon grid.
        function test_presetDecidesY(data) {
            start(0);
            var gameList = child("gameList");
            mouseClick(gameList);
            tryCompare(gameList, "isSelect", true, 3000);
            mouseClick(gameList, 20, gameList.height * (data.game + 1.5) - data.game);
            tryCompare(gameList, "isSelect", false, 3000);
            compare(page.gameNo, data.game);

            var view = child("weaponView");
            mouseMove(view, view.width / 2, view.height / 2 + 40);
            var gridButton = child("gridButton");
            tryCompare(gridButton, "visible", true);
            mouseClick(gridButton);
            verify(child("weaponGrid").visible);
            mouseClick(child("gunFrame" + data.weapon));
            verify(!child("weaponGrid").visible);
            compare(page.gunNo, data.weapon);

            child("presetList").setCurIndex(2);
            typeInto(child("yInput"), "99");
            child("presetList").setCurIndex(data.preset);
            compare(child("yInput").echoMode, data.preset === 2 ? TextInput.Normal : TextInput.Password);
            compare(child("timesInput").enabled, data.preset === 2);

            backend.clearCommands();
            resetSpy.clear();
            applyByLabel();
            compare(resetSpy.count, 1);
            tryVerify(() => pressGunCommands().length === 3, 5000);
            var sent = pressGunCommands();
            compare(sent.map(c => c.code), [0x83, 0x03, 0x04]);
            // 04H: cursor return, times, x, y, fire-key slot.
            compare(sent[2].block.slice(1, 6), [0, 2, data.weapon, wireY(data.y), 0]);
            compare(backend.mouse().option2 & 0x08, 0x08);
        }

        function test_cursorReturnLimitsTimes_data() {
            return [
                { tag: "y 10 lowers 20 to 12", cursor: 1, y: "10", times: "20", want: "12",
                  bound: "12", note: "(0 - 12 )" },
                { tag: "within the bound", cursor: 1, y: "10", times: "11", want: "11", bound: "12",
                  note: "(0 - 12 )" },
                { tag: "y 0 has no limit", cursor: 1, y: "0", times: "100", want: "100",
                  bound: "127", note: "(0 - 127 )" },
                { tag: "cursor return off", cursor: 0, y: "10", times: "20", want: "20", bound: "",
                  note: "" }
            ];
        }

        function test_cursorReturnLimitsTimes(data) {
            start(data.cursor);
            typeInto(child("yInput"), data.y);
            typeInto(child("timesInput"), data.times);
            compare(child("timesInput").inputValue, data.want);
            var note = findChild(child("timesField"), "note");
            compare(note.text, data.note);
            compare(note.visible, data.note !== "");
            compare(page.gun.times, Number(data.want));
            // Raising times again stays within the bound; a larger y lowers times in turn.
            typeInto(child("timesInput"), "127");
            compare(child("timesInput").inputValue, data.cursor ? data.bound : "127");
            typeInto(child("yInput"), "127");
            compare(child("timesInput").inputValue, data.cursor ? "1" : "127");
            compare(note.text, data.cursor ? "(0 - 1 )" : "");
        }

        // The page as the program shows it after a restart: the model back at the built-in
        // weapons, then everything read from the files again, on the given slot.
        function reopen(slot) {
            page.gun.reset();
            compare(page.gun.name, page.gameNo === 0 ? "VECTOR" : "");
            page.initUI();
            mouseClick(child("fireKey" + slot));
        }

        function fields() {
            return {
                y: child("yInput").inputValue, times: child("timesInput").inputValue,
                fireTime: child("fireTimeInput").inputValue,
                firePeriod: child("firePeriodInput").inputValue, x: page.xOffset,
                name: child("nameInput").text, game: page.gameNo, weapon: page.gunNo
            };
        }

        // The 04H block and the mouse's memory after an apply: cursor return, times, x, y, slot.
        function applyAndRead() {
            backend.clearCommands();
            applyByLabel();
            tryVerify(() => pressGunCommands().length === 3, 5000);
            var sent = pressGunCommands()[2].block.slice(1, 6);
            compare(Array.from(backend.mouse().sensitivity), sent);
            return sent;
        }

        function test_roundTripEdges_data() {
            return [
                { tag: "y 0, times 0, x 255, fire time 0", cursor: 1, x: 255, y: "0", times: "0",
                  fireTime: "0", firePeriod: "10" },
                { tag: "y 127 under cursor return, times 1, x 0, fire time 255", cursor: 1, x: 0,
                  y: "127", times: "1", fireTime: "255", firePeriod: "100" },
                { tag: "y 127, times 127 without cursor return", cursor: 0, x: 255, y: "127",
                  times: "127", fireTime: "1", firePeriod: "11" },
                { tag: "y 0, times 127 under cursor return", cursor: 1, x: 1, y: "0",
                  times: "127", fireTime: "0", firePeriod: "99" }
            ];
        }

        // What is typed is stored, sent, and shown again after reopening the page, and the
        // reopened page sends the very same bytes.
        function test_roundTripEdges(data) {
            start(data.cursor, data.x);
            mouseClick(child("fireKey2"));
            compare([page.gameNo, page.gunNo], [1, 11]);
            typeInto(child("yInput"), data.y);
            typeInto(child("timesInput"), data.times);
            typeInto(child("fireTimeInput"), data.fireTime);
            typeInto(child("firePeriodInput"), data.firePeriod);
            verify(page.unsaved);
            var want = { y: data.y, times: data.times, fireTime: data.fireTime,
                         firePeriod: data.firePeriod, x: data.x, name: "g1w11", game: 1,
                         weapon: 11 };
            compare(fields(), want);

            var sent = applyAndRead();
            compare(sent, [data.cursor, Number(data.times), data.x, wireY(Number(data.y)), 2]);
            verify(!page.unsaved);
            compare(ui_View.getGundata(1).slice(77, 84),
                    ["g1w11", "11", String(data.x), data.y, data.times, "1", String(data.cursor)]);
            compare(storedSlot(2), ["1", "11", data.fireTime, data.firePeriod]);

            reopen(2);
            compare(fields(), want);
            verify(!page.unsaved);
            compare(applyAndRead(), sent);
        }

        function test_firePeriodBelowRangeIsNotCommitted() {
            start(1);
            typeInto(child("firePeriodInput"), "5");
            compare(child("firePeriodInput").inputValue, "10");
            typeInto(child("fireTimeInput"), "300");
            verify(Number(child("fireTimeInput").inputValue) <= 255);
            applyByLabel();
            compare(storedSlot(0), ["0", "0", "255", "10"]);
        }

        function test_slotLoadsItsGameAndWeapon() {
            start(1);
            mouseClick(child("fireKey1"));
            compare(child("fireKey").selectIndex, 1);
            compare(page.gameNo, 2);
            compare(page.gunNo, 7);
            compare(child("yInput").inputValue, "12");
            compare(child("timesInput").inputValue, "2");
            compare(child("fireTimeInput").inputValue, "30");
            compare(child("firePeriodInput").inputValue, "40");
            verify(String(child("weaponPicture").source).endsWith("/gun/2/7.png"));
            compare(child("nameInput").text, "g2w7");

            mouseClick(child("fireKey2"));
            compare([page.gameNo, page.gunNo], [1, 11]);
            compare(child("firePeriodInput").inputValue, "100");
            mouseClick(child("fireKey0"));
            compare([page.gameNo, page.gunNo], [0, 0]);
        }

        // Apply stores every game whole and the chosen slot, then asks for the key matrix, then
        // sends the weapon's values; a name holding the list separator survives the file.
        function test_applyStoresAllGamesAndTheSlot() {
            start(1);
            mouseClick(child("fireKey2"));
            typeInto(child("yInput"), "40");
            var name = child("nameInput");
            mouseClick(name);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_Backspace);
            typeText("AK, 2");
            keyClick(Qt.Key_Return);
            page.chooseGame(2);
            page.chooseWeapon(3);
            name.text = "";
            mouseClick(name);
            keyClick(Qt.Key_Return);
            compare(findChild(page, "namePlaceholder").visible, true);
            typeInto(child("fireTimeInput"), "25");
            typeInto(child("firePeriodInput"), "60");

            // The key matrix reads the slots from the file, so the slot is stored before it is
            // asked for.
            var slotAtReset = [];
            var atReset = function () { slotAtReset = storedSlot(2); };
            page.resetKeyMatrix.connect(atReset);
            resetSpy.clear();
            applyByLabel();
            page.resetKeyMatrix.disconnect(atReset);
            compare(resetSpy.count, 1);
            compare(slotAtReset, ["2", "3", "25", "60"]);

            var expected = [];
            for (var g = 0; g < 3; ++g) {
                var values = [];
                for (var k = 0; k < 12; ++k) {
                    var w = ["g" + g + "w" + k, String(k), String(k), String(5 + k), "2", "1", "1"];
                    if (g === 1 && k === 11)
                        w = ["AK, 2", "11", "11", "40", "2", "1", "1"];
                    if (g === 2 && k === 3)
                        w[0] = "";
                    values = values.concat(w);
                }
                compare(ui_View.getGundata(g), values, "game " + g);
            }
            compare(storedSlot(2), ["2", "3", "25", "60"]);
            compare(storedSlot(0), ["0", "0", "0", "10"]);
        }

        // Every picture the page shows loads in both skins, and no two weapons of a game share a
        // picture.
        function test_picturesOfBothSkins() {
            var settings = findChild(scene.item, "_Page_Globalsetting");
            var grid = child("weaponGrid");
            for (var skin = 1; skin <= 2; ++skin) {
                settings.skin_No = skin;
                for (var g = 0; g < 3; ++g) {
                    page.chooseGame(g);
                    var seen = {};
                    for (var k = 0; k < 12; ++k) {
                        var frame = child("gunFrame" + k);
                        var pictures = [frame, frame.children[0]];
                        for (var p of pictures)
                            tryCompare(p, "status", Image.Ready, 3000, String(p.source));
                        var file = String(frame.children[0].source).replace("file:", "");
                        var bytes = backend.readFile(file);
                        verify(bytes.length > 0, file);
                        verify(seen[bytes] === undefined, file + " repeats " + seen[bytes]);
                        seen[bytes] = file;
                    }
                }
                var named = [child("weaponPicture"), child("gridButton"), child("fireKey"),
                             child("fireKey0"), child("fireKey1")];
                for (var item of named)
                    tryCompare(item, "status", Image.Ready, 3000, String(item.source));
            }
            settings.skin_No = 1;
            page.chooseGame(0);
        }

        // Files cut short or holding garbage leave every input with a number.
        function test_shortStoredListsGiveDefinedInputs() {
            backend.writeFile("modules/gun/gunData0.bin",
                              "[gunData]\n0=VECTOR, 0, 0, 9, 1, 1, 1\n1=MICRO, 1\n2=x, y, z\n");
            backend.writeFile("modules/gun/gunData1.bin", "[gunData]\n");
            backend.writeFile("modules/gun/gunData2.bin", "garbage");
            writeSlots([[1], ["x", "y"]]);
            page.initUI();
            var game0Names = ["VECTOR", "MICRO", "TMX", "UNP9", "AKM", "M16A4", "Mini14", "SCAR-L",
                              "", "", "", ""];
            for (var slot = 0; slot < 3; ++slot) {
                mouseClick(child("fireKey" + slot));
                for (var g = 0; g < 3; ++g) {
                    page.chooseGame(g);
                    for (var k = 0; k < 12; ++k) {
                        page.chooseWeapon(k);
                        for (var field of ["yInput", "timesInput", "fireTimeInput", "firePeriodInput"])
                            verify(/^[0-9]+$/.test(child(field).inputValue), field + " " + child(field).inputValue);
                        // The stored names, else the defaults (the store joins the short
                        // lines, so "x" falls into MICRO's values); no usable x offset anywhere.
                        compare(child("nameInput").text, g === 0 ? game0Names[k] : "");
                        compare(page.xOffset, 0);
                    }
                }
            }
            page.chooseGame(0);
            page.chooseWeapon(0);
            compare(child("yInput").inputValue, "9");
            page.apply();
            compare(ui_View.getGundata(1).length, 84);
        }
    }
}
