import QtQuick
import QtTest
import "scenestart.js" as SceneStart
import R8.Backend

// Each page as a keyboard and screen-reader user meets it, on the real back end and its English
// strings: Tab walks every control of the page in reading order, and each control it reaches
// has a name. Pointer-only controls and unnamed fields are what this catches.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        id: testCase
        name: "KeyboardWalk"
        when: windowShown

        property var host: null

        function initTestCase() {
            verify(SceneStart.showPage(this, scene.item, 0) !== null);
            host = findChild(scene.item, "main_R8");
            var names = ui_View.getMacroIniNames();
            for (var i = 0; i < names.length; ++i)
                ui_View.deleteMacroIni(String(names[i]).slice(0, -4));
        }

        function cleanup() {
            compare(backend.qmlWarnings(), []);
        }

        function show(index) {
            var area = findChild(scene.item, "pageArea");
            var slideIn = findChild(scene.item, "slideIn");
            var slideOut = findChild(scene.item, "slideOut");
            if (area.curID !== index)
                host.show(index);
            tryVerify(() => area.curID === index && !slideIn.running && !slideOut.running
                      && area.contentX === 0, 10000, "page " + index + " shown");
            var page = findChild(scene.item, "page" + index);
            verify(page !== null && page.visible);
            return page;
        }

        function inside(item, ancestor) {
            for (var p = item; p; p = p.parent) {
                if (p === ancestor)
                    return true;
            }
            return false;
        }

        // The names of the page's controls in the order Tab reaches them, from the last entry
        // of the function menu on; each must be named.
        function walk(page) {
            var start = findChild(findChild(scene.item, "funcMenu"), "funcButton4");
            var names = [];
            var item = start.nextItemInFocusChain(true);
            for (var n = 0; n < 200 && item && item !== start; ++n) {
                if (inside(item, page)) {
                    var name = String(item.Accessible.name).trim();
                    verify(name !== "", "a control with no name: " + item + " "
                           + item.objectName + " at " + JSON.stringify(item.mapToItem(null, 0, 0)));
                    names.push(name);
                }
                item = item.nextItemInFocusChain(true);
            }
            // Shift+Tab walks the same controls backwards.
            var back = [];
            item = start.nextItemInFocusChain(false);
            for (n = 0; n < 200 && item && item !== start; ++n) {
                if (inside(item, page))
                    back.unshift(String(item.Accessible.name).trim());
                item = item.nextItemInFocusChain(false);
            }
            compare(back, names, "Shift+Tab walks the same controls back");
            return names;
        }

        // The key page in each function category: the key, the category, the category's own
        // controls from top to bottom, then the page's buttons.
        function test_keyPage_data() {
            var f = KeyCodes;
            var press = "KEY【 PRESS ANY 】";
            return [
                { tag: "keyboard", category: f.CategoryKeyboard, controls: [press] },
                { tag: "mouse", category: f.CategoryMouse, controls: ["MOUSE"] },
                { tag: "media", category: f.CategoryMedia, controls: ["MEDIA"] },
                { tag: "combo", category: f.CategoryCombo, controls: ["COMBO KEY", press, press] },
                { tag: "macro", category: f.CategoryMacro,
                  controls: ["MACRO", "NORMAL PLAY", "TIMES", "ALWAYS REPEAT", "REPEAT ON PRESSED"] },
                { tag: "fire", category: f.CategoryFire,
                  controls: ["MOUSE", "MOUSE", "KEYBOARD", "FIRE times", "SPEED"] },
                { tag: "gun switch", category: f.CategoryGun, controls: ["GUN KEY"] }
            ];
        }

        function test_keyPage(data) {
            var page = show(0);
            page.chooseCategory(data.category);
            compare(walk(page), ["KEY", "KEY FUNCTION"].concat(data.controls, ["DEFAULT", "APPLY"]));
        }

        // The other pages, read column by column: the macro page with a macro of one step (the
        // step's own buttons once it is chosen), the press-gun page with a default preset (times
        // is then not offered).
        function test_otherPages_data() {
            return [
                { tag: "macro", page: 1,
                  controls: ["Add MACRO", "DELETE MACRO", "MACRO", "MOUSE【 LEFT 】",
                             "Add MOUSE", "KEY【 PRESS ANY 】", "DELAY", "Add DELAY", "Record",
                             "ACTION"] },
                { tag: "macro, a step chosen", page: 1, step: true,
                  controls: ["Add MACRO", "DELETE MACRO", "MACRO", "DELETE", "CUT", "COPY",
                             "MOUSE【 LEFT 】", "Add MOUSE", "KEY【 PRESS ANY 】", "DELAY",
                             "Add DELAY", "Record", "ACTION"] },
                { tag: "lighting", page: 2, controls: ["EFFECTS", "SPEED", "DEFAULT", "APPLY"] },
                { tag: "sensor", page: 3,
                  controls: ["POLLING RATE", "DPI LEVEL", "DPI INDICATOR LED",
                             "DPI INDICATOR LED COLOR", "DEFAULT", "APPLY"] },
                { tag: "press gun", page: 4,
                  controls: ["Weapon", "Weapon name", "FIRE KEY", "DEFAULT VALUE 1", "GAME",
                             "Y ADJUST", "FIRE TIME", "FIRE PERIOD", "APPLY"] }
            ];
        }

        function test_otherPages(data) {
            var page = show(data.page);
            if (data.page === 1 && page.currentName() === "") {
                page.createMacro();
                page.appendStep("         4    [Down]");
            }
            // A list takes the focus once it has laid out an entry.
            if (data.page === 1)
                tryVerify(() => findChild(page, "stepList").activeFocusOnTab, 5000, "the step");
            if (data.step) {
                findChild(page, "stepList").forceActiveFocus(Qt.TabFocusReason);
                keyClick(Qt.Key_Down);
                compare(page.stepIndex, 0);
            }
            compare(walk(page), data.controls);
        }

        // The press-gun page's pointer-made controls from the keyboard: the arrows choose the
        // fire-key slot; the weapon grid opens from its button, the arrows mark a weapon and
        // Return chooses it; Escape closes the grid; either way the focus goes back to the
        // button. Tab then reaches the weapon's name, which Return stores.
        function test_pressGunByKeyboard() {
            var page = show(4);
            page.loadSlot(0);
            var slots = findChild(page, "fireKey");
            slots.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Right);
            compare(page.gun.fireKey, 1);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(page.gun.fireKey, 0, "no slot before the first");

            var button = findChild(page, "gridButton");
            var grid = findChild(page, "weaponGrid");
            button.forceActiveFocus(Qt.TabFocusReason);
            verify(button.opacity > 0, "the button shows while it has the focus");
            keyClick(Qt.Key_Return);
            verify(grid.visible && grid.activeFocus, "the grid opens with the focus");
            var names = page.gun.weaponNames();
            for (var k = 0; k < 12; ++k) {
                compare(findChild(grid, "gunFrame" + k).Accessible.name,
                        names[k] !== "" ? names[k] : "Weapon " + (k + 1));
            }
            var from = page.gunNo;
            var target = from <= 6 ? from + 5 : from - 5;
            keyClick(from <= 6 ? Qt.Key_Down : Qt.Key_Up);
            keyClick(from <= 6 ? Qt.Key_Right : Qt.Key_Left);
            compare(page.gunNo, from, "marking chooses nothing yet");
            keyClick(Qt.Key_Return);
            compare(page.gunNo, target);
            verify(!grid.visible);
            verify(button.activeFocus, "the focus is back on the button");

            keyClick(Qt.Key_Space);
            verify(grid.visible && grid.activeFocus);
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Escape);
            verify(!grid.visible);
            verify(button.activeFocus);
            compare(page.gunNo, target, "Escape chooses nothing");

            keyClick(Qt.Key_Tab);
            var name = findChild(page, "nameInput");
            verify(name.textFocus, "Tab goes on to the weapon's name");
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_Backspace);
            keyClick(Qt.Key_Q);
            keyClick(Qt.Key_Return);
            compare(page.gun.name, "q");
            compare(page.gun.weaponNames()[target], "q");
        }

        // The settings flyout: Tab walks its controls, each named, from the first on. The text's
        // size and colour are set from the keys.
        function test_settings() {
            var up = findChild(scene.item, "upItem");
            var flyout = findChild(scene.item, "_fkGlobalsetting");
            var settings = findChild(scene.item, "_Page_Globalsetting");
            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            var first = findChild(flyout, "skinList");
            tryVerify(() => first !== null && first.visible, 5000, "the settings built");
            var names = [];
            for (var item = first; item && inside(item, flyout) && names.length < 40;
                 item = item.nextItemInFocusChain(true)) {
                var name = String(item.Accessible.name).trim();
                verify(name !== "", "a control with no name: " + item + " " + item.objectName);
                names.push(name);
            }
            compare(names, ["SKIN", "SOUND", "ANIMATED", "LANGUAGE", "BACKGROUND",
                            "RE-APPLY ON RETURN", "APPLICATION PROFILES", "NORMAL", "LARGER",
                            "COLOR", "R", "G", "B", "BRIGHTNESS", "RESET", "APPLY"]);

            var size = settings.sizeIndex;
            var other = findChild(flyout, "sizeChoice" + (1 - size)).parent;
            other.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            compare(settings.sizeIndex, 1 - size);
            // From NORMAL past LARGER, or from LARGER, to the colours.
            for (var tabs = size === 1 ? 2 : 1; tabs > 0; --tabs)
                keyClick(Qt.Key_Tab);
            settings.selectSwatch(0);
            keyClick(Qt.Key_Right);
            compare(settings.selectedColorIndex, 1);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(settings.selectedColorIndex, 0, "no swatch before the first");
            keyClick(Qt.Key_Tab);
            verify(findChild(flyout, "fieldR").focusField, "Tab reaches the red field");
            settings.setSize(size);
            up.isGlobalSettingSelect = false;
            tryCompare(flyout, "visible", false);
        }

        // The indicator light's fixed colours are spoken by name, each the colour it shows.
        function test_fixedColoursSayTheirColour() {
            var page = show(3);
            var colours = [["RED", "#ff0000"], ["GREEN", "#00ff00"], ["BLUE", "#0000ff"],
                           ["MAGENTA", "#ff00ff"], ["CYAN", "#00ffff"], ["YELLOW", "#ffff00"],
                           ["WHITE", "#ffffff"], ["ORANGE", "#ff7f00"]];
            for (var k = 0; k < colours.length; ++k) {
                var fill = findChild(page, "fixedColor" + k);
                verify(fill !== null && fill.visible, "colour " + k);
                compare(String(fill.color), colours[k][1]);
                compare(fill.parent.Accessible.name, colours[k][0]);
            }
        }
    }
}
