import QtQuick
import "../common"

// The top strip: the global-settings and device-information buttons on the left, the
// minimise and close buttons on the right.
Item {
    id: menuUpItem

    property bool isGlobalSettingSelect: false

    signal btnClicked(int index)

    width: container.width + 16
    height: container.height + 16
    opacity: 0.2 + 0.8 * enabled

    Image {
        id: container
        asynchronous: picturesInBackground
        x: 8
        y: 8
        source: sourceListUpContainer
    }

    Image {
        id: btnGlobalSetting
        asynchronous: picturesInBackground
        objectName: "btnGlobalSetting"
        x: container.x + 6
        anchors.verticalCenter: container.verticalCenter
        source: (settingMouse.containsMouse || menuUpItem.isGlobalSettingSelect) ? sourceAS1 : sourceAS0
        activeFocusOnTab: enabled
        Keys.onSpacePressed: settingMouse.clicked(null)
        Keys.onReturnPressed: settingMouse.clicked(null)
        Keys.onEnterPressed: settingMouse.clicked(null)
        Accessible.role: Accessible.Button
        Accessible.name: uiText("settings")
        Accessible.checkable: true
        Accessible.checked: menuUpItem.isGlobalSettingSelect
        Accessible.focusable: enabled
        Accessible.onPressAction: settingMouse.clicked(null)

        MouseArea {
            id: settingMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                ui_View.playMedia_Index(0x02);
                menuUpItem.btnClicked(0);
            }
        }

        FocusMark {}
        ToolTipText {
            text: uiText("settings")
            shown: settingMouse.containsMouse
            pressed: settingMouse.pressed
        }
    }

    Button_2state {
        id: btnDeviceInfo
        objectName: "btnDeviceInfo"
        x: btnGlobalSetting.x + btnGlobalSetting.width + 6
        anchors.verticalCenter: container.verticalCenter
        source0: skinPath("list_up/applicationInfo_0.png")
        source1: skinPath("list_up/applicationInfo_1.png")
        toolTip: uiText("deviceInfo")
        onClicked: menuUpItem.btnClicked(3)
    }

    Button_2state {
        id: btnIconify
        objectName: "btnIconify"
        x: btnMinimize.x - width - 6
        anchors.verticalCenter: container.verticalCenter
        source0: skinPath("list_up/applicationIconify_0.png")
        source1: skinPath("list_up/applicationIconify_1.png")
        toolTip: uiText("minimize")
        onClicked: menuUpItem.btnClicked(2)
    }

    Button_2state {
        id: btnMinimize
        objectName: "btnMinimize"
        x: container.x + container.width - width - 6
        anchors.verticalCenter: container.verticalCenter
        source0: sourceAM0
        source1: sourceAM1
        toolTip: uiText("close") // this button closes the window; its name is the scene's
        onClicked: menuUpItem.btnClicked(1)
    }
}
