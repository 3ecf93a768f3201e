// The lookup side of the sfnt reader: character codes to glyphs, kerning, names and digits.
#include <cstring>

#include "Fontara/CFFClass.h"
#include "Fontara/PFRClass.h"
#include "Fontara/SfntClass.h"
#include "Fontara/T1Class.h"

namespace Fontara {

namespace {

constexpr uint16_t kPlatformMacintosh = 1;
constexpr uint16_t kPlatformWindows = 3;

uint16_t ReadLookupU16(InputStream* in)
{
    return static_cast<uint16_t>(ReadInt16(in));
}

// A name of length bytes at the stream's position, as 8-bit characters or 16-bit units.
void ReadNameString(tsiMemhandler* mem, InputStream* in, uint16_t platform, uint16_t length, uint8_t** name8,
                    uint16_t** name16)
{
    // Two bytes beyond the name leave room for a terminator of either width, so the choice between
    // 8-bit and 16-bit can wait until the bytes have been read.
    auto* block = static_cast<uint8_t*>(tsi_AllocMem(mem, length + 2));
    ReadSegment(in, block, length);
    bool wide;
    // The platform decides the width where it is 1 or 3. Otherwise an odd length rules out 16-bit
    // units, and an even-length name counts as 16-bit when a zero byte shows up in its first ten
    // bytes, as in 00 41 00 42.
    if (platform == kPlatformMacintosh)
        wide = false;
    else if (platform == kPlatformWindows)
        wide = true;
    else if (length & 1)
        wide = false;
    else
        wide = std::memchr(block, 0, length < 10 ? length : 10) != nullptr;
    if (!wide) {
        block[length] = 0;
        block[length + 1] = 0;
        *name8 = block;
        return;
    }
    const int units = length / 2;
    auto* text = reinterpret_cast<uint16_t*>(block);
    // The big-endian units are converted in place: unit i overwrites just the two bytes it was
    // built from, so no unread byte is lost.
    for (int i = 0; i < units; ++i)
        text[i] = static_cast<uint16_t>((block[2 * i] << 8) | block[2 * i + 1]);
    // An odd last byte is dropped: length 5 gives two units, and the terminator covers bytes 4 and
    // 5.
    text[units] = 0;
    *name16 = text;
}

} // namespace

void ff_LoadCMAP(sfntClass* t)
{
    // The table is built once and kept in t->cmap. For a font without one the pointer stays null,
    // so callers must test it after this call.
    if (t->cmap)
        return;
    const sfnt_DirectoryEntry* e = GetTableDirEntry_sfntClass(t, Tag("cmap"));
    if (!e)
        return;
    InputStream* in = New_InputStream2(t->mem, t->in, e->offset, e->length, false, nullptr);
    t->cmap = New_cmapClass(t->mem, in, t->preferedPlatformID, t->preferedPlatformSpecificID,
                            static_cast<uint32_t>(t->numGlyphs));
    Delete_InputStream(in, nullptr);
}

uint16_t GetSfntClassGlyphIndex(sfntClass* t, uint32_t charCode)
{
    // Type 1 and bare CFF fonts map codes through their own encodings; an OpenType font's CFF
    // outlines are reached through its cmap.
    if (t->T1)
        return tsi_T1GetGlyphIndex(static_cast<T1Class*>(t->T1), charCode);
    if (t->cff && !t->offsetTable0)
        return tsi_T2GetGlyphIndex(static_cast<CFFClass*>(t->cff), charCode);
    if (t->PFR)
        return tsi_PFRGetGlyphIndex(static_cast<PFRClass*>(t->PFR), charCode);
    ff_LoadCMAP(t);
    return t->cmap ? Compute_cmapClass_GlyphIndex(t->cmap, charCode) : 0;
}

void GetSfntClassKernValue(sfntClass* t, uint16_t left, uint16_t right, int16_t* x, int16_t* y)
{
    *x = kernClass_Lookup(t->kern, left, right);
    *y = 0;
}

// At most one of the two outputs is set, and both stay null when no record matches. The string is
// allocated from t->mem and is not freed here.
void GetTTNameProperty(sfntClass* t, uint16_t languageID, uint16_t nameID, uint8_t** name8, uint16_t** name16)
{
    *name8 = nullptr;
    *name16 = nullptr;
    const sfnt_DirectoryEntry* e = GetTableDirEntry_sfntClass(t, Tag("name"));
    if (!e)
        return;
    InputStream* in = New_InputStream2(t->mem, t->in, e->offset, e->length, false, nullptr);
    // Read only to move the stream on to the count.
    ReadLookupU16(in); // format
    const uint16_t count = ReadLookupU16(in);
    const uint16_t stringOffset = ReadLookupU16(in);
    for (int i = 0; i < count; ++i) {
        const uint16_t platform = ReadLookupU16(in);
        const uint16_t encoding = ReadLookupU16(in);
        const uint16_t language = ReadLookupU16(in);
        const uint16_t id = ReadLookupU16(in);
        const uint16_t length = ReadLookupU16(in);
        const uint16_t offset = ReadLookupU16(in);
        if (platform == static_cast<uint16_t>(t->preferedPlatformID) &&
            encoding == static_cast<uint16_t>(t->preferedPlatformSpecificID) && language == languageID &&
            id == nameID) {
            // String offsets count from the storage area, which itself starts stringOffset bytes
            // into the table. The seek abandons the record list, so the loop must end here and the
            // first match wins.
            Seek_InputStream(in, static_cast<uint32_t>(stringOffset) + offset);
            ReadNameString(t->mem, in, platform, length, name8, name16);
            break;
        }
    }
    Delete_InputStream(in, nullptr);
}

int IsFigure(sfntClass* t, uint16_t glyphIndex)
{
    if (const auto* pfr = static_cast<const PFRClass*>(t->PFR)) {
        if (glyphIndex >= pfr->numGlyphs)
            return 0;
        // Here the glyph index selects a character record, whose code is tested directly.
        const uint16_t code = pfr->chars[glyphIndex].code;
        return code >= '0' && code <= '9' ? 1 : 0;
    }
    ff_LoadCMAP(t);
    if (!t->cmap)
        return 0;
    for (int16_t figure : t->cmap->figIndex) {
        // Negative entries are skipped before the cast, since -1 would otherwise become 65535 and
        // match that glyph index.
        if (figure >= 0 && static_cast<uint16_t>(figure) == glyphIndex)
            return 1;
    }
    return 0;
}

} // namespace Fontara
