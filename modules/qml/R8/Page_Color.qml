import QtQuick
import R8.Backend
import "../common"

// The lighting page: the light effect, the brightness or speed it uses, and the palette.
// Choosing is local; apply sends the effect and the palette, and the page's sliders come back
// exactly from the stored configs.
Item {
    id: pageColorItem

    property bool isListOpened: false
    property alias effect: lighting.effect
    property alias brightnessStep: lighting.brightnessStep
    property alias speedStep: lighting.speedStep
    property alias colorGroup: colorGroup
    // Choices not yet applied (the function menu marks the page).
    property bool unsaved: false

    function initUI(deviceApConfig) {
        var stages = deviceApConfig && deviceApConfig.length > 0 ? parseInt(deviceApConfig[0], 10)
                                                                  : NaN;
        colorGroup.maxStage = isNaN(stages) ? 8 : Math.min(Math.max(stages, 0), 8);
        refreshUI();
    }

    // Shows what the current profile holds; lists of the wrong length leave the page as it is,
    // and a damaged colour value shows (and is sent) as the nearest one a colour can have.
    function refreshUI() {
        const src24 = ui_View.ui_90H_GetLED8StageColor(0);
        if (src24 && src24.length === 24) {
            for (let k = 0; k < 8; ++k) {
                colorGroup.modColors.set(k, { "clrR": colorGroup.clampByte(src24[3 * k]),
                                              "clrG": colorGroup.clampByte(src24[3 * k + 1]),
                                              "clrB": colorGroup.clampByte(src24[3 * k + 2]) });
            }
            colorGroup.setCurIndex(colorGroup.getCurIndex());
        }
        if (lighting.load(ui_View.ui_8DH_GetRGBLedEffect()))
            effectList.setCurIndex(lighting.effect);
    }

    function setEffect(index: int) {
        lighting.effect = index;
        effectList.setCurIndex(lighting.effect);
    }

    function pageApply() {
        colorGroup.setTextInputFocus(false);
        ui_View.ui_0DH_SetRGBLedEffect(lighting.effect, lighting.option1, lighting.option2,
                                       lighting.configs);
        sendPalette();
        unsaved = false;
    }

    // Shows the defaults; the mouse keeps its effect until the next apply.
    function pageReset() {
        colorGroup.setTextInputFocus(false);
        lighting.reset();
        effectList.setCurIndex(lighting.effect);
        unsaved = true;
    }

    function translateStrings() {
        for (let i = 0; i < effectModel.count; ++i)
            effectModel.setProperty(i, "textX", globalSetting_stringList[LightEffects.labelStrings[i]]);
    }

    function sendPalette() {
        const src24 = [];
        for (let k = 0; k < 8; ++k) {
            const c = colorGroup.modColors.get(k);
            src24.push(c.clrR, c.clrG, c.clrB);
        }
        ui_View.ui_10H_SetLED8StageColor(0, src24);
    }

    width: 759
    height: 396
    z: isListOpened

    LightingModel {
        id: lighting
        // The sliders follow the steps however they change (refresh, reset or the user).
        onChoiceChanged: {
            speedSlider.setCurIndex(lighting.speedStep);
            brightnessSlider.setCurIndex(lighting.brightnessStep);
        }
    }

    ListModel {
        id: effectModel
        Component.onCompleted: {
            for (let i = 0; i < LightEffects.builtInLabels.length; ++i)
                effectModel.append({ "textX": LightEffects.builtInLabels[i] });
        }
    }

    Image {
        asynchronous: picturesInBackground
        source: sourceFnColorBackground
    }

    Model_Color_R8 {
        x: 70
        y: 90
    }

    // First of the page's controls, as it reads first; drawn above the others, so that its
    // open list covers the sliders.
    DropdownList {
        id: effectList
        z: 1
        accessibleName: globalSetting_stringList[7]
        objectName: "effectList"
        x: 505
        y: 65
        mdItems: effectModel
        defaultIndex: 0
        onListOpened: { pageColorItem.isListOpened = true; }
        onListClosed: { pageColorItem.isListOpened = false; }
        onListElementClicked: (index) => {
            lighting.effect = index;
            pageColorItem.unsaved = true;
        }
    }

    CaptionText {
        anchors.right: effectList.left
        anchors.rightMargin: 12
        anchors.verticalCenter: effectList.verticalCenter
        text: globalSetting_stringList[7]
    }

    CaptionText {
        anchors.left: speedSlider.left
        anchors.bottom: speedSlider.top
        anchors.bottomMargin: 4
        text: globalSetting_stringList[3]
        opacity: speedSlider.opacity
    }

    Slider {
        id: speedSlider
        objectName: "speedSlider"
        accessibleName: globalSetting_stringList[3]
        x: 210
        y: 135
        enabled: lighting.usesSpeed
        currentIndex: 4
        onSliderClicked: (index) => {
            lighting.speedStep = index;
            pageColorItem.unsaved = true;
        }
    }

    CaptionText {
        anchors.left: brightnessSlider.left
        anchors.bottom: brightnessSlider.top
        anchors.bottomMargin: 4
        text: globalSetting_stringList[4]
        opacity: brightnessSlider.opacity
    }

    Slider {
        id: brightnessSlider
        objectName: "brightnessSlider"
        accessibleName: globalSetting_stringList[4]
        x: 210
        y: 200
        enabled: lighting.usesBrightness
        currentIndex: 7
        onSliderClicked: (index) => {
            lighting.brightnessStep = index;
            pageColorItem.unsaved = true;
        }
    }

    // The palette of the lighting colours is kept and sent, but not offered on this page.
    ColorGroup_8 {
        id: colorGroup
        objectName: "colorGroup"
        x: 210
        y: 260
        visible: false
        onClicked: pageColorItem.unsaved = true
    }

    Color_ButtonPair {
        objectName: "buttonPair"
        x: 586
        y: 292
        onResetClicked: {
            setProtectUI(800);
            pageColorItem.pageReset();
        }
        onApplyClicked: {
            setProtectUI(800);
            pageColorItem.pageApply();
        }
    }
}
