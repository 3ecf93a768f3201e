// Glyph rendering of the printable ASCII glyphs of DejaVu Sans at 14 pixels per em, monochrome
// or grey (first argument 0 or 1), unhinted or hinted by the fonts' TrueType instructions (second
// argument 0 or 1): the scaler object's render and purge per glyph against FreeType's
// FT_Load_Char with FT_LOAD_RENDER on the same glyphs, with FT_LOAD_NO_HINTING unhinted and its
// classic interpreter (version 35) hinted. Besides the ratio it reports both sides in glyphs per
// second.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "Fontara/T2K.h"
#include "Ratio.h"

namespace {

using namespace Fontara;

constexpr int kRenderPixelsPerEm = 14;
constexpr uint32_t kRenderFirst = 32;
constexpr uint32_t kRenderEnd = 127;
// 127 - 32 = 95 glyphs in one pass. A double, so the rates computed from it below stay in floating
// point.
constexpr double kRenderGlyphs = kRenderEnd - kRenderFirst;

void* Alloc(unsigned long size)
{
    return std::malloc(size);
}

void* Realloc(void* p, int size)
{
    return std::realloc(p, static_cast<size_t>(size));
}

// The font file's bytes and the scaler opened over them. BM_RenderAscii also opens its FreeType
// face on bytes, and FreeType reads a memory face in place, so this object has to outlive that
// face.
struct OpenScaler {
    std::vector<uint8_t> bytes;
    tsiMemhandler* streamMem = nullptr;
    tsiMemhandler* mem = nullptr;
    InputStream* in = nullptr;
    sfntClass* font = nullptr;
    T2K* t = nullptr;

    explicit OpenScaler(const char* path)
    {
        FontaraMemObject::SetAllocatorCallbacks(Alloc, std::free, Realloc);
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        int err = 0;
        // The stream gets a handler of its own, apart from the one the font and scaler share, so
        // the destructor can take the two down separately.
        streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
        mem = tsi_NewCustomSizeMemhandler(&err, 96);
        in = New_InputStream3(streamMem, bytes.data(), static_cast<uint32_t>(bytes.size()), &err);
        font = FF_New_sfntClass(mem, kFontTypeTrueType, 0, in, nullptr, nullptr, &err);
        if (!err)
            t = NewT2K(mem, font, &err);
        // A null t is the sign of failure: BM_RenderAscii tests it before rendering, and the
        // destructor tests it before deleting the scaler.
        if (err) {
            std::fprintf(stderr, "bench_glyphs: %s does not open (%d)\n", path, err);
            t = nullptr;
            return;
        }
        // Platform 3 with encoding 1 is the Unicode character map in TrueType, so the codes 32 to
        // 126 select the same characters that FT_Load_Char gets.
        font->preferedPlatformID = 3;
        font->preferedPlatformSpecificID = 1;
        t->eightBitGrey = 1;
        // 16.16 fixed point: 14 << 16 = 917504 on the diagonal and zero elsewhere, a plain scale
        // with no slant or rotation. At 72 dots per inch a point is one pixel, so the size stays
        // 14 pixels per em.
        const Fix16Dot16 matrix[4] = {kRenderPixelsPerEm << 16, 0, 0, kRenderPixelsPerEm << 16};
        T2K_NewTransformation(t, true, 72, 72, matrix, true, &err);
    }
    ~OpenScaler()
    {
        int err = 0;
        if (t) {
            // Reverse order of creation: the scaler uses the font, both live in mem, and the
            // stream under the font goes last.
            DeleteT2K(t, &err);
            FF_Delete_sfntClass(font, &err);
            tsi_DeleteMemhandler(mem);
        }
        Delete_InputStream(in, &err);
        tsi_DeleteMemhandler(streamMem);
    }
};

constexpr const char* kRenderFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void BM_RenderAscii(benchmark::State& state)
{
    const bool grey = state.range(0) != 0;
    const bool hinted = state.range(1) != 0;
    OpenScaler scaler(kRenderFont);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    // Version 40 ignores most horizontal instructions in grey rendering; 35 carries them out, so
    // the hinted runs do the full instruction work.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(library, "truetype", "interpreter-version", &version);
    FT_New_Memory_Face(library, scaler.bytes.data(), static_cast<FT_Long>(scaler.bytes.size()), 0, &face);
    if (!scaler.t || !face) {
        state.SkipWithError("DejaVu Sans does not open");
        return;
    }
    // A width of 0 means the same as the height, so both axes get 14 pixels per em.
    FT_Set_Pixel_Sizes(face, 0, kRenderPixelsPerEm);
    const FT_Int32 ftFlags = (hinted ? 0 : FT_LOAD_NO_HINTING) | FT_LOAD_RENDER |
                             (grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    const int cmd = T2K_SCAN_CONVERT | (hinted ? T2K_GRID_FIT | T2K_TV_MODE : 0);
    RunRatio(
        state,
        [&] {
            int sum = 0;
            int err = 0;
            for (uint32_t c = kRenderFirst; c < kRenderEnd; ++c) {
                T2K_RenderGlyph(scaler.t, c, 0, 0, grey ? 3 : 0, cmd, &err);
                sum += scaler.t->width;
                // The width is read first, because the purge releases what the render made for
                // this glyph. FreeType needs no such step: its next load reuses the face's one
                // glyph slot.
                T2K_PurgeMemory(scaler.t, 1, &err);
            }
            return sum;
        },
        [&] {
            int sum = 0;
            for (uint32_t c = kRenderFirst; c < kRenderEnd; ++c) {
                FT_Load_Char(face, c, ftFlags);
                sum += static_cast<int>(face->glyph->bitmap.width);
            }
            return sum;
        });
    const double iterations = static_cast<double>(state.iterations());
    const double oursNs = state.counters["ours_ns"].value / iterations;
    const double referenceNs = state.counters["reference_ns"].value / iterations;
    // Glyphs per pass over seconds per pass: 95 glyphs in 190,000 ns give 500,000 per second. A
    // time of zero reports 0 rather than dividing by it.
    state.counters["ours_glyphs_per_s"] = oursNs > 0 ? kRenderGlyphs * 1e9 / oursNs : 0;
    state.counters["reference_glyphs_per_s"] = referenceNs > 0 ? kRenderGlyphs * 1e9 / referenceNs : 0;
    // The face goes before its library, and both before the scaler, whose bytes the face reads,
    // leaves scope.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// The product of the two lists gives four runs: mono and grey, each unhinted and hinted.
BENCHMARK(BM_RenderAscii)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
