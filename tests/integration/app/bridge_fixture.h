#pragma once

// The bridge against the simulated R8: a temporary program folder holding a copy of the shipped
// modules/ (profiles start from pD.bin), the store on it, and a worker linked to the simulated
// mouse (as device 1) or keyboard (as device 0, where the keyboard's slots expect it).
#include "bridge.h"
#include "link_fixture.h"

#include "gun_store.h"
#include "languages.h"
#include "macro_library.h"
#include "profile_keys.h"
#include "profiles.h"
#include "scripted_prompts.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace bridge_test {

using Action = std::function<void(DeviceBridge&)>;
using Read = std::function<QVariant(DeviceBridge&)>;
using Setup = std::function<void()>;

inline bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir src(from);
    for (const QString& name : src.entryList(QDir::Files)) {
        if (!QFile::copy(src.filePath(name), to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// "12 01 40 08 00 00 00": the command number and p0..p5 as the device decoded them, followed by
// " | " and the data phase in hex when the command carried one.
inline QString decoded(const r8sim::Command& c)
{
    QString text = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(c.block.data()), 7).toHex(' '));
    if (!c.dataOut.empty())
        text += QStringLiteral(" | ") + QString::fromLatin1(fixture::hex(c.dataOut));
    return text;
}

inline QStringList received()
{
    QStringList out;
    for (const auto& c : r8sim::commands())
        out << decoded(c);
    return out;
}

template <typename Container> QString hexOf(const Container& bytes)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex());
}

// A list of numbers from hex text ("0b00ff" -> 11, 0, 255), as the scene would pass them.
inline QVariantList numbersOf(const QString& hexText)
{
    QVariantList out;
    const QByteArray bytes = QByteArray::fromHex(hexText.toLatin1());
    for (char b : bytes)
        out << int(uchar(b));
    return out;
}

class Rig {
public:
    enum class Link { Mouse, Keyboard };

    // Prepares the folder; start() then opens the store and the link, so a test can place
    // files (a profile, a macro, press-gun data) before they are read.
    Rig()
    {
        fixture::resetLink();
        QVERIFY(tmp.isValid());
        const QString shipped = QStringLiteral(R8_SOURCE_DIR "/modules/");
        for (const char* folder : {"setting", "i18n", "gun"})
            QVERIFY(copyFolder(shipped + QLatin1String(folder), path(QLatin1String(folder))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("macro"))));
        QVERIFY(writeFile(path(QStringLiteral("i18n/lang_009000.ini")),
                          "[font]\nfamily=Sans\ntotal=0\n[msg]\n0=KB MACRO TITLE\n"
                          "1=KB MACRO TEXT\n4=GUARD TITLE\n5=GUARD TEXT\n"));
    }

    ~Rig()
    {
        if (hid)
            hid->transport().waitForPendingWrite();
        bridge.reset();
        hid.reset();
    }

    QString modules() const { return tmp.path() + QStringLiteral("/modules"); }
    QString path(const QString& relative) const { return modules() + QLatin1Char('/') + relative; }

    void start(Link link = Link::Mouse)
    {
        profiles = std::make_unique<r8::Profiles>(prompts, modules());
        macros = std::make_unique<r8::MacroLibrary>(prompts, modules());
        guns = std::make_unique<r8::GunStore>(modules());
        languages = std::make_unique<r8::Languages>(modules());
        languages->getGlobalStrings(QStringLiteral("009000"));
        if (link == Link::Mouse) {
            r8sim::attach(r8sim::Device::Mouse);
            hid = fixture::linkTo(r8sim::Device::Mouse);
        } else {
            r8sim::attach(r8sim::Device::Keyboard);
            hid = std::make_unique<Hid_Thread>();
            const auto path = [](r8sim::Iface i) {
                return QString::fromStdString(r8sim::path(r8sim::Device::Keyboard, i));
            };
            hid->transport().devices.replace(
                {HidDevice{0, "R8 Keyboard", 0, path(r8sim::Iface::Cmd), path(r8sim::Iface::Notify),
                           64},
                 HidDevice{1, "R8", 1, {}, {}, 0}});
            hid->transport().curDid.store(0);
            hid->connection().openLink(0);
        }
        bridge =
            std::make_unique<DeviceBridge>(*hid, *profiles, *macros, *guns, *languages, prompts);
    }

    // Lets the last started write end, so the device's log and memory are complete.
    void settle() { hid->transport().waitForPendingWrite(); }

    // The value of `key` in the file of profile `profile` as it is on disk: its text, a list
    // joined with ", ", or "<missing>".
    QString onDisk(const QString& key, int profile = 0)
    {
        profiles->sync();
        // Qt shares one parsed copy of a file among a process's handles; a copy is read afresh.
        const QString probe = path(QStringLiteral("setting/probe%1.ini").arg(++probes));
        if (!QFile::copy(profiles->fileName(profile), probe))
            return QStringLiteral("<no file>");
        const QVariant value = QSettings(probe, QSettings::IniFormat).value(key);
        QFile::remove(probe);
        if (!value.isValid())
            return QStringLiteral("<missing>");
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QStringLiteral(", "));
        return value.toString();
    }

    // A macro file with the given steps; repeat < 0 leaves config/repeat out.
    void writeMacro(const QString& name, const QStringList& steps, int repeat, int index = -1,
                    int did = -1)
    {
        QSettings s(path(QStringLiteral("macro/%1.bin").arg(name)), QSettings::IniFormat);
        s.setValue(QStringLiteral("config/index"), index);
        s.setValue(QStringLiteral("config/total"), steps.size());
        if (repeat >= 0)
            s.setValue(QStringLiteral("config/repeat"), repeat);
        s.setValue(QStringLiteral("config/did"), did);
        for (int i = 0; i < steps.size(); ++i)
            s.setValue(QStringLiteral("macro/%1").arg(i), steps.at(i));
    }

    QTemporaryDir tmp;
    r8::ScriptedPrompts prompts;
    std::unique_ptr<r8::Profiles> profiles;
    std::unique_ptr<r8::MacroLibrary> macros;
    std::unique_ptr<r8::GunStore> guns;
    std::unique_ptr<r8::Languages> languages;
    std::unique_ptr<Hid_Thread> hid;
    std::unique_ptr<DeviceBridge> bridge;

private:
    int probes = 0;
};

} // namespace bridge_test

Q_DECLARE_METATYPE(bridge_test::Action)
Q_DECLARE_METATYPE(bridge_test::Read)
Q_DECLARE_METATYPE(bridge_test::Setup)
