// The language reader on arbitrary file contents.

#include "fuzz_support.h"
#include "languages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = fuzz::modulesDir();
    // A new file name for each input, so that Qt's cache of parsed files never answers.
    static int round = 0;
    const QString code = QStringLiteral("096%1").arg(++round % 1000, 3, 10, QLatin1Char('0'));
    const QString path = dir + QStringLiteral("/i18n/lang_") + code + QStringLiteral(".ini");
    fuzz::writeFile(path, data, size);

    r8::Languages languages(dir);
    const QStringList strings = languages.getGlobalStrings(code);
    fuzz::check(!strings.isEmpty() && strings.size() <= 4097, "string count");
    fuzz::check(languages.messages().size() == 6, "six messages");
    fuzz::check(languages.getProductLayoutStrings_R8(code).size() == 16, "sixteen key names");
    // A file that may hold a serialized object is set aside unread, and then not listed.
    const bool setAside = QFile::exists(path + QStringLiteral(".damaged"));
    fuzz::check(languages.chkLanguages().size() == (setAside ? 0 : 1), "one language listed");
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".damaged"));
    return 0;
}
