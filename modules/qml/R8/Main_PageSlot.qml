import QtQuick

// One page of the page area. It is built from its file once `wanted` turns true: the file is
// compiled on the loader's thread and the page is built in slices, so neither holds up the
// window or its animations. Until then `item` is null.
Loader {
    id: slot

    property int slotIndex: 0
    property string file
    property bool wanted: false

    signal built(Item page)

    function build() {
        if (wanted && status === Loader.Null)
            setSource(file, {objectName: "page" + slotIndex, y: 46});
    }

    asynchronous: true
    onWantedChanged: build()
    Component.onCompleted: build()
    onLoaded: built(item)
}
