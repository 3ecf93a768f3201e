#pragma once
// Writes a VL31 stream (Mp3ToVl31.h) as a sound asset of codec index 5, and its seek table.
//
// Chunks hold whole granule blocks. The first chunk of a stream yields its blocks' samples less
// the 1105 the decoder discards at a stream's start; each later chunk continues the stream and
// yields all of its blocks' samples; the last is cut at the asset's sample count. The seek table
// has a row per chunk (the first flagged, so that a seek into it restarts the stream) and, in
// its chunk data block, each chunk's 16-bit big-endian block sizes, which the decoder reads to
// skip whole blocks when it starts inside a chunk.

#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/Mp3ToVl31.h"
#include "DataBuilder/SndAssetWriter.h"

namespace DataBuilder {

inline constexpr unsigned K_VL31_CODEC = 5;

// The 16-bit big-endian sizes of blocks [first, first + count) of the stream.
std::vector<uint8_t> Vl31BlockSizes(const Vl31Stream& stream, size_t first, size_t count);

// Writes the asset with `sampleCount` samples per channel (1 to what the blocks decode to) in
// chunks of at least recipe.chunkSamples samples, and, when `seekTable` is given, its seek table.
// VL31 assets do not loop (the decoder's state at a loop's end is not the state at its start);
// fails, saying why, for a loop, a block of 32 KB or more, or fields out of range.
bool WriteVl31SndAsset(const Vl31Stream& stream, uint32_t sampleCount, const SndAssetRecipe& recipe,
                       SndAsset* asset, std::vector<uint8_t>* seekTable, std::string* error);

} // namespace DataBuilder
