// Paints every skin picture the scene names, for skin 1 and skin 2:
//   r8skins <output folder>      writes <output folder>/skin<N>/<folder>/<file>
#include "pictures.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Created before any painting, since the pictures draw text with fonts and paint on QImage,
    // which need a GUI application object.
    QGuiApplication app(argc, argv);
    // With no output folder the tool prints usage and exits with 2, which is kept apart from the 1
    // used for failed saves.
    if (argc < 2) {
        std::fprintf(stderr, "usage: r8skins <output folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    int failures = 0;
    // Each skin gets its own palette and writer, so the two skins land in separate skin<N>
    // folders; failures add up across both skins, and any failed save makes the exit status 1.
    for (int skin = 1; skin <= 2; ++skin) {
        const r8skins::Palette pal = r8skins::paletteForSkin(skin);
        r8skins::SkinWriter out(root, skin);
        r8skins::paintFrame(out, pal);
        r8skins::paintControls(out, pal);
        r8skins::paintMenus(out, pal);
        r8skins::paintPanels(out, pal);
        r8skins::paintMouseModels(out, pal);
        r8skins::paintKeyDefinePicture(out, pal);
        r8skins::paintGuns(out, pal);
        failures += out.failures();
        std::printf("r8skins: skin %d, %d pictures\n", skin, out.written());
    }
    return failures == 0 ? 0 : 1;
}
