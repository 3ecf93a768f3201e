#pragma once
// One rendered glyph as the reference tests compare it: its edges, size and pixels (0..255, rows
// top first), read from the scaler's last rendering or from a FreeType glyph slot; and the
// fixture that opens DejaVu Sans (or the font a test names) in both rasterizers.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Fontara/T2K.h"
#include "ScalerFixture.h"

namespace FontaraTest {

struct Bitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<int> pixels;

    int At(int x, int y) const // absolute pixel: x right, y down from the baseline's top edge
    {
        const int c = x - left;
        const int r = top - y;
        if (c < 0 || c >= width || r < 0 || r >= height)
            return 0;
        return pixels[static_cast<size_t>(r * width + c)];
    }
};

// Calls visit(x, y) for every pixel of the smallest area holding both bitmaps.
template <class Visit>
void ForEachPixel(const Bitmap& a, const Bitmap& b, Visit&& visit)
{
    const int x0 = std::min(a.left, b.left);
    const int x1 = std::max(a.left + a.width, b.left + b.width);
    const int y0 = std::min(a.top - a.height, b.top - b.height);
    const int y1 = std::max(a.top, b.top);
    for (int y = y0 + 1; y <= y1; ++y)
        for (int x = x0; x < x1; ++x)
            visit(x, y);
}

inline Bitmap ReadBitmap(int left, int top, int width, int height, const uint8_t* base, int pitch, bool grey)
{
    Bitmap b;
    b.left = left;
    b.top = top;
    b.width = width;
    b.height = height;
    b.pixels.resize(static_cast<size_t>(width * height));
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            const uint8_t* row = base + r * pitch;
            b.pixels[static_cast<size_t>(r * width + x)] =
                grey ? row[x] : ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255;
        }
    return b;
}

inline Bitmap ScalerBitmap(const Fontara::T2K* t, bool grey)
{
    return ReadBitmap(t->fLeft26Dot6 >> 6, t->fTop26Dot6 >> 6, t->width, t->height, t->baseAddr, t->rowBytes,
                      grey);
}

inline Bitmap FreeTypeBitmap(const FT_GlyphSlot s, bool grey)
{
    return ReadBitmap(s->bitmap_left, s->bitmap_top, static_cast<int>(s->bitmap.width),
                      static_cast<int>(s->bitmap.rows), s->bitmap.buffer, s->bitmap.pitch, grey);
}

// The scaler fixture with FreeType over the same font bytes, its TrueType driver on the classic
// interpreter (version 35) and the scaler preferring the Windows Unicode map.
class FreeTypeReference : public ScalerFixture {
protected:
    void SetUp() override
    {
        ScalerFixture::SetUp();
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        ASSERT_EQ(FT_Property_Set(mLibrary, "truetype", "interpreter-version", &version), 0);
        ASSERT_EQ(FT_New_Memory_Face(mLibrary, mBytes.data(), static_cast<FT_Long>(mBytes.size()), 0, &mFace),
                  0);
        mSfnt->preferedPlatformID = 3;
        mSfnt->preferedPlatformSpecificID = 1;
    }
    void TearDown() override
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
        ScalerFixture::TearDown();
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

} // namespace FontaraTest
