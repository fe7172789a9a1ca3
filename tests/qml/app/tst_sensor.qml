import QtQuick
import QtTest
import R8.Backend

// The sensor page on the real back end and the simulated mouse: DPI codes per sensor type,
// report rate, stages, indicator colours, and the reset that keeps every stage on.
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
        name: "SensorPage"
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
                if (pageArea.curID !== 3) {
                    host.show(3);
                    return false;
                }
                return pageArea.contentX === 0;
            };
            for (var round = 0; round < 2; ++round) {
                tryVerify(shown, 10000, "page 3 shown");
                wait(2 * scene.item.animation_speed);
            }
            verify(shown(), "page 3 stays");
            page = findChild(scene.item, "page3");
            verify(page.visible, "page shown");
        }

        // Every test starts from a 3050 with RGB indicator colours, eight stages and the
        // profile's DPI stages and colours at their defaults.
        function init() {
            backend.setSensorType(0);
            backend.setLogoLedWorks(false);
            backend.setDpiStageCount(8);
            page.initUI();
            backend.clearCommands();
            page.pageReset();
            page.pageApply();
            ui_View.ui_10H_SetLED8StageColor(2, [0, 1, 2, 3, 4, 5, 6, 7]);
            waitCommands(0x10, 2);
            page.initUI();
            waitForRendering(page);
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

        function clickChild(parentItem, name) {
            var item = findChild(parentItem, name);
            verify(item !== null, name);
            mouseClick(item);
        }

        // Each row: the sensor type, eight stage values and the codes the mouse must hold.
        function test_dpiCodes_data() {
            return [
                { tag: "3050 low", type: 0, values: [250, 500, 750, 1000, 1250, 1500, 1750, 2000],
                  codes: [0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08] },
                { tag: "3050 doubled", type: 0, values: [2500, 3000, 3500, 4000, 0, 0, 0, 0],
                  codes: [0x45, 0x46, 0x47, 0x48, 0x80, 0x80, 0x80, 0x80] },
                { tag: "3320 low", type: 1, values: [500, 1000, 1750, 2000, 2500, 3000, 3500, 0],
                  codes: [0x02, 0x04, 0x07, 0x08, 0x0A, 0x0C, 0x0E, 0x80] },
                { tag: "3320 doubled, 1500 not offered", type: 1,
                  values: [4000, 5000, 6000, 7000, 1500, 0, 0, 0],
                  codes: [0x48, 0x4A, 0x4C, 0x4E, 0x80, 0x80, 0x80, 0x80] },
                { tag: "5050", type: 2, values: [250, 500, 750, 1000, 1250, 1500, 1750, 2000],
                  codes: [0x02, 0x04, 0x06, 0x08, 0x0A, 0x46, 0x47, 0x48] },
                { tag: "5050 high", type: 2, values: [2500, 2750, 3000, 0, 0, 0, 0, 0],
                  codes: [0x4A, 0x4B, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80] },
                { tag: "3325 defaults", type: 3, values: [1000, 2000, 4000, 8000, 0, 0, 0, 0],
                  codes: [0x09, 0x13, 0x27, 0x67, 0x80, 0x80, 0x80, 0x80] },
                { tag: "3325 middle", type: 3, values: [600, 800, 1200, 1600, 2400, 2800, 3200, 3600],
                  codes: [0x05, 0x07, 0x0B, 0x0F, 0x17, 0x1B, 0x1F, 0x23] },
                { tag: "3325 high", type: 3, values: [4500, 5000, 6000, 7000, 10000, 500, 0, 0],
                  codes: [0x2C, 0x31, 0x5D, 0x62, 0x71, 0x80, 0x80, 0x80] },
                { tag: "unknown sensor", type: 7, values: [1000, 2000, 4000, 8000, 0, 0, 0, 0],
                  codes: [0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80] }
            ];
        }

        function test_dpiCodes(data) {
            compare(DpiCodes.encodeStages(data.type, data.values), data.codes);
            // Every code the table gives decodes back by the bit rule.
            for (var i = 0; i < 8; ++i) {
                var expected = data.codes[i] === 0x80 ? 0 : data.values[i];
                compare(DpiCodes.decode(data.type, data.codes[i]), expected, "stage " + (i + 1));
                if (expected > 0)
                    verify(DpiCodes.menuValues(data.type).indexOf(expected) > 0, "in the menu");
            }

            backend.setSensorType(data.type);
            page.initUI();
            page.dpiGroup.valueForIndex = data.values;
            page.sendDpi();
            var sent = waitCommands(0x11, 1);
            compare(sent[0].block[1], 8, "the mouse's stage count");
            compare(list(sent[0].data).slice(0, 8), data.codes);
            compare(list(backend.mouse().dpiCodes), data.codes);
            compareProfile("sensor/dpi_R8", data.values);
        }

        // Per sensor type: its menu, and a reset that leaves every default stage on. The shipped
        // defaults hold one set of values; a sensor that does not offer all of them gets its
        // own default stages instead.
        function test_sensorTypes_data() {
            return [
                { tag: "3050", type: 0, menuCount: 13, last: 4000,
                  reset: [500, 1000, 1500, 2000, 0, 0, 0, 0] },
                { tag: "3320", type: 1, menuCount: 12, last: 7000,
                  reset: [1000, 2500, 3500, 7000, 0, 0, 0, 0] },
                { tag: "5050", type: 2, menuCount: 11, last: 2750,
                  reset: [500, 1000, 1500, 2000, 0, 0, 0, 0] },
                { tag: "3325", type: 3, menuCount: 18, last: 10000,
                  reset: [1000, 2000, 4000, 8000, 0, 0, 0, 0] },
                { tag: "unknown", type: 4, menuCount: 0, last: undefined,
                  reset: [0, 0, 0, 0, 0, 0, 0, 0] }
            ];
        }

        function test_sensorTypes(data) {
            backend.setSensorType(data.type);
            page.initUI();
            var group = page.dpiGroup;
            compare(group.menuCounter, data.menuCount);
            if (data.menuCount > 0) {
                compare(group.valueForMenuIndex[0], 0);
                compare(group.valueForMenuIndex[data.menuCount - 1], data.last);
            }
            backend.clearCommands();

            page.pageReset();
            compare(list(group.valueForIndex), data.reset);
            // A reset shows the defaults; they wait for apply like every other choice.
            verify(page.unsaved);
            wait(200);
            compare(setCommands(), []);
            page.pageApply();
            verify(!page.unsaved);
            var sent = waitCommands(0x11, 1);
            var codes = list(sent[0].data).slice(0, 8);
            compare(codes, DpiCodes.encodeStages(data.type, data.reset));
            if (data.menuCount > 0) {
                for (var i = 0; i < 4; ++i)
                    verify(codes[i] !== 0x80, "stage " + (i + 1) + " stays on");
            }
            compareProfile("sensor/dpi_R8", data.reset);
            // The shipped stage and rate are shown and went with the apply.
            compare(group.currentIndex, 1);
            compare(page.rateGroup.currentIndex, 2);
            compare(waitCommands(0x10, 1).length, 1);
            compare(waitCommands(0x0B, 1)[0].block[1], 2);
            compare(waitCommands(0x01, 1)[0].block[1], 2);
        }

        // A stage chosen in a cell's menu is shown and marks the page; apply sends it and the
        // profile records it. The profile holds the 3050's stages, which a 3325 does not offer,
        // so the page shows the 3325's own.
        function test_menuChoiceWaitsForApply() {
            backend.setSensorType(3);
            page.initUI();
            var group = page.dpiGroup;
            var arrow = findChild(group, "arrow2");
            mouseClick(arrow);
            var menu = findChild(group, "valueMenu");
            tryCompare(menu, "opacity", 1, 5000);
            // Entry 17 of the 3325's menu is 10000.
            clickChild(menu, "menuEntry17");
            compare(list(group.valueForIndex), [1000, 2000, 10000, 8000, 0, 0, 0, 0]);
            verify(page.unsaved);
            wait(200);
            compare(backend.commands().filter(function(c) { return c.code === 0x11; }), []);
            clickChild(page, "btnPageApply");
            verify(!page.unsaved);
            var sent = waitCommands(0x11, 1);
            compare(list(sent[0].data).slice(0, 8), [0x09, 0x13, 0x71, 0x67, 0x80, 0x80, 0x80, 0x80]);
            compareProfile("sensor/dpi_R8", [1000, 2000, 10000, 8000, 0, 0, 0, 0]);
            tryCompare(menu, "visible", false, 5000);
        }

        function test_rateCell_data() {
            return [
                { tag: "1000 Hz", rate: 1, cell: 3 },
                { tag: "500 Hz", rate: 2, cell: 2 },
                { tag: "250 Hz", rate: 4, cell: 1 },
                { tag: "125 Hz", rate: 8, cell: 0 },
                { tag: "lowest bit counts", rate: 6, cell: 2 },
                { tag: "no bit of the four", rate: 0x10, cell: 0 },
                { tag: "bit 7", rate: 0x80, cell: 0 },
                { tag: "no bit at all", rate: 0, cell: 3 }
            ];
        }

        function test_rateCell(data) {
            compare(DpiCodes.rateCell(data.rate), data.cell);
            ui_View.ui_01H_SetReportRate(data.rate);
            page.initUI();
            compare(page.rateGroup.currentIndex, data.cell);
            compare(DpiCodes.rateByte(data.cell), [8, 4, 2, 1][data.cell]);
        }

        // Apply sends what the page shows: rate byte, pointer steps, current stage.
        function test_applySendsRateAndStage() {
            // The 250 Hz cell.
            mouseClick(page.rateGroup, 3 + 77 + 38, 4 + 9);
            mouseClick(findChild(page.dpiGroup, "cell2"));
            clickChild(page, "btnPageApply");
            waitCommands(0x0B, 1);
            compare(waitCommands(0x01, 1)[0].block[1], 4);
            var memory = backend.mouse();
            compare(memory.reportRate, 4);
            compare(memory.dpiStage, 3);
            compareProfile("sensor/reportRate_R8", [4]);
            compareProfile("sensor/stage_R8", [3]);
        }

        function test_stageClamp_data() {
            return [
                { tag: "stage 0", stage: 0, cell: 0 },
                { tag: "stage 3", stage: 3, cell: 2 },
                { tag: "stage 8", stage: 8, cell: 7 },
                { tag: "stage 9", stage: 9, cell: 7 }
            ];
        }

        function test_stageClamp(data) {
            ui_View.ui_0BH_SetCurrentDPIStage(data.stage);
            page.initUI();
            compare(page.dpiGroup.currentIndex, data.cell);
            compare(page.colorGroup.currentIndex, data.cell);
        }

        function test_fourStagesLeaveCellsEmpty() {
            backend.setDpiStageCount(4);
            page.initUI();
            compare(page.dpiGroup.maxStage, 4);
            compare(page.colorGroup.maxStage, 4);
            for (var i = 0; i < 8; ++i) {
                compare(findChild(page.dpiGroup, "cellText" + i).visible, i < 4, "text " + i);
                compare(findChild(page.dpiGroup, "arrow" + i).visible, i < 4, "arrow " + i);
                var cell = findChild(page.colorGroup, "colorCell" + i);
                compare(cell.enabled, i < 4, "colour cell " + i);
                var bar = findChild(cell, "colorBar");
                compare(Qt.colorEqual(bar.color, "transparent"), i >= 4, "bar " + i);
            }
            // A click on an empty cell changes nothing.
            page.dpiGroup.setCurIndex(1);
            mouseClick(findChild(page.dpiGroup, "cell5"));
            compare(page.dpiGroup.currentIndex, 1);
        }

        // The indicator takes fixed-colour numbers where the logo light works, RGB elsewhere.
        function test_colorsByLogoFlag_data() {
            return [ { tag: "fixed colours", logo: true }, { tag: "rgb", logo: false } ];
        }

        function test_colorsByLogoFlag(data) {
            backend.setLogoLedWorks(data.logo);
            page.initUI();
            compare(page.isLogoLedWork, data.logo);
            var palette = findChild(page, "fixedPalette");
            var strip = findChild(page.colorGroup, "colorStrip");
            compare(palette.visible, data.logo);
            compare(strip.visible, !data.logo);
            mouseClick(findChild(page.colorGroup, "colorCell2"));
            backend.clearCommands();

            if (data.logo) {
                clickChild(palette, "fixedColor7");
                verify(page.unsaved);
                page.pageApply();
                var sent = waitCommands(0x10, 1);
                compare(sent[0].block[1], 2);
                compare(list(sent[0].data).slice(0, 4), [0x10, 0x37, 0x54, 0x76]);
                compare(list(backend.mouse().colorTable2), [0x10, 0x37, 0x54, 0x76]);
                compareProfile("color_R8/type2", [0, 1, 7, 3, 4, 5, 6, 7]);
            } else {
                // x 50 of 200 is level 2 (red to yellow) at 0.01: (252, 255, 0).
                mouseClick(strip, 50, strip.height / 2);
                verify(page.unsaved);
                page.pageApply();
                var first = waitCommands(0x10, 1);
                compare(first[0].block[1], 1);
                compare(list(first[0].data).slice(6, 9), [252, 255, 0]);
                // Then blue typed into its field.
                mouseClick(findChild(page.colorGroup, "fieldB"));
                keyClick(Qt.Key_A, Qt.ControlModifier);
                keyClick(Qt.Key_4);
                keyClick(Qt.Key_2);
                keyClick(Qt.Key_Return);
                page.pageApply();
                var second = waitCommands(0x10, 2);
                compare(list(second[1].data).slice(0, 24),
                        [255, 0, 0, 0, 0, 255, 252, 255, 42, 255, 0, 255,
                         255, 255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0]);
                compare(list(backend.mouse().colorTable1).slice(6, 9), [252, 255, 42]);
                compareProfile("color_R8/type1", [252, 255, 42], [6, 9]);
            }
        }

        // The first and last value of each sensor's menu: saved, the page shown anew from the
        // profile and applied again, with the fields and the codes on the wire compared each way.
        function test_dpiEdgesRoundTrip_data() {
            return [
                { tag: "3050", type: 0, first: 250, last: 4000, codes: [0x01, 0x48] },
                { tag: "3320", type: 1, first: 500, last: 7000, codes: [0x02, 0x4E] },
                { tag: "5050", type: 2, first: 250, last: 2750, codes: [0x02, 0x4B] },
                { tag: "3325", type: 3, first: 600, last: 10000, codes: [0x05, 0x71] }
            ];
        }

        function test_dpiEdgesRoundTrip(data) {
            backend.setSensorType(data.type);
            page.initUI();
            var values = [data.first, data.last, 0, 0, 0, 0, 0, data.last];
            var codes = [data.codes[0], data.codes[1], 0x80, 0x80, 0x80, 0x80, 0x80, data.codes[1]];
            page.dpiGroup.valueForIndex = values;
            page.dpiGroup.setCurIndex(7);
            backend.clearCommands();
            page.pageApply();
            compare(list(waitCommands(0x11, 1)[0].data).slice(0, 8), codes);
            compare(list(backend.mouse().dpiCodes), codes);
            compare(waitCommands(0x0B, 1)[0].block[1], 8);
            compareProfile("sensor/dpi_R8", values);
            waitCommands(0x10, 1);

            page.pageReset(); // other values on show, nothing sent
            page.initUI();
            compare(list(page.dpiGroup.valueForIndex), values);
            compare(page.dpiGroup.currentIndex, 7);
            for (var i = 0; i < 8; ++i)
                compare(findChild(page.dpiGroup, "cellText" + i).text,
                        values[i] > 0 ? String(values[i]) : "×", "cell " + i);
            backend.clearCommands();
            page.pageApply();
            compare(list(waitCommands(0x11, 1)[0].data).slice(0, 8), codes);
            waitCommands(0x10, 1); // the colours go last: not into the next test
        }

        // Every rate cell: the byte on the wire and in the mouse, and the cell shown again.
        function test_reportRateRoundTrip_data() {
            return [
                { tag: "125 Hz", cell: 0, rate: 8 },
                { tag: "250 Hz", cell: 1, rate: 4 },
                { tag: "500 Hz", cell: 2, rate: 2 },
                { tag: "1000 Hz", cell: 3, rate: 1 }
            ];
        }

        function test_reportRateRoundTrip(data) {
            mouseClick(page.rateGroup, 3 + 77 * data.cell + 38, 4 + 9);
            compare(page.rateGroup.currentIndex, data.cell);
            page.pageApply();
            compare(waitCommands(0x01, 1)[0].block[1], data.rate);
            compare(backend.mouse().reportRate, data.rate);
            compareProfile("sensor/reportRate_R8", [data.rate]);
            waitCommands(0x10, 1);

            page.rateGroup.setCurIndex((data.cell + 1) % 4);
            page.initUI();
            compare(page.rateGroup.currentIndex, data.cell);
            backend.clearCommands();
            page.pageApply();
            compare(waitCommands(0x01, 1)[0].block[1], data.rate);
            waitCommands(0x10, 1);
        }

        // Black and white stage colours, and the first and last fixed colour, come back as
        // they were sent.
        function test_colorEdgesRoundTrip() {
            var rgb = [[0, 0, 0], [255, 255, 255]];
            for (var k = 0; k < 8; ++k) {
                page.colorGroup.setCurIndex(k);
                page.colorGroup.setRGB(2, rgb[k % 2][0], rgb[k % 2][1], rgb[k % 2][2]);
            }
            var wire = [];
            for (k = 0; k < 8; ++k)
                wire = wire.concat(rgb[k % 2]);
            page.pageApply();
            compare(list(waitCommands(0x10, 1)[0].data).slice(0, 24), wire);
            compare(list(backend.mouse().colorTable1), wire);
            compareProfile("color_R8/type1", wire);
            backend.setLogoLedWorks(true);
            page.initUI();
            for (k = 0; k < 8; ++k)
                page.colorGroup.setColor8_Id(k, k % 2 ? 0 : 7);
            backend.clearCommands();
            page.pageApply();
            compare(list(waitCommands(0x10, 1)[0].data).slice(0, 4), [0x07, 0x07, 0x07, 0x07]);
            compare(list(backend.mouse().colorTable2), [0x07, 0x07, 0x07, 0x07]);
            compareProfile("color_R8/type2", [7, 0, 7, 0, 7, 0, 7, 0]);

            page.pageReset(); // the shipped colours on show, nothing sent
            backend.setLogoLedWorks(false);
            page.initUI();
            for (k = 0; k < 8; ++k) {
                var cell = page.colorGroup.modColors.get(k);
                compare([cell.clrR, cell.clrG, cell.clrB, cell.color8_Id],
                        rgb[k % 2].concat([k % 2 ? 0 : 7]), "cell " + k);
                var bar = findChild(findChild(page.colorGroup, "colorCell" + k), "colorBar");
                verify(Qt.colorEqual(bar.color, k % 2 ? "#ffffff" : "#000000"), "bar " + k);
            }
            page.colorGroup.setCurIndex(1);
            compare([findChild(page.colorGroup, "fieldR").text, findChild(page.colorGroup, "fieldG").text,
                     findChild(page.colorGroup, "fieldB").text], ["255", "255", "255"]);
        }

        // The stage count the mouse reports: a count it cannot have shows all eight stages.
        function test_stageCountFromMouse_data() {
            return [
                { tag: "none", count: 0, shown: 8 },
                { tag: "one", count: 1, shown: 1 },
                { tag: "eight", count: 8, shown: 8 },
                { tag: "nine", count: 9, shown: 8 }
            ];
        }

        function test_stageCountFromMouse(data) {
            backend.setDpiStageCount(data.count);
            page.initUI();
            compare(page.dpiMAXStage, data.shown);
            compare(page.colorGroup.maxStage, data.shown);
        }

        // Colour lists of the wrong length leave the colours the page shows.
        function test_wrongLengthColorsIgnored() {
            var rgb = [];
            for (var i = 0; i < 24; ++i)
                rgb.push(i * 10);
            ui_View.ui_10H_SetLED8StageColor(1, rgb);
            ui_View.ui_10H_SetLED8StageColor(2, [7, 6, 5, 4, 3, 2, 1, 0]);
            page.initUI();
            ui_View.ui_10H_SetLED8StageColor(1, rgb.slice(0, 23).map(function() { return 1; }));
            ui_View.ui_10H_SetLED8StageColor(2, [1, 1, 1, 1, 1, 1, 1, 1, 1]);
            page.initUI();
            var cell = page.colorGroup.modColors.get(7);
            compare([cell.clrR, cell.clrG, cell.clrB, cell.color8_Id], [210, 220, 230, 0]);
        }
    }
}
