/*
 * Tests r8::SoundBoard through a player factory that hands the board FakePlayer objects, each
 * recording the setSource, play and clear calls made on one channel. init builds a fresh board for
 * every test; its factory stores each player it makes in players and aborts on a second player for
 * a channel, and its output check reads audioOutput. Tests play sounds by index and compare every
 * channel's log at once with sequences built by none, played and replayed. FakePlayer::end raises
 * finished by hand, which drives what the board does after a sound ends.
 */
#include "sound_board.h"

#include <QtTest>

namespace {

// Records what the board asks of a channel.
class FakePlayer : public r8::SoundPlayer {
public:
    using SoundPlayer::SoundPlayer;
    // Calls in order, with each source cut to its file name so expectations do not depend on the
    // media folder.
    QStringList log;
    void setSource(const QUrl& source) override { log.append("source " + source.fileName()); }
    void play() override { log.append("play"); }
    void clear() override { log.append("clear"); }
    // Emits the base class's finished signal as a player does when its sound ends; tests call it
    // to trigger the board's follow-up.
    void end() { emit finished(); }
};

} // namespace

class TestSoundBoard : public QObject {
    Q_OBJECT

    QList<FakePlayer*> players; // by channel; null until the board makes the channel's player
    // Read by the board's output check; noAudioOutputMakesNoPlayer sets it false to see that no
    // player is made meanwhile.
    bool audioOutput = true;
    std::unique_ptr<r8::SoundBoard> board;

    // One log per channel in channel order, with an empty list for a channel that has no player
    // yet, so the whole board is checked with one QCOMPARE.
    QList<QStringList> logs() const
    {
        QList<QStringList> all;
        for (FakePlayer* p : players)
            all.append(p ? p->log : QStringList());
        return all;
    }

    // Empties the logs but keeps the players, so a test can set a state up and then check only
    // what follows.
    void clearLogs()
    {
        for (FakePlayer* p : players)
            if (p)
                p->log.clear();
    }

    static const QStringList none() { return {}; }
    static QStringList played(const QString& file) { return {"source " + file, "play"}; }
    // The sequence channels 1 to 4 show on every play, a clear before the new source; channel 0's
    // first play of the tune shows no clear.
    static QStringList replayed(const QString& file) { return {"clear", "source " + file, "play"}; }

private slots:
    void init()
    {
        // One null slot per channel; the factory indexes this list by channel, so it must be as
        // long as the board's channel count.
        players = QList<FakePlayer*>(r8::SoundBoard::channelCount, nullptr);
        audioOutput = true;
        board = std::make_unique<r8::SoundBoard>(
            [this](int channel, QObject* parent) {
                // A channel's player is made once.
                if (players[channel])
                    qFatal("second player for channel %d", channel);
                // Made with the parent the board passes, so Qt deletes it with that parent;
                // players keeps a non-owning pointer.
                players[channel] = new FakePlayer(parent);
                return players[channel];
            },
            "media", nullptr, [this] { return audioOutput; });
        // Players are made when their sound first plays.
        QCOMPARE(players, QList<FakePlayer*>(r8::SoundBoard::channelCount, nullptr));
    }

