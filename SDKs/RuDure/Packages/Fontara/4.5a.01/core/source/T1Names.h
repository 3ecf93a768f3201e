#pragma once
// The glyph-name table the Type 1 reader and the kerning reader share: 288 rows, one per glyph
// name, rows 0..255 in Mac OS Roman code order, with each name's code in Adobe StandardEncoding
// and in the PostScript ISOLatin1Encoding (0xFFFF where the encoding lacks the name).

#include <cstdint>

namespace Fontara {

constexpr int kT1NameRows = 288;
constexpr uint16_t kT1NoCode = 0xFFFF;

struct T1NameRow {
    uint16_t macCode; // the row number for rows 0..255, else kT1NoCode
    uint16_t standardCode;
    uint16_t isoLatin1Code;
    const char* name;
};

const T1NameRow& T1NameTableRow(int row);
// The first row whose name is the length bytes at name, or -1.
int T1FindNameRow(const char* name, int length);

} // namespace Fontara
