/*
 * Turns slider positions into desktop units and passes them to the SystemPointer. A position is
 * written to the profile only when the desktop did not refuse it, and the getters read positions
 * back from the profile. One refusal flag per setting feeds pointerNote. A missing system_ makes
 * the setters see Unsupported, and missing profile functions make writes do nothing and reads give
 * 0.
 */
#include "pointer_settings.h"

#include <QDebug>

#include <algorithm>

namespace r8 {

namespace {

constexpr uint lastPosition = 10;

uint onSlider(uint position)
{
    // Clamps out-of-range input, so position 15 is treated as 10.
    return std::min(position, lastPosition);
}

} // namespace

int PointerSettings::mouseSpeedFor(uint position)
{
    const uint p = onSlider(position);
    // Position 0 maps to 1 rather than 0, keeping the result in the 1..20 speed range; 5 gives 10
    // and 10 gives 20.
    return p == 0 ? 1 : int(2 * p);
}

int PointerSettings::scrollLinesFor(uint position)
{
    // Position 0 gives 1 line and position 10 gives 11 lines.
    return int(onSlider(position)) + 1;
}

int PointerSettings::doubleClickTimeFor(uint position)
{
    // Higher positions give shorter times: 0 gives 900 ms, 5 gives 550 ms and 10 gives 200 ms.
    return 900 - 70 * int(onSlider(position));
}

PointerSettings::PointerSettings(ProfileAccess profile, std::unique_ptr<SystemPointer> system)
    : profile_(std::move(profile)), system_(std::move(system))
{
}

bool PointerSettings::apply(Setting setting, const QString& key, uint position,
                            SystemPointer::Result result, const char* failure)
{
    // Only Failed counts as a refusal; an Unsupported result still writes the position, so the
    // profile keeps it even without a desktop backend.
    const bool refused = result == SystemPointer::Result::Failed;
    // Each attempt overwrites the flag, so a later accepted or unsupported attempt clears an
    // earlier refusal; int(setting) indexes 0..2 in enum order.
    refused_[int(setting)] = refused;
    if (refused) {
        qDebug("%s", failure);
        return false;
    }
    writePosition(key, position);
    return true;
}

bool PointerSettings::setCursorSpeed(uint cursorSpeed)
{
    const auto result = system_ ? system_->setMouseSpeed(mouseSpeedFor(cursorSpeed))
                                : SystemPointer::Result::Unsupported;
    return apply(Setting::MouseSpeed, cursorSpeedKey, cursorSpeed, result, "setCursorSpeed Failed");
}

uint PointerSettings::getCursorSpeed() const
{
    return readPosition(cursorSpeedKey);
}

bool PointerSettings::setVerticalScrollLines(uint lines)
{
    const auto result = system_ ? system_->setWheelScrollLines(scrollLinesFor(lines))
                                : SystemPointer::Result::Unsupported;
    return apply(Setting::WheelScrollLines, scrollLinesKey, lines, result,
                 "setVerticalScrollLines Failed");
}

uint PointerSettings::getVerticalScrollLines() const
{
    return readPosition(scrollLinesKey);
}

bool PointerSettings::setDoubleClickSpeed(uint speed)
{
    const auto result = system_ ? system_->setDoubleClickTime(doubleClickTimeFor(speed))
                                : SystemPointer::Result::Unsupported;
    return apply(Setting::DoubleClickTime, doubleClickKey, speed, result,
                 "setDoubleClickSpeed Failed");
}

uint PointerSettings::getDoubleClickSpeed() const
{
    return readPosition(doubleClickKey);
}

int PointerSettings::pointerNote(int setting) const
{
    // An index outside 0..2 is answered without touching refused_.
    if (setting < 0 || setting > 2)
        return OnlyInDesktopSettings;
    // A refusal takes precedence over whatever availability the desktop reports.
    if (refused_[setting])
        return Refused;
    if (!system_)
        return OnlyInDesktopSettings;
    // Availability values 0..2 equal the Note values Settable, NotOnThisDesktop and
    // OnlyInDesktopSettings.
    return int(system_->availability(Setting(setting)));
}

void PointerSettings::setAcceleration(bool acceleration)
{
    // Short-circuit evaluation: without a system, the failure is logged and nothing is called.
    if (!system_ || !system_->setAcceleration(acceleration))
        qDebug("setAcceleration Failed");
}

bool PointerSettings::getAcceleration() const
{
    const std::optional<bool> enabled = system_ ? system_->acceleration() : std::nullopt;
    if (!enabled)
        qDebug("getAcceleration Failed");
    // An unreadable desktop setting reads as acceleration off.
    return enabled.value_or(false);
}

bool PointerSettings::getScrollPinSwap() const
{
    return profile_.read ? profile_.read(scrollSwapKey).toBool() : false;
}

void PointerSettings::writePosition(const QString& key, uint position)
{
    if (profile_.write)
        profile_.write(key, position);
}

uint PointerSettings::readPosition(const QString& key) const
{
    // A missing key gives an invalid variant, and non-numeric text also converts to 0.
    return profile_.read ? profile_.read(key).toUInt() : 0;
}

} // namespace r8
