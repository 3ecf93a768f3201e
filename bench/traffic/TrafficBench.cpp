// Traffic costs on the generated junction 1. BM_TrafficStep runs one world step (the traffic's
// update: spawning from the schedule, every vehicle's steering and collision prediction, removal
// and the escape watch; the parked vehicles' update; one physics step) with about 30 traffic
// vehicles on two roads of an arcade stage whose schedule loops for ever, and 10 parked
// vehicles at the corners, then the escape glows' update as the world screen runs it, against
// Box2D stepping as many bodies of the same masses alone: the ratio is the whole step against the
// physics alone, both timed by the thread's CPU clock; "step_us" is the step in microseconds and
// "traffic" the mean number of traffic vehicles it had.
// BM_TrafficPreRoll times the stage's first update, which simulates its 10 s pre-roll (300 steps)
// in one frame, against the same 300 steps run one per frame on the same stage without a
// pre-roll: "spike_us" is the spike frame in microseconds.

#include <benchmark/benchmark.h>

#include <box2d/b2_polygon_shape.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Ratio.h"
#include "TrafficScene.h"
#include "ZarvoLibRendering/EscapeGlowManager.h"
#include "ZarvoLibRendering/IEscapeGlowWorld.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"

namespace {

using namespace TrafficTest;

constexpr int K_PARKED = 10;
constexpr int K_PRE_ROLL_STEPS = 300;

// The escape glows' questions, answered from the bench's traffic. The world screen fades a glow out
// once its vehicle has left, as it draws it; the bench draws nothing, so here a glow goes as soon as
// its vehicle has left the traffic, and the list stays as short as the game's.
class GlowWorld final : public ZarvoLib::IEscapeGlowWorld {
public:
    bool IsInTraffic(const ZarvoLib::ObjectId& id) const override
    {
        return TrafficJunction::Traffic().IsValid(&id);
    }
    Microsoft::Xna::Framework::Vector3 CarPosition(const ZarvoLib::ObjectId& id) const override
    {
        return TrafficJunction::Traffic().CarPosition(&id);
    }
    bool IsCrashing(const ZarvoLib::ObjectId& id) const override
    {
        return !IsInTraffic(id) || TrafficJunction::Traffic().IsCrashing(&id);
    }
    bool AreGlowsHidden() const override { return true; }
    float GetBottomOffset() const override { return 0.0f; }
};

const GlowWorld gGlowWorld;

ZarvoLib::EscapeGlowManager& Glows()
{
    return ZarvoLib::WorldScreenScenery::mEscapeGlowManager;
}

// World steps followed, as the world screen's update follows them, by the escape glows' update.
void Step(TrafficJunction& junction, int steps = 1)
{
    for (int i = 0; i < steps; ++i) {
        junction.WorldStep();
        Glows().Update();
    }
}

std::filesystem::path DataRoot()
{
    return std::filesystem::temp_directory_path() / ("bench-traffic-" + std::to_string(::getpid()));
}

// The east and west roads feed 40 cars each into their two lanes, 11 m apart at 30 mph (about 30
// cars on the junction at once; closer, the oncoming lanes' swerves start crashes); arcade mode starts the schedule again from its only wave
// once all are out. Straight through, so the lanes never cross.
TrafficJunction::Script FourRoads(float preRoll)
{
    return [preRoll](Stage& stage) {
        stage.SetTrafficPreRoll(preRoll);
        stage.SetWaveToCycleBackTo(1);
        stage.SetWaveSpeed(1, 30, 30);
        stage.AddTrafficVehicleType(u"car_a", 70);
        stage.AddTrafficVehicleType(u"car_b", 30);
        stage.StartWave();
        stage.SetDistanceBetweenCars(11.0, 11.0);
        for (const char16_t* road : {u"east", u"west"})
            stage.AddRoadData(road, 2.0, 2.0, 40);
    };
}

void Open(TrafficJunction& junction, float preRoll)
{
    std::string error;
    if (!junction.OpenStage(DataRoot(), FourRoads(preRoll), &error, Progression::E_GAME_MODE_ARCADE)) {
        std::fprintf(stderr, "cannot open the junction: %s\n", error.c_str());
        std::abort();
    }
    // Ten cars parked in two rows clear of the roads, north-west and south-east of the crossing.
    for (int i = 0; i < K_PARKED; ++i) {
        const bool first = i < K_PARKED / 2;
        junction.GetStage().AddParkedVehicle(u"car_generic", (first ? 100.0 : 800.0) + 80.0 * (i % 5),
                                             first ? 300.0 : 900.0, 0.0);
    }
    WorldScreen::mParkedVehicleManager.LoadStage();
    ZarvoLib::EscapeGlowManager::SetWorld(&gGlowWorld);
}

void Shut(TrafficJunction& junction)
{
    Glows().Clear();
    ZarvoLib::EscapeGlowManager::SetWorld(nullptr);
    junction.CloseStage();
    std::error_code ec;
    std::filesystem::remove_all(DataRoot(), ec);
}

void BM_TrafficStep(benchmark::State& state)
{
    TrafficJunction junction;
    Open(junction, 10.0f);
    // The pre-roll fills the roads; a further minute of traffic reaches the steady state.
    Step(junction, 1800);
    {
        int crashing = 0;
        for (int i = 0; i < TrafficJunction::Traffic().getCarCount(); ++i)
            crashing += TrafficJunction::Traffic().GetVehicle(i)->getIsCrashing();
        std::fprintf(stderr, "cars %d crashing %d crashed %d loops %d glows %d\n",
                     TrafficJunction::Traffic().getCarCount(), crashing,
                     TrafficJunction::Traffic().getNumCrashed(), TrafficJunction::Traffic().getNumLoops(),
                     Glows().getNumGlows());
    }

    b2World reference(b2Vec2(0.0f, 0.0f));
    reference.SetContinuousPhysics(false);
    for (int i = 0; i < 30 + K_PARKED; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i % 9) * 10.0f, static_cast<float>(i / 9) * 10.0f);
        def.linearVelocity.Set(0.0f, -13.4f);
        b2Body* body = reference.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 2.0f);
        body->CreateFixture(&box, 1000.0f / 8.0f);
    }

    double cars = 0.0;
    RunRatio(
        state,
        [&] {
            Step(junction);
            cars += TrafficJunction::Traffic().getCarCount();
        },
        [&] { reference.Step(KF_STEP, 1, 1); }, {"ours_ns", "reference_ns", RatioClock::THREAD_CPU});
    const double iterations = static_cast<double>(state.iterations());
    state.counters["step_us"] = state.counters["ours_ns"] / iterations / 1000.0;
    state.counters["traffic"] = cars / iterations;
    Shut(junction);
}
BENCHMARK(BM_TrafficStep)->UseManualTime();

void BM_TrafficPreRoll(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration spike{};
    Clock::duration spread{};
    for (auto _ : state) {
        TrafficJunction junction;
        Open(junction, static_cast<float>(K_PRE_ROLL_STEPS) * KF_STEP);
        const auto t0 = Clock::now();
        junction.WorldStep();
        const auto t1 = Clock::now();
        Shut(junction);

        Open(junction, 0.0f);
        const auto t2 = Clock::now();
        junction.WorldStep(K_PRE_ROLL_STEPS + 1);
        const auto t3 = Clock::now();
        Shut(junction);
        spike += t1 - t0;
        spread += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double spikeNs = std::chrono::duration<double, std::nano>(spike).count();
    const double spreadNs = std::chrono::duration<double, std::nano>(spread).count();
    state.counters["ours_ns"] = benchmark::Counter(spikeNs, benchmark::Counter::kAvgIterations);
    state.counters["reference_ns"] = benchmark::Counter(spreadNs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = spreadNs > 0 ? spikeNs / spreadNs : 0;
    state.counters["spike_us"] = spikeNs / static_cast<double>(state.iterations()) / 1000.0;
}
BENCHMARK(BM_TrafficPreRoll)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
