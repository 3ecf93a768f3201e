// The world frame of the test junction as the world screen draws it (the backdrop, the ground's
// layers, the marks on the ground and two blob shadows) against the cheapest full frame: one
// textured layer stretched over the screen, drawn in the same run. Under a still camera (a reset
// one) the world screen copies its kept floor; a moving camera, as in play, draws the floor each
// frame: both are timed. Each side
// waits for the GL to finish, so the figures hold the drawing itself, timed as the CPU time of the
// whole process (the software rasteriser draws on threads of its own). The scene's data are fixed
// (the data builder's generator is deterministic and the standard random generator is seeded);
// the first frames, which compile programs and states, are drawn before timing.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Ratio.h"
#include "TestSupport/JunctionScene.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace {

using Microsoft::Xna::Framework::Vector3;

constexpr unsigned K_SEED = 1;
constexpr int K_WARM_UP_FRAMES = 3;

// Camera: still (the reset one) or moving (a step across the crossing every frame).
void JunctionFrame(benchmark::State& state, bool moving)
{
    std::srand(K_SEED);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    JunctionScene::Scene scene(width, height);
    if (!scene.IsReady()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    scene.AddBlobShadow(Vector3(72.5f, 77.5f, 0.02f), 5.0f, 2.6f);
    scene.AddBlobShadow(Vector3(92.0f, 83.0f, 0.02f), 5.0f, 2.6f);
    ZarvoLib::CGtTexture* layer =
        ZarvoLib::ImageDictionary::GetTexture(ZarvoLib::ImageDictionary::E_IMAGE_CAR_SHADOW);
    if (layer == nullptr) {
        state.SkipWithError("the layer's texture is missing");
        return;
    }
    ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;
    const Vector3 centre = camera.getLookAtPosition();
    int frame = 0;
    auto draw = [&] {
        if (moving) {
            // Back and forth over a few metres, a new place every frame.
            const float step = static_cast<float>(frame++ % 16) - 8.0f;
            camera.SnapCameraToLookAt(centre + Vector3(0.25f * step, 0.15f * step, 0.0f));
        }
        scene.DrawFrame();
    };
    for (int i = 0; i < K_WARM_UP_FRAMES; ++i) {
        draw();
        scene.DrawLayer(layer);
    }
    JunctionScene::Scene::Finish();
    RunRatio(
        state,
        [&] {
            draw();
            JunctionScene::Scene::Finish();
        },
        [&] {
            scene.DrawLayer(layer);
            JunctionScene::Scene::Finish();
        },
        {"junction_frame_ns", "textured_layer_ns", RatioClock::PROCESS_CPU});
}

void BM_JunctionFrame(benchmark::State& state)
{
    JunctionFrame(state, false);
}

void BM_JunctionFrameMoving(benchmark::State& state)
{
    JunctionFrame(state, true);
}

BENCHMARK(BM_JunctionFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JunctionFrameMoving)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
