#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace r8 {

class MouseSettings;

// Tells the window what the mouse made of each save: a page's apply or ALL SAVE sends a burst
// of settings, so the read-back waits until the sets have stopped for a moment, then confirms
// them all at once and reports the outcome.
class SaveConfirmation : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last set before the read-back.
    static constexpr int settleMs = 250;

    // Takes the settings' `sent` hook for its lifetime; the settings outlive it.
    explicit SaveConfirmation(MouseSettings& settings, QObject* parent = nullptr);
    ~SaveConfirmation() override;
    SaveConfirmation(const SaveConfirmation&) = delete;
    SaveConfirmation& operator=(const SaveConfirmation&) = delete;

    // Confirms now what was sent so far (before other traffic with the mouse takes its turn).
    void confirmNow();
    bool waiting() const { return timer.isActive(); }

signals:
    // outcome: an r8::SaveOutcome; settings: those the mouse did not take, in the user's words.
    // Not emitted when nothing with a read-back was sent.
    void confirmed(int outcome, const QStringList& settings);

private:
    MouseSettings& settings;
    QTimer timer;
};

} // namespace r8
