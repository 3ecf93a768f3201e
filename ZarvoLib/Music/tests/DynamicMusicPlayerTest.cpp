// The level music on the fake platform sound manager: the cross-fade's gains step by step, intro
// then loop, a one-shot, new songs on a playing player, the user's own music, stopping, pausing
// and the secondary music that holds the main one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TestSupport/FakeSoundHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSound/SoundEffect.h"
#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibMusic/DynamicMusicPlayer.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::MixerInstance;
using ZarvoLib::MusicManager;
using ZarvoLib::SongInfo;
using ZarvoLib::Songs;
using ZarvoLib::Audio::DynamicMusicPlayer;
using ZarvoLib::Audio::MusicPlayer;
using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace SoundState = Microsoft::Xna::Framework::Audio::SoundState;

// At this step the half-second fade takes 15 updates, give or take one for rounding.
constexpr float KF_STEP = 1.0f / 30.0f;
// Read by the platform hook that SetUp installs; a global because that lambda captures nothing.
bool gUserMusic = false;

// The four test songs have different volumes, so a volume check also tells which of them is
// sounding.
const SongInfo K_INTRO = {u"../ContentMusic/Audio/Music/Test/intro", 0.6f};
const SongInfo K_LOOP = {u"../ContentMusic/Audio/Music/Test/loop", 0.8f};
const SongInfo K_OTHER_INTRO = {u"../ContentMusic/Audio/Music/Test/other intro", 0.5f};
const SongInfo K_OTHER_LOOP = {u"../ContentMusic/Audio/Music/Test/other loop", 0.4f};

// Drives a player of its own, not the music manager's, but cues still duck through the manager's
// static state. That state is therefore reset on both sides of a test.
class DynamicMusicPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::View::ResetStatics();
        MusicManager::Reset();
        gUserMusic = false;
        HI::IsSystemBackgroundMusicPlayingFunction = [] { return gUserMusic; };
        mMusic.Construct();
    }
    void TearDown() override
    {
        mMusic.Release();
        MusicManager::Reset();
        // The fake hooks still exist here, since fixture members are destroyed after TearDown.
        ZarvoLib::AudioMixer::UpdateRemoveOldInstances();
        HI::IsSystemBackgroundMusicPlayingFunction = nullptr;
        ZarvoLib::View::ResetStatics();
    }
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            mMusic.Update(KF_STEP);
            // Moved on after the update, as EndSound does after it changes a slot's state
            // directly.
            ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
        }
    }
    const MusicPlayer& Player(int index) const { return *mMusic.getPlayer(index); }
    // The platform ends the player's sound.
    static void EndSound(const MusicPlayer& player)
    {
        // A fatal failure leaves this helper only; the calling test goes on.
        ASSERT_NE(player.mpInstance, nullptr);
        TestSupport::FakeSoundHooks::Slot(player.mpInstance->getSound()->getPlatformHandle()).meState =
            SoundState::Stopped;
        ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    }
    // The name of the sound the player's instance plays; empty without one.
    static std::u16string Sounding(const MusicPlayer& player)
    {
        // A paused or stopped instance gives the empty name as well, so an empty result means
        // silence and not a missing instance.
        if (player.mpInstance == nullptr || player.mpInstance->getState() != MixerInstance::E_STATE_PLAYING)
            return u"";
        const int slot = player.mpInstance->getSound()->getPlatformHandle();
        // Goes from the platform handle to the fake's slot, and from the slot's sound number to
        // the name recorded at loading.
        return TestSupport::FakeSounds().maLoads[TestSupport::FakeSoundHooks::Slot(slot).miSound];
    }
    static std::u16string Resource(const SongInfo& song)
    {
        bool streamed = false;
        // Takes the path through the sound class's own conversion, so the result can be compared
        // with the names in the load record.
        const vystl::wstring path = Microsoft::Xna::Framework::Audio::SoundEffect::GetResourcePath(
            vystl::wstring(song.mPath), &streamed);
        return std::u16string(path.begin(), path.end());
    }

    // Declared before the player, so the hooks are made first and destroyed last.
    TestSupport::FakeSoundHooks mHooks;
    DynamicMusicPlayer mMusic;
};

