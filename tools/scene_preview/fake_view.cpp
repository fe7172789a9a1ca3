/*
 * Records each call from the scene as a {name, args} map in m_calls, and answers it from fields
 * that properties can set or from fixed values, so a test or the preview can drive the scene and
 * then check what it asked for. Most slots go through record(), which appends and emits
 * callsChanged, and then return a member or a constant. The helpers count, lastArgs and callNames
 * only read m_calls, and clearCalls empties it between steps. Setters only record their arguments:
 * apart from apConfig, the enabled state and the re-apply flag, what is sent never changes what
 * later reads return. FakeControler counts the window requests it gets and turns coordinate
 * changes into moveBy signals.
 */
#include "fake_view.h"

#include <QVariantMap>
#include <algorithm>

namespace r8 {

FakeView::FakeView(QObject* parent) : QObject(parent) {}

// Each call appends one map to m_calls; a call made with no arguments stores an empty args list.
void FakeView::record(const QString& name, const QVariantList& args)
{
    m_calls.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("args"), args}});
    // Emitted on every recorded call, even a repeat, so anything bound to calls re-reads the whole
    // list each time.
    emit callsChanged();
}

void FakeView::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}

// Scans the whole log and compares names exactly, so repeated calls each count; a name never
// called gives 0.
int FakeView::count(const QString& name) const
{
    int n = 0;
    for (const QVariant& call : m_calls)
        n += call.toMap().value(QStringLiteral("name")).toString() == name ? 1 : 0;
    return n;
}

// Walks the log from its end, so after setEnabled(true) and then setEnabled(false) it returns
// [false].
QVariantList FakeView::lastArgs(const QString& name) const
{
    for (auto it = m_calls.crbegin(); it != m_calls.crend(); ++it) {
        const QVariantMap call = it->toMap();
        if (call.value(QStringLiteral("name")).toString() == name)
            return call.value(QStringLiteral("args")).toList();
    }
    // A name never called gives an empty list, the same answer as a recorded call that had no
    // arguments.
    return {};
}

// Names come back in call order, with repeats kept.
QStringList FakeView::callNames() const
{
    QStringList names;
    for (const QVariant& call : m_calls)
        names << call.toMap().value(QStringLiteral("name")).toString();
    return names;
}

// Recorded even when the value does not change, but enabledChanged fires only on a real change,
// which keeps listeners from reacting twice.
void FakeView::setEnabled(bool enabled)
{
    record(QStringLiteral("setEnabled"), {enabled});
    if (m_enabled != enabled) {
        m_enabled = enabled;
        emit enabledChanged();
    }
}

void FakeView::setEnableAudio(bool enable)
{
    record(QStringLiteral("setEnableAudio"), {enable});
}

void FakeView::playMedia_Index(int index)
{
    record(QStringLiteral("playMedia_Index"), {index});
}

void FakeView::clearAllMedia()
{
    record(QStringLiteral("clearAllMedia"));
}

void FakeView::saveApConfig(const QVariantList& apConfigs)
{
    // Wrapped in one QVariant so that args holds a single element, the whole list.
    record(QStringLiteral("saveApConfig"), {QVariant(apConfigs)});
    // Kept so that a later loadApConfig returns exactly this list.
    m_apConfig = apConfigs;
}

QVariantList FakeView::loadApConfig()
{
    // Returns the last saved list, or whatever was set through the apConfig property, or an empty
    // list if neither happened.
    record(QStringLiteral("loadApConfig"));
    return m_apConfig;
}

QVariantList FakeView::loadDeviceApConfig()
{
    record(QStringLiteral("loadDeviceApConfig"));
    // A one-element list built from colorMaxStage, which is [8] unless the property is set.
    return {m_colorMaxStage};
}

void FakeView::resetApconfig()
{
    record(QStringLiteral("resetApconfig"));
    // Copies the defaults over the current list; apConfig has no notify signal, so the reset shows
    // only on the next loadApConfig.
    m_apConfig = m_defaultApConfig;
}

bool FakeView::getIsSkinShow()
{
    record(QStringLiteral("getIsSkinShow"));
    return m_skinShow;
}

