#pragma once

#include "user_prompts.h"

#include <QTextStream>

namespace r8::cli {

// The store's and the bridge's message boxes on a terminal: warnings go to stderr, questions
// take their default answer and nothing waits for a user.
class ConsolePrompts : public r8::UserPrompts {
public:
    explicit ConsolePrompts(QTextStream& err) : err(err) {}

    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    void warning(const QString& caption, const QString& text) override
    {
        err << "r8ctl: " << caption << ": "
            << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
    }
    PromptButton confirm(const QString&, const QString&, PromptButtons,
                         PromptButton defaultButton) override
    {
        return defaultButton;
    }

private:
    QTextStream& err;
};

} // namespace r8::cli
