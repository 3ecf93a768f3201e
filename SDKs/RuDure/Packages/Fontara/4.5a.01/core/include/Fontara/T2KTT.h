#pragma once
// The TrueType grid-fitting object: one per TrueType font, owning what the instruction
// interpreter keeps across glyphs (stack, storage, control values, definitions, the font program
// and pre-program, the twilight zone and the default graphics state). The font program runs when
// the object is made, the pre-program whenever the pixels per em change, and a glyph's own
// program on each outline handed to GridOutline_T2KTTClass.
//
// Interpreter errors do not stop the scaler: the run ends, the points moved so far stay moved and
// the code is kept in lastError. A glyph with more points than the font's maxp allows is left
// unhinted.

#include <cstdint>

#include "Fontara/GlyphClass.h"
#include "Fontara/InputStream.h"
#include "Fontara/MemHandler.h"
#include "Fontara/SfntClass.h"
#include "Fontara/TTInterpreter.h"

namespace Fontara {

struct T2KTTClass {
    tsiMemhandler* mem;
    int32_t xPixelsPerEm; // last set; -1 and 0x7FFFA55A before the first
    int32_t yPixelsPerEm;
    int16_t* cvtFUnits;
    int32_t cvtCount;
    uint8_t* work; // unhinted x, unhinted y and touch flags of workPoints points
    int32_t workPoints;
    fnt_GlobalGS globalGS;
    uint8_t* prep;
    int32_t prepLength;
    uint8_t* fpgm;
    int32_t fpgmLength;
    uint16_t upem;
    int32_t twilightPoints;
    uint8_t* twilightBlock; // 22 bytes per twilight point
    fnt_ElementType twilight;
    int16_t twilightStart, twilightEnd;
    int32_t fontProgramInstrDefs; // instruction definitions the font program made
    int lastError; // the last program run's result: 0 or kErrTTInstruction
};

T2KTTClass* New_T2KTTClass(tsiMemhandler* mem, InputStream* in, sfntClass* font);
// flags: bit 0 rotated (bit 1, stretched, is added here when x and y differ).
void SetScale_T2KTTClass(T2KTTClass* t, int32_t xPixelsPerEm, int32_t yPixelsPerEm, uint8_t flags);
void GridOutline_T2KTTClass(T2KTTClass* t, GlyphClass* glyph);
void Delete_T2KTTClass(T2KTTClass* t);

} // namespace Fontara
