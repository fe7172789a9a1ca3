import QtQuick

// A caption over one control of the press-gun page, with an optional note after it (a range or
// a hint). The caption belongs to its control: hovering it lights it, clicking it is passed on.
Item {
    id: fieldItem

    property string label: ""
    property string note: ""
    property bool lit: false
    // The control, placed under the caption.
    default property alias content: holder.data
    readonly property alias captionHovered: captionMouse.containsMouse
    // Set while the control's drop-down list is open, so the list covers the fields below.
    property bool isListOpened: false

    signal captionClicked

    width: Math.max(holder.childrenRect.width, caption.implicitWidth)
    height: holder.y + holder.childrenRect.height
    z: isListOpened

    Row {
        id: caption
        spacing: 5
        opacity: fieldItem.enabled ? 1.0 : 0.2

        Text {
            objectName: "caption"
            text: fieldItem.label
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: true
            color: (captionMouse.containsMouse || fieldItem.lit) ? globalSetting_color
                                                                  : globalSetting_color_enable
        }
        Text {
            objectName: "note"
            text: fieldItem.note
            visible: text !== ""
            font.family: globalSetting_fontFamily
            font.pixelSize: globalSetting_size
            font.bold: false
            color: globalSetting_color_enable
        }
    }

    MouseArea {
        id: captionMouse
        width: caption.width
        height: caption.height
        hoverEnabled: true
        enabled: fieldItem.enabled
        onClicked: fieldItem.captionClicked()
    }

    Item {
        id: holder
        y: 16
        width: childrenRect.width
        height: childrenRect.height
    }
}
