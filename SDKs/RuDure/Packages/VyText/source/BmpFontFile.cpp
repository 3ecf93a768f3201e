// Reading the bitmap font file: one "Key: value" line at a time (see BmpFont.h).

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EngineObjects.h"
#include "VyIO/IStream.h"
#include "VyIO/ReadLine.h"
#include "VyText/BmpFont.h"
#include "VyText/StringHelpers.h"

namespace Vy {
namespace Text {

namespace {

// 511 characters of a line are kept, and the terminator.
constexpr Vy::IO::size_type K_LINE_CAPACITY = 512;

enum ListKind {
    K_LIST_GLYPHS,
    K_LIST_KERNING,
    K_LIST_CHARACTERS,
};

struct ListKey {
    const char* mpName;
    ListKind mKind;
};

constexpr ListKey K_LIST_KEYS[] = {
    {"GlyphMetricsMap", K_LIST_GLYPHS},
    {"KerningMap", K_LIST_KERNING},
    {"CharMapSet", K_LIST_CHARACTERS},
};

struct MetricKey {
    const char* mpName;
    float FontMetrics::*mpField;
};

constexpr MetricKey K_METRIC_KEYS[] = {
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
    {"LinethroughPosition", &FontMetrics::mfLinethroughPosition},
    {"LinethroughThickness", &FontMetrics::mfLinethroughThickness},
};

constexpr char K_TEXTURE_KEY_PREFIX[] = "Texture";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

float ReadNumber(const char* value)
{
    return static_cast<float>(std::strtod(value, nullptr));
}

bool Contains(const char* value, const char* word)
{
    return std::strstr(value, word) != nullptr;
}

// Whether the line ends with ',' (the list goes on with the next line).
bool EndsWithComma(const char* line)
{
    const size_t length = std::strlen(line);
    return length > 0 && line[length - 1] == ',';
}

// Whether the key starts with the prefix, ignoring ASCII case.
bool HasPrefix(const char* key, const char* prefix)
{
    return Stristr(key, prefix) == key;
}

} // namespace

void BmpFont::ReadFontFile(Vy::IO::IStream* stream)
{
    const Vy::IO::off_type start = stream->GetPosition(Vy::IO::E_POSITION_TYPE_BEGIN);
    char line[K_LINE_CAPACITY];
    bool streamEnded = false;
    while (!streamEnded) {
        const Vy::IO::size_type length = Vy::IO::ReadLine(stream, line, K_LINE_CAPACITY);
        if (length == Vy::IO::K_SIZE_TYPE_DONE || length == Vy::IO::K_SIZE_TYPE_ERROR) {
            break;
        }
        ApplyLine(stream, line, streamEnded);
    }
    stream->SetPosition(start, Vy::IO::E_POSITION_TYPE_BEGIN);
}

void BmpFont::ApplyLine(Vy::IO::IStream* stream, char* line, bool& streamEnded)
{
    const char* colon = std::strchr(line, ':');
    if (colon == nullptr) {
        return;
    }
    // The key is everything before the first ':', as it stands.
    char key[K_LINE_CAPACITY];
    const size_t keyLength = static_cast<size_t>(colon - line);
    std::memcpy(key, line, keyLength);
    key[keyLength] = 0;
    const char* value = colon + 1;
    while (IsBlank(*value)) {
        ++value;
    }

    if (Stricmp(key, "Family") == 0) {
        Strlcpy(mFontDescription.mFamily, value, K_FAMILY_NAME_CAPACITY);
    } else if (Stricmp(key, "Size") == 0) {
        mFontDescription.mfSize = ReadNumber(value);
    } else if (Stricmp(key, "Style") == 0) {
        mFontDescription.mStyle = Stristr(value, "italic") ? 2 : (Stristr(value, "oblique") ? 1 : 0);
    } else if (Stricmp(key, "Weight") == 0) {
        mFontDescription.mfWeight = ReadNumber(value);
    } else if (Stricmp(key, "Stretch") == 0) {
        mFontDescription.mfStretch = ReadNumber(value);
    } else if (Stricmp(key, "Smooth") == 0) {
        mFontDescription.mSmooth = Contains(value, "Yes") ? K_SMOOTH_ON : K_SMOOTH_OFF;
    } else if (Stricmp(key, "Variant") == 0) {
        mFontDescription.mVariant = Contains(value, "SmallCaps") ? 1 : 0;
    } else if (Stricmp(key, "FixedPitch") == 0) {
        mFontDescription.mPitch = Contains(value, "Yes") ? 1 : 0;
        mFontMetrics.mPitch = mFontDescription.mPitch;
    } else {
        for (const MetricKey& metric : K_METRIC_KEYS) {
            if (Stricmp(key, metric.mpName) == 0) {
                mFontMetrics.*metric.mpField = ReadNumber(value);
                return;
            }
        }
        for (const ListKey& list : K_LIST_KEYS) {
            if (Stricmp(key, list.mpName) == 0) {
                ReadList(stream, line, value, list.mKind, streamEnded);
                return;
            }
        }
        if (HasPrefix(key, K_TEXTURE_KEY_PREFIX)) {
            ReadTextureLine(value);
        }
    }
}

void BmpFont::ReadList(Vy::IO::IStream* stream, char* line, const char* value, int listKind,
                       bool& streamEnded)
{
    // The first token carries the entry count, which is not needed: entries start after the
    // first blank.
    const char* entry = std::strchr(value, ' ');
    if (entry != nullptr) {
        ++entry;
    }
    for (;;) {
        while (entry != nullptr) {
            ReadEntry(entry, listKind);
            const char* comma = std::strchr(entry, ',');
            entry = comma != nullptr && comma[1] != 0 ? comma + 1 : nullptr;
        }
        if (!EndsWithComma(line)) {
            return;
        }
        const Vy::IO::size_type length = Vy::IO::ReadLine(stream, line, K_LINE_CAPACITY);
        if (length == Vy::IO::K_SIZE_TYPE_DONE || length == Vy::IO::K_SIZE_TYPE_ERROR) {
            // The list, and the file, end with the stream.
            streamEnded = true;
            return;
        }
        entry = line; // a continuation line has no count token
    }
}

void BmpFont::ReadEntry(const char* entry, int listKind)
{
    // An entry whose fields do not all read is skipped: its missing fields have no value to take.
    switch (listKind) {
    case K_LIST_GLYPHS: {
        unsigned glyphId = 0;
        int sheet = 0, x = 0, y = 0;
        GlyphMetrics m;
        if (std::sscanf(entry, "%u %d %d %d %f %f %f %f %f", &glyphId, &sheet, &x, &y, &m.mfSizeX, &m.mfSizeY,
                        &m.mfHBearingX, &m.mfHBearingY, &m.mfHAdvanceX) == 9) {
            BmpGlyphMetrics glyph;
            glyph.mGlyphMetrics = m;
            glyph.SetLocation(sheet, x, y);
            mGlyphMetricsMap.emplace(static_cast<uint16_t>(glyphId), glyph);
        }
        break;
    }
    case K_LIST_KERNING: {
        unsigned first = 0, second = 0;
        Kerning kerning;
        if (std::sscanf(entry, "%u %u %f", &first, &second, &kerning.mfKernX) == 3) {
            mKerningMap.emplace((static_cast<uint32_t>(first & 0xFFFF) << 16) | (second & 0xFFFF), kerning);
        }
        break;
    }
    default: {
        unsigned code = 0, glyphId = 0;
        if (std::sscanf(entry, "%u %u", &code, &glyphId) == 2) {
            mCharMap.emplace(static_cast<char16_t>(code), static_cast<uint16_t>(glyphId));
        }
        break;
    }
    }
}

void BmpFont::ReadTextureLine(const char* value)
{
    // "number size size name", one blank apart; the name runs to the end of the line. With fewer
    // than three blanks the sheet has no name.
    unsigned number = 0, size = 0, sizeKept = 0;
    std::sscanf(value, "%u %u %u", &number, &size, &sizeKept);
    const char* name = value;
    for (int blanks = 0; blanks < 3 && name != nullptr; ++blanks) {
        name = std::strchr(name, ' ');
        if (name != nullptr) {
            ++name;
        }
    }
    // A sheet that cannot be made keeps its place, so later sheets keep their indexes.
    BmpTextureInfo* sheet = CoreNew<BmpTextureInfo>(mpCoreAllocator, "VyText/BmpFont/Texture");
    if (sheet != nullptr) {
        sheet->AddRef();
        sheet->mpOwnerAllocator = mpCoreAllocator;
        sheet->mnSize = sizeKept;
        sheet->mfUVScale = 1.0f / static_cast<float>(sizeKept);
        sheet->mnSheetNumber = number;
        char16_t wideName[K_LINE_CAPACITY];
        Strlcpy(wideName, name != nullptr ? name : "", K_LINE_CAPACITY);
        sheet->SetFileName(wideName);
    }
    mTextureList.push_back(sheet);
}

} // namespace Text
} // namespace Vy
