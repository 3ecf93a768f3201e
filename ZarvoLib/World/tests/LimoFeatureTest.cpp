// The limousine feature on the generated junction: its music and crowd starting 0.2 s of game time
// after the call while the message holds the simulation, its money bags (four at most, 1.5 s
// apart, only inside the play area), and the call's sounds handed back across a try-again and a
// restart.
#include <gtest/gtest.h>

#include "SingleVehicleScene.h"
#include "ZarvoLibFeatures/LimoManager.h"
#include "ZarvoLibFeatures/MoneyBag.h"
#include "ZarvoLibTypes/PropTypes.h"

namespace {

using namespace SingleVehicleTest;

constexpr float KF_LIMO_FEATURE_TOLERANCE = 1e-4f;

// The scene with the prop manager holding the stage, so that money bags have a list to live in.
class LimoFeature : public SingleVehicleScene {
protected:
    void SetUp() override
    {
        SingleVehicleScene::SetUp();
        PropType bagType;
        bagType.SetName(u"money_bag", u"_000");
        bagType.SetHealth(1, 0, 0);
        bagType.SetSmashable(true);
        for (auto [x, y] : {std::pair{-8, -8}, {8, -8}, {8, 8}, {-8, 8}})
            bagType.AddCollisionPoint(x, y);
        PropTypes::maTypes[bagType.mName] = bagType;
        WorldScreen::mPropManager.LoadLevel();
        for (int i = 0; i < 10 && !WorldScreen::mPropManager.LoadStage(false); ++i) { }
        WorldScreen::mMoneyBagManager.LoadStage();
    }
    void TearDown() override
    {
        FeatureManager::UnloadStage();
        WorldScreen::mMoneyBagManager.UnloadStage();
        WorldScreen::mPropManager.UnloadStage(false);
        WorldScreen::mPropManager.UnloadLevel();
        PropTypes::maTypes.erase(u"money_bag_000");
        SingleVehicleScene::TearDown();
    }

