import QtQuick
import QtTest
import R8.Backend

// The lighting page on the real back end and the simulated mouse: the effect parameters, the
// stored sliders, the reset that sends nothing, and damaged lists.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        id: tc
        name: "LightingPage"
        when: windowShown

        property var page: null

        function initTestCase() {
            scene.item.initUI();
            scene.item.run();
            tryCompare(findChild(scene.item, "funcMenu"), "x", 8, 10000);
            // The menus' entry animation ends by showing the chosen page (none): ask again
            // until the page stays, also after the animation's time has surely passed.
            var pageArea = findChild(scene.item, "pageArea");
            var host = findChild(scene.item, "main_R8");
            var slideIn = findChild(scene.item, "slideIn");
            var slideOut = findChild(scene.item, "slideOut");
            var shown = function() {
                if (slideIn.running || slideOut.running)
                    return false;
                if (pageArea.curID !== 2) {
                    host.show(2);
                    return false;
                }
                return pageArea.contentX === 0;
            };
            for (var round = 0; round < 2; ++round) {
                tryVerify(shown, 10000, "page 2 shown");
                wait(2 * scene.item.animation_speed);
            }
            verify(shown(), "page 2 stays");
            page = findChild(scene.item, "page2");
            verify(page.visible, "page shown");
        }

        function init() {
            backend.clearCommands();
        }

        function cleanup() {
            compare(backend.qmlWarnings(), []);
        }

        // The commands that set something: each apply is read back a moment later (the save's
        // outcome), so reads may follow a test's apply; they change nothing.
        function setCommands() {
            return backend.commands().filter(function(c) { return c.code > 0 && c.code < 0x80; });
        }

        // Set commands run on the pool: wait until the mouse has taken `count` of `code`, with
        // the data phase of those that carry one.
        function waitCommands(code, count) {
            var withData = code === 0x10 || code === 0x11;
            var found = [];
            tryVerify(function() {
                found = backend.commands().filter(function(c) {
                    return c.code === code && (!withData || c.data.length > 0);
                });
                return found.length >= count;
            }, 5000, "command " + code.toString(16));
            return found;
        }

        function list(values) {
            var out = [];
            for (var i = 0; i < values.length; ++i)
                out.push(Number(values[i]));
            return out;
        }

        function profileList(key) {
            return list(String(backend.readSetting("modules/setting/p1.bin", key)).split(","));
        }

        // The store writes the profile file from the event loop: wait for it, then compare.
        function compareProfile(key, expected, slice) {
            var read = function() {
                var l = profileList(key);
                return slice ? l.slice(slice[0], slice[1]) : l;
            };
            tryVerify(function() { return JSON.stringify(read()) === JSON.stringify(expected); },
                      3000, key);
            compare(read(), expected, key);
        }

        function test_option1_data() {
            return [
                { tag: "OFF keeps the brightness", effect: 0, brightness: 5, speed: 0, option1: 5 },
                { tag: "OFF at 0", effect: 0, brightness: 0, speed: 7, option1: 0 },
                { tag: "STATIC 0", effect: 1, brightness: 0, speed: 3, option1: 1 },
                { tag: "STATIC 3", effect: 1, brightness: 3, speed: 0, option1: 5 },
                { tag: "STATIC 7", effect: 1, brightness: 7, speed: 0, option1: 10 },
                { tag: "BREATHING 7", effect: 2, brightness: 0, speed: 7, option1: 1 },
                { tag: "BREATHING 3", effect: 2, brightness: 7, speed: 3, option1: 3 },
                { tag: "BREATHING 0", effect: 2, brightness: 7, speed: 0, option1: 5 },
                { tag: "NEON 0", effect: 3, brightness: 7, speed: 0, option1: 1 },
                { tag: "NEON 4", effect: 3, brightness: 2, speed: 4, option1: 18 },
                { tag: "NEON 7", effect: 3, brightness: 7, speed: 7, option1: 30 }
            ];
        }

        // The parameter reaches the mouse, and the sliders' steps are kept in the profile.
        function test_option1(data) {
            compare(LightEffects.option1(data.effect, data.brightness, data.speed), data.option1);
            page.setEffect(data.effect);
            page.brightnessStep = data.brightness;
            page.speedStep = data.speed;
            page.pageApply();
            var sent = waitCommands(0x0D, 1);
            compare(sent[0].block.slice(1, 4), [data.effect, data.option1, 2]);
            var memory = backend.mouse();
            compare([memory.ledEffect, memory.ledOption1, memory.ledOption2],
                    [data.effect, data.option1, 2]);
            compareProfile("color_R8/ledEffect", [data.effect, data.brightness, data.speed]);
            waitCommands(0x10, 1); // the palette follows the effect: not into the next test
        }

        function test_effectEnablesItsSlider_data() {
            return [
                { tag: "OFF", effect: 0, speed: false, brightness: false, label: "OFF" },
                { tag: "STATIC", effect: 1, speed: false, brightness: true, label: "STATIC" },
                { tag: "BREATHING", effect: 2, speed: true, brightness: false, label: "BREATHING" },
                { tag: "NEON", effect: 3, speed: true, brightness: false, label: "NEON" }
            ];
        }

        // Chosen from the list as a user does: the list shows the effect, its slider wakes up.
        function test_effectEnablesItsSlider(data) {
            var effects = findChild(page, "effectList");
            mouseClick(effects);
            tryCompare(effects, "isSelect", true, 5000);
            mouseClick(effects, effects.width / 2, 23 * (data.effect + 1) + 10);
            tryCompare(effects, "isSelect", false, 5000);
            compare(page.effect, data.effect);
            compare(findChild(effects, "headText").text, data.label);
            compare(findChild(page, "speedSlider").enabled, data.speed);
            compare(findChild(page, "brightnessSlider").enabled, data.brightness);
            compare(setCommands(), []);
        }

        // OFF is labelled with the language's plain "OFF", not its "LED POWER ON".
        function test_offLabelSaysOff() {
            var settings = findChild(scene.item, "_Page_Globalsetting");
            var strings = scene.item.globalSetting_stringList.slice();
            strings[32] = "AUS";
            strings[87] = "LED AN";
            strings[20] = "NEON X";
            settings._StringList = strings;
            page.translateStrings();
            page.setEffect(0);
            compare(findChild(findChild(page, "effectList"), "headText").text, "AUS");
            page.setEffect(3);
            compare(findChild(findChild(page, "effectList"), "headText").text, "NEON X");
            settings._StringList = settings.defaultStringList;
            page.translateStrings();
        }

        function test_resetShowsBreathingAndSendsNothing() {
            page.setEffect(3);
            page.brightnessStep = 1;
            page.speedStep = 2;
            page.pageApply();
            waitCommands(0x0D, 1);
            waitCommands(0x10, 1); // the apply sends the palette too, after the effect
            backend.clearCommands();

            mouseClick(findChild(page, "btnPageReset"));
            verify(page.unsaved);
            compare(page.effect, 2);
            compare(findChild(page, "speedSlider").currentIndex, 7);
            compare(findChild(page, "brightnessSlider").currentIndex, 7);
            wait(300);
            compare(setCommands(), []);
            compare(backend.mouse().ledEffect, 3);
            compareProfile("color_R8/ledEffect", [3, 1, 2]);

            // The profile still holds the applied effect, and a refresh shows it again.
            page.refreshUI();
            compare([page.effect, page.brightnessStep, page.speedStep], [3, 1, 2]);
            compare(findChild(page, "speedSlider").currentIndex, 2);
        }

        // The sliders' ends of each effect: sent, the page shown anew from the profile after a
        // reset put other choices on show, and sent again, fields and bytes compared each way.
        function test_effectEdgesRoundTrip_data() {
            return [
                { tag: "OFF 0", effect: 0, brightness: 0, speed: 7, option1: 0, label: "OFF" },
                { tag: "OFF 7", effect: 0, brightness: 7, speed: 0, option1: 7, label: "OFF" },
                { tag: "STATIC 0", effect: 1, brightness: 0, speed: 0, option1: 1, label: "STATIC" },
                { tag: "STATIC 7", effect: 1, brightness: 7, speed: 7, option1: 10, label: "STATIC" },
                { tag: "BREATHING 0", effect: 2, brightness: 0, speed: 0, option1: 5,
                  label: "BREATHING" },
                { tag: "BREATHING 7", effect: 2, brightness: 0, speed: 7, option1: 1,
                  label: "BREATHING" },
                { tag: "NEON 0", effect: 3, brightness: 7, speed: 0, option1: 1, label: "NEON" },
                { tag: "NEON 7", effect: 3, brightness: 0, speed: 7, option1: 30, label: "NEON" }
            ];
        }

        function test_effectEdgesRoundTrip(data) {
            page.setEffect(data.effect);
            page.brightnessStep = data.brightness;
            page.speedStep = data.speed;
            page.pageApply();
            var bytes = [data.effect, data.option1, 2];
            compare(waitCommands(0x0D, 1)[0].block.slice(1, 4), bytes);
            var memory = backend.mouse();
            compare([memory.ledEffect, memory.ledOption1, memory.ledOption2], bytes);
            compareProfile("color_R8/ledEffect", [data.effect, data.brightness, data.speed]);
            waitCommands(0x10, 1);

            page.pageReset();
            page.setEffect((data.effect + 1) % 4);
            page.refreshUI();
            compare([page.effect, page.brightnessStep, page.speedStep],
                    [data.effect, data.brightness, data.speed]);
            compare(findChild(findChild(page, "effectList"), "headText").text, data.label);
            compare(findChild(page, "brightnessSlider").currentIndex, data.brightness);
            compare(findChild(page, "speedSlider").currentIndex, data.speed);
            backend.clearCommands();
            page.pageApply();
            compare(waitCommands(0x0D, 1)[0].block.slice(1, 4), bytes);
            waitCommands(0x10, 1);
        }

        // An effect the mouse does not have (a damaged profile) is shown and sent as OFF, whose
        // option is the brightness step, never a byte made from the unknown index.
        function test_unknownEffectIsSentAsOff() {
            backend.writeSettingList("modules/setting/p1.bin", "color_R8/ledEffect", ["9", "3", "5"]);
            page.refreshUI();
            compare([page.effect, page.brightnessStep, page.speedStep], [0, 3, 5]);
            backend.clearCommands();
            page.pageApply();
            compare(waitCommands(0x0D, 1)[0].block.slice(1, 4), [0, 3, 2]);
            compareProfile("color_R8/ledEffect", [0, 3, 5]);
            waitCommands(0x10, 1);
        }

        // Black and white in the light's palette reach the mouse and come back.
        function test_paletteEdgesRoundTrip() {
            var wire = [];
            for (var k = 0; k < 8; ++k) {
                var c = k % 2 ? 255 : 0;
                page.colorGroup.setCurIndex(k);
                page.colorGroup.setRGB(2, c, c, c);
                wire.push(c, c, c);
            }
            page.pageApply();
            compare(list(waitCommands(0x10, 1)[0].data).slice(0, 24), wire);
            compare(list(backend.mouse().colorTable0), wire);
            compareProfile("color_R8/type0", wire);

            for (k = 0; k < 8; ++k)
                page.colorGroup.modColors.set(k, { "clrR": 1, "clrG": 2, "clrB": 3 });
            page.refreshUI();
            for (k = 0; k < 8; ++k) {
                var cell = page.colorGroup.modColors.get(k);
                compare([cell.clrR, cell.clrG, cell.clrB], wire.slice(3 * k, 3 * k + 3), "cell " + k);
            }
            backend.clearCommands();
            page.pageApply();
            compare(list(waitCommands(0x10, 1)[0].data).slice(0, 24), wire);
        }

        // Damaged palette values show and go out as the nearest colour value, not as their
        // low 8 bits (300 would be 44).
        function test_damagedPaletteValues() {
            var stored = ["300", "-5", "x"];
            for (var i = 3; i < 24; ++i)
                stored.push(String(i));
            backend.writeSettingList("modules/setting/p1.bin", "color_R8/type0", stored);
            page.refreshUI();
            var cell = page.colorGroup.modColors.get(0);
            compare([cell.clrR, cell.clrG, cell.clrB], [255, 0, 0]);
            page.pageApply();
            compare(list(waitCommands(0x10, 1)[0].data).slice(0, 6), [255, 0, 0, 3, 4, 5]);
        }

        // Lists of the wrong length from the profile leave the page as it is.
        function test_wrongLengthListsIgnored() {
            var rgb = [];
            for (var i = 0; i < 24; ++i)
                rgb.push(i);
            ui_View.ui_10H_SetLED8StageColor(0, rgb);
            ui_View.ui_0DH_SetRGBLedEffect(1, 10, 2, [1, 6, 3]);
            waitCommands(0x0D, 1);
            page.refreshUI();
            ui_View.ui_10H_SetLED8StageColor(0, rgb.slice(0, 23));
            ui_View.ui_0DH_SetRGBLedEffect(3, 1, 2, [3, 0]);
            waitCommands(0x0D, 2);
            page.refreshUI();
            compare([page.effect, page.brightnessStep, page.speedStep], [1, 6, 3]);
            var cell = page.colorGroup.modColors.get(7);
            compare([cell.clrR, cell.clrG, cell.clrB], [21, 22, 23]);
        }
    }
}
