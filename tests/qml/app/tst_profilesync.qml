import QtQuick
import QtTest
import R8.Backend
import "scenestart.js" as SceneStart

// The scene's side of sharing the profiles with r8ctl, on the real back end: a change made
// outside to the current profile's file shows on the pages (a page holding choices not applied
// keeps them), and a profile made current outside becomes the one shown, named in apConfig.bin.
// (profile_watch_test notices the changes; the back end hands them to the scene's root.)
Item {
    id: root
    width: 1000
    height: 600

    Loader {
        id: scene
        source: "qrc:/modules/qml/main.qml"
    }

    TestCase {
        name: "ProfileSync"
        when: windowShown

        property Item page: null

        function initTestCase() {
            page = SceneStart.showPage(this, scene.item, 3);
        }

        function cleanup() {
            compare(backend.qmlWarnings(), []);
        }

        function rateOnPage() {
            return DpiCodes.rateByte(page.rateGroup.getCurIndex());
        }

        function test_a_changeOutsideShowsOnThePage() {
            var shown = rateOnPage();
            var outside = shown === 2 ? 4 : 2;
            backend.writeSetting("modules/setting/p1.bin", "sensor/reportRate_R8", outside);
            scene.item.reloadProfile();
            compare(rateOnPage(), outside);
            verify(!page.unsaved);

            // Choices not applied stay; the page is still marked.
            page.rateGroup.choose(DpiCodes.rateCell(8));
            page.unsaved = true;
            backend.writeSetting("modules/setting/p1.bin", "sensor/reportRate_R8", 1);
            scene.item.reloadProfile();
            compare(rateOnPage(), 8);
            verify(page.unsaved);
            page.initUI();
            page.unsaved = false;
            compare(rateOnPage(), 1);
        }

        function test_b_switchOutsideIsFollowed() {
            backend.writeSetting("modules/setting/p3.bin", "sensor/reportRate_R8", 8);
            var host = findChild(scene.item, "main_R8");
            scene.item.switchProfile(2);
            compare(host.shownProfile, 2);
            compare(findChild(scene.item, "profMenu").currentIndex, 2);
            compare(ui_View.currentProfile(), 2);
            compare(Number(backend.readSetting("modules/setting/apConfig.bin", "R8/currentProfile")), 2);
            compare(rateOnPage(), 8);
            // Back by the menu: apConfig.bin names the profile chosen in the window.
            findChild(scene.item, "profMenu").choose(0);
            compare(host.shownProfile, 0);
            compare(Number(backend.readSetting("modules/setting/apConfig.bin", "R8/currentProfile")), 0);
        }
    }
}
