import QtQuick
import R8.Backend
import "./basic"
import "./common"
import "./R8"
import "./basic/WindowStrings.js" as WindowStrings

// The whole window: global state every page binds to, the background layers, the mouse pages
// with their menus, the top and bottom strips, the logo, the global-settings flyout, the mouse's
// presence and the device panel, and the functions the back end invokes by name (initUI, run,
// setProtectUI, detectKeyboard, detectMouse, setDeviceConnected, offerToSendProfile,
// sendProfileToMouse, showSaveOutcome, showReapplied, reloadProfile, switchProfile,
// hasUnsavedChanges, requestClose).
// A focus scope holding the focus, so the keys no control takes (Escape above all) reach its
// own handlers, also before any control has had the focus and after one has let it go.
FocusScope {
    id: mainIten
    focus: true

    // Global settings, all driven by the settings page.
    property int globalSetting_size: _Page_Globalsetting._Size
    property color globalSetting_color: _Page_Globalsetting._Color
    property color globalSetting_color_enable: _Page_Globalsetting._ColorEnable
    property color globalSetting_color_disable: _Page_Globalsetting._ColorDisable
    property int animation_speed: _Page_Globalsetting._AnimationSpeed
    property var globalSetting_stringList: _Page_Globalsetting._StringList
    property string globalSetting_fontFamily: _Page_Globalsetting._FontFamily
    property string globalSetting_url: _Page_Globalsetting._Url
    property var globalSetting_texts: _Page_Globalsetting._Texts
    property int skin_No: _Page_Globalsetting.skin_No
    property bool isCustomBackground: _Page_Globalsetting.isCustomBackground
    property url sourceCustomBackground: ""
    // The code of the language shown, for the window's own texts (WindowStrings.js).
    property string languageCode: ""
    // Whether the mouse is there; the window stays open either way.
    property bool deviceConnected: true
    // The intro is left out (animations off, or the desktop asks for reduced motion).
    property bool introInstant: false
    // The settings page holds the stored settings (initUI ran), so it may store them again.
    property bool settingsLoaded: false
    // The skin's pictures are asked for as soon as the skin is known (see onCompleted, else
    // initUI), and decode on worker threads while the scene and its pages are being built;
    // afterwards they load as soon as they are asked for. The scene is hidden until run.
    property bool picturesWanted: false
    property bool picturesInBackground: true
    // The pages past the first (by menu index) and the settings flyout ("settings") shown so
    // far: their large pictures are asked for when they first show, so a part never opened
    // decodes none of them. The first page's pictures come with the rest at start-up, and the
    // press-gun page's small frames too (its weapon grid lays itself out again when they come
    // in, which would hold up its first switch).
    property var partsShown: ({})
    // The window has drawn its first frame that shows anything: what that frame need not wait
    // for (the first device check, the window icon) comes after it.
    property bool firstFrameShown: false

    // Skinned pictures, read from the program's folder; a new skin_No re-points them all.
    property url sourceBackground: skinPath("background.png")
    property url sourceFrameBackground: skinPath("frame/frameBackground.png")
    property url sourceDecoration1: skinPath("frame/decoration1.png")
    property url sourceDecoration2: skinPath("frame/decoration2.png")
    property url sourceSlider: skinPath("common/slider_BASE.png")
    property url sourceLine: skinPath("common/draw_line.png")
    property url sourceFilelist: skinPath("common/filelist_BASE.png")
    property url sourceInputValue: skinPath("common/draw_inputValue.png")
    property url sourcePaletteIndex: skinPath("common/draw_paletteIndex.png")
    property url sourceCHK0: skinPath("common/checkbox_0.png")
    property url sourceCHK1: skinPath("common/checkbox_1.png")
    property url sourcePalette: skinPath("common/draw_palette.png")
    property url sourceReset0: skinPath("common/reset_0.png")
    property url sourceReset1: skinPath("common/reset_1.png")
    property url sourceApply0: skinPath("common/apply_0.png")
    property url sourceApply1: skinPath("common/apply_1.png")
    property url sourceFram2btn: skinPath("common/fram_2btn.png")
    property url sourceAdd0: skinPath("common/add_0.png")
    property url sourceAdd1: skinPath("common/add_1.png")
    property url sourceDelete0: skinPath("common/delete_0.png")
    property url sourceDelete1: skinPath("common/delete_1.png")
    property url sourceRecord0: skinPath("common/record_0.png")
    property url sourceRecord1: skinPath("common/record_1.png")
    property url sourceStop0: skinPath("common/stop_0.png")
    property url sourceStop1: skinPath("common/stop_1.png")
    property url sourceSolidDelete0: skinPath("common/solid-delete_0.png")
    property url sourceSolidDelete1: skinPath("common/solid-delete_1.png")
    property url sourceSolidCut0: skinPath("common/solid-cut_0.png")
    property url sourceSolidCut1: skinPath("common/solid-cut_1.png")
    property url sourceSolidPaste0: skinPath("common/solid-paste_0.png")
    property url sourceSolidPaste1: skinPath("common/solid-paste_1.png")
    property url sourceSolidCopy0: skinPath("common/solid-copy_0.png")
    property url sourceSolidCopy1: skinPath("common/solid-copy_1.png")
    property url sourceSliderFiller0: skinPath("common/slider_FILLER_0.png")
    property url sourceSliderFiller1: skinPath("common/slider_FILLER_1.png")
    property url sourceBtnGroup_4_BASE: skinPath("common/btnGroup_4_BASE.png")
    property url sourceBtnGroup_8_BASE: skinPath("common/btnGroup_8_BASE.png")
    property url sourceBtnGroup_FILLER_0: skinPath("common/btnGroup_FILLER_0.png")
    property url sourceBtnGroup_FILLER_1: skinPath("common/btnGroup_FILLER_1.png")
    property url sourceBtnGroup2_FILLER_0: skinPath("common/btnGroup2_FILLER_0.png")
    property url sourceBtnGroup2_FILLER_1: skinPath("common/btnGroup2_FILLER_1.png")
    property url sourceSlider_11_BASE: skinPath("common/slider_11_BASE.png")
    property url sourceSlider_11_FILLER_0: skinPath("common/slider_11_FILLER_0.png")
    property url sourceSlider_11_FILLER_1: skinPath("common/slider_11_FILLER_1.png")
    property url sourceBtnFileListFrame: skinPath("common/btnFileListFrame.png")
    property url sourceBtnFrame: skinPath("common/btnFrame.png")
    property url sourceAS0: skinPath("list_up/applicationSetting_0.png")
    property url sourceAS1: skinPath("list_up/applicationSetting_1.png")
    property url sourceAM0: skinPath("list_up/applicationMinimize_0.png")
    property url sourceAM1: skinPath("list_up/applicationMinimize_1.png")
    property url sourceListUpContainer: skinPath("list_up/listUpContainer.png")
    property url sourceListDnContainer: skinPath("list_dn/listDnContainer.png")
    property url sourceListPfContainer: skinPath("list_pf/listPfContainer.png")
    property url sourceFW0: skinPath("list_pf/profileFW_0.png")
    property url sourceFW1: skinPath("list_pf/profileFW_1.png")
    property url sourceListFnBtn_0: skinPath("list_fn/listFnBtn_0.png")
    property url sourceListFnBtn_1: skinPath("list_fn/listFnBtn_1.png")
    property url sourceGlobalsettingBackground: shownPicturePath("settings", "list_center/globalsettingBackground.png")
    property url sourceFnColorBackground: shownPicturePath(2, "list_center/fnColorBackground.png")
    property url sourceFnKeydefineBackground: skinPath("list_center/fnKeydefineBackground.png")
    property url sourceFnMacroBackground: shownPicturePath(1, "list_center/fnMacroBackground.png")
    property url sourceFnCommonBackground: skinPath("list_center/fnCommonBackground.png")
    property url sourceModel_R8_Color: shownPicturePath(2, "model_ms/model_R8_Color.png")
    property url sourceModel_R8_KeyDefine: skinPath("model_ms/model_R8_KeyDefine.png")
    property url sourcegunlist: skinPath("gun/gunlist.png")
    property url sourceApply_gun0: skinPath("gun/apply_gun0.png")
    property url sourceApply_gun1: skinPath("gun/apply_gun1.png")
    property url sourcegunFrame: skinPath("gun/gunFrame.png")
    property url sourcegunFrame_S: skinPath("gun/gunFrame_s.png")


    signal emptyAreaPressed
    signal msg_KB(bool isDown, int usbCode)

    // A named text of the current language.
    function uiText(key) {
        var t = globalSetting_texts[key];
        return t === undefined ? "" : t;
    }

    // A string of the current language by its index; the built-in text when it has none.
    function str(index, builtIn) {
        var s = globalSetting_stringList[index];
        return (s === undefined || s === null || String(s) === "") ? builtIn : String(s);
    }

    // A picture of the current skin; nothing until the scene starts (pictures load then).
    function skinPath(file) {
        return picturesWanted ? SkinPictures.url(skin_No, file) : "";
    }

    // A picture of a page or the flyout, once that part has shown.
    function shownPicturePath(part, file) {
        return partsShown[part] === true ? skinPath(file) : "";
    }

    function partShown(part) {
        if (partsShown[part] === true)
            return;
        var shown = Object.assign({}, partsShown);
        shown[part] = true;
        partsShown = shown;
    }

    // The settings page goes first: the pages need the strings of the language it loads.
    function initUI() {
        picturesWanted = true;
        _Page_Globalsetting.initUI();
        settingsLoaded = true;
        main_R8.initUI();
    }

    // The controls come at once; the intro plays alongside, unless animations are off or the
    // desktop asks for reduced motion.
    function run() {
        // The intro starts over the background: while its pictures decode (a skin other than
        // the one the scene starts with is asked for only by initUI) the first frame would show
        // the strips over nothing.
        if (!envItem.picturesIn) {
            runAfterPictures.enabled = true;
            return;
        }
        introInstant = animation_speed <= 10 || ui_View.reducedMotion();
        // Without a window no frame comes.
        if (!mainIten.Window.window)
            firstFrameShown = true;
        if (introInstant) {
            ui_View.playMedia_Index(0x01);
            mainIten.visible = true;
            logoWeb_img.opacity = 1;
            logoWeb_img.y = 4;
            envItem.opacity = 1;
            envDecorationItem.opacity = 1;
            upItem.y = 0;
            downItem.shown = 1;
            main_R8.playOnPowerOn();
        } else {
            script0.restart();
        }
    }

    function setDeviceConnected(connected) {
        deviceConnected = connected;
        if (deviceInfoPanel.visible)
            deviceInfoPanel.refresh();
    }

    // The mouse is back after changes were applied without it: offer to send them.
    function offerToSendProfile() {
        if (ui_View.askYesNo(WindowStrings.text(languageCode, "sendOffer")))
            main_R8.sendProfileToMouse();
    }

    function sendProfileToMouse() {
        main_R8.sendProfileToMouse();
    }

    // An apply button was pressed (a page's, the press-gun page's or ALL SAVE): its outcome is
    // shown beside it. Without the mouse nothing can answer, and the outcome says so at once.
    function applyPressed(button) {
        saveOutcome.pressed(button);
        if (!deviceConnected)
            saveOutcome.show(1, []);
    }

    // What the mouse made of the last save (0 saved, 1 no answer, 2 a different value).
    function showSaveOutcome(outcome, settings) {
        saveOutcome.show(outcome, settings);
    }

    // The mouse came back holding other settings and was sent the current profile again.
    function showReapplied(outcome, settings) {
        reapplyNotice.show(outcome, settings);
    }

    // Another program changed the current profile's file, or made another profile current.
    function reloadProfile() {
        main_R8.reloadProfile();
    }

    function switchProfile(profile) {
        main_R8.switchProfile(profile);
    }

    // The settings panel keeps what it shows when the window closes.
    function keepSettings() {
        if (settingsLoaded)
            _Page_Globalsetting.keepShown();
    }

    function hasUnsavedChanges() {
        return main_R8.hasUnsavedChanges(false);
    }

    // Closing with choices not applied asks first: save them (the window closes once the
    // mouse has had time to take them), drop them, or stay.
    function requestClose() {
        if (main_R8.hasUnsavedChanges(false)) {
            var answer = ui_View.askSaveChanges(WindowStrings.text(languageCode, "askClose"));
            if (answer === 2)
                return;
            if (answer === 0) {
                main_R8.saveAll(() => tmrCloseAfterSave.restart());
                return;
            }
            main_R8.discardAll();
        }
        keepSettings();
        scriptEnd.restart();
    }

    // Locks the scene for interval ms while the device works through a burst of commands.
    // A new lock while locked restarts the wait without unlocking in between.
    function setProtectUI(interval) {
        protectUIItem.visible = true;
        ui_View.setEnabled(false);
        tmrProtectUI.interval = Math.max(0, Number(interval) || 0);
        tmrProtectUI.restart();
    }

    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode);
    }

    function detectMouse(isDown, code, x, y) {
    }

    function setSkin() {
        downItem.setSkin();
    }

    function translateStrings(code) {
        languageCode = code;
        _Page_Globalsetting.translateStrings();
        main_R8.translateStrings(code);
    }

    width: 1000
    height: 600
    visible: false
    clip: true

    // Where the stored skin is the one the scene starts with (as it mostly is), its pictures
    // are asked for at once and decode on worker threads while the window maps and the mouse
    // is checked; any other skin waits for initUI, which applies the stored settings.
    Component.onCompleted: {
        var stored = ui_View.loadApConfig();
        if (stored && stored.length > 1 && parseInt(stored[1], 10) === skin_No)
            picturesWanted = true;
    }

    onMsg_KB: (isDown, usbCode) => main_R8.msg_KB(isDown, usbCode)
    // Closes every open drop-down list and menu under `item` (those with popupOpen set, which
    // they close in dismissPopup()); false when none was open.
    function dismissPopups(item): bool {
        var closed = false;
        if (item.popupOpen === true) {
            item.dismissPopup();
            closed = true;
        }
        for (var i = 0; i < item.children.length; ++i)
            closed = dismissPopups(item.children[i]) || closed;
        return closed;
    }

    // Escape closes the open lists and menus, or else the device panel, or else the settings
    // flyout, from wherever the keyboard focus is; a focused list or menu takes its own Escape
    // first.
    Keys.onEscapePressed: (event) => {
        event.accepted = true;
        if (dismissPopups(mainIten))
            return;
        event.accepted = deviceInfoPanel.visible || upItem.isGlobalSettingSelect;
        if (deviceInfoPanel.visible)
            deviceInfoPanel.visible = false;
        else if (upItem.isGlobalSettingSelect)
            upItem.isGlobalSettingSelect = false;
    }

    // The free area of the window: presses drop text focus, drags move the window.
    MouseArea {
        id: dragArea

        property point pressPos: Qt.point(0, 0)

        anchors.fill: parent
        hoverEnabled: true
        onPressed: (mouse) => {
            mainIten.emptyAreaPressed();
            pressPos = Qt.point(mouse.x, mouse.y);
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return;
            // The scene moves with the window, so the press point stays the reference; the
            // window moves in its own (scaled) pixels.
            ui_Ctl.onXChanged(Math.round((mouse.x - pressPos.x) * mainIten.scale));
            ui_Ctl.onYChanged(Math.round((mouse.y - pressPos.y) * mainIten.scale));
        }
    }

    BusyIndicator {
        id: protectUIItem
        objectName: "protectUIItem"
        anchors.centerIn: parent
        z: 99
        visible: false
    }

    // Closing after a save waits for the scene's lock, so the mouse takes the last commands.
    Timer {
        id: tmrCloseAfterSave
        interval: 2100
        onTriggered: mainIten.requestClose()
    }

    Timer {
        id: tmrProtectUI
        objectName: "tmrProtectUI"
        repeat: false
        onTriggered: {
            ui_View.setEnabled(true);
            protectUIItem.visible = false;
        }
    }

    Environment {
        id: envItem
        objectName: "envItem"
        opacity: 0
    }

    Main_R8 {
        id: main_R8
        objectName: "main_R8"
    }

    Environment_Decoration {
        id: envDecorationItem
        opacity: 0
    }

    Menu_Down {
        id: downItem
        objectName: "downItem"
        // 0 below the window, 1 in place; its height is known only once its picture is in.
        property real shown: 0
        y: 600 - height * shown
        enabled: !upItem.isGlobalSettingSelect
        opacity: enabled ? 1.0 : 0.2
    }

    Menu_Up {
        id: upItem
        objectName: "upItem"
        y: -600
        onBtnClicked: (index) => {
            if (index === 0)
                isGlobalSettingSelect = !isGlobalSettingSelect;
            else if (index === 1)
                mainIten.requestClose();
            else if (index === 2)
                ui_Ctl.onIconify();
            else if (index === 3)
                deviceInfoPanel.visible = !deviceInfoPanel.visible;
        }
        onIsGlobalSettingSelectChanged: {
            if (isGlobalSettingSelect) {
                _fkGlobalsetting.show();
            } else {
                // The settings keep what the panel shows, applied or not.
                keepSettings();
                _fkGlobalsetting.close();
            }
        }
    }

    DeviceStateBanner {
        id: deviceBanner
        objectName: "deviceBanner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        z: 5
        connected: mainIten.deviceConnected
        languageCode: mainIten.languageCode
    }

    SaveOutcome {
        id: saveOutcome
        objectName: "saveOutcome"
        z: 7
        languageCode: mainIten.languageCode
    }

    SaveOutcome {
        id: reapplyNotice
        objectName: "reapplyNotice"
        z: 7
        lead: "reapplied"
        languageCode: mainIten.languageCode
    }

    DeviceInfoPanel {
        id: deviceInfoPanel
        objectName: "deviceInfoPanel"
        x: 40
        y: 40
        z: 6
        languageCode: mainIten.languageCode
    }

    Connections {
        target: main_R8
        function onCurIDChanged() {
            if (main_R8.curID >= 0)
                mainIten.partShown(main_R8.curID);
        }
    }

    Connections {
        id: runAfterPictures
        target: envItem
        enabled: false
        function onPicturesInChanged() {
            if (envItem.picturesIn) {
                runAfterPictures.enabled = false;
                mainIten.run();
            }
        }
    }

    // The first frame that shows the window, the background's first. Frames are told by the
    // window's animation step, which comes on this thread before each frame is drawn: the step
    // after the one that first showed the background follows its frame.
    Connections {
        id: firstFrames

        property bool backgroundDrawn: false

        target: mainIten.visible && !mainIten.firstFrameShown ? mainIten.Window.window : null
        function onAfterAnimating() {
            if (firstFrames.backgroundDrawn) {
                Qt.callLater(() => mainIten.firstFrameShown = true);
            } else if (envItem.opacity > 0 && envItem.picturesIn) {
                firstFrames.backgroundDrawn = true;
                // The intro may have nothing left to animate: one more frame is asked for.
                mainIten.Window.window.update();
            }
        }
    }

    Connections {
        target: mainIten
        function onEmptyAreaPressed() {
            deviceInfoPanel.visible = false;
            mainIten.dismissPopups(mainIten);
        }
    }

    Image {
        id: logoWeb_img
        asynchronous: picturesInBackground
        anchors.horizontalCenter: parent.horizontalCenter
        y: 270
        opacity: 0
        source: logoMouse.containsMouse ? skinPath("frame/web_1.png") : skinPath("frame/web_0.png")
        Accessible.role: Accessible.Link
        Accessible.name: uiText("website")
        Accessible.onPressAction: logoMouse.clicked(null)

        MouseArea {
            id: logoMouse
            anchors.fill: parent
            // Not while the logo passes over the controls in the intro.
            enabled: !script0.running
            hoverEnabled: true
            onClicked: {
                ui_View.playMedia_Index(0x03);
                Qt.openUrlExternally(globalSetting_url);
            }
        }
    }

    Flickable {
        id: _fkGlobalsetting
        objectName: "_fkGlobalsetting"

        readonly property bool isAnimating: openAnimation.running || closeAnimation.running

        // A running close is finished first; a running open is simply finished. The controls
        // are built here on the first open, before the panel slides in.
        function show() {
            mainIten.partShown("settings");
            _Page_Globalsetting.buildPanel();
            if (closeAnimation.running) {
                closeAnimation.complete();
                show();
            } else if (openAnimation.running) {
                openAnimation.complete();
            } else {
                visible = true;
                openAnimation.start();
            }
        }

        function close() {
            if (closeAnimation.running) {
                closeAnimation.complete();
            } else if (openAnimation.running) {
                openAnimation.complete();
                close();
            } else {
                closeAnimation.start();
            }
        }

        x: 5
        y: 27
        width: 340
        height: 420
        clip: true
        interactive: false
        visible: false
        contentWidth: width
        contentHeight: height
        contentX: width

        Page_Globalsetting {
            id: _Page_Globalsetting
            objectName: "_Page_Globalsetting"
        }

        NumberAnimation {
            id: openAnimation
            objectName: "flyoutOpenAnimation"
            target: _fkGlobalsetting
            property: "contentX"
            from: _fkGlobalsetting.width
            to: 0
            easing.type: Easing.OutCubic
            duration: animation_speed * 0.8
        }

        NumberAnimation {
            id: closeAnimation
            objectName: "flyoutCloseAnimation"
            target: _fkGlobalsetting
            property: "contentX"
            from: 0
            to: _fkGlobalsetting.width
            easing.type: Easing.OutCubic
            duration: animation_speed * 0.8
            onFinished: _fkGlobalsetting.visible = false
        }
    }

    KeyCodeString {
        id: _KeyCodeString
        objectName: "_KeyCodeString"
    }

    // Start-up: the strips and menus come in at once, usable from the first frame, while the
    // logo fades in and rises and the background appears.
    SequentialAnimation {
        id: script0
        ScriptAction {
            script: {
                ui_View.playMedia_Index(0x01);
                mainIten.visible = true;
                script1.restart();
                main_R8.playOnPowerOn();
            }
        }
        ParallelAnimation {
            SequentialAnimation {
                NumberAnimation {
                    target: logoWeb_img
                    property: "opacity"
                    from: 0
                    to: 1
                    easing.type: Easing.InCirc
                    duration: animation_speed
                }
                NumberAnimation {
                    target: logoWeb_img
                    property: "y"
                    from: 270
                    to: 4
                    easing.type: Easing.OutExpo
                    duration: animation_speed * 1.5
                }
            }
            // From a quarter: the intro's first frame already shows the background, rather
            // than a frame of nothing that only holds the window back.
            NumberAnimation {
                target: envItem
                property: "opacity"
                from: 0.25
                to: 1
                easing.type: Easing.OutCirc
                duration: animation_speed
            }
            NumberAnimation {
                target: envDecorationItem
                property: "opacity"
                from: 0
                to: 1
                easing.type: Easing.OutCirc
                duration: animation_speed
            }
        }
    }

    ParallelAnimation {
        id: script1
        NumberAnimation {
            target: upItem
            property: "y"
            from: -600
            to: 0
            easing.type: Easing.OutElastic
            duration: animation_speed
        }
        NumberAnimation {
            target: downItem
            property: "shown"
            from: 0
            to: 1
            easing.type: Easing.OutElastic
            duration: animation_speed
        }
    }

    // Closing: the scene folds up, then the window closes.
    NumberAnimation {
        id: scriptEnd
        target: mainIten
        property: "height"
        from: 600
        to: 0
        easing.type: Easing.InOutCubic
        duration: animation_speed
        onFinished: ui_Ctl.onMinimize()
    }
}
