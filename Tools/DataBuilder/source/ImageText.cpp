/*
 * Fits one line of text into a rectangle on a canvas and blends it in. The text is measured at a
 * fixed reference size, that result is scaled to the box, and the text is measured again at the
 * chosen size to centre it before the glyphs are drawn. Both passes walk the same bytes and skip
 * the same kind of load failure, so measured width and pen movement agree.
 */
#include "DataBuilder/ImageText.h"

#include <algorithm>
#include <cmath>

#include "DataBuilder/BmpFontWriter.h"
#include "FreeTypeFace.h"

namespace DataBuilder {

namespace {

// Measured at this size, then scaled to the box.
constexpr unsigned K_MEASURE_SIZE = 64;

struct Extent {
    float width = 0;
    float ascent = 0;
    // Distance below the baseline, kept positive, so ascent plus descent is the full ink height.
    float descent = 0;
};

Extent Measure(FreeTypeFace& face, std::string_view text)
{
    Extent extent;
    for (char c : text) {
        // Each byte is its own character code; the cast keeps bytes above 127 from turning into
        // negative codes.
        if (FT_Load_Char(face.Get(), static_cast<unsigned char>(c), FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_Glyph_Metrics& metrics = face.Get()->glyph->metrics;
        extent.width += FromF26Dot6(face.Get()->glyph->advance.x);
        extent.ascent = std::max(extent.ascent, FromF26Dot6(metrics.horiBearingY));
        extent.descent = std::max(extent.descent, FromF26Dot6(metrics.height - metrics.horiBearingY));
    }
    return extent;
}

} // namespace

bool DrawTextInBox(ImageCanvas& canvas, std::string_view text, float left, float top, float right,
                   float bottom, const Rgba& colour, float maxSize, std::string* error)
{
    FreeTypeFace face;
    if (!face.Open(DejaVuFontPath("DejaVuSans-Bold.ttf"), K_MEASURE_SIZE, error))
        return false;
    const Extent measured = Measure(face, text);
    const float height = measured.ascent + measured.descent;
    // Empty or blank text has no ink height, so it counts as success and never reaches the
    // divisions below.
    if (measured.width <= 0 || height <= 0)
        return true;
    // The tighter direction wins: text measuring 128 x 64 in a 64 x 64 box gives min(0.5, 1) and
    // so size 32.
    float size = static_cast<float>(K_MEASURE_SIZE) *
                 std::min((right - left) / measured.width, (bottom - top) / height);
    if (maxSize > 0)
        size = std::min(size, maxSize);
    // Rounding down keeps the text inside the box, but the floor of 4 pixels can make it overrun a
    // tiny one.
    const unsigned pixels = static_cast<unsigned>(std::max(4.0f, std::floor(size)));
    if (!face.SetPixelSize(pixels))
        return true;
    // Hinted advances don't scale exactly with size, so centring needs fresh measurements.
    const Extent extent = Measure(face, text);
    float pen = (left + right - extent.width) / 2.0f;
    // Centres the ink, not the baseline: for a box from 0 to 40, ascent 20 and descent 4 give 28,
    // leaving 8 pixels free above and below.
    const float baseline = (top + bottom + extent.ascent - extent.descent) / 2.0f;
    for (char c : text) {
        if (FT_Load_Char(face.Get(), static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face.Get()->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int x0 = static_cast<int>(std::lround(pen)) + slot->bitmap_left;
        const int y0 = static_cast<int>(std::lround(baseline)) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = x0 + static_cast<int>(column), y = y0 + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height())
                    continue;
                const uint8_t value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                if (value)
                    canvas.Cover(x, y, colour, static_cast<float>(value) / 255.0f);
            }
        }
        pen += FromF26Dot6(slot->advance.x);
    }
    return true;
}

} // namespace DataBuilder
