#pragma once
// Labels on the data builder's own images: text in DejaVu Sans Bold (Debian's fonts-dejavu-core)
// rasterised with FreeType onto an ImageCanvas.

#include <string>
#include <string_view>

#include "DataBuilder/ImageCanvas.h"

namespace DataBuilder {

// Draws the text (ASCII) centred in the box at the largest size that fits it, no larger than
// maxSize pixels (0: no limit). False, saying why, when the font cannot be read.
bool DrawTextInBox(ImageCanvas& canvas, std::string_view text, float left, float top, float right,
                   float bottom, const Rgba& colour, float maxSize, std::string* error);

} // namespace DataBuilder
