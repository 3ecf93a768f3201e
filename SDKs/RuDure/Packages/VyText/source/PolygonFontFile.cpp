// Reading the polygon font file: one "Key: value" record at a time (see PolygonFont.h).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "EngineObjects.h"
#include "VyText/PolygonFont.h"
#include "VyText/StringHelpers.h"

namespace Vy {
namespace Text {

namespace {

// Tells ReadEntry how to parse an entry, so that both lists can share the line and comma handling
// in ReadList.
enum PolygonListKind {
    K_POLYGON_GLYPH_METRICS,
    K_POLYGON_CHARACTERS,
};

// Pairs a record key with the float member it fills, through a pointer to member, so a new metric
// needs a table row and no new branch.
struct PolygonMetricKey {
    const char* mpName;
    float FontMetrics::*mpField;
};

constexpr PolygonMetricKey K_POLYGON_METRIC_KEYS[] = {
    {"HAdvanceXMax", &FontMetrics::mfHAdvanceXMax},
    {"VAdvanceYMax", &FontMetrics::mfVAdvanceYMax},
    {"Ascent", &FontMetrics::mfAscent},
    {"Descent", &FontMetrics::mfDescent},
    {"Leading", &FontMetrics::mfLeading},
    {"Baseline", &FontMetrics::mfBaseline},
    {"LineHeight", &FontMetrics::mfLineHeight},
    {"XHeight", &FontMetrics::mfXHeight},
    {"CapsHeight", &FontMetrics::mfCapsHeight},
    {"UnderlinePosition", &FontMetrics::mfUnderlinePosition},
    {"UnderlineThickness", &FontMetrics::mfUnderlineThickness},
    {"StrikethroughPosition", &FontMetrics::mfLinethroughPosition},
    {"StrikethroughThickness", &FontMetrics::mfLinethroughThickness},
};

constexpr char K_GLYPH_KEY_PREFIX[] = "Glyph";
// The terminating zero is not counted, so this is 5, the offset of the digits in a key such as
// "Glyph65".
constexpr size_t K_GLYPH_KEY_PREFIX_LENGTH = sizeof(K_GLYPH_KEY_PREFIX) - 1;
// Must stay four times the number of words in Vertex3D::mValues: ReadGlyphRecord checks the
// record's size with this constant but advances word by word.
constexpr size_t K_VERTEX_BYTES = 24;
constexpr size_t K_INDEX_BYTES = 2;

// Folds ASCII letters only, so key matching does not depend on the process locale.
char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (FoldCase(text[i]) != FoldCase(prefix[i])) {
            return false;
        }
    }
    return true;
}

// The length test comes first so that a longer key that merely begins with the name does not
// match.
bool EqualsIgnoringCase(std::string_view key, const char* name)
{
    return key.size() == std::strlen(name) && StartsWithIgnoringCase(key, name);
}

// Text that does not start with a number gives 0, and whatever follows the number is ignored.
float ReadPolygonNumber(const char* value)
{
    return static_cast<float>(std::strtod(value, nullptr));
}

// Case matters here, unlike in the keys: "Yes" is found, "yes" is not.
bool PolygonValueContains(const char* value, const char* word)
{
    return std::strstr(value, word) != nullptr;
}

// Unsigned decimal digits at text[*at], kept in 32 bits; false when there is no digit or the
// number does not fit.
bool ReadUnsigned(const char* text, size_t length, size_t* at, uint32_t* value)
{
    size_t i = *at;
    uint64_t number = 0;
    const size_t first = i;
    while (i < length && text[i] >= '0' && text[i] <= '9') {
        number = number * 10 + static_cast<uint64_t>(text[i] - '0');
        // Checked after each digit, so the 64-bit sum cannot wrap however long the run is.
        // 4294967295 is accepted and 4294967296 refused, and on refusal *at and *value stay
        // untouched.
        if (number > 0xFFFFFFFFu) {
            return false;
        }
        ++i;
    }
    if (i == first) {
        return false;
    }
    *at = i;
    *value = static_cast<uint32_t>(number);
    return true;
}

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    // Built byte by byte, so the result depends on neither the machine's byte order nor the
    // alignment of the data. The casts come before the shifts because a promoted int could not
    // hold a top byte of 128 or more shifted by 24.
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

bool IsEndOfRecords(Vy::IO::size_type length)
{
    // A refused block leaves the stream at a place no record starts: the file ends there.
    return length == Vy::IO::K_SIZE_TYPE_DONE || length == Vy::IO::K_SIZE_TYPE_ERROR;
}

} // namespace

