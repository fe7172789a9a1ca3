import QtQuick
import R8.Backend
import "../common"

// The sensor page: report rate, the three pointer settings, the DPI stages and the colours of
// the DPI indicator light. Every choice is local until apply sends it (and the profile records
// it), as on the other pages.
Item {
    id: pageSensorItem

    property int sensorType: 0
    property bool isLogoLedWork: false
    property int dpiMAXStage: 8
    property alias rateGroup: rateGroup
    property alias dpiGroup: dpiGroup
    property alias colorGroup: colorGroup
    // Choices not yet applied (the function menu marks the page).
    property bool unsaved: false
    // Why the desktop does not let each pointer setting change (speed, scroll lines,
    // double-click time); 0 where it does. A slider whose setting cannot change is disabled.
    property var pointerNotes: [0, 0, 0]

    function toInt(value: var, fallback: int): int {
        const n = parseInt(value, 10);
        return isNaN(n) ? fallback : n;
    }

    function clamp(value: int, low: int, high: int): int {
        return Math.min(Math.max(value, low), high);
    }

    function dpiCell(stage: var): int {
        return clamp(toInt(stage, 1) - 1, 0, 7);
    }

    function initUI() {
        sensorType = toInt(ui_View.getSensorType(), -1);
        isLogoLedWork = ui_View.chkIsLogoLedWork();
        dpiMAXStage = DpiCodes.stageCount(ui_View.ui_91H_SyncDPI());

        var rate = ui_View.ui_81H_GetReportRate();
        var cursor = ui_View.getCursorSpeed();
        var scroll = ui_View.getVerticalScrollLines();
        var doubleClick = ui_View.getDoubleClickSpeed();
        var stage = ui_View.ui_8BH_GetCurrentDPIStage();
        var values = ui_View.ui_91H_GetDPISet();

        rateGroup.setCurIndex(DpiCodes.rateCell(toInt(rate, 0)));
        showSteps(cursor, scroll, doubleClick);
        readPointerNotes();
        dpiGroup.setCurIndex(dpiCell(stage));
        dpiGroup.valueForIndex = DpiCodes.fitStages(sensorType, values);

        var rgb = ui_View.ui_90H_GetLED8StageColor(1);
        if (rgb && rgb.length === 24)
            showRGB(rgb, 0);
        var ids = ui_View.ui_90H_GetLED8StageColor(2);
        if (ids && ids.length === 8)
            showIds(ids, 0);
        colorGroup.setCurIndex(dpiGroup.getCurIndex());
    }

    function showSteps(cursor, scroll, doubleClick) {
        cursorSlider.setCurIndex(clamp(toInt(cursor, 5), 0, 10));
        scrollSlider.setCurIndex(clamp(toInt(scroll, 2), 0, 10));
        doubleClickSlider.setCurIndex(clamp(toInt(doubleClick, 5), 0, 10));
    }

    function readPointerNotes() {
        pointerNotes = [ui_View.getPointerNote(0), ui_View.getPointerNote(1),
                        ui_View.getPointerNote(2)];
    }

    // A position the desktop refused goes back to the one in effect, so the page never shows
    // a change that did not happen.
    function applyPointer() {
        if (!ui_View.setCursorSpeed(cursorSlider.getCurIndex()))
            cursorSlider.setCurIndex(ui_View.getCursorSpeed());
        if (!ui_View.setVerticalScrollLines(scrollSlider.getCurIndex()))
            scrollSlider.setCurIndex(ui_View.getVerticalScrollLines());
        if (!ui_View.setDoubleClickSpeed(doubleClickSlider.getCurIndex()))
            doubleClickSlider.setCurIndex(ui_View.getDoubleClickSpeed());
        readPointerNotes();
    }

    function showRGB(list, from) {
        for (var k = 0; k < 8; ++k) {
            colorGroup.modColors.set(k, { "clrR": clamp(toInt(list[from + 3 * k], 0), 0, 255),
                                          "clrG": clamp(toInt(list[from + 3 * k + 1], 0), 0, 255),
                                          "clrB": clamp(toInt(list[from + 3 * k + 2], 0), 0, 255) });
        }
    }

    function showIds(list, from) {
        for (var k = 0; k < 8; ++k)
            colorGroup.setColor8_Id(k, clamp(toInt(list[from + k], k), 0, 7));
    }

    function sendDpi() {
        var values = dpiGroup.valueForIndex;
        ui_View.ui_11H_SetDPISet(dpiMAXStage, DpiCodes.encodeStages(sensorType, values), values);
    }

    // All eight stages: the fixed-colour numbers for a light that takes only those, else RGB.
    function sendColors() {
        const colors = [];
        for (let k = 0; k < 8; ++k) {
            const c = colorGroup.modColors.get(k);
            if (isLogoLedWork)
                colors.push(c.color8_Id);
            else
                colors.push(c.clrR, c.clrG, c.clrB);
        }
        ui_View.ui_10H_SetLED8StageColor(isLogoLedWork ? 2 : 1, colors);
    }

    function chooseFixedColor(id) {
        colorGroup.setColor8_Id(colorGroup.getCurIndex(), id);
        unsaved = true;
    }

    function pageApply() {
        colorGroup.setTextInputFocus(false);
        ui_View.ui_01H_SetReportRate(DpiCodes.rateByte(rateGroup.getCurIndex()));
        applyPointer();
        ui_View.ui_0BH_SetCurrentDPIStage(dpiGroup.getCurIndex() + 1);
        sendDpi();
        sendColors();
        unsaved = false;
    }

    // Shows the shipped defaults; they reach the mouse with the next apply. A default set of DPI values the sensor does not offer gives
    // way to the sensor's own default stages, so no stage is switched off by a reset.
    function pageReset() {
        colorGroup.setTextInputFocus(false);
        var d = ui_View.loadDefaultProfile(3);
        var complete = d && d.length === 45;
        rateGroup.setCurIndex(DpiCodes.rateCell(toInt(d && d.length > 0 ? d[0] : 2, 2)));
        showSteps(d ? d[1] : 5, d ? d[2] : 2, d ? d[3] : 5);
        dpiGroup.valueForIndex = DpiCodes.fitStages(sensorType, complete ? d.slice(4, 12) : []);
        dpiGroup.setCurIndex(dpiCell(complete ? d[12] : 2));
        if (complete) {
            showRGB(d, 13);
            showIds(d, 37);
        }
        colorGroup.setCurIndex(colorGroup.getCurIndex());
        unsaved = true;
    }

    width: 759
    height: 396

    Image {
        asynchronous: picturesInBackground
        source: sourceFnCommonBackground
    }

    Sensor_Block {
        x: 24
        y: 50
        label: globalSetting_stringList[100]
        ButtonGroup_4 {
            id: rateGroup
            objectName: "rateGroup"
            valueForIndex: ["125 Hz", "250 Hz", "500 Hz", "1000 Hz"]
            accessibleName: globalSetting_stringList[100]
            currentIndex: 2
            onClicked: pageSensorItem.unsaved = true
        }
    }

    Sensor_Block {
        x: 24
        y: 105
        label: globalSetting_stringList[101]
        Slider_11 {
            id: cursorSlider
            objectName: "cursorSlider"
            currentIndex: 5
            onSliderClicked: pageSensorItem.unsaved = true
            enabled: pageSensorItem.pointerNotes[0] === 0
            accessibleName: globalSetting_stringList[101]
            Accessible.description: cursorSliderNote.reason
        }
        Sensor_PointerNote {
            id: cursorSliderNote
            objectName: "cursorSliderNote"
            anchors.fill: cursorSlider
            note: pageSensorItem.pointerNotes[0]
        }
    }

    Sensor_Block {
        x: 24
        y: 160
        label: globalSetting_stringList[102]
        Slider_11 {
            id: scrollSlider
            objectName: "scrollSlider"
            currentIndex: 2
            onSliderClicked: pageSensorItem.unsaved = true
            enabled: pageSensorItem.pointerNotes[1] === 0
            accessibleName: globalSetting_stringList[102]
            Accessible.description: scrollSliderNote.reason
        }
        Sensor_PointerNote {
            id: scrollSliderNote
            objectName: "scrollSliderNote"
            anchors.fill: scrollSlider
            note: pageSensorItem.pointerNotes[1]
        }
    }

    Sensor_Block {
        x: 24
        y: 215
        label: globalSetting_stringList[103]
        Slider_11 {
            id: doubleClickSlider
            objectName: "doubleClickSlider"
            currentIndex: 5
            onSliderClicked: pageSensorItem.unsaved = true
            enabled: pageSensorItem.pointerNotes[2] === 0
            accessibleName: globalSetting_stringList[103]
            Accessible.description: doubleClickSliderNote.reason
        }
        Sensor_PointerNote {
            id: doubleClickSliderNote
            objectName: "doubleClickSliderNote"
            anchors.fill: doubleClickSlider
            note: pageSensorItem.pointerNotes[2]
        }
    }

    // Read right after the pointer settings; raised, so its value menu opens over the
    // colours below.
    Sensor_Block {
        z: 1
        x: 352
        y: 50
        label: globalSetting_stringList[104]
        ButtonGroupPro_8 {
            id: dpiGroup
            objectName: "dpiGroup"
            accessibleName: globalSetting_stringList[104]
            currentIndex: 1
            valueForIndex: [0, 0, 0, 0, 0, 0, 0, 0]
            maxStage: pageSensorItem.dpiMAXStage
            // The menu control always holds the longest menu's rows; those past the type's stay
            // hidden.
            valueForMenuIndex: DpiCodes.menuEntries(pageSensorItem.sensorType)
            menuCounter: DpiCodes.menuValues(pageSensorItem.sensorType).length
            onClicked: pageSensorItem.unsaved = true
            onValueChanged: pageSensorItem.unsaved = true
        }
    }

    Sensor_Block {
        id: colorBlock
        x: 352
        y: 132
        label: globalSetting_stringList[105]
        ColorGroup_8 {
            id: colorGroup
            objectName: "colorGroup"
            isCompat8Color: pageSensorItem.isLogoLedWork
            maxStage: pageSensorItem.dpiMAXStage
            onClicked: pageSensorItem.unsaved = true
        }
    }

    Sensor_FixedPalette {
        id: fixedPalette
        objectName: "fixedPalette"
        x: 352
        y: colorBlock.y + 83
        visible: pageSensorItem.isLogoLedWork
        currentId: colorGroup.currentColor8_Id
        onColorChosen: (id) => pageSensorItem.chooseFixedColor(id)
    }

    Color_ButtonPair {
        objectName: "buttonPair"
        x: 596
        y: 292
        onResetClicked: {
            setProtectUI(800);
            pageSensorItem.pageReset();
        }
        onApplyClicked: {
            setProtectUI(1600);
            pageSensorItem.pageApply();
        }
    }
}
