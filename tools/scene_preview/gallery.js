// Lays out the common controls over the page area, in idle and chosen states, for a look at
// the skins: r8scene_preview --at 5000:@tools/scene_preview/gallery.js --shot 6000:shot.png
(function () {
    var imports = 'import QtQuick; import "qrc:/modules/qml/common"; ';
    var parent = mainIten;
    function add(qml) {
        return Qt.createQmlObject(imports + qml, parent);
    }
    add('Rectangle { x: 180; y: 140; width: 660; height: 380; color: "#C0000000" }');
    add('Slider { x: 200; y: 160; currentIndex: 4 }');
    add('Slider_11 { x: 200; y: 200; currentIndex: 6 }');
    add('ButtonGroup_4 { x: 200; y: 240; valueForIndex: ["125 Hz", "250 Hz", "500 Hz", "1000 Hz"]; currentIndex: 2 }');
    add('ButtonGroupPro_8 { x: 200; y: 280; maxStage: 6; valueForIndex: [500, 1000, 0, 2000, 4000, 8000, 0, 0]; currentIndex: 1 }');
    add('DropdownList { x: 540; y: 160; mdItems: ListModel { ListElement { textX: "STATIC" } ListElement { textX: "BREATHING" } } defaultIndex: 1 }');
    add('DropdownList { x: 540; y: 195 }');
    add('KeyInput_2 { x: 540; y: 230 }');
    add('KeyInput_2 { x: 540; y: 262; Component.onCompleted: setKeycodeUSB(0x2C) }');
    add('ValueInput { x: 540; y: 296; inputValue: "27" }');
    add('Checkbox { x: 200; y: 350; chkStr: "CURSOR RETURN"; isSelect: true }');
    add('Checkbox { x: 200; y: 375; chkStr: "ENABLE" }');
    add('RadioButton { x: 340; y: 350; chkStr: "NORMAL PLAY"; isSelect: true }');
    add('RadioButton { x: 340; y: 375; chkStr: "ALWAYS REPEAT" }');
    add('KeyInput { x: 480; y: 350 }');
    add('SteeringWheel { x: 560; y: 340; currentIndex: 1 }');
    add('FileList { x: 690; y: 160; mdItems: ListModel { ListElement { textX: "Macro 1"; textR: "" } ListElement { textX: "Burst"; textR: "" } ListElement { textX: "Reload"; textR: "" } } Component.onCompleted: lvItems.currentIndex = 1 }');
    var icons = ["Add", "Delete", "Record", "Stop", "SolidDelete", "SolidCut", "SolidPaste", "SolidCopy", "Reset", "Apply"];
    for (var i = 0; i < icons.length; ++i) {
        add('Image { x: ' + (200 + i * 30) + '; y: 420; source: source' + icons[i] + '0 }');
        add('Image { x: ' + (200 + i * 30) + '; y: 450; source: source' + icons[i] + '1 }');
    }
    add('Image { x: 520; y: 420; source: sourceModel_R8_Color }');
    add('Image { x: 630; y: 380; width: 200; height: 120; source: skinPath("gun/0/4.png") }');
})()
