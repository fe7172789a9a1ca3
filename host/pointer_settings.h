#pragma once

#include "system_pointer.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace r8 {

// The current profile as the pointer settings see it; the shell wires it to the profile store.
// Values come back as the store gives them (text); a missing key reads as an invalid variant.
struct ProfileAccess {
    std::function<void(const QString& key, const QVariant& value)> write;
    std::function<QVariant(const QString& key)> read;
};

// The pointer settings of the sensor page: speed, wheel scroll lines and double-click time are
// slider positions 0 to 10 kept in the profile and sent to the desktop in its units;
// acceleration lives in the desktop only. The getters of the three positions answer from the
// profile, whatever the desktop holds meanwhile.
class PointerSettings {
public:
    static inline const QString cursorSpeedKey = QStringLiteral("sensor/cursorSpeed_R8");
    static inline const QString scrollLinesKey = QStringLiteral("sensor/verticalScrollLines_R8");
    static inline const QString doubleClickKey = QStringLiteral("sensor/doubleClickSpeed_R8");
    static inline const QString scrollSwapKey = QStringLiteral("keydefine_R8/scrollswap");

    // Desktop units of a slider position; positions beyond the slider's 10 count as 10.
    static int mouseSpeedFor(uint position);      // 2p, or 1 for 0
    static int scrollLinesFor(uint position);     // p + 1
    static int doubleClickTimeFor(uint position); // 900 - 70p ms

    explicit PointerSettings(ProfileAccess profile,
                             std::unique_ptr<SystemPointer> system = createSystemPointer());

    // A position the desktop refused is not recorded (the profile keeps the last one that
    // took effect) and the setter answers false. A setting the desktop does not offer here is
    // recorded in the profile only.
    bool setCursorSpeed(uint cursorSpeed);
    uint getCursorSpeed() const;
    bool setVerticalScrollLines(uint lines);
    uint getVerticalScrollLines() const;
    bool setDoubleClickSpeed(uint speed);
    uint getDoubleClickSpeed() const;
    void setAcceleration(bool acceleration);
    bool getAcceleration() const;
    // Why the control of a setting (0 speed, 1 scroll lines, 2 double-click time) cannot
    // change it: 0 it can, 1 and 2 as SystemPointer::Availability, 3 the desktop refused the
    // last change.
    enum Note { Settable = 0, NotOnThisDesktop = 1, OnlyInDesktopSettings = 2, Refused = 3 };
    int pointerNote(int setting) const;

    // The scroll swap is a device option (set by the device bridge); read from the profile.
    bool getScrollPinSwap() const;

private:
    using Setting = SystemPointer::Setting;
    bool apply(Setting setting, const QString& key, uint position, SystemPointer::Result result,
               const char* failure);
    void writePosition(const QString& key, uint position);
    uint readPosition(const QString& key) const;

    ProfileAccess profile_;
    std::unique_ptr<SystemPointer> system_;
    bool refused_[3] = {false, false, false};
};

} // namespace r8
