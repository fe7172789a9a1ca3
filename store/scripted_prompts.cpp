/*
 * Records each prompt as a Request and answers from queues filled by the test, so no dialog ever
 * blocks.
 */
#include "scripted_prompts.h"

#include <algorithm>

namespace r8 {

int ScriptedPrompts::count(Kind kind) const
{
    // For example, two warnings and one open dialog give count(Kind::Warning) == 2.
    return int(std::count_if(requests_.begin(), requests_.end(),
                             [kind](const Request& r) { return r.kind == kind; }));
}

QString ScriptedPrompts::nextFileName()
{
    // An empty queue answers like a cancelled dialog.
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString ScriptedPrompts::openFileName(const QString& caption, const QString& startDir,
                                      const QString& filter)
{
    requests_.append({Kind::OpenFile, caption, {}, startDir, filter, {}, PromptButton::NoButton});
    return nextFileName();
}

QString ScriptedPrompts::saveFileName(const QString& caption, const QString& startDir,
                                      const QString& filter)
{
    requests_.append({Kind::SaveFile, caption, {}, startDir, filter, {}, PromptButton::NoButton});
    return nextFileName();
}

void ScriptedPrompts::warning(const QString& caption, const QString& text)
{
    // A warning is recorded with Ok as its buttons, since it asks nothing back.
    requests_.append(
        {Kind::Warning, caption, text, {}, {}, PromptButton::Ok, PromptButton::NoButton});
}

PromptButton ScriptedPrompts::confirm(const QString& caption, const QString& text,
                                      PromptButtons buttons, PromptButton defaultButton)
{
    requests_.append({Kind::Confirm, caption, text, {}, {}, buttons, defaultButton});
    // A queued button is returned as it is, without checking it against `buttons`; with none
    // queued, the default button answers.
    return buttons_.isEmpty() ? defaultButton : buttons_.dequeue();
}

} // namespace r8
