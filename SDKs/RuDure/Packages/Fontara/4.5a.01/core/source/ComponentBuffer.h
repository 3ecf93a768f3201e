#pragma once
// The component records of a composite glyph, copied as 16-bit words into the glyph's buffer.
// Both outline readers (glyf and the compact encoding) share it.

#include "Fontara/GlyphClass.h"

namespace Fontara {

// Reads records (flags, glyph index, arguments, scale words) while the flags carry
// kMoreComponents; returns the last record's flags.
uint16_t ReadComponentRecords(GlyphClass* glyph, InputStream* in);

} // namespace Fontara
