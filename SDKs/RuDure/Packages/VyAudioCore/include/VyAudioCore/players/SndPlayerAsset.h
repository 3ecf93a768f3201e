#pragma once
// The sound asset format the stream player plays, and its seek tables.
//
// An asset is a bit-packed header (8 to 20 bytes, most significant bit first: version 4 bits,
// codec index 4, channels - 1 6, sample rate 18, storage type 2, loop flag 1, sample count 29,
// then 32-bit loop start, resident sample count and loop offset when present) followed by data
// chunks, each of which a decoder takes as one feed entry.
//   Version 1: typed chunks with a 4-byte head (type 'H', 'D', 'E' or 'U', then a 24-bit
//   big-endian size that includes the head). 'H' holds the header, 'D' a 32-bit sample count
//   and the codec data, 'E' ends the asset, 'U' is skipped.
//   Version 0: untyped chunks with an 8-byte head: bit 31 marks the last chunk, bits 0 to 30 the
//   size including the head, then the 32-bit sample count.
// Storage types: 0 resident (all in memory), 1 streamed from a file, 2 gigastream (the first
// data chunk in memory, the rest streamed).
//
// A seek table (a separate block) lists the chunks with their stream bytes, chunk-data-block
// bytes, samples and a restart flag, as fixed 16-byte rows or as run-length and delta coded
// columns of variable-length integers; a search finds the chunk to start at for a wanted sample,
// playing up to the table's preroll limit before it.
//
// Every reader here is bounded by the bytes it is given: a header, chunk or table that does not
// fit them, or whose sizes contradict themselves, is refused rather than read past.

#include <cstddef>
#include <cstdint>

#include "qmfilesystem/Stream.h"

namespace Vy::Audio::Core {

struct SndPlayerAssetHeader {
    uint32_t mFormatVersion = 0;
    uint32_t mChannels = 0; // 1 to 64
    float mSampleRate = 0.0f;
    uint32_t mSampleCount = 0;
    int32_t mLoopStart = -1; // -1: no loop
    uint32_t mCodecIndex = 0;
    uint32_t mStorageType = 0;
    uint32_t mResidentSampleCount = 0;
    uint32_t mLoopOffset = 0;
    const uint8_t* mpData = nullptr; // the first byte after the header
};

enum SndStorageType : uint32_t {
    SNDSTORAGE_RESIDENT = 0,
    SNDSTORAGE_STREAMED = 1,
    SNDSTORAGE_GIGASTREAM = 2,
};

// The first byte of an 'H' chunk; an in-memory asset begins with it, a file path does not.
inline constexpr uint8_t K_SND_HEADER_CHUNK = 'H';

// Fills the header from the asset (stepping over an 'H' chunk's head when the asset starts with
// one) and returns the header's length in bytes (8 to 20, a skipped chunk head not counted).
// Returns 0 when the header does not lie within `size` bytes (or within its 'H' chunk), or names
// a sample rate of 0 or storage type 3, which cannot be played.
uint32_t SndPlayerReadAssetHeader(SndPlayerAssetHeader* header, const void* asset, size_t size);

// The decoder id of a codec index; 0 (no decoder) for indices without one and for 10 and above.
uint32_t SndPlayerDecoderIndexToGuid(int codecIndex);

// One chunk as the players see it.
struct SndChunk {
    const uint8_t* mpChunk = nullptr;
    uint32_t mSize = 0; // including the head
    uint8_t mType = 0; // 'D', 'E', 'H' or 'U'; version-0 chunks read as 'D'
    bool mbLast = false; // version 0: the stream's last chunk
    uint32_t mSamples = 0; // data chunks
    const uint8_t* Data() const { return mpChunk + 8; }
    uint32_t DataBytes() const { return mSize - 8; }
};

// Reads the chunk at `chunk` in the version's framing. False when fewer than `available` bytes
// hold it, its type is unknown, or its size is below its own head (8 bytes for data chunks, 4
// for the others, the header's 8 after the head for 'H').
bool SndReadChunk(const void* chunk, size_t available, unsigned formatVersion, SndChunk* out);

// The chunk parsers handed to a file stream for versions 1 and 0. `context` may point to a
// uint32_t holding the largest chunk the stream's buffer can complete (null: no limit). A chunk
// that is malformed or larger than that ends the file request (result 2, length 0).
qm::core::filesys::Stream::ParseReturnValue
SndPlayerFormat1ChunkParser(void* data, unsigned int available, int requestId, void* context,
                            qm::core::filesys::Stream::ConsumerFilter filter, void* filterContext,
                            unsigned int* length);
qm::core::filesys::Stream::ParseReturnValue
SndPlayerFormat0ChunkParser(void* data, unsigned int available, int requestId, void* context,
                            qm::core::filesys::Stream::ConsumerFilter filter, void* filterContext,
                            unsigned int* length);

struct Unpack0 {
    // Decodes one variable-length signed integer (1 to 5 bytes) into `value`; returns the bytes
    // used, or 0 when fewer than that are available (value untouched).
    static int UnpackInt32(const void* data, size_t available, int32_t* value);
};

// One column of a packed seek-table section; the four columns of a section share one cursor.
struct PackedColumnReader {
    // The column's next value; false when the section's bytes end first.
    bool GetNextValue(int32_t* value);

    const uint8_t** mppCursor = nullptr;
    const uint8_t* mpEnd = nullptr;
    int32_t mValue = 0;
    int64_t mLeft = 0; // values left in the current run
    bool mbRepeat = false;
};

struct SeekTableParser {
    enum Result { RESULT_FOUND = 0, RESULT_ENDED = 1 };

    // Searches the table (`size` bytes) for the chunk to start at for sample t (at least 1).
    int Parse(const void* table, size_t size, int32_t t);
    int ParseHeader1(const void* table, size_t size, int32_t t);
    int ParseChunkSection0(const uint8_t* section, const uint8_t* end, int32_t t);
    int ParseChunkSection1(const uint8_t* section, const uint8_t* end, int32_t t);

    const uint8_t* mpHeader = nullptr; // a version-1 table's copy of the asset header
    size_t mHeaderBytes = 0; // bytes from mpHeader to the table's end
    const uint8_t* mpChunkData = nullptr; // the found chunk's entry in the chunk data block
    int32_t mChunkStart = 0;
    int32_t mSkip = 0;
    int32_t mPreroll = 0;
    int32_t mStreamOffset = 0;
    uint8_t mDecoderParam = 0;
    uint16_t mPrerollLimit = 0;
    bool mbReset = false;

private:
    struct Row {
        int32_t mStreamBytes;
        int32_t mBlockBytes;
        int32_t mSamples;
        int32_t mFlag;
    };
    // The row walk both section formats share. `next` reads one row (false at the bytes' end) and
    // says how many copies of it follow; `skip` consumes that many copies unread.
    template <class NextRow, class SkipRows>
    int Walk(int32_t t, NextRow next, SkipRows skip);
    int ParseSection(const uint8_t* table, const uint8_t* end, size_t sectionOffset, size_t blockOffset,
                     int32_t t);

    const uint8_t* mpBlock = nullptr;
    const uint8_t* mpTableEnd = nullptr;
    uint8_t mSectionFormat = 0;
};

} // namespace Vy::Audio::Core
