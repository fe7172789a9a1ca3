#pragma once

#include <QColor>

namespace r8skins {

// The colours of one skin. Skin 1 is a cold dark theme with a cyan neon accent, skin 2 a warm
// dark theme with an ember accent.
struct Palette {
    int skin = 1;
    QColor bg0;     // deepest background
    QColor bg1;     // lighter background
    QColor panel;   // panels and controls
    QColor panelHi; // raised panels, hovered controls
    QColor edge;    // idle outlines
    QColor accent;  // neon accent: chosen and hovered states
    QColor accent2; // second accent for details
    QColor text;    // bright text and glyphs
    QColor dim;     // idle glyphs
};

Palette paletteForSkin(int skin);

} // namespace r8skins
