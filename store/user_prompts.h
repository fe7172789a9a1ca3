#pragma once

#include <QMessageBox>
#include <QString>

namespace r8 {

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
    virtual QMessageBox::StandardButton confirm(const QString& caption, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
};

} // namespace r8
