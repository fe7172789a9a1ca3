#pragma once

#include "encodings.h"

#include "profile_file.h"

#include <QJsonObject>
#include <QString>

// r8ctl's one JSON vocabulary for the mouse's settings, shared by `dump` (of the mouse or of a
// profile) and `apply`. Values are in the user's units (Hz, DPI, effect name and steps,
// #rrggbb colours, colour names of the fixed palette); device bytes appear only under "raw".
namespace r8::cli {

inline constexpr int kJsonVersion = 1;

// The names of the logo LED's eight fixed colours, by palette number.
const QStringList& fixedColorNames();

// The settings as a document: "version" and the settings the profile holds.
QJsonObject settingsJson(const ProfileSettings& settings);

struct SettingsFromJson {
    ProfileSettings settings;
    QString error; // empty when the document is usable
};
// The settings of a document written by settingsJson() (or `r8ctl dump`); every value checked
// for range, an unknown version refused.
SettingsFromJson settingsFromJson(const QJsonObject& json);

using r8::encodings::effectSteps;

} // namespace r8::cli
