// The time to open DejaVu Sans from memory, as a ratio to FreeType's FT_New_Memory_Face in the same
// run. Ours: a stream over the bytes, type detection and the sfnt reader (directory, head, hhea,
// maxp, loca, hmtx, kern, post, OS/2), then everything deleted again; FreeType: the face made and
// done. A second case adds the first character lookup, which loads the character map.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "Fontara/SfntClass.h"
#include "Ratio.h"

namespace {

using namespace Fontara;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> ReadFont()
{
    std::ifstream in(kFont, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void* Alloc(unsigned long size)
{
    return std::malloc(size);
}

void* Realloc(void* p, int size)
{
    return std::realloc(p, static_cast<size_t>(size));
}

// Opens the font and returns its glyph count (or a glyph index), deleting everything again.
int OpenOurs(const std::vector<uint8_t>& bytes, bool mapCharacter)
{
    int err = 0;
    tsiMemhandler* streamMem = tsi_NewCustomSizeMemhandler(&err, 16);
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 96);
    InputStream* in = New_InputStream3(streamMem, bytes.data(), static_cast<uint32_t>(bytes.size()), &err);
    const int type = FF_FontTypeFromStream(in, &err);
    sfntClass* t = FF_New_sfntClass(mem, type, 0, in, nullptr, nullptr, &err);
    if (err) {
        std::fprintf(stderr, "the font did not open: %d\n", err);
        std::abort();
    }
    t->preferedPlatformID = 3;
    t->preferedPlatformSpecificID = 1;
    const int result = mapCharacter ? GetSfntClassGlyphIndex(t, 'A') : t->numGlyphs;
    FF_Delete_sfntClass(t, &err);
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(mem);
    tsi_DeleteMemhandler(streamMem);
    return result;
}

int OpenFreeType(FT_Library library, const std::vector<uint8_t>& bytes, bool mapCharacter)
{
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
        std::abort();
    const int result =
        mapCharacter ? static_cast<int>(FT_Get_Char_Index(face, 'A')) : static_cast<int>(face->num_glyphs);
    FT_Done_Face(face);
    return result;
}

void OpenFont(benchmark::State& state, bool mapCharacter)
{
    FontaraMemObject::SetAllocatorCallbacks(Alloc, std::free, Realloc);
    const std::vector<uint8_t> bytes = ReadFont();
    if (bytes.empty()) {
        state.SkipWithError("DejaVu Sans is missing");
        return;
    }
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    RunRatio(
        state, [&] { return OpenOurs(bytes, mapCharacter); },
        [&] { return OpenFreeType(library, bytes, mapCharacter); });
    FT_Done_FreeType(library);
}

void BM_OpenDejaVuSans(benchmark::State& state)
{
    OpenFont(state, false);
}

void BM_OpenDejaVuSansAndMapACharacter(benchmark::State& state)
{
    OpenFont(state, true);
}

} // namespace

BENCHMARK(BM_OpenDejaVuSans)->UseManualTime();
BENCHMARK(BM_OpenDejaVuSansAndMapACharacter)->UseManualTime();

BENCHMARK_MAIN();
