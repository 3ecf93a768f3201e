#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightingFiles.h"
#include "VySTL/allocator.h"
#include "ZarvoLibLighting/LightingMixer.h"

namespace {

using LightingTest::LightingFileTest;
using LightingTest::PresetText;
using ZarvoLib::ColorHSV;
using ZarvoLib::FeatureManager;
using ZarvoLib::LightingDefinition;
using ZarvoLib::LightingMixer;
using ZarvoLib::SuperFeatureManager;

// The game clock's step: 333,333 ticks of 100 ns.
const float kStep = static_cast<float>(333333.0 / 10000000.0);

class LightingMixerTest : public LightingFileTest {
protected:
    // The order matters: the base set-up registers the data root and clears the statics, the files
    // must exist before the presets are loaded, and the time step must follow the base set-up,
    // which zeroes it.
    void SetUp() override
    {
        LightingFileTest::SetUp();
        // Every preset of this test gets a file of its own: rotations 10 and 20 and a main light
        // whose hue tells the presets apart.
        const char* names[] = {"location1", "location2", "location3", "fog",  "snow",
                               "rain",      "meteor",    "lobster3",  "ufo2", "tornado1"};
        // Hues rise by 30 in the order of the names: location1 has 10, location2 40, location3 70,
        // and so on up to tornado1 with 280.
        double hue = 10;
        for (const char* name : names) {
            // These are 23 values; PresetText adds three zeros to make the 26 lines.
            WritePreset(name, PresetText({10, 20,  hue, 1, 1,   hue, 1,   0.5, 0,   0,   0.15, hue,
                                          1,  0.5, hue, 1, 0.5, hue, 0.5, 1,   hue, 0.2, 0.2}));
            hue += 30;
        }
        ZarvoLib::View::mfGameTimestep = kStep;
        // The list holds more presets than there are files here, so whatever the loads print to
        // stderr is captured and dropped below.
        testing::internal::CaptureStderr();
        LightingMixer::Construct();
        for (auto& preset : LightingMixer::maLightingList)
            preset.second.Load();
        testing::internal::GetCapturedStderr();
    }

    static void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            LightingMixer::Update();
    }
    // The lookup uses at, which does not insert a missing key, so the checks on the list's size
    // see just what the mixer did.
    static const LightingDefinition& Preset(const char16_t* key)
    {
        return LightingMixer::maLightingList.at(key);
    }
    // Returns a reference to the live static: a test that needs an earlier state must copy it
    // before the next update.
    static const LightingDefinition& Current() { return LightingMixer::mCurrentLightingDefinition; }
};

TEST_F(LightingMixerTest, ConstructFillsTheThirtyFourPresetsInKeyOrderKeepingPresentOnes)
{
    // The fixture has already filled the list, so it is emptied to let the test plant its own fog
    // entry first.
    LightingMixer::maLightingList.clear();
    LightingMixer::maLightingList.emplace(u"fog", LightingDefinition(u"mine"));
    LightingMixer::Construct();
    std::vector<std::u16string> keys;
    for (const auto& [key, definition] : LightingMixer::maLightingList)
        keys.emplace_back(key.begin(), key.end());
    ASSERT_EQ(keys.size(), 34u);
    EXPECT_EQ(keys.front(), u"UFO1") << "upper case sorts first";
    EXPECT_EQ(keys[5], u"fog");
    EXPECT_EQ(keys[6], u"ice");
    EXPECT_EQ(keys[7], u"meteor");
    EXPECT_EQ(keys[8], u"monster1");
    EXPECT_EQ(keys[18], u"rain");
    EXPECT_EQ(keys.back(), u"tornado5");
    EXPECT_EQ(Preset(u"fog").mName, u"mine") << "a key already present keeps its entry";
    // Key and name may differ: the key ice carries the name snow, and monster3 carries lobster3.
    // The fixture's files go by the names.
    EXPECT_EQ(Preset(u"ice").mName, u"snow");
    EXPECT_EQ(Preset(u"UFO4").mName, u"ufo4");
    EXPECT_EQ(Preset(u"monster3").mName, u"lobster3");
    EXPECT_EQ(Preset(u"super_meteor2").mName, u"super_meteor2");
    EXPECT_FALSE(LightingMixer::mbPlayingLightTransition);
    EXPECT_FALSE(LightingMixer::mbLerpToNewLight);
}

