// The music manager on the fake platform sound manager: the shuffled order, the theme edit first,
// the user's own music, the music volume and both kinds of ducking.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibView/View.h"

namespace {

using ZarvoLib::MixerInstance;
using ZarvoLib::MusicManager;
using ZarvoLib::Songs;
using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace SoundState = Microsoft::Xna::Framework::Audio::SoundState;

// Kept at namespace scope because the captureless lambda installed in SetUp can only reach a
// variable with static storage.
bool gUserMusic = false;

// The music manager, the view and the background-music hook are static state, so each test starts
// and ends by resetting them; otherwise one test's track, volume or duck would carry over into the
// next.
class MusicManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZarvoLib::View::ResetStatics();
        MusicManager::Reset();
        // Set after ResetStatics so that the reset cannot overwrite it. The timed duck test counts
        // its steps on this 1/30 s.
        ZarvoLib::View::SetGameTimestep(1.0f / 30.0f);
        gUserMusic = false;
        HI::IsSystemBackgroundMusicPlayingFunction = [] { return gUserMusic; };
    }
    void TearDown() override
    {
        // The manager lets go of its music instance first, then the mixer clears out old
        // instances. The fake platform is still in place for both, since mHooks is destroyed only
        // after TearDown has returned.
        MusicManager::Reset();
        ZarvoLib::AudioMixer::UpdateRemoveOldInstances();
        HI::IsSystemBackgroundMusicPlayingFunction = nullptr;
        ZarvoLib::View::ResetStatics();
    }

    // The path of the sound the playing track's instance was made from.
    static std::u16string PlayingTrack()
    {
        // Goes from the mixer instance to its platform handle, then through the fake's slot to the
        // sound number, which indexes the list of loaded paths. A track must exist: mMusicInstance
        // is not checked for null, while a sound number outside the list throws from at().
        const int instance = MusicManager::mMusicInstance->getSound()->getPlatformHandle();
        const int sound = TestSupport::FakeSoundHooks::Slot(instance).miSound;
        return TestSupport::FakeSounds().maLoads.at(static_cast<size_t>(sound));
    }
    // The platform ends the playing track.
    static void EndTrack()
    {
        TestSupport::FakeSoundHooks::Slot(MusicManager::mMusicInstance->getSound()->getPlatformHandle())
            .meState = SoundState::Stopped;
        // No game loop runs here, so the tests advance the frame counter themselves once the
        // platform state has changed and before the manager is asked about it.
        ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    }
    static float Volume() { return MusicManager::mMusicInstance->getVolume(); }

    TestSupport::FakeSoundHooks mHooks;
};

// Turns a song's path into the resource path the fake platform records on loading, so that it can
// be compared with PlayingTrack. The streamed flag is required by the call and ignored here.
std::u16string ResourcePath(const char16_t* path)
{
    bool streamed = false;
    const vystl::wstring resource =
        Microsoft::Xna::Framework::Audio::SoundEffect::GetResourcePath(vystl::wstring(path), &streamed);
    return std::u16string(resource.data(), resource.size());
}

