// Runs arbitrary bytes as TrueType instructions. The first byte chooses how:
// - even: the rest is one program, run as the font program, the pre-program and a glyph program
//   (at the pixels per em of the second byte) over a small machine: every run must end with 0
//   or 4353;
// - odd: the rest is cut into a font program, a pre-program and a glyph program (by the second
//   and third bytes) of a one-glyph font whose maxp limits, control values and point count come
//   from the next bytes; the font is rendered hinted at three sizes through the scaler, which
//   must never fail, and everything it took must be given back.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Check.h"
#include "RasterizerHeap.h"
#include "Fontara/T2K.h"
#include "Fontara/T2KTT.h"
#include "FuzzTarget.h"
#include "SfntBuilder.h"
#include "TTMachine.h"

namespace {

using namespace Fontara;
using FontaraTest::Bytes;
using FuzzSupport::Check;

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
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    InputStream* in = New_InputStream3(streamMem, font.data(), static_cast<uint32_t>(font.size()), &err);
    Check(err == 0, "no stream");
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
    sfntClass* sfnt = FF_New_sfntClass(mem, kFontTypeTrueType, 0, in, nullptr, nullptr, &err);
    Check(err == 0, "a built font was refused");
    T2K* t = NewT2K(mem, sfnt, &err);
    Check(err == 0, "no scaler");
    for (const int32_t ppem : {1, 9, 40}) {
        const Fix16Dot16 m[4] = {ppem << 16, 0, 0, (ppem + (data[4] >> 4)) << 16};
        T2K_NewTransformation(t, true, 72, 72, m, false, &err);
        Check(err == 0, "setting the size failed");
        const auto* tt = static_cast<const T2KTTClass*>(sfnt->t2kTT);
        Check(tt->lastError == 0 || tt->lastError == kErrTTInstruction, "the pre-program ended oddly");
        for (uint8_t level : {0, 3}) {
            T2K_RenderGlyph(
                t, 0, 0, 0, level,
                T2K_CODE_IS_GINDEX | T2K_SCAN_CONVERT | T2K_GRID_FIT | T2K_TV_MODE | T2K_SKIP_SCAN_BM, &err);
            Check(err == 0, "a hinted glyph failed to render");
            Check(t->width >= 0 && t->height >= 0, "negative bitmap size");
            T2K_PurgeMemory(t, 1, &err);
        }
    }
    DeleteT2K(t, &err);
    Check(err == 0, "deleting the scaler failed");
    FF_Delete_sfntClass(sfnt, &err);
    tsi_DeleteMemhandler(mem);
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(streamMem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzSupport::RasterizerHeap::Install();
    const int before = FuzzSupport::RasterizerHeap::Live();
    if (data[0] & 1)
        RenderFont(data + 1, size - 1);
    else
        RunPrograms(data + 1, size - 1);
    Check(FuzzSupport::RasterizerHeap::Live() == before,
          "the rasterizer kept blocks after everything was deleted");
    return 0;
}
