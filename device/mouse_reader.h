#pragma once

#include <QList>
#include <QString>

#include <optional>

class Hid_Thread;

// The mouse's read commands for r8ctl, each telling whether the mouse really answered; the
// first one that did not is named by failure().
namespace r8 {

struct FunctionOptions {
    int sensorType;
    int option1;
    int option2;
};

struct DpiSet {
    int stages;       // how many the mouse offers (1..8)
    QList<int> codes; // stages 1..8
};

struct LedEffect {
    int effect;
    int option1;
    int option2;
};

class MouseReader {
public:
    explicit MouseReader(Hid_Thread& hid);

    std::optional<FunctionOptions> options(); // 83H
    std::optional<int> rateByte();            // 81H
    std::optional<DpiSet> dpiSet();           // 91H
    std::optional<int> stage();               // 8BH
    std::optional<bool> logoLedWorks();       // 87H, type 0
    std::optional<LedEffect> ledEffect();     // 8DH
    // 90H: 24 bytes for types 0 and 1; type 2 as its 8 palette numbers.
    std::optional<QList<int>> colors(int type);
    std::optional<QList<int>> keyMatrix();     // 92H, page 1
    std::optional<QList<int>> macro(int slot); // 93H, slot 1..12

    // The first failure in the user's words, and its protocol detail ("command 91H").
    QString failure() const { return failed; }
    QString failureDetail() const { return detail; }

private:
    template <typename T> std::optional<T> answered(bool ok, T value, int code);

    Hid_Thread& hid;
    QString failed;
    QString detail;
    int ioBefore = 0; // the link's failed reads and writes before the first command
};

} // namespace r8