TEST_F(MusicManagerTest, ThemeEditFirstThenEveryTrackOnceBeforeAnyRepeats)
{
    MusicManager::InitializeAndPlay();
    ASSERT_NE(MusicManager::mMusicInstance, nullptr);
    EXPECT_EQ(PlayingTrack(), ResourcePath(Songs::mThemeEdit.mPath));
    EXPECT_EQ(MusicManager::mMusicInstance->getState(), MixerInstance::E_STATE_PLAYING);
    // Every track's sound, and every song of the level music, is loaded at the start, streamed,
    // each once.
    constexpr size_t KU_SOUNDS = 9 + 10;
    // The 19 sounds are the eight tracks and the theme edit, then the ten songs of the level
    // music. Equal sizes for the set and the list show that no path was loaded twice.
    const std::vector<std::u16string> loads = TestSupport::FakeSounds().maLoads;
    EXPECT_EQ(std::set<std::u16string>(loads.begin(), loads.end()).size(), KU_SOUNDS);
    EXPECT_EQ(loads.size(), KU_SOUNDS);
    EXPECT_EQ(std::count(TestSupport::FakeSounds().maStreamed.begin(),
                         TestSupport::FakeSounds().maStreamed.end(), true),
              static_cast<long>(KU_SOUNDS));
    EXPECT_EQ(MusicManager::mDynamicMusicPlayer.getSongSounds().getCount(), 10u);

    std::vector<std::u16string> played;
    // Sixteen track ends make two full passes, so entry i of the first pass lines up with entry i
    // + 8 of the second.
    for (int i = 0; i < 2 * MusicManager::KI_NUM_TRACKS; ++i) {
        EndTrack();
        MusicManager::Update();
        played.push_back(PlayingTrack());
    }
    // The first pass holds all eight tracks once each, the second pass repeats the same order.
    const std::set<std::u16string> firstPass(played.begin(), played.begin() + MusicManager::KI_NUM_TRACKS);
    EXPECT_EQ(firstPass.size(), 8u);
    for (int i = 0; i < MusicManager::KI_NUM_TRACKS; ++i)
        EXPECT_EQ(played[static_cast<size_t>(i)], played[static_cast<size_t>(i + 8)]);
    // Track 0 ends the first pass: the theme edit stood in its place.
    EXPECT_EQ(played[7], ResourcePath(Songs::maSongs[0].mPath));
    // Moving on to the next track loads and frees no sound: the sounds are kept until Release.
    EXPECT_EQ(TestSupport::FakeSounds().maLoads.size(), KU_SOUNDS);
    EXPECT_TRUE(TestSupport::FakeSounds().maFreed.empty());
    MusicManager::Release();
    EXPECT_EQ(TestSupport::FakeSounds().maFreed.size(), KU_SOUNDS);
}

// After a reset the music starts as at the program's start: the theme edit first, at full volume.
TEST_F(MusicManagerTest, ResetStartsTheMusicAfreshWithTheThemeEdit)
{
    MusicManager::InitializeAndPlay();
    // The next calls move the track, volume, duck and update count away from their starting
    // values, so the checks after Reset cannot pass by default.
    MusicManager::PlayNextMusicTrack();
    MusicManager::SetMusicVolume(0.3f);
    MusicManager::DuckMusic();
    MusicManager::Update();
    ASSERT_FALSE(MusicManager::mbIsFirstSong);

    MusicManager::Reset();
    EXPECT_EQ(MusicManager::mMusicInstance, nullptr);
    EXPECT_EQ(MusicManager::miNextMusicTrack, -1);
    EXPECT_TRUE(MusicManager::mbIsFirstSong);
    EXPECT_FALSE(MusicManager::mbIsDucked);
    EXPECT_EQ(MusicManager::mfMusicVolume, 1.0f);
    EXPECT_EQ(MusicManager::getUpdateCount(), 0);
    MusicManager::InitializeAndPlay();
    EXPECT_EQ(PlayingTrack(), ResourcePath(Songs::mThemeEdit.mPath));
}

// Each shuffle must keep all eight track numbers and leave track 0 at the position due next, the
// place the theme edit takes on the first pass.
TEST_F(MusicManagerTest, ShuffleIsAPermutationThatChangesWithTheGenerator)
{
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 5; ++i) {
        MusicManager::ShuffleMusic();
        std::vector<int> order(MusicManager::maSongOrder, MusicManager::maSongOrder + 8);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 8u);
        EXPECT_EQ(order[static_cast<size_t>(MusicManager::miNextMusicTrack)], 0);
        orders.insert(order);
    }
    // Asks for two different orders among the five rather than five, because a random shuffle may
    // repeat an order.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(MusicManagerTest, VolumeZeroKeepsTheFinishedTrackStopped)
{
    MusicManager::InitializeAndPlay();
    MusicManager::SetMusicVolume(0.0f);
    EXPECT_EQ(Volume(), 0.0f);
    const size_t loads = TestSupport::FakeSounds().maLoads.size();
    EndTrack();
    // Thirty steps are one second of game time in which a silent manager must not start another
    // track.
    for (int i = 0; i < 30; ++i)
        MusicManager::Update();
    EXPECT_TRUE(MusicManager::IsMusicStopped());
    EXPECT_EQ(TestSupport::FakeSounds().maLoads.size(), loads);

    MusicManager::SetMusicVolume(0.8f);
    MusicManager::Update();
    EXPECT_FALSE(MusicManager::IsMusicStopped());
    // The volume heard is the music volume times the song's own. The next index already points
    // past the playing track, so adding 7 modulo 8 steps back one place: a next index of 3 gives
    // 2, and 0 wraps to 7.
    EXPECT_FLOAT_EQ(
        Volume(),
        0.8f * Songs::maSongs[MusicManager::maSongOrder[(MusicManager::miNextMusicTrack + 7) % 8]].mfVolume);
}

