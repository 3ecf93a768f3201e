// Glyph substitution from a font's GSUB lookups on a laid-out line: single, multiple and ligature
// substitutions, filtered by the Arabic form bits and the lookup's glyph-class flags.

#include "VyText/LineLayout.h"
#include "VyText/OTF.h"

namespace Vy {
namespace Text {

namespace {

constexpr uint32_t kAllForms = 0xFFFFFFFFu;
// The glyph-count field holds 3 bits and the character-count field 2: longer sequences and
// ligatures of more characters would break the cluster maps, so they are not applied.
constexpr uint32_t kMaxSequence = 7;
constexpr uint32_t kMaxLigatureChars = 3;

// Every cluster has at least one character and the cluster fields describe at most seven glyphs,
// so a line can hold no more than seven glyphs a character. A font whose lookups split the glyphs
// of a split again, lookup after lookup, would otherwise multiply the line without end.
bool SplitFits(const LineLayout& layout, size_t sequenceSize)
{
    return sequenceSize <= kMaxSequence &&
           (sequenceSize < 2 ||
            layout.mGlyphIdArray.size() + sequenceSize - 1 <= kMaxSequence * layout.mCharArray.size());
}

uint32_t FormBits(GlyphInfo info)
{
    return (info.mnBits >> GlyphInfo::K_FORM_MASK_SHIFT) & 0xFFu;
}

// The lookup flag skips glyphs of GDEF classes 1 (base), 2 (ligature) and 3 (mark).
bool Skipped(GlyphInfo info, const OTFLookup& lookup)
{
    const unsigned glyphClass = info.mnBits >> GlyphInfo::K_GLYPH_CLASS_SHIFT;
    return glyphClass < 16 && ((lookup.mnLookupFlag & OTFLookup::K_IGNORE_FLAGS) >> glyphClass & 1u) != 0;
}

// Tries the ligatures of one set at glyph i; true when one formed.
bool ApplyLigature(LineLayout& layout, uint32_t i, const vystl::vector<OTFLigature>& set,
                   const OTFLookup& lookup)
{
    const uint32_t glyphCount = uint32_t(layout.mGlyphIdArray.size());
    for (const OTFLigature& ligature : set) {
        uint32_t g = i + 1;
        size_t matched = 0;
        uint32_t last = i;
        while (matched < ligature.mComponentArray.size() && g < glyphCount) {
            if (!Skipped(layout.mGlyphInfoArray[g], lookup)) {
                if (layout.mGlyphIdArray[g] != ligature.mComponentArray[matched]) {
                    break;
                }
                ++matched;
                last = g;
            }
            ++g;
        }
        const uint32_t n = last - i + 1;
        if (matched == ligature.mComponentArray.size() && n <= kMaxLigatureChars) {
            SubstituteGlyphs2(layout, i, n, ligature.mnGlyph);
            return true;
        }
    }
    return false;
}

} // namespace

void SetupArabicGsubLookup(FeatureLookupList& list, const OTF* otf)
{
    struct Entry {
        OTFTag mTag;
        uint32_t mnMask;
    };
    static constexpr Entry kFeatures[] = {
        {MakeOTFTag('c', 'c', 'm', 'p'), kAllForms}, {MakeOTFTag('i', 's', 'o', 'l'), 1},
        {MakeOTFTag('f', 'i', 'n', 'a'), 2},         {MakeOTFTag('m', 'e', 'd', 'i'), 4},
        {MakeOTFTag('i', 'n', 'i', 't'), 8},         {MakeOTFTag('r', 'l', 'i', 'g'), 0},
        {MakeOTFTag('c', 'a', 'l', 't'), kAllForms}, {MakeOTFTag('l', 'i', 'g', 'a'), kAllForms},
        {MakeOTFTag('c', 's', 'w', 'h'), kAllForms}, {MakeOTFTag('m', 's', 'e', 't'), kAllForms},
    };
    list.resize(sizeof kFeatures / sizeof kFeatures[0]);
    for (size_t k = 0; k < list.size(); ++k) {
        list[k].mTag = kFeatures[k].mTag;
        list[k].mnFormMask = kFeatures[k].mnMask;
        list[k].mLookupArray.clear();
    }
    if (otf != nullptr) {
        otf->GetGsub().BuildFeatureLookup(MakeOTFTag('a', 'r', 'a', 'b'), 0, list);
    }
}

uint32_t DoGlyphSubstitution(LineLayout& layout, uint32_t i, const FeatureLookup& feature,
                             const OTFLookup& lookup, const OTF*)
{
    if (i >= layout.mGlyphIdArray.size() || i >= layout.mGlyphInfoArray.size()) {
        return i + 1;
    }
    const uint16_t glyph = layout.mGlyphIdArray[i];
    const GlyphInfo info = layout.mGlyphInfoArray[i];
    if ((feature.mnFormMask & FormBits(info)) != 0 || Skipped(info, lookup)) {
        return i + 1;
    }
    for (const OTFLookupSubTableGsub& subTable : lookup.mSubTableArray) {
        const int index = subTable.mCoverage.Find(glyph);
        if (index < 0) {
            continue;
        }
        const size_t k = size_t(index);
        switch (lookup.mnLookupType) {
        case 1:
            if (subTable.mnFormat == 1) {
                layout.mGlyphIdArray[i] = uint16_t(glyph + subTable.mnDeltaGlyphId);
                return i + 1;
            }
            if (subTable.mnFormat == 2) {
                // A coverage index past the substitutes names nothing: the glyph stays.
                if (k < subTable.mSubstituteArray.size()) {
                    layout.mGlyphIdArray[i] = subTable.mSubstituteArray[k];
                }
                return i + 1;
            }
            break;
        case 2:
            if (subTable.mnFormat == 1 && k < subTable.mSequenceArray.size()) {
                const vystl::vector<uint16_t>& sequence = subTable.mSequenceArray[k];
                if (!SplitFits(layout, sequence.size())) {
                    return i + 1;
                }
                SubstituteGlyphs1(layout, i, sequence.data(), uint32_t(sequence.size()));
                return sequence.empty() ? i + 1 : i + uint32_t(sequence.size());
            }
            return i + 1;
        case 4:
            if (subTable.mnFormat == 1 && k < subTable.mLigatureSetArray.size() &&
                i + 1 < layout.mGlyphIdArray.size()) {
                ApplyLigature(layout, i, subTable.mLigatureSetArray[k], lookup);
            }
            return i + 1;
        case 5:
        case 6:
            return i + 1;
        default:
            break; // alternate, extension and reverse chaining pass on to the next subtable
        }
    }
    return i + 1;
}

void SubstituteGlyphs1(LineLayout& layout, uint32_t i, const uint16_t* substitutes, uint32_t n)
{
    if (n == 0) {
        return;
    }
    if (n == 1) {
        layout.mGlyphIdArray[i] = substitutes[0];
        return;
    }
    const GlyphInfo base = layout.mGlyphInfoArray[i];
    layout.mGlyphIdArray.insert(layout.mGlyphIdArray.begin() + i + 1, n - 1, uint16_t(0));
    layout.mGlyphInfoArray.insert(layout.mGlyphInfoArray.begin() + i + 1, n - 1, base);
    constexpr uint32_t kClusterBits = (7u << GlyphInfo::K_INDEX_SHIFT) |
                                      (7u << GlyphInfo::K_GLYPH_COUNT_SHIFT) |
                                      (3u << GlyphInfo::K_CHAR_COUNT_SHIFT) | GlyphInfo::K_LIGATURE;
    for (uint32_t k = 0; k < n; ++k) {
        layout.mGlyphIdArray[i + k] = substitutes[k];
        GlyphInfo& info = layout.mGlyphInfoArray[i + k];
        info.mnBits = (info.mnBits & ~kClusterBits) | (k << GlyphInfo::K_INDEX_SHIFT) |
                      ((n & 7u) << GlyphInfo::K_GLYPH_COUNT_SHIFT) | (1u << GlyphInfo::K_CHAR_COUNT_SHIFT);
    }
}

void SubstituteGlyphs2(LineLayout& layout, uint32_t i, uint32_t n, uint16_t ligature)
{
    if (n == 0) {
        return;
    }
    layout.mGlyphIdArray.erase(layout.mGlyphIdArray.begin() + i + 1, layout.mGlyphIdArray.begin() + i + n);
    layout.mGlyphInfoArray.erase(layout.mGlyphInfoArray.begin() + i + 1,
                                 layout.mGlyphInfoArray.begin() + i + n);
    layout.mGlyphIdArray[i] = ligature;
    constexpr uint32_t kClusterBits = (7u << GlyphInfo::K_INDEX_SHIFT) |
                                      (7u << GlyphInfo::K_GLYPH_COUNT_SHIFT) |
                                      (3u << GlyphInfo::K_CHAR_COUNT_SHIFT);
    GlyphInfo& info = layout.mGlyphInfoArray[i];
    info.mnBits = (info.mnBits & ~kClusterBits) | (1u << GlyphInfo::K_GLYPH_COUNT_SHIFT) |
                  ((n & 3u) << GlyphInfo::K_CHAR_COUNT_SHIFT) | GlyphInfo::K_LIGATURE;
}

} // namespace Text
} // namespace Vy
