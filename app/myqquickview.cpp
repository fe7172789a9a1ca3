/*
 * Implements the scene's view. It holds the profile, macro and sound stores, creates the device
 * bridge when a HID worker is set, and passes C++ events to the scene by calling functions on its
 * root. It also keeps the start-up order. A first frame of background pictures is shown before the
 * scene and dropped once the scene's root is visible. Sounds asked for before the scene's first
 * visible frame are held and played afterwards from the event loop. Save confirmations and
 * profile-watch signals are forwarded to the scene as scene calls.
 */
#include "myqquickview.h"

#include "active_window_source.h"
#include "device_info.h"
#include "first_pictures.h"
#include "hid_thread.h"
#include "key_names.h"
#include "macro_encoder.h"
#include "mouse_return.h"
#include "picture_chooser.h"
#include "reduced_motion.h"
#include "rules_file.h"
#include "scene_helpers.h"
#include "scene_root.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

myQQuickView::myQQuickView(QWidget* parent)
    : QQuickWidget(parent),
      pointer(r8::ProfileAccess{
          [this](const QString& key, const QVariant& value) { profiles.setValue(key, value); },
          [this](const QString& key) { return profiles.value(key); }})
{
    r8::keyNameTable(); // built once, before the first macro is encoded
    reducedMotion_ = r8::desktopAsksReducedMotion();
    watch.start();
    // Profile changes seen by the watch reach the scene as reloadProfile and switchProfile calls.
    connect(&watch, &r8::ProfileWatch::currentProfileChanged, this,
            [this] { r8::callSceneQueued(sceneRoot(), "reloadProfile"); });
    connect(&watch, &r8::ProfileWatch::profileSwitched, this,
            [this](int profile) { r8::callSceneQueued(sceneRoot(), "switchProfile", {profile}); });
    // Each status change of the scene checks whether the first frame can go.
    connect(this, &QQuickWidget::statusChanged, this, &myQQuickView::dropFirstFrameOnceSceneShows);
    connect(this, &myQQuickView::saveConfirmed, this,
            [this](int outcome, const QStringList& settings) {
                r8::callSceneQueued(sceneRoot(), "showSaveOutcome", {outcome, settings});
            });
}

myQQuickView::~myQQuickView() = default;

void myQQuickView::setHidThread(Hid_Thread* worker)
{
    // The confirmation is made from the bridge's mouse settings, so it is reset first and rebuilt
    // after the new bridge. With a null worker both stay empty.
    confirmation.reset();
    bridge.reset();
    hid = worker;
    if (hid) {
        bridge =
            std::make_unique<DeviceBridge>(*hid, profiles, macros, guns, languages, userPrompts);
        confirmation = std::make_unique<r8::SaveConfirmation>(bridge->mouseSettings());
        connect(confirmation.get(), &r8::SaveConfirmation::confirmed, this,
                &myQQuickView::saveConfirmed);
    }
}

void myQQuickView::mouseReturned(bool unsentChanges)
{
    if (!bridge)
        return;
    if (confirmation->waiting())
        confirmation->confirmNow(); // a save still waiting is confirmed on its own
    // followReturn chooses between resending the profile, offering the unsent changes, or nothing,
    // and its result is not used here.
    r8::followReturn(apConfig.reapplyOnReturn(), unsentChanges, bridge->mouseSettings(), &macros,
                     sceneRoot());
}

AppProfilesPanel* myQQuickView::appProfiles()
{
    if (!appProfiles_) {
        // The utility's own window is never an application to follow: it is known by the
        // program's name and its desktop file's.
        const QStringList ownNames{QStringLiteral("r8config"), QCoreApplication::applicationName(),
                                   QGuiApplication::desktopFileName()};
        appProfiles_ = std::make_unique<AppProfilesPanel>(
            r8::RulesFile::defaultPath(r8::DataLocations::current()),
            [] { return r8::ActiveWindowSource::forDesktop(); }, ownNames,
            [this] { return profiles.currentProfile(); });
        // The panel stays owned by this view's pointer even after QML receives it, so the engine
        // does not delete it.
        QQmlEngine::setObjectOwnership(appProfiles_.get(), QQmlEngine::CppOwnership);
    }
    return appProfiles_.get();
}

