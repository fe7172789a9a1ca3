#pragma once

#include "user_prompts.h"

#include <QList>
#include <QQueue>

namespace r8 {

// Prompts for tests: answers come from queues filled beforehand, every request is recorded,
// and nothing ever blocks. With its queue empty a file dialog is cancelled and a confirmation
// answers with its default button.
class ScriptedPrompts : public UserPrompts {
public:
    enum class Kind { OpenFile, SaveFile, Warning, Confirm };

    struct Request {
        Kind kind;
        QString caption;
        QString text;     // the message of a box
        QString startDir; // the start folder of a file dialog
        QString filter;   // the filter of a file dialog
        PromptButtons buttons;
        PromptButton defaultButton = PromptButton::NoButton;
    };

    // The next file dialog (open or save) answers with this path ("" cancels).
    void queueFileName(const QString& path) { fileNames_.enqueue(path); }
    // The next confirmation answers with this button.
    void queueButton(PromptButton button) { buttons_.enqueue(button); }

    const QList<Request>& requests() const { return requests_; }
    int count(Kind kind) const;
    void clear() { requests_.clear(); }

    QString openFileName(const QString& caption, const QString& startDir,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& startDir,
                         const QString& filter) override;
    void warning(const QString& caption, const QString& text) override;
    PromptButton confirm(const QString& caption, const QString& text, PromptButtons buttons,
                         PromptButton defaultButton) override;

private:
    QString nextFileName();

    QQueue<QString> fileNames_;
    QQueue<PromptButton> buttons_;
    QList<Request> requests_;
};

} // namespace r8
