#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestSupport/TempDir.h"
#include "TrafficScene.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibWorld/TrafficVehicles.h"

namespace {

using namespace TrafficTest;

class TrafficTestBase : public ::testing::Test, public TrafficJunction {
protected:
    void TearDown() override { CloseStage(); }

    void Plan(const Script& script)
    {
        std::string error;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(OpenStage(mFolder.Path(), script, &error)) << error;
        mLog = testing::internal::GetCapturedStderr();
    }

    TestSupport::TempDir mFolder{"traffic"};
    std::string mLog;
};

// Two waves: the first procedural over three road entries (4, 3 and 3 vehicles, 2 s apart at
// 30 mph), the second one authored vehicle; car_a weighs 50 and car_b 20 of the ten procedural
// vehicles, so the bag holds car_a x5, car_b x2, then car_a x3 to fill it.
void TwoWaves(Stage& stage)
{
    stage.SetTrafficPreRoll(5.0);
    stage.SetWaveSpeed(1, 30, 30);
    stage.SetWaveSpeed(2, 40, 40);
    stage.AddTrafficVehicleType(u"car_a", 50);
    stage.AddTrafficVehicleType(u"car_b", 20);
    stage.StartWave();
    stage.AddRoadData(u"east", 2.0, 2.0, 4);
    stage.AddRoadData(u"west", 2.0, 2.0, 3);
    stage.AddRoadData(u"north", 2.0, 2.0, 3);
    stage.StartWave();
    stage.AddVehicle(u"car_b", 1.0, u"south_inside_straight");
}

// The distance from the point to the nearest point of the spline, sampled every 0.25 m.
float OffSpline(const TrafficSpline& spline, Vector3 point)
{
    float best = 1e9f;
    for (float s = 0.0f; s <= spline.getTotalLength(); s += 0.25f)
        best = std::min(best, (spline.PositionAlongSpline(s) - point).Length());
    return best;
}

std::u16string Name(const vystl::wstring& text)
{
    return std::u16string(text.begin(), text.end());
}

// A vehicle's collision prediction over the dry look-ahead, and a check that two are the same bit
// for bit.
struct Prediction {
    float time = 0.0f;
    bool left = false;
    float distance = 0.0f;
    float extent = 0.0f;
};

Prediction Predict(TrafficVehicle& vehicle)
{
    Prediction p;
    vehicle.GetCollisionPrediction(TrafficVehicle::KF_LOOK_AHEAD, p.time, p.left, p.distance, p.extent);
    return p;
}

void ExpectSame(const Prediction& a, const Prediction& b, const std::string& what)
{
    EXPECT_EQ(std::memcmp(&a.time, &b.time, sizeof(float)), 0) << what << ": " << a.time << " " << b.time;
    EXPECT_EQ(a.left, b.left) << what;
    EXPECT_EQ(std::memcmp(&a.distance, &b.distance, sizeof(float)), 0) << what;
    EXPECT_EQ(std::memcmp(&a.extent, &b.extent, sizeof(float)), 0) << what;
}

using TrafficRun = TrafficTestBase;

TEST_F(TrafficRun, ATwoWaveStageSpawnsOnItsSplinesFollowsThemAndCountsEscapes)
{
    Plan(TwoWaves);
    EXPECT_EQ(mLog, "");
    const auto& schedule = Traffic().getPotentialVehicles();
    ASSERT_EQ(schedule.size(), 11u);
    EXPECT_TRUE(Traffic().getVehicleTypeBag().empty()) << "every name drawn";

    // The bag's names are drawn in any order, each once: the ten procedural vehicles are car_a
    // eight times and car_b twice, east carries four, west and north three each.
    std::map<std::u16string, int> byRoad;
    std::map<std::u16string, int> byType;
    for (const PotentialTrafficVehicle& entry : schedule) {
        const std::u16string spline = Name(entry.getSplineNameRef());
        if (entry.getWaveIndex() == 1) {
            EXPECT_EQ(spline, u"south_inside_straight");
            EXPECT_EQ(entry.getVehicleType(), TypeB());
            continue;
        }
        ++byRoad[spline.substr(0, spline.find(u'_'))];
        ++byType[Name(entry.getVehicleType()->mName)];
    }
    using Counts = std::map<std::u16string, int>;
    EXPECT_EQ(byRoad, (Counts{{u"east", 4}, {u"west", 3}, {u"north", 3}}));
    EXPECT_EQ(byType, (Counts{{u"car_a", 8}, {u"car_b", 2}}));

    // The first update simulates the 5 s pre-roll at once.
    WorldStep();
    EXPECT_GT(Traffic().getTime(), 5.0f);
    EXPECT_LE(Traffic().getPreRollRemaining(), 0.0f);
    EXPECT_GT(Traffic().getCarCount(), 0);

    float worstOff = 0.0f;
    int driving = 0;
    for (int step = 0; step < 600; ++step) {
        WorldStep();
        for (int i = 0; i < Traffic().getCarCount(); ++i) {
            TrafficVehicleSplined* car = Splined(i);
            ASSERT_EQ(car->getCurrentState(), Vehicle::E_VEHICLE_STATE_DRIVING) << "nobody crashes";
            worstOff = std::max(worstOff, OffSpline(*car->getTrafficSpline(), car->getPosition()));
            ++driving;
        }
        // No type here is named "ambulance": no car is watched as one.
        ASSERT_EQ(Traffic().getEscapingAmbulanceId(), nullptr);
    }
    EXPECT_GT(driving, 1000);
    EXPECT_LT(worstOff, 1.0f) << "every car keeps to its lane";
    EXPECT_TRUE(Traffic().getAllSpawned());
    EXPECT_EQ(Traffic().getCarCount(), 0) << "all have left";
    EXPECT_EQ(Traffic().getNumEscaped(), 11);
    EXPECT_EQ(WorldScreen::CountTrafficReports(WorldScreen::E_REPORT_ESCAPED), 11);
    EXPECT_EQ(WorldScreen::CountTrafficReports(WorldScreen::E_REPORT_AMBULANCE_ESCAPED), 0);
    EXPECT_TRUE(WorldScreen::maCrashReports.empty());
    for (const PotentialTrafficVehicle& entry : schedule) {
        EXPECT_TRUE(entry.getHasSpawned());
        EXPECT_EQ(entry.getId(), nullptr) << "removed vehicles leave their entries";
    }
}

// Without the vehicles' classes (no handler given) the schedule runs its course but makes no
// vehicle: every entry counts as spawned and gone, and no car drives or escapes.
TEST_F(TrafficRun, WithoutTheVehicleClassesTheScheduleRunsOutAndNoCarIsMade)
{
    Plan(TwoWaves);
    struct NoVehicleClasses {
        ZarvoLib::ITrafficVehicles* given = ZarvoLib::TrafficVehicles::SetHandler(nullptr);
        ~NoVehicleClasses() { ZarvoLib::TrafficVehicles::SetHandler(given); }
    } noClasses;
    ASSERT_NE(noClasses.given, nullptr) << "the traffic vehicle gives its handler when the program starts";
    for (int step = 0; step < 600; ++step) {
        WorldStep();
        ASSERT_EQ(Traffic().getCarCount(), 0);
    }
    EXPECT_TRUE(Traffic().getAllSpawned());
    EXPECT_EQ(Traffic().getNumEscaped(), 0);
    EXPECT_EQ(WorldScreen::CountTrafficReports(WorldScreen::E_REPORT_ESCAPED), 0);
    for (const PotentialTrafficVehicle& entry : Traffic().getPotentialVehicles()) {
        EXPECT_TRUE(entry.getHasSpawned());
        EXPECT_EQ(entry.getId(), nullptr);
    }
}

// A splined car keeps the spline's point at its spline distance and the escape search's answer
// from step to step: both must be what the spline gives afresh, bit for bit, as its distance moves
// on and while it leaves the play area.
TEST_F(TrafficRun, TheKeptSplinePointAndEscapeSearchAreTheSplinesAnswers)
{
    Plan(TwoWaves);
    WorldStep();
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; };
    int following = 0;
    int escaping = 0;
    for (int step = 0; step < 600; ++step) {
        WorldStep();
        const auto rect = Traffic().getPlayAreaRectangle();
        for (int i = 0; i < Traffic().getCarCount(); ++i) {
            TrafficVehicleSplined* car = Splined(i);
            const TrafficSpline& spline = *car->getTrafficSpline();
            const float distance = car->getSplineDistance();
            const Vector3 on = spline.PositionAlongSpline(distance);
            const Vector3 p = car->getPosition();
            const float dx = p.X - on.X;
            const float dy = p.Y - on.Y;
            const bool near = dx * dx + dy * dy < TrafficVehicleSplined::KF_FOLLOWING_DISTANCE *
                                                      TrafficVehicleSplined::KF_FOLLOWING_DISTANCE;
            const bool driving = car->getCurrentState() == Vehicle::E_VEHICLE_STATE_DRIVING;
            ASSERT_EQ(car->getIsCurrentlyFollowingPath(), driving && !car->getIsSwerving() && near);
            following += car->getIsCurrentlyFollowingPath();

            const float t = car->TimeUntilEscaped();
            if (!driving || car->getInFocalArea() || !car->getHasBeenInFocalArea() ||
                car->getSpeed() < 0.0001f) {
                ASSERT_EQ(t, FLT_MAX);
                continue;
            }
            float leaves = 0.0f;
            spline.GetNextIntersectionPoint(distance, &rect, false, leaves);
            ASSERT_TRUE(same(t, (leaves - distance) / car->getSpeed())) << t << " at " << distance;
            // Asked again within the step: the same answer.
            ASSERT_TRUE(same(car->TimeUntilEscaped(), t));
            ++escaping;
        }
    }
    EXPECT_GT(following, 1000);
    EXPECT_GT(escaping, 100);
}

