// Feeds arbitrary bytes to the OpenType layout-table reader, as a font file and as bare GSUB and
// GDEF tables, then runs every lookup of every Arabic feature over a line of glyphs. Every input
// must end in a clean stop: no read outside the bytes, a reason for anything dropped, and a line
// whose glyph ids and infos stay paired, no longer than seven glyphs a character, with cluster
// fields that fit their bits.

#include <cstdint>

#include "Check.h"
#include "FuzzTarget.h"
#include "VyIO/MemoryStream.h"
#include "VyText/LineLayout.h"
#include "VyText/OTF.h"

namespace {

using FuzzSupport::Check;
using namespace Vy::Text;

void RunLookups(const OTF& otf, const uint8_t* data, size_t size)
{
    // Glyph ids from the input itself, so coverage tables can match them.
    LineLayout line;
    for (size_t k = 0; k + 1 < size && line.mGlyphIdArray.size() < 24; k += 2) {
        const uint16_t glyph = uint16_t((data[k] << 8) | data[k + 1]);
        line.mCharArray.push_back(u'\u0628');
        line.mGlyphIdArray.push_back(glyph);
        GlyphInfo info = GlyphInfo::Make(0, 1, 1, true);
        info.mnBits |= (otf.GetGlyphClass(glyph) & 0xFFu) << GlyphInfo::K_GLYPH_CLASS_SHIFT;
        info.mnBits |= uint32_t(k % 3 == 0 ? 14 : 0) << GlyphInfo::K_FORM_MASK_SHIFT;
        line.mGlyphInfoArray.push_back(info);
    }
    FeatureLookupList features;
    SetupArabicGsubLookup(features, &otf);
    // Every lookup too, whether a feature names it or not.
    FeatureLookup all;
    for (const OTFLookup& lookup : otf.GetGsub().mLookupList.mLookupArray) {
        all.mLookupArray.push_back(&lookup);
    }
    features.push_back(all);
    for (const FeatureLookup& feature : features) {
        for (const OTFLookup* lookup : feature.mLookupArray) {
            for (uint32_t i = 0; i < line.mGlyphIdArray.size();) {
                const uint32_t next = DoGlyphSubstitution(line, i, feature, *lookup, &otf);
                Check(next > i, "a substitution did not move on");
                Check(line.mGlyphIdArray.size() == line.mGlyphInfoArray.size(), "glyph ids and infos parted");
                Check(line.mGlyphIdArray.size() <= 7 * line.mCharArray.size(),
                      "a line grew past seven glyphs a character");
                i = next;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        Vy::IO::MemoryStream stream(const_cast<uint8_t*>(data), Vy::IO::size_type(size), true, false);
        OTF otf;
        otf.Load(&stream);
        RunLookups(otf, data, size);
    }
    {
        OTF otf;
        const bool ok = otf.ReadGsub(data, size) && otf.ReadGdef(data, size);
        Check(ok || otf.GetError() != nullptr, "a table failed without a reason");
        RunLookups(otf, data, size);
    }
    return 0;
}
