// Drawing a 40-character line of the game's menu font (ratio: see bench/common/Ratio.h):
// - BM_DrawLine: the font manager's glyph quads (layout from the cache, each glyph's place looked
//   up in the glyph cache, quads written into the sprite renderer) against the sprite renderer
//   queuing the same 40 quads as sprites, one call each.
// - BM_DrawFromCache: one line drawn eight times (laid out once, then taken from the layout
//   cache: a string measured and drawn, or drawn every frame) against eight lines drawn once each
//   (each laid out).
// The vertices go to the sprite renderer's buffer, which is emptied after each draw without
// drawing; no GL call is timed.

#include <benchmark/benchmark.h>

#include <vector>

#include "FontTestSupport.h"
#include "Ratio.h"

namespace {

const vystl::wstring kLine = u"Junction 4: 12,345 points \u00e0 d\u00e9j\u00e0 vu!";
constexpr int K_DRAWS = 8;

struct Fixture {
    FontTest::FontWorld world{{DataBuilder::DefaultGameFonts()[1]}};
    int font = -1;
    std::vector<CSGraphics::SpriteVertex> quads; // the quads the line makes, as sprites
    int texture = -1;

    std::vector<vystl::wstring> lines; // K_DRAWS lines as long as kLine

    Fixture()
    {
        if (!world.Ready())
            return;
        font = world.Load(DataBuilder::DefaultGameFonts()[1].contentPath);
        for (int i = 0; i < K_DRAWS; ++i) {
            lines.push_back(kLine);
            lines.back()[9] = static_cast<char16_t>(u'0' + i);
        }
        world.Manager().RenderFont(font, kLine, 20.0f, 30.0f, 255, 255, 255, 255, 0.0f, 1.0f, 1.0f, false, 0,
                                   0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, false);
        const CSGraphics::SpriteVertex* v = world.Buffer().GetVertices();
        quads.assign(v, v + world.Buffer().GetVertexCount());
        texture = world.Buffer().GetBatch(0).miTextureId;
        world.Graphics().RenderBegin();
    }

    void Draw(const vystl::wstring& text)
    {
        world.Manager().RenderFont(font, text, 20.0f, 30.0f, 255, 255, 255, 255, 0.0f, 1.0f, 1.0f, false, 0,
                                   0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, false);
        world.Graphics().RenderBegin();
    }

    void DrawAsSprites()
    {
        for (size_t q = 0; q + 3 < quads.size(); q += 4) {
            const CSGraphics::SpriteVertex* v = &quads[q];
            world.Graphics().RenderSprite(texture, 255, 255, 255, 255, v[0].mfX, v[0].mfY, v[1].mfX, v[1].mfY,
                                          v[2].mfX, v[2].mfY, v[3].mfX, v[3].mfY, v[0].mfU, v[1].mfU,
                                          v[0].mfV, v[2].mfV);
        }
        world.Graphics().RenderBegin();
    }
};

Fixture& GetFixture()
{
    static Fixture sFixture;
    return sFixture;
}

void BM_DrawLine(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!fixture.world.Ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    RunRatio(
        state, [&] { fixture.Draw(kLine); }, [&] { fixture.DrawAsSprites(); }, {"glyphs_ns", "sprites_ns"});
    state.counters["glyphs"] = static_cast<double>(fixture.quads.size() / 4);
}

void BM_DrawFromCache(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!fixture.world.Ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    RunRatio(
        state,
        [&] {
            for (int i = 0; i < K_DRAWS; ++i)
                fixture.Draw(kLine);
        },
        [&] {
            for (const vystl::wstring& line : fixture.lines)
                fixture.Draw(line);
        },
        {"one_line_ns", "eight_lines_ns"});
}

BENCHMARK(BM_DrawLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFromCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
