import QtQuick
import "../common"

// The mouse's part of the scene: the function menu (left) chooses the page shown in the
// sliding page area, the profile menu (right) switches, loads, saves and resets profiles.
// Pages are called only through functions they actually have, so a page area that still
// holds a placeholder works the same way.
Item {
    id: mainItem_R8

    property var _ProductLayoutStringList: []
    property var deviceApConfig: []
    property alias curID: pageArea.curID
    readonly property bool menusEnabled: !upItem.isGlobalSettingSelect

    signal msg_KB(bool isDown, int usbCode)

    // Calls page.name(args...) when the page has such a function.
    function callPage(page, name, args) {
        if (page && typeof page[name] === "function")
            return page[name].apply(page, args || []);
        return undefined;
    }

    function initUI() {
        deviceApConfig = ui_View.loadDeviceApConfig();
        callPage(_Page_Keydefine, "initUI");
        callPage(_Page_Macro, "initUI");
        callPage(_Page_Color, "initUI", [deviceApConfig]);
        callPage(_Page_Sensor, "initUI");
        callPage(_Page_pressGun, "initUI");
    }

    function translateStrings(code) {
        _ProductLayoutStringList = ui_View.getProductLayoutStrings_R8(code);
        callPage(_Page_Keydefine, "translateStrings");
        callPage(_Page_Macro, "translateStrings");
        callPage(_Page_Color, "translateStrings");
        funcMenu.translateStrings();
        profMenu.translateStrings();
        callPage(_Page_pressGun, "translateStrings");
    }

    function setSkin() {
        funcMenu.setSkin();
    }

    // Entry animation at the end of the scene's start-up.
    function playOnPowerOn() {
        funcMenu.visible = true;
        profMenu.visible = true;
        pageArea.visible = true;
        pageArea.curID = funcMenu.currentIndex;
        menusIn.restart();
    }

    function show(index) {
        ui_View.playMedia_Index(0x02);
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

    function profileChosen(profile) {
        ui_View.ui_02H_SetCurrentProfile(profile);
        callPage(_Page_Keydefine, "initUI");
        callPage(_Page_Color, "refreshUI");
        callPage(_Page_Sensor, "initUI");
    }

    width: 1000
    height: 600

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

        // Until a page of its own lands, each index holds an empty page of the page size.
        Page_Keydefine {
            id: _Page_Keydefine
            objectName: "page0"
            y: 46
            width: 759
            height: 396
            visible: pageArea.curID === 0
        }
        Page_Macro {
            id: _Page_Macro
            objectName: "page1"
            y: 46
            visible: pageArea.curID === 1

            Connections {
                target: mainItem_R8
                function onMsg_KB(isDown, usbCode) {
                    _Page_Macro.detectKeyboard(isDown, usbCode);
                }
            }
        }
        Page_Color {
            id: _Page_Color
            objectName: "page2"
            y: 46
            visible: pageArea.curID === 2
        }
        Page_Sensor {
            id: _Page_Sensor
            objectName: "page3"
            y: 46
            visible: pageArea.curID === 3
        }
        Page_pressGun {
            id: _Page_pressGun
            objectName: "page4"
            y: 46
            visible: pageArea.curID === 4
        }
    }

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

    Menu_Func {
        id: funcMenu
        objectName: "funcMenu"
        x: -150
        y: 180
        visible: false
        enabled: mainItem_R8.menusEnabled
        opacity: enabled ? 1.0 : 0.2
        onIndexChanged_btn: (index) => mainItem_R8.show(index)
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
        NumberAnimation {
            target: profMenu
            property: "x"
            from: 1000
            to: 1000 - profMenu.width - 8
            easing.type: Easing.OutElastic
            duration: animation_speed
        }
        NumberAnimation {
            target: funcMenu
            property: "x"
            from: -150
            to: 8
            easing.type: Easing.OutElastic
            duration: animation_speed
        }
        onFinished: {
            pageArea.curID = funcMenu.currentIndex;
            slideIn.restart();
        }
    }

    // The press-gun page asks for the key matrix to be sent again after its own apply.
    Connections {
        target: _Page_pressGun
        ignoreUnknownSignals: true
        function onResetKeyMatrix() {
            var apply = _Page_Keydefine.resetKeymatrix;
            if (apply && typeof apply.apply === "function")
                apply.apply();
        }
    }
}
