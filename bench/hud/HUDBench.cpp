// A HUD frame as the game's view runs it: the overlay's update (show and hide by set, then every
// component's update in name order) with all 29 components shown and a feature banner on screen,
// then the 2D scene's animation pass and render. The reference is the 2D scene alone drawing the
// same frames. The drawing hooks only count, so the figures are the game-side cost. A counting
// heap (every operator new of the process) shows the allocations of a steady frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Ratio.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/Texture2D.h"
#include "TestSupport/DefaultHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

std::atomic<long> gHeapAllocations{0};

void* CountedAllocate(std::size_t size)
{
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

// The process's heap, counted.
void* operator new(std::size_t size)
{
    return CountedAllocate(size);
}
void* operator new[](std::size_t size)
{
    return CountedAllocate(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Xna::HardwareInterface;
using namespace ZarvoLib;

constexpr int K_SHEET = 1;
constexpr int K_WHITE = 2;
constexpr int K_FONT = 3;
constexpr float KF_STEP = 1.0f / 30.0f;
// A banner lives 3 s; a new one is asked for before the old one closes, outside the timed frames.
constexpr int KI_FRAMES_PER_BANNER = 80;

long gDrawn = 0;

void BindCountingHooks()
{
    using HI = HardwareInterface;
    // Every hook the game calls is bound, as the host binds them; the ones drawn with count.
    TestSupport::DefaultHookTable().Bind();
    HI::ApplyGlobalScaleToPoint = [](float& x, float& y) {
        x *= 0.5f;
        y *= 0.5f;
    };
    HI::ApplyInverseGlobalScaleToPoint = [](float& x, float& y) {
        x *= 2.0f;
        y *= 2.0f;
    };
    HI::GetScreenWidthAndHeight = [](float& w, float& h) {
        w = 640.0f;
        h = 360.0f;
    };
    HI::RenderSpriteFunction = [](int, Xna::Vector2, Gfx::Rectangle*, Gfx::Color, float, Xna::Vector2,
                                  Xna::Vector2, Gfx::SpriteEffects::ESpriteEffects, float,
                                  bool) { ++gDrawn; };
    HI::DrawStringFunction = [](int, const vystl::wstring&, Xna::Vector2, Gfx::Color, float, Xna::Vector2,
                                bool, Xna::Vector2, Gfx::Color, bool, Xna::Vector2, Gfx::Color,
                                bool) { ++gDrawn; };
    HI::EndRenderingFunction = [] {};
    HI::SetScissorRectangleFunction = [](Gfx::Rectangle) {};
    HI::EnableScissorRectangleFunction = [](bool) {};
    HI::TextureCreateFunction = [](int, int) { return K_WHITE; };
    HI::FontLoadFunction = [](const vystl::wstring&) { return K_FONT; };
    HI::MeasureLineSpacingFunction = [](int) { return 16; };
    HI::MeasureStringXFunction = [](int, const vystl::wstring& text) {
        return 9.0f * static_cast<float>(text.size());
    };
}

HUDMessageData* Banner()
{
    auto* request = new HUDMessageData(
        HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
        ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::HUDMESSAGE_GOLDCAR_TOPLINE,
        StringId::HUDMESSAGE_GOLDCAR_MAINLINE, StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, Xna::Vector2(),
        AudioDictionary::E_AUDIO_NONE);
    request->maTextParameters.push_back(u"3");
    return request;
}

struct Fixture {
    Fixture()
    {
        BindCountingHooks();
        CGt2dRenderer::setGraphicsDevice(&device);
        CGt2dRenderer::setGlobalScale({0.5f, 0.5f});
        font.LoadContent(&content, u"BENCHFONT");
        Fonts::m2dHUDMessageFont = &font;
        Fonts::m2dTorvaneFont = &font;
        View::mfGameTimestep = KF_STEP;
        View::mfSimTimestep = KF_STEP;
        // The banner's lines.
        LanguageManager::Strings[StringId::HUDMESSAGE_GOLDCAR_TOPLINE].mText = u"A NEW CHANCE";
        LanguageManager::Strings[StringId::HUDMESSAGE_GOLDCAR_MAINLINE].mText = u"DRIVE IN AGAIN!";
        LanguageManager::Strings[StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE].mText = u"Crash {0} more to win it";
        // The banner's band, backing and icon, at the data set's sizes.
        const struct {
            const char16_t* path;
            int x, width, height;
            float logicalWidth, logicalHeight;
        } cells[] = {{u"HUDMessage/HUDMessage_Backing", 0, 256, 32, 1280, 220},
                     {u"HUDMessage/HUDMessage_good_backing", 256, 256, 64, 256, 64},
                     {u"HUDMessage/Feature_driveinagain", 512, 128, 128, 128, 128}};
        CGtTextureArray::SetTexture(0, &sheet);
        for (const auto& cell : cells)
            TextureSheetManager::AddTexture(
                cell.path, new CGtTexture(&sheet, Gfx::Rectangle(cell.x, 0, cell.width, cell.height),
                                          Xna::Vector2(cell.logicalWidth, cell.logicalHeight)));
        scene.Construct(View::KI_SCENE_LAYERS);
        View::m2DScene = &scene;
        overlay.Construct();
        overlay.LoadContent();
        for (const auto& [name, component] : overlay.getHUDComponents())
            overlay.AddHUDSetEntry(u"all", name, true);
        overlay.OnEnter();
        overlay.ShowHUDSet(u"all");
    }

    // One frame of ours; every so often, before the frame, the next banner.
    void Ours()
    {
        overlay.Update();
        scene.UpdateAnimation(KF_STEP);
        scene.RenderAll();
        ++frame;
    }
    bool BannerDue() const { return frame % KI_FRAMES_PER_BANNER == 0; }
    void NextBanner()
    {
        HUDOverlay::ClearHUDMessages();
        HUDOverlay::RequestHUDMessage(Banner());
    }

    Gfx::GraphicsDevice device{nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr};
    Gfx::Texture2D sheet{nullptr, 1024, 256, K_SHEET};
    Xna::Content::ContentManager content;
    CGt2dFont font;
    CGt2dScene scene;
    HUDOverlay overlay;
    long frame = 0;
};

void BM_HUDFrame(benchmark::State& state)
{
    static Fixture sFixture;
    // Warm-up: a whole banner's life, so every text and bucket has its size.
    for (int i = 0; i < KI_FRAMES_PER_BANNER; ++i) {
        if (sFixture.BannerDue())
            sFixture.NextBanner();
        sFixture.Ours();
    }
    long frames = 0;
    gDrawn = 0;
    RunRatio(
        state,
        [&] {
            if (sFixture.BannerDue()) {
                state.PauseTiming();
                sFixture.NextBanner();
                state.ResumeTiming();
            }
            sFixture.Ours();
            ++frames;
        },
        [&] { sFixture.scene.RenderAll(); });
    state.counters["draws_per_frame"] = frames > 0 ? static_cast<double>(gDrawn) / (2.0 * frames) : 0.0;
    state.counters["shown_components"] = static_cast<double>(sFixture.overlay.getHUDComponents().size());
    // Heap allocations of steady frames: the banner asked for, then a second of frames with it on screen.
    sFixture.NextBanner();
    sFixture.Ours();
    const long before = gHeapAllocations.load();
    for (int i = 0; i < 30; ++i)
        sFixture.Ours();
    state.counters["allocations_per_frame"] = static_cast<double>(gHeapAllocations.load() - before) / 30.0;
}

} // namespace

BENCHMARK(BM_HUDFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