// One reader serves the whole stream, since a list record pulls its continuation lines through it.
// When a list meets the end of the stream, streamEnded stops the loop before another read.
void PolygonFont::ReadRecords(Vy::IO::IStream* stream)
{
    FontFileLineReader reader;
    bool streamEnded = false;
    while (!streamEnded) {
        if (IsEndOfRecords(reader.ReadLine(stream))) {
            break;
        }
        ApplyRecord(stream, reader, streamEnded);
    }
}

void PolygonFont::ApplyRecord(Vy::IO::IStream* stream, FontFileLineReader& reader, bool& streamEnded)
{
    const char* record = reader.GetLine();
    const size_t length = reader.GetLength();
    // Searches by length rather than for a terminator, since a glyph record carries binary data
    // that may hold zero bytes. The first colon ends the key, so later ones belong to the value; a
    // record without one is ignored.
    const void* colon = std::memchr(record, ':', length);
    if (colon == nullptr) {
        return;
    }
    const std::string_view key(record, static_cast<size_t>(static_cast<const char*>(colon) - record));
    size_t valueStart = key.size() + 1;
    while (valueStart < length && (record[valueStart] == ' ' || record[valueStart] == '\t')) {
        ++valueStart;
    }
    // Text values end at the record's end, or earlier at a zero byte.
    const char* value = record + valueStart;

    if (EqualsIgnoringCase(key, "Family")) {
        Strlcpy(mFontDescription.mFamily, value, K_FAMILY_NAME_CAPACITY);
    } else if (EqualsIgnoringCase(key, "Size")) {
        mFontDescription.mfSize = ReadPolygonNumber(value);
    } else if (EqualsIgnoringCase(key, "Style")) {
        // "italic" is tested first, so a value naming both styles gives 2.
        mFontDescription.mStyle = Stristr(value, "italic") ? 2 : (Stristr(value, "oblique") ? 1 : 0);
    } else if (EqualsIgnoringCase(key, "Weight")) {
        mFontDescription.mfWeight = ReadPolygonNumber(value);
    } else if (EqualsIgnoringCase(key, "Stretch")) {
        mFontDescription.mfStretch = ReadPolygonNumber(value);
    } else if (EqualsIgnoringCase(key, "Smooth")) {
        mFontDescription.mSmooth = PolygonValueContains(value, "Yes") ? K_SMOOTH_ON : K_SMOOTH_OFF;
    } else if (EqualsIgnoringCase(key, "Variant")) {
        mFontDescription.mVariant = PolygonValueContains(value, "SmallCaps") ? 1 : 0;
    } else if (EqualsIgnoringCase(key, "FixedPitch")) {
        mFontDescription.mPitch = PolygonValueContains(value, "Enabled") ? 1 : 0;
        // The pitch is kept in the description and in the metrics, and both must agree.
        mFontMetrics.mPitch = mFontDescription.mPitch;
    } else if (EqualsIgnoringCase(key, "GlyphMetricsMap")) {
        // ReadList may move the reader on to later lines, so record, key and value must not be
        // used after it returns. This key also begins with "Glyph" and therefore has to be tested
        // before the prefix below.
        ReadList(stream, reader, valueStart, K_POLYGON_GLYPH_METRICS, streamEnded);
    } else if (EqualsIgnoringCase(key, "CharMapSet")) {
        ReadList(stream, reader, valueStart, K_POLYGON_CHARACTERS, streamEnded);
    } else {
        for (const PolygonMetricKey& metric : K_POLYGON_METRIC_KEYS) {
            if (EqualsIgnoringCase(key, metric.mpName)) {
                mFontMetrics.*metric.mpField = ReadPolygonNumber(value);
                return;
            }
        }
        if (StartsWithIgnoringCase(key, K_GLYPH_KEY_PREFIX) && !mbUserGlyphs) {
            size_t at = K_GLYPH_KEY_PREFIX_LENGTH;
            uint32_t glyphId = 0;
            // The digits after the prefix are the glyph id: "Glyph65" is read from offset 5 and
            // gives 65.
            ReadUnsigned(key.data(), key.size(), &at, &glyphId);
            ReadGlyphRecord(record, length, valueStart, static_cast<uint16_t>(glyphId));
        }
    }
}

// Walks a comma-separated list that may span several lines. For "2 65 1,66 2" the count 2 is
// skipped and ReadEntry gets "65 1,66 2" and then "66 2"; it stops by itself at the comma.
void PolygonFont::ReadList(Vy::IO::IStream* stream, FontFileLineReader& reader, size_t valueStart,
                           int listKind, bool& streamEnded)
{
    // The first token (an entry count) is not needed: entries start after the first blank that
    // follows the value's first byte.
    const char* record = reader.GetLine();
    const char* entry = valueStart < reader.GetLength() ? std::strchr(record + valueStart + 1, ' ') : nullptr;
    if (entry != nullptr) {
        ++entry;
    }
    for (;;) {
        const size_t length = reader.GetLength();
        while (entry != nullptr) {
            ReadEntry(entry, listKind);
            const char* comma = std::strchr(entry, ',');
            // A comma that is the line's last byte starts no entry; it marks a continuation, which
            // is tested below.
            entry =
                comma != nullptr && static_cast<size_t>(comma - record) + 1 < length ? comma + 1 : nullptr;
        }
        // A last byte other than a comma ends the list. The zero-length test keeps the index from
        // going below the start of the line.
        if (length == 0 || record[length - 1] != ',') {
            return;
        }
        if (IsEndOfRecords(reader.ReadLine(stream))) {
            // Passed up to ReadRecords, which would otherwise try to read past the end.
            streamEnded = true;
            return;
        }
        record = reader.GetLine();
        entry = record; // a continued list has no count token
    }
}

