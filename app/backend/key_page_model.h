#pragma once

#include "key_function_codes.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The key page's state: the function of each of the 16 key positions, the defaults the resets
// restore, the key-position list and the macro files with the device slots they hold. The page
// loads it from the back end and sends what it returns; the model itself reaches no device.
class KeyPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Key functions chosen but not yet sent.
    Q_PROPERTY(bool unsaved READ unsaved WRITE setUnsaved NOTIFY unsavedChanged)
    // The key-position list: its names and, per entry, its position.
    Q_PROPERTY(QStringList keyNames READ keyNames NOTIFY keyPositionsChanged)
    Q_PROPERTY(QList<int> mapping READ mapping NOTIFY keyPositionsChanged)
    // The positions' entries as [b0, b1, b2, b3] lists.
    Q_PROPERTY(QVariantList defaultMatrix READ defaultMatrix NOTIFY defaultMatrixChanged)
    // Counts every change of a position, so bindings that show one follow it.
    Q_PROPERTY(int revision READ revision NOTIFY matrixChanged)
    // Macro file names, in the back end's order.
    Q_PROPERTY(QStringList macroFiles READ macroFiles NOTIFY macroFilesChanged)

public:
    explicit KeyPageModel(QObject* parent = nullptr);

    bool unsaved() const { return m_unsaved; }
    void setUnsaved(bool unsaved);
    QStringList keyNames() const { return m_keys.names; }
    QList<int> mapping() const { return m_keys.positions; }
    QVariantList defaultMatrix() const;
    int revision() const { return m_revision; }
    QStringList macroFiles() const { return m_macroNames; }

    // ---- positions ----
    // [b0, b1, b2, b3] of a position; empty for a position outside 0..15.
    Q_INVOKABLE QList<int> position(int position) const;
    // Ignored for a position outside 0..15 or other than four bytes; marks the page unsaved.
    Q_INVOKABLE void setPosition(int position, const QList<int>& bytes);
    Q_INVOKABLE QVariantList matrix() const;
    // The 64 bytes to send, position 0 first.
    Q_INVOKABLE QList<int> bytes() const;
    // The stored defaults (64 values); each damaged entry keeps the built-in one.
    Q_INVOKABLE void loadDefaults(const QVariantList& stored);
    // A position as the profile stores it; a damaged entry reads as the position's default.
    // Loading leaves the page saved.
    Q_INVOKABLE void loadPosition(int position, const QVariantList& stored);
    Q_INVOKABLE void resetPosition(int position);
    Q_INVOKABLE void resetAll();

    // ---- key-position list ----
    Q_INVOKABLE void setLayout(const QStringList& layoutNames);
    // The list entry of a position; -1 when the list does not offer it.
    Q_INVOKABLE int indexOfPosition(int position) const;
    // The position of a list entry; -1 outside the list.
    Q_INVOKABLE int positionAt(int index) const;
    // Changing this position asks first: it is the only left button the list offers.
    Q_INVOKABLE bool isLastLeftButton(int position) const;

    // ---- macros ----
    // The macro files and, per file, its stored [slot, count] as the back end gives it.
    Q_INVOKABLE void setMacroFiles(const QStringList& names, const QVariantList& configs);
    // The file holding a device slot; -1 for none.
    Q_INVOKABLE int macroFileOfSlot(int slot) const;
    // A file's device slot (-1 none) and play count (0..65535; 1 when unreadable).
    Q_INVOKABLE int macroSlotOf(int file) const;
    Q_INVOKABLE int macroCountOf(int file) const;
    // Binds a file to a position: the file keeps its slot, or takes the lowest one no position
    // plays. The position first gives up what it did, so it is left empty when every slot is
    // taken. Returns the device slot, -1 when none (nothing to send then).
    Q_INVOKABLE int assignMacro(int position, int file, int mode, int count);
    // A position that plays a macro gives it up (becomes empty); true when it did.
    Q_INVOKABLE bool releaseMacro(int position);
    // Files holding a slot no position plays: they give it up here ([-1, 1]), and the page
    // writes the same to the back end.
    Q_INVOKABLE QStringList releaseStaleMacros();

signals:
    void unsavedChanged();
    void keyPositionsChanged();
    void defaultMatrixChanged();
    void matrixChanged();
    void macroFilesChanged();

private:
    static bool valid(int position);
    // Files other than keep that hold a slot no position plays give it up.
    QStringList releaseStale(int keep);
    void store(int position, const r8::encodings::KeyEntry& entry);

    r8::encodings::KeyMatrix m_matrix;
    r8::encodings::KeyMatrix m_defaults;
    r8::encodings::KeyPositions m_keys;
    QStringList m_macroNames;
    QList<int> m_macroSlots;      // per file as stored; -1 none
    QList<int> m_macroCounts;     // per file
    QList<bool> m_macroReadable;  // per file: its stored config could be read
    QStringList m_pendingRelease; // given up here, not yet told to the page
    int m_revision = 0;
    bool m_unsaved = false;
};
