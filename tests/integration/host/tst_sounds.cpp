#include "channel_sound_player.h"
#include "sound_board.h"
#include "sound_output_loader.h"
#include "sound_server_probe.h"

#include <QAudioDecoder>
#include <QSignalSpy>
#include <QtTest>

// The shipped sound files, the sound plugin as the program loads it, and the board on its
// real Qt Multimedia players. The tests run with no sound device: the players must stay quiet,
// never block and never crash.
class TestSounds : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString previousDir;
    r8::SoundOutput* output = nullptr;

    r8::SoundBoard::PlayerFactory realPlayers()
    {
        return [this](int, QObject* parent) { return new r8::ChannelSoundPlayer(*output, parent); };
    }

private slots:
    void initTestCase()
    {
        // The build's plugin, found the way the program finds it beside itself.
        output = r8::loadSoundOutput({QStringLiteral(R8_STAGE_DIR "/plugins")});
        QVERIFY(output != nullptr);
        // A program folder of its own, with the shipped sounds in modules/media.
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkpath("modules/media"));
        for (int i = 0; i < r8::SoundBoard::channelCount; ++i) {
            const QString name = r8::SoundBoard::fileName(i);
            QVERIFY(QFile::copy(QStringLiteral(R8_MEDIA_DIR "/") + name,
                                work.filePath("modules/media/" + name)));
        }
        previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
    }

    void cleanupTestCase() { QDir::setCurrent(previousDir); }

    void shippedFilesDecode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        QTest::newRow("00.mp3 tune") << 0 << 5000 << 20000;
        QTest::newRow("01.wav start-up") << 1 << 300 << 3000;
        QTest::newRow("02.wav page switch") << 2 << 50 << 1000;
        QTest::newRow("03.wav logo") << 3 << 100 << 2000;
        QTest::newRow("04.wav click") << 4 << 10 << 300;
    }

    // Each file is real, audible audio of a sensible length.
    void shippedFilesDecode()
    {
        QFETCH(int, index);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        const QString path =
            QDir::current().absoluteFilePath("modules/media/" + r8::SoundBoard::fileName(index));
        QVERIFY(QFileInfo(path).size() < 200 * 1024);

        QAudioDecoder decoder;
        qint64 lastEndUs = 0;
        double peak = 0;
        connect(&decoder, &QAudioDecoder::bufferReady, this, [&] {
            const QAudioBuffer buffer = decoder.read();
            lastEndUs = buffer.startTime() + buffer.duration();
            const QAudioFormat format = buffer.format();
            for (qsizetype frame = 0; frame < buffer.frameCount(); ++frame)
                peak = std::max(peak,
                                double(std::abs(format.normalizedSampleValue(
                                    buffer.constData<char>() + frame * format.bytesPerFrame()))));
        });
        QSignalSpy finished(&decoder, &QAudioDecoder::finished);
        QSignalSpy failed(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error));
        decoder.setSource(QUrl::fromLocalFile(path));
        decoder.start();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !failed.isEmpty(), 20000);
        QVERIFY2(failed.isEmpty(), qPrintable(decoder.errorString()));
        QVERIFY2(lastEndUs >= minMs * 1000 && lastEndUs <= maxMs * 1000,
                 qPrintable(QString::number(lastEndUs / 1000)));
        QVERIFY2(peak > 0.1 && peak < 1.0, qPrintable(QString::number(peak)));
    }

    // The start-up sound leads into the tune on the real players too (made as if an audio
    // output existed); a cleared channel reports no end.
    void boardOnRealPlayers()
    {
        r8::SoundBoard board(realPlayers(), "./modules/media", nullptr, [] { return true; });
        board.playMedia_Index(4);
        board.playMedia_Index(1);
        QSignalSpy startUpEnded(board.player(1), &r8::SoundPlayer::finished);
        QSignalSpy clickEnded(board.player(4), &r8::SoundPlayer::finished);
        board.clearAllMedia();
        board.playMedia_Index(1);
        QTRY_COMPARE_WITH_TIMEOUT(startUpEnded.count(), 1, 20000);
        QTest::qWait(300);
        QCOMPARE(clickEnded.count(), 0);

        for (int round = 0; round < 3; ++round)
            for (int i = 0; i <= 5; ++i)
                board.playMedia_Index(uchar(i));
        board.clearAllMedia();
    }

    void missingFilesStaySilent()
    {
        QTemporaryDir empty;
        r8::SoundBoard board(realPlayers(), "./modules/media", nullptr, [] { return true; });
        QVERIFY(QDir::setCurrent(empty.path()));
        for (int i = 0; i < r8::SoundBoard::channelCount; ++i)
            board.playMedia_Index(uchar(i));
        QSignalSpy ended(board.player(1), &r8::SoundPlayer::finished);
        QTest::qWait(500);
        QCOMPARE(ended.count(), 0);
        board.clearAllMedia();
        QVERIFY(QDir::setCurrent(work.path()));
    }

    // Asked through the plugin: where the system has no audio output (as here, with no sound
    // server) no player is ever made, so nothing runs while the program sits idle.
    void noPlayerWithoutAudioOutput()
    {
        r8::SoundBoard board(realPlayers(), "./modules/media", nullptr,
                             [this] { return output->hasAudioOutput(); });
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < r8::SoundBoard::channelCount; ++i)
                board.playMedia_Index(uchar(i));
        for (int i = 0; i < r8::SoundBoard::channelCount; ++i)
            QCOMPARE(board.player(i) != nullptr, output->hasAudioOutput());
        board.clearAllMedia();
    }

    // The board decides "no output" without the plugin where no place leads to a sound server;
    // where Qt Multimedia finds an output, that decision must not be "no".
    void serverLookupNeverHidesAnOutput()
    {
        QVERIFY2(!output->hasAudioOutput() ||
                     r8::soundServerMayBeReachable(r8::SoundServerPlaces::ofThisProcess()),
                 "Qt Multimedia has an output, yet no sound server was found");
    }

    // Without a loadable plugin the program is silent and says why, once per start.
    void missingOrBrokenPluginIsSilence()
    {
        QTemporaryDir none;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("sound is off: no sound plugin in .*"));
        QCOMPARE(r8::loadSoundOutput({none.path(), none.filePath("absent")}), nullptr);

        QTemporaryDir broken;
        QFile fake(broken.filePath("r8sound.so"));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("not a library");
        fake.close();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("sound is off: the sound plugin .*r8sound.so "
                                                "did not load: .*"));
        // The first folder that holds a plugin decides, as a stale copy would.
        QCOMPARE(r8::loadSoundOutput({broken.path(), QStringLiteral(R8_STAGE_DIR "/plugins")}),
                 nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
