#pragma once

#include "bridge.h"
#include "console_prompts.h"

#include "gun_store.h"
#include "languages.h"
#include "macro_library.h"
#include "profiles.h"

#include <QTemporaryDir>

// The device bridge as r8ctl uses it: r8config's macros and press-gun data, and a current
// profile of its own in a temporary folder, so what the bridge records stays apart from
// r8config's profiles.
namespace r8::cli {

// The store's file dialogs answered with a file the user named on the command line.
class FilePrompts : public ConsolePrompts {
public:
    FilePrompts(QTextStream& err, QString file) : ConsolePrompts(err), file(std::move(file)) {}
    QString openFileName(const QString&, const QString&, const QString&) override { return file; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return file; }

private:
    QString file;
};

class BridgeSession {
public:
    BridgeSession(Hid_Thread& hid, const QString& modulesDir, QTextStream& err,
                  const QString& file = {})
        : prompts(err, file), record(prompts, scratch.path()), macros(prompts, modulesDir),
          guns(modulesDir), languages(modulesDir),
          bridge(hid, record, macros, guns, languages, prompts)
    {
    }
    bool isValid() const { return scratch.isValid(); }

    QTemporaryDir scratch; // first: the record lives in it
    FilePrompts prompts;
    r8::Profiles record;
    r8::MacroLibrary macros;
    r8::GunStore guns;
    r8::Languages languages;
    DeviceBridge bridge;
};

} // namespace r8::cli
