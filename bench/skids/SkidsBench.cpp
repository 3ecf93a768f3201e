// The ground's effects pass of the test junction holding 300 full skids (32 cross-sections each,
// crossing one another over the middle), drawn headless at 1280x720 and 640x360: every skid
// copied into one client-memory strip and drawn with one call (the form the game uses), against
// one call per skid. Each side waits for the GL to finish, so the figures hold the driver's work
// per call as well as the drawing. "ratio" below 1: the joined strip is faster. "pixels_equal" is
// 1 when both forms drew the same picture. With this many full skids the joined strip's empty
// joining triangles can cost more than the calls it saves; a frame of play holds far fewer and
// shorter skids, where the joined strip costs less (bench/level's cpu_ms, draws and gl_state).
// The first frames, which compile programs and states, are drawn before timing.

#include <benchmark/benchmark.h>

#include <cstring>

#include "Ratio.h"
#include "TestSupport/JunctionScene.h"

namespace {

using ZarvoLib::SkidManager;
using Passes = JunctionScene::Scene::Passes;

constexpr int K_WARM_UP_FRAMES = 3;

bool SamePixels(const Platform::RgbaImage& a, const Platform::RgbaImage& b, int width, int height)
{
    for (int row = 0; row < height; ++row)
        if (std::memcmp(a.Row(row), b.Row(row), static_cast<size_t>(width) * 4) != 0)
            return false;
    return true;
}

void BM_ThreeHundredSkids(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    JunctionScene::Scene scene(width, height);
    if (!scene.IsReady()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    SkidManager& skids = ZarvoLib::WorldScreen::mGround.mSkidManager;
    if (JunctionScene::Scene::LaySkids(SkidManager::KI_MAX_SKIDS) != SkidManager::KI_MAX_SKIDS) {
        state.SkipWithError("the skid pool ran out");
        return;
    }
    skids.setDrawForm(SkidManager::E_DRAW_ONE_CALL_EACH);
    const Platform::RgbaImage each = scene.Render(K_WARM_UP_FRAMES, Passes::GROUND_EFFECTS);
    skids.setDrawForm(SkidManager::E_DRAW_AS_ONE);
    const Platform::RgbaImage joined = scene.Render(K_WARM_UP_FRAMES, Passes::GROUND_EFFECTS);
    JunctionScene::Scene::Finish();

    RunRatio(
        state,
        [&] {
            skids.setDrawForm(SkidManager::E_DRAW_AS_ONE);
            scene.DrawFrame(Passes::GROUND_EFFECTS);
            JunctionScene::Scene::Finish();
        },
        [&] {
            skids.setDrawForm(SkidManager::E_DRAW_ONE_CALL_EACH);
            scene.DrawFrame(Passes::GROUND_EFFECTS);
            JunctionScene::Scene::Finish();
        },
        {"one_draw_ns", "one_call_each_ns"});
    state.counters["pixels_equal"] = SamePixels(joined, each, width, height) ? 1 : 0;
    skids.setDrawForm(SkidManager::E_DRAW_AS_ONE);
    skids.ClearAllSkids();
}

BENCHMARK(BM_ThreeHundredSkids)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
