import QtQuick
import QtTest

// The common controls, created inside the real scene so that they use its global properties,
// pictures and key-name tables.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    ListModel {
        id: threeFiles
        ListElement { textX: "alpha"; textR: "" }
        ListElement { textX: "beta"; textR: "" }
        ListElement { textX: "gamma"; textR: "" }
    }

    TestCase {
        id: tc
        name: "Controls"
        when: windowShown

        property var control: null

        function make(type, props) {
            var object = sceneFactory.create(scene.item,
                'import QtQuick; import "qrc:/modules/qml/common"; ' + type + ' {}');
            verify(object !== null, type);
            for (var key in props)
                object[key] = props[key];
            control = object;
            waitForRendering(object);
            return object;
        }

        function spy(target, signalName) {
            var s = createTemporaryObject(spyComponent, tc, { target: target, signalName: signalName });
            verify(s.valid, signalName);
            return s;
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function init() {
            failOnWarning(/.*/);
        }

        // As after the scene's start-up: pictures wanted and loaded as they are asked for.
        function initTestCase() {
            // Any warning, a QML one above all, fails the test that caused it.
            failOnWarning(/.*/);
            scene.item.picturesWanted = true;
            scene.item.picturesInBackground = false;
            scene.item.visible = true;
        }

        function cleanup() {
            if (control)
                control.destroy();
            control = null;
        }

        // Slider: the area starts at x 5 and is 141 wide; the index comes from the release.
        function test_sliderRelease_data() {
            return [
                { tag: "far left", x: 0, index: 0 },
                { tag: "left of the area", x: -30, index: 0 },
                { tag: "first cell edge", x: 20, index: 1 },
                { tag: "just past it", x: 21, index: 2 },
                { tag: "middle", x: 70, index: 4 },
                { tag: "far right", x: 140, index: 7 },
                { tag: "beyond the right", x: 200, index: 7 }
            ];
        }

        function test_sliderRelease(data) {
            var slider = make("Slider", { x: 100, y: 100, currentIndex: 3 });
            var clicked = spy(slider, "sliderClicked");
            mousePress(slider, 5 + 70, 10);
            mouseRelease(slider, 5 + data.x, 10);
            compare(clicked.count, 1);
            compare(clicked.signalArguments[0][0], data.index);
            compare(slider.currentIndex, data.index);
            for (var k = 1; k <= 7; ++k) {
                var cell = findChild(slider, "cell" + k);
                compare(String(cell.source), String(k <= data.index ? scene.item.sourceSliderFiller1
                                                                    : scene.item.sourceSliderFiller0),
                        "cell " + k);
            }
        }

        // Slider_11: the area starts at x 3 and is 309 wide.
        function test_slider11Release_data() {
            return [
                { tag: "far left", x: 0, index: 0 },
                { tag: "end of cell 0", x: 28, index: 0 },
                { tag: "start of cell 1", x: 29, index: 1 },
                { tag: "middle", x: 154, index: 5 },
                { tag: "far right", x: 308, index: 10 },
                { tag: "beyond the right", x: 400, index: 10 }
            ];
        }

        function test_slider11Release(data) {
            var slider = make("Slider_11", { x: 100, y: 100 });
            var clicked = spy(slider, "sliderClicked");
            mousePress(slider, 3 + 100, 10);
            mouseRelease(slider, 3 + data.x, 10);
            compare(clicked.signalArguments[0][0], data.index);
            for (var k = 0; k <= 10; ++k) {
                var cell = findChild(slider, "cell" + k);
                compare(String(cell.source), String(k <= data.index ? scene.item.sourceSlider_11_FILLER_1
                                                                    : scene.item.sourceSlider_11_FILLER_0),
                        "cell " + k);
            }
        }

        function cellCentre(group, i) {
            return { x: 3 + (i % 4) * 77 + 30, y: (i < 4 ? 8 : 27) + 9 };
        }

        // The label beside the check picture is part of the button, even when the owner gives
        // the control a width that ends at the picture.
        function test_checkLabelsTakeClicks_data() {
            return [
                { tag: "Checkbox", type: "Checkbox", signalName: "clicked", narrow: false },
                { tag: "Checkbox, narrow", type: "Checkbox", signalName: "clicked", narrow: true },
                { tag: "RadioButton", type: "RadioButton", signalName: "clicked", narrow: false },
                { tag: "RadioButton, narrow", type: "RadioButton", signalName: "clicked", narrow: true }
            ];
        }

        function test_checkLabelsTakeClicks(data) {
            var button = make(data.type, { x: 100, y: 100, chkStr: "LONG LABEL WORDS" });
            var picture = button.children[0];
            var label = button.children[1];
            if (data.narrow)
                button.width = picture.width;
            var clicked = spy(button, data.signalName);
            var wordX = label.x + label.width - 4;
            mouseMove(button, wordX + 40, button.height / 2);
            compare(label.color, scene.item.globalSetting_color_enable, "past the words is outside");
            mouseMove(button, wordX, button.height / 2);
            compare(label.color, scene.item.globalSetting_color, "hovering the words lights them");
            mouseClick(button, wordX, button.height / 2);
            compare(clicked.count, 1);
            if (data.type === "Checkbox")
                verify(button.isSelect);
            mouseClick(button, wordX + 40, button.height / 2);
            compare(clicked.count, 1);
        }

        function test_buttonGroupPro8Cells() {
            var group = make("ButtonGroupPro_8", { x: 100, y: 100, maxStage: 3,
                                                   valueForIndex: [400, 0, 800, 1600, 3200, 0, 0, 0] });
            var clicked = spy(group, "clicked");
            compare(findChild(group, "cellText0").text, "400");
            compare(findChild(group, "cellText1").text, "×");
            verify(findChild(group, "arrow1").visible, "a 0 cell keeps its arrow");
            for (var i = 3; i < 8; ++i) {
                verify(!findChild(group, "cellText" + i).visible, "cell " + i + " shows no text");
                verify(!findChild(group, "arrow" + i).visible, "cell " + i + " has no arrow");
            }
            // Beyond maxStage and "×" cells ignore clicks; a cell in use takes them.
            var p = cellCentre(group, 4);
            mouseClick(group, p.x, p.y);
            p = cellCentre(group, 1);
            mouseClick(group, p.x, p.y);
            compare(clicked.count, 0);
            compare(group.currentIndex, 0);
            p = cellCentre(group, 2);
            mouseClick(group, p.x, p.y);
            compare(clicked.count, 1);
            compare(group.currentIndex, 2);
        }

        function test_buttonGroupPro8MenuAssignsCopy() {
            var group = make("ButtonGroupPro_8", { x: 100, y: 100,
                                                   valueForIndex: [400, 800, 0, 0, 0, 0, 0, 0],
                                                   valueForMenuIndex: [0, 250, 500, 750, 1000],
                                                   menuCounter: 5 });
            var before = group.valueForIndex;
            var listChanged = spy(group, "valueForIndexChanged");
            var valueChanged = spy(group, "valueChanged");
            var arrow = findChild(group, "arrow1");
            mouseClick(arrow);
            compare(group.currentMenuIndex, 1);
            var menu = findChild(group, "valueMenu");
            tryCompare(menu, "opacity", 1);
            verify(!findChild(group, "menuEntry5").visible, "entries beyond menuCounter are hidden");
            mouseClick(findChild(group, "menuEntry3"));
            compare(valueChanged.count, 1);
            compare(valueChanged.signalArguments[0][0], 1);
            compare(valueChanged.signalArguments[0][1], 750);
            compare(listChanged.count, 1);
            compare(group.valueForIndex[1], 750);
            compare(before[1], 800, "the old list is left alone; a new list is assigned");
            tryCompare(menu, "visible", false);
            compare(group.currentMenuIndex, -1);
        }

        function test_buttonGroupPro8ArrowTogglesMenu() {
            var group = make("ButtonGroupPro_8", { x: 100, y: 100 });
            var menu = findChild(group, "valueMenu");
            mouseClick(findChild(group, "arrow2"));
            verify(menu.visible);
            compare(group.z, 1, "an open menu lifts the group over its neighbours");
            mouseClick(findChild(group, "arrow2"));
            compare(group.currentMenuIndex, -1);
            tryCompare(menu, "visible", false);
            compare(group.z, 0);
        }

        function test_dropdownPlaceholder() {
            var list = make("DropdownList", { x: 100, y: 100 });
            compare(findChild(list, "headText").text, "【 OPTIONS 】");
            list.mdItems = threeFiles;
            list.defaultIndex = 1;
            compare(findChild(list, "headText").text, "beta");
            list.defaultIndex = 3;
            compare(findChild(list, "headText").text, "【 OPTIONS 】");
        }

        // showList/closeList during the other animation finish it first; the list always ends
        // in the state last asked for.
        function test_dropdownOpenCloseRules_data() {
            return [ { tag: "DropdownList" }, { tag: "FileListButton" } ];
        }

        function test_dropdownOpenCloseRules(data) {
            var list = make(data.tag, { x: 100, y: 100, mdItems: threeFiles });
            var opened = spy(list, "listOpened");
            var closed = spy(list, "listClosed");

            list.showList();
            verify(list.isAnimating);
            list.closeList();
            compare(opened.count, 1);
            compare(list.isSelect, true, "the opening was finished; the closing runs");
            verify(list.isAnimating);
            tryCompare(list, "isAnimating", false);
            compare(list.isSelect, false);
            compare(closed.count, 1);

            list.showList();
            tryCompare(list, "isSelect", true);
            list.closeList();
            verify(list.isAnimating);
            list.showList();
            compare(closed.count, 2, "the closing was finished first");
            verify(list.isAnimating);
            tryCompare(list, "isAnimating", false);
            compare(list.isSelect, true);
            compare(opened.count, 3);

            // Asking again for the state it is in changes nothing.
            list.showList();
            verify(!list.isAnimating);
            list.closeList();
            tryCompare(list, "isSelect", false);
            list.closeList();
            verify(!list.isAnimating);
            compare(closed.count, 3);
        }

        function test_dropdownChooseEntry() {
            var list = make("DropdownList", { x: 100, y: 100, mdItems: threeFiles });
            var chosen = spy(list, "listElementClicked");
            mouseClick(list, 40, 10);
            tryCompare(list, "isSelect", true);
            // Entries are stacked below the head, sharing borders.
            mouseClick(list, 40, list.height - 1 + 2 * (list.height - 1) + 10);
            compare(chosen.count, 1);
            compare(chosen.signalArguments[0][0], 2);
            compare(list.getCurIndex(), 2);
            tryCompare(list, "isSelect", false);
            compare(findChild(list, "headText").text, "gamma");
        }

        // Opened with a click, the pointer still on the head: no entry is lit once the list is
        // open; then only the entry under the pointer is, until the pointer leaves. (The entries
        // passing under a resting pointer while the list rolls is checked on a real display by
        // the key page's end-to-end test; this platform delivers no hover for moving items.)
        function test_dropdownLightsOnlyTheEntryUnderThePointer() {
            var list = make("DropdownList", { x: 100, y: 100, mdItems: threeFiles, defaultIndex: 0 });
            var entries = findChild(list, "entries");
            function lit() {
                var names = [];
                for (var i = 0; i < entries.count; ++i) {
                    var label = entries.itemAtIndex(i).children[0];
                    if (Qt.colorEqual(label.color, scene.item.globalSetting_color))
                        names.push(label.text);
                }
                return names.join(",");
            }
            mouseMove(list, 40, 10);
            mouseClick(list, 40, 10);
            tryCompare(list, "isSelect", true);
            waitForRendering(list);
            compare(lit(), "", "the pointer is on the head");
            mouseMove(list, 40, list.height - 1 + (list.height - 1) + 10);
            compare(lit(), "beta");
            mouseMove(root, 900, 550);
            compare(lit(), "");
        }

        // A button's tooltip shows after the pointer rests on it; a press puts it away for as
        // long as the pointer stays (it would cover what the click opened); leaving and coming
        // back shows it again.
        function test_tooltipGoesOnPressUntilThePointerLeaves() {
            var button = make("Button_2state", { x: 100, y: 100, width: 30, height: 30, toolTip: "Add" });
            var tip = null;
            for (var i = 0; i < button.children.length; ++i) {
                if (button.children[i].shown !== undefined)
                    tip = button.children[i];
            }
            verify(tip !== null);
            mouseMove(button, 5, 5);
            tryVerify(function () { return tip.visible; }, 2000);
            mousePress(button, 5, 5);
            verify(!tip.visible);
            mouseRelease(button, 5, 5);
            wait(900);
            verify(!tip.visible, "still away while the pointer rests");
            mouseMove(root, 900, 550);
            mouseMove(button, 6, 6);
            tryVerify(function () { return tip.visible; }, 2000);
        }

        // A menu that fits its labels is as wide as its widest label, at either text size; one
        // that does not keeps its width and shrinks the labels into it.
        function test_contextMenuFitsItsLabels() {
            var menu = make("ContextMenu", { x: 100, y: 100, fitLabels: true,
                                             labels: ["LOAD", "A RATHER LONG LABEL", "CANCEL"] });
            menu.open(100, 100);
            tryCompare(menu, "opacity", 1);
            var label = findChild(menu, "menuEntry1").parent.children[0];
            verify(menu.width >= label.implicitWidth + 8, menu.width + " " + label.implicitWidth);
            scene.item.globalSetting_size = 14;
            verify(menu.width >= label.implicitWidth + 8, "larger text");
            menu.fitLabels = false;
            menu.labels = ["LOAD", "CANCEL"];
            compare(menu.width, 45);
            label = findChild(menu, "menuEntry1").parent.children[0];
            verify(label.contentWidth <= menu.width - 4, "shrunk into the menu");
            scene.item.globalSetting_size = 12;
        }

        function test_fileListButtonAsksForRefill() {
            var list = make("FileListButton", { x: 100, y: 100, mdItems: threeFiles });
            var refill = spy(list, "requestToUpdateList");
            var chosen = spy(list, "listElementClicked");
            mouseClick(list, 40, 10);
            compare(refill.count, 1);
            tryCompare(list, "isSelect", true);
            mouseClick(list, 40, 10);
            tryCompare(list, "isSelect", false);
            compare(refill.count, 1, "closing asks for nothing");
            mouseClick(list, 40, 10);
            tryCompare(list, "isSelect", true);
            mouseClick(findChild(list.fileList, "entry1"));
            compare(chosen.signalArguments[0][0], 1);
            compare(list.getCurIndex(), 1);
            tryCompare(list, "isSelect", false);
            compare(findChild(list, "headText").text, "beta");
        }

        function test_fileListToggles() {
            var list = make("FileList", { x: 100, y: 100, mdItems: threeFiles });
            var clicked = spy(list, "listElementClicked");
            var right = spy(list, "listElementRightBtnClicked");
            compare(list.lvItems.currentIndex, -1);
            mouseClick(findChild(list, "entry1"));
            compare(clicked.signalArguments[0][0], 1);
            mouseClick(findChild(list, "entry1"));
            compare(clicked.signalArguments[1][0], -1, "clicking the selected entry clears it");
            mouseClick(findChild(list, "entry2"));
            mouseClick(findChild(list, "entry0"), 10, 10, Qt.RightButton);
            compare(right.count, 1);
            compare(right.signalArguments[0][0], 0);
            compare(list.lvItems.currentIndex, 2, "a right click keeps the selection");
        }

        function test_fileListSelectionResetWhenEmptied() {
            var model = createTemporaryQmlObject('import QtQuick; ListModel { ListElement { textX: "x" } }', tc);
            var list = make("FileList", { x: 100, y: 100, mdItems: model });
            mouseClick(findChild(list, "entry0"));
            compare(list.lvItems.currentIndex, 0);
            model.clear();
            tryCompare(list.lvItems, "currentIndex", -1);
            model.append({ "textX": "y" });
            tryCompare(list.lvItems, "count", 1);
            compare(list.lvItems.currentIndex, -1, "a refilled list starts without a selection");
        }

        function test_fileListRenameCommit() {
            var model = createTemporaryQmlObject('import QtQuick; ListModel { ListElement { textX: "one"; textR: "" } ListElement { textX: "two"; textR: "" } }', tc);
            var list = make("FileList", { x: 100, y: 100, mdItems: model });
            var completed = spy(list, "editFileName_completed");
            list.editFileName(1);
            var input = findChild(findChild(list, "entry1"), "nameInput");
            verify(input.activeFocus);
            compare(input.selectedText, "two");
            keyClick(Qt.Key_N);
            keyClick(Qt.Key_E);
            keyClick(Qt.Key_W);
            keyClick(Qt.Key_Return);
            compare(completed.count, 1);
            compare(completed.signalArguments[0][0], "two");
            compare(completed.signalArguments[0][1], "new");
            compare(model.get(1).textX, "new");
            verify(!input.activeFocus);
        }

        function test_fileListRenameCancel() {
            var model = createTemporaryQmlObject('import QtQuick; ListModel { ListElement { textX: "one"; textR: "" } }', tc);
            var list = make("FileList", { x: 100, y: 100, mdItems: model });
            var completed = spy(list, "editFileName_completed");
            list.editFileName(0);
            var input = findChild(findChild(list, "entry0"), "nameInput");
            keyClick(Qt.Key_X);
            compare(input.text, "x");
            root.forceActiveFocus(); // the focus leaves the scene
            verify(!input.activeFocus);
            compare(completed.count, 0);
            compare(model.get(0).textX, "one");
            compare(input.text, "one");
            compare(input.selectedText, "");
            // The restored text follows the model again.
            model.setProperty(0, "textX", "later");
            compare(input.text, "later");
        }

        function test_keyInput2FirstEventAfterArming_data() {
            return [
                { tag: "a release is taken", isDown: false, code: 0x04, stored: 0x04, name: "A" },
                { tag: "a press is taken", isDown: true, code: 0x5F, stored: 0x5F, name: "KP 7 " },
                { tag: "a code without a name", isDown: true, code: 0x32, stored: 0, name: "" }
            ];
        }

        function test_keyInput2FirstEventAfterArming(data) {
            var field = make("KeyInput_2", { x: 100, y: 100 });
            var complete = spy(field, "inputComplete");
            field.detectKeyboard(true, 0x05);
            compare(complete.count, 0, "an unarmed field ignores keys");
            mouseClick(field);
            verify(field.isSelect);
            field.detectKeyboard(data.isDown, data.code);
            compare(complete.count, 1);
            compare(complete.signalArguments[0][0], data.code, "the raw code is reported");
            compare(field.tmpKeycodeUSB, data.stored);
            compare(field.tmpKeyString, data.name);
            verify(!field.isSelect);
            compare(field.text, data.stored === 0 ? "KEY【 PRESS ANY 】" : "KEY 【 " + data.name + " 】");
            field.detectKeyboard(true, 0x06);
            compare(complete.count, 1, "only the first event is taken");
        }

        function test_keyInput2ClickClearsAndToggles() {
            var field = make("KeyInput_2", { x: 100, y: 100 });
            field.setKeycodeUSB(0x04);
            mouseClick(field);
            compare(field.tmpKeycodeUSB, 0);
            verify(field.isSelect);
            mouseClick(field);
            verify(!field.isSelect);
            field.setKeycodeUSB(-1);
            compare(field.tmpKeycodeUSB, 0);
        }

        function test_valueInputOnLeaving_data() {
            return [
                { tag: "empty gives 1", min: 0, max: 255, typed: "", result: "1" },
                { tag: "in range stays", min: 0, max: 127, typed: "42", result: "42" },
                { tag: "below the minimum", min: 10, max: 100, typed: "5", result: "10" },
                { tag: "empty below the minimum", min: 10, max: 100, typed: "", result: "10" }
            ];
        }

        function test_valueInputOnLeaving(data) {
            var input = make("ValueInput", { x: 100, y: 100, minValue: data.min, maxValue: data.max });
            var changed = spy(input, "valueChange");
            mouseClick(input);
            input.inputValue = data.typed;
            root.forceActiveFocus(); // the focus leaves the scene
            compare(input.inputValue, data.result);
            compare(changed.count, 1);
            compare(changed.signalArguments[0][0], data.result);
        }

        function test_valueInputReturnCommits() {
            var input = make("ValueInput", { x: 100, y: 100 });
            var changed = spy(input, "valueChange");
            mouseClick(input);
            input.inputValue = "";
            keyClick(Qt.Key_2);
            keyClick(Qt.Key_5);
            keyClick(Qt.Key_Return);
            verify(!input.textFocus);
            verify(changed.count >= 1);
            compare(changed.signalArguments[changed.count - 1][0], "25");
        }

        // The keyboard: with the focus, each control answers its keys as a click would.
        function test_keyboard_data() {
            return [
                { tag: "slider steps and stops at its ends", type: "Slider_11",
                  props: { currentIndex: 9 }, keys: [Qt.Key_Right, Qt.Key_Right, Qt.Key_Right],
                  property: "currentIndex", value: 10, signalName: "sliderClicked", signals: 1 },
                { tag: "slider Home", type: "Slider", props: { currentIndex: 5 },
                  keys: [Qt.Key_Home], property: "currentIndex", value: 0,
                  signalName: "sliderClicked", signals: 1 },
                { tag: "rate row takes the next cell", type: "ButtonGroup_4",
                  props: { currentIndex: 1 }, keys: [Qt.Key_Right, Qt.Key_Right, Qt.Key_Right],
                  property: "currentIndex", value: 3, signalName: "clicked", signals: 2 },
                { tag: "check box flips on Space", type: "Checkbox", props: { chkStr: "X" },
                  keys: [Qt.Key_Space], property: "isSelect", value: true,
                  signalName: "clicked", signals: 1 },
                { tag: "picture button presses on Enter", type: "Button_2state", props: {},
                  keys: [Qt.Key_Return, Qt.Key_Enter], property: "enabled", value: true,
                  signalName: "clicked", signals: 2 },
                { tag: "closed list takes the next entry", type: "DropdownList",
                  props: { mdItems: threeFiles, defaultIndex: 0 }, keys: [Qt.Key_Down, Qt.Key_Down],
                  property: "defaultIndex", value: 2, signalName: "listElementClicked", signals: 2 }
            ];
        }

        function test_keyboard(data) {
            var c = make(data.type, data.props);
            var s = spy(c, data.signalName);
            c.forceActiveFocus();
            verify(c.activeFocus);
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i]);
            compare(c[data.property], data.value);
            compare(s.count, data.signals);
        }

        // An open list: arrows mark, Enter takes the mark, Escape closes without choosing.
        function test_keyboardOpenList() {
            var list = make("DropdownList", { mdItems: threeFiles, defaultIndex: 0 });
            var chosen = spy(list, "listElementClicked");
            list.forceActiveFocus();
            keyClick(Qt.Key_Space);
            tryCompare(list, "isSelect", true);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            compare(list.markedIndex, 2);
            compare(list.defaultIndex, 0, "marking is not choosing");
            keyClick(Qt.Key_Escape);
            tryCompare(list, "isSelect", false);
            compare(chosen.count, 0);
            keyClick(Qt.Key_Return);
            tryCompare(list, "isSelect", true);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Return);
            tryCompare(list, "isSelect", false);
            compare(list.defaultIndex, 0);
            compare(chosen.count, 1);
        }

        // A row limit: the open list is that many rows high, opens at the current entry and
        // follows the arrow keys' mark; a shorter list shows all its rows and does not scroll.
        function test_dropdownRowLimit() {
            var list = make("DropdownList", { mdItems: threeFiles, defaultIndex: 2, maxRows: 2 });
            var rowHeight = list.height;
            verify(list.scrolls);
            compare(list.listHeight, 2 * rowHeight - 1 + 1);
            var view = findChild(list, "entries");
            list.showList();
            tryCompare(list, "isSelect", true);
            verify(view.contentY > 0, "opens at the current, last entry");
            list.forceActiveFocus();
            list.markedIndex = 2;
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Up);
            compare(list.markedIndex, 0);
            compare(view.contentY, 0, "the mark stays in view");
            keyClick(Qt.Key_Return);
            tryCompare(list, "isSelect", false);
            compare(list.defaultIndex, 0);
            list.maxRows = 3;
            verify(!list.scrolls);
            compare(list.rows, 3);
            list.maxRows = 0;
            compare(list.rows, 3);
        }

        // Armed from the keyboard, the key field does not take the arming key's own release,
        // whichever way the capture reports it, but takes the next key (that one too).
        function test_keyFieldArmedByKeyboard() {
            var field = make("KeyInput_2", {});
            var done = spy(field, "inputComplete");
            field.forceActiveFocus();
            keyClick(Qt.Key_Return);
            verify(field.isSelect);
            field.detectKeyboard(true, 0x28);
            field.detectKeyboard(false, 0x28);
            verify(field.isSelect, "the arming key is not the captured one");
            field.detectKeyboard(true, 0x28);
            compare(field.tmpKeycodeUSB, 0x28);
            compare(done.count, 1);
            verify(!field.isSelect);
            keyClick(Qt.Key_Space);
            verify(field.isSelect);
            keyClick(Qt.Key_Escape);
            verify(!field.isSelect, "Escape disarms it");
        }
    }
}