// Within a pass of the vehicles' updates the prediction reads the traffic from entries kept for
// the pass: it must answer as it does outside a pass, bit for bit, for another car placed ahead at
// distances either side of the broad test's reach, and see the car's velocity, its place and its
// unloading when they change within the pass.
TEST_F(TrafficRun, ThePassesKeptTrafficPredictsAsTheVehiclesDo)
{
    Plan(TwoWaves);
    for (int step = 0; step < 120 && Traffic().getCarCount() < 4; ++step)
        WorldStep();
    ASSERT_GE(Traffic().getCarCount(), 4);
    TrafficVehicleSplined* own = nullptr;
    for (int i = 0; i < Traffic().getCarCount() && own == nullptr; ++i) {
        if (Splined(i)->getIsCurrentlyFollowingPath())
            own = Splined(i);
    }
    ASSERT_NE(own, nullptr);
    TrafficVehicleSplined* other = Splined(own == Splined(0) ? 1 : 0);
    const Vector3 forward = own->getAt();

    auto predict = [&] { return Predict(*own); };

    int seen = 0;
    for (float ahead : {4.0f, 9.0f, 11.5f, 12.0f, 12.5f, 16.0f, 25.0f, 60.0f}) {
        for (float closing : {0.0f, 40.0f}) {
            const std::string what = "ahead " + std::to_string(ahead) + " closing " + std::to_string(closing);
            Object::AdvanceStep();
            other->setPosition(own->getPosition() + forward * ahead);
            other->setVelocity(Vector3());
            Traffic().BeginVehiclePass();
            const Prediction still = predict();
            // The other car turns towards this one within the pass.
            other->setVelocity(forward * -closing);
            const Prediction inPass = predict();
            Traffic().EndVehiclePass();
            const Prediction outside = predict();
            ExpectSame(inPass, outside, what);
            Traffic().BeginVehiclePass();
            ExpectSame(predict(), outside, what + ", asked again");
            Traffic().EndVehiclePass();
            other->setVelocity(Vector3());
            ExpectSame(still, predict(), what + ", still");
            seen += inPass.time < FLT_MAX && still.time == FLT_MAX;
        }
    }
    EXPECT_GT(seen, 0) << "a car that turns towards this one within a pass is seen coming";

    // Unloaded within the pass: no longer a candidate.
    Object::AdvanceStep();
    other->setPosition(own->getPosition() + forward * 4.0f);
    Traffic().BeginVehiclePass();
    EXPECT_LT(predict().time, FLT_MAX);
    other->Unload();
    const Prediction inPass = predict();
    Traffic().EndVehiclePass();
    ExpectSame(inPass, predict(), "unloaded");
}