TEST_F(MusicManagerTest, TimedDuckOutlastsUnDuckForItsWholeTime)
{
    MusicManager::InitializeAndPlay();
    MusicManager::DuckMusic(2.0f);
    // Ends only the flag duck, so the two seconds started above must keep running.
    MusicManager::UnDuckMusic();
    // 59 steps of 1/30 s: still inside the two seconds.
    for (int i = 0; i < 59; ++i) {
        MusicManager::Update();
        ASSERT_EQ(Volume(), 0.0f) << "step " << i;
    }
    // Two seconds are 60 steps of 1/30 s. The 61st allows for rounding in the summed float time,
    // which could leave a sliver after the 60th.
    for (int i = 0; i < 2; ++i)
        MusicManager::Update();
    EXPECT_FLOAT_EQ(Volume(), Songs::mThemeEdit.mfVolume);
}

TEST_F(MusicManagerTest, FlagAndTimedDucksAreIndependent)
{
    MusicManager::InitializeAndPlay();
    MusicManager::DuckMusic();
    // Cancelling acts on the timed duck alone, just as UnDuckMusic acts on the flag alone; the
    // volume returns only when neither holds. No Update runs in this test, so each call must
    // change the volume at once.
    MusicManager::CancelDuckMusic();
    EXPECT_EQ(Volume(), 0.0f) << "no timed duck ran: the flag duck holds";
    MusicManager::DuckMusic(5.0f);
    MusicManager::UnDuckMusic();
    EXPECT_EQ(Volume(), 0.0f) << "the timed duck holds";
    MusicManager::CancelDuckMusic();
    EXPECT_FLOAT_EQ(Volume(), Songs::mThemeEdit.mfVolume);
}

TEST_F(MusicManagerTest, UserMusicStopsTheTrackAndTheNextOneFollowsIt)
{
    // Update must cope with having no instance and must not start music before InitializeAndPlay
    // has been called.
    MusicManager::Update();
    EXPECT_EQ(MusicManager::mMusicInstance, nullptr) << "never started: nothing plays";

    gUserMusic = true;
    MusicManager::InitializeAndPlay();
    EXPECT_EQ(MusicManager::mMusicInstance, nullptr) << "the user's music plays: the theme waits";
    gUserMusic = false;
    // The request made while the user's music played is still pending, so this update starts the
    // theme edit without a second InitializeAndPlay.
    MusicManager::Update();
    ASSERT_NE(MusicManager::mMusicInstance, nullptr);
    EXPECT_EQ(PlayingTrack(), ResourcePath(Songs::mThemeEdit.mPath));

    gUserMusic = true;
    MusicManager::Update();
    ++Microsoft::Xna::Framework::Audio::SoundEffectInstance::Frame;
    EXPECT_TRUE(MusicManager::IsMusicStopped());
    gUserMusic = false;
    // The interrupted theme edit is not resumed: the manager moves on to the next track in the
    // shuffled order, found one place before the next index.
    MusicManager::Update();
    EXPECT_FALSE(MusicManager::IsMusicStopped());
    EXPECT_EQ(PlayingTrack(),
              ResourcePath(
                  Songs::maSongs[MusicManager::maSongOrder[(MusicManager::miNextMusicTrack + 7) % 8]].mPath));
}

TEST_F(MusicManagerTest, InitializeAndPlayAgainPlaysTheThemeEditAgain)
{
    MusicManager::InitializeAndPlay();
    EndTrack();
    MusicManager::Update();
    // Called without a Reset in between, while a shuffled track is playing, and must still go back
    // to the theme edit.
    MusicManager::InitializeAndPlay();
    EXPECT_EQ(PlayingTrack(), ResourcePath(Songs::mThemeEdit.mPath));
}

} // namespace
