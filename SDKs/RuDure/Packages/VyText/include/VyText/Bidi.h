#pragma once
// Resolution of bidirectional embedding levels: the explicit, weak, neutral and implicit rules of
// the Unicode bidirectional algorithm in table-driven form, without paragraph splitting and
// without the line rules (trailing white space, reordering), which belong to the typesetter.
// Code units are looked up one at a time (no surrogate pairs). Nothing allocates and nothing is
// kept between calls, so any number of threads may run these on different data.

#include <cstdint>

#include "VyText/AnalysisInfo.h"

namespace Vy {
namespace Text {

enum BidiClass : uint8_t {
    K_BIDI_ON = 0,
    K_BIDI_L = 1,
    K_BIDI_R = 2,
    K_BIDI_AN = 3,
    K_BIDI_EN = 4,
    K_BIDI_AL = 5,
    K_BIDI_NSM = 6,
    K_BIDI_CS = 7,
    K_BIDI_ES = 8,
    K_BIDI_ET = 9,
    K_BIDI_BN = 10,
    K_BIDI_S = 11,
    K_BIDI_WS = 12,
    K_BIDI_B = 13,
    K_BIDI_RLO = 14,
    K_BIDI_RLE = 15,
    K_BIDI_LRO = 16,
    K_BIDI_LRE = 17,
    K_BIDI_PDF = 18,
};

// The engine's bidi class of a code unit: the Unicode class for Latin-1 and the Arabic block, a
// few fixed ranges elsewhere, and L for everything else. The curly quotation marks U+2018-U+201D
// are BN here.
BidiClass GetBidiClass(char16_t c);

// Fills the class and embedding level of each record from the text at the base level (0 left to
// right, 1 right to left). S, WS and B are stored as ON. Text without an R or AL character is left
// at its levels (0 for fresh records) whatever the base level. Other bits of the records are kept.
void Bidi(int baseLevel, const char16_t* text, AnalysisInfo* info, uint32_t length);

// The explicit rules over count records at the given level, with an override class (ON for none)
// and the nesting count of open embeddings; embeddings beyond level 15 are counted, not opened,
// and their initiators and PDFs become BN. Returns the number of records walked, a closing PDF
// included.
uint32_t BidiResolveExplicitImpl(int level, AnalysisInfo* info, uint32_t count, BidiClass overrideClass,
                                 int nesting);
// The weak rules (W1-W7) and the neutral rules (N1-N2) over the whole array.
void BidiResolveWeak(int baseLevel, AnalysisInfo* info, uint32_t count);
void BidiResolveNeutral(int baseLevel, AnalysisInfo* info, uint32_t count);

} // namespace Text
} // namespace Vy