TEST_F(DynamicMusicPlayerTest, PlayStartsTheIntroThenTheLoopAndDucksTheTrack)
{
    mMusic.Play(&K_INTRO, &K_LOOP);
    EXPECT_TRUE(mMusic.getIsPlaying());
    EXPECT_TRUE(MusicManager::mbIsDucked);
    EXPECT_EQ(mMusic.getFadeState(), DynamicMusicPlayer::E_FADE_DONE);
    // One update is enough: a waiting player with an intro starts it at once.
    Step();
    EXPECT_EQ(Sounding(Player(0)), Resource(K_INTRO));
    EXPECT_EQ(Player(0).miState, MusicPlayer::E_STATE_INTRO);
    // The song's 0.6 times gain 1 times music volume 1.
    EXPECT_FLOAT_EQ(Player(0).mpInstance->getVolume(), 0.6f);
    EXPECT_EQ(Player(0).mpInstance->mMixerType, ZarvoLib::AudioDictionary::E_MIXER_DYNAMIC_MUSIC);
    Step(10);
    EXPECT_EQ(Sounding(Player(0)), Resource(K_INTRO)) << "the intro plays to its end";
    EndSound(Player(0));
    // The same update finds the intro ended and starts the loop, so no silent step lies between
    // them.
    Step();
    EXPECT_EQ(Sounding(Player(0)), Resource(K_LOOP)) << "the loop follows the intro's end at once";
    EXPECT_TRUE(Player(0).mpInstance->getIsLooped());
    EXPECT_FLOAT_EQ(Player(0).mpInstance->getVolume(), 0.8f);
    EXPECT_EQ(Sounding(Player(1)), u"") << "the other player is silent";
    // Written straight to the field, so it reaches the level music at the next update: 0.8 times
    // 0.5 is 0.4.
    MusicManager::mfMusicVolume = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(Player(0).mpInstance->getVolume(), 0.4f) << "the music volume scales the song";
}

// One update of 1/30 s into the 0.5 s fade: p = 1/15, the new player at p^(1/4), the old at
// sqrt(1 - sqrt(p)); at the end the new one at 1 and the old one stopped.
TEST_F(DynamicMusicPlayerTest, ACrossFadeMovesTheGainsOnAnEqualPowerCurveAndStopsTheOldPlayer)
{
    mMusic.Play(nullptr, &K_LOOP);
    // Without an intro the first update only enters the intro state, and the second starts the
    // loop.
    Step(2);
    ASSERT_EQ(Sounding(Player(0)), Resource(K_LOOP));
    mMusic.CrossFade(&K_OTHER_INTRO, &K_OTHER_LOOP);
    EXPECT_EQ(mMusic.getCurrentIndex(), 1);
    Step();
    const float p = 1.0f / 15.0f;
    EXPECT_NEAR(Player(1).mfGain, std::pow(p, 0.25f), 1e-4f);
    // The square root of 1/15 is about 0.258; its root is about 0.508, and the root of 1 - 0.258
    // about 0.861.
    EXPECT_NEAR(Player(1).mfGain, 0.51f, 0.005f);
    EXPECT_NEAR(Player(0).mfGain, std::sqrt(1.0f - std::sqrt(p)), 1e-4f);
    EXPECT_NEAR(Player(0).mfGain, 0.86f, 0.005f);
    EXPECT_NEAR(Player(1).mpInstance->getVolume(), 0.5f * Player(1).mfGain, 1e-5f);
    EXPECT_NEAR(Player(0).mpInstance->getVolume(), 0.8f * Player(0).mfGain, 1e-5f);
    float last = Player(1).mfGain;
    // These are updates 2 to 14 of the fade, the last with about 1/30 s left, so the gain still
    // rises strictly.
    for (int i = 0; i < 13; ++i) {
        Step();
        EXPECT_GT(Player(1).mfGain, last) << "rising at step " << i;
        last = Player(1).mfGain;
    }
    // The 15th update brings the time left to about zero; the 16th covers a rounding remainder
    // that would keep the fade going.
    Step(2);
    EXPECT_EQ(mMusic.getFadeState(), DynamicMusicPlayer::E_FADE_DONE);
    EXPECT_EQ(Player(1).mfGain, 1.0f);
    EXPECT_EQ(Player(0).mfGain, 0.0f);
    EXPECT_FALSE(Player(0).mbIsPlaying);
    EXPECT_EQ(Player(0).mpInstance, nullptr) << "the old player's sound is gone";
    // The new intro was never ended by the fake, so it is still the sound after the whole fade.
    EXPECT_EQ(Sounding(Player(1)), Resource(K_OTHER_INTRO));
}

