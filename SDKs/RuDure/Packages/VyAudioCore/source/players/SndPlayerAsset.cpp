/*
 * Decodes big-endian sound asset data: the asset header, the framing of the chunks, and seek
 * tables that map a sample position to a chunk. The header yields the format version, which
 * selects one of two chunk framings; SndReadChunk decodes either from memory, while the two chunk
 * parsers apply the same framings to a Stream. Seek lookups start at SeekTableParser::Parse, which
 * picks a header layout, then a row layout, and hands a row source to one shared Walk. Lengths are
 * checked against the bytes at hand before the data is read. Results point into the caller's
 * buffers, which must outlive them.
 */
#include "VyAudioCore/players/SndPlayerAsset.h"

#include <algorithm>
#include <limits>

#include "VyAudioCore/core/PlugInDesc.h"

namespace Vy::Audio::Core {
namespace {

using Stream = qm::core::filesys::Stream;

uint32_t SndPlayerAssetReadBE32(const uint8_t* p)
{
    // Each byte is widened before the shift, since a plain int could overflow into its sign bit at
    // 24.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t ReadBE24(const uint8_t* p)
{
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

// Reads bit fields most significant bit first, never past its bytes.
class BitReader {
public:
    BitReader(const uint8_t* data, size_t bytes) : mpData(data), mBits(bytes * 8) { }
    bool Read(unsigned count, uint32_t* value)
    {
        // The whole field is checked first, so a failed read moves neither the position nor the
        // output.
        if (mPosition + count > mBits)
            return false;
        uint32_t result = 0;
        for (unsigned i = 0; i < count; ++i, ++mPosition)
            result = (result << 1) | ((mpData[mPosition / 8] >> (7 - mPosition % 8)) & 1u);
        *value = result;
        return true;
    }
    size_t Position() const { return mPosition; }

private:
    const uint8_t* mpData;
    size_t mBits;
    size_t mPosition = 0;
};

// The smallest size of a chunk of each type, its head included.
uint32_t MinimumChunkSize(uint8_t type)
{
    // The least size for 'D' covers the 4-byte head and the 4-byte sample count after it. Zero
    // doubles as the mark of an unknown type, so callers must test for it before comparing sizes.
    switch (type) {
    case 'D':
        return 8;
    case 'H':
        return 12;
    case 'E':
    case 'U':
        return 4;
    default:
        return 0; // unknown type
    }
}

// The stream's context is an optional pointer to a uint32_t size limit; null means no limit.
uint32_t ChunkLimit(const void* context)
{
    return context ? *static_cast<const uint32_t*>(context) : std::numeric_limits<uint32_t>::max();
}

// Ends the stream with an empty last chunk, which is how both parsers answer a bad chunk head.
Stream::ParseReturnValue EndOfStream(unsigned int* length)
{
    *length = 0;
    return Stream::kParseLastChunk;
}

} // namespace

// Returns the header's length in bytes, or 0 on failure, in which case the output struct is left
// untouched. The length leaves out the optional 4-byte chunk head, so mpData, not asset plus
// length, marks where the header ends.
uint32_t SndPlayerReadAssetHeader(SndPlayerAssetHeader* header, const void* asset, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(asset);
    if (!bytes || size < 1)
        return 0;
    if (bytes[0] == K_SND_HEADER_CHUNK) {
        if (size < 4)
            return 0;
        const uint32_t chunkSize = ReadBE24(bytes + 1);
        if (chunkSize < 4)
            return 0;
        // Both values are at least 4 here, so the subtraction cannot wrap. Taking the smaller one
        // keeps the reads inside both the chunk and the buffer.
        size = std::min<size_t>(size, chunkSize) - 4;
        bytes += 4;
    }
    BitReader bits(bytes, size);
    uint32_t version = 0, codec = 0, channels = 0, rate = 0, storage = 0, loop = 0, count = 0;
    // These fields fill exactly 64 bits, and what follows comes in optional 32-bit words.
    if (!bits.Read(4, &version) || !bits.Read(4, &codec) || !bits.Read(6, &channels) ||
        !bits.Read(18, &rate) || !bits.Read(2, &storage) || !bits.Read(1, &loop) || !bits.Read(29, &count))
        return 0;
    uint32_t loopStart = 0xFFFFFFFFu, resident = 0, loopOffset = 0;
    if (loop && !bits.Read(32, &loopStart))
        return 0;
    if (storage == SNDSTORAGE_GIGASTREAM && !bits.Read(32, &resident))
        return 0;
    // The loop offset is present for a looped streamed asset, or for a gigastream whose loop
    // starts at or after the resident samples. With loop start 5000 and 4000 resident samples, all
    // three optional words are there and the header is 8 + 12 = 20 bytes; with loop start 3000 it
    // is 16.
    if (loop &&
        (storage == SNDSTORAGE_STREAMED ||
         (storage == SNDSTORAGE_GIGASTREAM && int32_t(loopStart) >= int32_t(resident))) &&
        !bits.Read(32, &loopOffset))
        return 0;
    if (rate == 0 || storage > SNDSTORAGE_GIGASTREAM)
        return 0;
    // Writing starts only after every check has passed.
    header->mFormatVersion = version;
    header->mCodecIndex = codec;
    // The 6-bit field stores the channel count less one, giving 1 to 64.
    header->mChannels = channels + 1;
    header->mSampleRate = float(rate);
    header->mStorageType = storage;
    header->mSampleCount = count;
    header->mLoopStart = loop ? int32_t(loopStart) : -1;
    header->mResidentSampleCount = resident;
    header->mLoopOffset = loopOffset;
    // The division is exact because the fields add up to whole 32-bit words.
    const uint32_t length = uint32_t(bits.Position() / 8);
    header->mpData = bytes + length;
    return length;
}

uint32_t SndPlayerDecoderIndexToGuid(int codecIndex)
{
    static const uint32_t guidLookup[10] = {0,
                                            0,
                                            FourCC("P6B0"),
                                            FourCC("VXm0"),
                                            FourCC("Xas1"),
                                            FourCC("VL31"),
                                            FourCC("L32P"),
                                            FourCC("L32S"),
                                            0,
                                            FourCC("Vsp0")};
    // The header's codec field is 4 bits wide, so indices 10 to 15 can arrive here. They give 0,
    // as do the empty slots in the table.
    return codecIndex >= 0 && codecIndex < 10 ? guidLookup[codecIndex] : 0;
}

// Fills the output only on success. The size counts the head, so adding it to the chunk's address
// gives the next chunk.
bool SndReadChunk(const void* chunk, size_t available, unsigned formatVersion, SndChunk* out)
{
    const uint8_t* p = static_cast<const uint8_t*>(chunk);
    if (!p)
        return false;
    SndChunk result;
    result.mpChunk = p;
    if (formatVersion == 0) {
        if (available < 8)
            return false;
        // Format 0 has no type byte, so its chunks are treated as 'D'. The top bit of the first
        // word marks the last chunk: 0x80000010 is a final chunk of 16 bytes.
        const uint32_t word = SndPlayerAssetReadBE32(p);
        result.mSize = word & 0x7FFFFFFFu;
        result.mbLast = (word >> 31) != 0;
        result.mType = 'D';
    } else {
        if (available < 4)
            return false;
        result.mType = p[0];
        result.mSize = ReadBE24(p + 1);
        const uint32_t minimum = MinimumChunkSize(result.mType);
        if (minimum == 0 || result.mSize < minimum)
            return false;
    }
    // The test against 8 matters for format 0, as format 1 has already met its minimum. It also
    // makes the sample count at offset 4 part of the chunk.
    if ((result.mType == 'D' && result.mSize < 8) || result.mSize > available)
        return false;
    if (result.mType == 'D')
        result.mSamples = SndPlayerAssetReadBE32(p + 4);
    *out = result;
    return true;
}

Stream::ParseReturnValue SndPlayerFormat1ChunkParser(void* data, unsigned int available, int, void* context,
                                                     Stream::ConsumerFilter, void*, unsigned int* length)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (available < 5)
        return Stream::kParseMoreData;
    const uint32_t minimum = MinimumChunkSize(p[0]);
    const uint32_t size = ReadBE24(p + 1);
    // The limit is tested before more data is asked for, so an oversized chunk ends the stream
    // instead of waiting for bytes.
    if (minimum == 0 || size < minimum || size > ChunkLimit(context))
        return EndOfStream(length);
    if (size > available)
        return Stream::kParseMoreData;
    *length = size;
    // An 'E' chunk is passed on with its own length and also closes the stream.
    return p[0] == 'E' ? Stream::kParseLastChunk : Stream::kParseChunk;
}

Stream::ParseReturnValue SndPlayerFormat0ChunkParser(void* data, unsigned int available, int, void* context,
                                                     Stream::ConsumerFilter, void*, unsigned int* length)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (available < 8)
        return Stream::kParseMoreData;
    const uint32_t word = SndPlayerAssetReadBE32(p);
    const uint32_t size = word & 0x7FFFFFFFu;
    // A size below 8 could not hold the two head words; zero would also make no progress through
    // the stream.
    if (size < 8 || size > ChunkLimit(context))
        return EndOfStream(length);
    if (size > available)
        return Stream::kParseMoreData;
    *length = size;
    return (word >> 31) ? Stream::kParseLastChunk : Stream::kParseChunk;
}

// Reads one variable-length integer and returns the bytes used, or 0 if the input is too short.
// The first byte gives the length. In the forms of up to four bytes the lowest bit is the sign,
// and a set sign means -magnitude - 1, so zero has a single encoding: 0x03 has magnitude 1 and
// gives -2.
int Unpack0::UnpackInt32(const void* data, size_t available, int32_t* value)
{
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (available < 1)
        return 0;
    int bytes = 1;
    uint32_t magnitude = 0, sign = 0;
    if (b[0] <= 0xBF) {
        magnitude = b[0] >> 1;
        sign = b[0] & 1u;
    } else if (b[0] <= 0xEF) {
        bytes = 2;
        if (available < 2)
            return 0;
        // Each longer form starts where the shorter one stops: one byte reaches magnitude 95, two
        // cover 96 to 6239, three 6240 to 399455. For example, C0 01 has magnitude 0 + 96 and sign
        // 1, giving -97. Changing an added constant or a first-byte bound breaks this chain.
        magnitude = ((((b[0] & 0x3Fu) << 8) | b[1]) >> 1) + 96;
        sign = b[1] & 1u;
    } else if (b[0] <= 0xFB) {
        bytes = 3;
        if (available < 3)
            return 0;
        magnitude = ((((b[0] & 0x0Fu) << 16) | (uint32_t(b[1]) << 8) | b[2]) >> 1) + 6240;
        sign = b[2] & 1u;
    } else if (b[0] <= 0xFE) {
        bytes = 4;
        if (available < 4)
            return 0;
        magnitude =
            ((((b[0] & 0x03u) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]) >> 1) + 399456;
        sign = b[3] & 1u;
    } else {
        // A first byte of 0xFF is followed by the plain 32-bit value, with no sign folding.
        if (available < 5)
            return 0;
        *value = int32_t(SndPlayerAssetReadBE32(b + 1));
        return 5;
    }
    *value = sign ? -int32_t(magnitude) - 1 : int32_t(magnitude);
    return bytes;
}

// Yields the next value of a delta-coded column made of runs. The running value carries over from
// run to run. False means the bytes ran out, and the reader should then be dropped.
bool PackedColumnReader::GetNextValue(int32_t* value)
{
    const auto readInt = [this](int32_t* out) {
        const int used = Unpack0::UnpackInt32(*mppCursor, size_t(mpEnd - *mppCursor), out);
        *mppCursor += used;
        return used > 0;
    };
    // Unsigned addition makes an overflowing sum wrap instead of being undefined.
    const auto add = [this](int32_t delta) { mValue = int32_t(uint32_t(mValue) + uint32_t(delta)); };
    if (mLeft == 0) {
        int32_t header = 0;
        if (!readInt(&header))
            return false;
        mbRepeat = header >= 0;
        // A header of 3 is a repeat run: one delta, then the same value 4 times. A header of -2 is
        // a run of 1 + 2 = 3 rows, each with its own delta; from 0, deltas 5, -1, 4 give 5, 4, 8.
        // The 64-bit count holds the extreme headers.
        mLeft = mbRepeat ? int64_t(header) + 1 : 1 - int64_t(header);
        if (mbRepeat) {
            int32_t delta = 0;
            if (!readInt(&delta))
                return false;
            add(delta);
        }
    }
    if (!mbRepeat) {
        int32_t delta = 0;
        if (!readInt(&delta))
            return false;
        add(delta);
    }
    --mLeft;
    *value = mValue;
    return true;
}

// Looks up sample position t. The first byte selects the layout: 0 has rows at offset 8, and 1
// stores the row offset and carries extra header bytes. The object is reset first, so nothing
// remains from an earlier lookup.
int SeekTableParser::Parse(const void* table, size_t size, int32_t t)
{
    *this = SeekTableParser();
    const uint8_t* p = static_cast<const uint8_t*>(table);
    if (!p || size < 1)
        return RESULT_ENDED;
    if (p[0] == 1)
        return ParseHeader1(table, size, t);
    if (p[0] != 0 || size < 8)
        return RESULT_ENDED;
    mDecoderParam = p[1] & 0x0F;
    mSectionFormat = p[1] >> 4;
    mPrerollLimit = uint16_t((p[2] << 8) | p[3]);
    return ParseSection(p, p + size, 8, SndPlayerAssetReadBE32(p + 4), t);
}

int SeekTableParser::ParseHeader1(const void* table, size_t size, int32_t t)
{
    const uint8_t* p = static_cast<const uint8_t*>(table);
    if (size < 12)
        return RESULT_ENDED;
    mDecoderParam = p[1] & 0x0F;
    mSectionFormat = p[1] >> 4;
    mPrerollLimit = uint16_t((p[2] << 8) | p[3]);
    mpHeader = p + 12;
    mHeaderBytes = size - 12;
    return ParseSection(p, p + size, SndPlayerAssetReadBE32(p + 4), SndPlayerAssetReadBE32(p + 8), t);
}

int SeekTableParser::ParseSection(const uint8_t* table, const uint8_t* end, size_t sectionOffset,
                                  size_t blockOffset, int32_t t)
{
    const size_t size = size_t(end - table);
    mpTableEnd = end;
    // Offset 0 means the table embeds no chunk data. An offset beyond the table is treated the
    // same way, and rows then yield only stream offsets.
    mpBlock = blockOffset != 0 && blockOffset <= size ? table + blockOffset : nullptr;
    if (mSectionFormat > 1)
        return RESULT_ENDED; // no rows to read: only the header fields are set
    if (sectionOffset > size) {
        mpHeader = nullptr;
        mHeaderBytes = 0;
        mDecoderParam = 0;
        return RESULT_ENDED;
    }
    return mSectionFormat == 0 ? ParseChunkSection0(table + sectionOffset, end, t)
                               : ParseChunkSection1(table + sectionOffset, end, t);
}

int SeekTableParser::ParseChunkSection0(const uint8_t* section, const uint8_t* end, int32_t t)
{
    const uint8_t* cursor = section;
    return Walk(
        t,
        [&](Row* row, int64_t* repeats) {
            *repeats = 0; // fixed rows are each read whole
            if (end - cursor < 16)
                return false;
            // A field with its top bit set turns negative here; in the two sizes or the sample
            // count that makes Walk stop.
            row->mStreamBytes = int32_t(SndPlayerAssetReadBE32(cursor));
            row->mBlockBytes = int32_t(SndPlayerAssetReadBE32(cursor + 4));
            row->mSamples = int32_t(SndPlayerAssetReadBE32(cursor + 8));
            row->mFlag = int32_t(SndPlayerAssetReadBE32(cursor + 12));
            cursor += 16;
            return true;
        },
        [](int64_t) {});
}

int SeekTableParser::ParseChunkSection1(const uint8_t* section, const uint8_t* end, int32_t t)
{
    // The four columns are interleaved in one byte sequence and share this cursor, each taking
    // bytes when its run needs them. The readers point at this local, so they must not outlive the
    // call.
    const uint8_t* cursor = section;
    PackedColumnReader columns[4];
    for (PackedColumnReader& column : columns) {
        column.mppCursor = &cursor;
        column.mpEnd = end;
    }
    return Walk(
        t,
        [&](Row* row, int64_t* repeats) {
            // The order of these calls is part of the format: whichever column reads first takes
            // the next bytes. The && chain keeps the order fixed.
            if (!(columns[0].GetNextValue(&row->mStreamBytes) && columns[1].GetNextValue(&row->mBlockBytes) &&
                  columns[2].GetNextValue(&row->mSamples) && columns[3].GetNextValue(&row->mFlag)))
                return false;
            // While every column is inside a repeat run, the rows that follow are this row again.
            *repeats = INT64_MAX;
            for (const PackedColumnReader& column : columns)
                *repeats = std::min(*repeats, column.mbRepeat ? column.mLeft : 0);
            return true;
        },
        [&](int64_t rows) {
            // Lowering the counts is enough, since a repeat run does not change its value. The
            // step is at most the smallest count, so none drops below zero.
            for (PackedColumnReader& column : columns)
                column.mLeft -= rows;
        });
}

namespace {

// How many copies of the row just walked can be stepped over at once, with only the running
// sums moving: none of them holds the preroll start, ends the search or takes a sum past 32
// bits. `start` is where the first copy would begin, `repeats` how many copies follow. A flagged
// row becomes the result each time, so its last copy is always left to be walked.
int64_t CopiesToStepOver(int64_t start, int64_t streamOffset, int64_t blockOffset, int64_t samples,
                         int64_t streamBytes, int64_t blockBytes, bool flagged, int64_t wanted, int32_t t,
                         int64_t repeats)
{
    int64_t copies = flagged ? repeats - 1 : repeats;
    const auto within = [&copies](int64_t room, int64_t step) {
        // A zero step sets no bound and must not reach the division.
        if (step > 0)
            copies = std::min(copies, room / step);
    };
    // An unflagged run stops at the copy holding the wanted position, or the one holding t once
    // that is passed. With start 1000, 1000 samples per row and wanted 5500, 4 copies are skipped
    // and the row at 5000 is walked. Flagged copies may run up to t, as a later one replaces the
    // earlier result anyway.
    if (samples > 0)
        within((flagged || start > wanted ? int64_t(t) : wanted) - start, samples);
    within(INT32_MAX - start, samples);
    within(INT32_MAX - streamOffset, streamBytes);
    within(INT32_MAX - blockOffset, blockBytes);
    return std::max<int64_t>(copies, 0);
}

} // namespace

// Finds where decoding must begin to reach t: the row holding t less the preroll limit, or a later
// flagged row up to the one holding t. With t 5000, limit 1000 and unflagged rows of 1500 samples,
// wanted is 4000, so the row at 3000 is chosen with preroll 1000 and skip 1000. If the row at 4500
// is flagged, it wins with preroll 500 and skip 0.
template <class NextRow, class SkipRows>
int SeekTableParser::Walk(int32_t t, NextRow next, SkipRows skip)
{
    const int32_t limit = mPrerollLimit;
    const int64_t wanted = std::max<int64_t>(0, int64_t(t) - limit);
    int64_t start = 0, streamOffset = 0, blockOffset = 0;
    Row row{};
    int64_t repeats = 0;
    // Rows with negative sizes, or sums beyond 32 bits, end the table like its end marker.
    while (next(&row, &repeats) && row.mSamples >= 0 && row.mStreamBytes >= 0 && row.mBlockBytes >= 0) {
        const int64_t end = start + row.mSamples;
        if ((start <= wanted && wanted < end) || row.mFlag == 1) {
            mpChunkData = nullptr;
            // Embedded data is offered only if the row's bytes lie wholly inside the table.
            if (row.mBlockBytes != 0 && mpBlock && blockOffset + row.mBlockBytes <= mpTableEnd - mpBlock)
                mpChunkData = mpBlock + blockOffset;
            mChunkStart = int32_t(start);
            mPreroll = int32_t(std::min<int64_t>(int64_t(t) - start, limit));
            mSkip = int32_t(int64_t(t) - start - mPreroll);
            mStreamOffset = int32_t(streamOffset);
            mbReset = row.mFlag == 1;
        }
        // Tested after the result is recorded, because the row holding t may itself be the
        // starting row.
        if (t < end)
            return RESULT_FOUND;
        start = end;
        streamOffset += row.mStreamBytes;
        blockOffset += row.mBlockBytes;
        // Keeps the running sums within the 32-bit fields they are stored in.
        if (start > INT32_MAX || streamOffset > INT32_MAX || blockOffset > INT32_MAX)
            break;
        // A run of copies of one row is stepped over in one go: a packed run can repeat a row
        // two billion times in a few bytes, and walking each copy would stall the caller.
        if (repeats > 0) {
            const int64_t copies =
                CopiesToStepOver(start, streamOffset, blockOffset, row.mSamples, row.mStreamBytes,
                                 row.mBlockBytes, row.mFlag == 1, wanted, t, repeats);
            skip(copies);
            start += copies * row.mSamples;
            streamOffset += copies * row.mStreamBytes;
            blockOffset += copies * row.mBlockBytes;
        }
    }
    // The table ended before t, so a starting row recorded on the way is withdrawn.
    mpHeader = nullptr;
    mHeaderBytes = 0;
    mpChunkData = nullptr;
    mChunkStart = 0;
    mSkip = 0;
    mStreamOffset = 0;
    mDecoderParam = 0;
    return RESULT_ENDED;
}

} // namespace Vy::Audio::Core
