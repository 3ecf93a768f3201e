#pragma once
// Builds small GSUB and GDEF tables for tests and fuzz seeds: one script whose default language
// lists every feature, features naming lookups, and single, multiple and ligature subtables.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VyTextTest {

using TableBytes = std::vector<uint8_t>;

inline void Put16(TableBytes& b, unsigned v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

inline void PutTag(TableBytes& b, const std::string& tag)
{
    for (size_t k = 0; k < 4; ++k) {
        b.push_back(uint8_t(k < tag.size() ? tag[k] : ' '));
    }
}

inline void Set16(TableBytes& b, size_t at, unsigned v)
{
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

inline TableBytes Coverage(const std::vector<uint16_t>& glyphs)
{
    TableBytes b;
    Put16(b, 1);
    Put16(b, unsigned(glyphs.size()));
    for (uint16_t g : glyphs) {
        Put16(b, g);
    }
    return b;
}

// Single substitution, format 2: glyphs[k] becomes substitutes[k].
inline TableBytes SingleSubst(const std::vector<uint16_t>& glyphs, const std::vector<uint16_t>& substitutes)
{
    TableBytes b;
    Put16(b, 2);
    Put16(b, unsigned(6 + 2 * substitutes.size()));
    Put16(b, unsigned(substitutes.size()));
    for (uint16_t g : substitutes) {
        Put16(b, g);
    }
    TableBytes c = Coverage(glyphs);
    b.insert(b.end(), c.begin(), c.end());
    return b;
}

// Multiple substitution of one glyph.
inline TableBytes MultipleSubst(uint16_t glyph, const std::vector<uint16_t>& sequence)
{
    TableBytes b;
    Put16(b, 1);
    Put16(b, 0); // coverage, set below
    Put16(b, 1);
    Put16(b, 8); // the sequence follows the header
    Put16(b, unsigned(sequence.size()));
    for (uint16_t g : sequence) {
        Put16(b, g);
    }
    Set16(b, 2, unsigned(b.size()));
    TableBytes c = Coverage({glyph});
    b.insert(b.end(), c.begin(), c.end());
    return b;
}

// One ligature set for the first glyph: each ligature is (ligature glyph, components after it).
inline TableBytes LigatureSubst(uint16_t first,
                                const std::vector<std::pair<uint16_t, std::vector<uint16_t>>>& ligatures)
{
    TableBytes b;
    Put16(b, 1);
    Put16(b, 0); // coverage, set below
    Put16(b, 1);
    Put16(b, 8); // the set follows the header
    const size_t set = b.size();
    Put16(b, unsigned(ligatures.size()));
    std::vector<size_t> slots;
    for (size_t k = 0; k < ligatures.size(); ++k) {
        slots.push_back(b.size());
        Put16(b, 0);
    }
    for (size_t k = 0; k < ligatures.size(); ++k) {
        Set16(b, slots[k], unsigned(b.size() - set));
        Put16(b, ligatures[k].first);
        Put16(b, unsigned(ligatures[k].second.size() + 1));
        for (uint16_t g : ligatures[k].second) {
            Put16(b, g);
        }
    }
    Set16(b, 2, unsigned(b.size()));
    TableBytes c = Coverage({first});
    b.insert(b.end(), c.begin(), c.end());
    return b;
}

struct TestLookup {
    unsigned mType = 1;
    unsigned mFlag = 0;
    std::vector<TableBytes> mSubTables;
};
struct TestFeature {
    std::string mTag;
    std::vector<uint16_t> mLookups;
};

inline TableBytes Gsub(const std::string& script, const std::vector<TestFeature>& features,
                       const std::vector<TestLookup>& lookups)
{
    TableBytes b;
    Put16(b, 1);
    Put16(b, 0);
    Put16(b, 10); // script list
    Put16(b, 0); // feature list
    Put16(b, 0); // lookup list
    // Script list: one script, its default language listing every feature.
    Put16(b, 1);
    PutTag(b, script);
    Put16(b, 8);
    Put16(b, 4); // script table: default LangSys at 4
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0xFFFF);
    Put16(b, unsigned(features.size()));
    for (size_t k = 0; k < features.size(); ++k) {
        Put16(b, unsigned(k));
    }
    const size_t featureList = b.size();
    Set16(b, 6, unsigned(featureList));
    Put16(b, unsigned(features.size()));
    size_t offset = 2 + 6 * features.size();
    for (const TestFeature& f : features) {
        PutTag(b, f.mTag);
        Put16(b, unsigned(offset));
        offset += 4 + 2 * f.mLookups.size();
    }
    for (const TestFeature& f : features) {
        Put16(b, 0);
        Put16(b, unsigned(f.mLookups.size()));
        for (uint16_t l : f.mLookups) {
            Put16(b, l);
        }
    }
    const size_t lookupList = b.size();
    Set16(b, 8, unsigned(lookupList));
    Put16(b, unsigned(lookups.size()));
    std::vector<size_t> slots;
    for (size_t k = 0; k < lookups.size(); ++k) {
        slots.push_back(b.size());
        Put16(b, 0);
    }
    for (size_t k = 0; k < lookups.size(); ++k) {
        const size_t lookup = b.size();
        Set16(b, slots[k], unsigned(lookup - lookupList));
        Put16(b, lookups[k].mType);
        Put16(b, lookups[k].mFlag);
        Put16(b, unsigned(lookups[k].mSubTables.size()));
        size_t sub = 6 + 2 * lookups[k].mSubTables.size();
        for (const TableBytes& s : lookups[k].mSubTables) {
            Put16(b, unsigned(sub));
            sub += s.size();
        }
        for (const TableBytes& s : lookups[k].mSubTables) {
            b.insert(b.end(), s.begin(), s.end());
        }
    }
    return b;
}

// GDEF with a glyph class definition (format 2, one range per glyph).
inline TableBytes Gdef(const std::vector<std::pair<uint16_t, uint16_t>>& glyphClasses)
{
    TableBytes b;
    Put16(b, 1);
    Put16(b, 0);
    Put16(b, 12);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 2);
    Put16(b, unsigned(glyphClasses.size()));
    for (const auto& [glyph, cls] : glyphClasses) {
        Put16(b, glyph);
        Put16(b, glyph);
        Put16(b, cls);
    }
    return b;
}

} // namespace VyTextTest
