pragma ComponentBehavior: Bound

import QtQuick
import "../common"
import "../basic/WindowStrings.js" as WindowStrings

// The mouse's part of the scene: the function menu (left) chooses the page shown in the
// sliding page area, the profile menu (right) switches, loads, saves and resets profiles.
// Pages are called only through functions they actually have, so a page not built yet is
// simply skipped and catches up when it is built.
Item {
    id: mainItem_R8

    property var _ProductLayoutStringList: []
    property var deviceApConfig: []
    property alias curID: pageArea.curID
    // The pages in the function menu's order: the file each is built from, its menu entry's
    // icon (in the skin's list_fn folder), its label's language string with the label shown
    // while the language has none, the functions ALL SAVE and ALL RESET call on it (the pages
    // without them take no part), and the pages it calls on (built with it: the press-gun
    // page's apply sends the key matrix through the key page before its own values). The menu, the page area and every call to a page by
    // name come from this one table.
    readonly property var pageTable: [
        {name: "_Page_Keydefine", file: "Page_Keydefine.qml", icon: "fnKeydefine", labelString: 74, label: "KEY",
         saveAll: "allSave", resetAll: "allReset"},
        {name: "_Page_Macro", file: "Page_Macro.qml", icon: "fnMacro", labelString: 75, label: "MACRO"},
        {name: "_Page_Color", file: "Page_Color.qml", icon: "fnColor", labelString: 76, label: "COLOR",
         saveAll: "pageApply", resetAll: "pageReset"},
        {name: "_Page_Sensor", file: "Page_Sensor.qml", icon: "fnSensor", labelString: 86, label: "SENSOR",
         saveAll: "pageApply", resetAll: "pageReset"},
        {name: "_Page_pressGun", file: "Page_pressGun.qml", icon: "fnpressGun", labelString: 119, label: "pressGun",
         needs: [0]}
    ]
    // A page is built the first time it is needed: when it is first shown, or when an action
    // needs what it holds (ALL SAVE, ALL RESET, the press-gun page's key-matrix resend). Until
    // then its slot is null, and what it would show is what the profile holds. The first view
    // shows no page, so the window starts without any.
    property var wantedPages: []
    property int pagesBuilt: 0
    // The pages built so far, by table index.
    property var builtPages: []
    readonly property bool pagesReady: pagesBuilt === pageTable.length
    // Actions waiting for pages being built: {pages: [table indexes], run: function}.
    property var waitingForPages: []
    readonly property Item _Page_Keydefine: builtPages[0] ?? null
    readonly property Item _Page_Macro: builtPages[1] ?? null
    readonly property Item _Page_Color: builtPages[2] ?? null
    readonly property Item _Page_Sensor: builtPages[3] ?? null
    readonly property Item _Page_pressGun: builtPages[4] ?? null
    // What a page built later must catch up on: the strings and the first initUI.
    property bool stringsTranslated: false
    property bool initialised: false
    readonly property bool menusEnabled: !upItem.isGlobalSettingSelect
    // The pages (by menu index) holding choices not yet applied; the macro page saves its
    // files as they are edited and never has any.
    readonly property var unsavedPages: {
        var pages = [_Page_Keydefine, null, _Page_Color, _Page_Sensor, _Page_pressGun];
        var list = [];
        for (var i = 0; i < pages.length; ++i) {
            if (pages[i] && pages[i].unsaved === true)
                list.push(i);
        }
        return list;
    }
    // The profile the pages show.
    property int shownProfile: 0

    signal msg_KB(bool isDown, int usbCode)

    // Asks for the pages of the table indexes given, and the pages they call on, to be built
    // (asynchronously).
    function wantPages(indexes) {
        var wanted = wantedPages.slice();
        for (const i of indexes) {
            if (i < 0 || i >= pageTable.length)
                continue;
            for (const j of [i].concat(pageTable[i].needs ?? [])) {
                if (!wanted.includes(j))
                    wanted.push(j);
            }
        }
        if (wanted.length !== wantedPages.length)
            wantedPages = wanted;
    }

    // Runs action once the pages of the table indexes given are built: at once when they are,
    // else after they have been built and have caught up on the profile.
    function withPages(indexes, action) {
        if (indexes.every(i => builtPage(i) !== null)) {
            action();
            return;
        }
        waitingForPages = waitingForPages.concat([{pages: indexes, run: action}]);
        wantPages(indexes);
    }

    function runWaitingActions() {
        var ready = waitingForPages.filter(w => w.pages.every(i => builtPage(i) !== null));
        if (ready.length === 0)
            return;
        waitingForPages = waitingForPages.filter(w => !ready.includes(w));
        for (const w of ready)
            w.run();
    }

    // The table indexes of the pages that have a function for `action` ("saveAll", "resetAll").
    function pagesTaking(action) {
        var indexes = [];
        for (var i = 0; i < pageTable.length; ++i) {
            if (pageTable[i][action] !== undefined)
                indexes.push(i);
        }
        return indexes;
    }

    // ALL SAVE and ALL RESET: every page taking part, in the table's order, once all are built;
    // then `then`, when given.
    function callAllPages(action, then) {
        var indexes = pagesTaking(action);
        withPages(indexes, () => {
            for (const i of indexes)
                callPage(builtPage(i), pageTable[i][action]);
            if (then)
                then();
        });
    }

    // The page of table entry `index` once built, else null.
    function builtPage(index: int): Item {
        return builtPages[index] ?? null;
    }

    // The page of the table's entry `name`, null while it is not built. A name the table does
    // not hold is a fault of the caller, said in the log.
    function page(name: string): Item {
        for (var i = 0; i < pageTable.length; ++i) {
            if (pageTable[i].name === name)
                return builtPage(i);
        }
        console.warn("Main_R8: no page named \"" + name + "\"");
        return null;
    }

    // Calls page.name(args...); a page not built yet is skipped and catches up when it is
    // built. A built page without that function is a fault of the caller, said in the log.
    function callPage(page, name, args) {
        if (!page)
            return undefined;
        if (typeof page[name] !== "function") {
            console.warn("Main_R8: " + page.objectName + " has no function " + name);
            return undefined;
        }
        return page[name].apply(page, args || []);
    }

    function initUI() {
        deviceApConfig = ui_View.loadDeviceApConfig();
        // The profile apConfig.bin names, which r8ctl uses too.
        shownProfile = ui_View.currentProfile();
        profMenu.setCurIndex(shownProfile);
        initialised = true;
        initPage(_Page_Keydefine);
        initPage(_Page_Macro);
        initPage(_Page_Color);
        initPage(_Page_Sensor);
        initPage(_Page_pressGun);
    }

    function initPage(page) {
        if (page === _Page_Color)
            callPage(page, "initUI", [deviceApConfig]);
        else
            callPage(page, "initUI");
        markShown(page);
    }

    // A page that has just shown what is stored has nothing unapplied.
    function markShown(page) {
        if (page && page.unsaved !== undefined)
            page.unsaved = false;
    }

    // Whether a page holds choices not applied; with profileOnly, only the pages the current
    // profile keeps (the press-gun presets are not part of a profile).
    function hasUnsavedChanges(profileOnly) {
        for (var i = 0; i < unsavedPages.length; ++i) {
            if (!profileOnly || unsavedPages[i] !== 4)
                return true;
        }
        return false;
    }

    // The window closes without applying: nothing is left to ask about.
    function discardAll() {
        markShown(_Page_Keydefine);
        markShown(_Page_Color);
        markShown(_Page_Sensor);
        markShown(_Page_pressGun);
    }

    // ALL SAVE: every page applies what it shows; its outcome shows beside ALL SAVE. `then`
    // runs after the pages have applied (pages not built yet are built first).
    function saveAll(then) {
        applyPressed(downItem.applyButton);
        setProtectUI(2000);
        callAllPages("saveAll", then);
    }

    // What the pages show goes to the mouse (after it returns): ALL SAVE, which the pages
    // answer by applying everything they show.
    function sendProfileToMouse() {
        saveAll();
    }

    // A page just built takes the strings and the settings the others already have, then
    // the actions that waited for it run.
    function pageLoaded(page) {
        // Not every page has strings of its own to translate.
        if (stringsTranslated && typeof page.translateStrings === "function")
            callPage(page, "translateStrings");
        if (initialised)
            initPage(page);
        runWaitingActions();
    }

    function translateStrings(code) {
        _ProductLayoutStringList = ui_View.getProductLayoutStrings_R8(code);
        stringsTranslated = true;
        callPage(_Page_Keydefine, "translateStrings");
        callPage(_Page_Macro, "translateStrings");
        callPage(_Page_Color, "translateStrings");
        profMenu.translateStrings();
        callPage(_Page_pressGun, "translateStrings");
    }

    // Entry animation at the end of the scene's start-up.
    function playOnPowerOn() {
        picturesInBackground = false;
        funcMenu.visible = true;
        profMenu.visible = true;
        pageArea.visible = true;
        pageArea.curID = funcMenu.currentIndex;
        menusIn.restart();
    }

    // A page not built yet is asked for here and slides in as it comes: the slide starts
    // off the area, so a page built in the slide's first tenth of a second never shows late.
    function show(index) {
        ui_View.playMedia_Index(0x02);
        wantPages([index]);
        if (slideOut.running) {
            slideOut.targetIndex = index;
            slideOut.complete();
            return;
        }
        if (slideIn.running) {
            pageArea.curID = index;
            slideIn.complete();
            return;
        }
        if (index < 0) {
            slideOut.targetIndex = -1;
            slideOut.start();
        } else if (slideOut.targetIndex < 0) {
            slideOut.targetIndex = index;
            pageArea.curID = index;
            slideIn.start();
        } else {
            slideOut.targetIndex = index;
            slideOut.start();
        }
    }

    // A switch to another profile with choices not applied asks first: save them into the
    // profile being left, drop them, or stay. False when the user stays.
    function profileChosen(profile): bool {
        if (profile !== shownProfile && hasUnsavedChanges(true)) {
            var answer = ui_View.askSaveChanges(WindowStrings.text(languageCode, "askSwitch"));
            if (answer === 2) {
                profMenu.setCurIndex(shownProfile);
                return false;
            }
            if (answer === 0) {
                // Into the profile being left: the switch waits for ALL SAVE, which may first
                // build pages.
                saveAll(() => showProfile(profile));
                return true;
            }
        }
        showProfile(profile);
        return true;
    }

    function showProfile(profile) {
        shownProfile = profile;
        ui_View.ui_02H_SetCurrentProfile(profile);
        rereadPage(_Page_Keydefine);
        rereadPage(_Page_Color);
        rereadPage(_Page_Sensor);
    }

    // A page shows what the current profile holds again.
    function rereadPage(page) {
        callPage(page, page === _Page_Color ? "refreshUI" : "initUI");
        markShown(page);
    }

    // Another program (r8ctl) changed the current profile's file: the pages show it, except
    // a page holding choices not applied, which keeps them until they are applied or dropped.
    function reloadProfile() {
        for (const page of [_Page_Keydefine, _Page_Color, _Page_Sensor]) {
            if (page && page.unsaved !== true)
                rereadPage(page);
        }
    }

    // Another program made `profile` current: the window follows as if it had been chosen
    // here. When the user stays on the shown profile, that one is current again for both.
    function switchProfile(profile: int) {
        if (profile === shownProfile)
            return;
        profMenu.setCurIndex(profile);
        if (!profileChosen(profile))
            ui_View.ui_02H_SetCurrentProfile(shownProfile);
    }

    width: 1000
    height: 600

    // Declared before the pages, so Tab reaches the function menu first, then the page, then
    // the profiles (which are drawn over the page area).
    Menu_Func {
        id: funcMenu
        objectName: "funcMenu"
        x: -150
        y: 180
        visible: false
        unsavedPages: mainItem_R8.unsavedPages
        entries: mainItem_R8.pageTable
        enabled: mainItem_R8.menusEnabled
        opacity: enabled ? 1.0 : 0.2
        onIndexChanged_btn: (index) => mainItem_R8.show(index)
    }

    Flickable {
        id: pageArea

        property int curID: -1

        objectName: "pageArea"
        x: 171
        y: 96
        width: 759
        height: 442
        clip: true
        interactive: false
        visible: false
        enabled: mainItem_R8.menusEnabled
        opacity: enabled ? 1.0 : 0.2
        contentWidth: width
        contentHeight: height

        // The pages are built after the window is up, one after another, so the window
        // appears at once and the entry animation keeps its pace while they are built.
        Repeater {
            id: pageSlots
            model: mainItem_R8.pageTable
            delegate: Main_PageSlot {
                required property int index
                required property var modelData
                slotIndex: index
                file: modelData.file
                wanted: mainItem_R8.wantedPages.includes(index)
                visible: pageArea.curID === index
                onBuilt: (page) => {
                    var pages = mainItem_R8.builtPages.slice();
                    pages[index] = page;
                    mainItem_R8.builtPages = pages;
                    mainItem_R8.pagesBuilt = pages.filter(p => p).length;
                    mainItem_R8.pageLoaded(page);
                }
            }
        }
    }

    // The macro page records the keys the back end reports.
    onMsg_KB: (isDown, usbCode) => callPage(_Page_Macro, "detectKeyboard", [isDown, usbCode])

    NumberAnimation {
        id: slideIn
        objectName: "slideIn"
        target: pageArea
        property: "contentX"
        from: -2 * pageArea.width
        to: 0
        easing.type: Easing.OutCubic
        duration: animation_speed * 0.5
    }

    NumberAnimation {
        id: slideOut
        objectName: "slideOut"

        property int targetIndex: -1

        target: pageArea
        property: "contentX"
        from: 0
        to: -2 * pageArea.width
        easing.type: Easing.InCubic
        duration: animation_speed * 0.5
        onFinished: {
            pageArea.curID = targetIndex;
            if (targetIndex >= 0)
                slideIn.start();
        }
    }

    ApplyRuleNote {
        objectName: "applyRuleNote"
        x: funcMenu.x + 4
        y: funcMenu.y + funcMenu.height + 16
        width: 146
        visible: funcMenu.visible
        opacity: funcMenu.opacity
        languageCode: mainIten.languageCode
        macroPage: pageArea.curID === 1
        unsaved: mainItem_R8.unsavedPages.length > 0
    }

    Menu_Prof {
        id: profMenu
        objectName: "profMenu"
        x: 1000
        y: 95
        visible: false
        enabled: mainItem_R8.menusEnabled && pageArea.curID !== 1
        opacity: enabled ? 1.0 : 0.2
        onIndexChanged_btn: (index) => mainItem_R8.profileChosen(index)
    }

    ParallelAnimation {
        id: menusIn
        objectName: "menusIn"
        NumberAnimation {
            target: profMenu
            property: "x"
            from: 1000
            to: 1000 - profMenu.width - 8
            easing.type: Easing.OutElastic
            duration: introInstant ? 0 : animation_speed
        }
        NumberAnimation {
            target: funcMenu
            property: "x"
            from: -150
            to: 8
            easing.type: Easing.OutElastic
            duration: introInstant ? 0 : animation_speed
        }
        onFinished: {
            // The menu's picture may still be decoding when the entry starts (its width then
            // 0): its place follows the width it ends up with.
            profMenu.x = Qt.binding(() => 1000 - profMenu.width - 8);
            pageArea.curID = funcMenu.currentIndex;
            slideIn.restart();
        }
    }

    // ALL RESET and ALL SAVE reach the pages from here, in the table's order.
    Connections {
        target: downItem
        function onBtnTotalResetClicked() {
            mainItem_R8.callAllPages("resetAll");
        }
        function onBtnTotalApplyClicked() {
            mainItem_R8.callAllPages("saveAll");
        }
    }

    // The press-gun page asks for the key matrix to be sent again after its own apply.
    Connections {
        target: mainItem_R8._Page_pressGun
        ignoreUnknownSignals: true
        function onResetKeyMatrix() {
            mainItem_R8.withPages([0], () => mainItem_R8.callPage(mainItem_R8._Page_Keydefine, "apply"));
        }
    }
}