TEST_F(DynamicMusicPlayerTest, TwoCrossFadesGoBackToTheFirstPlayerWhichFadesInFromSilence)
{
    // Construct leaves player 0 current, so the first cross-fade goes to player 1 and the second
    // comes back to 0.
    mMusic.CrossFade(&K_INTRO, &K_LOOP);
    Step();
    mMusic.CrossFade(&K_OTHER_INTRO, &K_OTHER_LOOP);
    EXPECT_EQ(mMusic.getCurrentIndex(), 0);
    // One step had brought the time down to about 0.467 s; the second cue sets it to the full
    // length again.
    EXPECT_FLOAT_EQ(mMusic.getFadeTimeRemaining(), 0.5f) << "the fade starts over";
    Step();
    EXPECT_NEAR(Player(0).mfGain, 0.51f, 0.005f);
    Step();
    EXPECT_EQ(Sounding(Player(0)), Resource(K_OTHER_INTRO));
}

TEST_F(DynamicMusicPlayerTest, PlayDuringACrossFadeEndsItAtOnce)
{
    mMusic.CrossFade(&K_INTRO, &K_LOOP);
    Step(3);
    // Play does not switch players: it restarts player 1, which the cross-fade had made current,
    // and the gains jump to 1 and 0.
    mMusic.Play(&K_OTHER_INTRO, &K_OTHER_LOOP);
    Step();
    EXPECT_EQ(Player(1).mfGain, 1.0f);
    EXPECT_EQ(Player(0).mfGain, 0.0f);
}

TEST_F(DynamicMusicPlayerTest, AOneShotPlaysOnceThenTheMusicIsSilent)
{
    mMusic.CrossFadeToOneShot(&K_LOOP);
    Step(2);
    EXPECT_EQ(Sounding(Player(1)), Resource(K_LOOP));
    EXPECT_FALSE(Player(1).mpInstance->getIsLooped());
    EndSound(Player(1));
    // Twice the length of the fade, so the silence holds after the fade has ended too.
    Step(30);
    EXPECT_EQ(Sounding(Player(1)), u"");
    EXPECT_EQ(Player(1).miState, MusicPlayer::E_STATE_MAIN) << "it stays done until the next cue";
    // This tells whether a cue is in force, not whether sound is heard, so a Stop after an ended
    // one-shot still lifts the duck.
    EXPECT_TRUE(mMusic.getIsPlaying());
}

// New songs given to a playing player: the old sound ends at once, the new cue starts from its
// intro at the second update.
TEST_F(DynamicMusicPlayerTest, NewSongsRestartFromTheirIntroAtThePlayersSecondUpdate)
{
    mMusic.Play(&K_INTRO, &K_LOOP);
    Step();
    EndSound(Player(0));
    Step();
    ASSERT_EQ(Sounding(Player(0)), Resource(K_LOOP));
    // Both songs are loaded by now; an unchanged count after the next cue shows that their sounds
    // were reused.
    const size_t loads = TestSupport::FakeSounds().maLoads.size();
    mMusic.Play(&K_INTRO, &K_LOOP);
    EXPECT_EQ(TestSupport::FakeSounds().maLoads.size(), loads) << "the songs' sounds are kept";
    EXPECT_TRUE(TestSupport::FakeSounds().maFreed.empty());
    // No update has run since the cue: giving the songs ended the old instance itself.
    EXPECT_EQ(Sounding(Player(0)), u"");
    // The player compares playing number 1 with song number 2 and falls back to waiting; the intro
    // starts in the step after.
    Step();
    EXPECT_EQ(Player(0).miState, MusicPlayer::E_STATE_WAITING);
    Step();
    EXPECT_EQ(Sounding(Player(0)), Resource(K_INTRO));
    EXPECT_EQ(Player(0).miPlayingSongId, 2);
}

