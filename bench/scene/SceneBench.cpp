// Update, sync and render of the demo scene with 480 cards (about 2,000 frames over 70 layers) against a
// reference that draws the same sprites and strings, layer by layer, straight through the sprite
// batch. The platform's drawing hooks only count what reaches them, so the figures are the
// game-side cost: composing placements, bucketing, the drawing primitives and the text layout's
// item walk, over the sprite batch's own work. Also reports the allocations of a steady frame.

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "DemoScene.h"
#include "VySTL/allocator.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Ratio.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Xna::HardwareInterface;

constexpr int K_CARDS = 480;
constexpr int K_SHEET = 1;
constexpr int K_WHITE = 2;
constexpr int K_FONT = 3;

// One draw request as it reached the hooks; a batch is the requests between two ends.
struct Request {
    bool sprite;
    int handle;
    Xna::Vector2 position;
    bool hasSource;
    Gfx::Rectangle source;
    Gfx::Color colour;
    float rotation;
    Xna::Vector2 origin, scale;
    Gfx::SpriteEffects::ESpriteEffects effects;
    vystl::wstring text;
    bool outline, shadow;
    Xna::Vector2 outlineOffset, shadowOffset;
    Gfx::Color outlineColour, shadowColour;
    bool applyGlobalScale;
};

bool gRecording = false;
std::vector<std::vector<Request>> gBatches(1);
long gDrawn = 0;

void BindCountingHooks()
{
    using HI = HardwareInterface;
    HI::ApplyGlobalScaleToPoint = [](float& x, float& y) {
        x *= 0.5f;
        y *= 0.5f;
    };
    HI::GetScreenWidthAndHeight = [](float& w, float& h) {
        w = 640.0f;
        h = 360.0f;
    };
    HI::RenderSpriteFunction = [](int texture, Xna::Vector2 position, Gfx::Rectangle* source,
                                  Gfx::Color colour, float rotation, Xna::Vector2 origin, Xna::Vector2 scale,
                                  Gfx::SpriteEffects::ESpriteEffects effects, float, bool flag) {
        ++gDrawn;
        if (gRecording)
            gBatches.back().push_back({true,
                                       texture,
                                       position,
                                       source != nullptr,
                                       source ? *source : Gfx::Rectangle(),
                                       colour,
                                       rotation,
                                       origin,
                                       scale,
                                       effects,
                                       {},
                                       false,
                                       false,
                                       {},
                                       {},
                                       {},
                                       {},
                                       flag});
    };
    HI::DrawStringFunction = [](int font, const vystl::wstring& text, Xna::Vector2 position,
                                Gfx::Color colour, float rotation, Xna::Vector2 scale, bool outline,
                                Xna::Vector2 outlineOffset, Gfx::Color outlineColour, bool shadow,
                                Xna::Vector2 shadowOffset, Gfx::Color shadowColour, bool flag) {
        ++gDrawn;
        if (gRecording)
            gBatches.back().push_back({false,
                                       font,
                                       position,
                                       false,
                                       {},
                                       colour,
                                       rotation,
                                       {},
                                       scale,
                                       Gfx::SpriteEffects::None,
                                       text,
                                       outline,
                                       shadow,
                                       outlineOffset,
                                       shadowOffset,
                                       outlineColour,
                                       shadowColour,
                                       flag});
    };
    HI::EndRenderingFunction = [] {
        if (gRecording)
            gBatches.emplace_back();
    };
    HI::SetScissorRectangleFunction = [](Gfx::Rectangle) {};
    HI::EnableScissorRectangleFunction = [](bool) {};
    HI::TextureCreateFunction = [](int, int) { return K_WHITE; };
    HI::FontLoadFunction = [](const vystl::wstring&) { return K_FONT; };
    HI::MeasureLineSpacingFunction = [](int) { return 16; };
    HI::MeasureStringXFunction = [](int, const vystl::wstring& text) {
        return 9.0f * static_cast<float>(text.size());
    };
}

struct Fixture {
    Fixture()
    {
        BindCountingHooks();
        ZarvoLib::CGt2dRenderer::setGraphicsDevice(&device);
        ZarvoLib::CGt2dRenderer::setGlobalScale({0.5f, 0.5f});
        font.LoadContent(&content, u"BENCHFONT");
        scene = std::make_unique<Gt2dDemo::DemoScene>(&sheet, &font, K_CARDS);
        // Record one frame for the reference.
        gRecording = true;
        scene->Scene().RenderAll();
        gRecording = false;
        gBatches.pop_back(); // the empty one after the last end
        textures[K_SHEET] = &sheet;
        textures[K_WHITE] = &white;
    }

    // A frame as the game's view runs it: the scene's update pass, then its render.
    void Ours(int n)
    {
        scene->Animate(n);
        scene->Scene().UpdateAnimation(1.0f / 30.0f);
        scene->Scene().RenderAll();
    }

    void Reference()
    {
        for (const std::vector<Request>& batch : gBatches) {
            spriteBatch.Begin();
            for (const Request& r : batch) {
                if (r.sprite)
                    spriteBatch.Draw(textures[r.handle], r.position, r.hasSource ? &r.source : nullptr,
                                     r.colour, r.rotation, r.origin, r.scale, r.effects, 0.5f,
                                     r.applyGlobalScale);
                else
                    spriteBatch.DrawString(font.getSpriteFont(), r.text, r.position, r.colour, r.rotation,
                                           r.scale, r.outline, r.outlineOffset, r.outlineColour, r.shadow,
                                           r.shadowOffset, r.shadowColour, r.applyGlobalScale);
            }
            spriteBatch.End();
        }
    }

    Gfx::GraphicsDevice device{nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr};
    Gfx::SpriteBatch spriteBatch{&device};
    Gfx::Texture2D sheet{nullptr, Gt2dDemo::K_SHEET_SIZE, Gt2dDemo::K_SHEET_SIZE, K_SHEET};
    Gfx::Texture2D white{nullptr, 4, 4, K_WHITE};
    Xna::Content::ContentManager content;
    ZarvoLib::CGt2dFont font;
    std::unique_ptr<Gt2dDemo::DemoScene> scene;
    std::map<int, Gfx::Texture2D*> textures;
};

void BM_SceneSyncAndRender(benchmark::State& state)
{
    static Fixture sFixture;
    int n = 0;
    // Warm-up: the first frames size the buckets and the batch's text buffers.
    for (int i = 0; i < 3; ++i)
        sFixture.Ours(i);
    long frames = 0;
    gDrawn = 0;
    RunRatio(
        state,
        [&] {
            sFixture.Ours(++n);
            ++frames;
        },
        [&] { sFixture.Reference(); });
    state.counters["frames_in_tree"] = sFixture.scene->CountFrames();
    state.counters["draws_per_frame"] = frames > 0 ? static_cast<double>(gDrawn) / (2.0 * frames) : 0.0;
    // Allocations of our side alone over a few more frames (a steady frame makes none).
    const std::size_t before = vystl::AllocationCount();
    for (int i = 0; i < 10; ++i)
        sFixture.Ours(++n);
    const double allocations = static_cast<double>(vystl::AllocationCount() - before) / 10.0;
    state.counters["allocations_per_frame"] = allocations;
}

} // namespace

BENCHMARK(BM_SceneSyncAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
