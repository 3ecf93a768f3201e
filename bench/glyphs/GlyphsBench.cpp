// Each benchmark times the text engine and its reference over the same work in the same
// iteration and reports ours / reference as "ratio" (below 1: ours is faster).

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <squish.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "DataBuilder/BmpFontWriter.h"
#include "MemoryGlyphCache.h"
#include "Ratio.h"
#include "VyText/BmpFont.h"
#include "VyText/TextStreams.h"

namespace {

using namespace Vy::Text;

constexpr uint16_t kGlyphCount = 512;
constexpr unsigned kSide = 16; // a 16 x 16 glyph image

// The glyph cache's key packed in one word: the reference map's key.
uint64_t PackedKey(const Font* font, uint16_t glyphId)
{
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(font)) << 32) ^
           (uint64_t(glyphId) << 32 >> 32) ^ (uint64_t(64) << 16) ^ 64;
}

// Argument 0: the reference is the bare map; 1: the map under a recursive mutex, as the cache
// holds its recursive lock for every lookup.
void BM_GlyphLookup(benchmark::State& state)
{
    const bool locked = state.range(0) != 0;
    std::recursive_mutex mutex;
    VyTextTest::MemoryGlyphCache cache;
    cache.Init(1, 0);
    const Font* font = reinterpret_cast<const Font*>(uintptr_t(0x7F001000));
    std::unordered_map<uint64_t, GlyphTextureInfo> reference;
    for (uint16_t id = 0; id < kGlyphCount; ++id) {
        GlyphTextureInfo info;
        info.mfU0 = id / 512.0f;
        cache.SetGlyphTextureInfo(font, id, info);
        reference[PackedKey(font, id)] = info;
    }
    // Glyph ids in the order a line of text asks for them.
    std::vector<uint16_t> order(4096);
    std::mt19937 rng(7);
    for (uint16_t& id : order)
        id = static_cast<uint16_t>(rng() % kGlyphCount);
    RunRatio(
        state,
        [&] {
            float sum = 0;
            GlyphTextureInfo info;
            for (uint16_t id : order)
                sum += cache.GetGlyphTextureInfo(font, id, info) ? info.mfU0 : 0.0f;
            return sum;
        },
        [&] {
            float sum = 0;
            for (uint16_t id : order) {
                if (locked)
                    mutex.lock();
                const auto it = reference.find(PackedKey(font, id));
                if (locked)
                    mutex.unlock();
                sum += it != reference.end() ? it->second.mfU0 : 0.0f;
            }
            return sum;
        });
    state.SetItemsProcessed(state.iterations() * int64_t(order.size()));
}

// A glyph image: random coverage, and for 32-bit pixels a colour that runs from red at the top
// to yellow at the bottom (a gradient text effect).
std::vector<uint8_t> GlyphImage(unsigned bytesPerPixel)
{
    std::vector<uint8_t> image(kSide * kSide * bytesPerPixel);
    std::mt19937 rng(3);
    for (unsigned p = 0; p < kSide * kSide; ++p) {
        const uint8_t coverage = static_cast<uint8_t>(rng());
        if (bytesPerPixel == 1) {
            image[p] = coverage;
            continue;
        }
        const uint8_t green = static_cast<uint8_t>(p / kSide * 16);
        const uint8_t bgra[4] = {0, green, 0xFF, coverage};
        std::memcpy(&image[p * 4], bgra, 4);
    }
    return image;
}

// 16 x 16 glyphs written into a DXT3 texture against libsquish compressing the same 16 blocks
// (colour and alpha) on its own.
void BM_UploadDxt3(benchmark::State& state)
{
    const unsigned srcFormat = static_cast<unsigned>(state.range(0));
    const std::vector<uint8_t> image = GlyphImage(srcFormat == 8 ? 1 : 4);
    std::vector<uint8_t> texture(64 * 64);
    VyTextTest::MemoryGlyphCache cache;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (size_t p = 0; p < kSide * kSide; ++p) {
        const uint8_t* source = &image[srcFormat == 8 ? p : p * 4];
        const uint8_t pixel[4] = {
            srcFormat == 8 ? uint8_t(0xFF) : source[2], srcFormat == 8 ? uint8_t(0xFF) : source[1],
            srcFormat == 8 ? uint8_t(0xFF) : source[0], srcFormat == 8 ? source[0] : source[3]};
        std::memcpy(&rgba[p * 4], pixel, 4);
    }
    float metric[3] = {0.2126f, 0.7152f, 0.0722f};
    std::vector<uint8_t> blocks(16 * 16);
    RunRatio(
        state,
        [&] {
            cache.WriteTextureArea(texture.data(), 0, 0, 64 * 4, K_TEXTURE_FORMAT_DXT3, image.data(), kSide,
                                   kSide, kSide * (srcFormat == 8 ? 1 : 4), srcFormat);
            return texture[8];
        },
        [&] {
            for (unsigned by = 0; by < 4; ++by) {
                for (unsigned bx = 0; bx < 4; ++bx) {
                    squish::u8 block[64];
                    for (unsigned r = 0; r < 4; ++r)
                        std::memcpy(block + r * 16, &rgba[((by * 4 + r) * kSide + bx * 4) * 4], 16);
                    squish::Compress(block, &blocks[(by * 4 + bx) * 16],
                                     squish::kDxt3 | squish::kColourClusterFit, metric);
                }
            }
            return blocks[8];
        });
    state.SetItemsProcessed(state.iterations());
}

// The bitmap font baked once from DejaVu Sans over Latin, Greek and Cyrillic letters.
struct BakedSample {
    std::string fontFile;
    std::vector<char> outlineFont;

    BakedSample()
    {
        DataBuilder::BmpFontBakeOptions options = DataBuilder::DejaVuSansSample(16, "SANS16");
        options.sheetSize = 512;
        options.characters.clear();
        for (char16_t c = 0x20; c < 0x250; ++c)
            options.characters += c;
        for (char16_t c = 0x410; c < 0x450; ++c)
            options.characters += c;
        DataBuilder::BakedBmpFont baked;
        std::string error;
        if (!DataBuilder::BakeBmpFont(options, &baked, &error))
            std::fprintf(stderr, "bench_glyphs: %s\n", error.c_str());
        fontFile = baked.fileText;
        std::ifstream in(options.fontFile, std::ios::binary);
        outlineFont.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

void BM_OpenBmpFont(benchmark::State& state)
{
    static const BakedSample sample;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    RunRatio(
        state,
        [&] {
            BmpFont font;
            Vy::IO::VyTextMemoryStream stream(const_cast<char*>(sample.fontFile.data()),
                                              Vy::IO::size_type(sample.fontFile.size()), true, false);
            Vy::IO::IStream* streams[] = {&stream};
            font.Open(streams, 1);
            return font.GetSize();
        },
        [&] {
            FT_Face face = nullptr;
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(sample.outlineFont.data()),
                               FT_Long(sample.outlineFont.size()), 0, &face);
            FT_Set_Pixel_Sizes(face, 0, 16);
            const long count = face->num_glyphs;
            FT_Done_Face(face);
            return count;
        });
    FT_Done_FreeType(library);
}

BENCHMARK(BM_GlyphLookup)->Arg(0)->Arg(1);
BENCHMARK(BM_UploadDxt3)->Arg(8)->Arg(32);
BENCHMARK(BM_OpenBmpFont)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