void FakeView::loadProfile(int profile)
{
    record(QStringLiteral("loadProfile"), {profile});
}

void FakeView::saveProfile(int profile)
{
    record(QStringLiteral("saveProfile"), {profile});
}

void FakeView::resetProfile(int profile)
{
    record(QStringLiteral("resetProfile"), {profile});
}

void FakeView::ui_02H_SetCurrentProfile(int profile)
{
    record(QStringLiteral("ui_02H_SetCurrentProfile"), {profile});
}

int FakeView::currentProfile()
{
    // Not recorded, unlike most slots: it reads the startProfile property, which stays 0 unless
    // set.
    return m_startProfile;
}

bool FakeView::reapplyOnReturn()
{
    return m_reapply;
}

void FakeView::setReapplyOnReturn(bool on)
{
    record(QStringLiteral("setReapplyOnReturn"), {on});
    // The flag read by reapplyOnReturn, which itself is not recorded.
    m_reapply = on;
}

QStringList FakeView::loadMacroIni(const QVariant& name)
{
    record(QStringLiteral("loadMacroIni"), {name});
    // The library is always empty here: load gives no steps, saveMacroIni and deleteMacroIni
    // report false, and createMacroIni gives an empty name.
    return {};
}

QVariant FakeView::saveMacroIni(const QVariant& name, const QStringList& steps)
{
    record(QStringLiteral("saveMacroIni"), {name, steps});
    return false;
}

QVariant FakeView::createMacroIni()
{
    record(QStringLiteral("createMacroIni"));
    return QString();
}

QVariant FakeView::deleteMacroIni(const QVariant& name)
{
    record(QStringLiteral("deleteMacroIni"), {name});
    return false;
}

void FakeView::renameMacroIniFile(const QVariant& oldName, const QVariant& newName)
{
    record(QStringLiteral("renameMacroIniFile"), {oldName, newName});
}

void FakeView::loadMacroIniFromFile(const QVariant& name)
{
    record(QStringLiteral("loadMacroIniFromFile"), {name});
}

void FakeView::saveMacroIniToFile(const QVariant& name)
{
    record(QStringLiteral("saveMacroIniToFile"), {name});
}

QString FakeView::getCustomFilePath()
{
    record(QStringLiteral("getCustomFilePath"));
    return m_customFilePath;
}

QVariantMap FakeView::chkLanguages()
{
    record(QStringLiteral("chkLanguages"));
    return m_languages;
}

// The languages in the order of their codes, as the files are listed.
QVariantList FakeView::languageList()
{
    record(QStringLiteral("languageList"));
    // Pairs are (code, name), so the sort orders by code and, for equal codes, by name.
    QList<std::pair<QString, QString>> byCode;
    for (auto it = m_languages.cbegin(); it != m_languages.cend(); ++it)
        byCode.append({it.value().toString(), it.key()});
    // With main's languages, "025044" sorts before "031000", so the result is [{CHINESE (Simp),
    // 025044}, {ENGLISH, 031000}], even though the map itself iterates by name.
    std::sort(byCode.begin(), byCode.end());
    QVariantList list;
    for (const auto& [code, name] : byCode)
        list.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("code"), code}});
    return list;
}

QVariantMap FakeView::getNamedStrings(const QString& langCode)
{
    record(QStringLiteral("getNamedStrings"), {langCode});
    return {};
}

QString FakeView::systemLanguage()
{
    record(QStringLiteral("systemLanguage"));
    return {};
}

int FakeView::keyCaptureScope()
{
    return 0;
}

int FakeView::getPointerNote(int setting)
{
    record(QStringLiteral("getPointerNote"), {setting});
    return 0;
}

QStringList FakeView::getGlobalStrings(const QString& langCode)
{
    record(QStringLiteral("getGlobalStrings"), {langCode});
    // An unknown code finds no entry, and the empty QVariant converts to an empty list.
    return m_languageStrings.value(langCode).toStringList();
}

