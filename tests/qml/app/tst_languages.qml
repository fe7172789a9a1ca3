import QtQuick
import QtTest
import "scenestart.js" as SceneStart

// Every text a user can see, on every page and in the settings flyout, in each shipped
// language: no Chinese in the English UI, and no English words in the Chinese UIs beyond the
// keyboard's own key legends, units and names the user's data brings (weapons).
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
        name: "Languages"
        when: windowShown

        property var languageList: null
        property var languages: null
        property var allowedWords: ({})

        readonly property var han: /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/

        function initTestCase() {
            SceneStart.showPage(tc, scene.item, 0);
            // The flyout's controls are built when it first opens.
            var upItem = findChild(scene.item, "upItem");
            var flyout = findChild(scene.item, "_fkGlobalsetting");
            upItem.isGlobalSettingSelect = true;
            tryVerify(function() { return flyout.visible && !flyout.isAnimating; }, 5000);
            upItem.isGlobalSettingSelect = false;
            tryVerify(function() { return !flyout.visible; }, 5000);
            languageList = findChild(scene.item, "languageList");
            languages = languageList.mdItems;
            verify(languages.count >= 3, "three languages shipped");

            var words = ["DPI", "Hz"];
            var keyNames = findChild(scene.item, "_KeyCodeString").keyNames;
            for (var code in keyNames)
                words.push(keyNames[code]);
            for (var game = 0; game < 3; ++game) {
                var guns = ui_View.getGundata(game);
                for (var g = 0; g < guns.length; ++g)
                    words.push(String(guns[g]).split(",")[0]);
            }
            for (var w = 0; w < words.length; ++w) {
                var found = String(words[w]).match(/[A-Za-z]+/g) || [];
                for (var f = 0; f < found.length; ++f)
                    allowedWords[found[f]] = true;
            }
        }

        function cleanup() {
            compare(backend.qmlWarnings(), []);
        }

        // The texts of every shown item below `item`, with where they are.
        function visibleTexts(item, path, out) {
            if (!item || !item.visible || item.opacity <= 0)
                return out;
            var here = path + "/" + (item.objectName || item.toString().split("(")[0]);
            if (typeof item.text === "string" && item.font !== undefined && item.text.trim() !== "")
                out.push({ "text": item.text, "where": here });
            for (var i = 0; i < item.children.length; ++i)
                visibleTexts(item.children[i], here, out);
            return out;
        }

        function wrongScript(text, chinese) {
            if (!chinese)
                return han.test(text);
            var words = text.match(/[A-Za-z]{2,}/g) || [];
            for (var i = 0; i < words.length; ++i) {
                if (!allowedWords[words[i]])
                    return true;
            }
            return false;
        }

        function offenders(chinese, label) {
            var out = [];
            var texts = visibleTexts(scene.item, "", []);
            for (var i = 0; i < texts.length; ++i) {
                if (wrongScript(texts[i].text, chinese))
                    out.push(label + ": \"" + texts[i].text + "\" at " + texts[i].where);
            }
            return out;
        }

        function waitShown(index) {
            var pageArea = findChild(scene.item, "pageArea");
            var slideIn = findChild(scene.item, "slideIn");
            var slideOut = findChild(scene.item, "slideOut");
            findChild(scene.item, "main_R8").show(index);
            tryVerify(function() {
                return pageArea.curID === index && !slideIn.running && !slideOut.running
                        && pageArea.contentX === 0;
            }, 5000, "page " + index + " shown");
        }

        function test_everyTextInItsLanguage_data() {
            var rows = [];
            for (var i = 0; i < 3; ++i)
                rows.push({ "tag": String(i), "index": i });
            return rows;
        }

        function test_everyTextInItsLanguage(data) {
            var code = languages.get(data.index).code;
            var chinese = code.indexOf("025") === 0;
            languageList.choose(data.index); // as the settings page's list does
            var found = [];
            for (var page = 0; page < 5; ++page) {
                waitShown(page);
                found = found.concat(offenders(chinese, code + " page " + page));
            }
            // The key page shows the controls of one function category at a time: each in turn,
            // then the one it showed.
            waitShown(0);
            var categories = findChild(scene.item, "categoryList");
            var shownCategory = categories.getCurIndex();
            for (var c = 0; c < categories.mdItems.count; ++c) {
                categories.choose(c);
                waitForRendering(categories);
                found = found.concat(offenders(chinese, code + " key category " + c));
            }
            if (shownCategory >= 0)
                categories.choose(shownCategory);
            var upItem = findChild(scene.item, "upItem");
            var flyout = findChild(scene.item, "_fkGlobalsetting");
            upItem.isGlobalSettingSelect = true;
            tryVerify(function() { return flyout.visible && !flyout.isAnimating; }, 5000);
            found = found.concat(offenders(chinese, code + " settings"));
            upItem.isGlobalSettingSelect = false;
            tryVerify(function() { return !flyout.visible; }, 5000);
            compare(found, []);
        }

        // Each language is listed under its own name, in its own script.
        function test_languageNames() {
            var names = [];
            for (var i = 0; i < languages.count; ++i)
                names.push(languages.get(i).textX);
            compare(names, ["简体中文", "繁體中文", "English"]);
        }
    }
}
