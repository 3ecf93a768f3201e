// Reading the OpenType layout tables: the table directory from the stream, then the GDEF and GSUB
// tables' bytes, parsed with every offset and count checked against the table.

#include "VyText/OTF.h"

#include <cstring>

#include "VyIO/IStream.h"

namespace Vy {
namespace Text {

namespace {

// Loads a font's layout data once and then answers substitution queries from memory. Load reads
// the table directory, drops tables that lie outside the file, and passes the GDEF and GSUB bytes
// to ReadGdef and ReadGsub, which parse them through an OTFReader into mGdef and mGsub. Parsed
// values are copied out, so nothing keeps pointing into the file bytes. A malformed piece is
// reported through OTF::Fail and left out or emptied while its siblings survive. Afterwards
// BuildFeatureLookup resolves script, language and feature tags to lookups, and Find and GetClass
// answer for single glyphs.
constexpr OTFTag kTableTags[K_OTF_TABLE_COUNT] = {
    MakeOTFTag('h', 'e', 'a', 'd'), MakeOTFTag('n', 'a', 'm', 'e'), MakeOTFTag('G', 'D', 'E', 'F'),
    MakeOTFTag('G', 'P', 'O', 'S'), MakeOTFTag('G', 'S', 'U', 'B')};
constexpr OTFTag kDefaultScript = MakeOTFTag('D', 'F', 'L', 'T');

// Big-endian reads inside one table's bytes; each fails instead of reading past the end.
struct Bytes {
    // Borrowed, not owned: the buffer must stay alive and unmoved for as long as this view is
    // used.
    const uint8_t* mpData;
    size_t mnSize;

    // The subtraction comes after offset is known to be within mnSize, so it cannot wrap, as
    // offset + count could. With mnSize 10, offset 8 and count 2 pass, while offset 9 leaves one
    // byte and fails.
    bool Has(size_t offset, size_t count) const { return offset <= mnSize && count <= mnSize - offset; }
    bool U16(size_t offset, uint16_t& value) const
    {
        if (!Has(offset, 2)) {
            return false;
        }
        // The high byte comes first: bytes 0x01 0x2C give 300. On failure value is left untouched,
        // so callers initialise theirs.
        value = uint16_t((mpData[offset] << 8) | mpData[offset + 1]);
        return true;
    }
    bool U32(size_t offset, uint32_t& value) const
    {
        if (!Has(offset, 4)) {
            return false;
        }
        // Each byte is widened to uint32_t before shifting, because a byte of 0x80 or more shifted
        // by 24 as a plain int would reach the sign bit.
        value = (uint32_t(mpData[offset]) << 24) | (uint32_t(mpData[offset + 1]) << 16) |
                (uint32_t(mpData[offset + 2]) << 8) | mpData[offset + 3];
        return true;
    }
    // A uint16 count at offset followed by that many uint16 values.
    bool U16Array(size_t offset, vystl::vector<uint16_t>& values) const
    {
        uint16_t count = 0;
        return U16(offset, count) && U16Values(offset + 2, count, values);
    }
    bool U16Values(size_t offset, size_t count, vystl::vector<uint16_t>& values) const
    {
        // The whole run is checked before the resize, so a false count allocates nothing and
        // values keeps its old content on failure. The loop can then index without further checks.
        if (!Has(offset, count * 2)) {
            return false;
        }
        values.resize(count);
        for (size_t k = 0; k < count; ++k) {
            values[k] = uint16_t((mpData[offset + 2 * k] << 8) | mpData[offset + 2 * k + 1]);
        }
        return true;
    }
};

uint32_t ReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Reads size bytes at offset of the stream; false when the stream has fewer.
bool ReadAt(Vy::IO::IStream* stream, uint32_t offset, uint8_t* data, uint32_t size)
{
    // Offsets above INT32_MAX are refused before the conversion to the stream's offset type.
    if (offset > uint32_t(INT32_MAX) || !stream->SetPosition(Vy::IO::off_type(offset))) {
        return false;
    }
    // A zero size succeeds without calling Read, which matters for an empty table, whose buffer
    // pointer may be null. A short read counts as failure, though data may already be partly
    // overwritten.
    return size == 0 || stream->Read(data, size) == size;
}

} // namespace

// The parsers of the common structures; they report what they drop to the OTF.
class OTFReader {
public:
    OTFReader(OTF& otf, const uint8_t* data, size_t size) : mOtf(otf), mBytes{data, size} { }

