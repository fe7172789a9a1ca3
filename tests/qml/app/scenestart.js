.pragma library

// Starts the scene as the host does and shows page `index`. The menus' entry animation ends by
// showing the function menu's choice (none), so the page is chosen only once it is over.
function showPage(tc, scene, index) {
    scene.initUI();
    scene.run();
    var funcMenu = tc.findChild(scene, "funcMenu");
    var menusIn = tc.findChild(scene, "menusIn");
    var slideIn = tc.findChild(scene, "slideIn");
    var pageArea = tc.findChild(scene, "pageArea");
    tc.tryVerify(function() { return funcMenu.visible && !menusIn.running && !slideIn.running; },
                 15000, "menus in");
    tc.findChild(scene, "main_R8").show(index);
    // A page is built when first shown, while it slides in.
    tc.tryVerify(function() {
        return pageArea.curID === index && !slideIn.running && pageArea.contentX === 0
            && tc.findChild(scene, "page" + index) !== null;
    }, 10000, "page " + index + " shown");
    return tc.findChild(scene, "page" + index);
}
