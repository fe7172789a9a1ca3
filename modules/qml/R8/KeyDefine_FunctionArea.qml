import QtQuick
import "../common"
import "KeyFunctions.js" as KeyFunctions

// The key page's function controls: the category list and, 60 px to its right, the controls of
// the chosen category. Choices go to the page, which writes them into its key matrix.
Item {
    id: functionArea

    property Item page
    property alias categoryList: categoryList
    property alias keyboardField: keyboardField
    property alias mouseList: mouseList
    property alias mediaList: mediaList
    property alias comboPanel: comboPanel
    property alias macroPanel: macroPanel
    property alias firePanel: firePanel
    property alias gunList: gunList
    property var fixedLists


    CaptionText {
        x: categorySlot.x
        y: 86
        text: page.str(118, "KEY FUNCTION")
    }

    KeyDefine_ListSlot {
        id: categorySlot
        x: 290
        y: 108
        z: 2 + isListOpened
        DropdownList {
            id: categoryList
            objectName: "categoryList"
            mdItems: fixedLists.categoryModel
            onListOpened: { categorySlot.isListOpened = true; }
            onListClosed: { categorySlot.isListOpened = false; }
            onListElementClicked: (index) => page.chooseCategory(index)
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
            visible: page.curCategory === KeyFunctions.categoryKeyboard
            onInputComplete: (usbCode) => page.writeCurrent(KeyFunctions.keyboardCode(usbCode))
        }

        KeyDefine_ListSlot {
            id: mouseSlot
            visible: page.curCategory === KeyFunctions.categoryMouse
            DropdownList {
                id: mouseList
                objectName: "mouseList"
                mdItems: fixedLists.mouseModel
                onListOpened: { mouseSlot.isListOpened = true; }
                onListClosed: { mouseSlot.isListOpened = false; }
                onListElementClicked: (index) => page.chooseMouse(index)
            }
        }

        KeyDefine_ListSlot {
            id: mediaSlot
            visible: page.curCategory === KeyFunctions.categoryMedia
            KeyDefine_ScrollList {
                id: mediaList
                objectName: "mediaList"
                mdItems: fixedLists.mediaModel
                maxRows: 10
                onListOpened: { mediaSlot.isListOpened = true; }
                onListClosed: { mediaSlot.isListOpened = false; }
                onListElementClicked: (index) => page.writeCurrent(KeyFunctions.mediaCode(index))
            }
        }

        KeyDefine_Combo {
            id: comboPanel
            objectName: "comboPanel"
            y: 20
            visible: page.curCategory === KeyFunctions.categoryCombo
            onChanged: (modifier, key1, key2) =>
                       page.writeCurrent(KeyFunctions.comboCode(modifier, key1, key2))
        }

        KeyDefine_Macro {
            id: macroPanel
            objectName: "macroPanel"
            visible: page.curCategory === KeyFunctions.categoryMacro
            mdItems: macroFileModel
            playLabel: page.str(96, "NORMAL PLAY")
            timesLabel: page.str(97, "TIMES")
            repeatLabel: page.str(98, "ALWAYS REPEAT")
            pressedLabel: page.str(99, "REPEAT ON PRESSED")
            onRequestToUpdateList: page.refreshMacroList()
            onFileChosen: page.setMacro()
            onModeChosen: (mode) => {
                macroPanel.rbtnCurIndex = mode;
                page.setMacro();
            }
            onCountCommitted: {
                if (macroPanel.rbtnCurIndex === 0)
                    page.setMacro();
            }
        }

        KeyDefine_Fire {
            id: firePanel
            objectName: "firePanel"
            visible: page.curCategory === KeyFunctions.categoryFire
            mdItems: fixedLists.fireButtonModel
            mouseLabel: page.str(47, "MOUSE")
            keyboardLabel: page.str(46, "KEYBOARD")
            speedLabel: page.str(3, "SPEED")
            onEdited: page.writeFire()
        }

        KeyDefine_ListSlot {
            id: gunSlot
            visible: page.curCategory === KeyFunctions.categoryGun
            DropdownList {
                id: gunList
                objectName: "gunList"
                mdItems: fixedLists.gunModel
                onListOpened: { gunSlot.isListOpened = true; }
                onListClosed: { gunSlot.isListOpened = false; }
                onListElementClicked: (index) => page.writeCurrent(KeyFunctions.gunCode(index))
            }
        }
    }
}