    // Fills coverage from the table at offset, which is counted from the start of the whole table.
    // The position of a glyph here is the coverage index that Find returns, so the order of
    // entries must be kept.
    bool Coverage(size_t offset, OTFCoverage& coverage)
    {
        uint16_t count = 0;
        if (!mBytes.U16(offset, coverage.mnFormat) || !mBytes.U16(offset + 2, count)) {
            return Drop("a coverage table lies outside its table");
        }
        if (coverage.mnFormat == 1) {
            return mBytes.U16Values(offset + 4, count, coverage.mGlyphArray) ||
                   Drop("a coverage table's glyphs run past its table");
        }
        // Format 2 starts its range count at offset + 2, the same place as the glyph count read
        // above, so Ranges reads that count again for itself.
        if (coverage.mnFormat == 2) {
            return Ranges<&OTFCoverage::Range::mnStartIndex>(offset + 2, coverage.mRangeArray) ||
                   Drop("a coverage table's ranges run past its table");
        }
        return true; // other formats cover nothing
    }

    // On failure classDef may already hold the format or start glyph, so ReadGdef replaces it with
    // a fresh object.
    bool ClassDef(size_t offset, OTFClassDef& classDef)
    {
        if (!mBytes.U16(offset, classDef.mnFormat)) {
            return Drop("a class definition lies outside its table");
        }
        if (classDef.mnFormat == 1) {
            return (mBytes.U16(offset + 2, classDef.mnStartGlyph) &&
                    mBytes.U16Array(offset + 4, classDef.mClassValueArray)) ||
                   Drop("a class definition's values run past its table");
        }
        if (classDef.mnFormat == 2) {
            return Ranges<&OTFClassDef::Range::mnClass>(offset + 2, classDef.mRangeArray) ||
                   Drop("a class definition's ranges run past its table");
        }
        return true;
    }

    // A uint16 count at offset, then that many records of start, end and a third value.
    template <auto Third, class Range>
    bool Ranges(size_t offset, vystl::vector<Range>& ranges)
    {
        uint16_t count = 0;
        // One check covers all the six-byte records, which is why the results of the reads in the
        // loop can be ignored. Three records need 2 + 18 bytes.
        if (!mBytes.U16(offset, count) || !mBytes.Has(offset + 2, size_t(count) * 6)) {
            return false;
        }
        ranges.resize(count);
        for (size_t k = 0; k < count; ++k) {
            Range& r = ranges[k];
            mBytes.U16(offset + 2 + 6 * k, r.mnStart);
            mBytes.U16(offset + 4 + 6 * k, r.mnEnd);
            // Third is a pointer to member, so the same loop fills mnStartIndex for coverage
            // ranges and mnClass for class ranges.
            mBytes.U16(offset + 6 + 6 * k, r.*Third);
        }
        return true;
    }

    // Can fail after the first fields are set; callers must discard langSys when this returns
    // false.
    bool LangSys(size_t offset, OTFLangSys& langSys)
    {
        return (mBytes.U16(offset, langSys.mnLookupOrder) &&
                mBytes.U16(offset + 2, langSys.mnRequiredFeatureIndex) &&
                mBytes.U16Array(offset + 4, langSys.mFeatureIndexArray)) ||
               Drop("a language system runs past its table");
    }