// Within a pass the prediction reads the entries four lanes at a time, 32 entries to each word of
// the mask of open vehicles: a car just ahead is seen wherever it stands in a list longer than a
// word, even or not a multiple of four long, as it is outside a pass, and cars far off are passed
// over.
TEST_F(TrafficRun, ThePassesKeptTrafficSeesANearCarAnywhereInALongList)
{
    struct Case {
        const char* why;
        int count;
        int near;
    };
    const Case cases[] = {
        {"within the first word", 40, 5},     {"last of the first word", 40, 31},
        {"first of the second word", 40, 32}, {"last of a list two short of a multiple of four", 38, 37},
        {"last of a full table", 64, 63},
    };
    Plan([](Stage& stage) { stage.SetWaveSpeed(1, 30, 30); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<TestTrafficVehicle*> cars;
        for (int i = 0; i < c.count; ++i)
            cars.push_back(
                AddTraffic<TestTrafficVehicle>(TypeA(), Vector3(100.0f * static_cast<float>(i % 8),
                                                                100.0f * static_cast<float>(i / 8), 0.0f)));
        ASSERT_EQ(Traffic().getCarCount(), c.count);
        TestTrafficVehicle& own = *cars[0];
        Object::AdvanceStep();
        Traffic().BeginVehiclePass();
        const Prediction alone = Predict(own);
        Traffic().EndVehiclePass();
        EXPECT_EQ(alone.time, FLT_MAX) << "every other car is far off";

        Object::AdvanceStep();
        cars[static_cast<size_t>(c.near)]->setPosition(own.getPosition() + own.getAt() * 4.0f);
        Traffic().BeginVehiclePass();
        const Prediction inPass = Predict(own);
        Traffic().EndVehiclePass();
        EXPECT_LT(inPass.time, FLT_MAX) << "the car ahead is seen";
        ExpectSame(inPass, Predict(own), "outside the pass");

        Traffic().RemoveTrafficWithinRadius(Vector3(), 1e6f, nullptr);
        maVehicles.clear();
        ASSERT_EQ(Traffic().getCarCount(), 0);
    }
}

// Two cars on crossing straights timed to meet where the splines cross: with the prediction off
// they collide and both crash, reported to the world screen against each other; with it on they
// see each other coming and swerve (at this speed too late to miss).
TEST_F(TrafficRun, CrossingCarsCollideWithoutPredictionAndSwerveWithIt)
{
    const vystl::wstring first = u"east_inside_straight";
    const vystl::wstring second = u"north_inside_straight";
    auto script = [&](float t1, float t2) {
        return [=](Stage& stage) {
            stage.SetWaveSpeed(1, 30, 30);
            stage.StartWave();
            stage.AddVehicle(u"car_a", t1, first);
            stage.AddVehicle(u"car_a", t2, second);
        };
    };
    // Where the two splines cross and when each car gets there with both due on screen at 0.
    Plan(script(0.0f, 0.0f));
    const TrafficSpline* a = nullptr;
    const TrafficSpline* b = nullptr;
    for (const TrafficSpline& spline : GetStage().maTrafficSplines) {
        a = spline.mName == first ? &spline : a;
        b = spline.mName == second ? &spline : b;
    }
    ASSERT_TRUE(a != nullptr && b != nullptr);
    float bestGap = 1e9f;
    float sa = 0.0f;
    float sb = 0.0f;
    for (float u = 0.0f; u < a->getTotalLength(); u += 0.5f) {
        for (float v = 0.0f; v < b->getTotalLength(); v += 0.5f) {
            const float gap = (a->PositionAlongSpline(u) - b->PositionAlongSpline(v)).Length();
            if (gap < bestGap) {
                bestGap = gap;
                sa = u;
                sb = v;
            }
        }
    }
    ASSERT_LT(bestGap, 1.0f) << "the straights cross";
    float arriveA = 0.0f;
    float arriveB = 0.0f;
    const float speed = TrafficManager::MPHToMPS(30.0f);
    for (const PotentialTrafficVehicle& entry : Traffic().getPotentialVehicles())
        (entry.getSplineNameRef() == first ? arriveA : arriveB) =
            entry.getSpawnTime() + (entry.getSplineNameRef() == first ? sa : sb) / speed;
    CloseStage();

    struct Case {
        const char* why;
        bool prediction;
    };
    for (const Case& c : {Case{"prediction off", false}, Case{"prediction on", true}}) {
        SCOPED_TRACE(c.why);
        Plan(script(std::max(0.0f, arriveB - arriveA), std::max(0.0f, arriveA - arriveB)));
        TrafficVehicle::mbDEBUGNoCollisionPrediction = !c.prediction;
        WorldStep(400);
        int swerves = 0;
        for (int i = 0; i < Traffic().getCarCount(); ++i)
            swerves += Traffic().GetVehicle(i)->getSwerveCount();
        if (!c.prediction) {
            ASSERT_GE(WorldScreen::maCrashReports.size(), 2u);
            const WorldScreen::CrashReport& one = WorldScreen::maCrashReports[0];
            const WorldScreen::CrashReport& other = WorldScreen::maCrashReports[1];
            EXPECT_EQ(one.mpOther, other.mpVehicle);
            EXPECT_EQ(other.mpOther, one.mpVehicle);
            EXPECT_FALSE(one.mbIsPlayer);
            EXPECT_EQ(Traffic().getNumEscaped(), 0) << "crashed cars never escape";
            EXPECT_EQ(swerves, 0);
        } else {
            EXPECT_GE(swerves, 1) << "the other car seen coming";
        }
        CloseStage();
    }
}

// More than 30 healthy traffic vehicles: the weakest is set burning; 30, or one already burnt
// out, leave them all alone.
TEST_F(TrafficRun, TheFailsafeIgnitesTheWeakestOfMoreThanThirtyHealthyVehicles)
{
    struct Case {
        const char* why;
        int count;
        bool oneAtZero;
        bool ignites;
    };
    const Case cases[] = {
        {"thirty-one", 31, false, true},
        {"thirty", 30, false, false},
        {"thirty-one with one at health 0", 31, true, false},
    };
    Plan([](Stage& stage) { stage.SetWaveSpeed(1, 30, 30); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<TestTrafficVehicle*> cars;
        for (int i = 0; i < c.count; ++i) {
            cars.push_back(AddTraffic<TestTrafficVehicle>(
                TypeA(),
                Vector3(10.0f * static_cast<float>(i % 8), 40.0f + 10.0f * static_cast<float>(i / 8), 0.0f)));
            cars.back()->miHealth = 100 - (i == 17 ? 60 : i % 5);
        }
        if (c.oneAtZero)
            cars[3]->miHealth = 0;
        Traffic().UpdateVehicleFailsafe();
        for (int i = 0; i < c.count; ++i) {
            const bool burning =
                cars[static_cast<size_t>(i)]->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING;
            EXPECT_EQ(burning, c.ignites && i == 17) << "vehicle " << i;
        }
        Traffic().RemoveTrafficWithinRadius(Vector3(), 1e6f, nullptr);
        maVehicles.clear();
        ASSERT_EQ(Traffic().getCarCount(), 0);
    }
}

// Vehicles burning down together explode from the queue one at a time, each more than 0.18 s
// of simulation after the one before, in the order they were queued.
TEST_F(TrafficRun, QueuedExplosionsFireOneAtATimeMoreThanAFifthOfASecondApart)
{
    Plan([](Stage& stage) { stage.SetWaveSpeed(1, 30, 30); });
    std::vector<TrafficVehicle*> cars;
    // 100 m apart: no blast reaches another car.
    for (int i = 0; i < 4; ++i) {
        cars.push_back(AddTraffic(TypeA(), Vector3(100.0f * static_cast<float>(i), 0.0f, 0.0f)));
        cars.back()->Ignite(0.5f);
    }
    ASSERT_EQ(Traffic().getVehiclesAboutToExplode().size(), 4u);
    std::vector<int> explodedAt(cars.size(), -1);
    for (int step = 1; step <= 120; ++step) {
        Step();
        for (size_t i = 0; i < cars.size(); ++i) {
            if (explodedAt[i] < 0 && cars[i]->getCurrentState() == Vehicle::E_VEHICLE_STATE_EXPLODED)
                explodedAt[i] = step;
        }
    }
    // The first goes once its 0.5 s (15 steps) have run out; then one every 6 steps (0.2 s).
    EXPECT_GE(explodedAt[0], 15);
    EXPECT_LE(explodedAt[0], 17);
    for (size_t i = 1; i < cars.size(); ++i) {
        EXPECT_EQ(explodedAt[i] - explodedAt[i - 1], 6) << "vehicle " << i;
    }
    EXPECT_TRUE(Traffic().getVehiclesAboutToExplode().empty());
    EXPECT_EQ(WorldScreen::maExplosionReports.size(), 4u);
}

// Arcade mode: once every scheduled vehicle is out the schedule starts again from the cycle-back
// wave (waves before it stay done), and those vehicles drive at the next block of wave speeds.
TEST_F(TrafficRun, ArcadeModeRearmsFromTheCycleBackWaveWithTheNextSpeedBlock)
{
    Plan([](Stage& stage) {
        stage.SetWaveToCycleBackTo(2);
        stage.SetWaveSpeed(1, 20, 20);
        stage.SetWaveSpeed(5, 60, 60);
        stage.StartWave();
        stage.AddVehicle(u"car_a", 1.0, u"east_inside_straight");
        stage.StartWave();
        stage.AddVehicle(u"car_a", 2.0, u"west_inside_straight");
    });
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    // Speeds climb 10 mph a wave from 20 at wave 0 to 60 at wave 4.
    EXPECT_FLOAT_EQ(Traffic().GetWaveSpeed(1), 30.0f);
    int step = 0;
    while (Traffic().getNumLoops() == 0 && step++ < 600)
        WorldStep();
    ASSERT_EQ(Traffic().getNumLoops(), 1);
    EXPECT_EQ(Traffic().getCurrentLoopedWave(), 1);
    const auto& schedule = Traffic().getPotentialVehicles();
    for (const PotentialTrafficVehicle& entry : schedule)
        EXPECT_EQ(entry.getHasSpawned(), entry.getWaveIndex() == 0) << "wave " << entry.getWaveIndex();
    // The second pass's wave 1 drives at wave number (2 - 1) x 1 + 1 = 2's speed.
    EXPECT_FLOAT_EQ(Traffic().GetWaveSpeed(1), 40.0f);
    const int before = Traffic().getCarCount();
    step = 0;
    while (Traffic().getCarCount() == before && step++ < 600)
        WorldStep();
    ASSERT_GT(Traffic().getCarCount(), 0);
    EXPECT_FLOAT_EQ(Splined(Traffic().getCarCount() - 1)->getDesiredSpeed(), 40.0f);
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
}

using TrafficPlan = TrafficTestBase;

// Turn percentages: every how many vehicles offered a turn take it. 0 (as the catalogue leaves
// it) or below never turns; 50 turns every second one offered; above 100 counts as 100.
TEST_F(TrafficPlan, TurnPercentagesOfZeroNeverTurnAndAboveAHundredAlwaysTurn)
{
    struct Case {
        double percentage;
        int turns;
    };
    for (const Case& c : {Case{0.0, 0}, Case{-5.0, 0}, Case{50.0, 1}, Case{100.0, 3}, Case{250.0, 3}}) {
        SCOPED_TRACE(c.percentage);
        Plan([&](Stage& stage) {
            stage.SetWaveSpeed(1, 30, 30);
            stage.AddTrafficVehicleType(u"car_a", 100);
            stage.SetTurnPercentage(c.percentage, 0.0);
            stage.StartWave();
            // Six vehicles alternate between east's two entry lanes: the three on lane 1 are
            // offered its outside turn (a left turn, percentage A), the others only the inside
            // turn (right, percentage B, 0 here).
            stage.AddRoadData(u"east", 2.0, 2.0, 6);
        });
        int turns = 0;
        for (const PotentialTrafficVehicle& entry : Traffic().getPotentialVehicles())
            turns += entry.getSplineNameRef().find(u"turn") != vystl::wstring::npos;
        EXPECT_EQ(turns, c.turns);
        CloseStage();
    }
}

// A stage without vehicle-type rows has nothing to draw: its procedural vehicles are left out
// (logged), its authored ones stay.
TEST_F(TrafficPlan, AnEmptyWeightTableLeavesTheProceduralVehiclesOut)
{
    Plan([](Stage& stage) {
        stage.SetWaveSpeed(1, 30, 30);
        stage.StartWave();
        stage.AddRoadData(u"east", 2.0, 2.0, 4);
        stage.AddVehicle(u"car_b", 1.0, u"west_inside_straight");
    });
    ASSERT_EQ(Traffic().getPotentialVehicles().size(), 1u);
    EXPECT_EQ(Traffic().getPotentialVehicles()[0].getVehicleType(), TypeB());
    WorldStep(200);
    EXPECT_EQ(Traffic().getNumEscaped() + Traffic().getCarCount(), 1);
}

// A road the junction has no entry lane for, named by both waves: its vehicles are left out and
// the fault is logged once, naming the road and the junction; the other road's vehicles still come.
TEST_F(TrafficPlan, ARoadWithoutAnEntryLaneIsLoggedOnceWithTheJunctionsName)
{
    Plan([](Stage& stage) {
        stage.SetWaveSpeed(1, 30, 30);
        stage.AddTrafficVehicleType(u"car_a", 50);
        for (int wave = 0; wave < 2; ++wave) {
            stage.StartWave();
            stage.AddRoadData(u"nowhere_road", 2.0, 2.0, 3);
            stage.AddRoadData(u"east", 2.0, 2.0, 1);
        }
    });
    EXPECT_EQ(Traffic().getPotentialVehicles().size(), 2u) << "one vehicle of each wave, on the east road";
    const std::string line = "road 'nowhere_road' of junction '";
    const size_t first = mLog.find(line);
    ASSERT_NE(first, std::string::npos) << mLog;
    EXPECT_EQ(mLog.find(line, first + 1), std::string::npos) << "logged once:\n" << mLog;
    const size_t end = mLog.find('\n', first);
    EXPECT_NE(mLog.substr(first, end - first).find("'Junction01'"), std::string::npos)
        << "names the junction, not its paths file (a damaged file is named once, by its load): " << mLog;
}

PotentialTrafficVehicle Entry(float time, const char16_t* spline)
{
    return PotentialTrafficVehicle(nullptr, ArrowId(), 0, time, 0.0f, 30.0f, nullptr, spline, false, false);
}

// The schedule's comparison is not transitive (whole seconds apart, or else by spline name); the
// stable insertion sort orders by it without relying on transitivity.
TEST(TrafficSchedule, TheSortNeedsNoTransitiveComparison)
{
    const PotentialTrafficVehicle x = Entry(0.0f, u"a");
    const PotentialTrafficVehicle y = Entry(0.6f, u"c");
    const PotentialTrafficVehicle z = Entry(1.2f, u"b");
    // z before x (a whole second later), x before y? no: y before x (name "c" > "a"), z before y?
    // no: y before z (name), so y < z < x and x < ... : a cycle of the comparison.
    EXPECT_TRUE(TrafficManager::CompareVehicles(z, x));
    EXPECT_TRUE(TrafficManager::CompareVehicles(y, x));
    EXPECT_TRUE(TrafficManager::CompareVehicles(y, z));
    EXPECT_FALSE(TrafficManager::CompareVehicles(z, y));

    vystl::vector<PotentialTrafficVehicle> schedule{x, y, z};
    TrafficManager::SortSchedule(schedule);
    ASSERT_EQ(schedule.size(), 3u);
    std::vector<float> times;
    for (const PotentialTrafficVehicle& entry : schedule)
        times.push_back(entry.getSpawnTime());
    EXPECT_EQ(times, (std::vector<float>{0.6f, 1.2f, 0.0f}));

    // A long schedule of times 0.1 s apart with names in a cycle: a permutation comes back.
    vystl::vector<PotentialTrafficVehicle> many;
    const char16_t* names[] = {u"n", u"e", u"w", u"s"};
    for (int i = 0; i < 300; ++i)
        many.push_back(Entry(0.1f * static_cast<float>((i * 37) % 300), names[i % 4]));
    TrafficManager::SortSchedule(many);
    std::vector<float> sorted;
    for (const PotentialTrafficVehicle& entry : many)
        sorted.push_back(entry.getSpawnTime());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 300; ++i)
        EXPECT_FLOAT_EQ(sorted[static_cast<size_t>(i)], 0.1f * static_cast<float>(i));
}

// The speed of a wave in later passes reads the planned speeds further on; past the 200 planned
// the last holds.
TEST_F(TrafficPlan, WaveSpeedsPastTheLastPlannedHoldTheLast)
{
    Plan([](Stage& stage) {
        stage.SetWaveSpeed(1, 20, 20);
        stage.SetWaveSpeed(200, 219, 219);
    });
    ASSERT_EQ(Traffic().getWaveSpeeds().size(), 200u);
    struct Case {
        int wave;
        float speed;
    };
    for (const Case& c : {Case{0, 20.0f}, Case{100, 120.0f}, Case{199, 219.0f}, Case{200, 219.0f},
                          Case{5000, 219.0f}, Case{-3, 20.0f}}) {
        EXPECT_FLOAT_EQ(Traffic().GetWaveSpeed(c.wave), c.speed) << "wave " << c.wave;
    }
}

// The parked vehicles come from the stage's typed records: the generated junction parks one
// car_generic, placed in metres at the record's pixels and turned by its degrees.
TEST_F(TrafficPlan, ParkedVehiclesStandWhereTheirTypedRecordsPutThem)
{
    Plan([](Stage& stage) { stage.SetWaveSpeed(1, 30, 30); });
    const auto& records = GetStage().GetParkedVehicleDefinition().maVehicles;
    ASSERT_EQ(records.size(), 1u);
    ParkedVehicleManager& parked = WorldScreen::mParkedVehicleManager;
    parked.LoadStage();
    ASSERT_EQ(parked.getCarCount(), 1);
    ParkedVehicle* car = parked.GetVehicle(0);
    EXPECT_EQ(car->getVehicleType(), VehicleTypes::FindVehicle(u"car_generic"));
    EXPECT_NEAR(car->getPosition().X, records[0].mPosition.X / 8.0f, 1e-4f);
    EXPECT_NEAR(car->getPosition().Y, records[0].mPosition.Y / 8.0f, 1e-4f);
    EXPECT_NEAR(car->getRotation(), records[0].mfRotation * 3.14159265f / 180.0f, 1e-4f);
    EXPECT_NE(car->getType() & Object::E_TYPE_PARKED_VEHICLE, 0);
    // It stands still while the traffic runs.
    WorldStep(30);
    EXPECT_LT(car->getVelocity().Length(), 1e-3f);
}

// Without the vehicles' classes (no handler given) the stage's records park nothing: no vehicle is
// made, so none is asked about, updated or drawn.
TEST_F(TrafficPlan, WithoutTheVehicleClassesNoVehicleIsParked)
{
    Plan([](Stage& stage) { stage.SetWaveSpeed(1, 30, 30); });
    ASSERT_EQ(GetStage().GetParkedVehicleDefinition().maVehicles.size(), 1u);
    ParkedVehicleManager& parked = WorldScreen::mParkedVehicleManager;
    ZarvoLib::ITrafficVehicles* given = ZarvoLib::TrafficVehicles::SetHandler(nullptr);
    ASSERT_NE(given, nullptr) << "the traffic vehicle gives its handler when the program starts";
    parked.LoadStage();
    const int count = parked.getCarCount();
    WorldStep(3);
    ZarvoLib::TrafficVehicles::SetHandler(given);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(parked.getCarCount(), 0);
    EXPECT_FALSE(parked.AnyVehiclesOnFire());
}

} // namespace

