// A game played into a level and released in this process leaves nothing of itself behind: no
// sound in the mixer, no feature or finale, no hook reaching the released platform game object.
// That is what lets the program end with nothing left allocated, and a second game (or the next
// test) in the same process start as the first did.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::AudioMixer;
using ZarvoLib::FeatureManager;
using ZarvoLib::SuperFeatureManager;

// Released in the middle of play (the run ended while a level played), and released after a level
// of each feature mode has played into its traffic.
class GameRelease : public testing::TestWithParam<const char16_t*> { };

TEST_P(GameRelease, AGameReleasedDuringPlayLeavesNoSoundFeatureFinaleOrHook)
{
    {
        Game run(GetParam());
        if (!run.IsReady())
            GTEST_SKIP() << "no GL context";
        ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
        for (int frame = 0; frame < 90; ++frame)
            run.Frame();
        ASSERT_FALSE(FeatureManager::maFeatures.empty()) << "the level load prepared the features";
        ASSERT_FALSE(SuperFeatureManager::maSuperFeature.empty());
        ASSERT_GT(AudioMixer::maInstances.getCount(), 0) << "the level plays sounds";
    }
    std::string left;
    for (auto* node = AudioMixer::maInstances.getHead(); node; node = node->mpNext)
        left.append(" ").append(std::to_string(node->mItem->getAudio()));
    EXPECT_EQ(AudioMixer::maInstances.getCount(), 0) << "sounds still held (their rows):" << left;
    EXPECT_TRUE(FeatureManager::maFeatures.empty());
    EXPECT_EQ(FeatureManager::mBankVanManager, nullptr);
    EXPECT_FALSE(FeatureManager::mbIsPrepared) << "the next game's level load prepares them again";
    EXPECT_TRUE(SuperFeatureManager::maSuperFeature.empty());
    EXPECT_EQ(SuperFeatureManager::mTornado, nullptr);
    EXPECT_EQ(Microsoft::Xna::Framework::HardwareInterface::GetScreenWidthAndHeight, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ClassicAndArcade, GameRelease, testing::Values(u"classic1", u"arcade1"),
                         [](const testing::TestParamInfo<const char16_t*>& param) {
                             return param.index == 0 ? "classic1" : "arcade1";
                         });

// The world's state after each frame of a game of arcade1 whose car drives into the traffic.
std::vector<std::uint64_t> PlayedStates()
{
    std::vector<std::uint64_t> states;
    Game run(u"arcade1");
    if (!run.IsReady())
        return states;
    EXPECT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
    for (int frame = 0; frame < 600; ++frame) {
        LevelPlay::CrashTheCarIntoTheTraffic();
        run.Frame();
        states.push_back(ZarvoLib::WorldScreen::GetWorldStateHash());
    }
    return states;
}

// A second game in the process starts as the first did and plays the same frames: what the first
// game's release leaves (the object table's free slots among it) changes nothing of the second.
TEST(SecondGame, PlaysFrameForFrameAsTheFirst)
{
    const std::vector<std::uint64_t> first = PlayedStates();
    if (first.empty())
        GTEST_SKIP() << "no GL context";
    const std::vector<std::uint64_t> second = PlayedStates();
    ASSERT_EQ(second.size(), first.size());
    for (size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(second[frame], first[frame]) << "the games part at frame " << frame << " of play";
}

} // namespace