    void ScriptList(size_t offset, OTFScriptList& list)
    {
        uint16_t count = 0;
        // Each script record is six bytes, a four-byte tag and a two-byte offset. Checking them
        // together makes the unchecked record reads below valid.
        if (!mBytes.U16(offset, count) || !mBytes.Has(offset + 2, size_t(count) * 6)) {
            Drop("the script list runs past its table");
            return;
        }
        for (size_t k = 0; k < count; ++k) {
            OTFScriptList::Script script;
            uint16_t scriptOffset = 0;
            uint32_t tag = 0;
            mBytes.U32(offset + 2 + 6 * k, tag);
            mBytes.U16(offset + 6 + 6 * k, scriptOffset);
            script.mTag = tag;
            // Script offsets count from the start of the script list, while the language system
            // offsets inside a script count from this base. With the list at 10, a script offset
            // of 20 and a language offset of 8, the language system is at 38.
            const size_t base = offset + scriptOffset;
            uint16_t defaultOffset = 0;
            uint16_t langCount = 0;
            if (!mBytes.U16(base, defaultOffset) || !mBytes.U16(base + 2, langCount) ||
                !mBytes.Has(base + 4, size_t(langCount) * 6)) {
                Drop("a script table runs past its table");
                // A bad script can be left out altogether because scripts are found by tag, not by
                // position.
                continue;
            }
            // An offset of zero means the script has no default language system, so the
            // default-constructed one stays.
            if (defaultOffset != 0 && !LangSys(base + defaultOffset, script.mDefaultLangSys)) {
                script.mDefaultLangSys = OTFLangSys();
            }
            for (size_t j = 0; j < langCount; ++j) {
                OTFScriptList::LangSysRecord record;
                uint16_t langOffset = 0;
                mBytes.U32(base + 4 + 6 * j, record.mTag);
                mBytes.U16(base + 8 + 6 * j, langOffset);
                // A language that fails to parse is not stored, so a request for it ends at the
                // script's default language system.
                if (LangSys(base + langOffset, record.mLangSys)) {
                    script.mLangSysArray.push_back(std::move(record));
                }
            }
            list.mScriptArray.push_back(std::move(script));
        }
    }

    void FeatureList(size_t offset, OTFFeatureList& list)
    {
        uint16_t count = 0;
        if (!mBytes.U16(offset, count) || !mBytes.Has(offset + 2, size_t(count) * 6)) {
            Drop("the feature list runs past its table");
            return;
        }
        // Every record keeps its place, so feature indices stay valid; a bad one has no lookups.
        list.mFeatureArray.resize(count);
        for (size_t k = 0; k < count; ++k) {
            OTFFeatureList::Feature& feature = list.mFeatureArray[k];
            uint16_t featureOffset = 0;
            mBytes.U32(offset + 2 + 6 * k, feature.mTag);
            // The offset counts from the start of the feature list, not from this record.
            mBytes.U16(offset + 6 + 6 * k, featureOffset);
            // Feature parameters offset, then the lookup indices.
            if (!mBytes.U16Array(offset + featureOffset + 2, feature.mLookupIndexArray)) {
                feature.mLookupIndexArray.clear();
                Drop("a feature table runs past its table");
            }
        }
    }

    // Fills the array that feature lookup indices point into. Entries must not be removed or
    // reordered afterwards, or features would select the wrong lookups.
    void LookupList(size_t offset, OTFLookupList& list)
    {
        uint16_t count = 0;
        if (!mBytes.U16(offset, count) || !mBytes.Has(offset + 2, size_t(count) * 2)) {
            Drop("the lookup list runs past its table");
            return;
        }
        list.mLookupArray.resize(count); // lookups keep their places for the features' indices
        for (size_t k = 0; k < count; ++k) {
            uint16_t lookupOffset = 0;
            mBytes.U16(offset + 2 + 2 * k, lookupOffset);
            const size_t base = offset + lookupOffset;
            OTFLookup& lookup = list.mLookupArray[k];
            vystl::vector<uint16_t> subTableOffsets;
            if (!mBytes.U16(base, lookup.mnLookupType) || !mBytes.U16(base + 2, lookup.mnLookupFlag) ||
                !mBytes.U16Array(base + 4, subTableOffsets)) {
                // Resetting discards a half-read type or flag, yet the empty entry still occupies
                // index k. If lookup 1 of 3 is bad, index 2 still names the third.
                lookup = OTFLookup();
                Drop("a lookup table runs past its table");
                continue;
            }
            for (uint16_t subTableOffset : subTableOffsets) {
                OTFLookupSubTableGsub subTable;
                // Subtable offsets count from the lookup's base. A subtable that fails is skipped
                // and the others keep their order, as nothing refers to subtables by index.
                if (GsubSubTable(base + subTableOffset, lookup.mnLookupType, subTable)) {
                    lookup.mSubTableArray.push_back(std::move(subTable));
                }
            }
        }
    }

