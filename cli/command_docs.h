#pragma once

#include <QString>

// The man pages and the shell completions, made from the command table.
namespace r8::cli {

QString r8ctlManPage(const QString& version, const QString& date);
QString r8configManPage(const QString& version, const QString& date);
QString bashCompletion();
QString zshCompletion();
QString fishCompletion();

} // namespace r8::cli
