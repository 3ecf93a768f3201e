#pragma once
// Text drawn into a texture's grey pixels, the software stand-in of the platform's text drawing
// into a grey bitmap context: the UI kit's typeface (uik/Typeface.h) wraps the text at word
// boundaries to the box's width, lays out each line and gives its glyphs' coverage, and each line
// is placed in the box by the alignment, from the box's top down. Whatever falls outside the box
// is not drawn.

#include <cstdint>
#include <string_view>

#include "VySTL/vector.h"

namespace TextDrawing {

// The platform's text alignments.
enum EAlignment : int { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

// Draws the text in white at the font size into the box of boxWidth x boxHeight at the top left
// of a zero-filled grey bitmap of width x height (rows from the top), which out becomes.
void DrawText(std::string_view text, float fontSize, float boxWidth, float boxHeight, int alignment,
              unsigned width, unsigned height, vystl::vector<uint8_t>* out);

} // namespace TextDrawing
