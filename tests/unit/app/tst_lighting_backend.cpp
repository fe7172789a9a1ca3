// The lighting and sensor pages' C++ side without a scene: the lighting choice taken from
// stored configs (damaged ones included) and turned into the effect command's bytes, and the
// DPI singleton's reading of the scene's values (numbers, number texts, words).
#include "dpi_codes.h"
#include "light_effects.h"
#include "lighting_model.h"

#include <QSignalSpy>
#include <QTest>

class LightingBackendTest : public QObject {
    Q_OBJECT

private slots:
    void loadConfigs_data()
    {
        QTest::addColumn<QVariantList>("configs");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QVariantList>("shown");   // effect, brightness, speed
        QTest::addColumn<QVariantList>("command"); // effect, option1, option2
        // The model starts at OFF, brightness 7, speed 4.
        QTest::newRow("neon fastest")
            << QVariantList{3, 0, 7} << true << QVariantList{3, 0, 7} << QVariantList{3, 30, 2};
        QTest::newRow("texts, as a profile file gives them")
            << QVariantList{"1", "0", "7"} << true << QVariantList{1, 0, 7}
            << QVariantList{1, 1, 2};
        QTest::newRow("breathing slowest")
            << QVariantList{2, 7, 0} << true << QVariantList{2, 7, 0} << QVariantList{2, 5, 2};
        QTest::newRow("effect no mouse has: OFF with its brightness")
            << QVariantList{9, 3, 5} << true << QVariantList{0, 3, 5} << QVariantList{0, 3, 2};
        QTest::newRow("effect a word: OFF")
            << QVariantList{"x", 3, 5} << true << QVariantList{0, 3, 5} << QVariantList{0, 3, 2};
        QTest::newRow("steps past the ends")
            << QVariantList{1, 12, -4} << true << QVariantList{1, 7, 0} << QVariantList{1, 10, 2};
        QTest::newRow("a step a word keeps the current")
            << QVariantList{3, "x", "y"} << true << QVariantList{3, 7, 4} << QVariantList{3, 18, 2};
        QTest::newRow("two values: nothing taken")
            << QVariantList{3, 0} << false << QVariantList{0, 7, 4} << QVariantList{0, 7, 2};
        QTest::newRow("none: nothing taken")
            << QVariantList{} << false << QVariantList{0, 7, 4} << QVariantList{0, 7, 2};
    }

    void loadConfigs()
    {
        QFETCH(QVariantList, configs);
        QFETCH(bool, taken);
        QFETCH(QVariantList, shown);
        QFETCH(QVariantList, command);
        LightingModel model;
        QSignalSpy changes(&model, &LightingModel::choiceChanged);
        QCOMPARE(model.load(configs), taken);
        QCOMPARE((QVariantList{model.effect(), model.brightnessStep(), model.speedStep()}), shown);
        QCOMPARE(model.configs(), shown);
        QCOMPARE((QVariantList{model.effect(), model.option1(), model.option2()}), command);
        QCOMPARE(changes.isEmpty(), shown == (QVariantList{0, 7, 4}));
    }

    // The user's choices and the reset: each effect wakes its slider; a step outside the
    // slider is its nearest end.
    void choices()
    {
        LightingModel model;
        model.setEffect(1);
        QVERIFY(model.usesBrightness() && !model.usesSpeed());
        model.setBrightnessStep(9);
        QCOMPARE(model.option1(), 10);
        model.setEffect(3);
        QVERIFY(!model.usesBrightness() && model.usesSpeed());
        model.setSpeedStep(-1);
        QCOMPARE(model.option1(), 1);
        model.setEffect(-2);
        QCOMPARE(model.effect(), 0);
        QVERIFY(!model.usesBrightness() && !model.usesSpeed());
        model.reset();
        QCOMPARE(model.configs(), (QVariantList{2, 7, 7}));
        QCOMPARE(model.option1(), 1);
    }

    void dpiCodesReadSceneValues()
    {
        DpiCodes dpi;
        QCOMPARE(dpi.fitStages(0, {"250", 4000, 0, "0", 500, 0, 0, 0}),
                 (QVariantList{250, 4000, 0, 0, 500, 0, 0, 0}));
        // A word is no stage that is off: the list gives way to the defaults.
        QCOMPARE(dpi.fitStages(0, {"x", 4000, 0, 0, 500, 0, 0, 0}), dpi.defaultStages(0));
        QCOMPARE(dpi.encodeStages(3, {"x", 10000}),
                 (QVariantList{0x80, 0x71, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
        QCOMPARE(dpi.stageCount(QVariant(4)), 4);
        QCOMPARE(dpi.stageCount(QVariant("x")), 8);
        QCOMPARE(dpi.stageCount(QVariant()), 8);
        QCOMPARE(dpi.menuLength(), 18); // the 3325's: off and 17 values
        const QVariantList entries = dpi.menuEntries(2);
        QCOMPARE(entries.size(), 18);
        QCOMPARE(entries.mid(0, 12), dpi.menuValues(2) + QVariantList{0});
        QCOMPARE(dpi.menuEntries(7), QVariantList(18, 0));
        QCOMPARE(dpi.decode(3, 0x171), 10000); // only the low byte is a code
    }

    void fixedColors()
    {
        LightEffects effects;
        QCOMPARE(effects.fixedColor(7), QColor(255, 127, 0));
        QCOMPARE(effects.fixedColor(12), QColor(255, 127, 0));
        QCOMPARE(effects.fixedColor(-1), QColor(255, 0, 0));
        const QVariantList flat = effects.fixedColorsFlat();
        QCOMPARE(flat.size(), 24);
        QCOMPARE(flat.mid(9, 3), (QVariantList{255, 0, 255}));
    }
};

QTEST_GUILESS_MAIN(LightingBackendTest)
#include "tst_lighting_backend.moc"
