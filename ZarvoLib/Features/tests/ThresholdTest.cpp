// The feature thresholds of the arcade stages, the timed mode's wheel of fortune and the
// special-vehicle thresholds.

#include "FeatureFixture.h"
#include "VySTL/allocator.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace FeatureTest {
namespace {

// Feeds crashes to the threshold managers and checks what the next frames make of them: the arcade
// pause and trigger, the timed mode's wheel, and the special vehicles called by crash count. Spies
// stand in for features, so a trigger is seen as a raised count. A crash only changes counters;
// pauses, HUD calls and triggers follow when the manager is updated, so the tests run a Frame or
// an Update before looking. Managers, results and HUD are static, which is why several checks
// compare with a value taken beforehand.
class ThresholdTest : public FeatureFixture {
protected:
    // The arcade stage of the checks: a limousine threshold at 3 zudavs, then the tornado finale at 6.
    // A spy counts the limousine's triggers in place of the feature.
    void SetUp() override
    {
        FeatureFixture::SetUp();
        Spy(u"limo");
        mStage.AddThreshold(3, u"limo");
        mStage.AddThreshold(6, u"tornado");
        // Loading follows the thresholds because it chooses the first feature to trigger: "limo"
        // is expected before any crash has happened.
        FeatureManager::LoadStage();
        FeatureThresholdManager::LoadStage();
    }
    static void Zudavs(int count)
    {
        for (int i = 0; i < count; ++i)
            FeatureThresholdManager::IncrementCount();
    }
};

// After 3 crashes the simulation pauses (reason 5) for more than 2 s of game time while the
// arcade meter shows, then the limousine slot triggers and the finale's threshold becomes current.
TEST_F(ThresholdTest, AReachedThresholdPausesTwoSecondsWithTheMeterThenStartsItsFeature)
{
    EXPECT_EQ(FeatureThresholdManager::mFeatureToTrigger, u"limo");
    // Two of three crashes, one short of the threshold, must change nothing.
    Zudavs(2);
    Frame();
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    // Two escapes are set so that the one given back on reaching the threshold can be seen as 2
    // becoming 1.
    WorldScreen::mTrafficManager.setNumEscaped(2);
    // The result is a running static count, so only its growth is checked.
    const int goodFeatures = Results::miGoodFeaturesTriggeredByWheel;
    Zudavs(1);
    Frame();
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 0.0f);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miThresholdsReached, 1);
    EXPECT_EQ(HUDOverlay::mArcadeMeter.miThresholdState, ArcadeMeter::E_REACHED) << "the meter's animation";
    EXPECT_FALSE(HUDOverlay::mArcadeMeter.getCanUpdateThresholds());
    EXPECT_EQ(WorldScreen::getNumEscaped(), 1) << "one escape given back";
    EXPECT_EQ(Results::miGoodFeaturesTriggeredByWheel, goodFeatures + 1) << "the limousine is a good feature";
    // 1/32 s of meter time in the reaching frame, then 63 more make exactly 2 s: not past it.
    Frames(63);
    EXPECT_EQ(Triggers(u"limo"), 0);
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    // The 65th frame of meter time makes 2.03 s, the first value beyond 2 s.
    Frame();
    EXPECT_EQ(Triggers(u"limo"), 1);
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    EXPECT_EQ(FeatureThresholdManager::GetThresholdIndex(), 1);
    // The count starts again for each threshold while the total keeps the 3 crashes. The tornado
    // therefore needs 6 more, and the added thresholds come to 3 + 6 = 9.
    EXPECT_EQ(FeatureThresholdManager::GetCount(), 0);
    EXPECT_EQ(FeatureThresholdManager::GetTotalCount(), 3);
    EXPECT_EQ(FeatureThresholdManager::mFeatureToTrigger, u"tornado");
    EXPECT_TRUE(FeatureThresholdManager::getIsFinalThreshold());
    EXPECT_EQ(FeatureThresholdManager::GetCountLeftUntilThreshold(), 6);
    EXPECT_EQ(FeatureThresholdManager::GetAddedThresholds(), 9);
    EXPECT_EQ(&FeatureThresholdManager::getThresholds(), &mStage.maThresholds)
        << "the stage's thresholds are read in place, not copied at every crash";
}

