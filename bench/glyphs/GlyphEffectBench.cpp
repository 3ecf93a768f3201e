// Outline-effect glyphs: the printable ASCII glyphs of DejaVu Sans at 24 pixels per em rendered
// by an outline font with the outline effect (argument 0: a 3 x 3 brush, argument 1: the round
// brush of 5), each a 32-bit image, against FreeType stroking the same glyphs' outlines by 1 or 2
// pixels (FT_Glyph_StrokeBorder), rendering the stroked border grey and the glyph grey over it.
// Besides the ratio it reports both sides in glyphs per second.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "CountingCoreAllocator.h"
#include "Ratio.h"
#include "VyText/OutlineFont.h"

namespace {

using namespace Vy::Text;

constexpr int kEffectPixelsPerEm = 24;
constexpr char16_t kEffectFirst = 33;
constexpr char16_t kEffectEnd = 127;
constexpr double kEffectGlyphs = kEffectEnd - kEffectFirst;
constexpr const char* kEffectFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// FreeType's side of one glyph: the border stroked by radius (26.6) and the glyph, both rendered.
unsigned StrokedGlyph(FT_Face face, FT_Stroker stroker, char16_t c)
{
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
        return 0;
    FT_Glyph border = nullptr;
    FT_Glyph fill = nullptr;
    unsigned pixels = 0;
    if (FT_Get_Glyph(face->glyph, &border) == 0 && FT_Get_Glyph(face->glyph, &fill) == 0 &&
        FT_Glyph_StrokeBorder(&border, stroker, 0, 1) == 0 &&
        FT_Glyph_To_Bitmap(&border, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0 &&
        FT_Glyph_To_Bitmap(&fill, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        pixels = reinterpret_cast<FT_BitmapGlyph>(border)->bitmap.rows +
                 reinterpret_cast<FT_BitmapGlyph>(fill)->bitmap.rows;
    }
    FT_Done_Glyph(border);
    FT_Done_Glyph(fill);
    return pixels;
}

void BM_OutlineEffectGlyphs(benchmark::State& state)
{
    const int x = state.range(0) == 0 ? 1 : 2; // the effect's brush reaches x pixels out
    std::ifstream file(kEffectFont, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BenchSupport::CountingCoreAllocator allocator;
    OutlineFont font(&allocator);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                       static_cast<FT_Long>(bytes.size()), 0, &face);
    FT_Stroker_New(library, &stroker);
    if (bytes.empty() || !font.Open(bytes.data(), static_cast<unsigned>(bytes.size()), 0) ||
        face == nullptr || stroker == nullptr) {
        state.SkipWithError("DejaVu Sans does not open");
        return;
    }
    font.SetTransform(static_cast<float>(kEffectPixelsPerEm), 0.0f, 0.0f);
    font.SetSmoothing(K_SMOOTH_ON);
    font.SetEffect(1, static_cast<float>(x), 0.0f, 0xFFFFFFFF, 0xFF000000, 0);
    std::vector<uint16_t> ids;
    for (char16_t c = kEffectFirst; c < kEffectEnd; ++c) {
        uint16_t id = 0;
        font.GetGlyphIds(&c, 1, &id, true, sizeof id, false);
        ids.push_back(id);
    }
    FT_Set_Pixel_Sizes(face, 0, kEffectPixelsPerEm);
    FT_Stroker_Set(stroker, x * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    unsigned rendered = 0;
    RunRatio(
        state,
        [&] {
            rendered = 0;
            for (const uint16_t id : ids) {
                const Font::GlyphBitmap* bitmap = nullptr;
                if (!font.RenderGlyphBitmap(&bitmap, id, 0, 0.0f, 0.0f))
                    continue;
                rendered += bitmap->mnWidth != 0 ? 1 : 0;
                font.DoneGlyphBitmap(bitmap);
            }
            return rendered;
        },
        [&] {
            unsigned rows = 0;
            for (char16_t c = kEffectFirst; c < kEffectEnd; ++c)
                rows += StrokedGlyph(face, stroker, c);
            return rows;
        });
    const double iterations = static_cast<double>(state.iterations());
    const double oursNs = state.counters["ours_ns"].value / iterations;
    const double referenceNs = state.counters["reference_ns"].value / iterations;
    state.counters["ours_glyphs_per_s"] = oursNs > 0 ? kEffectGlyphs * 1e9 / oursNs : 0;
    state.counters["reference_glyphs_per_s"] = referenceNs > 0 ? kEffectGlyphs * 1e9 / referenceNs : 0;
    if (rendered != static_cast<unsigned>(kEffectGlyphs))
        state.SkipWithError("not every glyph was drawn");
    font.Close();
    FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

BENCHMARK(BM_OutlineEffectGlyphs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
