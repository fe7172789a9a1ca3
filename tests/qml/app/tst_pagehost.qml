import QtQuick
import QtTest
import "scenestart.js" as SceneStart

// The whole scene on the real back end: it starts without a QML warning, reads the shipped
// settings and hosts the five pages at their places.
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        name: "PageHost"
        when: windowShown

        function initTestCase() {
            SceneStart.showPage(this, scene.item, 0);
        }

        function cleanup() {
            compare(backend.qmlWarnings(), []);
        }

        // Only the page shown has been built; the others come when an action needs them.
        function test_startsOnTheShippedSettings() {
            compare(ui_View.loadApConfig().length, 32);
            compare(backend.mouse().dpiStageCount, 8);
            var host = findChild(scene.item, "main_R8");
            verify(host.pagesBuilt <= 2, "only pages shown so far are built");
            verify(host.builtPage(4) === null, "a page never shown is not built");
            var built = false;
            host.withPages([0, 1, 2, 3, 4], () => built = true);
            tryVerify(() => built, 10000, "every page built");
            for (var i = 0; i < 5; ++i) {
                var page = findChild(scene.item, "page" + i);
                verify(page !== null, "page " + i);
                compare(page.y, 46);
            }
        }

        // Page tests rely on this: a binding that reads an undefined name is reported.
        function test_qmlWarningsAreCaught() {
            // Expected here, so the log stays free of it; the test fails if it never comes.
            ignoreWarning(/ReferenceError: noSuchName is not defined/);
            var item = Qt.createQmlObject(
                "import QtQuick; Item { width: noSuchName.width }", root, "broken");
            verify(backend.qmlWarnings().length > 0);
            item.destroy();
            backend.clearQmlWarnings();
        }

        function test_pageSwitchShowsOnePage() {
            var host = findChild(scene.item, "main_R8");
            host.show(3);
            tryCompare(findChild(scene.item, "pageArea"), "curID", 3, 5000);
            tryVerify(() => findChild(scene.item, "page3") !== null);
            for (var i = 0; i < 5; ++i) {
                var page = findChild(scene.item, "page" + i);
                compare(page !== null && page.visible, i === 3);
            }
        }
    }
}
