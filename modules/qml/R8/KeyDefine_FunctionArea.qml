import QtQuick
import R8.Backend
import "../common"

// The key page's function controls: the category list and, 60 px to its right, the controls of
// the chosen category. Choices are reported as signals; the page writes them into its model.
Item {
    id: functionArea

    required property KeyDefine_Lists fixedLists
    property ListModel macroFiles: ListModel {}
    property string caption: "KEY FUNCTION"
    property string playLabel: "NORMAL PLAY"
    property string timesLabel: "TIMES"
    property string repeatLabel: "ALWAYS REPEAT"
    property string pressedLabel: "REPEAT ON PRESSED"
    property string mouseLabel: "MOUSE"
    property string keyboardLabel: "KEYBOARD"
    property string speedLabel: "SPEED"
    // The category whose controls show.
    readonly property int category: categoryList.defaultIndex
    // The chosen category's label: what a screen reader calls its own list.
    readonly property string categoryName: category >= 0 && category < fixedLists.categoryModel.count
                                           ? fixedLists.categoryModel.get(category).textX : ""
    property alias categoryList: categoryList
    property alias keyboardField: keyboardField
    property alias mouseList: mouseList
    property alias mediaList: mediaList
    property alias comboPanel: comboPanel
    property alias macroPanel: macroPanel
    property alias firePanel: firePanel
    property alias gunList: gunList

    signal categoryChosen(int category)
    signal keyboardChosen(int usbCode)
    signal mouseChosen(int index)
    signal mediaChosen(int index)
    signal comboChanged(int modifierIndex, int key1, int key2)
    // The macro file list is about to open.
    signal macroListWanted
    // The macro file, its mode or (in the first mode) its count changed.
    signal macroEdited
    signal fireEdited
    signal gunChosen(int index)

    CaptionText {
        x: categorySlot.x
        y: 86
        text: functionArea.caption
    }

    KeyDefine_ListSlot {
        id: categorySlot
        x: 290
        y: 108
        z: 2 + (isListOpened ? 1 : 0)
        DropdownList {
            id: categoryList
            objectName: "categoryList"
            accessibleName: functionArea.caption
            mdItems: functionArea.fixedLists.categoryModel
            onListOpened: categorySlot.isListOpened = true
            onListClosed: categorySlot.isListOpened = false
            onListElementClicked: (index) => functionArea.categoryChosen(index)
        }
    }

    // Second-level controls of the chosen category.
    Item {
        id: secondLevel
        x: categorySlot.x + 151 + 60
        y: categorySlot.y
        z: 1

        KeyInput_2 {
            id: keyboardField
            objectName: "keyboardField"
            visible: functionArea.category === KeyCodes.CategoryKeyboard
            onInputComplete: (usbCode) => functionArea.keyboardChosen(usbCode)
        }

        KeyDefine_ListSlot {
            id: mouseSlot
            visible: functionArea.category === KeyCodes.CategoryMouse
            DropdownList {
                id: mouseList
                objectName: "mouseList"
                accessibleName: functionArea.categoryName
                mdItems: functionArea.fixedLists.mouseModel
                onListOpened: mouseSlot.isListOpened = true
                onListClosed: mouseSlot.isListOpened = false
                onListElementClicked: (index) => functionArea.mouseChosen(index)
            }
        }

        KeyDefine_ListSlot {
            id: mediaSlot
            visible: functionArea.category === KeyCodes.CategoryMedia
            DropdownList {
                id: mediaList
                objectName: "mediaList"
                accessibleName: functionArea.categoryName
                mdItems: functionArea.fixedLists.mediaModel
                maxRows: 10
                onListOpened: mediaSlot.isListOpened = true
                onListClosed: mediaSlot.isListOpened = false
                onListElementClicked: (index) => functionArea.mediaChosen(index)
            }
        }

        KeyDefine_Combo {
            id: comboPanel
            objectName: "comboPanel"
            accessibleName: functionArea.categoryName
            y: 20
            visible: functionArea.category === KeyCodes.CategoryCombo
            onChanged: (modifier, key1, key2) => functionArea.comboChanged(modifier, key1, key2)
        }

        KeyDefine_Macro {
            id: macroPanel
            objectName: "macroPanel"
            accessibleName: functionArea.categoryName
            visible: functionArea.category === KeyCodes.CategoryMacro
            mdItems: functionArea.macroFiles
            playLabel: functionArea.playLabel
            timesLabel: functionArea.timesLabel
            repeatLabel: functionArea.repeatLabel
            pressedLabel: functionArea.pressedLabel
            onRequestToUpdateList: functionArea.macroListWanted()
            onFileChosen: functionArea.macroEdited()
            onModeChosen: (mode) => {
                macroPanel.rbtnCurIndex = mode;
                functionArea.macroEdited();
            }
            onCountCommitted: {
                if (macroPanel.rbtnCurIndex === 0)
                    functionArea.macroEdited();
            }
        }

        KeyDefine_Fire {
            id: firePanel
            objectName: "firePanel"
            visible: functionArea.category === KeyCodes.CategoryFire
            mdItems: functionArea.fixedLists.fireButtonModel
            mouseLabel: functionArea.mouseLabel
            keyboardLabel: functionArea.keyboardLabel
            speedLabel: functionArea.speedLabel
            onEdited: functionArea.fireEdited()
        }

        KeyDefine_ListSlot {
            id: gunSlot
            visible: functionArea.category === KeyCodes.CategoryGun
            DropdownList {
                id: gunList
                objectName: "gunList"
                accessibleName: functionArea.categoryName
                mdItems: functionArea.fixedLists.gunModel
                onListOpened: gunSlot.isListOpened = true
                onListClosed: gunSlot.isListOpened = false
                onListElementClicked: (index) => functionArea.gunChosen(index)
            }
        }
    }
}
