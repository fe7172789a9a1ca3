import QtQuick

// The global-settings page in the flyout: skin, sound, animation, language, background
// picture, whether the profile is sent again when the mouse returns, text size, text colour
// and brightness. Every change shows at once; the apply
// button stores it and closes the panel, and the panel keeps what it shows when it is closed
// otherwise or the window closes.
//
// This file holds the settings' state and everything the scene and the back end call; the
// controls (Globalsetting_Panel.qml) are built the first time the flyout opens, so the window
// starts without them. Nothing here reads a control: the panel shows this state and hands
// its clicks and edits back.
Image {
    id: globalSettingItem
    asynchronous: picturesInBackground

    // The scene-wide values every page reads through the root.
    property int _Size: 11
    property color _Color: "#FF00FFFF"
    property color _ColorEnable: "#FFAAAAAA"
    property color _ColorDisable: "#80FFFFFF"
    property int _AnimationSpeed: 800
    readonly property var defaultStringList: [
        "Arial", "OPTIONS", "LOOP", "SPEED", "BRIGHTNESS", "DIRECTION", "PAINTING", "EFFECTS",
        "USER DEFINE 1", "USER DEFINE 2", "USER DEFINE 3", "USER DEFINE 4", "USER DEFINE 5",
        "STATIC", "BREATHING", "WAVE", "INDUCTION DARKEN", "MARQUEE", "RIPPLE",
        "INDUCTION BRIGHTEN", "NEON", "MARQUEE COLORFUL", "RAINING", "MARQUEE CIRCLE", "SPOTLIGHT",
        "ROTATION", "SKIN", "SOUND", "ANIMATED", "LANGUAGE", "BACKGROUND", "ON", "OFF", "TEXT",
        "SIZE", "COLOR", "BRIGHTNESS", "NORMAL", "LARGER", "SKIN 1", "SKIN 2", "SKIN 3", "SKIN 4",
        "SKIN 5", "MACRO", "ACTION", "KEYBOARD", "MOUSE", "MEDIA", "COMBO KEY", "MACRO", "LEFT",
        "RIGHT", "MIDDLE", "BACKWARD", "FORWARD", "NEXT TRACK", "PREVIOUS TRACK", "STOP",
        "PLAY / PAUSE", "MUTE", "VOLUME UP", "VOLUME DOWN", "MEDIA SELECT", "MAIL", "CALCULATOR",
        "MY COMPUTER", "WWW SEARCH", "WWW HOME", "WWW BACK", "WWW FORWARD", "WWW STOP",
        "WWW REFRESH", "WWW FAVORITES", "KEY", "MACRO", "COLOR", "RESET", "CANCEL", "GAMING MODE",
        "DELETE", "CUT", "PASTE", "COPY", "LOAD", "SAVE", "SENSOR", "LED POWER ON", "TWINKLING",
        "GLIDING", "FINGER MOVING", "VERTICAL FLIPPING", "YO-YO", "FIRE KEY", "TRIPLE CLICK",
        "DPI SWITCH", "NORMAL PLAY", "TIMES", "ALWAYS REPEAT", "REPEAT ON PRESSED", "POLLING RATE",
        "CURSOR SPEED", "VERTICAL SCROLL SPEED", "DOUBLE CLICK SPEED", "DPI LEVEL",
        "DPI INDICATOR LED", "DEFAULT", "APPLY", "SCROLL SWAP", "SCROLL UP", "SCROLL DOWN",
        "LED CONTROL", "RENAME", "ALL RESET", "ALL SAVE", "", "", "", "", "PRESS GUN", "X ADJUST",
        "Y ADJUST", "TIMES", "SWITCH", "CURSOR RETURN", "SYSTEM", "USER", "", "", "", "", "", "",
        "", "", "", "", "", "", "", ""
    ]
    property var _StringList: defaultStringList
    // Texts by name, from the language file's "texts" section; the scene reads them through
    // uiText(key). The built-in English stands in for any the file lacks.
    readonly property var defaultTexts: ({
        "loading": "LOADING ......",
        "pressAny": "PRESS ANY",
        "keys": "KEYS",
        "delay": "DELAY",
        "ms": "ms",
        "times": "times",
        "fire": "FIRE",
        "typeName": "Type name",
        "weapon": "Weapon",
        "weaponName": "Weapon name",
        "colorNames": "RED,GREEN,BLUE,MAGENTA,CYAN,YELLOW,WHITE,ORANGE",
        "rec": "REC",
        "settings": "Settings",
        "minimize": "Minimize",
        "close": "Close",
        "deviceInfo": "Device information",
        "website": "Website",
        "add": "Add",
        "record": "Record",
        "stop": "Stop",
        "profile": "Profile",
        "page": "Page",
        "pointerNote1": "This desktop has no such setting.",
        "pointerNote2": "Only the desktop's own settings can change this.",
        "pointerNote3": "The desktop did not accept the change.",
        "captureOwnWindow": "In this session only keys typed while this window has the focus are recorded.",
        "recordPaused": "Not recording: this window has lost the focus. Click it to go on.",
        "recordMissed": "Keys typed while this window had no focus were not recorded."
    })
    property var _Texts: defaultTexts
    property string _FontFamily: "Arial"
    property string _Url: "https://r8.example.com/"
    property int skin_No: 1
    property bool isCustomBackground: false
    // What the settings file holds, as last read or written (JSON of the 32 entries).
    property string storedApConfig: ""
    // The current profile is sent again when the mouse returns holding something else (kept
    // in the settings file apart from the 32 entries, shared with r8ctl).
    property bool reapplyOnReturn: true
    property bool storedReapply: true

    // The page's own state. The list choices are as stored: -1 (or any stored number) when
    // nothing of the list is chosen.
    property int soundIndex: 0
    property int animationIndex: 0
    property int languageIndex: -1
    // Whether the skin row is offered.
    property bool skinShown: true
    property int sizeIndex: 0
    property int selectedColorIndex: 0
    property int brightnessStep: 7
    property int paletteR: 0
    property int paletteG: 255
    property int paletteB: 255
    readonly property int brightnessAlpha: 45 + brightnessStep * 210 / 7
    readonly property var defaultTextColors: [[0, 255, 255], [255, 200, 150], [255, 180, 0],
        [200, 200, 100], [200, 170, 255], [255, 180, 180], [160, 190, 160]]

    // Integer value of a settings entry (entries read back from the file are strings).
    function toInt(value, fallback) {
        var n = parseInt(value, 10);
        return isNaN(n) ? fallback : n;
    }

    // A stored bool comes back as the text "true" or "false".
    function toBool(value) {
        return value === true || value === "true" || toInt(value, 0) !== 0;
    }

    function clampByte(value, fallback) {
        return Math.min(Math.max(toInt(value, fallback === undefined ? 0 : fallback), 0), 255);
    }

    function initUI() {
        var list = ui_View.loadApConfig();
        if (list && list.length > 0)
            applyApConfig(list);
        skinShown = ui_View.getIsSkinShow();
        reapplyOnReturn = ui_View.reapplyOnReturn();
        storedReapply = reapplyOnReturn;
    }

    function applyApConfig(list) {
        // Only the offered skins have pictures; anything else falls back to skin 1.
        var skin = toInt(list[1], 1);
        skin_No = (skin >= 1 && skin <= skinModel.count) ? skin : 1;
        mainIten.setSkin();

        var sound = toInt(list[2], -1);
        if (sound === 0)
            ui_View.setEnableAudio(true);
        else if (sound === 1)
            ui_View.setEnableAudio(false);
        soundIndex = sound;

        var animation = toInt(list[3], -1);
        if (animation === 0)
            _AnimationSpeed = 800;
        else if (animation === 1)
            _AnimationSpeed = 10;
        animationIndex = animation;

        rebuildLanguages();
        var language = toInt(list[4], -1);
        if (language < 0 || language >= languageModel.count)
            language = languageByDefault();
        languageIndex = language;
        setLanguage(language);

        isCustomBackground = toBool(list[5]);
        mainIten.sourceCustomBackground = list[6] === undefined ? "" : String(list[6]);

        var size = toInt(list[7], -1);
        if (size === 0 || size === 1) {
            sizeIndex = size;
            _Size = size === 1 ? 12 : 11;
        }

        // A short list keeps the colours it does not hold.
        for (var k = 0; k < 7; ++k) {
            var old = swatchModel.get(k);
            swatchModel.set(k, { "r": clampByte(list[8 + 3 * k], old.r),
                                 "g": clampByte(list[9 + 3 * k], old.g),
                                 "b": clampByte(list[10 + 3 * k], old.b) });
        }
        var selected = toInt(list[29], 0);
        selectedColorIndex = Math.min(Math.max(selected, 0), 6);
        var swatch = swatchModel.get(selectedColorIndex);
        setRGB(3, swatch.r, swatch.g, swatch.b);

        brightnessStep = Math.min(Math.max(toInt(list[30], 7), 0), 7);
        applyBrightness();

        if (list[31] !== undefined)
            _Url = String(list[31]);
        storedApConfig = JSON.stringify(buildApConfig());
    }

    // In the order of the files, so a stored choice keeps its meaning.
    function rebuildLanguages() {
        languageModel.clear();
        var languages = ui_View.languageList();
        for (var i = 0; i < languages.length; ++i)
            languageModel.append({ "textX": String(languages[i].name),
                                   "code": String(languages[i].code) });
    }

    // The entry for a settings file that has none chosen yet: the system's language, else
    // English, else the first.
    function languageByDefault() {
        var wanted = [ui_View.systemLanguage(), "031000"];
        for (var w = 0; w < wanted.length; ++w) {
            for (var i = 0; i < languageModel.count; ++i) {
                if (languageModel.get(i).code === wanted[w])
                    return i;
            }
        }
        return languageModel.count > 0 ? 0 : -1;
    }

    // Loads the strings of language entry i and asks every page to relabel itself.
    function setLanguage(i) {
        if (i < 0 || i >= languageModel.count)
            return;
        var code = languageModel.get(i).code;
        _StringList = completeStrings(ui_View.getGlobalStrings(code));
        _Texts = completeTexts(ui_View.getNamedStrings(code));
        mainIten.translateStrings(code);
        _FontFamily = _StringList[0] !== "" ? _StringList[0] : "Arial";
    }

    // A language file with fewer strings keeps the built-in text for the missing ones, so no
    // label is ever left without a text.
    function completeStrings(strings) {
        var out = [];
        for (var i = 0; i < Math.max(strings.length, defaultStringList.length); ++i) {
            var s = i < strings.length ? strings[i] : undefined;
            out.push(s === undefined || s === null ? defaultStringList[i] : String(s));
        }
        return out;
    }

    function completeTexts(texts) {
        var out = {};
        for (var key in defaultTexts) {
            var t = texts ? texts[key] : undefined;
            out[key] = (t === undefined || t === null || String(t) === "") ? defaultTexts[key]
                                                                           : String(t);
        }
        return out;
    }

    function translateStrings() {
        skinModel.setProperty(0, "textX", _StringList[39]);
        skinModel.setProperty(1, "textX", _StringList[40]);
        for (var m of [soundModel, animationModel]) {
            m.setProperty(0, "textX", _StringList[31]);
            m.setProperty(1, "textX", _StringList[32]);
        }
    }

    // The number fields show paletteR, paletteG and paletteB again (and drop what is typed
    // in them); they keep what the user typed when the colour came from them.
    signal fieldsReshown
    // A number field being edited is committed and left.
    signal fieldFocusDropped

    // source: 0 outside, 1 colour strip, 2 number fields, 3 colour-index row.
    function setRGB(source, r, g, b) {
        if ((source === 0 || source === 1 || source === 2) && selectedColorIndex < 7)
            swatchModel.set(selectedColorIndex, { "r": r, "g": g, "b": b });
        if (source === 1 || source === 2 || source === 3)
            _Color = Qt.rgba(r / 255, g / 255, b / 255, brightnessAlpha / 255);
        paletteR = r;
        paletteG = g;
        paletteB = b;
        if (source === 0 || source === 1 || source === 3)
            fieldsReshown();
    }

    // The colour at height y of the palette strip (black, red, yellow, green, cyan, blue,
    // magenta, white, black, in eighths).
    function paletteColorAt(y, h) {
        var rate = y / (h - 1) / 0.125;
        var level = Math.floor(rate);
        var v = Math.round((rate - level) * 255);
        switch (level) {
        case 0: return [v, 0, 0];
        case 1: return [255, v, 0];
        case 2: return [255 - v, 255, 0];
        case 3: return [0, 255, v];
        case 4: return [0, 255 - v, 255];
        case 5: return [v, 0, 255];
        case 6: return [255, v, 255];
        case 7: return [255 - v, 255 - v, 255 - v];
        default: return [0, 0, 0];
        }
    }

    function pickPalette(y, h) {
        var c = paletteColorAt(y, h);
        setRGB(1, c[0], c[1], c[2]);
    }

    function applyBrightness() {
        _Color = Qt.rgba(paletteR / 255, paletteG / 255, paletteB / 255, brightnessAlpha / 255);
    }

    function selectSwatch(index) {
        selectedColorIndex = index;
        var swatch = swatchModel.get(index);
        setRGB(3, swatch.r, swatch.g, swatch.b);
    }

    // The texts of the number fields, as typed.
    function commitFields(textR, textG, textB) {
        setRGB(2, clampByte(textR), clampByte(textG), clampByte(textB));
    }

    // Leaving a number field commits it (through commitFields); without the panel there is
    // nothing being edited.
    function dropFieldFocus() {
        fieldFocusDropped();
    }

    function setBrightness(step) {
        brightnessStep = step;
        applyBrightness();
    }

    function setSize(index) {
        sizeIndex = index;
        _Size = index === 1 ? 12 : 11;
    }

    function chooseSkin(index) {
        skin_No = index + 1;
        mainIten.setSkin();
    }

    function chooseAnimation(index) {
        animationIndex = index;
        _AnimationSpeed = index === 0 ? 800 : 10;
    }

    function chooseLanguage(index) {
        languageIndex = index;
        setLanguage(index);
    }

    function setSound(index) {
        soundIndex = index;
        if (index === 0) {
            ui_View.setEnableAudio(true);
            ui_View.playMedia_Index(0);
        } else if (index === 1) {
            ui_View.setEnableAudio(false);
            ui_View.clearAllMedia();
        }
    }

    function toggleCustomBackground() {
        if (isCustomBackground) {
            isCustomBackground = false;
            mainIten.sourceCustomBackground = "";
            return;
        }
        var path = ui_View.getCustomFilePath();
        if (path === undefined || path === null || String(path) === "") {
            isCustomBackground = false;
            mainIten.sourceCustomBackground = "";
            return;
        }
        // "#", "?" and "%" would otherwise end the path or start an escape in the url.
        var escaped = String(path).replace(/%/g, "%25").replace(/#/g, "%23").replace(/\?/g, "%3F");
        mainIten.sourceCustomBackground = "file:" + escaped;
        isCustomBackground = true;
    }

    // The 32 settings entries in their stored order.
    function buildApConfig() {
        var list = [1, skin_No, soundIndex, animationIndex, languageIndex, isCustomBackground,
                    String(mainIten.sourceCustomBackground), sizeIndex];
        for (var k = 0; k < 7; ++k) {
            var swatch = swatchModel.get(k);
            list.push(swatch.r, swatch.g, swatch.b);
        }
        list.push(selectedColorIndex, brightnessStep, _Url);
        return list;
    }

    // Stores what the panel shows, so that closing it keeps the user's choices; nothing is
    // written when it shows what is stored.
    function keepShown() {
        dropFieldFocus();
        if (JSON.stringify(buildApConfig()) !== storedApConfig || reapplyOnReturn !== storedReapply)
            store();
    }

    function store() {
        var list = buildApConfig();
        ui_View.saveApConfig(list);
        storedApConfig = JSON.stringify(list);
        if (reapplyOnReturn !== storedReapply) {
            ui_View.setReapplyOnReturn(reapplyOnReturn);
            storedReapply = reapplyOnReturn;
        }
    }

    function save() {
        dropFieldFocus();
        store();
        upItem.isGlobalSettingSelect = false;
    }

    function reset() {
        dropFieldFocus();
        ui_View.setEnableAudio(false);
        ui_View.clearAllMedia();
        ui_View.resetApconfig();
        initUI();
        ui_View.playMedia_Index(0x00);
    }

    width: 340
    height: 420
    source: sourceGlobalsettingBackground

    Connections {
        target: mainIten
        function onEmptyAreaPressed() {
            globalSettingItem.dropFieldFocus();
        }
    }

    readonly property ListModel skinModel: ListModel {
        ListElement { textX: "SKIN 1" }
        ListElement { textX: "SKIN 2" }
    }
    readonly property ListModel soundModel: ListModel {
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }
    readonly property ListModel animationModel: ListModel {
        ListElement { textX: "ON" }
        ListElement { textX: "OFF" }
    }
    readonly property ListModel languageModel: ListModel {}
    readonly property ListModel swatchModel: ListModel {
        Component.onCompleted: {
            for (var k = 0; k < 7; ++k) {
                var c = globalSettingItem.defaultTextColors[k];
                append({ "r": c[0], "g": c[1], "b": c[2] });
            }
        }
    }

    // Builds the controls; called when the flyout first opens, and they stay from then on.
    function buildPanel() {
        panelLoader.active = true;
    }

    // Named by its file, not as an inline component: the panel's types (and the controls only
    // it uses) are then not even loaded until it is first built.
    Loader {
        id: panelLoader
        objectName: "settingsPanelLoader"
        anchors.fill: parent
        active: false
        source: "Globalsetting_Panel.qml"
    }
}
