/*
 * Cuts a stream's coded blocks into chunks for a sound asset and, when the caller wants one,
 * builds the matching seek table. Chunks hold whole blocks, and the number given to each is
 * remembered so that a second pass can walk the same blocks and list their sizes. The asset has to
 * be written first, as the seek rows are taken from it.
 */
#include "DataBuilder/Vl31AssetWriter.h"
#include "WriteError.h"

#include <algorithm>

namespace DataBuilder {
namespace {

constexpr uint32_t K_GRANULE = 576;
constexpr uint32_t K_PRIMING = 1105;

} // namespace

// Two bytes a block, high byte first: a block of 300 bytes gives 1, 44. Blocks past the end of the
// stream are left out rather than refused.
std::vector<uint8_t> Vl31BlockSizes(const Vl31Stream& stream, size_t first, size_t count)
{
    std::vector<uint8_t> sizes;
    for (size_t k = first; k < first + count && k < stream.blocks.size(); ++k) {
        const size_t size = stream.blocks[k].size();
        sizes.push_back(uint8_t(size >> 8));
        sizes.push_back(uint8_t(size));
    }
    return sizes;
}

bool WriteVl31SndAsset(const Vl31Stream& stream, uint32_t sampleCount, const SndAssetRecipe& recipe,
                       SndAsset* asset, std::vector<uint8_t>* seekTable, std::string* error)
{
    if (recipe.loopStart >= 0)
        return Fail(error, "VL31 assets do not loop");
    // The chunk loop stops when the delivered samples reach this count, so a count the blocks
    // cannot yield would take `first` past the last block and wrap the subtraction there.
    if (sampleCount == 0 || sampleCount > Vl31DecodedSamples(stream))
        return Fail(error, "the sample count is 1 to the samples the blocks decode to");
    for (const std::vector<uint8_t>& block : stream.blocks)
        if (block.size() > 0x7FFF)
            return Fail(error, "a granule block of 32 KB or more has no seek-table size");

    // The first chunk needs two blocks to yield anything past the priming.
    const size_t blocksPerChunk = std::max<size_t>(2, (recipe.chunkSamples + K_GRANULE - 1) / K_GRANULE);
    std::vector<CodedChunk> chunks;
    std::vector<size_t> chunkBlocks;
    uint32_t delivered = 0;
    for (size_t first = 0; delivered < sampleCount; first += blocksPerChunk) {
        const size_t count = std::min(blocksPerChunk, stream.blocks.size() - first);
        // The priming comes off the first chunk alone: two blocks yield 1152 - 1105 = 47 samples,
        // where one would wrap below zero.
        const uint32_t yield = uint32_t(count) * K_GRANULE - (first == 0 ? K_PRIMING : 0);
        CodedChunk chunk;
        chunk.samples = std::min(yield, sampleCount - delivered);
        for (size_t k = first; k < first + count; ++k)
            chunk.frames.insert(chunk.frames.end(), stream.blocks[k].begin(), stream.blocks[k].end());
        delivered += chunk.samples;
        chunks.push_back(std::move(chunk));
        chunkBlocks.push_back(count);
    }
    if (!WriteCodedSndAsset(chunks, K_VL31_CODEC, stream.channels, recipe, asset, error))
        return false;
    if (!seekTable)
        return true;

    std::vector<SeekRow> rows = SndAssetSeekRows(*asset, recipe.formatVersion, recipe.storageType == 1);
    SeekTableRecipe table;
    table.sectionFormat = 1;
    size_t firstBlock = 0;
    // The chunk rows are the last ones, so their start is counted from the end.
    const size_t firstData = rows.size() - chunks.size();
    for (size_t i = 0; i < chunks.size(); ++i) {
        const std::vector<uint8_t> sizes = Vl31BlockSizes(stream, firstBlock, chunkBlocks[i]);
        rows[firstData + i].mBlockBytes = int32_t(sizes.size());
        table.chunkDataBlock.insert(table.chunkDataBlock.end(), sizes.begin(), sizes.end());
        firstBlock += chunkBlocks[i];
    }
    rows[firstData].mFlag = 1;
    *seekTable = WriteSeekTable(rows, table);
    return true;
}

} // namespace DataBuilder
