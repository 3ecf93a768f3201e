/*
 * Fills a grey bitmap with wrapped text, one coverage byte per pixel. DrawText clears the output,
 * lets TextMetrics split the text into lines for the box, then walks each line's glyphs from the
 * current Typeface and copies their coverage in, clipped to the box and the bitmap. The clearing
 * comes first, so the early return for an empty box or font size still leaves a bitmap of full
 * size.
 */
#include "TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "uik/TextMetrics.h"
#include "uik/Typeface.h"

namespace TextDrawing {

void DrawText(std::string_view text, float fontSize, float boxWidth, float boxHeight, int alignment,
              unsigned width, unsigned height, vystl::vector<uint8_t>* out)
{
    out->assign(size_t(width) * height, 0);
    // The box's pixels, within the bitmap.
    const int right = std::min(int(width), int(std::floor(boxWidth)));
    const int bottom = std::min(int(height), int(std::floor(boxHeight)));
    if (right <= 0 || bottom <= 0 || fontSize <= 0)
        return;
    uik::Typeface& face = uik::Typeface::current();
    const std::vector<std::string> lines = uik::TextMetrics::linesInBox(
        text, fontSize, uik::Size{boxWidth, boxHeight}, uik::LineBreakMode::WordWrap);
    const double lineHeight = face.lineHeight(fontSize);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double lineWidth = face.width(lines[i], fontSize);
        // Goes negative when a centred or right-aligned line is wider than the box; the x test
        // below then cuts its start. A 20-wide line centred in a 100-wide box starts at 40.
        double left = 0.0;
        if (alignment == ALIGN_CENTER)
            left = (boxWidth - lineWidth) / 2.0;
        else if (alignment == ALIGN_RIGHT)
            left = boxWidth - lineWidth;
        const int x0 = int(std::lround(left));
        const int y0 = int(std::lround(double(i) * lineHeight));
        face.forEachGlyph(lines[i], fontSize, [&](const uik::Typeface::GlyphImage& glyph) {
            for (int row = 0; row < glyph.height; ++row) {
                const int y = y0 + glyph.y + row;
                if (y < 0 || y >= bottom)
                    continue;
                for (int column = 0; column < glyph.width; ++column) {
                    const int x = x0 + glyph.x + column;
                    if (x < 0 || x >= right)
                        continue;
                    uint8_t& pixel = (*out)[size_t(y) * width + size_t(x)];
                    // Keeps the stronger coverage where neighbouring glyphs overlap, so a glyph's
                    // empty margin cannot erase ink already drawn.
                    pixel = std::max(pixel, glyph.coverage[size_t(row) * glyph.stride + size_t(column)]);
                }
            }
        });
    }
}

} // namespace TextDrawing