    // Always returns false, so a parser can report and fail in one expression, such as a read
    // followed by || Drop(...).
    bool Drop(const char* reason)
    {
        mOtf.Fail(reason);
        return false;
    }

    Bytes& GetBytes() { return mBytes; }

private:
    // Reads the part specific to the type and format first and the coverage last. Each failing
    // path has reported itself once by the time it returns false, and LookupList then discards the
    // partly filled subtable.
    bool GsubSubTable(size_t offset, uint16_t type, OTFLookupSubTableGsub& subTable)
    {
        uint16_t coverageOffset = 0;
        if (!mBytes.U16(offset, subTable.mnFormat) || !mBytes.U16(offset + 2, coverageOffset)) {
            return Drop("a substitution subtable lies outside its table");
        }
        if (type == 1 && subTable.mnFormat == 1) {
            uint16_t delta = 0;
            if (!mBytes.U16(offset + 4, delta)) {
                return Drop("a single substitution runs past its table");
            }
            // The stored 16 bits are reinterpreted as signed: 0xFFFD becomes -3.
            subTable.mnDeltaGlyphId = int16_t(delta);
        } else if (type == 1 && subTable.mnFormat == 2) {
            if (!mBytes.U16Array(offset + 4, subTable.mSubstituteArray)) {
                return Drop("a single substitution runs past its table");
            }
        } else if (type == 2 && subTable.mnFormat == 1) {
            vystl::vector<uint16_t> sequenceOffsets;
            if (!mBytes.U16Array(offset + 4, sequenceOffsets)) {
                return Drop("a multiple substitution runs past its table");
            }
            // Sequence k belongs to the glyph with coverage index k, so the array is sized up
            // front. One unreadable sequence rejects the whole subtable.
            subTable.mSequenceArray.resize(sequenceOffsets.size());
            for (size_t k = 0; k < sequenceOffsets.size(); ++k) {
                if (!mBytes.U16Array(offset + sequenceOffsets[k], subTable.mSequenceArray[k])) {
                    return Drop("a substitution sequence runs past its table");
                }
            }
        } else if (type == 4 && subTable.mnFormat == 1) {
            if (!LigatureSets(offset, subTable)) {
                // LigatureSets has already reported the reason; calling Drop here would count the
                // same failure twice.
                return false;
            }
        }
        // Other types and formats keep only their coverage and substitute nothing.
        return Coverage(offset + coverageOffset, subTable.mCoverage);
    }

