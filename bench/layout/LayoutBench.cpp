// Laying out one 40-character line with a bitmap font baked from DejaVu Sans 16 px, against ICU
// (bidi levels and line breaks of the same line) plus FreeType (glyph indices, advances and
// kerning from the outline font the bitmap font came from): comparable work, not the same work.
// Reports ours / reference as "ratio", microseconds per line, and the blocks allocated per line
// once warm (the typesetter's arrays keep their memory, so this is 0).

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataBuilder/BmpFontWriter.h"
#include "Ratio.h"
#include "VySTL/allocator.h"
#include "VyText/FontServer.h"
#include "VyText/TextEngine.h"
#include "VyText/TextStreams.h"
#include "VyText/Typesetter.h"

namespace {

using namespace Vy::Text;

// Latin text, and Latin text with a Hebrew word and brackets (the bidi and reordering path).
const std::u16string kLines[] = {
    u"The quick brown fox jumps over a lazy do",
    u"Score 120 (\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD) reached, all done!",
};

// DejaVu Sans at 16 px over Latin and Hebrew letters, baked once.
struct Sample {
    std::string fontFile;
    std::vector<char> outlineFont;

    Sample()
    {
        DataBuilder::BmpFontBakeOptions options = DataBuilder::DejaVuSansSample(16, "SANS16");
        options.sheetSize = 512;
        options.characters.clear();
        for (char16_t c = 0x20; c < 0x17F; ++c)
            options.characters += c;
        for (char16_t c = 0x05D0; c <= 0x05EA; ++c)
            options.characters += c;
        DataBuilder::BakedBmpFont baked;
        std::string error;
        if (!DataBuilder::BakeBmpFont(options, &baked, &error))
            std::fprintf(stderr, "bench_layout: %s\n", error.c_str());
        fontFile = baked.fileText;
        std::ifstream in(options.fontFile, std::ios::binary);
        outlineFont.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// A heap allocator that counts its blocks.
class CountingHeap : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char*, unsigned) override
    {
        ++mnAllocations;
        return ::operator new(size);
    }
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned, unsigned) override
    {
        return Alloc(size, name, flags);
    }
    void Free(void* block, size_t) override { ::operator delete(block); }
    size_t mnAllocations = 0;
};

// The FreeType and ICU side: glyph indices, advances (unhinted, from the metrics table) and
// kerning of every character, the bidi levels and every line-break opportunity.
class Reference {
public:
    explicit Reference(const std::vector<char>& font)
    {
        FT_Init_FreeType(&mLibrary);
        FT_New_Memory_Face(mLibrary, reinterpret_cast<const FT_Byte*>(font.data()), FT_Long(font.size()), 0,
                           &mFace);
        FT_Set_Pixel_Sizes(mFace, 0, 16);
        UErrorCode error = U_ZERO_ERROR;
        mpBidi = ubidi_openSized(64, 0, &error);
        mpBreaks = ubrk_open(UBRK_LINE, "en", nullptr, 0, &error);
    }
    ~Reference()
    {
        ubrk_close(mpBreaks);
        ubidi_close(mpBidi);
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }

    long Layout(const std::u16string& line)
    {
        UErrorCode error = U_ZERO_ERROR;
        const UChar* text = reinterpret_cast<const UChar*>(line.data());
        ubidi_setPara(mpBidi, text, int32_t(line.size()), 0, nullptr, &error);
        long sum = ubidi_countRuns(mpBidi, &error);
        ubrk_setText(mpBreaks, text, int32_t(line.size()), &error);
        for (int32_t b = ubrk_first(mpBreaks); b != UBRK_DONE; b = ubrk_next(mpBreaks))
            sum += b;
        FT_UInt previous = 0;
        for (const char16_t c : line) {
            const FT_UInt glyph = FT_Get_Char_Index(mFace, c);
            FT_Fixed advance = 0;
            FT_Get_Advance(mFace, glyph, FT_LOAD_NO_HINTING, &advance);
            FT_Vector kerning{};
            if (previous != 0)
                FT_Get_Kerning(mFace, previous, glyph, FT_KERNING_UNFITTED, &kerning);
            sum += advance + kerning.x;
            previous = glyph;
        }
        return sum;
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    UBiDi* mpBidi = nullptr;
    UBreakIterator* mpBreaks = nullptr;
};

// Argument: 0 the Latin line, 1 the line with a Hebrew word.
void BM_LayoutLine(benchmark::State& state)
{
    static const Sample sample;
    const std::u16string& line = kLines[state.range(0)];
    CountingHeap heap;
    FontServer server(&heap);
    server.Init();
    FontServer* previous = SetFontServer(&server);
    auto* stream = new Vy::IO::VyTextMemoryStream(const_cast<char*>(sample.fontFile.data()),
                                                  Vy::IO::size_type(sample.fontFile.size()), false);
    stream->AddRef();
    server.AddFace(stream, K_FONT_TYPE_BITMAP, nullptr);
    TextStyle style;
    std::char_traits<char16_t>::copy(style.mFamilyNameArray[0], u"DejaVu Sans", 11);
    // The face's own size and smoothing, so the server hands out the font it keeps (another size or
    // smoothing would make a new font on every request).
    style.mfSize = 16.0f;
    style.mSmooth = 1;
    Typesetter typesetter(&heap);
    Reference reference(sample.outlineFont);

    // Warm: the font is made and the arrays have grown.
    for (int i = 0; i < 3; ++i)
        typesetter.LayoutLine(line.data(), line.size(), 0, 0, &style);
    const size_t hookBefore = vystl::AllocationCount();
    const size_t heapBefore = heap.mnAllocations;
    RunRatio(
        state, [&] { return typesetter.LayoutLine(line.data(), line.size(), 0, 0, &style); },
        [&] { return reference.Layout(line); });
    const double blocks = double(vystl::AllocationCount() - hookBefore + heap.mnAllocations - heapBefore);
    state.counters["allocs_per_line"] = benchmark::Counter(blocks, benchmark::Counter::kAvgIterations);
    state.counters["us_per_line"] =
        benchmark::Counter(state.counters["ours_ns"].value / 1000.0, benchmark::Counter::kAvgIterations);

    SetFontServer(previous);
    server.Shutdown();
    stream->Release();
    delete stream;
}

BENCHMARK(BM_LayoutLine)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
