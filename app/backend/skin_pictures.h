#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace r8 {
// A picture of skin `skin`, as the scene names it: a file URL relative to the working folder,
// which the program sets to its data folder. The one definition of that form: the picture
// cache is keyed by the address as written, so what is asked for before the scene is built
// must be spelt as the scene spells it.
QString skinPictureUrl(int skin, const QString& file);
} // namespace r8

// The skin pictures' addresses for the scene.
class SkinPictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString url(int skin, const QString& file) const
    {
        return r8::skinPictureUrl(skin, file);
    }

    // The background layer's one picture: `background` with `frame` over it (empty when both
    // are), served by the engine's background-layer provider.
    Q_INVOKABLE QUrl backgroundLayer(const QUrl& background, const QUrl& frame) const;
};
