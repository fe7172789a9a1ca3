import QtQuick
import QtTest
import R8.Backend
import "scenestart.js" as SceneStart

// The outcome of a save on the real back end and the simulated mouse: after a page's apply or
// ALL SAVE the mouse's answer shows beside the button that was pressed, in the language shown,
// and a press without the mouse says at once that it did not answer.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    // The window hands the scene each confirmation (myQQuickView::saveConfirmed); the test's
    // scene is not the host's own, so the test hands it on the same way.
    Connections {
        target: ui_View
        function onSaveConfirmed(outcome, settings) {
            scene.item.showSaveOutcome(outcome, settings);
        }
    }

    TestCase {
        id: tc
        name: "SaveOutcome"
        when: windowShown

        property Item outcome: null

        function initTestCase() {
            SceneStart.showPage(this, scene.item, 3);
            outcome = findChild(scene.item, "saveOutcome");
            verify(outcome !== null);
        }

        function cleanup() {
            outcome.clear();
            scene.item.languageCode = "";
            compare(backend.qmlWarnings(), []);
        }

        // The outcome's box lies beside the button (right of it, or just above it), inside the
        // window, and does not cover it.
        function verifyBeside(button) {
            var b = button.mapToItem(scene.item, 0, 0);
            var reach = button.width + (button.labelReach !== undefined ? button.labelReach : 0);
            var o = Qt.rect(outcome.x, outcome.y, outcome.width, outcome.height);
            var right = o.x >= b.x + reach && o.x - (b.x + reach) <= 20
                    && o.y < b.y + button.height && o.y + o.height > b.y;
            var above = o.y + o.height <= b.y && b.y - (o.y + o.height) <= 20
                    && o.x < b.x + reach && o.x + o.width > b.x;
            verify(right || above, "beside the button: outcome " + JSON.stringify(o)
                   + ", button at " + b.x + "," + b.y + " reaching " + reach);
            verify(o.x >= 0 && o.y >= 0 && o.x + o.width <= 1000 && o.y + o.height <= 600,
                   "inside the window");
        }

        function pressAndWait(button, text) {
            mouseClick(button);
            tryVerify(function() { return outcome.visible && outcome.outcome >= 0; }, 10000,
                      "an outcome");
            compare(findChild(outcome, "outcomeText").text, text);
            compare(outcome.Accessible.role, Accessible.StaticText);
            compare(outcome.Accessible.name, text);
            verifyBeside(button);
        }

        function test_allSaveShowsBesideAllSave() {
            pressAndWait(findChild(scene.item, "btnTotalApply"), "Saved to mouse");
        }

        function test_pageApplyShowsBesideIt() {
            var page = findChild(scene.item, "page3");
            var apply = findChild(page, "btnPageApply");
            pressAndWait(apply, "Saved to mouse");
            compare(backend.mouse().reportRate, DpiCodes.rateByte(page.rateGroup.getCurIndex()));
            // The next press takes the outcome away until its own arrives.
            mouseClick(apply);
            verify(!outcome.visible);
            tryVerify(function() { return outcome.visible; }, 10000, "the next outcome");
        }

        function test_textInEachLanguage_data() {
            return [
                {tag: "English", code: "031000", saved: "Saved to mouse",
                 noAnswer: "The mouse did not answer", different: "The mouse holds a different value"},
                {tag: "Simplified Chinese", code: "025044", saved: "已保存到鼠标",
                 noAnswer: "鼠标没有应答", different: "鼠标中的值与设置不同"},
                {tag: "Traditional Chinese", code: "025208", saved: "已儲存到滑鼠",
                 noAnswer: "滑鼠沒有回應", different: "滑鼠中的值與設定不同"}
            ];
        }
        function test_textInEachLanguage(data) {
            scene.item.languageCode = data.code;
            outcome.pressed(findChild(scene.item, "btnTotalApply"));
            var text = findChild(outcome, "outcomeText");
            var detail = findChild(outcome, "outcomeDetail");
            outcome.show(0, []);
            compare(text.text, data.saved);
            verify(!detail.visible);
            outcome.show(1, ["report rate"]);
            compare(text.text, data.noAnswer);
            compare(detail.text, "report rate");
            outcome.show(2, ["report rate", "DPI stage 3"]);
            compare(text.text, data.different);
            compare(detail.text, "report rate, DPI stage 3");
        }

        // Without the mouse the press is answered at once, and the mouse's silence confirms it.
        function test_withoutTheMouse() {
            scene.item.setDeviceConnected(false);
            backend.attachMouse(false);
            var apply = findChild(findChild(scene.item, "page3"), "btnPageApply");
            mouseClick(apply);
            verify(outcome.visible);
            compare(findChild(outcome, "outcomeText").text, "The mouse did not answer");
            verifyBeside(apply);
            wait(1000);
            compare(outcome.outcome, 1);
            scene.item.setDeviceConnected(true);
        }
    }
}