TEST_F(ThresholdTest, TheMeterPauseWaitsWhileTheMeterIsHidden)
{
    HUDOverlay::mArcadeMeter.Hide();
    Zudavs(3);
    // 200 frames are 6.25 s, over three times the pause, yet none of it counts while the meter is
    // hidden.
    Frames(200);
    EXPECT_EQ(Triggers(u"limo"), 0);
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    HUDOverlay::mArcadeMeter.Show();
    // The full 65 frames are needed from here, because the pause is timed from nothing once the
    // meter shows.
    Frames(65);
    EXPECT_EQ(Triggers(u"limo"), 1);
}

TEST_F(ThresholdTest, CrashesStopAtTheThresholdAndCountNothingWhileTheMeterRefuses)
{
    // No frame runs between the crashes, so all five meet the same threshold of 3. The count stops
    // there, but the total goes on to 5.
    Zudavs(5);
    EXPECT_EQ(FeatureThresholdManager::GetCount(), 3) << "no more than the threshold";
    EXPECT_EQ(FeatureThresholdManager::GetTotalCount(), 5);
    // Set by hand to put the meter in the state in which it takes no crashes. Both managers must
    // then ignore them.
    HUDOverlay::mArcadeMeter.miThresholdState = ArcadeMeter::E_REACHED;
    Zudavs(2);
    SpecialVehicleThresholdManager::OnVehicleCrashed();
    EXPECT_EQ(FeatureThresholdManager::GetTotalCount(), 5);
    EXPECT_EQ(SpecialVehicleThresholdManager::miVehiclesCrashed, 0);
}

// The final threshold starts nothing itself: the end-stage sequence takes over.
TEST_F(ThresholdTest, TheFinalThresholdOnlyTellsTheHUDAndTheEndSequenceFinishesIt)
{
    Zudavs(3);
    // The pause needs 65 frames in all, so 66 bring the finale's threshold up with one to spare.
    Frames(66);
    ASSERT_TRUE(FeatureThresholdManager::getIsFinalThreshold());
    // The meter's threshold animation (not run here) has brought it back to counting.
    HUDOverlay::mArcadeMeter.miThresholdState = ArcadeMeter::E_COUNTING;
    Zudavs(6);
    // A final threshold is not used up by being reached, so the HUD is told again in each of the
    // three frames.
    Frames(3);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miFinalThresholdReached, 3) << "each frame it stays reached";
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    EXPECT_TRUE(FeatureThresholdManager::HasReachedThreshold());
    // Stands in for the end sequence. There is no later threshold to move to, so the manager marks
    // itself finished and the index keeps pointing at the last entry.
    FeatureThresholdManager::StartNextThreshold();
    EXPECT_TRUE(FeatureThresholdManager::getIsFinished());
    EXPECT_EQ(FeatureThresholdManager::GetCount(), 0);
    EXPECT_EQ(FeatureThresholdManager::GetThresholdIndex(), 1) << "the index stays";
}

TEST_F(ThresholdTest, AStageWithoutThresholdsReachesNothing)
{
    mStage.maThresholds.clear();
    FeatureThresholdManager::LoadStage();
    Zudavs(10);
    Frames(100);
    // The threshold reads 0 here, so simply comparing the count of crashes with it would call it
    // reached. An empty list has to be answered as not reached.
    EXPECT_FALSE(FeatureThresholdManager::HasReachedThreshold());
    EXPECT_FALSE(FeatureThresholdManager::getIsFinalThreshold());
    EXPECT_EQ(FeatureThresholdManager::GetThreshold(), 0);
    EXPECT_EQ(FeatureThresholdManager::GetNextFeatureName(), u"");
    EXPECT_EQ(FeatureThresholdManager::GetAddedThresholds(), 0);
    EXPECT_EQ(FeatureThresholdManager::GetTotalCount(), 10);
    EXPECT_EQ(WorldScreen::mHUDOverlay.miFinalThresholdReached, 0);
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    EXPECT_EQ(Triggers(u"limo"), 0);
}

TEST_F(ThresholdTest, RestartingDuringTheMeterPauseEndsThePause)
{
    Zudavs(3);
    Frame();
    ASSERT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    // No frame follows, so the restart itself must lift the pause. With the count at 0 and the
    // state idle, the end of the meter's pause would not come to lift it later.
    FeatureThresholdManager::RestartLevel();
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_THRESHOLD));
    EXPECT_EQ(FeatureThresholdManager::GetCount(), 0);
    EXPECT_EQ(FeatureThresholdManager::meFeatureState, FeatureThresholdManager::E_STATE_IDLE);
}

