#pragma once
// The scaler object's pixel writers: a 7-bit coverage bitmap scan-converted at three times the
// resolution along one axis becomes one byte per pixel, each the scaler's 13 × 13 × 13 table
// entry for the pixel's three sub-pixel levels. Solid runs are taken first; what remains is
// spread over neighbouring sub-pixels by error diffusion. The grey writer and the horizontal LCD
// writers work along rows, the vertical LCD writer along columns; the render flags choose the
// sub-pixel order (T2K.h). Each replaces the scaler's bitmap and converts its metrics.
//
// They run below an entry point (T2K_RenderGlyph does).

#include "Fontara/T2K.h"

namespace Fontara {

void T2K_WriteToGrayPixels(T2K* t);
void T2K_WriteToExtHorLCDPixels(T2K* t, int flags);
void T2K_WriteToExtVerLCDPixels(T2K* t, int flags);

} // namespace Fontara
