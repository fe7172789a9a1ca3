import QtQuick
import "../common"

// The bottom strip: "ALL RESET" and "ALL SAVE" for every page, each locking the scene for a
// while so the device can take the burst of commands.
Item {
    id: menuDownItem

    // ALL SAVE, beside which the outcome of a save of every page shows.
    readonly property Item applyButton: btnTotalApply

    signal btnTotalResetClicked
    signal btnTotalApplyClicked

    // Re-points the strip's pictures to the current skin.
    function setSkin() {
        container.source = sourceListDnContainer;
        btnTotalReset.source0 = sourceReset0;
        btnTotalReset.source1 = sourceReset1;
        btnTotalApply.source0 = sourceApply0;
        btnTotalApply.source1 = sourceApply1;
    }

    width: container.width + 16
    height: container.height + 16
    Component.onCompleted: setSkin()

    Image {
        id: container
        asynchronous: picturesInBackground
        x: 8
        y: 8
    }

    Button_2state {
        id: btnTotalReset
        objectName: "btnTotalReset"
        x: 350
        anchors.verticalCenter: container.verticalCenter
        labelReach: labelTotalReset.anchors.leftMargin + labelTotalReset.width
        accessibleName: labelTotalReset.text
        onClicked: {
            setProtectUI(800);
            menuDownItem.btnTotalResetClicked();
        }
    }

    Text {
        id: labelTotalReset
        anchors.left: btnTotalReset.right
        anchors.leftMargin: 8
        anchors.verticalCenter: container.verticalCenter
        text: globalSetting_stringList[113]
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: btnTotalReset.mouse.containsMouse ? globalSetting_color : globalSetting_color_enable
    }

    Button_2state {
        id: btnTotalApply
        objectName: "btnTotalApply"
        anchors.left: labelTotalReset.right
        anchors.leftMargin: 35
        anchors.verticalCenter: container.verticalCenter
        labelReach: labelTotalApply.anchors.leftMargin + labelTotalApply.width
        accessibleName: labelTotalApply.text
        onClicked: {
            applyPressed(btnTotalApply);
            setProtectUI(2000);
            menuDownItem.btnTotalApplyClicked();
        }
    }

    Text {
        id: labelTotalApply
        anchors.left: btnTotalApply.right
        anchors.leftMargin: 8
        anchors.verticalCenter: container.verticalCenter
        text: globalSetting_stringList[114]
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: btnTotalApply.mouse.containsMouse ? globalSetting_color : globalSetting_color_enable
    }
}