    // Index n plays file 0n on channel n: for example index 2 logs clear, source 02.wav, play on
    // channel 2 and nothing elsewhere; index 0 starts the tune without a clear, and indices past 4
    // play nothing.
    void playIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<QStringList>>("expected");
        QTest::newRow("0: the tune, from its start")
            << 0 << QList<QStringList>{played("00.mp3"), none(), none(), none(), none()};
        QTest::newRow("1: start-up")
            << 1 << QList<QStringList>{none(), replayed("01.wav"), none(), none(), none()};
        QTest::newRow("2: page switch")
            << 2 << QList<QStringList>{none(), none(), replayed("02.wav"), none(), none()};
        QTest::newRow("3: logo") << 3
                                 << QList<QStringList>{none(), none(), none(), replayed("03.wav"),
                                                       none()};
        QTest::newRow("4: click") << 4
                                  << QList<QStringList>{none(), none(), none(), none(),
                                                        replayed("04.wav")};
        const QList<QStringList> silence{none(), none(), none(), none(), none()};
        QTest::newRow("5: no such sound") << 5 << silence;
        QTest::newRow("255: no such sound") << 255 << silence;
    }

    void playIndex()
    {
        QFETCH(int, index);
        QFETCH(QList<QStringList>, expected);
        // The uchar cast lets the 255 row reach the top of the byte range.
        board->playMedia_Index(uchar(index));
        QCOMPARE(logs(), expected);
    }

    // With the tune already on channel 0, two clicks in a row give two full clear, source, play
    // sequences on channel 4, so a repeated click restarts the sound and leaves the tune's channel
    // untouched.
    void quickClicksRestartTheClickOnly()
    {
        board->playMedia_Index(0);
        clearLogs();
        board->playMedia_Index(4);
        board->playMedia_Index(4);
        QCOMPARE(logs(), (QList<QStringList>{none(), none(), none(), none(),
                                             replayed("04.wav") + replayed("04.wav")}));
    }

    // The end of the start-up sound (index 1) starts the tune on channel 0, and each end of the
    // tune plays it again: two ends make three plays in all.
    void tuneFollowsStartUpAndLoops()
    {
        board->playMedia_Index(1);
        clearLogs();
        // Channel 1 has a player because index 1 was played; clearLogs keeps it.
        players[1]->end();
        QCOMPARE(players[0]->log, played("00.mp3"));
        players[0]->end();
        players[0]->end();
        QCOMPARE(players[0]->log, played("00.mp3") + played("00.mp3") + played("00.mp3"));
        for (int i : {2, 3, 4}) {
            board->playMedia_Index(uchar(i));
            players[i]->end();
        }
        // Six entries are the three source and play pairs; had an end on channel 2, 3 or 4
        // restarted the tune, the count would be higher.
        QCOMPARE(players[0]->log.size(), 6);
    }

    // While audio is disabled, indices 0 to 4 log nothing, yet the tune still starts from the
    // pending start-up end and from playMedia_Background; once enabled again, an ordinary sound
    // plays as before.
    void disabledPlaysNothingButThePendingTune()
    {
        board->playMedia_Index(1);
        clearLogs();
        board->setEnableAudio(false);
        QVERIFY(!board->isAudioEnabled());
        for (int i = 0; i < 5; ++i)
            board->playMedia_Index(uchar(i));
        QCOMPARE(logs(), (QList<QStringList>{none(), none(), none(), none(), none()}));
        // An end of the start-up sound that was still pending starts the tune all the same.
        players[1]->end();
        QCOMPARE(players[0]->log, played("00.mp3"));
        clearLogs();
        board->playMedia_Background();
        QCOMPARE(players[0]->log, played("00.mp3"));

        board->setEnableAudio(true);
        clearLogs();
        board->playMedia_Index(2);
        // Channel 2's player is made here, on its first play with audio enabled.
        QCOMPARE(players[2]->log, replayed("02.wav"));
    }

    // Channels 0, 1 and 4 have played, so clearAllMedia logs one clear on each and none on 2 and
    // 3.
    void clearStopsEveryChannel()
    {
        board->playMedia_Index(1);
        board->playMedia_Index(0);
        board->playMedia_Index(4);
        clearLogs();
        board->clearAllMedia();
        // Channels that never played have no player and nothing to stop.
        QCOMPARE(logs(), (QList<QStringList>{{"clear"}, {"clear"}, none(), none(), {"clear"}}));
    }

    // With the output check answering false, no play, background or clear call makes a player and
    // board->player(0) stays null; once it answers true, the next sound makes a player and
    // board->player(4) is the very object the factory returned.
    void noAudioOutputMakesNoPlayer()
    {
        audioOutput = false;
        for (int i = 0; i < 5; ++i)
            board->playMedia_Index(uchar(i));
        board->playMedia_Background();
        board->clearAllMedia();
        QCOMPARE(players, QList<FakePlayer*>(r8::SoundBoard::channelCount, nullptr));
        QVERIFY(!board->player(0));

        // An output that appears later is used from the next sound on.
        audioOutput = true;
        board->playMedia_Index(4);
        QCOMPARE(logs(), (QList<QStringList>{none(), none(), none(), none(), replayed("04.wav")}));
        QCOMPARE(board->player(4), players[4]);
    }

    void sourcesLieInTheMediaFolder()
    {
        // Resolved against the working directory when played (the program's own folder).
        QTemporaryDir folder;
        // Restored right after playing, before the compare can fail and return, so later tests and
        // the removal of the temporary folder do not run inside it.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        QUrl seen;
        // Stores the last source in the test's local through a reference, since the board makes
        // its players itself.
        class UrlPlayer : public r8::SoundPlayer {
        public:
            UrlPlayer(QObject* p, QUrl& seen) : SoundPlayer(p), seen_(seen) {}
            void setSource(const QUrl& s) override { seen_ = s; }
            void play() override {}
            void clear() override {}
            QUrl& seen_;
        };
        // The factory ignores the channel; seen is declared before real, so the reference stays
        // valid as long as the board lives.
        r8::SoundBoard real([&](int, QObject* p) { return new UrlPlayer(p, seen); },
                            "./modules/media", nullptr, [] { return true; });
        real.playMedia_Index(3);
        QDir::setCurrent(previous);
        // canonicalPath keeps the expected URL equal to the resolved one when the temporary path
        // runs through a symbolic link.
        QCOMPARE(seen, QUrl::fromLocalFile(QDir(folder.path()).canonicalPath() +
                                           "/modules/media/03.wav"));
    }
};

// A QCoreApplication-based main, enough for signals and QObject parents without a GUI.
QTEST_GUILESS_MAIN(TestSoundBoard)
#include "tst_sound_board.moc"
