#pragma once
// Kerning pairs of a Type 1 font from its font metrics text (KP, KPH, KPX and KPY lines after
// "StartKernPairs"), as a kerning table with one format 0 subtable whose pairs are sorted by key,
// so they are looked up like a TrueType font's. Glyph names are matched through their
// StandardEncoding codes and the reader's stdCode array; a name without a glyph gives the index
// numGlyphs. The text is only read, never past length.

#include <cstdint>

#include "Fontara/KernClass.h"
#include "Fontara/T1Class.h"

namespace Fontara {

kernClass* New_T1kernClass(T1Class* t, tsiMemhandler* mem, const uint8_t* text, int32_t length);
kernSubTable0Data* New_T1kernSubTable0Data(T1Class* t, tsiMemhandler* mem, const uint8_t* text,
                                           int32_t length);

} // namespace Fontara
