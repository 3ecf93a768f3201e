#pragma once
// The header block of an archive as it lies in memory. On disk every word is big-endian:
//   0 header size, 4 entry-table offset, 8 entry count;
//   entries of three words at the table offset: name offset counted from the entry record, data
//   offset, data length.
// FixUp rewrites the words in place as native integers and makes each name offset count from
// the block's start (the in-memory layout keeps 32-bit offsets rather than addresses, so it is
// the same size on a 64-bit host).

#include <cstddef>
#include <cstdint>

namespace ZarvoIO {
namespace BigFileHeader {

constexpr uint32_t K_HEADER_SIZE = 12;
constexpr uint32_t K_ENTRY_SIZE = 12;

// Checks the raw block (blockSize bytes, read from a file of fileSize bytes) and converts it.
// On a malformed block writes the reason into error and returns false; the block is then of no
// further use (it may be partly converted).
bool FixUp(uint8_t* block, uint32_t blockSize, uint64_t fileSize, char* error, size_t errorSize);

// Readers of a fixed-up block.
uint32_t GetEntryCount(const uint8_t* block);
const char* GetName(const uint8_t* block, uint32_t entry);
uint32_t GetDataOffset(const uint8_t* block, uint32_t entry);
uint32_t GetDataLength(const uint8_t* block, uint32_t entry);

} // namespace BigFileHeader
} // namespace ZarvoIO
