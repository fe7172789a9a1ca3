/*
 * Implements UserPrompts with Qt's file dialogs and message boxes, and hands each call to standIn_
 * instead whenever standIn_ is set.
 */
#include "qt_user_prompts.h"

#include <QFileDialog>

namespace r8 {

QString QtUserPrompts::openFileName(const QString& caption, const QString& startDir,
                                    const QString& filter)
{
    if (standIn_) {
        return standIn_->openFileName(caption, startDir, filter);
    }
    // File dialogs are parented to dialogParent_; a cancelled dialog returns an empty string,
    // which the callers in picture_chooser and Profiles take as no choice.
    return QFileDialog::getOpenFileName(dialogParent_, caption, startDir, filter);
}

QString QtUserPrompts::saveFileName(const QString& caption, const QString& startDir,
                                    const QString& filter)
{
    if (standIn_) {
        return standIn_->saveFileName(caption, startDir, filter);
    }
    return QFileDialog::getSaveFileName(dialogParent_, caption, startDir, filter);
}

void QtUserPrompts::warning(const QString& caption, const QString& text)
{
    if (standIn_) {
        standIn_->warning(caption, text);
        return;
    }
    // Message boxes get no parent, unlike the file dialogs.
    QMessageBox::warning(nullptr, caption, text, QMessageBox::Ok);
}

QMessageBox::StandardButton QtUserPrompts::confirm(const QString& caption, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    if (standIn_) {
        return standIn_->confirm(caption, text, buttons, defaultButton);
    }
    // A confirmation is a warning-style box offering the given buttons, and it returns the button
    // chosen.
    return QMessageBox::warning(nullptr, caption, text, buttons, defaultButton);
}

} // namespace r8
