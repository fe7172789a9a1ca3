import QtQuick
import QtTest

// The application-profiles panel in the scene, opened from the global settings, on the real
// panel state (a rules file of its own) with a desktop the test drives.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        id: tc
        name: "AppProfiles"
        when: windowShown

        property var page: null
        property var state: fakeDesktop.panel

        function child(parent, name) {
            var object = findChild(parent, name);
            verify(object !== null, name);
            return object;
        }

        function initTestCase() {
            ui_View.apConfig = [1, 1, 0, 1, 0, false, "", 0,
                                0, 255, 255, 255, 200, 150, 255, 180, 0, 200, 200, 100,
                                200, 170, 255, 255, 180, 180, 160, 190, 160,
                                0, 7, "https://r8.example.com/"];
            ui_View.languages = { "ENGLISH": "031000" };
            scene.item.initUI();
            scene.item.run();
            page = child(scene.item, "_Page_Globalsetting");
            page._AnimationSpeed = 10;
        }

        function init() {
            failOnWarning(/.*/);
        }

        function openPanel() {
            child(scene.item, "upItem").isGlobalSettingSelect = true;
            tryCompare(child(scene.item, "_fkGlobalsetting"), "contentX", 0);
            var opener = child(page, "appProfilesOpener");
            compare(opener.Accessible.name, "APPLICATION PROFILES");
            // The flyout's background decodes when it first shows; the page takes its size.
            tryCompare(page, "status", Image.Ready);
            var apply = child(page, "btnApply");
            // The rows may still be sliding in: the buttons end inside once they are in place.
            tryVerify(function() { return apply.mapToItem(page, 0, apply.height).y <= page.height; },
                      5000, "buttons inside: " + apply.mapToItem(page, 0, apply.height).y + " "
                      + page.height);
            // Opened as a keyboard user does (the end-to-end test clicks it with a real pointer).
            opener.forceActiveFocus();
            keyClick(Qt.Key_Space);
            var loader = child(page, "appProfilesPanel");
            verify(loader.item !== null);
            waitForRendering(loader.item);
            return loader.item;
        }

        function closePanel(panel) {
            mouseClick(child(panel, "appProfilesBack"));
            verify(child(page, "appProfilesPanel").item === null);
            child(scene.item, "upItem").isGlobalSettingSelect = false;
        }

        function ruleApps(panel) {
            var rows = child(panel, "appProfilesRuleRepeater");
            var out = [];
            for (var i = 0; i < rows.count; ++i)
                out.push(rows.itemAt(i).app + "=" + (rows.itemAt(i).profile + 1));
            return out.join(",");
        }

        function buttonNamed(parent, name) {
            var stack = [parent];
            while (stack.length > 0) {
                var item = stack.pop();
                if (item.Accessible && item.Accessible.name === name && item.visible)
                    return item;
                for (var i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i]);
            }
            fail("no control named " + name);
            return null;
        }

        // The next application in front gets a rule with the current profile, shown in the list
        // with its profile; the utility's own window is passed over; a rule's profile is
        // stepped and the rule removed; the switch and the default are written.
        function test_a_learnChooseRemove() {
            var panel = openPanel();
            compare(ruleApps(panel), "");
            fakeDesktop.profile = 4;
            mouseClick(child(panel, "appProfilesLearn"));
            verify(state.learning);
            verify(child(panel, "appProfilesLearnText").text.indexOf("profile") >= 0);
            fakeDesktop.activate("r8config", "r8config");
            verify(state.learning, "own window passed over");
            fakeDesktop.activate("navigator", "firefox");
            verify(!state.learning);
            compare(ruleApps(panel), "firefox=5");
            compare(child(panel, "appProfilesLearnText").text, "Added: firefox");

            mouseClick(buttonNamed(panel, "firefox: Next profile"));
            compare(ruleApps(panel), "firefox=6");
            mouseClick(buttonNamed(panel, "firefox: Previous profile"));
            mouseClick(buttonNamed(panel, "firefox: Previous profile"));
            compare(ruleApps(panel), "firefox=4");

            var onOff = child(panel, "appProfilesSwitch");
            compare(onOff.Accessible.checked, false);
            onOff.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(state.enabled, true);
            compare(onOff.Accessible.checked, true);

            mouseClick(buttonNamed(panel, "OTHER APPLICATIONS: Next profile"));
            compare(state.defaultProfile, 0);
            mouseClick(buttonNamed(panel, "OTHER APPLICATIONS: Previous profile"));
            compare(state.defaultProfile, -1);

            mouseClick(buttonNamed(panel, "Remove: firefox"));
            compare(ruleApps(panel), "");
            closePanel(panel);
        }

        // A desktop that cannot be followed says so at once instead of waiting.
        function test_b_desktopThatCannotBeFollowed() {
            var panel = openPanel();
            fakeDesktop.unavailable = "GNOME does not let programs see the active window.";
            mouseClick(child(panel, "appProfilesLearn"));
            verify(!state.learning);
            compare(child(panel, "appProfilesLearnText").text,
                    "GNOME does not let programs see the active window.");
            verify(child(panel, "appProfilesLearn").visible);
            fakeDesktop.unavailable = "";
            closePanel(panel);
        }

        // A malformed rules file shows its problem; the agent shows as not running with a
        // start button whose failure is said.
        function test_c_problemAndAgent() {
            var panel = openPanel();
            state.setRuleProfile("gimp", 2);
            compare(ruleApps(panel), "gimp=3");
            verify(!child(panel, "appProfilesProblem").visible);
            verify(fakeDesktop.writeRules("gimp = 3\nsteam = twelve\n"));
            tryVerify(function() { return child(panel, "appProfilesProblem").visible; }, 3000);
            verify(child(panel, "appProfilesProblem").text.indexOf("line 2") >= 0);
            compare(ruleApps(panel), "gimp=3", "the rules read before stay");
            verify(fakeDesktop.writeRules("gimp = 3\nsteam = 10\n"));
            tryCompare(child(panel, "appProfilesProblem"), "visible", false, 3000);
            compare(ruleApps(panel), "gimp=3,steam=10");

            compare(child(panel, "appProfilesAgentState").text, "AGENT: NOT RUNNING");
            var agentButton = child(panel, "appProfilesAgentButton");
            compare(agentButton.text, "START");
            mouseClick(agentButton);
            tryCompare(state, "serviceBusy", false);
            compare(child(panel, "appProfilesService").text, "systemctl failed: 1");
            closePanel(panel);
        }
    }
}