TEST_F(ThresholdTest, TheTimedModesWheelStartsOnceDueAndItsChoiceStartsWhenItFinishes)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
    // Every segment holds the same feature, so the result is known wherever the wheel stops.
    for (int i = 0; i < WheelOfFortune::KI_NUM_SEGMENTS; ++i)
        mStage.AddWheelFeature(u"limo");
    FeatureThresholdManager::LoadStage();
    FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(true);
    WorldScreen::mbZudavOverDetected = true;
    Frame();
    EXPECT_FALSE(HUDOverlay::IsWheelOfFortunePlaying()) << "not once the zudav-over is detected";
    WorldScreen::mbZudavOverDetected = false;
    Frame();
    EXPECT_TRUE(HUDOverlay::IsWheelOfFortunePlaying());
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE));
    EXPECT_EQ(Results::miWheelOfFortunesTriggered, 1);
    // A second frame shows that the wheel is not started again while it is already running.
    Frame();
    EXPECT_EQ(Results::miWheelOfFortunesTriggered, 1) << "once";
    // The wheel runs until the player may spin it, is spun, and stops on a slice.
    WheelOfFortune& wheel = HUDOverlay::mWheelOfFortune;
    // At most 600 frames, so a wheel that never stops fails the assertion after the loop instead
    // of hanging the test.
    for (int frame = 0; frame < 600 && !wheel.HasJustFinished(); ++frame) {
        if (wheel.getCanClick())
            wheel.Click();
        wheel.Update();
        // No frame is run once the wheel has stopped. The assertion below can then still see it as
        // just finished, and the manager reacts in the single Frame after that.
        if (!wheel.HasJustFinished())
            Frame();
    }
    ASSERT_TRUE(wheel.HasJustFinished());
    Frame();
    EXPECT_EQ(Triggers(u"limo"), 1);
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE)) << "the wheel is done with";
    EXPECT_EQ(FeatureThresholdManager::GetThresholdIndex(), 1);
}

// The wheel's choice starts its feature by the name the manager keeps, with no copy of it on the
// way (a name longer than a short text's own room would cost a heap call).
TEST_F(ThresholdTest, TheWheelsChoiceStartsByTheKeptNameWithoutAHeapCall)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
    Spy(u"ice_cream");
    FeatureThresholdManager::LoadStage();
    // Name and state are set by hand to reach the moment of triggering without running the wheel.
    FeatureThresholdManager::mFeatureToTrigger = u"ice_cream";
    FeatureThresholdManager::meFeatureState = FeatureThresholdManager::E_STATE_TRIGGER;
    // Read after the name is assigned, since that assignment may itself allocate.
    const size_t before = vystl::AllocationCount();
    // The manager is updated directly, without a whole frame, so allocations elsewhere in the game
    // do not enter the count.
    FeatureThresholdManager::Update(StepTime{KF_STEP, KF_STEP});
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(Triggers(u"ice_cream"), 1);
    EXPECT_EQ(FeatureThresholdManager::meFeatureState, FeatureThresholdManager::E_STATE_IDLE);
}

