// The world screen's weather queries (a finale's rain comes before the rain feature's, and the
// ground is wet while it rains or while a finale wets it), its car-select sound and the demolition
// results its prop scores count.
#include <gtest/gtest.h>

#include "TestSupport/DefaultHooks.h"
#include "TestSupport/FakeSoundHooks.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace {

using ZarvoLib::SuperFeatureEffects;
using ZarvoLib::SuperFeatureManager;
using ZarvoLib::WorldScreen;

TEST(WorldScreenQueries, AFinalesRainComesFirstAndWetGroundFollowsRainOrTheFinale)
{
    struct Case {
        int miFinaleRain;
        bool mbFinaleWetsGround;
        int miRainingState;
        bool mbWet;
    };
    // No rain feature runs here, so its own state is 0.
    const Case cases[] = {{0, false, 0, false}, {1, false, 1, true}, {2, false, 2, true}, {0, true, 0, true}};
    for (const Case& c : cases) {
        SuperFeatureEffects::meRainingState = c.miFinaleRain;
        // The tidal wave wets the ground from 6 s to its end at 10 s.
        if (SuperFeatureManager::mTidalWave == nullptr)
            SuperFeatureManager::SetPlaying(ZarvoLib::ESuperFeature::E_TIDAL_WAVE);
        SuperFeatureManager::mTidalWave->Clear();
        if (c.mbFinaleWetsGround) {
            SuperFeatureManager::mTidalWave->Trigger();
            SuperFeatureManager::mTidalWave->Update(ZarvoLib::StepTime::AtFullSpeed(7.0f));
        }
        SCOPED_TRACE(testing::Message()
                     << "finale rain " << c.miFinaleRain << ", wet " << c.mbFinaleWetsGround);
        EXPECT_EQ(WorldScreen::getRainingState(), c.miRainingState);
        EXPECT_EQ(WorldScreen::getIsRaining(), c.miRainingState != 0);
        EXPECT_EQ(WorldScreen::getIsGroundWet(), c.mbWet);
        // The world's objects ask the same through the events the world screen handles.
        EXPECT_EQ(ZarvoLib::PlayEvents::Get().getRainingState(), c.miRainingState);
        EXPECT_EQ(ZarvoLib::PlayEvents::Get().getIsGroundWet(), c.mbWet);
    }
    SuperFeatureEffects::Reset();
    SuperFeatureManager::mTidalWave->Clear();
    EXPECT_FALSE(WorldScreen::getIsGroundWet());
    EXPECT_EQ(WorldScreen::getRainingState(), 0) << "a level start ends the finale's rain";
}

// The select sound of the vehicle type plays in the car-selected slot at 0.65 of its volume; a
// second one replaces the first.
TEST(WorldScreenQueries, TheCarSelectSoundPlaysTheTypesSoundAtPointSixFive)
{
    using ZarvoLib::AudioDictionary;
    // No sound of an earlier game in this process is left loaded: their platform is gone.
    const TestSupport::FakeSoundHooks platform;
    AudioDictionary::UnloadContent();
    const ZarvoLib::VehicleType type(ZarvoLib::StringId::VEHICLE_SALOON, u"car_saloon", u"body", u"body_D1",
                                     u"body_D2", ZarvoLib::VehicleTypes::E_CAR_GENERIC, 2000, 10, 20, 100, 25,
                                     AudioDictionary::Range(AudioDictionary::E_AUDIO_TRAFFIC_SMALL,
                                                            AudioDictionary::E_AUDIO_TRAFFIC_SMALL_2),
                                     true, 0.6, 17, 42, 12, 10, 11.67, 7500, 1.165, 7, 5, true, 1.0f, false,
                                     AudioDictionary::E_WHEEL_OF_FORTUNE_CLICKED,
                                     ZarvoLib::Explosion::E_AUDIO_SIZE_SMALL,
                                     ZarvoLib::Audio::E_IMPACT_SMALL);
    WorldScreen::PlayCarSelectSound(&type);
    ASSERT_NE(WorldScreen::mCarSelectedInstance, nullptr);
    EXPECT_FLOAT_EQ(WorldScreen::mCarSelectedInstance->getVolume(), 0.65f);
    WorldScreen::PlayCarSelectSound(&type);
    EXPECT_FLOAT_EQ(WorldScreen::mCarSelectedInstance->getVolume(), 0.65f) << "a new sound, not 0.65 of 0.65";
    WorldScreen::PlayCarSelectSound(nullptr);
    EXPECT_EQ(WorldScreen::miPlayCarSelectSoundCalls, 3);
    ZarvoLib::AudioMixer::DestroyInstance(WorldScreen::mCarSelectedInstance);
}

