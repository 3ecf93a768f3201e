// Feeds arbitrary bytes to the polygon-font reader. Every input must end in a clean stop: the
// stream is put back, an opened font has the invisible glyph, every mesh handed out holds
// what its record could give (no more vertices and indices than the input has bytes for), and
// everything the font took is given back when it is destroyed.

#include <cstdint>

#include "Check.h"
#include "CountingHeap.h"
#include "FuzzTarget.h"
#include "VyIO/MemoryStream.h"
#include "VyText/PolygonFont.h"

namespace {

using FuzzSupport::Check;
using namespace Vy::Text;

void CheckFont(const uint8_t* data, size_t size, bool userGlyphs)
{
    FuzzSupport::CountingHeap heap;
    {
        PolygonFont font(&heap);
        font.SetOption(K_FONT_OPTION_POLYGON_USER_GLYPHS, userGlyphs ? 1 : 0);
        Vy::IO::MemoryStream stream(const_cast<uint8_t*>(data), Vy::IO::size_type(size), true, false);
        const bool opened = font.Open(&stream);
        Check(stream.GetPosition() == 0, "the stream was not put back");
        GlyphMetrics metrics;
        Check(!opened || font.GetGlyphMetrics(K_GLYPH_ID_INVISIBLE, metrics), "no invisible glyph");
        for (unsigned id = 0; id <= 0xFFFF; ++id) {
            const Font::GlyphBitmap* bitmap = nullptr;
            if (!font.RenderGlyphBitmap(&bitmap, uint16_t(id), 0, 0.0f, 0.0f))
                continue;
            Check(userGlyphs == false, "a mesh was read while the user owns the glyphs");
            const auto* glyph =
                static_cast<const PolygonGlyph*>(*static_cast<const PolygonGlyphPtr*>(bitmap->mpData));
            if (glyph == nullptr)
                continue;
            Check(glyph->mVertices.size() * 24 + glyph->mIndices.size() * 2 <= size,
                  "a mesh larger than its input");
            unsigned sum = 0;
            for (const Vertex3D& vertex : glyph->mVertices)
                sum += vertex.mValues[0] + vertex.mValues[5];
            for (uint16_t index : glyph->mIndices)
                sum += index;
            (void)sum;
        }
        const char16_t text[] = u"A_\u00E9\u200B";
        uint16_t ids[4];
        Check(font.GetGlyphIds(text, 4, ids, true, 2, true) == 4, "a character gave no glyph id");
    }
    Check(heap.miLive == 0, "the font kept a block");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckFont(data, size, false);
    CheckFont(data, size, true);
    return 0;
}
