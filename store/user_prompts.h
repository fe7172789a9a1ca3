#pragma once

#include <QFlags>
#include <QString>

namespace r8 {

// The buttons a message box of the program offers. The values are those of Qt's
// QMessageBox::StandardButton, so the program's dialogs pass them through unchanged, while the
// store, the bridge and r8ctl stay free of Qt Widgets.
enum class PromptButton : int {
    NoButton = 0x00000000,
    Ok = 0x00000400,
    Save = 0x00000800,
    Yes = 0x00004000,
    No = 0x00010000,
    Cancel = 0x00400000,
    Discard = 0x00800000,
};
Q_DECLARE_FLAGS(PromptButtons, PromptButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PromptButtons)

// Every file dialog and message box of the program goes through this seam, so that the
// program shows Qt's real dialogs while tests answer them from a script without blocking.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A modal open-file dialog; the chosen path, or an empty string when cancelled.
    virtual QString openFileName(const QString& caption, const QString& startDir,
                                 const QString& filter) = 0;
    // A modal save-file dialog; the chosen path, or an empty string when cancelled.
    virtual QString saveFileName(const QString& caption, const QString& startDir,
                                 const QString& filter) = 0;
    // A modal warning box with a single Ok button and no default button.
    virtual void warning(const QString& caption, const QString& text) = 0;
    // A modal warning box with the given buttons; the button the user pressed.
    virtual PromptButton confirm(const QString& caption, const QString& text, PromptButtons buttons,
                                 PromptButton defaultButton) = 0;
};

} // namespace r8