QStringList FakeView::getProductLayoutStrings_R8(const QString& langCode)
{
    record(QStringLiteral("getProductLayoutStrings_R8"), {langCode});
    QStringList names;
    // Always 16 entries: i = 0 gives "KEY 1" and i = 8 gives "KEY 9", and entries 9 to 15 are
    // empty strings.
    for (int i = 0; i < 16; ++i)
        names << (i < 9 ? QStringLiteral("KEY %1").arg(i + 1) : QString());
    return names;
}

// Key page.
QVariantList FakeView::loadDefaultProfile(int uiPageId)
{
    record(QStringLiteral("loadDefaultProfile"), {uiPageId});
    return {};
}

QVariantList FakeView::getKeydefine(const QVariant& matrixId)
{
    record(QStringLiteral("getKeydefine"), {matrixId});
    return {};
}

QStringList FakeView::getMacroIniNames()
{
    record(QStringLiteral("getMacroIniNames"));
    return {};
}

QVariantList FakeView::loadMacroIniConfig(const QVariant& name)
{
    record(QStringLiteral("loadMacroIniConfig"), {name});
    return {};
}

void FakeView::setMacroIniConfig(const QVariant& name, const QVariantList& config)
{
    record(QStringLiteral("setMacroIniConfig"), {name, QVariant(config)});
}

void FakeView::ui_12H_SetKeyMatrix(const QVariantList& src64)
{
    record(QStringLiteral("ui_12H_SetKeyMatrix"), {QVariant(src64)});
}

void FakeView::ui_13H_SetMacroKey(const QVariant& macroId, const QVariant& name)
{
    record(QStringLiteral("ui_13H_SetMacroKey"), {macroId, name});
}

bool FakeView::getMsgAns_FoolProofing()
{
    record(QStringLiteral("getMsgAns_FoolProofing"));
    // Always true, whatever is asked.
    return true;
}

// Resets all three records at once and emits changed only once.
void FakeControler::clear()
{
    m_moves.clear();
    m_minimizeCount = 0;
    m_iconifyCount = 0;
    emit changed();
}

int FakeView::askSaveChanges(const QString& text)
{
    record(QStringLiteral("askSaveChanges"), {text});
    // Returns the saveChangesAnswer property, which starts at 2, so every prompt gets the same
    // answer until a test sets it.
    return m_saveChangesAnswer;
}

bool FakeView::askYesNo(const QString& text)
{
    record(QStringLiteral("askYesNo"), {text});
    return m_yesNoAnswer;
}

QVariantMap FakeView::deviceInfo()
{
    record(QStringLiteral("deviceInfo"));
    // Returns the device map as set or initialised, and the same map on every call.
    return m_device;
}

bool FakeView::reducedMotion()
{
    // Not recorded; it reads the reducedMotionWanted property.
    return m_reducedMotion;
}

void FakeControler::onIconify()
{
    ++m_iconifyCount;
    emit changed();
}

void FakeControler::onMinimize()
{
    ++m_minimizeCount;
    emit changed();
    // changed fires before minimizeRequested, so the count has already gone up when main quits the
    // application on that signal.
    emit minimizeRequested();
}

void FakeControler::onXChanged(int x)
{
    // The value is treated as a step, not a position: onXChanged(5) records [5, 0], and main moves
    // the window 5 pixels to the right.
    m_moves.append(QVariant(QVariantList{x, 0}));
    emit changed();
    emit moveBy(x, 0);
}

void FakeControler::onYChanged(int y)
{
    m_moves.append(QVariant(QVariantList{0, y}));
    emit changed();
    emit moveBy(0, y);
}

// Sensor and lighting pages.

QVariant FakeView::getSensorType()
{
    record(QStringLiteral("getSensorType"));
    return 0;
}

bool FakeView::chkIsLogoLedWork()
{
    record(QStringLiteral("chkIsLogoLedWork"));
    return false;
}

uchar FakeView::ui_91H_SyncDPI()
{
    record(QStringLiteral("ui_91H_SyncDPI"));
    // The getters on this page return fixed values: after ui_0BH_SetCurrentDPIStage(4),
    // ui_8BH_GetCurrentDPIStage still returns 2.
    return 8;
}