    // Walks three levels, each with offsets relative to the one above. With the subtable at 100, a
    // set offset of 20 and a ligature offset of 6, the ligature is read at 126. A bad set fails
    // the subtable, while a bad ligature is only skipped.
    bool LigatureSets(size_t offset, OTFLookupSubTableGsub& subTable)
    {
        vystl::vector<uint16_t> setOffsets;
        if (!mBytes.U16Array(offset + 4, setOffsets)) {
            return Drop("a ligature substitution runs past its table");
        }
        // Sets keep their places because the coverage index of the first glyph selects the set, so
        // a set may end up empty.
        subTable.mLigatureSetArray.resize(setOffsets.size());
        for (size_t k = 0; k < setOffsets.size(); ++k) {
            const size_t setBase = offset + setOffsets[k];
            vystl::vector<uint16_t> ligatureOffsets;
            if (!mBytes.U16Array(setBase, ligatureOffsets)) {
                return Drop("a ligature set runs past its table");
            }
            for (uint16_t ligatureOffset : ligatureOffsets) {
                const size_t base = setBase + ligatureOffset;
                OTFLigature ligature;
                uint16_t componentCount = 0;
                if (!mBytes.U16(base, ligature.mnGlyph) || !mBytes.U16(base + 2, componentCount)) {
                    Drop("a ligature runs past its table");
                    continue;
                }
                // Must come before the subtraction below, where a count of 0 would wrap to a huge
                // unsigned number.
                if (componentCount == 0) {
                    Drop("a ligature has no components");
                    continue;
                }
                // The count includes the first component, which is the covered glyph and is not
                // stored here. A ligature of three glyphs has a count of 3 and two values to read.
                if (!mBytes.U16Values(base + 4, componentCount - 1u, ligature.mComponentArray)) {
                    Drop("a ligature's components run past its table");
                    continue;
                }
                // Appending in file order keeps the font's preference among ligatures that begin
                // with the same glyph.
                subTable.mLigatureSetArray[k].push_back(std::move(ligature));
            }
        }
        return true;
    }

