import QtQuick
import "../common"

// A page's reset and apply buttons in their frame; each names itself above the frame while
// hovered ("DEFAULT", "APPLY").
Image {
    id: buttonPairItem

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
        onClicked: buttonPairItem.resetClicked()
    }

    Button_2state {
        id: btnApply
        objectName: "btnPageApply"
        x: Math.round(buttonPairItem.width * 3 / 4 - width / 2) - 2
        anchors.verticalCenter: parent.verticalCenter
        source0: sourceApply0
        source1: sourceApply1
        onClicked: buttonPairItem.applyClicked()
    }

    component Tip: Text {
        property Item button
        objectName: "tip"
        x: Math.round(button.x + button.width / 2 - width / 2)
        y: -height - 4
        visible: button.mouse.containsMouse
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color
        style: Text.Outline
        styleColor: "black"
    }

    Tip {
        objectName: "tipReset"
        button: btnReset
        text: globalSetting_stringList[106]
    }

    Tip {
        objectName: "tipApply"
        button: btnApply
        text: globalSetting_stringList[107]
    }
}
