import QtQuick

// The keyboard focus of a control: a thin frame in the skin's text colour around its owner,
// shown while the owner has the active focus (never for a mouse click alone, which gives no
// focus to these controls).
Rectangle {
    property Item owner: parent
    x: -3
    y: -3
    width: owner ? owner.width + 6 : 0
    height: owner ? owner.height + 6 : 0
    z: 100
    radius: 3
    color: "transparent"
    border.width: 2
    border.color: globalSetting_color
    visible: owner !== null && owner.activeFocus
}
