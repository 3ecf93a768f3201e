#pragma once
// A font's OpenType layout tables (GDEF and GSUB of a TrueType-flavoured file), read once into
// memory, and the glyph substitutions applied to a LineLayout (single, multiple, ligature).
//
// Every offset and count of the tables is checked against the table's bytes: a subtable, a
// ligature or a list entry that does not fit is dropped (the reader counts them and keeps the
// first reason), never read past. Alternate, contextual and chaining lookups are read as empty
// and substitute nothing.

#include <cstddef>
#include <cstdint>

#include "VySTL/vector.h"

namespace Vy {
namespace IO {
class IStream;
} // namespace IO

namespace Text {

struct LineLayout;

using OTFTag = uint32_t; // four characters, the first in the high byte

constexpr OTFTag MakeOTFTag(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

enum OTFTableType {
    K_OTF_HEAD = 0,
    K_OTF_NAME = 1,
    K_OTF_GDEF = 2,
    K_OTF_GPOS = 3,
    K_OTF_GSUB = 4,
    K_OTF_TABLE_COUNT = 5
};

struct OTFTableRecord {
    OTFTag mTag = 0;
    uint32_t mnChecksum = 0;
    uint32_t mnOffset = 0;
    uint32_t mnLength = 0;
};

struct OTFCoverage {
    struct Range {
        uint16_t mnStart = 0;
        uint16_t mnEnd = 0;
        uint16_t mnStartIndex = 0;
    };
    uint16_t mnFormat = 0;
    vystl::vector<uint16_t> mGlyphArray; // format 1
    vystl::vector<Range> mRangeArray; // format 2
    // The coverage index of the glyph, or -1.
    int Find(uint16_t glyph) const;
};

struct OTFClassDef {
    struct Range {
        uint16_t mnStart = 0;
        uint16_t mnEnd = 0;
        uint16_t mnClass = 0;
    };
    uint16_t mnFormat = 0;
    uint16_t mnStartGlyph = 0; // format 1
    vystl::vector<uint16_t> mClassValueArray; // format 1
    vystl::vector<Range> mRangeArray; // format 2
    // The glyph's class; 0 when no record holds it.
    unsigned GetClass(uint16_t glyph) const;
};

struct OTFLangSys {
    uint16_t mnLookupOrder = 0;
    uint16_t mnRequiredFeatureIndex = 0xFFFF;
    vystl::vector<uint16_t> mFeatureIndexArray;
};

struct OTFScriptList {
    struct LangSysRecord {
        OTFTag mTag = 0;
        OTFLangSys mLangSys;
    };
    struct Script {
        OTFTag mTag = 0;
        OTFLangSys mDefaultLangSys; // empty when the script has none
        vystl::vector<LangSysRecord> mLangSysArray;
    };
    vystl::vector<Script> mScriptArray;

    // The LangSys for the script and language (0: the script's default; a language the script
    // lacks also takes it). A script not in the list takes, unless exactScriptOnly, the last
    // "DFLT" script before the end, else the first script; null when nothing fits.
    const OTFLangSys* GetLangSys(OTFTag script, OTFTag language, bool exactScriptOnly) const;
};

struct OTFFeatureList {
    struct Feature {
        OTFTag mTag = 0;
        vystl::vector<uint16_t> mLookupIndexArray;
    };
    vystl::vector<Feature> mFeatureArray;
};

struct OTFLigature {
    uint16_t mnGlyph = 0;
    vystl::vector<uint16_t> mComponentArray; // the components after the first
};

struct OTFLookupSubTableGsub {
    uint16_t mnFormat = 0;
    OTFCoverage mCoverage;
    int16_t mnDeltaGlyphId = 0; // type 1 format 1
    vystl::vector<uint16_t> mSubstituteArray; // type 1 format 2
    vystl::vector<vystl::vector<uint16_t>> mSequenceArray; // type 2
    vystl::vector<vystl::vector<OTFLigature>> mLigatureSetArray; // type 4
};

struct OTFLookup {
    static constexpr uint16_t K_IGNORE_FLAGS = 0xFF0E; // bits 1-3 skip glyph classes 1-3
    uint16_t mnLookupType = 0;
    uint16_t mnLookupFlag = 0;
    vystl::vector<OTFLookupSubTableGsub> mSubTableArray; // the subtables that read whole
};

struct OTFLookupList {
    vystl::vector<OTFLookup> mLookupArray;
};

// One feature to apply: its tag, the form bits it must not meet, and its lookups.
struct FeatureLookup {
    OTFTag mTag = 0;
    uint32_t mnFormMask = 0;
    vystl::vector<const OTFLookup*> mLookupArray;
};
using FeatureLookupList = vystl::vector<FeatureLookup>;

struct OTFGdef {
    uint32_t mnVersion = 0;
    OTFClassDef mGlyphClassDef;
    OTFClassDef mMarkAttachClassDef;
};

struct OTFGsubGpos {
    uint32_t mnVersion = 0;
    OTFScriptList mScriptList;
    OTFFeatureList mFeatureList;
    OTFLookupList mLookupList;

    // Fills each entry's lookups from the feature the LangSys of (script, language) lists.
    void BuildFeatureLookup(OTFTag script, OTFTag language, FeatureLookupList& list) const;
};

class OTF {
public:
    OTF() = default;
    OTF(const OTF&) = delete;
    OTF& operator=(const OTF&) = delete;

    // Reads the tables once; false when already loaded or when the table directory is unusable
    // (not a TrueType-flavoured file, or cut short). Tables that fail their checks load empty or
    // partly; GetError says why.
    bool Load(Vy::IO::IStream* stream);
    bool IsLoaded() const { return mbLoaded; }
    // The first problem the reader met, null when none; the number of entries it dropped.
    const char* GetError() const { return mpError; }
    unsigned GetDroppedCount() const { return mnDropped; }

    const OTFTableRecord& GetTableRecord(OTFTableType type) const { return mTableRecords[type]; }
    const OTFGdef& GetGdef() const { return mGdef; }
    const OTFGsubGpos& GetGsub() const { return mGsub; }
    // The GDEF class of the glyph (0 without a glyph class definition).
    unsigned GetGlyphClass(uint16_t glyph) const { return mGdef.mGlyphClassDef.GetClass(glyph); }

    // Parsers over one table's bytes; they fill the table as far as it checks out.
    bool ReadGdef(const uint8_t* data, size_t size);
    bool ReadGsub(const uint8_t* data, size_t size);

private:
    friend class OTFReader;
    void Fail(const char* reason);

    bool mbLoaded = false;
    uint32_t mnSfntVersion = 0;
    OTFTableRecord mTableRecords[K_OTF_TABLE_COUNT];
    uint8_t mHead[60] = {};
    OTFGdef mGdef;
    OTFGsubGpos mGsub;
    const char* mpError = nullptr;
    unsigned mnDropped = 0;
};

// Makes the ten Arabic features (ccmp, isol, fina, medi, init, rlig, calt, liga, cswh, mset) with
// their form masks and fills them from the font's "arab" script, default language.
void SetupArabicGsubLookup(FeatureLookupList& list, const OTF* otf);
// Applies one lookup at glyph i; returns the glyph index to try next.
uint32_t DoGlyphSubstitution(LineLayout& layout, uint32_t i, const FeatureLookup& feature,
                             const OTFLookup& lookup, const OTF* otf);
// Replaces glyph i by the n substitutes (n 0 leaves it).
void SubstituteGlyphs1(LineLayout& layout, uint32_t i, const uint16_t* substitutes, uint32_t n);
// Replaces the n glyphs from i by the ligature glyph.
void SubstituteGlyphs2(LineLayout& layout, uint32_t i, uint32_t n, uint16_t ligature);

} // namespace Text
} // namespace Vy
