#pragma once
// Writes sound assets for the audio engine's stream player, and their seek tables.
//
// An asset is a bit-packed header followed by data chunks of XAS frames (see XasEncoder.h); each
// chunk starts its frames afresh, so the loop start always falls on a chunk boundary.
//   Version 1: one byte stream of typed chunks: 'H' (the header), 'D' chunks (32-bit sample
//   count, then the frames), 'E'. The same bytes serve a sound held in memory and one streamed
//   from its file. A gigastream splits them after its first 'D' chunk: the memory part, then the
//   stream part (the other 'D' chunks and the 'E'), so the two one after the other are the whole
//   asset.
//   Version 0: the header and the chunks that stay in memory form the memory part; the chunks to
//   stream form the stream part, which a file holds at a byte offset of the caller's choosing.
//   Chunks have an 8-byte head (bit 31 marks the last chunk of a part).
// Storage: resident (every chunk in memory), streamed (every chunk streamed; the memory part of a
// version-0 asset is its header alone) or gigastream (the first chunk in memory, the rest
// streamed).
//
// A seek table lists the chunks of a stream with their byte sizes and sample counts, as fixed
// 16-byte rows or as packed run-length and delta coded columns, ending with a row of -1 samples.
// Stream offsets count from the stream's start: the 'H' chunk of a version-1 asset streamed from
// its file (its rows begin with the header chunk's, of 0 samples), the first data chunk of a
// sound played from memory or of a version-0 stream part.

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder {

struct SndAssetRecipe {
    unsigned formatVersion = 1; // 0 or 1
    unsigned storageType = 0; // 0 resident, 1 streamed, 2 gigastream
    uint32_t sampleRate = 22050; // 1 to 262143
    int32_t loopStart = -1; // the sample the loop returns to; -1 without loop
    uint32_t chunkSamples = 2048; // samples per data chunk, a multiple of 128
};

struct SeekRow {
    int32_t mStreamBytes = 0;
    int32_t mBlockBytes = 0;
    int32_t mSamples = 0;
    int32_t mFlag = 0;
};

struct SndAsset {
    // Version 1: the whole asset, or a gigastream's 'H' chunk and first 'D' chunk; version 0: the
    // header and the resident chunks.
    std::vector<uint8_t> memory;
    // The part to stream: version 0, unless resident; a version-1 gigastream's later chunks.
    std::vector<uint8_t> stream;
    std::vector<uint8_t> header; // the bit-packed header alone
    // One row per data chunk, in order, with its byte size.
    std::vector<SeekRow> chunks;
    uint32_t headerChunkBytes = 0; // version 1: size of the 'H' chunk
    uint32_t sampleCount = 0;
};

// The bit-packed header's bytes for the fields (8 to 20 bytes).
std::vector<uint8_t> SndAssetHeader(unsigned formatVersion, unsigned codecIndex, unsigned channels,
                                    uint32_t sampleRate, unsigned storageType, int32_t loopStart,
                                    uint32_t sampleCount, uint32_t residentSamples, uint32_t loopOffset);

// One data chunk of frames a codec already encoded, and the samples per channel they yield.
struct CodedChunk {
    uint32_t samples = 0;
    std::vector<uint8_t> frames;
};

// Frames an asset of codec `codecIndex` (4 XAS, 5 VL31) from its encoded chunks, in the recipe's
// format version and storage (its chunk size is not used); the sample count is the chunks' sum.
// A loop start must be the first sample of a chunk. Fails, saying why, for fields out of range.
bool WriteCodedSndAsset(const std::vector<CodedChunk>& chunks, unsigned codecIndex, unsigned channels,
                        const SndAssetRecipe& recipe, SndAsset* asset, std::string* error);

// Encodes planar channels (1 to 64, of equal length, at least one sample) into an asset. Fails,
// saying why, for fields out of range or a loop start outside the sample. `reconstructed`, when
// given, receives what the engine will decode.
bool WriteSndAsset(const std::vector<std::vector<float>>& channels, const SndAssetRecipe& recipe,
                   SndAsset* asset, std::string* error,
                   std::vector<std::vector<float>>* reconstructed = nullptr);

// The rows of a seek table for seeking in the asset's stream: a version-1 asset's rows begin with
// its header chunk when `fromFileStart` (it is streamed from its file), then every data chunk.
std::vector<SeekRow> SndAssetSeekRows(const SndAsset& asset, unsigned formatVersion, bool fromFileStart);

struct SeekTableRecipe {
    unsigned version = 0; // 1: carries a copy of the asset's header
    unsigned sectionFormat = 1; // 0 fixed rows, 1 packed columns
    unsigned decoderParameter = 0; // 0 to 15
    uint16_t prerollLimit = 0;
    std::vector<uint8_t> headerCopy; // version 1
    std::vector<uint8_t> chunkDataBlock; // entries the rows' block bytes walk through; may be empty
};

// The table's bytes: the rows, then an end row of -1 samples.
std::vector<uint8_t> WriteSeekTable(const std::vector<SeekRow>& rows, const SeekTableRecipe& recipe);

// The variable-length signed integer of packed seek-table columns (1 to 5 bytes).
void PutPackedInt32(std::vector<uint8_t>* bytes, int32_t value);

} // namespace DataBuilder
