#pragma once

#include "paint_kit.h"

namespace r8skins {

// Each painter writes one folder (or a family of folders) of a skin.
void paintFrame(SkinWriter& out, const Palette& pal);       // background.png, frame/
void paintControls(SkinWriter& out, const Palette& pal);    // common/
void paintMenus(SkinWriter& out, const Palette& pal);       // list_up, list_dn, list_pf, list_fn
void paintPanels(SkinWriter& out, const Palette& pal);      // list_center/
void paintMouseModels(SkinWriter& out, const Palette& pal); // model_ms/
void paintKeyDefinePicture(SkinWriter& out, const Palette& pal); // model_ms/ (key page)
void paintGuns(SkinWriter& out, const Palette& pal);        // gun/

} // namespace r8skins
