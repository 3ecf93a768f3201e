// Runs arbitrary bytes as TrueType instructions. The first byte chooses how:
// - even, but 2: the rest is one program, run as the font program, the pre-program and a glyph program
//   (at the pixels per em of the second byte) over a small machine: every run must end with 0
//   or 4353;
// - odd: the rest is cut into a font program, a pre-program and a glyph program (by the second
//   and third bytes) of a one-glyph font whose maxp limits, control values and point count come
//   from the next bytes; the font is rendered hinted at three sizes through the scaler, which
//   must never fail, and everything it took must be given back;
// - 2: the rest is a whole font file (the seeds are fontTools-made fonts whose programs reach past
//   their limits): its first 16 glyphs are rendered hinted at three sizes; each program run
//   must end with 0 or 4353, and the font either opens and renders or is refused with a reader
//   error, giving everything back.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Check.h"
#include "FontReaderRun.h"
#include "RasterizerHeap.h"
#include "Fontara/CFFClass.h"
#include "Fontara/T2K.h"
#include "Fontara/T2KTT.h"
#include "FuzzTarget.h"
#include "PixelBudget.h"
#include "SfntBuilder.h"
#include "TTMachine.h"

namespace {

using namespace Fontara;
using FontaraTest::Bytes;
using FuzzSupport::Check;

// The pixels one input may render, its glyphs and passes summed (see PixelBudget).
constexpr int64_t kPixelBudget = 1 << 20;

void RunPrograms(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const int ppem = data[0];
    const std::vector<uint8_t> code(data + 1, data + size);
    FontaraTest::TTMachine m({{0, 0}, {300, 0}, {300, 700}, {0, 700}}, ppem);
    for (const fnt_ProgramId p : {kProgramFont, kProgramPre, kProgramGlyph}) {
        const int result = m.Run(code, p);
        Check(result == 0 || result == kErrTTInstruction, "a program ended with an unknown code");
        Check(m.gs.stackDepth >= 0 && m.gs.stackDepth <= m.gs.stackMax, "stack depth out of range");
    }
}

// Errors of reading a mutated font; the interpreter's own stops never reach the caller.
bool ReaderError(int code)
{
    return code == kErrNoMemory || code == kErrTableFull || code == kErrReadPastEnd ||
           code == kErrBadCmapFormat || code == kErrNoGlyph || code == kErrBadCFFVersion;
}

// Opens the font bytes and renders its first glyphs (up to maxGlyphs) hinted, monochrome and
// grey, at each size (x and y pixels per em). A built font (mayFail false) must open and render;
// a font from outside may be refused or stopped with a reader error. Every program run, the font
// program's, the pre-program's and the glyphs', must end with 0 or 4353.
void RenderHinted(const uint8_t* bytes, size_t size, const std::vector<std::pair<int32_t, int32_t>>& sizes,
                  int32_t maxGlyphs, bool mayFail)
{
    auto known = [mayFail](int err) { return mayFail && ReaderError(err); };
    FuzzSupport::RunFontReader(
        bytes, size, kFontTypeTrueType, known, [&](sfntClass* font, tsiMemhandler* mem) {
            auto programsEnded = [font] {
                const auto* tt = static_cast<const T2KTTClass*>(font->t2kTT);
                Check(!tt || tt->lastError == 0 || tt->lastError == kErrTTInstruction,
                      "a program ended with an unknown code");
            };
            int err = 0;
            T2K* t = NewT2K(mem, font, &err);
            const int32_t glyphs = std::min<int32_t>(font->numGlyphs, maxGlyphs);
            FuzzSupport::PixelBudget budget(kPixelBudget);
            for (const auto& [x, y] : sizes) {
                if (err)
                    break;
                programsEnded();
                const Fix16Dot16 m[4] = {x << 16, 0, 0, y << 16};
                T2K_NewTransformation(t, true, 72, 72, m, false, &err);
                for (int32_t g = 0; err == 0 && g < glyphs; ++g) {
                    for (const uint8_t level : {0, 3}) {
                        programsEnded();
                        const int command = T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_GRID_FIT |
                                            T2K_TV_MODE | T2K_SKIP_SCAN_BM;
                        budget.Render(t, static_cast<uint32_t>(g), level, command, &err);
                        if (err)
                            break;
                        Check(t->width >= 0 && t->height >= 0, "negative bitmap size");
                        T2K_PurgeMemory(t, 1, &err);
                    }
                }
            }
            if (err) {
                Check(known(err), "a hinted font failed");
                return false; // the error ended the handler and everything on it
            }
            programsEnded();
            DeleteT2K(t, &err);
            Check(err == 0, "deleting the scaler failed");
            return true;
        });
}

void RenderFont(const uint8_t* data, size_t size)
{
    if (size < 8)
        return;
    size_t at = 8;
    auto take = [&](size_t n) {
        n = std::min(n, size - at);
        Bytes b(data + at, data + at + n);
        at += n;
        return b;
    };
    const Bytes fpgm = take(data[0]);
    const Bytes prep = take(data[1]);
    const Bytes glyphProgram = take(data[2]);
    Bytes cvt = take(data[3] & 31);
    // maxp limits small enough that the bytes above reach past them.
    const unsigned maxPoints = data[4] & 15;
    const unsigned twilight = data[5] & 7;
    const unsigned storage = data[6] & 7;
    const unsigned functions = data[7] & 7;
    Bytes glyf;
    Bytes loca;
    FontaraTest::GlyfAndLoca({FontaraTest::SimpleGlyph({{0, 0}, {0, 700}, {500, 700}, {500, 0}, {250, 350}},
                                                       0, 700, glyphProgram)},
                             &glyf, &loca);
    std::vector<std::pair<std::string, Bytes>> tables = {
        {"head", FontaraTest::Head(1000)},
        {"hhea", FontaraTest::Hhea(800, -200, 100, 1)},
        {"maxp", FontaraTest::MaxpV1(1, maxPoints, twilight, storage, functions, 1, 16)},
        {"hmtx", FontaraTest::Hmtx(1)},
        {"loca", loca},
        {"glyf", glyf},
    };
    if (!cvt.empty())
        tables.push_back({"cvt ", cvt});
    if (!fpgm.empty())
        tables.push_back({"fpgm", fpgm});
    if (!prep.empty())
        tables.push_back({"prep", prep});
    const Bytes font = FontaraTest::Sfnt(tables);
    const int32_t stretch = data[4] >> 4;
    RenderHinted(font.data(), font.size(), {{1, 1 + stretch}, {9, 9 + stretch}, {40, 40 + stretch}}, 1,
                 false);
}

// A whole font from outside: its first glyphs at three sizes.
void RenderFontFile(const uint8_t* data, size_t size)
{
    RenderHinted(data, size, {{2, 2}, {12, 12}, {40, 40}}, 16, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzSupport::RasterizerHeap::Install();
    const int before = FuzzSupport::RasterizerHeap::Live();
    if (data[0] == 2)
        RenderFontFile(data + 1, size - 1);
    else if (data[0] & 1)
        RenderFont(data + 1, size - 1);
    else
        RunPrograms(data + 1, size - 1);
    Check(FuzzSupport::RasterizerHeap::Live() == before,
          "the rasterizer kept blocks after everything was deleted");
    return 0;
}
