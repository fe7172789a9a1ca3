import QtQuick

// A check picture with its label; the owner binds isSelect (usually to whether its current
// choice equals this button's index), a click only reports the index.
ChoiceButton {
    id: radioButtonItem

    property int index: 0

    signal clicked(int index)

    accessibleRole: Accessible.RadioButton
    onActivated: radioButtonItem.clicked(radioButtonItem.index)
}