TEST_F(LightingMixerTest, LoadStagePutsTheLocationsPresetInForceAtOnce)
{
    SetCurrentLocation(2);
    // A blend is faked as running, so the checks below show that LoadStage itself clears both
    // flags and the elapsed time.
    LightingMixer::mbLerpToNewLight = LightingMixer::mbPlayingLightTransition = true;
    LightingMixer::mfLerpElapsed = 0.4f;
    LightingMixer::LoadStage();
    const LightingDefinition& stage = Preset(u"Current Stage");
    EXPECT_EQ(stage.mName, u"location3");
    // location3 is the third name the fixture writes: 10 + 30 + 30 = 70.
    EXPECT_EQ(stage.mLightColour.mfHue, 70.0f) << "read from its file";
    EXPECT_EQ(Current(), stage);
    EXPECT_FALSE(LightingMixer::mbLerpToNewLight);
    EXPECT_FALSE(LightingMixer::mbPlayingLightTransition);
    EXPECT_EQ(LightingMixer::mfLerpElapsed, 0.0f);

    LightingMixer::UnloadStage();
    EXPECT_EQ(LightingMixer::maLightingList.count(u"Current Stage"), 0u);
    EXPECT_EQ(Current().mName, u"location3") << "the lighting in force stays";
    // A second unload finds no stage entry and must still go through.
    LightingMixer::UnloadStage();
}

TEST_F(LightingMixerTest, FogReachesItsPresetOnTheThirtyFirstUpdate)
{
    LightingMixer::LoadStage();
    // A copy, since the updates overwrite the definition that Current refers to.
    const LightingDefinition stage = Current();
    FeatureManager::SetFeatureActive(u"fog", true);

    Steps(1);
    EXPECT_EQ(LightingMixer::mNewLightingDefinition, Preset(u"fog"));
    EXPECT_EQ(LightingMixer::mOriginalLightingDefinition, stage);
    EXPECT_EQ(Current().mfLightRotationX, stage.mfLightRotationX);
    EXPECT_EQ(Current().mName, stage.mName);
    // The first step shows the start, through the blend's 8-bit round trip.
    const auto shown = Current().mLightColour.GetColor();
    const auto start = stage.mLightColour.GetColor();
    EXPECT_NEAR(shown.R, start.R, 1);
    EXPECT_NEAR(shown.G, start.G, 1);
    EXPECT_NEAR(shown.B, start.B, 1);
    EXPECT_TRUE(LightingMixer::mbPlayingLightTransition);
    EXPECT_TRUE(LightingMixer::mbLerpToNewLight);

    // With the first update this makes 30 steps of 0.0333333 s, about 0.999999 s; the 31st passes
    // the one-second mark.
    Steps(29);
    EXPECT_NE(Current(), Preset(u"fog")) << "30 updates are not yet 1 s";
    EXPECT_TRUE(LightingMixer::mbLerpToNewLight);
    Steps(1);
    EXPECT_EQ(Current(), Preset(u"fog"));
    EXPECT_FALSE(LightingMixer::mbLerpToNewLight);
    // The two flags end at different times: the lerp flag falls when a blend completes, while the
    // transition flag stays up as long as a feature's preset is in force and falls once the stage
    // is back.
    EXPECT_TRUE(LightingMixer::mbPlayingLightTransition);
    EXPECT_EQ(LightingMixer::mfLerpElapsed, 0.0f);

    // Once the fog has gone, the lighting blends back to the stage in the same time.
    FeatureManager::SetFeatureActive(u"fog", false);
    Steps(30);
    EXPECT_NE(Current(), stage);
    Steps(1);
    EXPECT_EQ(Current(), stage);
    EXPECT_FALSE(LightingMixer::mbPlayingLightTransition);
}

TEST_F(LightingMixerTest, ASuperFeaturesVersionChoosesItsPreset)
{
    struct VersionCase {
        const char16_t* superFeature;
        int version;
        const char16_t* key;
        const char16_t* name;
    };
    // The version is appended to the feature's name, so monster with 3 gives monster3. An unset
    // version, 0, counts as the first: tornado gives tornado1.
    const VersionCase cases[] = {
        {u"monster", 3, u"monster3", u"lobster3"},
        {u"UFO", 2, u"UFO2", u"ufo2"},
        {u"tornado", 0, u"tornado1", u"tornado1"},
    };
    for (const VersionCase& c : cases) {
        LightingMixer::LoadStage();
        LightingMixer::miSuperFeatureLightingVersion = c.version;
        SuperFeatureManager::SetPlaying(vystl::wstring(c.superFeature));
        const size_t presets = LightingMixer::maLightingList.size();
        Steps(31);
        EXPECT_EQ(Current(), Preset(c.key)) << c.version;
        EXPECT_EQ(Current().mName, c.name);
        EXPECT_EQ(LightingMixer::maLightingList.size(), presets) << "no entry is added";
        // Stops this super feature so that the next case starts from the stage with nothing
        // playing.
        SuperFeatureManager::ResetStandIn();
    }
}

TEST_F(LightingMixerTest, AStageLoadSetsTheVersionBackToUnset)
{
    LightingMixer::miSuperFeatureLightingVersion = 4;
    LightingMixer::OnStageTryAgain();
    EXPECT_EQ(LightingMixer::miSuperFeatureLightingVersion, 0);
}