    LimoManager& Limo() { return *FeatureManager::mLimoManager; }
    const SpecialVehicleInfo& Record() { return LimoManager::mLimoInfo; }
};

// The music and the crowd start 0.2 s of game time after the call, while the message still holds
// the simulation; the shutters sound from then on while the call is active.
TEST_F(LimoFeature, TheMusicAndCrowdStartAFifthOfASecondAfterTheCallDuringTheMessage)
{
    FeatureManager::TriggerFeature(u"limo");
    ASSERT_TRUE(Paused(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    float game = 0.0f;
    while (Record().mpCallAudio == nullptr && game < 1.0f) {
        Frame();
        game += mStepTime.mfGameTimestep;
        EXPECT_EQ(mStepTime.mfSimTimestep, 0.0f) << "the message holds the simulation";
    }
    EXPECT_NEAR(game, LimoManager::KF_AUDIO_START_DELAY, KF_STEP + KF_LIMO_FEATURE_TOLERANCE);
    EXPECT_TRUE(Playing(Record().mpCallAudio, AudioDictionary::E_LIMO_MUSIC));
    EXPECT_TRUE(Playing(Limo().getCrowd(), AudioDictionary::E_LIMO_CROUD_CHEER));
    EXPECT_EQ(Limo().getShutter(), nullptr) << "no shutter while the simulation stands still";
    ASSERT_NE(RunUntilSpawned(Record()), nullptr);
    Frames(3 * 32);
    EXPECT_TRUE(Playing(Limo().getShutter(), AudioDictionary::E_LIMO_CAMERA)) << "one every 1 to 3 s";
}

// A limousine that never leaves the play area throws exactly four bags: the first once the timer
// passes 1.5 s, then one each time 1.5 s more have passed, so the last comes just over 4.5 s
// after the first.
TEST_F(LimoFeature, ALimousineThatStaysInThePlayAreaThrowsExactlyFourBags)
{
    FeatureManager::TriggerFeature(u"limo");
    TrafficVehicle* limo = RunUntilSpawned(Record());
    ASSERT_NE(limo, nullptr);
    const Vector3 centre = WorldScreen::K_SCREEN_CENTRE;
    ASSERT_TRUE(WorldScreen::IsPointInPlayArea(centre, LimoManager::KF_PLAY_AREA_MARGIN,
                                               LimoManager::KF_PLAY_AREA_MARGIN));
    vystl::vector<float> thrownAt;
    float simulated = 0.0f;
    for (int i = 0; i < 12 * 32; ++i) {
        // Held in the middle of the junction.
        limo->setPosition(centre);
        const int before = Limo().getMoneyBagsThrown();
        Frame();
        simulated += mStepTime.mfSimTimestep;
        if (Limo().getMoneyBagsThrown() != before)
            thrownAt.push_back(simulated);
    }
    ASSERT_EQ(thrownAt.size(), 4u);
    EXPECT_EQ(Limo().getMoneyBagsThrown(), LimoManager::KI_MAX_MONEY_BAGS);
    EXPECT_GT(thrownAt[3] - thrownAt[0], 4.5f);
    EXPECT_LE(thrownAt[3] - thrownAt[0], 4.5f + 3.0f * KF_STEP + KF_LIMO_FEATURE_TOLERANCE);
    for (size_t i = 1; i < thrownAt.size(); ++i)
        EXPECT_GT(thrownAt[i] - thrownAt[i - 1], LimoManager::KF_MONEY_BAG_INTERVAL);
}

// Outside the play area (less its margins) no bag is thrown, but the timer runs on: the first bag comes in the frame
// the limousine is inside.
TEST_F(LimoFeature, TheFirstBagComesAsSoonAsTheLimousineIsInside)
{
    FeatureManager::TriggerFeature(u"limo");
    TrafficVehicle* limo = RunUntilSpawned(Record());
    ASSERT_NE(limo, nullptr);
    // In the junction, but within the margin of the play area's edge.
    const Vector3 outside(0.0f, 85.0f, 0.0f);
    ASSERT_FALSE(WorldScreen::IsPointInPlayArea(outside, LimoManager::KF_PLAY_AREA_MARGIN,
                                                LimoManager::KF_PLAY_AREA_MARGIN));
    for (int i = 0; i < 3 * 32; ++i) {
        limo->setPosition(outside);
        Frame();
    }
    EXPECT_EQ(Limo().getMoneyBagsThrown(), 0);
    EXPECT_GT(Limo().getMoneyBagTimer(), LimoManager::KF_MONEY_BAG_INTERVAL);
    limo->setPosition(WorldScreen::K_SCREEN_CENTRE);
    Frame();
    EXPECT_EQ(Limo().getMoneyBagsThrown(), 1);
    EXPECT_EQ(Limo().getMoneyBagTimer(), 0.0f);
}

// A try-again or a restart during the call, whether its zoom or its sounds are under way, hands
// every sound of the call back to the mixer and leaves a fresh record.
TEST_F(LimoFeature, TryAgainAndRestartDuringTheCallLeakNoSound)
{
    for (const SpecialVehicleTest::ResetCase& c : SpecialVehicleTest::KA_RESET_CASES) {
        SCOPED_TRACE(c.name);
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1.0e6f, nullptr);
        FeatureManager::TriggerFeature(u"limo");
        Frames(c.duringZoom ? 8 : 3 * 32);
        ASSERT_NE(Record().mpCallAudio, nullptr) << "the music plays";
        ASSERT_GT(Held(), mHeldBefore);
        c.reset();
        EXPECT_EQ(Held(), mHeldBefore) << "every instance handed back";
        EXPECT_EQ(Record().mpCallAudio, nullptr);
        EXPECT_EQ(Limo().getCrowd(), nullptr);
        EXPECT_FALSE(Record().getIsActive()) << "a fresh record";
        SimSpeedManager::Reset();
        HUDOverlay::ClearHUDMessages();
    }
}

} // namespace