QVariant FakeView::ui_81H_GetReportRate()
{
    record(QStringLiteral("ui_81H_GetReportRate"));
    return 2;
}

QVariant FakeView::ui_8BH_GetCurrentDPIStage()
{
    record(QStringLiteral("ui_8BH_GetCurrentDPIStage"));
    return 2;
}

QVariantList FakeView::ui_91H_GetDPISet()
{
    record(QStringLiteral("ui_91H_GetDPISet"));
    return {500, 1000, 1500, 2000, 0, 0, 0, 0};
}

QVariantList FakeView::ui_90H_GetLED8StageColor(uchar type)
{
    record(QStringLiteral("ui_90H_GetLED8StageColor"), {type});
    return {};
}

QVariantList FakeView::ui_8DH_GetRGBLedEffect()
{
    record(QStringLiteral("ui_8DH_GetRGBLedEffect"));
    return {2, 7, 7};
}

uint FakeView::getCursorSpeed()
{
    record(QStringLiteral("getCursorSpeed"));
    return 5;
}

uint FakeView::getVerticalScrollLines()
{
    record(QStringLiteral("getVerticalScrollLines"));
    return 2;
}

uint FakeView::getDoubleClickSpeed()
{
    record(QStringLiteral("getDoubleClickSpeed"));
    return 5;
}

void FakeView::ui_01H_SetReportRate(uchar rate)
{
    record(QStringLiteral("ui_01H_SetReportRate"), {rate});
}

void FakeView::ui_0BH_SetCurrentDPIStage(uchar dpiStage)
{
    record(QStringLiteral("ui_0BH_SetCurrentDPIStage"), {dpiStage});
}

void FakeView::ui_11H_SetDPISet(uchar dpiStage, const QVariantList& src8,
                                const QVariantList& valueForIndex)
{
    // The two lists stay nested, so lastArgs gives three elements, the stage and then each list
    // whole.
    record(QStringLiteral("ui_11H_SetDPISet"), {dpiStage, src8, valueForIndex});
}

void FakeView::ui_10H_SetLED8StageColor(uchar type, const QVariantList& src24)
{
    record(QStringLiteral("ui_10H_SetLED8StageColor"), {type, src24});
}

void FakeView::ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2,
                                      const QVariantList& configs)
{
    record(QStringLiteral("ui_0DH_SetRGBLedEffect"), {effect, option1, option2, configs});
}

bool FakeView::setCursorSpeed(uint cursorSpeed)
{
    record(QStringLiteral("setCursorSpeed"), {cursorSpeed});
    // The three setters on this page report success without storing anything; the matching getters
    // still return 5, 2 and 5.
    return true;
}

bool FakeView::setVerticalScrollLines(uint lines)
{
    record(QStringLiteral("setVerticalScrollLines"), {lines});
    return true;
}

bool FakeView::setDoubleClickSpeed(uint speed)
{
    record(QStringLiteral("setDoubleClickSpeed"), {speed});
    return true;
}

QVariantList FakeView::getGundata(const QVariant& gameNo)
{
    // Reads give empty lists even after saveGundata, because saves are only recorded.
    record(QStringLiteral("getGundata"), {gameNo});
    return {};
}

void FakeView::saveGundata(const QVariant& gameNo, const QVariantList& gunData)
{
    record(QStringLiteral("saveGundata"), {gameNo, QVariant(gunData)});
}

QVariantList FakeView::getSelGundata(const QVariant& selGun)
{
    record(QStringLiteral("getSelGundata"), {selGun});
    return {};
}

void FakeView::saveSelGundata(const QVariant& selGun, const QVariantList& gunData)
{
    record(QStringLiteral("saveSelGundata"), {selGun, QVariant(gunData)});
}

void FakeView::r8_0CH_SetPressGun(uchar a1, uchar a2, uchar a3, uchar a4, uchar a5, uchar a6)
{
    // All six bytes are recorded in order as separate arguments.
    record(QStringLiteral("r8_0CH_SetPressGun"), {a1, a2, a3, a4, a5, a6});
}

} // namespace r8
