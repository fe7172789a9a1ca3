import QtQuick
import "../common"
import "WindowStrings.js" as WindowStrings

// The controls of the global-settings flyout, built when it first opens. They show the state
// of Page_Globalsetting and hand every click and edit to it, so the state works the same
// with or without them.
Item {
    id: panel

    // Shows the whole state; later changes come through the Connections below.
    function showState() {
        var s = _Page_Globalsetting;
        skinList.setCurIndex(s.skin_No - 1);
        soundList.setCurIndex(s.soundIndex);
        animationList.setCurIndex(s.animationIndex);
        languageList.setCurIndex(s.languageIndex);
        brightnessSlider.setCurIndex(s.brightnessStep);
        showFields();
    }

    function showFields() {
        fieldR.text = _Page_Globalsetting.paletteR;
        fieldG.text = _Page_Globalsetting.paletteG;
        fieldB.text = _Page_Globalsetting.paletteB;
    }

    function commitFields() {
        _Page_Globalsetting.commitFields(fieldR.text, fieldG.text, fieldB.text);
    }

    Component.onCompleted: showState()

    Connections {
        target: _Page_Globalsetting
        function onSkin_NoChanged() {
            skinList.setCurIndex(_Page_Globalsetting.skin_No - 1);
        }
        function onSoundIndexChanged() {
            soundList.setCurIndex(_Page_Globalsetting.soundIndex);
        }
        function onAnimationIndexChanged() {
            animationList.setCurIndex(_Page_Globalsetting.animationIndex);
        }
        function onLanguageIndexChanged() {
            languageList.setCurIndex(_Page_Globalsetting.languageIndex);
        }
        function onBrightnessStepChanged() {
            brightnessSlider.setCurIndex(_Page_Globalsetting.brightnessStep);
        }
        function onFieldsReshown() {
            panel.showFields();
        }
        function onFieldFocusDropped() {
            fieldR.focusField = false;
            fieldG.focusField = false;
            fieldB.focusField = false;
        }
    }

    Column {
        id: rows
        objectName: "settingsRows"
        x: 0
        y: 22
        // An open list hangs over the text box below.
        z: 1
        // Seven rows, the text box and the buttons fit the panel's height (to the pixel).
        spacing: 1

        Setting_ListRow {
            id: skinRow
            label: globalSetting_stringList[26]
            visible: _Page_Globalsetting.skinShown
            DropdownList {
                id: skinList
                objectName: "skinList"
                mdItems: _Page_Globalsetting.skinModel
                onListOpened: { skinRow.isListOpened = true; }
                onListClosed: { skinRow.isListOpened = false; }
                onListElementClicked: (index) => _Page_Globalsetting.chooseSkin(index)
            }
        }

        Item {
            // Without the skin row the rows below sit only 11 px higher than with it.
            width: 1
            height: skinRow.height - 11
            visible: !skinRow.visible
        }

        Setting_ListRow {
            id: soundRow
            label: globalSetting_stringList[27]
            DropdownList {
                id: soundList
                objectName: "soundList"
                mdItems: _Page_Globalsetting.soundModel
                onListOpened: { soundRow.isListOpened = true; }
                onListClosed: { soundRow.isListOpened = false; }
                onListElementClicked: (index) => _Page_Globalsetting.setSound(index)
            }
        }

        Setting_ListRow {
            id: animationRow
            label: globalSetting_stringList[28]
            DropdownList {
                id: animationList
                objectName: "animationList"
                mdItems: _Page_Globalsetting.animationModel
                onListOpened: { animationRow.isListOpened = true; }
                onListClosed: { animationRow.isListOpened = false; }
                onListElementClicked: (index) => _Page_Globalsetting.chooseAnimation(index)
            }
        }

        Setting_ListRow {
            id: languageRow
            label: globalSetting_stringList[29]
            DropdownList {
                id: languageList
                objectName: "languageList"
                mdItems: _Page_Globalsetting.languageModel
                onListOpened: { languageRow.isListOpened = true; }
                onListClosed: { languageRow.isListOpened = false; }
                onListElementClicked: (index) => _Page_Globalsetting.chooseLanguage(index)
            }
        }

        Setting_ListRow {
            id: backgroundRow
            label: globalSetting_stringList[30]
            Setting_Switch {
                objectName: "backgroundSwitch"
                on: _Page_Globalsetting.isCustomBackground
                accessibleName: backgroundRow.label
                onToggled: _Page_Globalsetting.toggleCustomBackground()
            }
        }

        Setting_ListRow {
            id: reapplyRow
            label: WindowStrings.text(mainIten.languageCode, "reapplyLabel")
            Setting_Switch {
                objectName: "reapplySwitch"
                on: _Page_Globalsetting.reapplyOnReturn
                accessibleName: reapplyRow.label
                hint: WindowStrings.text(mainIten.languageCode, "reapplyHint")
                onToggled: _Page_Globalsetting.reapplyOnReturn = !_Page_Globalsetting.reapplyOnReturn
            }
        }

        Setting_ListRow {
            id: appProfilesRow
            label: WindowStrings.text(mainIten.languageCode, "apLabel")
            Rectangle {
                id: appProfilesOpener
                objectName: "appProfilesOpener"

                function open() {
                    appProfilesPanel.active = true;
                }

                width: 151
                height: 23
                color: "black"
                activeFocusOnTab: true
                Keys.onSpacePressed: open()
                Keys.onReturnPressed: open()
                Keys.onEnterPressed: open()
                Accessible.role: Accessible.Button
                Accessible.name: appProfilesRow.label
                Accessible.description: WindowStrings.text(mainIten.languageCode, "apHint")
                Accessible.focusable: true
                Accessible.onPressAction: open()
                Image {
                    asynchronous: picturesInBackground
                    anchors.fill: parent
                    source: sourceSlider
                }
                Text {
                    anchors.centerIn: parent
                    text: "【 " + WindowStrings.text(mainIten.languageCode, "apOpen") + " 】"
                    font.family: globalSetting_fontFamily
                    font.pixelSize: globalSetting_size
                    font.bold: true
                    color: appProfilesMouse.containsMouse ? globalSetting_color
                                                          : globalSetting_color_enable
                }
                MouseArea {
                    id: appProfilesMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: appProfilesOpener.open()
                }
                FocusMark {}
                ToolTipText {
                    text: WindowStrings.text(mainIten.languageCode, "apHint")
                    shown: appProfilesMouse.containsMouse
                    pressed: appProfilesMouse.pressed
                }
            }
        }
    }

    Item {
        id: textBox
        x: 14
        y: rows.y + rows.height + 8
        width: 312
        height: 190

        Image {
            asynchronous: picturesInBackground
            width: parent.width
            height: 1
            source: sourceLine
        }
        Image {
            asynchronous: picturesInBackground
            y: parent.height - 1
            width: parent.width
            height: 1
            source: sourceLine
        }
        Rectangle {
            // The title sits in a gap of the top line.
            x: 8
            y: -height / 2
            width: titleText.width + 12
            height: titleText.height
            color: "#E0080B10"
            Text {
                id: titleText
                anchors.centerIn: parent
                text: globalSetting_stringList[33]
                font.family: globalSetting_fontFamily
                font.pixelSize: globalSetting_size
                font.bold: true
                color: globalSetting_color
            }
        }

        CaptionText {
            x: 10
            y: 18
            text: globalSetting_stringList[34]
        }
        Row {
            x: 96
            y: 16
            spacing: 14
            Repeater {
                model: [37, 38]
                Item {
                    id: sizeChoice
                    required property int index
                    required property int modelData
                    width: sizeCheck.width + sizeText.width + 5
                    height: 17
                    activeFocusOnTab: true
                    Keys.onSpacePressed: _Page_Globalsetting.setSize(sizeChoice.index)
                    Keys.onReturnPressed: _Page_Globalsetting.setSize(sizeChoice.index)
                    Keys.onEnterPressed: _Page_Globalsetting.setSize(sizeChoice.index)
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: sizeText.text
                    Accessible.checkable: true
                    Accessible.checked: _Page_Globalsetting.sizeIndex === sizeChoice.index
                    Accessible.focusable: true
                    Accessible.onPressAction: _Page_Globalsetting.setSize(sizeChoice.index)
                    Image {
                        id: sizeCheck
                        asynchronous: picturesInBackground
                        anchors.verticalCenter: parent.verticalCenter
                        source: _Page_Globalsetting.sizeIndex === sizeChoice.index ? sourceCHK1 : sourceCHK0
                    }
                    Text {
                        id: sizeText
                        anchors.left: sizeCheck.right
                        anchors.leftMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: globalSetting_stringList[sizeChoice.modelData]
                        font.family: globalSetting_fontFamily
                        font.pixelSize: globalSetting_size
                        font.bold: true
                        color: (sizeMouse.containsMouse || _Page_Globalsetting.sizeIndex === sizeChoice.index)
                               ? globalSetting_color : globalSetting_color_enable
                    }
                    MouseArea {
                        id: sizeMouse
                        objectName: "sizeChoice" + sizeChoice.index
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: _Page_Globalsetting.setSize(sizeChoice.index)
                    }
                    FocusMark {}
                }
            }
        }

        CaptionText {
            x: 10
            y: 50
            text: globalSetting_stringList[35]
        }
        // The swatches take the focus as one list; the arrow keys choose the one before or after.
        Row {
            id: swatchRow
            x: 96
            y: 49
            spacing: 7
            activeFocusOnTab: true
            Keys.onLeftPressed: _Page_Globalsetting.selectSwatch(
                                    Math.max(_Page_Globalsetting.selectedColorIndex - 1, 0))
            Keys.onRightPressed: _Page_Globalsetting.selectSwatch(
                                     Math.min(_Page_Globalsetting.selectedColorIndex + 1,
                                              _Page_Globalsetting.swatchModel.count - 1))
            Accessible.role: Accessible.List
            Accessible.name: globalSetting_stringList[35]
            Accessible.focusable: true
            Repeater {
                model: _Page_Globalsetting.swatchModel
                Item {
                    id: swatch
                    required property int index
                    required property int r
                    required property int g
                    required property int b
                    width: 15
                    height: 21
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: String(swatch.index + 1)
                    Accessible.description: "R " + swatch.r + ", G " + swatch.g + ", B " + swatch.b
                    Accessible.checkable: true
                    Accessible.checked: _Page_Globalsetting.selectedColorIndex === swatch.index
                    Accessible.onPressAction: _Page_Globalsetting.selectSwatch(swatch.index)
                    Image {
                        asynchronous: picturesInBackground
                        anchors.centerIn: swatchFill
                        source: sourcePaletteIndex
                    }
                    Rectangle {
                        id: swatchFill
                        width: 15
                        height: 15
                        color: Qt.rgba(swatch.r / 255, swatch.g / 255, swatch.b / 255, 1)
                    }
                    Rectangle {
                        y: 18
                        width: 15
                        height: 3
                        visible: _Page_Globalsetting.selectedColorIndex === swatch.index
                        color: globalSetting_color
                    }
                    MouseArea {
                        objectName: "swatch" + swatch.index
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: _Page_Globalsetting.selectSwatch(swatch.index)
                    }
                }
            }
        }
        // Outside the row, which would place it as one of its swatches.
        FocusMark {
            owner: swatchRow
            x: swatchRow.x - 3
            y: swatchRow.y - 3
        }

        Row {
            x: 10
            y: 86
            spacing: 10
            Setting_NumberField {
                id: fieldR
                objectName: "fieldR"
                label: "R "
                onCommitted: panel.commitFields()
            }
            Setting_NumberField {
                id: fieldG
                objectName: "fieldG"
                label: "G "
                onCommitted: panel.commitFields()
            }
            Setting_NumberField {
                id: fieldB
                objectName: "fieldB"
                label: "B "
                onCommitted: panel.commitFields()
            }
        }

        CaptionText {
            x: 10
            y: 124
            text: globalSetting_stringList[36]
        }
        Slider {
            id: brightnessSlider
            objectName: "brightnessSlider"
            accessibleName: globalSetting_stringList[36]
            x: 10
            y: 146
            onSliderClicked: (index) => _Page_Globalsetting.setBrightness(index)
        }

        Rectangle {
            id: paletteStrip
            objectName: "paletteStrip"
            x: parent.width - width - 14
            y: 16
            width: 22
            height: 160
            border.width: 1
            border.color: globalSetting_color_enable
            gradient: Gradient {
                GradientStop { position: 0 / 8; color: "#000000" }
                GradientStop { position: 1 / 8; color: "#FF0000" }
                GradientStop { position: 2 / 8; color: "#FFFF00" }
                GradientStop { position: 3 / 8; color: "#00FF00" }
                GradientStop { position: 4 / 8; color: "#00FFFF" }
                GradientStop { position: 5 / 8; color: "#0000FF" }
                GradientStop { position: 6 / 8; color: "#FF00FF" }
                GradientStop { position: 7 / 8; color: "#FFFFFF" }
                GradientStop { position: 8 / 8; color: "#000000" }
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onPressed: (mouse) => _Page_Globalsetting.pickPalette(mouse.y, height)
            }
        }
    }

    Row {
        id: buttonRow
        anchors.right: textBox.right
        y: textBox.y + textBox.height + 9
        spacing: 8

        Button_2state {
            id: btnReset
            objectName: "btnReset"
            accessibleName: resetLabel.text
            source0: sourceReset0
            source1: sourceReset1
            labelReach: buttonRow.spacing + resetLabel.width
            onClicked: _Page_Globalsetting.reset()
        }
        Text {
            id: resetLabel
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[77]
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: btnReset.mouse.containsMouse ? globalSetting_color : globalSetting_color_enable
        }
        Item {
            width: 10
            height: 1
        }
        Button_2state {
            id: btnApply
            objectName: "btnApply"
            accessibleName: applyLabel.text
            source0: sourceApply0
            source1: sourceApply1
            labelReach: buttonRow.spacing + applyLabel.width
            onClicked: _Page_Globalsetting.save()
        }
        Text {
            id: applyLabel
            anchors.verticalCenter: parent.verticalCenter
            text: globalSetting_stringList[107]
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: btnApply.mouse.containsMouse ? globalSetting_color : globalSetting_color_enable
        }
    }

    // The application-profiles panel, over the page while it is open.
    Loader {
        id: appProfilesPanel
        objectName: "appProfilesPanel"
        anchors.fill: parent
        z: 10
        active: false
        sourceComponent: Component {
            Setting_AppProfiles {
                panelState: ui_View.appProfiles
                languageCode: mainIten.languageCode
            }
        }
        Connections {
            target: appProfilesPanel.item
            function onCloseRequested() {
                appProfilesPanel.active = false;
            }
        }
    }
}
