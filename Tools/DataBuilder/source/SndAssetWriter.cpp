/*
 * Builds sound assets and their seek tables. WriteSndAsset cuts float channels into chunks,
 * encodes them and hands them to WriteCodedSndAsset, which also takes chunks already coded; that
 * adds chunk heads and the bit-packed header and divides the bytes between a memory part and a
 * stream part. The chunk sizes it records in the asset become rows through SndAssetSeekRows, and
 * WriteSeekTable stores rows either as fixed 16-byte records or as packed runs.
 */
#include "DataBuilder/SndAssetWriter.h"

#include <algorithm>

#include "DataBuilder/BitWriter.h"
#include "DataBuilder/ByteWriter.h"
#include "DataBuilder/XasEncoder.h"
#include "WriteError.h"

namespace DataBuilder {
namespace {

constexpr unsigned K_XAS_CODEC = 4;
constexpr uint32_t K_MAX_CHUNK = 0xFFFFFF; // a version-1 chunk's 24-bit size

struct Chunk {
    // Index of the chunk's first sample in the whole asset, which the loop start is matched
    // against.
    uint32_t start;
    uint32_t samples;
    std::vector<uint8_t> bytes; // head and frames
};

// A column's values as runs: a repeat run (header >= 0) of equal values or a delta run
// (header < 0) of at least two values.
struct Run {
    int32_t header;
    std::vector<int32_t> deltas; // one for a repeat run, one per value for a delta run
};

// Splits a column greedily into runs, each delta counted from the value before it and the first
// from 0. For example 5, 5, 5, 7, 9 gives a repeat run with header 2 and delta 5, then a delta run
// with header -1 and deltas 2, 2.
std::vector<Run> ColumnRuns(const std::vector<int32_t>& values)
{
    std::vector<Run> runs;
    int32_t previous = 0;
    size_t i = 0;
    const auto sameRun = [&](size_t at) {
        size_t n = 1;
        while (at + n < values.size() && values[at + n] == values[at])
            ++n;
        return n;
    };
    while (i < values.size()) {
        size_t repeat = sameRun(i);
        size_t deltaEnd = i;
        // A delta run stops short of the next pair of equal values, which starts a repeat run of
        // its own.
        while (deltaEnd < values.size() && sameRun(deltaEnd) == 1)
            ++deltaEnd;
        // A lone value cannot form a delta run, so it becomes a repeat run with header 0.
        if (repeat >= 2 || deltaEnd - i < 2) {
            repeat = std::max<size_t>(repeat, 1);
            // Subtracting as unsigned lets a difference too large for 32 bits wrap instead of
            // overflowing.
            runs.push_back({int32_t(repeat - 1), {int32_t(uint32_t(values[i]) - uint32_t(previous))}});
            previous = values[i];
            i += repeat;
            continue;
        }
        // The header of n values is 1 - n, so two values give -1 and the header is never 0 or
        // above.
        Run run{int32_t(1 - int64_t(deltaEnd - i)), {}};
        for (size_t k = i; k < deltaEnd; ++k) {
            run.deltas.push_back(int32_t(uint32_t(values[k]) - uint32_t(previous)));
            previous = values[k];
        }
        runs.push_back(run);
        i = deltaEnd;
    }
    return runs;
}

} // namespace

// Writes a signed value in one to five bytes, small magnitudes shortest, with the sign in the
// lowest bit of the shorter forms. The first byte gives the length: up to 0xBF one byte, 0xC0 to
// 0xEF two, 0xF0 to 0xFB three, 0xFC to 0xFE four, 0xFF five. Each length starts where the shorter
// one ends, so 100 is stored as (100 - 96) * 2 = 8, bytes C0 08.
void PutPackedInt32(std::vector<uint8_t>* bytes, int32_t value)
{
    const bool negative = value < 0;
    // Negative values count from -1, so -1 has magnitude 0 and becomes the byte 1. The 64-bit step
    // keeps the lowest int32 from overflowing.
    const uint32_t magnitude = negative ? uint32_t(-(int64_t(value) + 1)) : uint32_t(value);
    const uint32_t sign = negative ? 1u : 0u;
    if (magnitude < 96) {
        bytes->push_back(uint8_t((magnitude << 1) | sign));
    } else if (magnitude < 6240) {
        const uint32_t x = ((magnitude - 96) << 1) | sign;
        bytes->insert(bytes->end(), {uint8_t(0xC0 | (x >> 8)), uint8_t(x)});
    } else if (magnitude < 399456) {
        const uint32_t x = ((magnitude - 6240) << 1) | sign;
        bytes->insert(bytes->end(), {uint8_t(0xF0 | (x >> 16)), uint8_t(x >> 8), uint8_t(x)});
    } else if (magnitude - 399456 < 0x1800000u) {
        const uint32_t x = ((magnitude - 399456) << 1) | sign;
        bytes->insert(bytes->end(),
                      {uint8_t(0xFC | (x >> 24)), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
    } else {
        // The full value follows 0xFF as it is, with no offset and no separate sign bit.
        const uint32_t x = uint32_t(value);
        bytes->insert(bytes->end(), {0xFF, uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)});
    }
}

// The fixed fields take 64 bits and each optional one 32, so the header is 8 to 20 bytes long. The
// caller must have checked the ranges; a negative loopStart means no loop.
std::vector<uint8_t> SndAssetHeader(unsigned formatVersion, unsigned codecIndex, unsigned channels,
                                    uint32_t sampleRate, unsigned storageType, int32_t loopStart,
                                    uint32_t sampleCount, uint32_t residentSamples, uint32_t loopOffset)
{
    BitWriter bits;
    const bool loops = loopStart >= 0;
    bits.Put(formatVersion, 4);
    bits.Put(codecIndex, 4);
    // Stored less one, so that 64 channels fit in 6 bits.
    bits.Put(channels - 1, 6);
    bits.Put(sampleRate, 18);
    bits.Put(storageType, 2);
    bits.Put(loops ? 1 : 0, 1);
    bits.Put(sampleCount, 29);
    if (loops)
        bits.Put(uint32_t(loopStart), 32);
    if (storageType == 2)
        bits.Put(residentSamples, 32);
    // The offset is present only when the loop starts in streamed data; for storage type 2 that
    // means at or after the end of the resident samples.
    if (loops && (storageType == 1 || (storageType == 2 && loopStart >= int32_t(residentSamples))))
        bits.Put(loopOffset, 32);
    return bits.mBytes;
}

bool WriteSndAsset(const std::vector<std::vector<float>>& channels, const SndAssetRecipe& recipe,
                   SndAsset* asset, std::string* error, std::vector<std::vector<float>>* reconstructed)
{
    if (channels.empty() || channels.size() > 64)
        return Fail(error, "an asset has 1 to 64 channels");
    const size_t count = channels[0].size();
    for (const std::vector<float>& channel : channels)
        if (channel.size() != count)
            return Fail(error, "the channels differ in length");
    // The header holds the count in 29 bits.
    if (count == 0 || count >= (size_t(1) << 29))
        return Fail(error, "the sample count is 1 to 2^29 - 1");
    if (recipe.formatVersion > 1 || recipe.storageType > 2)
        return Fail(error, "unknown format version or storage type");
    if (recipe.sampleRate < 1 || recipe.sampleRate >= (1u << 18))
        return Fail(error, "the sample rate is 1 to 262143 Hz");
    // -1 stands for no loop.
    if (recipe.loopStart < -1 || recipe.loopStart >= int64_t(count))
        return Fail(error, "the loop start lies outside the sample");
    if (recipe.chunkSamples < K_XAS_SAMPLES || recipe.chunkSamples % K_XAS_SAMPLES != 0)
        return Fail(error, "chunks hold whole frames of 128 samples");
    // The size of a full chunk: an 8-byte head and one coded frame per channel for each 128
    // samples. Checking it here refuses a bad recipe before any encoding.
    const uint64_t chunkBytes =
        8 + uint64_t(recipe.chunkSamples / K_XAS_SAMPLES) * K_XAS_BYTES * channels.size();
    if (chunkBytes > K_MAX_CHUNK)
        return Fail(error, "a chunk would pass 16 MB");

    // Chunks of chunkSamples, split at the loop start so that the loop begins a chunk.
    std::vector<CodedChunk> chunks;
    if (reconstructed)
        reconstructed->assign(channels.size(), std::vector<float>(count));
    for (uint32_t start = 0; start < count;) {
        uint32_t end = uint32_t(std::min<size_t>(count, size_t(start) + recipe.chunkSamples));
        // With 4000 samples, chunks of 1280 and a loop at 2000, the chunks start at 0, 1280, 2000
        // and 3280. A loop already on a chunk's start needs no cut.
        if (recipe.loopStart > int32_t(start) && recipe.loopStart < int32_t(end))
            end = uint32_t(recipe.loopStart);
        std::vector<std::vector<float>> decoded;
        chunks.push_back({end - start, EncodeXas(channels, start, end - start, &decoded)});
        if (reconstructed)
            for (size_t c = 0; c < channels.size(); ++c)
                std::copy(decoded[c].begin(), decoded[c].end(), (*reconstructed)[c].begin() + start);
        start = end;
    }
    return WriteCodedSndAsset(chunks, K_XAS_CODEC, unsigned(channels.size()), recipe, asset, error);
}

bool WriteCodedSndAsset(const std::vector<CodedChunk>& coded, unsigned codecIndex, unsigned channelCount,
                        const SndAssetRecipe& recipe, SndAsset* asset, std::string* error)
{
    if (channelCount < 1 || channelCount > 64 || codecIndex > 15)
        return Fail(error, "an asset has 1 to 64 channels and a codec index up to 15");
    if (recipe.formatVersion > 1 || recipe.storageType > 2)
        return Fail(error, "unknown format version or storage type");
    if (recipe.sampleRate < 1 || recipe.sampleRate >= (1u << 18))
        return Fail(error, "the sample rate is 1 to 262143 Hz");
    uint64_t count = 0;
    std::vector<Chunk> chunks;
    for (const CodedChunk& chunk : coded) {
        // Refusing empty chunks also keeps the starts distinct, so a loop start can match only one
        // chunk.
        if (chunk.samples == 0)
            return Fail(error, "a chunk yields no samples");
        if (8 + uint64_t(chunk.frames.size()) > K_MAX_CHUNK)
            return Fail(error, "a chunk would pass 16 MB");
        ByteWriter bytes;
        // The limit above leaves the top byte of the size 0, which frees it for a tag or an end
        // flag later.
        bytes.PutU32BE(uint32_t(8 + chunk.frames.size())); // version 1 rewrites the first byte as 'D'
        bytes.PutU32BE(chunk.samples);
        bytes.PutBytes(chunk.frames.data(), chunk.frames.size());
        chunks.push_back({uint32_t(count), chunk.samples, bytes.Bytes()});
        count += chunk.samples;
    }
    if (count == 0 || count >= (uint64_t(1) << 29))
        return Fail(error, "the sample count is 1 to 2^29 - 1");
    const bool loops = recipe.loopStart >= 0;
    size_t loopChunk = 0;
    bool loopFound = !loops;
    for (size_t i = 0; i < chunks.size(); ++i)
        if (loops && chunks[i].start == uint32_t(recipe.loopStart)) {
            loopChunk = i;
            loopFound = true;
        }
    // A start below -1 does not count as a loop, so the search lets it pass and it is caught here.
    if (recipe.loopStart < -1 || !loopFound)
        return Fail(error, "the loop start is not the first sample of a chunk");
    // For storage type 2 the first chunk alone is resident. The count check above ensures that
    // there is one.
    const uint32_t resident = recipe.storageType == 2 ? chunks[0].samples : 0;

    *asset = SndAsset();
    asset->sampleCount = uint32_t(count);
    for (const Chunk& chunk : chunks)
        asset->chunks.push_back({int32_t(chunk.bytes.size()), 0, int32_t(chunk.samples), 0});

    if (recipe.formatVersion == 1) {
        // The loop offset counts from the 'H' chunk, whose length the offset field itself decides;
        // a gigastream's counts from its stream part, the chunks after the first.
        const bool giga = recipe.storageType == 2;
        // The offset's value does not change the header's length, so a header built with offset 0
        // gives the size needed to work out the real one.
        const std::vector<uint8_t> probe =
            SndAssetHeader(1, codecIndex, channelCount, recipe.sampleRate, recipe.storageType,
                           recipe.loopStart, uint32_t(count), resident, 0);
        const uint32_t headerChunk = uint32_t(4 + probe.size());
        uint32_t loopOffset = giga ? 0 : headerChunk;
        // With storage type 1 a looped header is 16 bytes and its chunk 20, so two earlier chunks
        // of 1000 bytes put the loop at 2020.
        for (size_t i = giga ? 1 : 0; i < loopChunk; ++i)
            loopOffset += uint32_t(chunks[i].bytes.size());
        asset->header = SndAssetHeader(1, codecIndex, channelCount, recipe.sampleRate, recipe.storageType,
                                       recipe.loopStart, uint32_t(count), resident, loops ? loopOffset : 0);
        asset->headerChunkBytes = headerChunk;
        ByteWriter memory;
        // The tag takes the top byte and the chunk's length, these four bytes included, the lower
        // three.
        memory.PutU32BE(('H' << 24) | headerChunk);
        memory.PutBytes(asset->header.data(), asset->header.size());
        ByteWriter stream;
        for (size_t i = 0; i < chunks.size(); ++i) {
            chunks[i].bytes[0] = 'D';
            ByteWriter& part = giga && i > 0 ? stream : memory;
            part.PutBytes(chunks[i].bytes.data(), chunks[i].bytes.size());
        }
        (giga ? stream : memory).PutU32BE(('E' << 24) | 4);
        // The stream stays empty unless the storage type is 2; then it holds the later chunks and
        // the end mark.
        asset->memory = memory.Bytes();
        asset->stream = stream.Bytes();
        return true;
    }

    // Version 0: the memory part and the stream part.
    const size_t firstStreamed = recipe.storageType == 0 ? chunks.size() : recipe.storageType == 2 ? 1 : 0;
    // Counts from the start of the stream part, so it stays 0 when the loop starts in memory.
    uint32_t loopOffset = 0;
    for (size_t i = firstStreamed; i < loopChunk; ++i)
        loopOffset += uint32_t(chunks[i].bytes.size());
    asset->header = SndAssetHeader(0, codecIndex, channelCount, recipe.sampleRate, recipe.storageType,
                                   recipe.loopStart, uint32_t(count), resident, loopOffset);
    ByteWriter memory;
    memory.PutBytes(asset->header.data(), asset->header.size());
    ByteWriter stream;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const bool inMemory = i < firstStreamed;
        // Each part has its own last chunk, so with storage type 2 the first chunk is flagged as
        // well as the final one.
        const bool last = inMemory ? i + 1 == firstStreamed : i + 1 == chunks.size();
        // The top bit of the size flags the end; the size itself needs only the lower 24 bits.
        if (last)
            chunks[i].bytes[0] |= 0x80;
        ByteWriter& part = inMemory ? memory : stream;
        part.PutBytes(chunks[i].bytes.data(), chunks[i].bytes.size());
    }
    asset->memory = memory.Bytes();
    asset->stream = stream.Bytes();
    return true;
}

std::vector<SeekRow> SndAssetSeekRows(const SndAsset& asset, unsigned formatVersion, bool fromFileStart)
{
    std::vector<SeekRow> rows;
    // Offsets counted from the file's start must first pass the header chunk, so it gets a row
    // with bytes but no samples.
    if (formatVersion == 1 && fromFileStart)
        rows.push_back({int32_t(asset.headerChunkBytes), 0, 0, 0});
    rows.insert(rows.end(), asset.chunks.begin(), asset.chunks.end());
    return rows;
}

std::vector<uint8_t> WriteSeekTable(const std::vector<SeekRow>& rows, const SeekTableRecipe& recipe)
{
    std::vector<SeekRow> all = rows;
    // The -1 row closes the table in both section formats.
    all.push_back({0, 0, -1, 0});
    std::vector<uint8_t> section;
    if (recipe.sectionFormat == 0) {
        ByteWriter fixed;
        for (const SeekRow& row : all) {
            fixed.PutU32BE(uint32_t(row.mStreamBytes));
            fixed.PutU32BE(uint32_t(row.mBlockBytes));
            fixed.PutU32BE(uint32_t(row.mSamples));
            fixed.PutU32BE(uint32_t(row.mFlag));
        }
        section = fixed.Bytes();
    } else {
        // The readers of the four columns take turns, each reading a run header (and a repeat
        // run's delta) when its run is used up and a delta per value of a delta run.
        std::vector<int32_t> columns[4];
        for (const SeekRow& row : all) {
            columns[0].push_back(row.mStreamBytes);
            columns[1].push_back(row.mBlockBytes);
            columns[2].push_back(row.mSamples);
            columns[3].push_back(row.mFlag);
        }
        std::vector<Run> runs[4];
        size_t runIndex[4] = {};
        int64_t left[4] = {};
        size_t deltaIndex[4] = {};
        for (int c = 0; c < 4; ++c)
            runs[c] = ColumnRuns(columns[c]);
        for (size_t r = 0; r < all.size(); ++r)
            for (int c = 0; c < 4; ++c) {
                // Rows of (1000, 0, 1280, 0) twice and the closing row give the first column
                // header 1 with delta 1000, then header 0 with delta -1000. The second column
                // needs only header 2 with delta 0, written during the first row.
                if (left[c] == 0) {
                    const Run& run = runs[c][runIndex[c]++];
                    PutPackedInt32(&section, run.header);
                    // Header 2 stands for three values, header -1 for two.
                    left[c] = run.header >= 0 ? int64_t(run.header) + 1 : 1 - int64_t(run.header);
                    deltaIndex[c] = 0;
                    if (run.header >= 0)
                        PutPackedInt32(&section, run.deltas[0]);
                }
                // The index has already moved past the current run, hence the - 1.
                const Run& current = runs[c][runIndex[c] - 1];
                if (current.header < 0)
                    PutPackedInt32(&section, current.deltas[deltaIndex[c]++]);
                --left[c];
            }
    }

    ByteWriter out;
    out.PutU8(uint8_t(recipe.version));
    // The section format takes the upper four bits and the decoder parameter the lower four.
    out.PutU8(uint8_t((recipe.sectionFormat << 4) | (recipe.decoderParameter & 0x0F)));
    out.PutU16BE(recipe.prerollLimit);
    // Both versions start with four bytes and the block offset; version 1 adds its header size
    // before that offset and the header copy after it.
    const uint32_t headerBytes = recipe.version == 1 ? uint32_t(12 + recipe.headerCopy.size()) : 8;
    // Offset 0 means no block. With an 8-byte header and a 40-byte section the block starts at 48.
    const uint32_t blockOffset = recipe.chunkDataBlock.empty() ? 0 : uint32_t(headerBytes + section.size());
    if (recipe.version == 1) {
        out.PutU32BE(headerBytes);
        out.PutU32BE(blockOffset);
        out.PutBytes(recipe.headerCopy.data(), recipe.headerCopy.size());
    } else {
        out.PutU32BE(blockOffset);
    }
    out.PutBytes(section.data(), section.size());
    out.PutBytes(recipe.chunkDataBlock.data(), recipe.chunkDataBlock.size());
    return out.Bytes();
}

} // namespace DataBuilder
