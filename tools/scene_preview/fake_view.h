#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace r8 {

// A stand-in for the scene's host (`ui_View`) that answers with configurable data and records
// every call, for the scene's tests and the preview. Calls are kept as {name, args} maps.
class FakeView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QVariantList apConfig MEMBER m_apConfig)
    Q_PROPERTY(QVariantList defaultApConfig MEMBER m_defaultApConfig)
    Q_PROPERTY(QVariantMap languages MEMBER m_languages)
    Q_PROPERTY(QVariantMap languageStrings MEMBER m_languageStrings)
    Q_PROPERTY(QString customFilePath MEMBER m_customFilePath)
    Q_PROPERTY(bool skinShow MEMBER m_skinShow)
    Q_PROPERTY(int colorMaxStage MEMBER m_colorMaxStage)
    // The answers of the window's questions: askSaveChanges (0 save, 1 discard, 2 cancel) and
    // askYesNo; the device panel's content; the desktop's wish for reduced motion.
    Q_PROPERTY(int saveChangesAnswer MEMBER m_saveChangesAnswer)
    Q_PROPERTY(bool yesNoAnswer MEMBER m_yesNoAnswer)
    Q_PROPERTY(QVariantMap device MEMBER m_device)
    Q_PROPERTY(bool reducedMotionWanted MEMBER m_reducedMotion)
    // The profile the window starts on, and the re-apply setting.
    Q_PROPERTY(int startProfile MEMBER m_startProfile)
    Q_PROPERTY(bool reapply MEMBER m_reapply)
    // The application-profiles panel's state (the scene's tests give one).
    Q_PROPERTY(QObject* appProfiles MEMBER m_appProfiles NOTIFY appProfilesChanged)

public:
    explicit FakeView(QObject* parent = nullptr);

    QVariantList calls() const { return m_calls; }
    bool isEnabled() const { return m_enabled; }

    // Test helpers.
    Q_INVOKABLE void clearCalls();
    Q_INVOKABLE int count(const QString& name) const;
    Q_INVOKABLE QVariantList lastArgs(const QString& name) const;
    Q_INVOKABLE QStringList callNames() const;

