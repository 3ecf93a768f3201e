// What the world's objects report and ask reaches the one handler given; without one nothing is
// scored and play answers as before a level.
#include <gtest/gtest.h>

#include <string>

#include "ZarvoLibWorld/HandlerSlot.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace {

using ZarvoLib::IPlayEvents;
using ZarvoLib::PlayedStages;
using ZarvoLib::PlayEvents;

// Logs the events it is told and answers the weather it is set to.
class LoggingEvents final : public IPlayEvents {
public:
    // The events with empty bodies leave no trace in mLog, so an expected log string lists just
    // the calls whose overrides append to it.
    void OnVehicleCrashed(ZarvoLib::Vehicle*, ZarvoLib::Object*, Vector2, bool, bool,
                          ZarvoLib::EBonusScoreType) override
    {
    }
    void OnVehicleExploded(ZarvoLib::VehicleType*, const ZarvoLib::ObjectId*, int, int, Vector3,
                           ZarvoLib::EBonusScoreType) override
    {
    }
    // Each entry ends with a space, so the entries run together in call order and an expected
    // string needs the trailing space too.
    void OnPunt(ZarvoLib::TrafficVehicle*) override { mLog += "punt "; }
    void OnShunt(ZarvoLib::TrafficVehicle*) override { }
    void OnDunk(ZarvoLib::TrafficVehicle*) override { }
    void OnSnowPunt(ZarvoLib::TrafficVehicle*) override { }
    void OnSnowShunt(ZarvoLib::TrafficVehicle*) override { }
    // True is the opposite of the answer given with no handler, so the result alone tells a test
    // which of the two answered.
    bool OnSlide(ZarvoLib::TrafficVehicle*) override { return true; }
    void OnPropDamaged(Vector3, int score, int, bool) override
    {
        // Of the arguments just the score is kept: a call with 750 appends "prop 750 ".
        mLog += "prop " + std::to_string(score) + " ";
    }
    void OnPropDestroyed(const ZarvoLib::PropType*, Vector3, bool, bool) override { }
    void OnMoneyBagCollected(ZarvoLib::EBonusScoreType, int, Vector3) override { }
    void OnVehicleShattering(ZarvoLib::Vehicle*) override { }
    void OnVehicleFallingIntoQuakeHole(ZarvoLib::Vehicle*) override { }
    void OnPlayerVehicleFellOut() override { mLog += "fell-out "; }
    void OnObjectSink(ZarvoLib::Object*, const vystl::wstring&) override { }
    void OnBarrierImpact(Vector3*, Vector2*, float) override { }
    void OnTrafficEscaped(ZarvoLib::TrafficVehicle*) override { }
    void OnAmbulanceEscaped(ZarvoLib::TrafficVehicle*) override { }
    void OnTrafficSwerveFinish(float) override { }
    void OnPlayerSmashbreaker(bool) override { }
    void AddImpactEffect(Vector3, float, bool, float, Vector2) override { }
    void AddScorchMark(Vector3, float, ZarvoLib::ImageDictionary::EImage) override { mLog += "scorch "; }
    // The flag picks the entry, so the log shows that the argument came through: true gives
    // "drive-in+ " and false "drive-in ".
    void TriggerDriveInAgain(bool showMessage) override { mLog += showMessage ? "drive-in+ " : "drive-in "; }
    void GiveEscapeBack() override { mLog += "escape "; }
    void TriggerWheelOfFortune() override { mLog += "wheel "; }
    void FinishedLevel() override { mLog += "finished "; }
    void ShowTryAgainMessage() override { mLog += "try-again "; }
    // From here to IsInGame each answer differs from the one given without a handler, CanSteerYet
    // included, which is false here and true there.
    bool getIsSnowing() const override { return true; }
    int getRainingState() const override { return miRain; }
    bool getIsGroundWet() const override { return true; }
    bool CanSteerYet() const override { return false; }
    bool IsZudavOverDetected() const override { return true; }
    bool getDriveInAgainPending() const override { return true; }
    bool IsSmashbreakerPossible() const override { return true; }
    bool IsInGame() const override { return true; }

    std::string mLog;
    // Starts non-zero so that it counts as raining; a test sets it to 0 to turn that answer round.
    int miRain = 2;
};

// Each test gives its own handler (or none) and puts the program's back.
class PlayEventsTest : public testing::Test {
protected:
    // Setting null both clears the slot and returns the handler that was in it, which is kept for
    // TearDown.
    void SetUp() override { mpGiven = PlayEvents::SetHandler(nullptr); }
    // Runs after the test body's local handlers are destroyed, so it replaces the pointer left in
    // the slot without calling through it.
    void TearDown() override { PlayEvents::SetHandler(mpGiven); }

    IPlayEvents* mpGiven = nullptr;
};

TEST_F(PlayEventsTest, WithoutAHandlerNothingScoresAndPlayAnswersAsBeforeALevel)
{
    // One reference serves the whole test because the handler does not change while it runs.
    IPlayEvents& events = PlayEvents::Get();
    events.OnPunt(nullptr);
    events.OnPropDamaged({1.0f, 2.0f, 0.0f}, 500, 3, false);
    EXPECT_FALSE(events.OnSlide(nullptr)) << "no slide scores without the world screen";
    EXPECT_FALSE(events.getIsSnowing());
    EXPECT_EQ(events.getRainingState(), 0);
    EXPECT_FALSE(events.getIsRaining());
    EXPECT_FALSE(events.getIsGroundWet());
    // The one question here answered with true: steering is not held back when nobody is there to
    // hold it.
    EXPECT_TRUE(events.CanSteerYet());
    EXPECT_FALSE(events.IsZudavOverDetected());
    EXPECT_FALSE(events.getDriveInAgainPending());
    EXPECT_FALSE(events.IsSmashbreakerPossible());
    EXPECT_FALSE(events.IsInGame()) << "no level plays without the world screen";
    // These calls return nothing to compare; the test passes them if they simply return with no
    // handler set.
    events.TriggerDriveInAgain(true);
    events.GiveEscapeBack();
    events.TriggerWheelOfFortune();
    events.FinishedLevel();
    events.ShowTryAgainMessage();
    events.OnPlayerVehicleFellOut();
}