// A damaged prop's points go to the demolition results: the damage score always, the count of
// props only for a prop that counts, the biggest prop smashed by its points (a later equal score
// does not replace it).
TEST(WorldScreenQueries, PropScoresAddUpCountOnlyCountingPropsAndKeepTheBiggest)
{
    using ZarvoLib::Results;
    // The floating score's screen position goes through the screen hooks.
    TestSupport::DefaultHooks hooks;
    // Scores count once, outside an aftermath: a level played earlier in this process may have
    // ended in one, and the overlay lives for the whole process.
    WorldScreen::mHUDOverlay.ResetWorldReports();
    ZarvoLib::HUDOverlay::mAftermath.Reset();
    Results::miPropDamageScore = Results::miPropsDamaged = Results::miBiggestPropSmashedScore = 0;
    Results::mBiggestPropSmashed = 0;
    struct Hit {
        int miScore;
        int miName;
        bool mbDontCount;
    };
    for (const Hit& hit : {Hit{100, 7, false}, Hit{300, 8, true}, Hit{300, 9, false}, Hit{200, 10, false}})
        WorldScreen::OnPropDamaged(Microsoft::Xna::Framework::Vector3(), hit.miScore, hit.miName,
                                   hit.mbDontCount);
    EXPECT_EQ(Results::miPropDamageScore, 900);
    EXPECT_EQ(Results::miPropsDamaged, 3);
    EXPECT_EQ(Results::miBiggestPropSmashedScore, 300);
    EXPECT_EQ(Results::mBiggestPropSmashed, 8);
    Results::miPropDamageScore = Results::miPropsDamaged = Results::miBiggestPropSmashedScore = 0;
    Results::mBiggestPropSmashed = 0;
}

// A destroyed building counts for the destruction awards under its common name, whichever heading
// its prop type has; a prop that is no building counts for none.
TEST(WorldScreenQueries, ADestroyedBuildingCountsUnderItsCommonNameAtEveryHeading)
{
    using ZarvoLib::PropTypes;
    using ZarvoLib::Results;
    // The floating score's screen position goes through the screen hooks.
    TestSupport::DefaultHooks hooks;
    PropTypes::Construct();
    WorldScreen::RegisterDestroyedNames();
    Results::InitializeLevel();
    for (const char16_t* name :
         {u"building_commercial01_000", u"building_commercial01_090", u"Lamppost_000"}) {
        const ZarvoLib::PropType* type = PropTypes::FindPropType(name);
        ASSERT_NE(type, nullptr);
        WorldScreen::OnPropDestroyed(type, Microsoft::Xna::Framework::Vector3(), false, false);
    }
    EXPECT_EQ(Results::maBuildingsDestroyed[u"building_commercial01"].miDestroyed, 2);
    EXPECT_EQ(Results::maBuildingsDestroyed.count(u"building_commercial01_090"), 0u);
    EXPECT_EQ(Results::maBuildingsDestroyed.count(u"Lamppost"), 0u);
    EXPECT_EQ(Results::miNumExplodedBuildings, 2);
    Results::InitializeLevel();
}

// What the world's objects report through the events reaches the world screen's handlers, which
// keep it for the tests.
TEST(WorldScreenQueries, TheWorldsEventsReachTheWorldScreensHandlers)
{
    WorldScreen::ClearReports();
    ZarvoLib::PlayEvents::Get().OnTrafficSwerveFinish(0.25f);
    ZarvoLib::PlayEvents::Get().OnTrafficSwerveFinish(0.5f);
    EXPECT_EQ(WorldScreen::mafSwerveFinishes, (vystl::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(ZarvoLib::PlayEvents::Get().CanSteerYet(), WorldScreen::CanSteerYet());
    EXPECT_EQ(ZarvoLib::PlayEvents::Get().IsZudavOverDetected(), WorldScreen::IsZudavOverDetected());
    WorldScreen::ClearReports();
}

// The areas below the progression ask it the stage being played through PlayedStages: a stage set
// without the catalogue is the one answered, without a level around it.
TEST(WorldScreenQueries, TheStageBeingPlayedIsTheProgressions)
{
    using ZarvoLib::PlayedStages;
    using ZarvoLib::Progression;
    ZarvoLib::Stage stage;
    Progression::setCurrentLevel(nullptr);
    Progression::setCurrentStage(&stage);
    EXPECT_EQ(PlayedStages::getCurrentStage(), static_cast<ZarvoLib::StageData*>(&stage));
    EXPECT_EQ(PlayedStages::getCurrentStageIndex(), Progression::getCurrentStageIndex());
    EXPECT_EQ(PlayedStages::HasLevel(), Progression::getCurrentLevel() != nullptr);
    Progression::setCurrentStage(nullptr);
    EXPECT_EQ(PlayedStages::getCurrentStage(), Progression::getCurrentStage());
}

} // namespace
