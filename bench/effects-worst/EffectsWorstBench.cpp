// The heaviest load of effects on a frame. BM_EffectsWorst plays arcade1 headless at 640x360 on the
// default data set until play has run, starts the tornado's finale effects at power 4 and lets them
// run 9 s (the vignette, the light raindrops fading as the heavy ones come in, heavy rain over the
// screen and lightning), then adds 12 impacts at full hit speed in view. Each iteration draws that
// frame whole (the world, its effects and the HUD), held at one moment, against the cheapest full
// frame: one textured layer stretched over the screen. Each side waits for the GL to finish, so
// the figures hold the drawing itself ("ratio": the effects frame over the layer). "overlays" is
// the number of full-screen overlays the finale draws, "rain_alpha" the rain layers' alpha, and
// "sparks" the impacts' live sparks, so a reader sees what was drawn.

#include <benchmark/benchmark.h>

#include <cmath>

#include "LevelPlay.h"
#include "Platform/GLFunctions.h"
#include "Ratio.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::SuperFeatureEffects;
using ZarvoLib::WorldScreen;

constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;
constexpr int K_TORNADO = 1;
constexpr int K_POWER = 4;
// Frames of the finale's effects before the frame is held: 9 s, when the heavy raindrops have come
// in and the light ones are still fading.
constexpr int K_EFFECT_FRAMES = 270;
constexpr int K_IMPACTS = 12;
// A hit at full speed (m/s), which makes the most sparks.
constexpr float KF_HIT_SPEED = 40.0f;
constexpr int K_WARM_UP_FRAMES = 3;

// The layer: the texture stretched over the whole screen through the view's sprite batch.
void DrawLayer(LevelPlay::Game& game, ZarvoLib::CGtTexture* texture)
{
    game.getView()->SetFramebuffer();
    game.Host().RenderBegin();
    ZarvoLib::View::mGraphicsDevice->Clear(Gfx::Color::getGray());
    ZarvoLib::View::mSpriteBatch->Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Deferred,
                                        Gfx::SaveStateMode::None,
                                        Microsoft::Xna::Framework::Matrix::getIdentity());
    Gfx::Color colour = Gfx::Color::getWhite();
    Vector2 position(0.0f, 0.0f);
    Vector2 origin(0.0f, 0.0f);
    Vector2 size(static_cast<float>(ZarvoLib::View::getConsoleWidth()),
                 static_cast<float>(ZarvoLib::View::getConsoleHeight()));
    ZarvoLib::View::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &size,
                               Gfx::SpriteEffects::None, 0.5f, true);
    ZarvoLib::View::mSpriteBatch->End();
    game.Host().RenderEnd();
}

void BM_EffectsWorst(benchmark::State& state)
{
    LevelPlay::Game game(u"arcade1", K_WIDTH, K_HEIGHT);
    if (!game.IsReady()) {
        state.SkipWithError("no GL context");
        return;
    }
    if (!game.RunUntil(LevelPlay::Game::IsPlaying, 600)) {
        state.SkipWithError("the level did not start");
        return;
    }
    SuperFeatureEffects::Play(K_TORNADO, K_POWER);
    for (int frame = 0; frame < K_EFFECT_FRAMES; ++frame)
        game.Frame();
    // The impacts in a ring round the point the camera looks at.
    const Vector3 centre = WorldScreen::mCamera.getLookAtPosition();
    for (int i = 0; i < K_IMPACTS; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / K_IMPACTS;
        const Vector2 direction(std::cos(angle), std::sin(angle));
        WorldScreen::m3DImpactManager.AddNewImpact(
            Vector3(centre.X + 6.0f * direction.X, centre.Y + 6.0f * direction.Y, 0.5f),
            direction * KF_HIT_SPEED);
    }
    // One update queues the sparks' sprites; the frame is then drawn as it stands.
    game.Frame();
    ZarvoLib::CGtTexture* layer = ZarvoLib::ImageDictionary::GetTexture(
        ZarvoLib::ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_VIGNETTE);
    if (layer == nullptr) {
        state.SkipWithError("the layer's texture is missing");
        return;
    }
    for (int i = 0; i < K_WARM_UP_FRAMES; ++i) {
        game.Draw();
        DrawLayer(game, layer);
    }
    Platform::GL().Finish();
    const ZarvoLib::SuperFeatureEffectOverlay* drawn[5] = {};
    state.counters["overlays"] = SuperFeatureEffects::GetDrawnOverlays(drawn);
    state.counters["rain_alpha"] = WorldScreen::mWeather.GetRainAlpha();
    int sparks = 0;
    for (const ZarvoLib::Impact3D* impact : WorldScreen::m3DImpactManager.maImpacts)
        sparks += impact->miCount;
    state.counters["sparks"] = sparks;
    RunRatio(
        state,
        [&] {
            game.Draw();
            Platform::GL().Finish();
        },
        [&] {
            DrawLayer(game, layer);
            Platform::GL().Finish();
        },
        {"effects_frame_ns", "textured_layer_ns"});
}

BENCHMARK(BM_EffectsWorst)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
