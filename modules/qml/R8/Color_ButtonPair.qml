import QtQuick
import "../common"

// A page's reset and apply buttons in their frame; each names itself above the frame while
// hovered ("DEFAULT", "APPLY"). The outcome of an apply shows beside the apply button.
Image {
    id: buttonPairItem
    asynchronous: picturesInBackground

    signal resetClicked
    signal applyClicked

    source: sourceFram2btn

    Button_2state {
        id: btnReset
        objectName: "btnPageReset"
        x: Math.round(buttonPairItem.width / 4 - width / 2) + 2
        anchors.verticalCenter: parent.verticalCenter
        source0: sourceReset0
        source1: sourceReset1
        accessibleName: globalSetting_stringList[106]
        onClicked: buttonPairItem.resetClicked()
    }

    Button_2state {
        id: btnApply
        objectName: "btnPageApply"
        x: Math.round(buttonPairItem.width * 3 / 4 - width / 2) - 2
        anchors.verticalCenter: parent.verticalCenter
        source0: sourceApply0
        source1: sourceApply1
        accessibleName: globalSetting_stringList[107]
        onClicked: {
            applyPressed(btnApply);
            buttonPairItem.applyClicked();
        }
    }

    Color_Tip {
        objectName: "tipReset"
        button: btnReset
        text: globalSetting_stringList[106]
    }

    Color_Tip {
        objectName: "tipApply"
        button: btnApply
        text: globalSetting_stringList[107]
    }
}