namespace {

// What a plan decided for one vehicle: when it reaches the screen, its type and its spline.
struct Planned {
    float mfOnScreen;
    std::u16string mType;
    std::u16string mSpline;
    bool operator==(const Planned& other) const
    {
        return mfOnScreen == other.mfOnScreen && mType == other.mType && mSpline == other.mSpline;
    }
};

// The stage's traffic planned again from the game's generator started at the seed.
std::vector<Planned> PlanWithSeed(uint32_t seed)
{
    View::mRNG = System::Random::FromSeed(seed);
    // A freshly seeded generator's first value is always 0 (its table starts from the seed's high
    // word, which is 0): the game has drawn from it long before a stage starts.
    View::mRNG.NextDouble();
    TrafficTestBase::Traffic().CreateListOfPotentialTrafficVehicles();
    std::vector<Planned> plan;
    for (const PotentialTrafficVehicle& entry : TrafficTestBase::Traffic().getPotentialVehicles())
        plan.push_back({entry.getSpawnTime() + entry.getTimeToOnscreen(), Name(entry.getVehicleType()->mName),
                        Name(entry.getSplineNameRef())});
    std::sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) {
        return a.mfOnScreen != b.mfOnScreen ? a.mfOnScreen < b.mfOnScreen : a.mSpline < b.mSpline;
    });
    return plan;
}

