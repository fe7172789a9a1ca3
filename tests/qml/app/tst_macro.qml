import QtQuick
import QtTest
import "qrc:/modules/qml/R8/MacroSteps.js" as MacroSteps

// The macro page's step strings as tables.
Item {
    id: root

    TestCase {
        name: "MacroSteps"

        function test_split_data() {
            return [
                { tag: "key press", step: "A    [Down]", value: "A", command: "    [Down]" },
                { tag: "value with trailing blank", step: "KP 7       [Up]", value: "KP 7 ",
                  command: "      [Up]" },
                { tag: "delay", step: "1000   [Delay]", value: "1000", command: "   [Delay]" },
                { tag: "shorter than a command", step: "[Up]", value: "", command: "[Up]" },
                { tag: "empty", step: "", value: "", command: "" },
                { tag: "missing", step: undefined, value: "", command: "" }
            ];
        }

        function test_split(row) {
            var parts = MacroSteps.split(row.step);
            compare(parts.value, row.value);
            compare(parts.command, row.command);
        }

        function test_build_data() {
            return [
                { tag: "keys", steps: MacroSteps.keySteps("KP 7 "),
                  expected: ["KP 7     [Down]", "KP 7       [Up]"] },
                { tag: "mouse button", steps: MacroSteps.keySteps("MS-B4"),
                  expected: ["MS-B4    [Down]", "MS-B4      [Up]"] },
                { tag: "delay", steps: [MacroSteps.delayStep(1000)], expected: ["1000   [Delay]"] },
                { tag: "recorded press", steps: [MacroSteps.recordedStep(true, "A")],
                  expected: ["A    [Down]"] },
                { tag: "recorded release", steps: [MacroSteps.recordedStep(false, "; :")],
                  expected: ["; :      [Up]"] },
                { tag: "code without a name", steps: [MacroSteps.recordedStep(true, undefined)],
                  expected: [""] }
            ];
        }

        function test_build(row) {
            compare(row.steps, row.expected);
            // Every built step splits back into its parts.
            for (var i = 0; i < row.steps.length; ++i) {
                if (row.steps[i] !== "") {
                    var parts = MacroSteps.split(row.steps[i]);
                    compare(MacroSteps.step(parts.value, parts.command.trim()), row.steps[i]);
                }
            }
        }

        function test_delayText_data() {
            return [
                { tag: "empty", text: "", accepted: true },
                { tag: "zero", text: "0", accepted: true },
                { tag: "maximum", text: "65535", accepted: true },
                { tag: "above maximum", text: "65536", accepted: false },
                { tag: "six digits", text: "100000", accepted: false },
                { tag: "letter", text: "1a", accepted: false },
                { tag: "sign", text: "-1", accepted: false },
                { tag: "blank", text: " 5", accepted: false }
            ];
        }

        function test_delayText(row) {
            compare(MacroSteps.acceptsDelayText(row.text), row.accepted);
        }

        function test_committedDelay_data() {
            return [
                { tag: "below minimum", text: "5", value: 10 },
                { tag: "zero", text: "0", value: 10 },
                { tag: "empty", text: "", value: 10 },
                { tag: "minimum", text: "10", value: 10 },
                { tag: "plain", text: "1000", value: 1000 },
                { tag: "maximum", text: "65535", value: 65535 }
            ];
        }

        function test_committedDelay(row) {
            compare(MacroSteps.committedDelay(row.text), row.value);
        }

        function test_insertionIndex_data() {
            return [
                { tag: "none selected", selected: -1, count: 3, index: 3 },
                { tag: "first selected", selected: 0, count: 3, index: 0 },
                { tag: "last selected", selected: 2, count: 3, index: 2 },
                { tag: "stale selection", selected: 3, count: 3, index: 3 },
                { tag: "empty list", selected: -1, count: 0, index: 0 }
            ];
        }

        function test_insertionIndex(row) {
            compare(MacroSteps.insertionIndex(row.selected, row.count), row.index);
        }

        function test_paste_data() {
            return [
                { tag: "after cut", unlimited: false, pasted: ["A    [Down]", ""] },
                { tag: "after copy", unlimited: true, pasted: ["A    [Down]", "A    [Down]"] }
            ];
        }

        function test_paste(row) {
            var scrapbook = "A    [Down]";
            var pasted = [];
            for (var i = 0; i < 2; ++i) {
                var result = MacroSteps.paste(scrapbook, row.unlimited);
                pasted.push(result.step);
                scrapbook = result.scrapbook;
            }
            compare(pasted, row.pasted);
        }
    }
}
