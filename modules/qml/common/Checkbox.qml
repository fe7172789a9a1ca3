import QtQuick

// A check picture with its label 5 px to the right; a click flips the check.
ChoiceButton {
    id: checkboxItem

    signal clicked(bool select)

    accessibleRole: Accessible.CheckBox
    onActivated: {
        checkboxItem.isSelect = !checkboxItem.isSelect;
        checkboxItem.clicked(checkboxItem.isSelect);
    }
}