    OTF& mOtf;
    Bytes mBytes;
};

void OTF::Fail(const char* reason)
{
    // Keeps the first reason only, while mnDropped counts every call. The pointer is stored
    // without copying the text, so reason must outlive the OTF; the callers here pass string
    // literals.
    if (mpError == nullptr) {
        mpError = reason;
    }
    ++mnDropped;
}

// Returns true once the directory has been read, even if single tables or parts of them were
// dropped; mpError and mnDropped tell about those. False means no usable directory or a repeated
// call.
bool OTF::Load(Vy::IO::IStream* stream)
{
    // A second call fails without recording an error and leaves the data alone, so lookup pointers
    // handed out earlier stay valid.
    if (mbLoaded) {
        return false;
    }
    mbLoaded = true; // stays set when reading fails
    if (stream == nullptr) {
        Fail("no stream");
        return false;
    }
    const uint32_t streamSize = stream->GetSize();
    uint8_t header[12];
    if (!ReadAt(stream, 0, header, sizeof header)) {
        Fail("the table directory is cut short");
        return false;
    }
    mnSfntVersion = ReadBE32(header);
    if (mnSfntVersion != 0x00010000u) {
        Fail("not a TrueType-flavoured font");
        return false;
    }
    const uint16_t tableCount = uint16_t((header[4] << 8) | header[5]);
    for (uint16_t k = 0; k < tableCount; ++k) {
        uint8_t record[16];
        // Records of 16 bytes follow the 12-byte header, so record 2 starts at 44.
        if (!ReadAt(stream, 12u + 16u * k, record, sizeof record)) {
            Fail("the table directory is cut short");
            return false;
        }
        const OTFTag tag = ReadBE32(record);
        for (int t = 0; t < K_OTF_TABLE_COUNT; ++t) {
            if (tag == kTableTags[t]) {
                // The index t serves both kTableTags and mTableRecords, so the tag list must
                // follow the order of the table type constants. If a tag occurs twice, the later
                // record wins.
                mTableRecords[t] =
                    OTFTableRecord{tag, ReadBE32(record + 4), ReadBE32(record + 8), ReadBE32(record + 12)};
            }
        }
    }
    // A table that does not lie inside the file is treated as absent.
    for (OTFTableRecord& record : mTableRecords) {
        // Comparing the length with what remains after the offset avoids a 32-bit sum that could
        // wrap. In a file of 1000 bytes, offset 900 with length 200 fails, since only 100 bytes
        // remain.
        if (record.mTag != 0 &&
            (record.mnOffset > streamSize || record.mnLength > streamSize - record.mnOffset)) {
            Fail("a table lies outside the file");
            record = OTFTableRecord();
        }
    }
    const OTFTableRecord& head = mTableRecords[K_OTF_HEAD];
    if (head.mTag != 0) {
        // Copies no more than mHead can hold; for a shorter table the remaining bytes of mHead are
        // not written.
        const uint32_t length = head.mnLength < sizeof mHead ? head.mnLength : uint32_t(sizeof mHead);
        if (!ReadAt(stream, head.mnOffset, mHead, length)) {
            // A failed read may have filled part of mHead, so all of it is cleared. This is not
            // reported through Fail, and loading goes on.
            std::memset(mHead, 0, sizeof mHead);
        }
    }
    vystl::vector<uint8_t> bytes;
    for (OTFTableType type : {K_OTF_GDEF, K_OTF_GSUB}) {
        const OTFTableRecord& record = mTableRecords[type];
        if (record.mTag == 0) {
            continue;
        }
        // The check against streamSize above bounds this allocation by the size of the file. The
        // buffer is reused for the second table, which works because the parsers copy what they
        // keep.
        bytes.resize(record.mnLength);
        if (!ReadAt(stream, record.mnOffset, bytes.data(), record.mnLength)) {
            Fail("a layout table could not be read");
            continue;
        }
        if (type == K_OTF_GDEF) {
            ReadGdef(bytes.data(), bytes.size());
        } else {
            ReadGsub(bytes.data(), bytes.size());
        }
    }
    return true;
}

bool OTF::ReadGdef(const uint8_t* data, size_t size)
{
    OTFReader reader(*this, data, size);
    Bytes& bytes = reader.GetBytes();
    uint16_t classDefOffset = 0;
    uint16_t markClassDefOffset = 0;
    // The read at 10 needs a table of at least 12 bytes. Offsets 6 and 8, which hold the two
    // unused lists, are passed over.
    if (!bytes.U32(0, mGdef.mnVersion) || !bytes.U16(4, classDefOffset) ||
        !bytes.U16(10, markClassDefOffset)) {
        return reader.Drop("the GDEF header is cut short");
    }
    // The attachment point and ligature caret lists are never used by substitution.
    if (classDefOffset != 0 && !reader.ClassDef(classDefOffset, mGdef.mGlyphClassDef)) {
        mGdef.mGlyphClassDef = OTFClassDef();
    }
    if (markClassDefOffset != 0 && !reader.ClassDef(markClassDefOffset, mGdef.mMarkAttachClassDef)) {
        mGdef.mMarkAttachClassDef = OTFClassDef();
    }
    return true;
}

bool OTF::ReadGsub(const uint8_t* data, size_t size)
{
    OTFReader reader(*this, data, size);
    Bytes& bytes = reader.GetBytes();
    uint16_t scriptOffset = 0;
    uint16_t featureOffset = 0;
    uint16_t lookupOffset = 0;
    // The version is stored but not compared with anything. The three offsets count from the start
    // of the GSUB table, which is also where the reader's bytes begin.
    if (!bytes.U32(0, mGsub.mnVersion) || !bytes.U16(4, scriptOffset) || !bytes.U16(6, featureOffset) ||
        !bytes.U16(8, lookupOffset)) {
        return reader.Drop("the GSUB header is cut short");
    }
    if (scriptOffset != 0) {
        reader.ScriptList(scriptOffset, mGsub.mScriptList);
    }
    if (featureOffset != 0) {
        reader.FeatureList(featureOffset, mGsub.mFeatureList);
    }
    if (lookupOffset != 0) {
        reader.LookupList(lookupOffset, mGsub.mLookupList);
    }
    // True only means that the header was readable; the lists may have dropped entries. Each list
    // is parsed independently, and indices between them are checked later in BuildFeatureLookup.
    return true;
}

// Returns the coverage index of the glyph, or -1 when it is not covered. The scan is linear, so it
// does not rely on the font having sorted its entries.
int OTFCoverage::Find(uint16_t glyph) const
{
    if (mnFormat == 1) {
        for (size_t k = 0; k < mGlyphArray.size(); ++k) {
            if (mGlyphArray[k] == glyph) {
                return int(k);
            }
        }
    } else if (mnFormat == 2) {
        for (const Range& r : mRangeArray) {
            if (r.mnStart <= glyph && glyph <= r.mnEnd) {
                // Indices run on within a range: with start 10, end 20 and start index 5, glyph 12
                // gives 5 + 2 = 7.
                return int(r.mnStartIndex) + (glyph - r.mnStart);
            }
        }
    }
    return -1;
}

unsigned OTFClassDef::GetClass(uint16_t glyph) const
{
    if (mnFormat == 1) {
        // The lower bound is tested first, since a negative difference would turn into a huge
        // size_t. With start glyph 40 and three values, glyph 42 reads entry 2 and glyph 43 falls
        // through to class 0.
        if (glyph >= mnStartGlyph && size_t(glyph - mnStartGlyph) < mClassValueArray.size()) {
            return mClassValueArray[glyph - mnStartGlyph];
        }
    } else if (mnFormat == 2) {
        for (const Range& r : mRangeArray) {
            if (r.mnStart <= glyph && glyph <= r.mnEnd) {
                return r.mnClass;
            }
        }
    }
    // Class 0 is the answer for any glyph without an assigned class, and also for an empty
    // definition.
    return 0;
}

// The result points into this list and is valid only while the list is unchanged. Null is returned
// when the list is empty, or when exactScriptOnly is set and the script is not listed.
const OTFLangSys* OTFScriptList::GetLangSys(OTFTag script, OTFTag language, bool exactScriptOnly) const
{
    const Script* found = nullptr;
    const Script* fallback = nullptr;
    for (const Script& s : mScriptArray) {
        if (s.mTag == script) {
            found = &s;
            break;
        }
        if (s.mTag == kDefaultScript) {
            fallback = &s;
        }
    }
    if (found == nullptr) {
        if (exactScriptOnly || mScriptArray.empty()) {
            return nullptr;
        }
        // Without an exact match the default script is preferred, and failing that the first
        // script in the list, so some language system is still found.
        found = fallback != nullptr ? fallback : &mScriptArray[0];
    }
    if (language != 0) {
        for (const LangSysRecord& record : found->mLangSysArray) {
            if (record.mTag == language) {
                return &record.mLangSys;
            }
        }
    }
    // Reached when language is 0 or not listed for this script. The default may have no features
    // if the font gave none.
    return &found->mDefaultLangSys;
}

// Fills the lookups of each entry whose tag the chosen language system offers. An entry without a
// match keeps the contents it came with.
void OTFGsubGpos::BuildFeatureLookup(OTFTag script, OTFTag language, FeatureLookupList& list) const
{
    const OTFLangSys* langSys = mScriptList.GetLangSys(script, language, false);
    if (langSys == nullptr || list.empty()) {
        return;
    }
    for (FeatureLookup& entry : list) {
        for (uint16_t featureIndex : langSys->mFeatureIndexArray) {
            if (featureIndex >= mFeatureList.mFeatureArray.size()) {
                continue; // an index past the feature list names nothing
            }
            const OTFFeatureList::Feature& feature = mFeatureList.mFeatureArray[featureIndex];
            if (feature.mTag != entry.mTag) {
                continue;
            }
            entry.mLookupArray.clear();
            for (uint16_t lookupIndex : feature.mLookupIndexArray) {
                if (lookupIndex < mLookupList.mLookupArray.size()) {
                    // Stores pointers into mLookupList, so this object must outlive the list and
                    // its lookup array must not be resized. Indices past the array are skipped,
                    // and the feature's own order is kept.
                    entry.mLookupArray.push_back(&mLookupList.mLookupArray[lookupIndex]);
                }
            }
            // The first matching feature of the language system wins; later ones with the same tag
            // are not merged in.
            break;
        }
    }
}

} // namespace Text
} // namespace Vy