// A special-vehicle threshold of n calls the vehicle at the crash that makes the count n + 1.
TEST_F(ThresholdTest, ASpecialVehicleComesWhenTheCrashCountPassesItsThreshold)
{
    struct Case {
        Progression::EGameMode mode;
        int escaped;
        float timeLeft;
        bool otherFeatureActive;
        const char16_t* called;
    };
    // In arcade the escapes choose between the bank van and the ambulance, while the endless mode
    // calls the pizza van. The last two rows call nothing, one for too little time left and the
    // other because another feature is active.
    const Case cases[] = {
        {Progression::E_GAME_MODE_ARCADE, 0, 1000.0f, false, u"bank_van"},
        {Progression::E_GAME_MODE_ARCADE, 1, 1000.0f, false, u"ambulance"},
        {Progression::E_GAME_MODE_ENDLESS, 0, 1000.0f, false, u"pizza_van"},
        {Progression::E_GAME_MODE_ENDLESS, 0, 29.5f, false, nullptr},
        {Progression::E_GAME_MODE_ENDLESS, 0, 1000.0f, true, nullptr},
    };
    Spy(u"bank_van");
    Spy(u"ambulance");
    Spy(u"pizza_van");
    mStage.AddSpecialVehicleThreshold(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Progression::SetCurrentGameMode(c.mode);
        // Loading in each pass starts the index and the crash count again, so the single threshold
        // of 2 serves all the rows.
        FeatureManager::LoadStage();
        WorldScreen::mTrafficManager.setNumEscaped(c.escaped);
        HUDOverlay::mTimerHUD.setTimeRemaining(c.timeLeft);
        // Time remaining is what makes a feature count as active, so the fog need not be
        // triggered.
        if (c.otherFeatureActive)
            FeatureManager::GetFeature(u"fog")->mfTimeRemaining = 10.0f;
        // The spies stay in place for all rows and their counts add up, so each row compares with
        // its own starting values.
        const int bank = Triggers(u"bank_van");
        const int ambulance = Triggers(u"ambulance");
        const int pizza = Triggers(u"pizza_van");
        SpecialVehicleThresholdManager::OnVehicleCrashed();
        SpecialVehicleThresholdManager::OnVehicleCrashed();
        SpecialVehicleThresholdManager::Update();
        EXPECT_EQ(SpecialVehicleThresholdManager::miThresholdIndex, 0) << "2 crashes do not pass 2";
        SpecialVehicleThresholdManager::OnVehicleCrashed();
        // Taken after the crash, so that only the update is measured.
        const size_t texts = vystl::AllocationCount();
        SpecialVehicleThresholdManager::Update();
        EXPECT_EQ(vystl::AllocationCount(), texts) << "the vehicle's feature found by a kept key";
        EXPECT_EQ(SpecialVehicleThresholdManager::miThresholdIndex, 1) << "used up whatever follows";
        // Compares the text, as equal literals need not share an address. The result adds 1 to the
        // expected count for the vehicle called and 0 for the others.
        const auto called = [&c](const char16_t* key) {
            return c.called != nullptr && vystl::wstring(c.called) == key;
        };
        EXPECT_EQ(Triggers(u"bank_van"), bank + called(u"bank_van"));
        EXPECT_EQ(Triggers(u"ambulance"), ambulance + called(u"ambulance"));
        EXPECT_EQ(Triggers(u"pizza_van"), pizza + called(u"pizza_van"));
        FeatureManager::UnloadStage();
        // The traffic manager is shared, so the escapes set for this row are not left to the next.
        WorldScreen::mTrafficManager.UnloadStage();
    }
}

// The traffic tells of a called van's escape as it takes the van away, in play: the van's feature
// is found by a key kept from the program's start.
TEST_F(ThresholdTest, AnEscapedVanReachesItsFeatureByAKeptKey)
{
    FeatureManager::LoadStage();
    // The lookup returns a general feature, and the escape state belongs to the special-vehicle
    // type. The cast gives null if the feature is of another type, which the assertion catches.
    auto* feature = dynamic_cast<SpecialVehicleFeature*>(FeatureManager::GetFeature(u"bank_van"));
    ASSERT_NE(feature, nullptr);
    ASSERT_FALSE(feature->getIsEscaping());
    // Read after the lookup by name above, so that only the telling of the event is measured.
    const size_t texts = vystl::AllocationCount();
    WorldEvents::Tell(&IWorldEventsListener::OnBankVanEscaped);
    EXPECT_EQ(vystl::AllocationCount(), texts);
    EXPECT_TRUE(feature->getIsEscaping());
    FeatureManager::UnloadStage();
}

TEST_F(ThresholdTest, NoSpecialVehicleComesDuringTheLastHurrah)
{
    Spy(u"bank_van");
    // With a threshold of 0 the first crash already passes it, as the count becomes 1.
    mStage.AddSpecialVehicleThreshold(0);
    FeatureManager::LoadStage();
    LastHurrah::mbInLastHurrah = true;
    SpecialVehicleThresholdManager::OnVehicleCrashed();
    SpecialVehicleThresholdManager::Update();
    EXPECT_EQ(SpecialVehicleThresholdManager::miThresholdIndex, 0);
    LastHurrah::mbInLastHurrah = false;
    // No further crash is made: the one during the last hurrah was counted, and its vehicle was
    // only held back until the flag went off.
    SpecialVehicleThresholdManager::Update();
    EXPECT_EQ(Triggers(u"bank_van"), 1);
}

} // namespace
} // namespace FeatureTest