TEST_F(PlayEventsTest, TheHandlerGivenHearsEveryEventAndAnswersUntilReplaced)
{
    LoggingEvents first;
    LoggingEvents second;
    // Null comes back because SetUp has already emptied the slot.
    EXPECT_EQ(PlayEvents::SetHandler(&first), nullptr);
    PlayEvents::Get().OnPunt(nullptr);
    PlayEvents::Get().OnPropDamaged({}, 750, 0, true);
    EXPECT_TRUE(PlayEvents::Get().OnSlide(nullptr));
    EXPECT_TRUE(PlayEvents::Get().getIsRaining());
    PlayEvents::Get().TriggerDriveInAgain(false);
    PlayEvents::Get().GiveEscapeBack();
    PlayEvents::Get().TriggerWheelOfFortune();
    PlayEvents::Get().FinishedLevel();
    PlayEvents::Get().ShowTryAgainMessage();
    PlayEvents::Get().OnPlayerVehicleFellOut();
    EXPECT_TRUE(PlayEvents::Get().IsInGame());
    // The field is changed after the handler was given, so the next answer must be asked of the
    // handler again and not remembered from the 2 seen earlier.
    first.miRain = 0;
    EXPECT_FALSE(PlayEvents::Get().getIsRaining()) << "the raining answer follows the rain state";

    EXPECT_EQ(PlayEvents::SetHandler(&second), &first) << "the replaced handler is given back";
    // Sent after the swap, so the entry must turn up in the second log and be missing from the
    // first.
    PlayEvents::Get().AddScorchMark({}, 1.0f, ZarvoLib::ImageDictionary::EImage{});
    // The questions asked in between, OnSlide among them, add no entry, which leaves the eight
    // logged events in call order.
    EXPECT_EQ(first.mLog, "punt prop 750 drive-in escape wheel finished try-again fell-out ");
    EXPECT_EQ(second.mLog, "scorch ");
}

// Without the progression's answers there is no stage and no level.
// The slot behind every such handler: its stand-in answers until a handler is given and again
// after null, the stand-in is never handed back, and it is made at constant initialisation (a
// handler may be given while the program's statics are made).
struct Answer {
    int miValue = 0;
};
// Defined ahead of the slot, which refers to this object and takes its address as a constant.
Answer gStandIn{4};
// With constinit the build fails if the slot's constructor ever needs work at run time.
constinit ZarvoLib::HandlerSlot<Answer> gSlot{gStandIn};

TEST(HandlerSlot, TheStandInAnswersUntilAHandlerIsGivenAndAgainAfterNull)
{
    // Addresses are compared, not values, since a copy holding 4 would pass a value check.
    EXPECT_EQ(&gSlot.Get(), &gStandIn) << "made before any dynamic initialisation";
    Answer standIn{1};
    Answer first{2};
    Answer second{3};
    // A local slot keeps this test's changes away from gSlot, and the distinct values 1, 2 and 3
    // show who answers at each step.
    ZarvoLib::HandlerSlot<Answer> slot(standIn);
    EXPECT_EQ(slot.Get().miValue, 1) << "none given";
    EXPECT_EQ(slot.Set(&first), nullptr) << "the stand-in is not handed back";
    EXPECT_EQ(slot.Get().miValue, 2);
    EXPECT_EQ(slot.Set(&second), &first);
    EXPECT_EQ(slot.Get().miValue, 3);
    EXPECT_EQ(slot.Set(nullptr), &second);
    EXPECT_EQ(&slot.Get(), &standIn) << "null leaves none";
    EXPECT_EQ(slot.Set(nullptr), nullptr);
}

TEST(PlayedStagesTest, WithoutASourceThereIsNoStageAndNoLevel)
{
    // Value-initialised, so the source holds nothing that could supply a stage.
    PlayedStages::Source given{};
    // The program's source (the catalogue's) is put back after.
    struct Restore {
        // Being a destructor, it restores the source however the test body is left.
        ~Restore() { PlayedStages::SetSource(mSource); }
        PlayedStages::Source mSource;
    };
    // The current source has to be read before the empty one is set, or the empty one would be
    // what is restored.
    const Restore restore{PlayedStages::getSource()};
    PlayedStages::SetSource(given);
    EXPECT_EQ(PlayedStages::getCurrentStage(), nullptr);
    // Index 0 is a valid first stage, so -1 stands for none, and the next index is then 0.
    EXPECT_EQ(PlayedStages::getCurrentStageIndex(), -1);
    EXPECT_EQ(PlayedStages::getNextStageIndex(), 0);
    EXPECT_FALSE(PlayedStages::getIsLastStage());
    EXPECT_FALSE(PlayedStages::HasLevel());
    EXPECT_EQ(PlayedStages::getLevelStageCount(), 0);
    // With a count of 0 even index 0 is out of range, and it yields null.
    EXPECT_EQ(PlayedStages::getLevelStage(0), nullptr);
}

} // namespace
