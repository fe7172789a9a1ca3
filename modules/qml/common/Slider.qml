import QtQuick

// Seven-step slider (index 0-7): seven filler cells that overlap by 1 px. While pressed the
// cells left of the pointer light up as a preview; the index is taken on release.
StepSlider {
    currentIndex: 7
    cells: 7
    firstCell: 1
    cellPitch: 20
    cellWidth: 21
    cellHeight: 21
    cellOrigin: Qt.point(5, 1)
    source: sourceSlider
    filler0: sourceSliderFiller0
    filler1: sourceSliderFiller1
}