void PolygonFont::ReadEntry(const char* entry, int listKind)
{
    if (listKind == K_POLYGON_GLYPH_METRICS) {
        unsigned glyphId = 0;
        GlyphMetrics m;
        // All six fields are required, and a shorter entry is skipped. "65 10 12 1 11 13.5" gives
        // glyph 65 a size of 10 by 12, bearings 1 and 11 and an advance of 13.5.
        if (std::sscanf(entry, "%u %f %f %f %f %f", &glyphId, &m.mfSizeX, &m.mfSizeY, &m.mfHBearingX,
                        &m.mfHBearingY, &m.mfHAdvanceX) == 6) {
            // With emplace the first entry for an id wins and later duplicates are ignored; the
            // character map below behaves the same way.
            mGlyphMetricsMap.emplace(static_cast<uint16_t>(glyphId), m);
        }
        return;
    }
    unsigned code = 0, glyphId = 0;
    if (std::sscanf(entry, "%u %u", &code, &glyphId) == 2) {
        mCharMap.emplace(static_cast<char16_t>(code), static_cast<uint16_t>(glyphId));
    }
}

// Parses the four counts, checks that the binary data fits in the record, and only then touches
// the glyph's slot, so a malformed record leaves an earlier mesh in place.
void PolygonFont::ReadGlyphRecord(const char* record, size_t length, size_t valueStart, uint16_t glyphId)
{
    // "V I a b" then ','; a and b belong to whoever made the file.
    uint32_t counts[4] = {};
    size_t at = valueStart;
    for (int i = 0; i < 4; ++i) {
        // No blanks are skipped before the first count, because ApplyRecord has already moved
        // valueStart past them.
        while (i > 0 && at < length && record[at] == ' ') {
            ++at;
        }
        if (!ReadUnsigned(record, length, &at, &counts[i])) {
            return;
        }
    }
    // The first comma is the header's own, as the counts contain none; commas among the binary
    // bytes come later.
    const void* comma = std::memchr(record + valueStart, ',', length - valueStart);
    if (comma == nullptr) {
        return;
    }
    const size_t dataStart = static_cast<size_t>(static_cast<const char*>(comma) - record) + 1;
    // Widened to 64 bits so that the size sum below cannot wrap and let a huge count through.
    const uint64_t vertexCount = counts[0];
    // Indices have nothing to refer to without vertices, so they are dropped with them.
    const uint64_t indexCount = vertexCount == 0 ? 0 : counts[1];
    // The data must lie inside the record: a record shorter than its counts is refused whole.
    if (vertexCount * K_VERTEX_BYTES + indexCount * K_INDEX_BYTES > length - dataStart) {
        return;
    }
    PolygonGlyph* glyph = CoreNew<PolygonGlyph>(mpCoreAllocator, "PolygonGlyph");
    GlyphSlot& slot = mGlyphMap[glyphId];
    // A repeated glyph record replaces the earlier mesh, which is freed first. If the allocation
    // failed, the slot stays without a font-owned mesh.
    FreeOwnedGlyph(slot);
    if (glyph == nullptr) {
        return;
    }
    // Both pointers start out equal. SetUserGlyphInfo later changes mpGlyph alone, so this mesh is
    // still freed through mpOwned.
    slot.mpOwned = glyph;
    slot.mpGlyph = glyph;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(record) + dataStart;
    glyph->mVertices.resize(static_cast<size_t>(vertexCount));
    for (Vertex3D& vertex : glyph->mVertices) {
        // The words are stored as raw bits, with no conversion of their values. Three vertices and
        // three indices take 3 * 24 + 3 * 2 = 78 bytes.
        for (uint32_t& word : vertex.mValues) {
            word = ReadBigEndian32(data);
            data += 4;
        }
    }
    glyph->mIndices.resize(static_cast<size_t>(indexCount));
    for (uint16_t& index : glyph->mIndices) {
        index = static_cast<uint16_t>((data[0] << 8) | data[1]);
        data += K_INDEX_BYTES;
    }
}

} // namespace Text
} // namespace Vy
