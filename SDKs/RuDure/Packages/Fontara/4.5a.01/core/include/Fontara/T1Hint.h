#pragma once
// Grid fitting for Type 1 and PFR outlines. The glyph readers record each glyph's stems here (edge
// coordinates in font units with the number of outline points the glyph had when the stem was
// declared, which keys the stem's hint group); a PFR glyph adds extra stems, placed relative to
// one of its group's stems, and strokes, edges kept at a distance from an edge already placed. At render time the font's blue zones and stem
// widths and the glyph's stems become one piecewise-linear map per axis and hint group: stem
// edges land on whole pixels, widths snap to the font's standard widths, and horizontal stems in a
// blue zone align to the zone's rounded reference with controlled overshoot. All of it is integer
// fixed point: font units in, 26.6 pixels out, 16.16 scales.

#include <cstdint>

#include "Fontara/FixedPoint.h"
#include "Fontara/GlyphClass.h"
#include "Fontara/MemHandler.h"

namespace Fontara {

constexpr int kT1MaxZones = 7;
constexpr int kT1MaxWeights13 = 13; // 12 snap widths and the standard width
constexpr int16_t kT1WholeGlyphGroup = -999;

struct FFT1StemList {
    int16_t* coord;
    int16_t* key; // outline points before the stem's declaration
    int16_t count;
    int16_t capacity;
};

// PFR strokes of one axis: an edge at a distance (font units) from the base edge of its group,
// kept apart from it only when the scaled distance reaches 4 x threshold (26.6).
struct FFT1StrokeList {
    int16_t* threshold;
    int16_t* distance;
    int16_t* base; // index of the base edge among the group's edges
    int16_t* key;
    int16_t count;
    int16_t capacity;
};

// The first outline points of the hint groups that have no stems on an axis (key
// kT1WholeGlyphGroup), in order.
struct FFT1StartList {
    int16_t* start;
    int16_t count;
    int16_t capacity;
};

struct FFT1Zone {
    Fix26Dot6 bottom, top, reference;
};

struct FFT1StemWeight {
    Fix26Dot6 lower, upper, reference;
};

// One hint group of one axis: offsets into the hint object's arena.
struct FFT1Group {
    int32_t start; // first outline point the group governs
    int32_t edges, hinted, edgeCount; // edge coordinates (font units) and hinted positions
    int32_t breaks, offsets, slopes, breakCount; // interval map
};

struct FFT1HintClass {
    tsiMemhandler* mem;
    int32_t xPPEm, yPPEm;
    Fix16Dot16 xScale, yScale; // font units to 26.6
    Fix26Dot6 xOffset, yOffset;
    int32_t unitsPerEm;
    FFT1Zone zones[kT1MaxZones];
    int32_t zoneCount;
    int32_t blueValues[2 * kT1MaxZones];
    int32_t blueCount;
    int32_t blueFuzz;
    Fix16Dot16 blueScale;
    int32_t blueShift;
    Fix26Dot6 blueShiftPixels;
    FFT1StemWeight xWeights[kT1MaxWeights13], yWeights[kT1MaxWeights13];
    int32_t xWeightCount, yWeightCount;
    int32_t stemSnapV[12], stemSnapH[12];
    int32_t stemSnapVCount, stemSnapHCount;
    int32_t stdHW, stdVW;
    FFT1StemList hStems; // horizontal stems: y edges
    FFT1StemList vStems; // vertical stems: x edges
    FFT1StartList hEmpty, vEmpty; // starts of the groups without stems
    FFT1StemList hExtra, vExtra; // PFR extra stems
    FFT1StrokeList hStrokes, vStrokes; // PFR strokes
    int16_t pfrHintCount; // PFR glyph parts that recorded hints; 0 for Type 1 glyphs
    int32_t suppressOvershoot;
    // Per glyph, built by SetupGlobalHints and freed by ApplyHints.
    int32_t groupCount;
    FFT1Group* xGroups;
    FFT1Group* yGroups;
    int32_t* arena;
    int32_t arenaSize, arenaUsed;
};

FFT1HintClass* New_FFT1HintClass(tsiMemhandler* mem, int32_t unitsPerEm);
void Delete_FFT1HintClass(FFT1HintClass* t);
// Empties the recorded stems before the next glyph is read.
void FFT1HintClass_releaseMem(FFT1HintClass* t);
// Records the stem between edges a and b (either order) declared at outline point key.
void FFT1Hint_AddStem(FFT1HintClass* t, bool vertical, int32_t a, int32_t b, int16_t key);
// Records one stem edge (PFR controlled coordinates: consecutive edges pair up as stems).
void FFT1Hint_AddEdge(FFT1HintClass* t, bool vertical, int32_t coord, int16_t key);
// Records a hint group without stems on the axis, governing the points from start on.
void FFT1Hint_AddEmptyGroup(FFT1HintClass* t, bool vertical, int16_t start);
// Records a PFR extra stem between edges a and b (either order).
void FFT1Hint_AddExtraStem(FFT1HintClass* t, bool vertical, int32_t a, int32_t b, int16_t key);
// Records a PFR stroke: an edge distance units from the group's edge number base.
void FFT1Hint_AddStroke(FFT1HintClass* t, bool vertical, int32_t threshold, int32_t distance, int32_t base,
                        int16_t key);
// Hint replacement at outline point key: when the last stem of either list was declared there,
// every stem declared there is dropped from both lists, for the set that replaces them.
void FFT1Hint_ReplaceStemsAt(FFT1HintClass* t, int16_t key);

// Stores the size; recomputes the scales only when it changed. t may be null.
void SetScale_FFT1HintClass(FFT1HintClass* t, int32_t xPPEm, int32_t yPPEm);
// Builds the zones and stem-weight tables from the font's values, then the glyph's groups and
// interval maps (SetupInput). Counts beyond the capacities are cut.
void SetupGlobalHints(FFT1HintClass* t, const int32_t* blueValues, int32_t blueCount, int32_t blueFuzz,
                      Fix16Dot16 blueScale, int32_t blueShift, int32_t stdVW, int32_t stdHW,
                      const int32_t* stemSnapV, int32_t stemSnapVCount, const int32_t* stemSnapH,
                      int32_t stemSnapHCount);
// One stem-weight table: out gets up to 13 entries sorted by reference; returns their number.
int32_t SetupStemWeights(Fix16Dot16 scale, const int32_t* widths, int32_t count, int32_t standard,
                         FFT1StemWeight* out);
void SetupInput(FFT1HintClass* t);
// Places the stems first, first + 2, ... below end; reference is a stem index or -1.
void DoVStrokes(FFT1HintClass* t, int32_t first, int32_t end, const int32_t* edges, Fix26Dot6* hinted,
                int32_t reference);
void DoHStrokes(FFT1HintClass* t, int32_t first, int32_t end, const int32_t* edges, Fix26Dot6* hinted,
                int32_t reference);
// The glyph's devX/devY from origX/origY for its n outline points and phantom points, then frees
// the per-glyph tables and the recorded stems.
void ApplyHints_FFT1HintClass(FFT1HintClass* t, int32_t n, int32_t phantomCount, GlyphClass* glyph);

} // namespace Fontara