// A wave of ranges: 30 to 50 mph; east's one vehicle comes 4 to 10 s after the wave starts,
// north's three 20 to 60 m apart; two vehicle types of equal weight.
void RangedWave(Stage& stage)
{
    stage.SetWaveSpeed(1, 30, 50);
    stage.AddTrafficVehicleType(u"car_a", 50);
    stage.AddTrafficVehicleType(u"car_b", 50);
    stage.StartWave();
    stage.AddRoadData(u"east", 4.0, 10.0, 1);
    stage.AddRoadData(u"north", 0.0, 0.0, 3);
    stage.SetDistanceBetweenCars(20.0, 60.0);
}

} // namespace

// The plan takes no draw: whatever the game's generator holds, a stage plans one traffic.
TEST_F(TrafficPlan, EveryPlanOfAStageIsTheSameWhateverTheGenerator)
{
    Plan(RangedWave);
    const std::vector<Planned> first = PlanWithSeed(1234);
    ASSERT_EQ(first.size(), 4u);
    for (uint32_t seed = 1; seed <= 10; ++seed)
        EXPECT_EQ(PlanWithSeed(seed), first) << "seed " << seed;
}

// Each range is taken at its lower bound and the bag in its rows' order: the wave runs at 30 mph;
// east's vehicle reaches the screen 4 s of driving later than north's first (which has no delay);
// north's next ones 20 m behind the one before, half lengths on top (car_a 4 m long, car_b 5 m);
// the types go out as the bag holds them, scheduled road entry by road entry: car_a to east and
// north's first, then car_b twice.
TEST_F(TrafficPlan, RangesTakeTheirLowerBoundAndTheBagItsRowsOrder)
{
    Plan(RangedWave);
    const float speed = TrafficManager::MPHToMPS(30.0f);
    const std::vector<Planned> plan = PlanWithSeed(7);
    ASSERT_EQ(plan.size(), 4u);
    std::vector<Planned> north;
    const Planned* east = nullptr;
    for (const Planned& vehicle : plan) {
        if (vehicle.mSpline.rfind(u"east", 0) == 0)
            east = &vehicle;
        else
            north.push_back(vehicle);
    }
    ASSERT_NE(east, nullptr);
    ASSERT_EQ(north.size(), 3u);
    EXPECT_NEAR(east->mfOnScreen - north[0].mfOnScreen, 4.0f, 1e-4f);
    EXPECT_NEAR(north[1].mfOnScreen - north[0].mfOnScreen, (2.0f + 20.0f + 2.5f) / speed, 1e-4f);
    EXPECT_NEAR(north[2].mfOnScreen - north[1].mfOnScreen, (2.5f + 20.0f + 2.5f) / speed, 1e-4f);
    EXPECT_EQ(east->mType, u"car_a");
    EXPECT_EQ(north[0].mType, u"car_a");
    EXPECT_EQ(north[1].mType, u"car_b");
    EXPECT_EQ(north[2].mType, u"car_b");
    EXPECT_FLOAT_EQ(Traffic().getWaveSpeeds()[0], 30.0f);
}

// A special vehicle's row gives a lower and an upper count of crashes: it comes after the lower,
// at every stage start.
TEST_F(TrafficPlan, ASpecialVehicleComesAfterItsRowsLowerCount)
{
    Plan(RangedWave);
    SpecialVehicleSubstitution row;
    row.mName = u"car_b";
    row.miLowerZudavCount = 18;
    row.miUpperZudavCount = 21;
    GetStage().GetTraffic().maSpecialVehicles.push_back(row);
    for (uint32_t seed = 0; seed < 5; ++seed) {
        View::mRNG = System::Random::FromSeed(seed);
        Traffic().CreateListOfSpecialVehicles();
        ASSERT_EQ(Traffic().getSpecialVehicles().size(), 1u);
        EXPECT_EQ(Traffic().getSpecialVehicles()[0].miZudavCount, 18);
    }
}
