import QtQuick
import QtTest

// The scene as the back end drives it: settings page, busy lock, flyout, drag region, page
// host and profile menu, against the recording stand-ins `ui_View` and `ui_Ctl`.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    // A second scene for a test that needs one with no page built yet.
    Component {
        id: freshScene
        Loader {
            width: 1000
            height: 600
            source: "qrc:/modules/qml/main.qml"
        }
    }

    TestCase {
        id: tc
        name: "MainScene"
        when: windowShown

        property var page: null
        property var host: null
        property var flyout: null
        // Pictures of the first page, a later page and the flyout as they were at start-up.
        property var picturesAtStart: ({})

        function apConfig(overrides) {
            var list = [1, 1, 0, 1, 0, false, "", 0,
                        0, 255, 255, 255, 200, 150, 255, 180, 0, 200, 200, 100,
                        200, 170, 255, 255, 180, 180, 160, 190, 160,
                        0, 7, "https://r8.example.com/"];
            for (var key in overrides)
                list[Number(key)] = overrides[key];
            return list;
        }

        function child(name) {
            var object = findChild(scene.item, name);
            verify(object !== null, name);
            return object;
        }

        // Starts the scene as the host does: initUI, then run; animations at 10 ms per unit.
        function initTestCase() {
            // Any warning, a QML one above all (a type error, an undefined name, a binding
            // loop), fails the test that caused it.
            failOnWarning(/.*/);
            ui_View.apConfig = apConfig({});
            ui_View.defaultApConfig = apConfig({ 1: 2 });
            ui_View.languages = { "ENGLISH": "031000" };
            scene.item.initUI();
            scene.item.run();
            picturesAtStart = {
                first: String(scene.item.sourceFnCommonBackground),
                macro: String(scene.item.sourceFnMacroBackground),
                flyout: String(scene.item.sourceGlobalsettingBackground)
            };
            page = child("_Page_Globalsetting");
            host = child("main_R8");
            flyout = child("_fkGlobalsetting");
            tryCompare(child("upItem"), "y", 0, 3000);
            tryCompare(child("funcMenu"), "x", 8, 3000);
            // The bottom strip bounces into place; a test that points at it waits for the end.
            tryCompare(child("downItem"), "shown", 1, 3000);
            verify(scene.item.visible);
        }

        function init() {
            failOnWarning(/.*/);
            ui_View.clearCalls();
            ui_Ctl.clear();
        }

        // A failed test must not leave the flyout over the menus for the next one.
        function cleanup() {
            if (child("upItem").isGlobalSettingSelect)
                closeFlyout();
            page._AnimationSpeed = 10;
        }

        function test_startupOrder() {
            // Settings first (strings and skin), then the pages' host.
            var names = ui_View.callNames();
            verify(names.length === 0, "init() cleared the log");
            scene.item.initUI();
            names = ui_View.callNames();
            verify(names.indexOf("loadApConfig") >= 0);
            verify(names.indexOf("loadApConfig") < names.indexOf("loadDeviceApConfig"));
            verify(names.indexOf("getGlobalStrings") < names.indexOf("getProductLayoutStrings_R8"));
            compare(ui_View.lastArgs("getGlobalStrings")[0], "031000");
        }

        function test_busyLock() {
            var indicator = child("protectUIItem");
            scene.item.setProtectUI(300);
            verify(indicator.visible);
            compare(ui_View.enabled, false);
            compare(ui_View.lastArgs("setEnabled")[0], false);
            // A second lock while locked restarts the wait without unlocking in between.
            scene.item.setProtectUI(200);
            compare(ui_View.enabled, false);
            verify(indicator.visible);
            tryCompare(ui_View, "enabled", true, 2000);
            verify(!indicator.visible);
            var enables = [];
            for (var call of ui_View.calls) {
                if (call.name === "setEnabled")
                    enables.push(call.args[0]);
            }
            compare(JSON.stringify(enables), "[false,false,true]");
        }

        function test_busyLockZeroUnlocksAtOnce() {
            scene.item.setProtectUI(0);
            tryCompare(ui_View, "enabled", true, 200);
            verify(!child("protectUIItem").visible);
        }

        function test_flyoutShowCloseRules() {
            page._AnimationSpeed = 3000;
            var opening = child("flyoutOpenAnimation");
            var closing = child("flyoutCloseAnimation");

            flyout.show();
            verify(flyout.visible);
            verify(opening.running);
            flyout.close();
            verify(!opening.running, "closing while opening finishes the opening first");
            verify(closing.running);
            flyout.show();
            verify(!closing.running, "opening while closing finishes the closing first");
            verify(opening.running);
            verify(flyout.visible);
            opening.complete();
            compare(flyout.contentX, 0);

            flyout.close();
            flyout.close();
            verify(!closing.running, "a second close finishes the running one");
            verify(!flyout.visible);
            compare(flyout.contentX, flyout.width);
            page._AnimationSpeed = 10;
        }

        function test_settingsButtonTogglesFlyout() {
            var up = child("upItem");
            mouseClick(findChild(up, "btnGlobalSetting"));
            compare(ui_View.lastArgs("playMedia_Index")[0], 2);
            verify(up.isGlobalSettingSelect);
            tryCompare(flyout, "contentX", 0);
            compare(child("downItem").enabled, false);
            compare(child("pageArea").enabled, false);
            compare(child("funcMenu").opacity, 0.2);
            mouseClick(findChild(up, "btnGlobalSetting"));
            verify(!up.isGlobalSettingSelect);
            tryCompare(flyout, "visible", false);
            compare(child("downItem").enabled, true);
        }

        // Closed without its APPLY, the panel keeps what it shows; closed unchanged, it writes
        // nothing.
        function test_settingsPanelKeepsWhatItShows() {
            var up = child("upItem");
            mouseClick(findChild(up, "btnGlobalSetting"));
            tryCompare(flyout, "contentX", 0);
            mouseClick(findChild(up, "btnGlobalSetting"));
            tryCompare(flyout, "visible", false);
            compare(ui_View.count("saveApConfig"), 0, "nothing changed");

            mouseClick(findChild(up, "btnGlobalSetting"));
            tryCompare(flyout, "contentX", 0);
            var size = page.sizeIndex;
            mouseClick(findChild(page, size === 1 ? "sizeChoice0" : "sizeChoice1"));
            mouseClick(findChild(up, "btnGlobalSetting"));
            tryCompare(flyout, "visible", false);
            compare(ui_View.count("saveApConfig"), 1);
            compare(ui_View.lastArgs("saveApConfig")[0][7], size === 1 ? 0 : 1);

            // Back as it was, kept the same way.
            mouseClick(findChild(up, "btnGlobalSetting"));
            tryCompare(flyout, "contentX", 0);
            mouseClick(findChild(page, size === 1 ? "sizeChoice1" : "sizeChoice0"));
            mouseClick(findChild(up, "btnGlobalSetting"));
            tryCompare(flyout, "visible", false);
            compare(ui_View.count("saveApConfig"), 2);
        }

        function test_paletteLevels_data() {
            // A strip of 801 px: each eighth is 100 px.
            return [
                { tag: "top is black", y: 0, rgb: [0, 0, 0] },
                { tag: "level 0", y: 50, rgb: [128, 0, 0] },
                { tag: "level 1", y: 150, rgb: [255, 128, 0] },
                { tag: "level 2", y: 250, rgb: [127, 255, 0] },
                { tag: "level 3", y: 325, rgb: [0, 255, 64] },
                { tag: "level 4", y: 400, rgb: [0, 255, 255] },
                { tag: "level 5", y: 575, rgb: [191, 0, 255] },
                { tag: "level 6", y: 650, rgb: [255, 128, 255] },
                { tag: "level 7", y: 775, rgb: [64, 64, 64] },
                { tag: "bottom is black", y: 800, rgb: [0, 0, 0] }
            ];
        }

        function test_paletteLevels(data) {
            compare(page.paletteColorAt(data.y, 801), data.rgb);
        }

        function test_palettePickUpdatesFieldsSwatchAndColour() {
            openFlyout();
            page.selectSwatch(2);
            var strip = findChild(page, "paletteStrip");
            page.pickPalette(strip.height - 1, strip.height);
            page.pickPalette((strip.height - 1) * 4 / 8, strip.height);
            compare(findChild(page, "fieldR").text, "0");
            compare(findChild(page, "fieldG").text, "255");
            compare(findChild(page, "fieldB").text, "255");
            var list = page.buildApConfig();
            compare([list[14], list[15], list[16]], [0, 255, 255], "the selected swatch took the colour");
            fuzzyCompare(scene.item.globalSetting_color.g, 1, 0.01);
            closeFlyout();
        }

        // The window starts without the flyout's controls. The settings work from their state
        // alone (read, language, kept and stored as the 32 entries), and the controls built on
        // the first open show that state, follow it and hand their choices back to it.
        function test_flyoutControlsBuiltOnFirstOpen() {
            ui_View.apConfig = apConfig({ 1: "2", 2: "1", 7: "1", 11: "10", 12: "20", 13: "30",
                                          29: "1", 30: "3" });
            var s = createTemporaryObject(freshScene, root).item;
            s.initUI();
            s.run();
            var p = findChild(s, "_Page_Globalsetting");
            var controls = ["skinList", "soundList", "animationList", "languageList", "fieldR",
                            "brightnessSlider", "paletteStrip", "btnApply", "appProfilesPanel"];
            for (var name of controls)
                compare(findChild(p, name), null, name + " is not built at start");

            var stored = [1, 2, 1, 1, 0, false, "", 1,
                          0, 255, 255, 10, 20, 30, 255, 180, 0, 200, 200, 100,
                          200, 170, 255, 255, 180, 180, 160, 190, 160,
                          1, 3, "https://r8.example.com/"];
            compare(p.buildApConfig(), stored);
            compare(s.languageCode, "031000", "the language was set");
            compare(s.skin_No, 2);
            fuzzyCompare(s.globalSetting_color.a, 135 / 255, 0.002);
            p.keepShown();
            compare(ui_View.count("saveApConfig"), 0, "unchanged: nothing stored");
            p.setSize(0);
            p.keepShown();
            compare(ui_View.count("saveApConfig"), 1);
            stored[7] = 0;
            compare(JSON.stringify(ui_View.lastArgs("saveApConfig")[0]), JSON.stringify(stored));
            p.store();
            compare(JSON.stringify(ui_View.lastArgs("saveApConfig")[0]), JSON.stringify(stored));

            findChild(s, "upItem").isGlobalSettingSelect = true;
            var f = findChild(s, "_fkGlobalsetting");
            tryCompare(f, "contentX", 0);
            var c = {};
            for (name of controls) {
                c[name] = findChild(p, name);
                verify(c[name] !== null, name + " is built on the first open");
            }
            var shown = () => [c.skinList.getCurIndex(), c.soundList.getCurIndex(),
                               c.animationList.getCurIndex(), c.languageList.getCurIndex(),
                               c.fieldR.text, findChild(p, "fieldG").text,
                               findChild(p, "fieldB").text, c.brightnessSlider.currentIndex];
            compare(shown(), [1, 1, 1, 0, "10", "20", "30", 3]);
            verify(findChild(p, "sizeChoice0") !== null);

            // Settings read again show in the controls; a control's choice goes to the state.
            ui_View.apConfig = apConfig({});
            p.initUI();
            compare(shown(), [0, 0, 1, 0, "0", "255", "255", 7]);
            c.soundList.choose(1);
            compare(p.buildApConfig()[2], 1);
            findChild(s, "upItem").isGlobalSettingSelect = false;
            tryCompare(f, "visible", false);
            verify(findChild(p, "soundList") === c.soundList, "the controls stay once built");
        }

        // Each settings row's caption stays clear of its control at either text size.
        function test_settingsCaptionsClearTheirControls_data() {
            return [{ tag: "normal text", size: 0 }, { tag: "larger text", size: 1 }];
        }

        function test_settingsCaptionsClearTheirControls(data) {
            var up = child("upItem");
            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            var before = page.sizeIndex;
            page.setSize(data.size);
            var rows = findChild(page, "settingsRows");
            var checked = 0;
            for (var i = 0; i < rows.children.length; ++i) {
                var label = findChild(rows.children[i], "rowLabel");
                var slot = findChild(rows.children[i], "rowSlot");
                if (label === null || slot === null)
                    continue;
                verify(label.text.length > 0, "row " + i + " has a caption");
                verify(label.x + label.contentWidth < slot.x,
                       label.text + " ends at " + (label.x + label.contentWidth)
                       + ", its control starts at " + slot.x);
                ++checked;
            }
            verify(checked >= 7, "the rows were found: " + checked);
            page.setSize(before);
        }

        function test_brightnessAlpha_data() {
            return [
                { tag: "step 0", step: 0, alpha: 45 },
                { tag: "step 3", step: 3, alpha: 135 },
                { tag: "step 7", step: 7, alpha: 255 }
            ];
        }

        function test_brightnessAlpha(data) {
            ui_View.apConfig = apConfig({ 30: String(data.step) });
            page.initUI();
            fuzzyCompare(scene.item.globalSetting_color.a, data.alpha / 255, 0.002);
            compare(page.buildApConfig()[30], data.step);
        }

        function openFlyout() {
            child("upItem").isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
        }

        function closeFlyout() {
            child("upItem").isGlobalSettingSelect = false;
            tryCompare(flyout, "visible", false);
        }

        function test_numberFieldCommit() {
            openFlyout();
            page.selectSwatch(0);
            var field = findChild(page, "fieldG");
            mouseClick(field, field.width - 10, field.height / 2);
            field.text = "77";
            mousePress(scene.item, 500, 560);
            mouseRelease(scene.item, 500, 560);
            closeFlyout();
            compare(page.buildApConfig()[9], 77, "leaving the field stored the value in the swatch");
            fuzzyCompare(scene.item.globalSetting_color.g, 77 / 255, 0.01);
        }

        function test_storedValuesComeBackAsText() {
            // Values read back from the settings file are strings, "false" included.
            ui_View.apConfig = apConfig({ 1: "2", 2: "1", 3: "0", 5: "false", 6: "", 7: "1",
                                          29: "1", 30: "7" });
            page.initUI();
            compare(scene.item.skin_No, 2);
            compare(scene.item.isCustomBackground, false);
            compare(scene.item.globalSetting_size, 12);
            compare(scene.item.animation_speed, 800);
            compare(ui_View.lastArgs("setEnableAudio")[0], false);
            verify(String(scene.item.sourceBackground).indexOf("skin2/background.png") > 0);
            var list = page.buildApConfig();
            compare(list[29], 1);
            compare([list[11], list[12], list[13]], [255, 200, 150]);
            // Back to the test's own settings.
            ui_View.apConfig = apConfig({});
            page.initUI();
            compare(scene.item.skin_No, 1);
        }

        function test_damagedSettingsGiveDefinedValues() {
            // A short list with an unknown skin: skin 1, and the colours it lacks stay.
            ui_View.apConfig = [1, 9, 0, 1, 0, "true", "", 0, 10, 20, 30];
            page.initUI();
            compare(scene.item.skin_No, 1);
            compare(scene.item.isCustomBackground, true);
            var list = page.buildApConfig();
            compare(list.slice(8, 14), [10, 20, 30, 255, 200, 150]);
            compare(list[30], 7);
            ui_View.apConfig = apConfig({});
            page.initUI();
            compare(scene.item.isCustomBackground, false);
        }

        function test_emptySettingsKeepDefaults() {
            ui_View.apConfig = [];
            page.initUI();
            compare(ui_View.count("getGlobalStrings"), 0, "no language is loaded");
            compare(scene.item.globalSetting_stringList.length, 141);
            compare(scene.item.globalSetting_stringList[113], "ALL RESET");
            ui_View.apConfig = apConfig({});
            page.initUI();
        }

        function test_shortLanguageKeepsBuiltInStrings() {
            var strings = ["Liberation Sans", "选项"];
            ui_View.languageStrings = { "031000": strings };
            page.setLanguage(0);
            var list = scene.item.globalSetting_stringList;
            compare(list.length, 141);
            compare(list[1], "选项");
            compare(list[113], "ALL RESET");
            compare(scene.item.globalSetting_fontFamily, "Liberation Sans");
            ui_View.languageStrings = {};
            page.setLanguage(0);
            compare(scene.item.globalSetting_fontFamily, "Arial");
        }

        function test_saveBuildsTheSettingsList() {
            var up = child("upItem");
            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            page.selectSwatch(4);
            mouseClick(findChild(page, "sizeChoice1"));
            mouseClick(findChild(page, "btnApply"));
            compare(ui_View.count("saveApConfig"), 1);
            var list = ui_View.lastArgs("saveApConfig")[0];
            compare(list.length, 32);
            compare(list[0], 1, "layout version");
            compare(list[1], 1, "skin");
            compare(list[2], 0, "sound on");
            compare(list[3], 1, "animation off");
            compare(list[4], 0, "language");
            compare(list[5], false, "custom background");
            compare(list[6], "", "background picture");
            compare(list[7], 1, "larger text");
            compare(list.slice(8, 29), [0, 255, 255, 255, 200, 150, 255, 180, 0, 200, 200, 100,
                                        200, 170, 255, 255, 180, 180, 160, 190, 160]);
            compare(list[29], 4, "selected colour");
            compare(list[30], 7, "brightness");
            compare(list[31], "https://r8.example.com/");
            verify(!up.isGlobalSettingSelect, "saving closes the flyout");
            tryCompare(flyout, "visible", false);
            mouseClick(findChild(page, "sizeChoice0"));
        }

        function test_resetRestoresDefaults() {
            page.reset();
            var names = ui_View.callNames();
            compare(names.slice(0, 3), ["setEnableAudio", "clearAllMedia", "resetApconfig"]);
            compare(names[names.length - 1], "playMedia_Index");
            compare(ui_View.lastArgs("playMedia_Index")[0], 0);
            compare(scene.item.skin_No, 2, "the defaults were loaded again");
            ui_View.apConfig = apConfig({});
            page.initUI();
        }

        function test_customBackground_data() {
            return [
                { tag: "cancelled", path: "", on: false, url: "" },
                { tag: "chosen", path: testFolder + "/pic.png", on: true,
                  url: "file://" + testFolder + "/pic.png" },
                { tag: "hash in the name", path: testFolder + "/#1.png", on: true,
                  url: "file://" + testFolder + "/%231.png" }
            ];
        }

        function test_customBackground(data) {
            openFlyout();
            ui_View.customFilePath = data.path;
            mouseClick(findChild(page, "backgroundSwitch"));
            compare(scene.item.isCustomBackground, data.on);
            compare(String(scene.item.sourceCustomBackground), data.url);
            if (data.on) {
                mouseClick(findChild(page, "backgroundSwitch"));
                compare(ui_View.count("getCustomFilePath"), 1, "switching off asks nothing");
                compare(scene.item.isCustomBackground, false);
                compare(String(scene.item.sourceCustomBackground), "");
            }
            closeFlyout();
        }

        function test_dragSendsOffsetsFromThePressPoint() {
            var pressed = emptyAreaSpy;
            pressed.clear();
            mousePress(scene.item, 500, 560);
            mouseMove(scene.item, 510, 565);
            mouseMove(scene.item, 520, 560);
            mouseRelease(scene.item, 520, 560);
            compare(pressed.count, 1);
            compare(JSON.stringify(ui_Ctl.moves), "[[10,0],[0,5],[20,0],[0,0]]");
        }

        SignalSpy {
            id: emptyAreaSpy
            target: scene.item
            signalName: "emptyAreaPressed"
        }

        SignalSpy {
            id: keySpy
            target: tc.host
            signalName: "msg_KB"
        }

        // Builds the pages of the table indexes given, as an action that needs them would.
        function buildPages(indexes) {
            var built = false;
            host.withPages(indexes, () => built = true);
            tryVerify(() => built, 10000, "pages " + indexes + " built");
        }

        // The window starts with no page. A page is built when it is first shown; ALL SAVE,
        // ALL RESET and the press-gun page's key-matrix resend build the pages they need
        // first, and call them in the table's order whatever order they were built in.
        function test_pagesAreBuiltWhenNeeded() {
            var loader = createTemporaryObject(freshScene, root);
            var s = loader.item;
            s.initUI();
            s.run();
            var h = findChild(s, "main_R8");
            tryCompare(findChild(s, "funcMenu"), "x", 8, 3000);
            compare(h.pagesBuilt, 0);

            // The sensor page first, so the build order differs from the table's.
            h.show(3);
            tryCompare(h, "pagesBuilt", 1, 10000);
            verify(h._Page_Sensor !== null);
            verify(h._Page_Keydefine === null);

            // A choice not applied, saved on a profile switch: ALL SAVE builds the pages it
            // needs, and the switch waits for it, so the choice goes into the profile left.
            h._Page_Sensor.unsaved = true;
            ui_View.saveChangesAnswer = 0;
            ui_View.clearCalls();
            mouseClick(findChild(findChild(s, "profMenu"), "profile2"));
            tryVerify(() => ui_View.count("ui_02H_SetCurrentProfile") === 1, 10000, "switched");
            compare(h.pagesBuilt, 3, "the key, colour and sensor pages");
            verify(h._Page_Macro === null && h._Page_pressGun === null);
            var names = ui_View.callNames();
            compare(ui_View.count("ui_12H_SetKeyMatrix"), 1);
            compare(ui_View.count("ui_0DH_SetRGBLedEffect"), 1);
            compare(ui_View.count("ui_01H_SetReportRate"), 1);
            verify(names.indexOf("ui_12H_SetKeyMatrix") < names.indexOf("ui_0DH_SetRGBLedEffect"));
            verify(names.indexOf("ui_0DH_SetRGBLedEffect") < names.indexOf("ui_01H_SetReportRate"));
            verify(names.indexOf("ui_01H_SetReportRate") < names.indexOf("ui_02H_SetCurrentProfile"));
            compare(h._Page_Sensor.unsaved, false);
            s.setProtectUI(0);

            // ALL RESET shows the defaults on every page taking part, built by now.
            h._Page_Sensor.unsaved = false;
            s.setProtectUI(0);
            mouseClick(findChild(findChild(s, "downItem"), "btnTotalReset"));
            compare(h.pagesBuilt, 3);
            compare(h._Page_Sensor.unsaved, true, "the sensor page shows its defaults");
            h.discardAll();

            // The press-gun page's apply sends the key matrix again through the key page.
            h.show(4);
            tryVerify(() => h._Page_pressGun !== null, 10000);
            compare(h.pagesBuilt, 4);
            ui_View.clearCalls();
            h._Page_pressGun.resetKeyMatrix();
            compare(ui_View.count("ui_12H_SetKeyMatrix"), 1);
            s.setProtectUI(0);
        }

        function waitForPages() {
            tryCompare(child("slideIn"), "running", false);
            tryCompare(child("slideOut"), "running", false);
        }

        // A later page and the flyout ask for their own pictures when they first show; the
        // first page's come at start-up with the rest.
        function test_picturesComeWhenTheirPartShows() {
            verify(picturesAtStart.first.endsWith("/list_center/fnCommonBackground.png"));
            compare(picturesAtStart.macro, "");
            compare(picturesAtStart.flyout, "");
            var funcMenu = child("funcMenu");
            waitForPages();
            mouseClick(findChild(funcMenu, "funcButton1"));
            compare(String(scene.item.sourceFnMacroBackground),
                    picturesAtStart.first.replace("fnCommonBackground", "fnMacroBackground"));
            waitForPages();
            mouseClick(findChild(funcMenu, "funcButton1"));
            waitForPages();
            compare(child("pageArea").curID, -1);
            openFlyout();
            verify(String(scene.item.sourceGlobalsettingBackground)
                   .endsWith("/list_center/globalsettingBackground.png"));
            closeFlyout();
        }

        function test_pageSwitchRules() {
            var funcMenu = child("funcMenu");
            var area = child("pageArea");
            var slideIn = child("slideIn");
            waitForPages();
            compare(area.curID, -1, "no page until the user picks one");

            mouseClick(findChild(funcMenu, "funcButton0"));
            compare(ui_View.lastArgs("playMedia_Index")[0], 2);
            compare(area.curID, 0);
            waitForPages();
            tryVerify(() => findChild(area, "page0") !== null && findChild(area, "page0").visible,
                      10000, "page 0 built and shown");

            // Choosing the same function again slides the page out and leaves the area empty.
            mouseClick(findChild(funcMenu, "funcButton0"));
            compare(funcMenu.currentIndex, -1);
            waitForPages();
            compare(area.curID, -1);

            // A second choice while the first page slides in shows it at once. Slow
            // animations keep the checks below inside the running ones on a busy machine.
            page._AnimationSpeed = 3000;
            mouseClick(findChild(funcMenu, "funcButton2"));
            verify(slideIn.running);
            mouseClick(findChild(funcMenu, "funcButton3"));
            compare(area.curID, 3);
            verify(!slideIn.running);
            compare(area.contentX, 0);

            // Switching from a shown page slides out, then the new page slides in.
            mouseClick(findChild(funcMenu, "funcButton4"));
            compare(area.curID, 3, "the old page stays while it slides out");
            verify(child("slideOut").running);
            mouseClick(findChild(funcMenu, "funcButton0"));
            compare(area.curID, 0, "finishing the slide-out switched to the newest choice");
            child("slideIn").complete();
            page._AnimationSpeed = 10;
            waitForPages();
            compare(area.curID, 0);
            mouseClick(findChild(funcMenu, "funcButton0"));
            waitForPages();
        }

        // The menu, the page area and the calls by name come from one table; a name it does not
        // hold, or a function a page does not have, is said in the log instead of doing nothing.
        function test_pageTable() {
            waitForPages();
            buildPages([0, 1, 2, 3, 4]);
            var table = host.pageTable;
            var area = child("pageArea");
            verify(table.length === 5, "five pages");
            for (var i = 0; i < table.length; ++i) {
                verify(host.page(table[i].name) !== null, table[i].name);
                verify(host.page(table[i].name) === findChild(area, "page" + i), table[i].name);
                verify(findChild(child("funcMenu"), "funcButton" + i) !== null, "menu entry " + i);
            }
            verify(findChild(child("funcMenu"), "funcButton" + table.length) === null);
            ignoreWarning('Main_R8: no page named "_Page_KeyDefine"');
            verify(host.page("_Page_KeyDefine") === null);
            ignoreWarning("Main_R8: page3 has no function translateStrings");
            verify(host.callPage(host.page("_Page_Sensor"), "translateStrings") === undefined);
        }

        function test_profileChoice() {
            var prof = child("profMenu");
            mouseClick(findChild(prof, "profile3"));
            compare(ui_View.count("ui_02H_SetCurrentProfile"), 1);
            compare(ui_View.lastArgs("ui_02H_SetCurrentProfile")[0], 3);
            compare(prof.currentIndex, 3);
            mouseClick(findChild(prof, "profile3"));
            compare(ui_View.count("ui_02H_SetCurrentProfile"), 1, "the current profile is not sent again");
            mouseClick(findChild(prof, "profile0"));
            compare(ui_View.lastArgs("ui_02H_SetCurrentProfile")[0], 0);
        }

        // The words beside a picture are part of its button: click and hover.
        function test_profileLabelsTakeClicks() {
            var prof = child("profMenu");
            var entry = findChild(prof, "profile6");
            var wordX = entry.width + 12; // on "P07", right of the picture
            mouseMove(entry, wordX, entry.height / 2);
            verify(entry.lit, "hovering the name lights the entry");
            mouseClick(entry, wordX, entry.height / 2);
            compare(ui_View.lastArgs("ui_02H_SetCurrentProfile")[0], 6);
            compare(prof.currentIndex, 6);
            var menu = findChild(prof, "contextMenu");
            mouseClick(entry, wordX, entry.height / 2, Qt.RightButton);
            verify(menu.visible, "a right click on the name opens the menu");
            mouseClick(findChild(prof, "menuEntry3"));
            tryCompare(menu, "visible", false);
            mouseClick(findChild(prof, "profile0"));
            compare(prof.currentIndex, 0);
        }

        function test_bottomStripLabelsTakeClicks_data() {
            return [
                { tag: "ALL RESET", button: "btnTotalReset", signalName: "btnTotalResetClicked" },
                { tag: "ALL SAVE", button: "btnTotalApply", signalName: "btnTotalApplyClicked" }
            ];
        }

        function test_bottomStripLabelsTakeClicks(data) {
            var strip = child("downItem");
            var button = findChild(strip, data.button);
            var clicked = createTemporaryObject(spyComponent, tc,
                                                { target: strip, signalName: data.signalName });
            var wordX = button.width + 8 + 6;
            mouseMove(button, wordX, button.height / 2);
            verify(button.mouse.containsMouse, "hovering the words lights the button");
            mouseClick(button, wordX, button.height / 2);
            compare(clicked.count, 1);
            compare(ui_View.lastArgs("playMedia_Index")[0], 4);
            scene.item.setProtectUI(0);
            // Disconnected before it goes: a destroyed spy still reached by the signal logs
            // "Invalid write to global property" when the strip is used later.
            clicked.target = null;
        }

        // RE-APPLY ON RETURN: shown as stored, switched by click or keyboard, stored when the
        // panel closes (only when changed), and the panel's rows and buttons still fit it.
        function test_reapplyToggle() {
            var up = child("upItem");
            ui_View.reapply = false;
            page.initUI();
            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            var toggle = findChild(page, "reapplySwitch");
            compare(toggle.Accessible.checked, false);
            compare(toggle.Accessible.role, Accessible.CheckBox);
            compare(toggle.Accessible.name, "RE-APPLY ON RETURN");
            var apply = findChild(page, "btnApply");
            verify(apply.mapToItem(flyout, 0, apply.height).y <= flyout.height, "buttons inside");
            verify(toggle.mapToItem(page, 0, 0).y + toggle.height
                   <= findChild(page, "sizeChoice0").mapToItem(page, 0, 0).y - 16, "rows clear");

            mouseClick(toggle);
            compare(page.reapplyOnReturn, true);
            compare(ui_View.count("setReapplyOnReturn"), 0, "stored only when the panel closes");
            up.isGlobalSettingSelect = false;
            tryCompare(flyout, "visible", false);
            compare(ui_View.count("setReapplyOnReturn"), 1);
            compare(ui_View.lastArgs("setReapplyOnReturn")[0], true);

            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            toggle.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(page.reapplyOnReturn, false);
            mouseClick(apply);
            tryCompare(flyout, "visible", false);
            compare(ui_View.count("setReapplyOnReturn"), 2);
            compare(ui_View.lastArgs("setReapplyOnReturn")[0], false);
            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            up.isGlobalSettingSelect = false;
            tryCompare(flyout, "visible", false);
            compare(ui_View.count("setReapplyOnReturn"), 2, "unchanged: nothing stored");
            ui_View.reapply = true;
        }

        // The outcome of a save beside the pressed button: right of it where the window has
        // room, above it where it has not; at the top when the button is not shown.
        function test_saveOutcomePlaces() {
            var outcome = child("saveOutcome");
            var allSave = findChild(child("downItem"), "btnTotalApply");
            scene.item.applyPressed(allSave);
            verify(!outcome.visible);
            scene.item.showSaveOutcome(2, ["report rate"]);
            verify(outcome.visible);
            var b = allSave.mapToItem(scene.item, 0, 0);
            verify(outcome.x >= b.x + allSave.width + allSave.labelReach, "right of ALL SAVE");
            verify(outcome.x + outcome.width <= 1000);
            compare(findChild(outcome, "outcomeDetail").text, "report rate");

            var edge = Qt.createQmlObject("import QtQuick; Rectangle { x: 940; y: 300; width: 40; height: 20 }",
                                          scene.item, "edgeButton");
            scene.item.applyPressed(edge);
            scene.item.showSaveOutcome(0, []);
            verify(outcome.y + outcome.height <= 300, "above a button at the window's edge");
            verify(outcome.x + outcome.width <= 1000 - 8);
            compare(findChild(outcome, "outcomeDetail").visible, false);
            edge.visible = false;
            scene.item.showSaveOutcome(1, []);
            compare(outcome.x, Math.round((1000 - outcome.width) / 2));
            edge.destroy();
            outcome.clear();
        }

        function test_settingsButtonLabelsTakeClicks() {
            var up = child("upItem");
            up.isGlobalSettingSelect = true;
            tryCompare(flyout, "contentX", 0);
            var apply = findChild(page, "btnApply");
            mouseClick(apply, apply.width + 8 + 6, apply.height / 2);
            compare(ui_View.count("saveApConfig"), 1, "clicking SAVE saves");
            tryCompare(flyout, "visible", false);
        }

        function test_functionLabelsTakeClicks() {
            var funcMenu = child("funcMenu");
            var button = findChild(funcMenu, "funcButton3");
            var label = button.children[1];
            var before = scene.item.globalSetting_stringList;
            var strings = before.slice();
            strings[86] = "A VERY LONG TRANSLATED PAGE NAME";
            page._StringList = strings;
            compare(label.text, "A VERY LONG TRANSLATED PAGE NAME", "the label follows the language");
            verify(label.x + label.width > button.width, "the label reaches past the picture");
            mouseClick(button, label.x + label.width - 4, button.height / 2);
            compare(funcMenu.currentIndex, 3);
            waitForPages();
            mouseClick(button, label.x + label.width - 4, button.height / 2);
            compare(funcMenu.currentIndex, -1);
            page._StringList = before;
            waitForPages();
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function test_profileContextMenu_data() {
            return [
                { tag: "load other", profile: 5, entry: 0, slot: "loadProfile", resend: false },
                { tag: "load current", profile: 0, entry: 0, slot: "loadProfile", resend: true },
                { tag: "save", profile: 0, entry: 1, slot: "saveProfile", resend: false },
                { tag: "reset other", profile: 7, entry: 2, slot: "resetProfile", resend: false },
                { tag: "reset current", profile: 0, entry: 2, slot: "resetProfile", resend: true },
                { tag: "cancel", profile: 2, entry: 3, slot: "", resend: false }
            ];
        }

        function test_profileContextMenu(data) {
            var prof = child("profMenu");
            var menu = findChild(prof, "contextMenu");
            mouseClick(findChild(prof, "profile" + data.profile), 20, 10, Qt.RightButton);
            verify(menu.visible);
            mouseClick(findChild(prof, "menuEntry" + data.entry));
            if (data.slot !== "") {
                compare(ui_View.count(data.slot), 1);
                compare(ui_View.lastArgs(data.slot)[0], data.profile);
            }
            compare(ui_View.count("loadProfile") + ui_View.count("saveProfile")
                    + ui_View.count("resetProfile"), data.slot === "" ? 0 : 1);
            compare(ui_View.count("ui_02H_SetCurrentProfile"), data.resend ? 1 : 0);
            compare(prof.currentIndex, 0, "the current profile stays");
            tryCompare(menu, "visible", false);
        }

        // Opened with the pointer, the menu goes without an entry taken: on Escape wherever the
        // focus is, on a press elsewhere in the window, and on a click that chooses a profile
        // (whose menu it is not).
        function test_profileMenuClosesWithoutAChoice_data() {
            return [ { tag: "Escape", close: "escape", current: 0 },
                     { tag: "press elsewhere", close: "press", current: 0 },
                     { tag: "another profile chosen", close: "choose", current: 5 } ];
        }
        function test_profileMenuClosesWithoutAChoice(data) {
            var prof = child("profMenu");
            var menu = findChild(prof, "contextMenu");
            mouseClick(findChild(prof, "profile2"), 20, 10, Qt.RightButton);
            verify(menu.isOpen);
            if (data.close === "escape")
                keyClick(Qt.Key_Escape);
            else if (data.close === "press")
                mouseClick(scene.item, 500, 560);
            else
                mouseClick(findChild(prof, "profile5"));
            verify(!menu.isOpen);
            tryCompare(menu, "visible", false);
            compare(ui_View.count("loadProfile") + ui_View.count("saveProfile")
                    + ui_View.count("resetProfile"), 0);
            compare(prof.currentIndex, data.current);
            if (data.current !== 0)
                mouseClick(findChild(prof, "profile0"));
        }

        // A page's drop-down list or value menu opened with the pointer closes the same ways,
        // without a choice; the page stays.
        function test_pageListsCloseWithoutAChoice_data() {
            var rows = [];
            for (const escape of [true, false]) {
                const how = escape ? "Escape" : "press elsewhere";
                rows.push({ tag: "key page function list, " + how, page: 0, popup: "categoryList",
                            opener: "", escape: escape });
                rows.push({ tag: "sensor DPI value menu, " + how, page: 3, popup: "dpiGroup",
                            opener: "arrow1", escape: escape });
            }
            return rows;
        }
        function test_pageListsCloseWithoutAChoice(data) {
            var funcMenu = child("funcMenu");
            mouseClick(findChild(funcMenu, "funcButton" + data.page));
            waitForPages();
            var popup = null;
            tryVerify(() => (popup = findChild(host.builtPage(data.page), data.popup)) !== null,
                      10000, data.popup);
            var before = JSON.stringify(popup.valueForIndex ?? popup.defaultIndex);
            // What shows: the value menu, or the rolled-down list.
            var menu = findChild(popup, "valueMenu");
            var shown = () => menu ? menu.visible : popup.isSelect;
            mouseClick(data.opener === "" ? popup : findChild(popup, data.opener));
            tryVerify(shown, 5000, "opened");
            if (data.escape)
                keyClick(Qt.Key_Escape);
            else
                mouseClick(scene.item, 500, 560);
            tryVerify(() => !shown(), 5000, "closed");
            compare(JSON.stringify(popup.valueForIndex ?? popup.defaultIndex), before);
            compare(child("pageArea").curID, data.page, "the page stays");
            mouseClick(findChild(funcMenu, "funcButton" + data.page));
            waitForPages();
        }

        // From the keyboard: the menu key opens a profile's menu with the focus on its first
        // entry, the arrows move, Escape closes it and gives the focus back to the profile,
        // Enter takes an entry.
        function test_profileMenuByKeyboard() {
            var prof = child("profMenu");
            var menu = findChild(prof, "contextMenu");
            var profile = findChild(prof, "profile2");
            profile.forceActiveFocus();
            keyClick(Qt.Key_Menu);
            verify(menu.visible);
            verify(findChild(prof, "menuEntry0").parent.activeFocus);
            keyClick(Qt.Key_Down);
            verify(findChild(prof, "menuEntry1").parent.activeFocus);
            keyClick(Qt.Key_Escape);
            tryCompare(menu, "visible", false);
            verify(profile.activeFocus, "the focus is back on the profile");
            compare(ui_View.count("loadProfile") + ui_View.count("saveProfile")
                    + ui_View.count("resetProfile"), 0);
            keyClick(Qt.Key_F10, Qt.ShiftModifier);
            verify(menu.visible);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Return);
            compare(ui_View.count("saveProfile"), 1);
            compare(ui_View.lastArgs("saveProfile")[0], 2);
            compare(prof.currentIndex, 0, "the current profile stays");
            tryCompare(menu, "visible", false);
        }

        function test_profileMenuIdleWhileMacroPageShown() {
            var funcMenu = child("funcMenu");
            var prof = child("profMenu");
            mouseClick(findChild(funcMenu, "funcButton1"));
            waitForPages();
            verify(!prof.enabled);
            mouseClick(findChild(prof, "profile4"));
            compare(ui_View.count("ui_02H_SetCurrentProfile"), 0);
            mouseClick(findChild(funcMenu, "funcButton1"));
            waitForPages();
            verify(prof.enabled);
        }

        function test_keyEventsReachThePages() {
            var relayed = keySpy;
            relayed.clear();
            scene.item.detectKeyboard(true, 0x04);
            compare(relayed.count, 1);
            compare(relayed.signalArguments[0][0], true);
            compare(relayed.signalArguments[0][1], 0x04);
        }

        // A choice not applied marks its page; a switch to another profile asks, and each
        // answer does what it says: cancel stays, discard drops the choice, save applies it
        // into the profile being left before the switch.
        function test_profileSwitchWithChoicesNotApplied_data() {
            return [ { tag: "cancel", answer: 2, switched: false, applied: false },
                     { tag: "discard", answer: 1, switched: true, applied: false },
                     { tag: "save", answer: 0, switched: true, applied: true } ];
        }
        function test_profileSwitchWithChoicesNotApplied(data) {
            var prof = child("profMenu");
            buildPages([3]);
            var sensor = host._Page_Sensor;
            compare(prof.currentIndex, 0);
            verify(!findChild(child("funcMenu"), "unsavedMark3").visible);
            sensor.unsaved = true;
            verify(findChild(child("funcMenu"), "unsavedMark3").visible);
            compare(findChild(child("applyRuleNote"), "unsavedText").text, "NOT APPLIED");
            ui_View.clearCalls();

            ui_View.saveChangesAnswer = data.answer;
            mouseClick(findChild(prof, "profile2"));
            compare(ui_View.count("askSaveChanges"), 1);
            compare(prof.currentIndex, data.switched ? 2 : 0);
            compare(ui_View.count("ui_02H_SetCurrentProfile"), data.switched ? 1 : 0);
            var names = ui_View.callNames();
            compare(names.indexOf("ui_01H_SetReportRate") >= 0, data.applied);
            if (data.applied)
                verify(names.indexOf("ui_01H_SetReportRate") < names.indexOf("ui_02H_SetCurrentProfile"));
            compare(sensor.unsaved, !data.switched);
            compare(findChild(child("funcMenu"), "unsavedMark3").visible, !data.switched);

            // Back to profile 1 with nothing to ask about.
            scene.item.setProtectUI(0);
            sensor.unsaved = false;
            ui_View.clearCalls();
            mouseClick(findChild(prof, "profile0"));
            compare(ui_View.count("askSaveChanges"), 0);
            compare(prof.currentIndex, 0);
        }

        // Closing with a choice not applied asks: cancel keeps the window, discard closes.
        function test_closeWithChoicesNotApplied() {
            buildPages([0]);
            var keys = host._Page_Keydefine;
            keys.unsaved = true;
            ui_View.saveChangesAnswer = 2;
            mouseClick(findChild(child("upItem"), "btnMinimize"));
            compare(ui_View.count("askSaveChanges"), 1);
            compare(scene.item.hasUnsavedChanges(), true);
            wait(100);
            compare(ui_Ctl.minimizeCount, 0);
            compare(scene.item.height, 600);

            ui_View.saveChangesAnswer = 1;
            mouseClick(findChild(child("upItem"), "btnMinimize"));
            compare(ui_View.count("askSaveChanges"), 2);
            tryCompare(ui_Ctl, "minimizeCount", 1);
            compare(scene.item.hasUnsavedChanges(), false);
            compare(ui_View.count("ui_12H_SetKeyMatrix"), 0, "nothing applied");
            scene.item.height = 600;
        }

        // The mouse's presence, the offer when it returns, the device panel, minimise.
        function test_deviceStateAndPanel() {
            buildPages([0, 2, 3]);
            var banner = child("deviceBanner");
            verify(!banner.visible);
            scene.item.setDeviceConnected(false);
            verify(banner.visible);
            compare(findChild(banner, "notConnectedText").text, "R8 NOT CONNECTED");
            scene.item.setDeviceConnected(true);
            verify(!banner.visible);

            ui_View.yesNoAnswer = false;
            scene.item.offerToSendProfile();
            compare(ui_View.count("askYesNo"), 1);
            compare(ui_View.count("ui_01H_SetReportRate"), 0);
            ui_View.yesNoAnswer = true;
            scene.item.offerToSendProfile();
            compare(ui_View.count("ui_01H_SetReportRate"), 1, "ALL SAVE sends the sensor page");
            compare(ui_View.count("ui_12H_SetKeyMatrix"), 1, "and the key page");
            scene.item.setProtectUI(0);

            var panel = child("deviceInfoPanel");
            verify(!panel.visible);
            mouseClick(findChild(child("upItem"), "btnDeviceInfo"));
            verify(panel.visible);
            compare(ui_View.count("deviceInfo"), 1);
            compare(findChild(panel, "infoModel").text, "R8");
            compare(findChild(panel, "infoSensor").text, "3050");
            compare(findChild(panel, "infoFirmware").text, "NOT REPORTED");
            compare(findChild(panel, "infoState").text, "CONNECTED");
            compare(findChild(panel, "infoNodes").text, "/dev/hidraw3");
            mouseClick(findChild(child("upItem"), "btnDeviceInfo"));
            verify(!panel.visible);
            // From the keyboard: the button opens it, Escape closes it.
            findChild(child("upItem"), "btnDeviceInfo").forceActiveFocus();
            keyClick(Qt.Key_Space);
            verify(panel.visible);
            keyClick(Qt.Key_Escape);
            verify(!panel.visible);

            mouseClick(findChild(child("upItem"), "btnIconify"));
            compare(ui_Ctl.iconifyCount, 1);
            compare(ui_Ctl.minimizeCount, 0);
        }

        function test_closeButtonFoldsThenCloses() {
            mouseClick(findChild(child("upItem"), "btnMinimize"));
            compare(ui_View.lastArgs("playMedia_Index")[0], 4);
            tryCompare(ui_Ctl, "minimizeCount", 1);
            compare(scene.item.height, 0);
            scene.item.height = 600;
        }
    }
}
