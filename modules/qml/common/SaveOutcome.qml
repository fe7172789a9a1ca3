import QtQuick
import "../basic/WindowStrings.js" as WindowStrings

// What the mouse made of a save, in the skin's style: "Saved to mouse", "The mouse did not
// answer" or "The mouse holds a different value", with the settings it did not take. It shows
// beside the button whose press it answers (to its right, or above it where the window ends
// first), or at the top of the window when that button is not shown; until the next press or
// for shownMs. With a lead it is a notice of its own (the profile sent again), and a failed
// outcome is its second line.
Item {
    id: saveOutcome

    property string languageCode: ""
    // The button last pressed; null (or hidden) puts the outcome at the top of the window.
    property Item button: null
    // 0 saved, 1 no answer, 2 a different value (r8::SaveOutcome); -1 nothing to show.
    property int outcome: -1
    // The settings behind a failed outcome, in the mouse settings' own words.
    property var settings: []
    // A WindowStrings key shown first, in place of the outcome when that is good.
    property string lead: ""
    property int shownMs: 5000
    readonly property bool good: outcome === 0
    readonly property string outcomeText: outcome >= 0 && outcome <= 2
        ? WindowStrings.text(languageCode, ["saved", "noAnswer", "different"][outcome]) : ""
    readonly property string text: lead !== "" ? WindowStrings.text(languageCode, lead)
                                               : outcomeText
    readonly property string detail: {
        if (good || outcome < 0)
            return "";
        const names = (settings && settings.length > 0) ? Array.from(settings).join(", ") : "";
        if (lead === "")
            return names;
        return names !== "" ? outcomeText + ": " + names : outcomeText;
    }

    // A new press: the outcome of the previous one goes.
    function pressed(item: Item) {
        button = item;
        clear();
    }

    function show(result: int, names: var) {
        outcome = result;
        settings = names ? names : [];
        visible = true;
        place();
        hideTimer.restart();
    }

    function clear() {
        hideTimer.stop();
        visible = false;
        outcome = -1;
    }

    // Beside the button, inside the window; a button that is not shown leaves it at the top.
    function place() {
        const area = parent;
        if (!area)
            return;
        if (!button || !button.visible) {
            x = Math.round((area.width - width) / 2);
            y = 104;
            return;
        }
        const reach = button.width + (button.labelReach !== undefined ? button.labelReach : 0);
        const right = button.mapToItem(area, reach + 10, button.height / 2);
        if (right.x + width <= area.width - 8) {
            x = Math.round(right.x);
            y = Math.round(Math.min(Math.max(right.y - height / 2, 4), area.height - height - 4));
            return;
        }
        const corner = button.mapToItem(area, 0, 0);
        x = Math.round(Math.min(Math.max(corner.x + reach - width, 8), area.width - width - 8));
        y = Math.round(Math.max(corner.y - height - 6, 4));
    }

    visible: false
    width: Math.max(headline.implicitWidth, second.visible ? second.implicitWidth : 0) + 42
    height: headline.implicitHeight + (second.visible ? second.implicitHeight : 0) + 12
    onWidthChanged: if (visible) place()
    onHeightChanged: if (visible) place()

    Accessible.role: Accessible.StaticText
    Accessible.name: detail !== "" ? text + ". " + detail : text

    Timer {
        id: hideTimer
        interval: saveOutcome.shownMs
        onTriggered: saveOutcome.clear()
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Qt.rgba(0.03, 0.05, 0.07, 0.92)
        border.width: 1
        border.color: globalSetting_color
    }

    // The skin's colour when the mouse took it all, the warning's colour when it did not.
    Rectangle {
        x: 12
        y: Math.round(headline.y + (headline.implicitHeight - height) / 2)
        width: 10
        height: 10
        radius: 5
        color: saveOutcome.good ? globalSetting_color : "#FF4040"
    }

    Text {
        id: headline
        objectName: "outcomeText"
        x: 30
        y: 6
        text: saveOutcome.text
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color
    }

    Text {
        id: second
        objectName: "outcomeDetail"
        x: 30
        anchors.top: headline.bottom
        visible: text !== ""
        text: saveOutcome.detail
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size - 1
        color: globalSetting_color_enable
    }
}
