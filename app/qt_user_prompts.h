#pragma once

#include "user_prompts.h"

#include <QPointer>
#include <QWidget>

namespace r8 {

// Where a file dialog opens: `folder`, or its nearest parent that exists (an account without a
// desktop or pictures folder). Qt's dialog, given a folder that is not there, would offer the
// folder's name as the file's.
QString dialogStartFolder(const QString& folder);

// The prompts of the running program: Qt's file dialogs, parented to the given widget (the
// scene's host), and Qt's message boxes without a parent. A stand-in, when set, answers every
// prompt instead (the main window hands over the prompts it was set up with, so the scene's
// boxes and the window's own are answered the same way).
class QtUserPrompts : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* dialogParent = nullptr) : dialogParent_(dialogParent) {}

    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    void setStandIn(UserPrompts* standIn) { standIn_ = standIn; }

    QString openFileName(const QString& caption, const QString& startDir,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& startDir,
                         const QString& filter) override;
    void warning(const QString& caption, const QString& text) override;
    PromptButton confirm(const QString& caption, const QString& text, PromptButtons buttons,
                         PromptButton defaultButton) override;

private:
    QPointer<QWidget> dialogParent_;
    UserPrompts* standIn_ = nullptr;
};

} // namespace r8
