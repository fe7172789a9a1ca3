pragma ComponentBehavior: Bound

import QtQuick
import R8.Backend
import "../common"
import "WindowStrings.js" as WindowStrings

// The application-profiles panel over the global settings: which profile the mouse takes for
// which application (rules.conf), the capture of the application used next, the switch and
// the profile for every other application, and the background agent that does the switching.
// Every choice is written to the rules file at once; the agent follows it.
Rectangle {
    id: panel

    required property AppProfilesPanel panelState
    property string languageCode: ""

    signal closeRequested

    function tr(key) {
        return WindowStrings.text(languageCode, key);
    }

    function profileName(profile) {
        return profile < 0 ? tr("apKeep") : tr("apProfile") + " " + (profile + 1);
    }

    function followingText(following) {
        switch (following) {
        case "following": return tr("apFollowing");
        case "not-reported": return tr("apNotReported");
        case "unavailable": return tr("apUnavailable");
        case "desktop-gone": return tr("apDesktopGone");
        case "stopped": return tr("apStopped");
        default: return following === undefined ? "" : String(following);
        }
    }

    function outcomeText(outcome) {
        switch (outcome) {
        case "saved": return tr("saved");
        case "no-answer": return tr("noAnswer");
        case "different": return tr("different");
        case "failed": return tr("apFailed");
        default: return outcome === undefined ? "" : String(outcome);
        }
    }

    function agentDesktopText(agent) {
        if (!agent.desktop)
            return tr("none");
        var out = String(agent.desktop) + " · " + followingText(agent.following);
        if (agent.status)
            out += "\n" + String(agent.status);
        return out;
    }

    function agentLastText(agent) {
        if (agent.profile === undefined || agent.profile < 0)
            return tr("none");
        var out = (agent.app ? String(agent.app) : "—") + " → " + profileName(agent.profile);
        if (agent.outcome)
            out += " · " + outcomeText(agent.outcome);
        return out;
    }

    function serviceText() {
        if (panelState.serviceBusy)
            return tr("apWorking");
        switch (panelState.serviceOutcome) {
        case "started": return tr("apStarted");
        case "stopped": return tr("apServiceStopped");
        case "missing": return tr("apMissing");
        case "failed": return tr("apServiceFailed").arg(panelState.serviceDetail);
        default: return "";
        }
    }

    // The profile after (step 1) or before (step -1) `profile`, within 0..9 (-1 too when
    // `keep` allows keeping the profile).
    function stepProfile(profile, step, keep) {
        var low = keep ? -1 : 0;
        var next = profile + step;
        return next > 9 ? low : (next < low ? 9 : next);
    }

    // Opaque: the settings below must not show through.
    color: "#FF080B10"
    border.width: 1
    border.color: globalSetting_color_enable
    radius: 4
    // While shown, the agent's state is kept fresh; a capture ends with the panel.
    onVisibleChanged: {
        panelState.watching = visible;
        if (!visible)
            panelState.cancelLearning();
    }
    Component.onCompleted: panelState.watching = visible
    Component.onDestruction: {
        panelState.watching = false;
        panelState.cancelLearning();
    }
    Keys.onEscapePressed: panel.closeRequested()

    // Presses and hovering on the panel stay on it (no tooltip of a row below shows).
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }

    Column {
        id: topPart
        x: 14
        y: 10
        width: panel.width - 28
        spacing: 6

        Item {
            width: parent.width
            height: backButton.height
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.tr("apTitle")
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size + 2
                font.bold: true
                color: globalSetting_color
            }
            Setting_PanelButton {
                id: backButton
                objectName: "appProfilesBack"
                anchors.right: parent.right
                text: panel.tr("apBack")
                onActivated: panel.closeRequested()
            }
        }

        Item {
            width: parent.width
            height: switchButton.height
            CaptionText {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.tr("apSwitch")
            }
            Setting_PanelButton {
                id: switchButton
                objectName: "appProfilesSwitch"
                anchors.right: parent.right
                text: "【 " + globalSetting_stringList[panel.panelState.enabled ? 31 : 32] + " 】"
                accessibleName: panel.tr("apSwitch")
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: panel.panelState.enabled
                onActivated: panel.panelState.enabled = !panel.panelState.enabled
            }
        }

        Item {
            width: parent.width
            height: defaultStepper.height
            CaptionText {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.tr("apDefault")
            }
            Setting_ProfileStepper {
                id: defaultStepper
                objectName: "appProfilesDefault"
                anchors.right: parent.right
                textWidth: 104
                text: panel.profileName(panel.panelState.defaultProfile)
                accessibleName: panel.tr("apDefault")
                previousName: panel.tr("apPrevious")
                nextName: panel.tr("apNext")
                onStepped: (step) => {
                    panel.panelState.defaultProfile =
                        panel.stepProfile(panel.panelState.defaultProfile, step, true);
                }
            }
        }

        Image {
            asynchronous: picturesInBackground
            width: parent.width
            height: 1
            source: sourceLine
        }
    }

    // The rules, scrolled when they are more than the panel holds.
    Flickable {
        id: ruleList
        objectName: "appProfilesRules"
        x: 14
        anchors.top: topPart.bottom
        anchors.topMargin: 6
        anchors.bottom: bottomPart.top
        anchors.bottomMargin: 6
        width: panel.width - 28
        clip: true
        contentHeight: ruleColumn.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: ruleColumn
            width: ruleList.width
            spacing: 3
            Repeater {
                id: ruleRepeater
                objectName: "appProfilesRuleRepeater"
                model: panel.panelState.rules
                Item {
                    id: ruleRow

                    required property var modelData
                    readonly property string app: modelData.app
                    readonly property int profile: modelData.profile
                    readonly property string profileText: panel.profileName(profile)
                    readonly property string previousName: panel.tr("apPrevious")
                    readonly property string nextName: panel.tr("apNext")
                    readonly property string removeName: panel.tr("apRemove") + ": " + app

                    function step(by) {
                        panel.panelState.setRuleProfile(app, panel.stepProfile(profile, by, false));
                    }

                    function remove() {
                        panel.panelState.removeRule(app);
                    }

                    // Short of the clipped edge, so the remove button's frame shows whole.
                    width: ruleColumn.width - 2
                    height: ruleStepper.height
                    Text {
                        objectName: "ruleApp"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - ruleStepper.width - removeButton.width - 12
                        text: ruleRow.app
                        elide: Text.ElideRight
                        font.family: globalSetting_fontFamily
                        font.pixelSize: globalSetting_size
                        font.bold: true
                        color: globalSetting_color
                    }
                    Setting_ProfileStepper {
                        id: ruleStepper
                        anchors.right: removeButton.left
                        anchors.rightMargin: 6
                        text: ruleRow.profileText
                        accessibleName: ruleRow.app
                        previousName: ruleRow.previousName
                        nextName: ruleRow.nextName
                        onStepped: (by) => ruleRow.step(by)
                    }
                    Setting_PanelButton {
                        id: removeButton
                        anchors.right: parent.right
                        text: "×"
                        accessibleName: ruleRow.removeName
                        onActivated: ruleRow.remove()
                    }
                }
            }
        }
        Text {
            visible: ruleRepeater.count === 0
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: ruleList.width
            y: 4
            text: panel.tr("apNoRules")
            wrapMode: Text.WordWrap
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            color: globalSetting_color_enable
        }
    }

    Column {
        id: bottomPart
        x: 14
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        width: panel.width - 28
        spacing: 5

        Row {
            spacing: 8
            Setting_PanelButton {
                id: learnButton
                objectName: "appProfilesLearn"
                visible: !panel.panelState.learning
                text: "+ " + panel.tr("apLearn")
                accessibleName: panel.tr("apLearn")
                onActivated: panel.panelState.learnNext()
            }
            Setting_PanelButton {
                objectName: "appProfilesCancel"
                visible: panel.panelState.learning
                text: panel.tr("apCancel")
                onActivated: panel.panelState.cancelLearning()
            }
        }

        Text {
            objectName: "appProfilesLearnText"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: text !== ""
            text: {
                var out = [];
                if (panel.panelState.learning)
                    out.push(panel.tr("apWaiting").arg(ui_View.currentProfile() + 1));
                if (panel.panelState.learnStatus !== "")
                    out.push(panel.panelState.learnStatus);
                if (!panel.panelState.learning && panel.panelState.learnedApp !== "")
                    out.push(panel.tr("apAdded").arg(panel.panelState.learnedApp));
                return out.join("\n");
            }
            wrapMode: Text.Wrap
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            color: globalSetting_color
        }

        Text {
            objectName: "appProfilesProblem"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: text !== ""
            text: panel.panelState.writeFailed
                  ? panel.tr("apNotWritten") + "\n" + panel.panelState.rulesPath
                  : panel.panelState.problem !== ""
                    ? panel.tr("apProblem") + "\n" + panel.panelState.problem : ""
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 4
            elide: Text.ElideRight
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size - 1
            color: "#FFFF7060"
        }

        Image {
            asynchronous: picturesInBackground
            width: parent.width
            height: 1
            source: sourceLine
        }

        Item {
            width: parent.width
            height: agentButton.height
            Text {
                objectName: "appProfilesAgentState"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                anchors.verticalCenter: parent.verticalCenter
                text: panel.tr("apAgent") + ": "
                      + (panel.panelState.agentRunning ? panel.tr("apRunning")
                                                        : panel.tr("apNotRunning"))
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
                color: panel.panelState.agentRunning ? globalSetting_color
                                                      : globalSetting_color_enable
            }
            Setting_PanelButton {
                id: agentButton
                objectName: "appProfilesAgentButton"
                anchors.right: parent.right
                enabled: !panel.panelState.serviceBusy
                text: panel.panelState.agentRunning ? panel.tr("apStop") : panel.tr("apStart")
                onActivated: {
                    if (panel.panelState.agentRunning)
                        panel.panelState.stopAgent();
                    else
                        panel.panelState.startAgent();
                }
            }
        }

        Repeater {
            model: [
                { key: "apDesktop", value: panel.agentDesktopText(panel.panelState.agent) },
                { key: "apLast", value: panel.agentLastText(panel.panelState.agent) }
            ]
            Row {
                id: agentRow
                required property var modelData
                readonly property string caption: panel.tr(modelData.key)
                readonly property real valueWidth: bottomPart.width - 104
                spacing: 8
                CaptionText {
                    width: 96
                    text: agentRow.caption
                }
                Text {
                    width: agentRow.valueWidth
                    Accessible.role: Accessible.StaticText
                    Accessible.name: agentRow.caption + ": " + text
                    text: agentRow.modelData.value
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    color: globalSetting_color
                }
            }
        }

        Text {
            objectName: "appProfilesService"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: parent.width
            visible: text !== ""
            text: panel.serviceText()
            wrapMode: Text.Wrap
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            color: panel.panelState.serviceOutcome === "failed"
                   || panel.panelState.serviceOutcome === "missing"
                   ? "#FFFF7060" : globalSetting_color
        }
    }
}
