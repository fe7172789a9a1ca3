// The key page's state without a scene: positions loaded and reset, the left-button guard and
// how macro files are bound to the mouse's twelve slots.
#include "key_page_model.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QList<int> macro(int mode, int slot)
{
    return {9, mode, slot + 1, 0};
}

const QList<int> kEmpty{0, 0, 0, 0};

// Files "m0".."m<n-1>", none holding a slot.
void addFiles(KeyPageModel& model, int n, const QVariantList& configs = {})
{
    QStringList names;
    QVariantList all = configs;
    for (int i = 0; i < n; ++i) {
        names << QStringLiteral("m%1").arg(i);
        if (i >= configs.size())
            all << QVariant(QVariantList{-1, 1});
    }
    model.setMacroFiles(names, all);
}

} // namespace

class KeyPageModelTest : public QObject {
    Q_OBJECT

private slots:
    // Twelve files fill slots 1 to 12 in order; a thirteenth finds none and leaves its
    // position empty.
    void slotsFillFromFirstToLast()
    {
        KeyPageModel model;
        addFiles(model, 13);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(model.assignMacro(i + 1, i, 0, 1), i);
            QCOMPARE(model.position(i + 1), macro(0, i));
        }
        QCOMPARE(model.assignMacro(13, 12, 0, 1), -1);
        QCOMPARE(model.position(13), kEmpty);
        QCOMPARE(model.macroSlotOf(12), -1);
        QCOMPARE(model.macroFileOfSlot(11), 11);
        QVERIFY(model.releaseStaleMacros().isEmpty());