void myQQuickView::ui_02H_SetCurrentProfile(int profile)
{
    bridge->ui_02H_SetCurrentProfile(profile);
    // The watch is told which profile is now shown, after the bridge has set it.
    watch.shown(profile);
}

void myQQuickView::resetApconfig()
{
    apConfig.resetApconfig();
    watch.shown(profiles.currentProfile()); // the defaults name no profile of this run
}

int myQQuickView::curDid() const
{
    // Without a worker, the macro calls below use device 1, not device 0, whose command set is the
    // keyboard's.
    return hid ? hid->curDid() : 1;
}

QObject* myQQuickView::sceneRoot() const
{
    return rootObject();
}

bool myQQuickView::focusNextPrevChild(bool next)
{
    if (!isEnabled()) {
        // This flag makes changeEvent give the focus back once the view is enabled again.
        refocusWhenEnabled = true;
        return false; // the focus is cleared; the scene remembers which control held it
    }
    return QQuickWidget::focusNextPrevChild(next);
}

void myQQuickView::changeEvent(QEvent* event)
{
    QQuickWidget::changeEvent(event);
    // std::exchange clears the flag, so the focus is restored once per disabled period.
    if (event->type() == QEvent::EnabledChange && isEnabled() &&
        std::exchange(refocusWhenEnabled, false)) {
        setFocus(Qt::OtherFocusReason);
    }
}

void myQQuickView::detectKeyboard(bool isDown, int usbCode)
{
    r8::callSceneQueued(sceneRoot(), "detectKeyboard", {isDown, usbCode});
}

void myQQuickView::detectMouse(bool isDown, int code, int x, int y)
{
    r8::callSceneQueued(sceneRoot(), "detectMouse", {isDown, code, x, y});
}

void myQQuickView::showDeviceState(bool connected)
{
    // This call is direct, unlike the others, so the scene has the state before this returns.
    r8::callSceneDirect(sceneRoot(), "setDeviceConnected", {connected});
}

void myQQuickView::sendProfileToMouse()
{
    r8::callSceneQueued(sceneRoot(), "sendProfileToMouse");
}

int myQQuickView::askSaveChanges(QString text)
{
    const auto answer = userPrompts.confirm(window()->windowTitle(), text,
                                            r8::PromptButton::Save | r8::PromptButton::Discard |
                                                r8::PromptButton::Cancel,
                                            r8::PromptButton::Save);
    // Save maps to 0, Discard to 1, and any other answer, Cancel among them, to 2.
    return answer == r8::PromptButton::Save ? 0 : answer == r8::PromptButton::Discard ? 1 : 2;
}

bool myQQuickView::askYesNo(QString text)
{
    return userPrompts.confirm(window()->windowTitle(), text,
                               r8::PromptButton::Yes | r8::PromptButton::No,
                               r8::PromptButton::Yes) == r8::PromptButton::Yes;
}

QVariantMap myQQuickView::deviceInfo()
{
    if (!hid) {
        // With no worker the map holds only the state, so model, sensor, firmware and nodes are
        // not in it.
        return {{QStringLiteral("state"), QStringLiteral("absent")}};
    }
    return r8::describeDevice(*hid, bridge.get());
}

void myQQuickView::syncFW()
{
    if (hid) {
        r8::syncKeyboardPictures(*hid, profiles);
    }
}

void myQQuickView::initUI()
{
    r8::callSceneQueued(sceneRoot(), "initUI");
}

