#include "qt_user_prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace r8 {

namespace {

// The seam's buttons are Qt's, passed through as numbers.
constexpr bool sameAs(PromptButton ours, QMessageBox::StandardButton qt)
{
    return int(ours) == int(qt);
}
// The build fails if any of these seven values differ from Qt's, which keeps the number casts in
// confirm valid for them.
static_assert(sameAs(PromptButton::NoButton, QMessageBox::NoButton) &&
              sameAs(PromptButton::Ok, QMessageBox::Ok) &&
              sameAs(PromptButton::Save, QMessageBox::Save) &&
              sameAs(PromptButton::Yes, QMessageBox::Yes) &&
              sameAs(PromptButton::No, QMessageBox::No) &&
              sameAs(PromptButton::Cancel, QMessageBox::Cancel) &&
              sameAs(PromptButton::Discard, QMessageBox::Discard));

} // namespace

QString dialogStartFolder(const QString& folder)
{
    // An empty folder is passed on unchanged.
    if (folder.isEmpty()) {
        return folder; // the dialog's own choice
    }
    QString path = QDir::cleanPath(folder);
    // Walks up one level at a time until a folder exists: with "/home/u/Pictures/shots" missing
    // but "/home/u/Pictures" present, the latter is returned.
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        // A path that is its own parent leaves nothing higher to try, so the home folder is used.
        if (parent == path) {
            return QDir::homePath();
        }
        path = parent;
    }
    return path;
}

QString QtUserPrompts::openFileName(const QString& caption, const QString& startDir,
                                    const QString& filter)
{
    if (standIn_) {
        return standIn_->openFileName(caption, startDir, filter);
    }
    // dialogParent_ is a QPointer, so once the host widget is deleted this passes null and the
    // dialog has no parent.
    return QFileDialog::getOpenFileName(dialogParent_, caption, dialogStartFolder(startDir),
                                        filter);
}

QString QtUserPrompts::saveFileName(const QString& caption, const QString& startDir,
                                    const QString& filter)
{
    if (standIn_) {
        return standIn_->saveFileName(caption, startDir, filter);
    }
    return QFileDialog::getSaveFileName(dialogParent_, caption, dialogStartFolder(startDir),
                                        filter);
}

void QtUserPrompts::warning(const QString& caption, const QString& text)
{
    if (standIn_) {
        standIn_->warning(caption, text);
        return;
    }
    // Only an Ok button is offered, and the box has no parent.
    QMessageBox::warning(nullptr, caption, text, QMessageBox::Ok);
}

PromptButton QtUserPrompts::confirm(const QString& caption, const QString& text,
                                    PromptButtons buttons, PromptButton defaultButton)
{
    if (standIn_) {
        return standIn_->confirm(caption, text, buttons, defaultButton);
    }
    // The asked buttons and default go to Qt as their numbers, and the button Qt returns is cast
    // back the same way.
    return PromptButton(QMessageBox::warning(nullptr, caption, text,
                                             QMessageBox::StandardButtons::fromInt(buttons.toInt()),
                                             QMessageBox::StandardButton(int(defaultButton))));
}

} // namespace r8