        // A freed slot in the middle is the one the next file takes.
        QVERIFY(model.releaseMacro(6));
        QCOMPARE(model.releaseStaleMacros(), QStringList{"m5"});
        QCOMPARE(model.macroSlotOf(5), -1);
        QCOMPARE(model.assignMacro(13, 12, 2, 1), 5);
        QCOMPARE(model.position(13), macro(2, 5));
    }

    // A file keeps the slot it holds, also the last one, and another mode keeps it too.
    void fileKeepsItsSlot()
    {
        KeyPageModel model;
        addFiles(model, 2, QVariantList{QVariant(QVariantList{"11", "300"})});
        QCOMPARE(model.macroFileOfSlot(11), 0);
        QCOMPARE(model.macroCountOf(0), 300);
        QCOMPARE(model.assignMacro(4, 0, 0, 300), 11);
        QCOMPARE(model.position(4), macro(0, 11));
        QCOMPARE(model.assignMacro(4, 0, 1, 300), 11);
        QCOMPARE(model.position(4), macro(1, 11));
        QVERIFY(model.releaseStaleMacros().isEmpty());
        QCOMPARE(model.assignMacro(5, 1, 0, 1), 0);
    }

    // Another file on a position frees the old file's slot, which the new file takes.
    void reassigningAKeyFreesItsSlot()
    {
        KeyPageModel model;
        addFiles(model, 3);
        QCOMPARE(model.assignMacro(2, 0, 0, 1), 0);
        QCOMPARE(model.assignMacro(3, 1, 0, 1), 1);
        QCOMPARE(model.assignMacro(2, 2, 0, 1), 0);
        // The page reads the files again before it asks: the back end still gives m0 slot 0.
        model.setMacroFiles({"m0", "m1", "m2"},
                            {QVariant(QVariantList{0, 1}), QVariant(QVariantList{1, 1}),
                             QVariant(QVariantList{0, 1})});
        QCOMPARE(model.releaseStaleMacros(), QStringList{"m0"});
        QCOMPARE(model.macroFileOfSlot(0), 2);
        QCOMPARE(model.macroSlotOf(1), 1);

        // Giving up the macro frees the slot; a position without one has nothing to give up.
        QVERIFY(model.releaseMacro(3));
        QCOMPARE(model.position(3), kEmpty);
        QCOMPARE(model.releaseStaleMacros(), QStringList{"m1"});
        QVERIFY(!model.releaseMacro(0));
        QCOMPARE(model.position(0), (QList<int>{1, 0, 0xF0, 0}));
    }

    // Stored configs as the back end gives them: damaged ones bind nothing, a slot past the
    // last is no slot (and is given up), counts stay within 0..65535.
    void storedConfigs()
    {
        KeyPageModel model;
        model.setMacroFiles({"bad", "short", "far", "big", "negative"},
                            {QVariantList{"x", "1"}, QVariantList{"3"}, QVariantList{12, 4},
                             QVariantList{-1, 70000}, QVariantList{-1, -5}});
        QCOMPARE(model.macroFiles().size(), 5);
        QCOMPARE(model.assignMacro(2, 0, 0, 1), -1);
        QCOMPARE(model.position(2), kEmpty);
        QCOMPARE(model.assignMacro(2, 1, 0, 1), -1);
        QCOMPARE(model.macroFileOfSlot(12), -1);
        QCOMPARE(model.releaseStaleMacros(), QStringList{"far"});
        QCOMPARE(model.macroCountOf(3), 65535);
        QCOMPARE(model.macroCountOf(4), 0);
        QCOMPARE(model.assignMacro(2, 3, 0, 65536), 0);
        QCOMPARE(model.macroCountOf(3), 65535);
        // A mode or file outside the lists binds nothing.
        QCOMPARE(model.assignMacro(3, 4, 3, 1), -1);
        QCOMPARE(model.position(3), kEmpty);
        QCOMPARE(model.assignMacro(3, 5, 0, 1), -1);
        QCOMPARE(model.assignMacro(16, 4, 0, 1), -1);
    }

    void loadAndReset()
    {
        KeyPageModel model;
        QSignalSpy unsaved(&model, &KeyPageModel::unsavedChanged);
        QVariantList defaults;
        for (int i = 0; i < 64; ++i)
            defaults << QString::number(i % 4 == 0 ? 4 : (i % 4 == 2 ? 1 : 0));
        defaults[8] = QStringLiteral("?");
        model.loadDefaults(defaults);
        QCOMPARE(model.defaultMatrix().at(0).value<QList<int>>(), (QList<int>{4, 0, 1, 0}));
        QCOMPARE(model.defaultMatrix().at(2).value<QList<int>>(), (QList<int>{1, 0, 0xF2, 0}));

        model.loadPosition(5, {"3", "0", "300", "1"});
        QCOMPARE(model.position(5), (QList<int>{3, 0, 44, 1}));
        model.loadPosition(6, {"3"});
        QCOMPARE(model.position(6), (QList<int>{4, 0, 1, 0}));
        QVERIFY(!model.unsaved());

        model.setPosition(6, {0x0A, 0xF0, 10, 255});
        QVERIFY(model.unsaved());
        model.setPosition(6, {1, 2, 3});
        model.setPosition(16, {1, 2, 3, 4});
        model.setPosition(-1, {1, 2, 3, 4});
        QCOMPARE(model.position(6), (QList<int>{0x0A, 0xF0, 10, 255}));
        QVERIFY(model.position(16).isEmpty());
        QCOMPARE(model.bytes().mid(24, 4), (QList<int>{0x0A, 0xF0, 10, 255}));
        QCOMPARE(model.bytes().size(), 64);

        model.setUnsaved(false);
        model.resetPosition(6);
        QCOMPARE(model.position(6), (QList<int>{4, 0, 1, 0}));
        QVERIFY(model.unsaved());
        model.resetAll();
        QCOMPARE(model.matrix(), model.defaultMatrix());
        QCOMPARE(unsaved.count(), 3);
    }

    // Only the last left button the key list offers asks before it changes.
    void leftButtonGuard()
    {
        KeyPageModel model;
        QVERIFY(model.isLastLeftButton(0));
        QVERIFY(!model.isLastLeftButton(1));
        model.setPosition(8, {1, 0, 0xF0, 0});
        QVERIFY(!model.isLastLeftButton(0));
        // Position 12 is not in this list: its left button does not count.
        model.setPosition(8, {0, 0, 0, 0});
        model.setPosition(12, {1, 0, 0xF0, 0});
        QVERIFY(model.isLastLeftButton(0));
        model.setLayout({"A", "", "", "", "", "", "", "", "", "", "", "", "L"});
        QCOMPARE(model.mapping(), (QList<int>{0, 12}));
        QCOMPARE(model.indexOfPosition(12), 1);
        QCOMPARE(model.positionAt(1), 12);
        QCOMPARE(model.positionAt(2), -1);
        QVERIFY(!model.isLastLeftButton(0));
        QVERIFY(!model.isLastLeftButton(-1));
    }
};

QTEST_GUILESS_MAIN(KeyPageModelTest)
#include "tst_key_page_model.moc"