void myQQuickView::runUI()
{
    // The scene shows itself and plays the start-up sound together, but the first sound loads
    // the audio stack, which would hold that first frame back: the sound follows the frame.
    if (QQuickWindow* frames = quickWindow(); frames && !firstFrameWatch) {
        // This is set only when no watch is pending. From now on playMedia_Index queues sounds
        // until the scene's first visible frame has rendered.
        soundsWaitForFrame = true;
        firstFrameWatch = connect(
            frames, &QQuickWindow::afterRendering, this,
            [this] {
                const QQuickItem* root = rootObject();
                if (root && !root->isVisible()) {
                    return; // a frame of the hidden scene, before run
                }
                disconnect(firstFrameWatch);
                // The flag drops at once, but held sounds play only from the queued call, after
                // the frame is out.
                soundsWaitForFrame = false;
                // From the event loop: the frame goes to the screen first.
                QMetaObject::invokeMethod(this, &myQQuickView::playHeldSounds,
                                          Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    r8::callSceneQueued(sceneRoot(), "run");
}

void myQQuickView::playMedia_Index(uchar index)
{
    if (soundsWaitForFrame) {
        // Sounds are held in request order, and playHeldSounds plays them in that order.
        soundsHeld.append(index);
        return;
    }
    sounds.playMedia_Index(index);
}

void myQQuickView::showFirstFrame(const QUrl& scene)
{
    // The first frame uses the stored skin and own-background settings, and an unknown skin number
    // falls back to skin 1.
    firstFrame_ = std::make_unique<r8::FirstFrame>(
        *this, scene, r8::firstPictureUrls(apConfig.loadApConfig(), r8::shippedSkinCount()));
    if (const QQuickItem* frame = firstFrame_->item()) {
        // The view takes the frame's size, which is the scene's size, before the scene is built.
        resize(frame->size().toSize());
    }
}

// The scene draws its own background layer from its first frame on, holding the pictures, and
// the first frame must not add to it.
void myQQuickView::dropFirstFrameOnceSceneShows()
{
    // Any watch from an earlier status change is dropped, so at most one waits on the root.
    disconnect(sceneShowWatch);
    QQuickItem* root = rootObject();
    if (!firstFrame_ || !root) {
        return;
    }
    auto drop = [this] {
        disconnect(sceneShowWatch);
        if (!firstFrame_) {
            return;
        }
        if (QQuickItem* frame = firstFrame_->item()) {
            // The frame is hidden first, so it stops drawing now, though its deletion waits for
            // the event loop.
            frame->setVisible(false);
        }
        // Not at once: this may run inside the scene's own handlers.
        firstFrame_.release()->deleteLater();
    };
    if (root->isVisible()) {
        drop();
    } else {
        sceneShowWatch = connect(root, &QQuickItem::visibleChanged, this, drop);
    }
}

void myQQuickView::playHeldSounds()
{
    // The list is taken and cleared before playing, so it ends empty and the loop works on its own
    // copy.
    const QList<uchar> held = std::exchange(soundsHeld, {});
    for (uchar index : held) {
        sounds.playMedia_Index(index);
    }
}

bool myQQuickView::getIsSkinShow()
{
    return r8::hasSkinChoice();
}

void myQQuickView::renameMacroIniFile(QVariant oldName, QVariant newName)
{
    macros.renameMacroIniFile(oldName.toString(), newName.toString());
}

QString myQQuickView::getCustomFilePath()
{
    return r8::getCustomFilePath(userPrompts, languages.messages());
}

QStringList myQQuickView::getProductLayoutStrings_R8(QString langCode)
{
    return languages.getProductLayoutStrings_R8(langCode);
}

// Macros are stored and encoded per device, keyed by curDid.
QVariant myQQuickView::saveMacroIni(QVariant name, QStringList steps)
{
    return macros.saveMacroIni(name.toString(), steps, curDid());
}

QVariantList myQQuickView::loadMacroIniConfig(QVariant name)
{
    return macros.loadMacroIniConfig(name.toString(), curDid());
}

void myQQuickView::setMacroIniConfig(QVariant name, QVariantList config)
{
    macros.setMacroIniConfig(name.toString(), config, curDid());
}

QList<uchar> myQQuickView::macroIncode(QStringList steps)
{
    return r8::macroIncode(steps, curDid());
}
