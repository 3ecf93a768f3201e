/*
 * Turns a raw big-endian header block into native words in place and reads entries back from it.
 * FixUp works in three passes: it checks the raw entries, converts them, then checks the names
 * again in the converted bytes. The readers do no checks of their own, so they may only be used on
 * a block FixUp accepted, with an entry below GetEntryCount.
 */
#include "BigFileHeader.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "VyStdC/ByteOrder.h"

namespace ZarvoIO {
namespace BigFileHeader {
namespace {

using Vy::StdC::ReadBigEndian32;

// Copies the bytes instead of casting the pointer, because FixUp does not require the table offset
// to be a multiple of 4 and a record may therefore lie unaligned.
uint32_t ReadNative(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void WriteNative(uint8_t* bytes, uint32_t value)
{
    std::memcpy(bytes, &value, sizeof value);
}

// Entry 1 of a table at 12 starts at 12 + 1 * 12 = 24. FixUp has shown that the table fits in the
// block, so this can't wrap for a valid entry.
uint32_t EntryPosition(const uint8_t* block, uint32_t entry)
{
    return ReadNative(block + 4) + entry * K_ENTRY_SIZE;
}

} // namespace

bool FixUp(uint8_t* block, uint32_t blockSize, uint64_t fileSize, char* error, size_t errorSize)
{
    if (blockSize < K_HEADER_SIZE) {
        std::snprintf(error, errorSize,
                      "header block of %" PRIu32 " bytes is shorter than the %" PRIu32 "-byte header",
                      blockSize, K_HEADER_SIZE);
        return false;
    }
    const uint32_t headerSize = ReadBigEndian32(block);
    const uint32_t tableOffset = ReadBigEndian32(block + 4);
    const uint32_t entryCount = ReadBigEndian32(block + 8);
    if (headerSize != blockSize || headerSize > fileSize) {
        std::snprintf(error, errorSize, "header size %" PRIu32 " does not fit the file of %" PRIu64 " bytes",
                      headerSize, fileSize);
        return false;
    }
    if (tableOffset < K_HEADER_SIZE || tableOffset > headerSize) {
        std::snprintf(error, errorSize,
                      "entry table offset %" PRIu32 " lies outside the header block of %" PRIu32 " bytes",
                      tableOffset, headerSize);
        return false;
    }
    // The product is taken in 64 bits: 0x40000000 entries of 12 bytes would wrap to 0 in 32 bits
    // and pass. The subtraction can't go below zero, since the table offset was just checked
    // against the header size.
    if (uint64_t(entryCount) * K_ENTRY_SIZE > headerSize - tableOffset) {
        std::snprintf(error, errorSize,
                      "%" PRIu32 " entries at offset %" PRIu32 " do not fit in the header block of %" PRIu32
                      " bytes",
                      entryCount, tableOffset, headerSize);
        return false;
    }

    // Nothing is written until each entry has passed, so names are judged here by the bytes as
    // they were read, even where they overlap the words converted later.
    for (uint32_t entry = 0; entry < entryCount; ++entry) {
        const uint32_t position = tableOffset + entry * K_ENTRY_SIZE;
        // Counted from the entry record with 32-bit wrap-around, so a name may also lie before it.
        const uint32_t name = position + ReadBigEndian32(block + position);
        const uint32_t dataOffset = ReadBigEndian32(block + position + 4);
        const uint32_t dataLength = ReadBigEndian32(block + position + 8);
        if (name >= headerSize) {
            std::snprintf(error, errorSize,
                          "entry %" PRIu32 ": name at %" PRIu32 " lies outside the header block of %" PRIu32
                          " bytes",
                          entry, name, headerSize);
            return false;
        }
        // The name starts below headerSize, so at least one byte is searched. A zero byte beyond
        // the block does not count.
        if (!std::memchr(block + name, 0, headerSize - name)) {
            std::snprintf(error, errorSize,
                          "entry %" PRIu32 ": name at %" PRIu32 " is not terminated inside the header block",
                          entry, name);
            return false;
        }
        // Added in 64 bits, since two large 32-bit words could wrap to a small sum. Data ending
        // exactly at the end of the file is accepted.
        if (uint64_t(dataOffset) + dataLength > fileSize) {
            std::snprintf(error, errorSize,
                          "entry %" PRIu32 " (\"%s\"): data at offset %" PRIu32 ", length %" PRIu32
                          " runs past the end of the file (%" PRIu64 " bytes)",
                          entry, reinterpret_cast<const char*>(block + name), dataOffset, dataLength,
                          fileSize);
            return false;
        }
    }

    // The table starts at 12 or later and its records don't overlap, so converting one record
    // leaves the raw words of the next intact. In each record the name offset is read before it is
    // overwritten: a record at 24 holding 18 becomes 42, counted from the block's start.
    for (uint32_t entry = 0; entry < entryCount; ++entry) {
        uint8_t* record = block + tableOffset + entry * K_ENTRY_SIZE;
        const uint32_t name = tableOffset + entry * K_ENTRY_SIZE + ReadBigEndian32(record);
        WriteNative(record, name);
        WriteNative(record + 4, ReadBigEndian32(record + 4));
        WriteNative(record + 8, ReadBigEndian32(record + 8));
    }
    WriteNative(block, headerSize);
    WriteNative(block + 4, tableOffset);
    WriteNative(block + 8, entryCount);

    // A name may overlap the header words or the entry table, which were just rewritten: a byte
    // swap keeps each word's zero bytes but can move one in front of where the name starts. So
    // every name must still end inside the block as it now reads.
    for (uint32_t entry = 0; entry < entryCount; ++entry) {
        const uint32_t name = ReadNative(block + tableOffset + entry * K_ENTRY_SIZE);
        if (!std::memchr(block + name, 0, headerSize - name)) {
            std::snprintf(
                error, errorSize,
                "entry %" PRIu32 ": name at %" PRIu32
                " overlaps the header words or the entry table and is not terminated inside the header block",
                entry, name);
            return false;
        }
    }
    return true;
}

uint32_t GetEntryCount(const uint8_t* block)
{
    return ReadNative(block + 8);
}

const char* GetName(const uint8_t* block, uint32_t entry)
{
    return reinterpret_cast<const char*>(block + ReadNative(block + EntryPosition(block, entry)));
}

uint32_t GetDataOffset(const uint8_t* block, uint32_t entry)
{
    return ReadNative(block + EntryPosition(block, entry) + 4);
}

uint32_t GetDataLength(const uint8_t* block, uint32_t entry)
{
    return ReadNative(block + EntryPosition(block, entry) + 8);
}

} // namespace BigFileHeader
} // namespace ZarvoIO
