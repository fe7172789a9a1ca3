#pragma once

#include "active_window_source.h"
#include "app_profiles_panel.h"

#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace r8 {

// The desktop as the application-profiles panel sees it in the scene's tests: the test says
// whether the next capture can follow it and which application comes in front next.
class FakeDesktop : public QObject {
    Q_OBJECT
    // The panel's state, on a rules file in the test's folder; the scene reaches it as
    // ui_View.appProfiles.
    Q_PROPERTY(QObject* panel READ panel CONSTANT)
    Q_PROPERTY(QString rulesPath READ rulesPath CONSTANT)
    // Said by a desktop that cannot be followed; empty: the next capture follows.
    Q_PROPERTY(QString unavailable MEMBER unavailable_)
    Q_PROPERTY(int profile MEMBER profile_)

public:
    FakeDesktop(const QString& rulesPath, QObject* parent = nullptr)
        : QObject(parent),
          panel_(
              rulesPath, [this] { return makeSource(); }, {QStringLiteral("r8config")},
              [this] { return profile_; }, {QStringLiteral("/bin/false")})
    {
    }

    QObject* panel() { return &panel_; }
    QString rulesPath() const { return panel_.rulesPath(); }

    // Brings an application's window in front (WM_CLASS instance and class).
    Q_INVOKABLE void activate(const QString& instance, const QString& windowClass)
    {
        if (source) {
            ActiveApp app;
            app.backend = DesktopBackend::X11;
            app.instance = instance;
            app.windowClass = windowClass;
            source->activate(app);
        }
    }

    // Writes the rules file whole, as an editor does.
    Q_INVOKABLE bool writeRules(const QString& text)
    {
        QSaveFile file(panel_.rulesPath());
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
    }

private:
    class Source : public ActiveWindowSource {
    public:
        explicit Source(QString unavailable)
            : ActiveWindowSource(DesktopBackend::X11, nullptr), unavailable(std::move(unavailable))
        {
        }
        bool start() override
        {
            setState(unavailable.isEmpty() ? State::Following : State::Unavailable, unavailable);
            return unavailable.isEmpty();
        }
        void stop() override { setState(State::Stopped, {}); }
        void activate(const ActiveApp& app) { report(app); }

    private:
        QString unavailable;
    };

    std::unique_ptr<ActiveWindowSource> makeSource()
    {
        auto made = std::make_unique<Source>(unavailable_);
        source = made.get();
        return made;
    }

    QString unavailable_;
    int profile_ = 0;
    QPointer<Source> source;
    AppProfilesPanel panel_;
};

} // namespace r8