TEST_F(LightingMixerTest, AnUnknownPresetIsLookedUpWithoutBeingAddedAndChangesNothing)
{
    LightingMixer::LoadStage();
    const size_t presets = LightingMixer::maLightingList.size();
    // The numbered keys start at 1, so tornado0 matches no entry.
    LightingMixer::ShowFeatureLighting(u"tornado0");
    EXPECT_EQ(LightingMixer::maLightingList.size(), presets);
    EXPECT_FALSE(LightingMixer::mbPlayingLightTransition);
    EXPECT_FALSE(LightingMixer::mbLerpToNewLight);
    // 40 updates outlast the 31 a blend takes, so one started by mistake would show.
    Steps(40);
    EXPECT_EQ(Current(), Preset(u"Current Stage"));
}

TEST_F(LightingMixerTest, TheFirstPresetChosenStaysUntilNothingMatches)
{
    LightingMixer::LoadStage();
    FeatureManager::SetFeatureActive(u"fog", true);
    Steps(31);
    FeatureManager::SetFeatureActive(u"ice", true);
    Steps(5);
    EXPECT_EQ(Current(), Preset(u"fog"));
    FeatureManager::SetFeatureActive(u"fog", false);
    // Long enough for a blend to the ice preset to have finished, had one begun when the fog
    // ended.
    Steps(40);
    EXPECT_EQ(Current(), Preset(u"fog")) << "the ice keeps the fog's preset in force";
    FeatureManager::SetFeatureActive(u"ice", false);
    Steps(31);
    EXPECT_EQ(Current(), Preset(u"Current Stage"));

    // Matches in one update: the first in key order wins (fog before ice before meteor before rain).
    for (const char16_t* name : {u"rain", u"meteor", u"ice"})
        FeatureManager::SetFeatureActive(name, true);
    // The three were switched on in reverse key order, so ice winning cannot come from the order
    // of activation.
    Steps(31);
    EXPECT_EQ(Current(), Preset(u"ice"));
}

TEST_F(LightingMixerTest, AFeatureEndingHalfWayBlendsBackFromWhereItWas)
{
    LightingMixer::LoadStage();
    FeatureManager::SetFeatureActive(u"meteor", true);
    Steps(16);
    // Copied after 16 updates, about halfway; the blend back must start from exactly this mix.
    const LightingDefinition halfWay = Current();
    FeatureManager::SetFeatureActive(u"meteor", false);
    Steps(1);
    EXPECT_EQ(LightingMixer::mOriginalLightingDefinition, halfWay);
    EXPECT_EQ(LightingMixer::mNewLightingDefinition, Preset(u"Current Stage"));
    // Elapsed time is not restarted by the change of direction: 16 + 1 + 13 = 30 updates leave the
    // blend still running, and the next one, the 31st, ends it.
    Steps(13);
    EXPECT_TRUE(LightingMixer::mbLerpToNewLight);
    Steps(1);
    EXPECT_FALSE(LightingMixer::mbLerpToNewLight) << "the blend back keeps the running time";
    EXPECT_EQ(Current(), Preset(u"Current Stage"));
}

TEST_F(LightingMixerTest, ATryAgainDuringABlendPutsTheStageInForceAndABlendStartsAfresh)
{
    LightingMixer::LoadStage();
    FeatureManager::SetFeatureActive(u"rain", true);
    Steps(10);
    LightingMixer::OnStageTryAgain();
    EXPECT_EQ(Current(), Preset(u"Current Stage"));
    // Rain is still active, so the first update after the restart chooses it again, now blending
    // from the stage and not from the mix reached after ten updates.
    Steps(1);
    EXPECT_EQ(LightingMixer::mOriginalLightingDefinition, Preset(u"Current Stage"));
    EXPECT_EQ(LightingMixer::mNewLightingDefinition, Preset(u"rain"));
    // One update above and 30 here make the 31 of a full blend.
    Steps(30);
    EXPECT_EQ(Current(), Preset(u"rain"));
}

TEST_F(LightingMixerTest, ASteadyUpdateAllocatesNothing)
{
    LightingMixer::LoadStage();
    SuperFeatureManager::SetPlaying(vystl::wstring(u"super_meteor"));
    FeatureManager::SetFeatureActive(u"fog", true);
    // The preset is chosen and the blend begun before counting starts, which also leaves out the
    // string built for SetPlaying.
    Steps(3);
    const size_t before = vystl::AllocationCount();
    // Covers both phases: 28 updates finish the blend and 32 more run with the preset at rest.
    Steps(60);
    EXPECT_EQ(vystl::AllocationCount(), before);
}

} // namespace
