import QtQuick
import "../common"

// The step list of the current macro: heading with the record and stop buttons at its right
// end, and the list below it. While recording, the record button stays lit and pulses and a
// red mark beside the heading counts the captured steps, so a recording is plain to see while
// the user types into another window.
Item {
    id: stepBlockItem

    property alias mdItems: stepList.mdItems
    property alias stepList: stepList
    property alias heading: headingText.text
    readonly property int currentIndex: stepList.lvItems.currentIndex
    property bool canRecord: false
    property bool isRecording: false
    // Recording, but nothing can be heard now: the mark says so instead of counting on.
    property bool isPaused: false
    property real pulse: 1.0

    signal recordClicked
    signal stopClicked

    function select(index) {
        stepList.lvItems.currentIndex = index;
        if (index >= 0)
            stepList.lvItems.positionViewAtIndex(index, ListView.Contain);
    }

    width: 190
    height: stepList.y + stepList.height

    Text {
        id: headingText
        x: 2
        height: 21
        verticalAlignment: Text.AlignVCenter
        text: "ACTION"
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: globalSetting_color
    }

    Text {
        id: recMark
        objectName: "recordingMark"
        anchors.left: headingText.right
        anchors.leftMargin: 8
        height: 21
        verticalAlignment: Text.AlignVCenter
        visible: stepBlockItem.isRecording
        opacity: stepBlockItem.pulse
        text: (stepBlockItem.isPaused ? "❚❚ " : "● ") + uiText("rec") + " " + stepList.lvItems.count
        font.family: globalSetting_fontFamily
        font.pixelSize: globalSetting_size
        font.bold: true
        color: "#FF3B30"
    }

    Row {
        anchors.right: parent.right
        spacing: 4

        Button_2state {
            id: recordButton
            objectName: "recordButton"
            source0: sourceRecord0
            source1: sourceRecord1
            toolTip: uiText("record")
            enabled: stepBlockItem.canRecord && !stepBlockItem.isRecording
            // While recording the button is not clickable but shows the recording, lit.
            source: (stepBlockItem.isRecording || (enabled && mouse.containsMouse)) ? source1
                                                                                     : source0
            opacity: stepBlockItem.isRecording ? stepBlockItem.pulse
                                               : ((!enabled || mouse.pressed) ? 0.2 : 1.0)
            onClicked: stepBlockItem.recordClicked()
        }

        Button_2state {
            objectName: "stopButton"
            source0: sourceStop0
            source1: sourceStop1
            toolTip: uiText("stop")
            enabled: stepBlockItem.isRecording
            onClicked: stepBlockItem.stopClicked()
        }
    }

    FileList {
        id: stepList
        accessibleName: stepBlockItem.heading
        objectName: "stepList"
        y: 26
        width: stepBlockItem.width
        height: 198
        color: "#80000000"
        border.width: stepBlockItem.isRecording ? 1 : 0
        border.color: "#FF3B30"
    }

    // A new step shows as it arrives.
    Connections {
        target: stepList.lvItems
        function onCountChanged() {
            // After the new entry is laid out, or the view stops short of it.
            if (stepBlockItem.isRecording)
                Qt.callLater(stepList.lvItems.positionViewAtEnd);
        }
    }

    // Slow enough to read, and steady when animations are off.
    SequentialAnimation {
        running: stepBlockItem.isRecording && animation_speed >= 100
        loops: Animation.Infinite
        onStopped: stepBlockItem.pulse = 1.0
        NumberAnimation {
            target: stepBlockItem
            property: "pulse"
            from: 1.0
            to: 0.35
            duration: animation_speed * 0.75
            easing.type: Easing.InOutSine
        }
        NumberAnimation {
            target: stepBlockItem
            property: "pulse"
            from: 0.35
            to: 1.0
            duration: animation_speed * 0.75
            easing.type: Easing.InOutSine
        }
    }
}
