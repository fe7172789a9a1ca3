/*
 * Exposes the encodings library's macro step helpers to QML as static calls, plus the delay limits
 * as constants. value and command each split the same step string, so a caller that needs both
 * splits it twice. pastedStep and scrapbookAfterPaste each run the same paste on their arguments,
 * so the page should call both with the scrapbook as it was before the paste and only then store
 * the new scrapbook; otherwise the second call sees an already-changed scrapbook. The three limits
 * are const members read through MEMBER, which CONSTANT requires not to change.
 */
#pragma once

#include "macro_steps.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The macro step strings for the scene: building, splitting and the delay field's rules.
class MacroStepsSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MacroSteps)
    QML_SINGLETON

    Q_PROPERTY(int minDelay MEMBER minDelay CONSTANT)
    Q_PROPERTY(int maxDelay MEMBER maxDelay CONSTANT)
    Q_PROPERTY(int maxDelayDigits MEMBER maxDelayDigits CONSTANT)

public:
    using QObject::QObject;

    // The value and the ten-character command of a step.
    Q_INVOKABLE static QString value(const QString& step)
    {
        return r8::encodings::macro::split(step).value;
    }
    Q_INVOKABLE static QString command(const QString& step)
    {
        return r8::encodings::macro::split(step).command;
    }
    Q_INVOKABLE static QStringList keySteps(const QString& name)
    {
        return r8::encodings::macro::keySteps(name);
    }
    Q_INVOKABLE static QString delayStep(int ms) { return r8::encodings::macro::delayStep(ms); }
    Q_INVOKABLE static QString recordedStep(bool isDown, const QString& name)
    {
        return r8::encodings::macro::recordedStep(isDown, name);
    }
    Q_INVOKABLE static bool acceptsDelayText(const QString& text)
    {
        return r8::encodings::macro::acceptsDelayText(text);
    }
    Q_INVOKABLE static int committedDelay(const QString& text)
    {
        return r8::encodings::macro::committedDelay(text);
    }
    Q_INVOKABLE static int insertionIndex(int selected, int count)
    {
        return r8::encodings::macro::insertionIndex(selected, count);
    }
    // What a paste inserts (empty for nothing) ...
    Q_INVOKABLE static QString pastedStep(const QString& scrapbook, bool isUnlimitedCopy)
    {
        // Only the inserted step is kept from the paste result; scrapbookAfterPaste repeats the
        // paste for the scrapbook half.
        return r8::encodings::macro::paste(scrapbook, isUnlimitedCopy).step;
    }
    // ... and what the scrapbook holds afterwards.
    Q_INVOKABLE static QString scrapbookAfterPaste(const QString& scrapbook, bool isUnlimitedCopy)
    {
        return r8::encodings::macro::paste(scrapbook, isUnlimitedCopy).scrapbook;
    }

private:
    const int minDelay = r8::encodings::macro::kMinDelay;
    const int maxDelay = r8::encodings::macro::kMaxDelay;
    const int maxDelayDigits = r8::encodings::macro::kMaxDelayDigits;
};
