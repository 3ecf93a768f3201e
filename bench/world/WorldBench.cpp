// The world screen's update at full load. BM_WorldUpdate plays endless1 (whose traffic loops for
// ever) in process with the menus skipped until play has run 20 s and the player's smashbreaker
// has fired into the traffic, then times one world screen update per iteration (each a new frame
// at 1/30 s: player, parked vehicles, traffic, props, one physics step, camera, effects, features,
// the end checks) against a physics step of the same world alone. The junction's own props (about
// 60) are topped up to 150 with copies of its placements beside the junction, where they stand
// still. "update_us" is the update in microseconds of wall time, "update_cpu_us" in microseconds of
// the main thread's CPU time (the figure that holds on a loaded machine), "traffic" and "parked" the mean vehicle counts,
// "props" the mean number of live props, "objects" the mean number of world objects in the table.

#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <time.h>

#include <chrono>

#include "LevelPlay.h"
#include "Ratio.h"
#include "ZarvoLibTypes/PropManager.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using ZarvoLib::WorldScreen;

constexpr size_t KI_FULL_LOAD_PROPS = 150;
// The copies stand this far (pixels) beside the junction.
constexpr float KF_COPY_OFFSET = 2400.0f;

// Copies of the stage's props beside the junction until the stage holds the full load.
void TopUpProps()
{
    vystl::vector<ZarvoLib::Prop*>& props = WorldScreen::mPropManager.GetCurrentProps();
    const size_t own = props.size();
    for (size_t i = 0; own > 0 && props.size() < KI_FULL_LOAD_PROPS; ++i) {
        ZarvoLib::Prop* source = props[i % own];
        const float row = static_cast<float>(1 + i / own);
        const auto at = source->getPlacementPosition() * 8.0f;
        auto* prop = new ZarvoLib::Prop();
        if (!prop->Construct(source->getPropType(), {at.X + KF_COPY_OFFSET * row, at.Y},
                             static_cast<float>(props.size()) * ZarvoLib::Prop::KF_LAYER_DEPTH_OFFSET,
                             true)) {
            delete prop;
            break;
        }
        prop->InitializeForStage();
        props.push_back(prop);
    }
}

// CPU time of the calling thread in nanoseconds: what the update costs whatever else the machine runs.
double ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

int CountObjects()
{
    int count = 0;
    for (ZarvoLib::Object* object : ZarvoLib::Object::maObjects)
        count += object != nullptr;
    return count;
}

void BM_WorldUpdate(benchmark::State& state)
{
    LevelPlay::Game game(u"endless1");
    if (!game.IsReady()) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!game.RunUntil(LevelPlay::Game::IsPlaying, 600)) {
        state.SkipWithError("the level did not start");
        return;
    }
    // 20 s of play, a tap once the first zudav has charged the smashbreaker.
    bool fired = false;
    for (int frame = 0; frame < 600; ++frame) {
        if (!fired && WorldScreen::mPlayer.getSmashbreakerAvailable()) {
            game.AddTouch(game.getPlayFrame() + 1, {LevelPlay::Touch::BEGAN, 480.0f, 320.0f});
            game.AddTouch(game.getPlayFrame() + 2, {LevelPlay::Touch::ENDED, 480.0f, 320.0f});
            fired = true;
        }
        game.Frame();
    }
    TopUpProps();
    ZarvoLib::WorldScreen* screen = ZarvoLib::FlowManager::mWorldScreen;
    double traffic = 0.0, parked = 0.0, props = 0.0, objects = 0.0, cpuNs = 0.0;
    long updates = 0;
    RunRatio(
        state,
        [&] {
            ++ZarvoLib::View::Frame;
            const double cpuStart = ThreadCpuNs();
            screen->Update();
            cpuNs += ThreadCpuNs() - cpuStart;
            traffic += WorldScreen::mTrafficManager.getCarCount();
            parked += WorldScreen::mParkedVehicleManager.getCarCount();
            props += static_cast<double>(WorldScreen::mPropManager.GetCurrentProps().size());
            objects += CountObjects();
            ++updates;
        },
        [&] {
            if (WorldScreen::mPhysicsWorld != nullptr)
                WorldScreen::mPhysicsWorld->Step(ZarvoLib::View::GetTimestep(), 1, 1);
        },
        {"update_ns", "physics_ns"});
    if (updates > 0) {
        state.counters["update_us"] = benchmark::Counter(state.counters["update_ns"].value / 1000.0,
                                                         benchmark::Counter::kAvgIterations);
        state.counters["update_cpu_us"] = cpuNs / 1000.0 / static_cast<double>(updates);
        state.counters["traffic"] = traffic / static_cast<double>(updates);
        state.counters["parked"] = parked / static_cast<double>(updates);
        state.counters["props"] = props / static_cast<double>(updates);
        state.counters["objects"] = objects / static_cast<double>(updates);
    }
}

} // namespace

BENCHMARK(BM_WorldUpdate)->Unit(benchmark::kMicrosecond)->Iterations(300);

BENCHMARK_MAIN();
