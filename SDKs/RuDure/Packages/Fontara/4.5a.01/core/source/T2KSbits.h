#pragma once
// The scaler's use of embedded bitmaps (SbitClass.h): the strike's font-wide metrics and a glyph's
// bitmap taken over as the rendered glyph. Both run below the scaler's entry points.

#include "Fontara/T2K.h"

namespace Fontara {

// With bitmaps allowed and a strike for the size, fills the scaler's font-wide records from the
// strike and returns true.
bool T2K_SbitFontWideMetrics(T2K* t);
// With bitmaps allowed and the glyph in a strike for the size, makes its bitmap the rendered
// glyph (metrics, edges, advances; the scaler owns the pixels) and returns true.
bool T2K_RenderEmbeddedBitmap(T2K* t, uint32_t code, uint8_t greyScaleLevel, int cmd);

} // namespace Fontara