// Every song the level music plays is loaded once, streamed, ahead of its cues: the timed mode's
// stages and the aftermath's songs then load nothing when they play, and Release frees each once.
TEST_F(DynamicMusicPlayerTest, LoadSongsLoadsEveryLevelSongOnceAndTheCuesLoadNoMore)
{
    mMusic.LoadSongs();
    // The second call finds all ten songs kept and must add no load.
    mMusic.LoadSongs();
    const std::vector<std::u16string> loads = TestSupport::FakeSounds().maLoads;
    ASSERT_EQ(loads.size(), 10u) << "four stages, three loops, the aftermath's intro, loop and clock";
    // A set drops duplicates, so ten names in it mean ten different files.
    EXPECT_EQ(std::set<std::u16string>(loads.begin(), loads.end()).size(), 10u);
    EXPECT_EQ(std::count(TestSupport::FakeSounds().maStreamed.begin(),
                         TestSupport::FakeSounds().maStreamed.end(), true),
              10);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), Resource(Songs::maAftermath[2])), 0)
        << "the level's end sting is a sound of the table, not music";

    // Stops short of the last stage, which has no loop in the list and is played once further
    // down.
    for (int stage = 0; stage < Songs::KI_NUM_ZIDI_ZUDI_STAGES - 1; ++stage) {
        mMusic.CrossFade(&Songs::maZidiZudi[stage], &Songs::maZidiZudiLoops[stage]);
        // Two updates are needed from the third round on: player 1 comes round again during an
        // unfinished fade, so it first returns to waiting and then starts.
        Step(2);
        EXPECT_EQ(Sounding(Player(mMusic.getCurrentIndex())), Resource(Songs::maZidiZudi[stage])) << stage;
    }
    mMusic.CrossFadeToOneShot(&Songs::maZidiZudi[3]);
    // Given without a step in between, so it replaces the one-shot on the same player before that
    // was ever heard.
    mMusic.Play(&Songs::maAftermath[Songs::KI_AFTERMATH_INTRO],
                &Songs::maAftermath[Songs::KI_AFTERMATH_LOOP]);
    mMusic.SetPlaySecondaryMusic(true);
    // The first update gives the secondary player the clock, the second starts it as a main sound
    // without an intro.
    Step(3);
    EXPECT_EQ(Sounding(*mMusic.getSecondaryPlayer()),
              Resource(Songs::maAftermath[Songs::KI_AFTERMATH_CLOCK]));
    EXPECT_EQ(TestSupport::FakeSounds().maLoads.size(), 10u) << "no cue loads a sound";
    EXPECT_TRUE(TestSupport::FakeSounds().maFreed.empty()) << "no cue frees one";

    mMusic.Release();
    // Ten songs kept and ten sounds freed, although the cues asked for several of them repeatedly.
    EXPECT_EQ(TestSupport::FakeSounds().maFreed.size(), 10u);
    EXPECT_EQ(mMusic.getSongSounds().getCount(), 0u);
}

TEST_F(DynamicMusicPlayerTest, WhileTheUsersOwnMusicPlaysNoLevelMusicStartsButTheTrackIsDucked)
{
    gUserMusic = true;
    mMusic.CrossFade(&K_INTRO, &K_LOOP);
    EXPECT_TRUE(MusicManager::mbIsDucked);
    // The fade runs out in silence meanwhile, so the delayed start below comes at full gain.
    Step(30);
    EXPECT_EQ(Player(1).mpInstance, nullptr);
    EXPECT_EQ(Player(1).miState, MusicPlayer::E_STATE_WAITING);
    gUserMusic = false;
    // The cue was kept while the player waited, so no new one is needed.
    Step();
    EXPECT_EQ(Sounding(Player(1)), Resource(K_INTRO)) << "it starts once the user's music stops";
}

TEST_F(DynamicMusicPlayerTest, StopGivesTheTrackBackOnlyWhenTheMusicPlayedAndEndsItsSoundAtTheNextUpdate)
{
    // Ducked by hand, with no cue given, so a Stop that lifted the duck regardless would show.
    MusicManager::DuckMusic();
    mMusic.Stop();
    EXPECT_TRUE(MusicManager::mbIsDucked) << "nothing played: the track stays as it was";

    mMusic.CrossFade(&K_INTRO, &K_LOOP);
    mMusic.SetPlaySecondaryMusic(true);
    // The clock sounds by the second update, and the main player is held on its intro.
    Step(2);
    mMusic.Stop();
    EXPECT_FALSE(MusicManager::mbIsDucked);
    EXPECT_EQ(mMusic.getFadeState(), DynamicMusicPlayer::E_FADE_NONE);
    EXPECT_FALSE(mMusic.getPlaySecondaryMusic());
    EXPECT_FALSE(mMusic.getIsPlaying());
    // This update lifts the hold before it steps the players, so the held intro can act on the
    // stop at once.
    Step();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Player(i).mpInstance, nullptr) << i;
    EXPECT_EQ(mMusic.getSecondaryPlayer()->mpInstance, nullptr);
}