public slots:
    // Host widget.
    void setEnabled(bool enabled);
    // Sounds.
    void setEnableAudio(bool enable);
    void playMedia_Index(int index);
    void clearAllMedia();
    // Application settings.
    void saveApConfig(const QVariantList& apConfigs);
    QVariantList loadApConfig();
    QVariantList loadDeviceApConfig();
    void resetApconfig();
    bool getIsSkinShow();
    // The window's questions, the device panel and the desktop's motion setting.
    int askSaveChanges(const QString& text);
    bool askYesNo(const QString& text);
    QVariantMap deviceInfo();
    bool reducedMotion();
    // Profiles.
    void loadProfile(int profile);
    void saveProfile(int profile);
    void resetProfile(int profile);
    void ui_02H_SetCurrentProfile(int profile);
    int currentProfile();
    bool reapplyOnReturn();
    void setReapplyOnReturn(bool on);
    // Macro library (the list of names is the key page's below): an empty library; changes
    // are recorded, nothing is stored.
    QStringList loadMacroIni(const QVariant& name);
    QVariant saveMacroIni(const QVariant& name, const QStringList& steps);
    QVariant createMacroIni();
    QVariant deleteMacroIni(const QVariant& name);
    void renameMacroIniFile(const QVariant& oldName, const QVariant& newName);
    void loadMacroIniFromFile(const QVariant& name);
    void saveMacroIniToFile(const QVariant& name);
    // Pictures and languages.
    QString getCustomFilePath();
    QVariantMap chkLanguages();
    QVariantList languageList();
    QVariantMap getNamedStrings(const QString& langCode);
    QString systemLanguage();
    int keyCaptureScope();
    int getPointerNote(int setting);
    QStringList getGlobalStrings(const QString& langCode);
    QStringList getProductLayoutStrings_R8(const QString& langCode);
    // Key page: no stored matrix or macros (the page keeps its built-in defaults), every
    // confirmation answered with OK.
    QVariantList loadDefaultProfile(int uiPageId);
    QVariantList getKeydefine(const QVariant& matrixId);
    QStringList getMacroIniNames();
    QVariantList loadMacroIniConfig(const QVariant& name);
    void setMacroIniConfig(const QVariant& name, const QVariantList& config);
    void ui_12H_SetKeyMatrix(const QVariantList& src64);
    void ui_13H_SetMacroKey(const QVariant& macroId, const QVariant& name);
    bool getMsgAns_FoolProofing();
    // Sensor and lighting pages: a 3050 with eight stages and the shipped profile values.
    QVariant getSensorType();
    bool chkIsLogoLedWork();
    uchar ui_91H_SyncDPI();
    QVariant ui_81H_GetReportRate();
    QVariant ui_8BH_GetCurrentDPIStage();
    QVariantList ui_91H_GetDPISet();
    QVariantList ui_90H_GetLED8StageColor(uchar type);
    QVariantList ui_8DH_GetRGBLedEffect();
    uint getCursorSpeed();
    uint getVerticalScrollLines();
    uint getDoubleClickSpeed();
    void ui_01H_SetReportRate(uchar rate);
    void ui_0BH_SetCurrentDPIStage(uchar dpiStage);
    void ui_11H_SetDPISet(uchar dpiStage, const QVariantList& src8,
                          const QVariantList& valueForIndex);
    void ui_10H_SetLED8StageColor(uchar type, const QVariantList& src24);
    void ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2,
                                const QVariantList& configs);
    bool setCursorSpeed(uint cursorSpeed);
    bool setVerticalScrollLines(uint lines);
    bool setDoubleClickSpeed(uint speed);
    // Press-gun page: the lists are recorded, nothing is stored; reads give no data.
    QVariantList getGundata(const QVariant& gameNo);
    void saveGundata(const QVariant& gameNo, const QVariantList& gunData);
    QVariantList getSelGundata(const QVariant& selGun);
    void saveSelGundata(const QVariant& selGun, const QVariantList& gunData);
    void r8_0CH_SetPressGun(uchar a1, uchar a2, uchar a3, uchar a4, uchar a5, uchar a6);

signals:
    void callsChanged();
    void enabledChanged();
    void appProfilesChanged();

private:
    void record(const QString& name, const QVariantList& args = {});

    QVariantList m_calls;
    bool m_enabled = true;
    QVariantList m_apConfig;
    QVariantList m_defaultApConfig;
    QVariantMap m_languages;
    QVariantMap m_languageStrings;
    QString m_customFilePath;
    bool m_skinShow = true;
    int m_colorMaxStage = 8;
    int m_saveChangesAnswer = 2;
    bool m_yesNoAnswer = false;
    QVariantMap m_device{{QStringLiteral("model"), QStringLiteral("R8")},
                         {QStringLiteral("sensor"), QStringLiteral("3050")},
                         {QStringLiteral("firmware"), QString()},
                         {QStringLiteral("state"), QStringLiteral("connected")},
                         {QStringLiteral("nodes"), QStringList{QStringLiteral("/dev/hidraw3")}}};
    bool m_reducedMotion = false;
    int m_startProfile = 0;
    bool m_reapply = true;
    QObject* m_appProfiles = nullptr;
};

// A stand-in for the window controller (`ui_Ctl`): records moves and the close request, and
// optionally moves a real window.
class FakeControler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList moves READ moves NOTIFY changed)
    Q_PROPERTY(int minimizeCount READ minimizeCount NOTIFY changed)
    Q_PROPERTY(int iconifyCount READ iconifyCount NOTIFY changed)

public:
    using QObject::QObject;

    QVariantList moves() const { return m_moves; }
    int minimizeCount() const { return m_minimizeCount; }
    int iconifyCount() const { return m_iconifyCount; }
    Q_INVOKABLE void clear();

public slots:
    void onMinimize();
    void onIconify();
    void onXChanged(int x);
    void onYChanged(int y);

signals:
    void changed();
    void moveBy(int dx, int dy);
    void minimizeRequested();

private:
    QVariantList m_moves;
    int m_minimizeCount = 0;
    int m_iconifyCount = 0;
};

} // namespace r8
