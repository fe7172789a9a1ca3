#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The key-function codes for the key page: what an entry shows and the entry each choice makes.
// A thin typed face of the encodings library; an encoder given a choice outside its list
// returns an empty list, which the page's model does not store.
class KeyCodes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int macroSlots READ macroSlots CONSTANT)
    Q_PROPERTY(int maxMacroCount READ maxMacroCount CONSTANT)
    Q_PROPERTY(int fireSpeedSteps READ fireSpeedSteps CONSTANT)
    Q_PROPERTY(int defaultFireSpeedStep READ defaultFireSpeedStep CONSTANT)
    Q_PROPERTY(int defaultFireCount READ defaultFireCount CONSTANT)
    Q_PROPERTY(int maxFireCount READ maxFireCount CONSTANT)

public:
    // The key page's first list, in list order.
    enum Category {
        CategoryNone = -1,
        CategoryKeyboard = 0,
        CategoryMouse,
        CategoryMedia,
        CategoryCombo,
        CategoryMacro,
        CategoryFire,
        CategoryGun,
    };
    Q_ENUM(Category)

    using QObject::QObject;

    static int macroSlots();
    static int maxMacroCount();
    static int fireSpeedSteps();
    static int defaultFireSpeedStep();
    static int defaultFireCount();
    static int maxFireCount();

    // The fields the page shows for four bytes: category, key, modifierIndex, key1, key2,
    // mouseIndex, mediaIndex, macroSlot, macroMode, fireSource, fireButtonIndex, fireKey,
    // speedStep, fireCount, gunIndex. Other than four bytes show as no category.
    Q_INVOKABLE static QVariantMap decode(const QList<int>& bytes);
    Q_INVOKABLE static QList<int> keyboardCode(int usbCode);
    Q_INVOKABLE static QList<int> mouseCode(int index);
    Q_INVOKABLE static QList<int> mediaCode(int index);
    Q_INVOKABLE static QList<int> comboCode(int modifierIndex, int key1, int key2);
    Q_INVOKABLE static QList<int> macroCode(int mode, int slot);
    Q_INVOKABLE static QList<int> fireCode(int code, int speedStep, int count);
    Q_INVOKABLE static QList<int> gunCode(int index);
    // The byte of an entry of the rapid-fire button list; 0 outside it.
    Q_INVOKABLE static int fireButtonCode(int index);
    Q_INVOKABLE static int speedValue(int step);
    Q_INVOKABLE static int speedStep(int value);
    Q_INVOKABLE static bool isLeftButton(const QList<int>& bytes);
    // {names, mapping} of the key-position list for the product's layout names.
    Q_INVOKABLE static QVariantMap keyPositions(const QStringList& layoutNames);
};
