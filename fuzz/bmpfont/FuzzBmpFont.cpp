// Feeds arbitrary bytes to the bitmap-font reader and to the record reader of the engine's font
// files. Every input must end in a clean stop: the font opens (its reader never fails), the
// stream is put back, every glyph rectangle registered or looked up lies inside its sheet, every
// rendered glyph's pixels lie inside its sheet's memory, everything the font took is given back,
// and the record reader never returns more than the bytes it consumed.

#include <cstdint>

#include "Check.h"
#include "CountingHeap.h"
#include "FuzzTarget.h"
#include "MemoryGlyphCache.h"
#include "VyIO/MemoryStream.h"
#include "VyText/BmpFont.h"
#include "VyText/FontFileLineReader.h"
#include "VyText/TextStreams.h"

namespace {

using FuzzSupport::Check;
using Heap = FuzzSupport::CountingHeap;
using namespace Vy::Text;

// Sheets up to this side get pixel memory, so rendering reads real memory.
constexpr uint32_t kLargestSheetWithPixels = 256;

bool InUnitRange(float value)
{
    return value >= 0.0f && value <= 1.0f + 1e-5f;
}

void CheckRectangle(const GlyphTextureInfo& info, const BmpFont& font)
{
    bool known = false;
    for (unsigned i = 0; i < font.GetTextureCount(); ++i)
        known |= const_cast<BmpFont&>(font).GetBmpTextureInfo(i) == info.mpTextureInfo;
    Check(known && info.mpTextureInfo != nullptr, "a glyph names a sheet the font does not have");
    Check(InUnitRange(info.mfU0) && InUnitRange(info.mfV0) && InUnitRange(info.mfU1) &&
              InUnitRange(info.mfV1) && info.mfU0 <= info.mfU1 && info.mfV0 <= info.mfV1,
          "a glyph rectangle lies outside its sheet");
}

void CheckFont(const uint8_t* data, size_t size)
{
    Heap heap;
    {
        VyTextTest::MemoryGlyphCache cache(&heap);
        cache.Init(4, 0);
        BmpFont font(&heap);
        font.SetGlyphCache(&cache);
        Vy::IO::VyTextMemoryStream stream(const_cast<uint8_t*>(data), Vy::IO::size_type(size), true, false);
        Vy::IO::IStream* streams[] = {&stream};
        Check(font.Open(streams, 1), "a font stream did not open");
        Check(stream.GetPosition() == 0, "the stream was not put back");

        for (unsigned i = 0; i < font.GetTextureCount(); ++i) {
            BmpTextureInfo* sheet = font.GetBmpTextureInfo(i);
            if (sheet != nullptr && sheet->mnSize <= kLargestSheetWithPixels) {
                sheet->mnFormat = K_TEXTURE_FORMAT_ARGB;
                sheet->mImageData.assign(size_t(sheet->mnSize) * sheet->mnSize * 4, 0x11);
            }
        }
        for (unsigned id = 0; id <= 0xFFFF; ++id) {
            GlyphMetrics metrics;
            if (!font.GetGlyphMetrics(uint16_t(id), metrics))
                continue;
            GlyphTextureInfo info;
            if (cache.GetGlyphTextureInfo(&font, uint16_t(id), info))
                CheckRectangle(info, font);
            if (font.GetGlyphTextureInfo(uint16_t(id), info))
                CheckRectangle(info, font);
            const Font::GlyphBitmap* bitmap = nullptr;
            if (font.RenderGlyphBitmap(&bitmap, uint16_t(id), 0, 0.0f, 0.0f)) {
                unsigned sum = 0;
                const uint8_t* row = static_cast<const uint8_t*>(bitmap->mpData);
                for (uint32_t y = 0; y < bitmap->mnHeight; ++y, row += bitmap->mnStride)
                    for (uint32_t x = 0; x < bitmap->mnWidth * 4; ++x)
                        sum += row[x];
                Check(bitmap->mnWidth == 0 || bitmap->mnHeight == 0 || sum != 0,
                      "rendered memory not the sheet's");
                font.DoneGlyphBitmap(bitmap);
            }
        }
    }
    Check(heap.miLive == 0, "the font or its cache kept a block");
}

void CheckRecords(const uint8_t* data, size_t size)
{
    Vy::IO::MemoryStream stream(const_cast<uint8_t*>(data), Vy::IO::size_type(size), true, false);
    FontFileLineReader reader;
    for (;;) {
        const Vy::IO::off_type before = stream.GetPosition();
        const Vy::IO::size_type length = reader.ReadLine(&stream);
        if (length == Vy::IO::K_SIZE_TYPE_DONE || length == Vy::IO::K_SIZE_TYPE_ERROR)
            return;
        Check(length == reader.GetLength(), "a record's length is not its line's");
        Check(length < size_t(stream.GetPosition() - before) + 1, "a record longer than the bytes it took");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckFont(data, size);
    CheckRecords(data, size);
    return 0;
}
