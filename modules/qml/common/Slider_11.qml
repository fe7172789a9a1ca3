import QtQuick

// Eleven-step slider (index 0-10): eleven cells 2 px apart; cell 0 is always lit while the
// pointer is down, the index is taken on release.
StepSlider {
    currentIndex: 5
    cells: 11
    firstCell: 0
    cellPitch: 28
    cellWidth: 26
    cellHeight: 10
    cellOrigin: Qt.point(3, 7)
    source: sourceSlider_11_BASE
    filler0: sourceSlider_11_FILLER_0
    filler1: sourceSlider_11_FILLER_1
}
