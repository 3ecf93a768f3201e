// Outline glyphs reaching the atlas: the printable ASCII glyphs of DejaVu Sans at 14 pixels per
// em, unhinted, monochrome (argument 0) or grey (1), rendered by an outline font and added to a
// glyph cache page of 0xAARRGGBB words (the game's page format), against FreeType's
// FT_Load_Char with FT_LOAD_NO_HINTING | FT_LOAD_RENDER and a plain shelf copy of each bitmap
// into a page of the same format. Each iteration starts from an empty page on both sides.
// Besides the ratio it reports both sides in glyphs per second.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "MemoryGlyphCache.h"
#include "CountingCoreAllocator.h"
#include "Ratio.h"
#include "VyText/OutlineFont.h"

namespace {

using namespace Vy::Text;

constexpr int kAtlasPixelsPerEm = 14;
constexpr char16_t kAtlasFirst = 32;
constexpr char16_t kAtlasEnd = 127;
constexpr double kAtlasGlyphs = kAtlasEnd - kAtlasFirst;
constexpr unsigned kPage = 256;
constexpr const char* kAtlasFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The reference's page: FreeType bitmaps copied onto shelves as alpha over white.
struct ShelfPage {
    std::vector<uint32_t> words = std::vector<uint32_t>(size_t(kPage) * kPage);
    unsigned x = 0, y = 0, shelfHeight = 0;

    void Clear()
    {
        std::memset(words.data(), 0, words.size() * sizeof(uint32_t));
        x = y = shelfHeight = 0;
    }
    void Add(const FT_Bitmap& bitmap)
    {
        if (x + bitmap.width > kPage) {
            x = 0;
            y += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (y + bitmap.rows > kPage)
            return;
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
            uint32_t* dst = &words[size_t(y + row) * kPage + x];
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const uint32_t alpha =
                    mono ? ((src[column >> 3] >> (7 - (column & 7))) & 1) * 0xFFu : src[column];
                dst[column] = alpha << 24 | 0x00FFFFFFu;
            }
        }
        x += bitmap.width + 1;
        shelfHeight = bitmap.rows > shelfHeight ? bitmap.rows : shelfHeight;
    }
};

void BM_OutlineGlyphsToAtlas(benchmark::State& state)
{
    const bool grey = state.range(0) != 0;
    std::ifstream file(kAtlasFont, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BenchSupport::CountingCoreAllocator allocator;
    OutlineFont font(&allocator);
    font.SetOption(OutlineFont::K_OPTION_DPI, 72);
    // Unhinted like the reference's glyphs (the outline font hints unless told not to).
    font.SetOption(OutlineFont::K_OPTION_USE_HINTING, 0);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                       static_cast<FT_Long>(bytes.size()), 0, &face);
    if (bytes.empty() || !font.Open(bytes.data(), static_cast<unsigned>(bytes.size()), 0) ||
        face == nullptr) {
        state.SkipWithError("DejaVu Sans does not open");
        return;
    }
    font.SetTransform(static_cast<float>(kAtlasPixelsPerEm), 0.0f, 0.0f);
    font.SetSmoothing(grey ? K_SMOOTH_ON : K_SMOOTH_OFF);
    std::vector<uint16_t> ids;
    for (char16_t c = kAtlasFirst; c < kAtlasEnd; ++c) {
        uint16_t id = 0;
        font.GetGlyphIds(&c, 1, &id, true, sizeof id, false);
        ids.push_back(id);
    }

    VyTextTest::MemoryGlyphCache cache(&allocator);
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_SIZE, kPage);
    cache.SetOption(K_GLYPH_CACHE_OPTION_TEXTURE_FORMAT, K_TEXTURE_FORMAT_ARGB);
    cache.Init(1, 1);
    TextureInfo* page = cache.GetTextureInfo(0);

    FT_Set_Pixel_Sizes(face, 0, kAtlasPixelsPerEm);
    const FT_Int32 ftFlags = FT_LOAD_NO_HINTING | FT_LOAD_RENDER | (grey ? 0 : FT_LOAD_TARGET_MONO);
    ShelfPage reference;
    unsigned added = 0;
    RunRatio(
        state,
        [&] {
            cache.ClearTexture(page);
            added = 0;
            for (const uint16_t id : ids) {
                const Font::GlyphBitmap* bitmap = nullptr;
                if (!font.RenderGlyphBitmap(&bitmap, id, 0, 0.0f, 0.0f))
                    continue;
                GlyphTextureInfo info;
                added += cache.AddGlyphTexture(&font, id, bitmap->mpData, bitmap->mnWidth, bitmap->mnHeight,
                                               bitmap->mnStride, bitmap->mBitmapFormat, info);
                font.DoneGlyphBitmap(bitmap);
            }
            cache.EndUpdate(page);
            return added;
        },
        [&] {
            reference.Clear();
            for (char16_t c = kAtlasFirst; c < kAtlasEnd; ++c) {
                if (FT_Load_Char(face, c, ftFlags) == 0)
                    reference.Add(face->glyph->bitmap);
            }
            return reference.words[kPage + 1];
        });
    const double iterations = static_cast<double>(state.iterations());
    const double oursNs = state.counters["ours_ns"].value / iterations;
    const double referenceNs = state.counters["reference_ns"].value / iterations;
    state.counters["ours_glyphs_per_s"] = oursNs > 0 ? kAtlasGlyphs * 1e9 / oursNs : 0;
    state.counters["reference_glyphs_per_s"] = referenceNs > 0 ? kAtlasGlyphs * 1e9 / referenceNs : 0;
    if (added != static_cast<unsigned>(kAtlasGlyphs))
        state.SkipWithError("not every glyph reached the page");
    cache.Shutdown();
    font.Close();
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

BENCHMARK(BM_OutlineGlyphsToAtlas)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