TEST_F(DynamicMusicPlayerTest, PauseHoldsTheSoundAndResumeGoesOnWhereItWas)
{
    mMusic.Play(nullptr, &K_LOOP);
    Step(2);
    mMusic.Pause();
    // Pause only sets a flag; the update passes it to the player, which then pauses its instance.
    Step();
    EXPECT_EQ(Player(0).mpInstance->getState(), MixerInstance::E_STATE_PAUSED);
    mMusic.Resume();
    Step();
    EXPECT_EQ(Player(0).mpInstance->getState(), MixerInstance::E_STATE_PLAYING);
}

// The clock song takes over while the secondary music is wanted; the loop pauses and continues.
TEST_F(DynamicMusicPlayerTest, TheSecondaryMusicHoldsTheMainMusicWhileItIsWanted)
{
    mMusic.Play(nullptr, &K_LOOP);
    Step(2);
    mMusic.SetPlaySecondaryMusic(true);
    // The loop is held in the same update that gives the clock, and the clock is heard one update
    // later.
    Step();
    EXPECT_EQ(Player(0).mpInstance->getState(), MixerInstance::E_STATE_PAUSED);
    Step();
    const SongInfo& clock = Songs::maAftermath[Songs::KI_AFTERMATH_CLOCK];
    EXPECT_EQ(Sounding(*mMusic.getSecondaryPlayer()), Resource(clock));
    Step(5);
    // In later updates the main player is already held, which keeps the clock from being given
    // again and restarted.
    EXPECT_EQ(mMusic.getSecondaryPlayer()->miSongId, 1) << "given the clock once";
    mMusic.SetPlaySecondaryMusic(false);
    // One update does both: the secondary player ends its sound and the loop resumes.
    Step();
    EXPECT_EQ(mMusic.getSecondaryPlayer()->mpInstance, nullptr);
    EXPECT_EQ(Player(0).mpInstance->getState(), MixerInstance::E_STATE_PLAYING);

    // Wanted while the game is paused: it does not start until switched off and on again.
    mMusic.Pause();
    Step();
    // The pause already holds the main player, so the switch-on is not seen as new. After Resume
    // the wish itself keeps the hold, and the clock is still not given.
    mMusic.SetPlaySecondaryMusic(true);
    Step(3);
    mMusic.Resume();
    Step(3);
    EXPECT_EQ(mMusic.getSecondaryPlayer()->miSongId, 1);
    mMusic.SetPlaySecondaryMusic(false);
    // An update with the wish off is needed to release the hold; switching on again then counts as
    // new.
    Step();
    mMusic.SetPlaySecondaryMusic(true);
    Step(2);
    EXPECT_EQ(mMusic.getSecondaryPlayer()->miSongId, 2);
}

// A song whose file cannot be loaded never plays: its intro counts as ended at once and the main
// sound stays silent, with nothing freed twice.
TEST_F(DynamicMusicPlayerTest, ASongThatFailsToLoadIsSilent)
{
    // Every load now reports failure with a handle of -1.
    HI::SoundLoadFunction = [](const vystl::wstring&, bool) { return -1; };
    mMusic.Play(&K_INTRO, &K_LOOP);
    // The first update tries the intro, the second finds it not playing and goes to the main
    // sound, and the third stays there.
    Step(3);
    EXPECT_EQ(Player(0).miState, MusicPlayer::E_STATE_MAIN);
    EXPECT_EQ(Sounding(Player(0)), u"");
    mMusic.Stop();
    Step();
    EXPECT_EQ(Player(0).miState, MusicPlayer::E_STATE_WAITING);
}

TEST_F(DynamicMusicPlayerTest, BeforeConstructEveryCallIsSafeAndSilent)
{
    // Undoes SetUp's Construct, so the calls below find no players.
    mMusic.Release();
    mMusic.Play(&K_INTRO, &K_LOOP);
    mMusic.CrossFade(&K_INTRO, &K_LOOP);
    mMusic.Stop();
    Step(3);
    EXPECT_FALSE(mMusic.getIsPlaying());
    // The cue and the cross-fade are counted though nothing could play; Stop is not a cue.
    EXPECT_EQ(mMusic.getCues(), 2);
}

} // namespace
