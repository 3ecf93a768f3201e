#pragma once
// Fixtures for the archive tests: a folder per test, archives made with the data builder's
// writer, and fixed heaps.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "DataBuilder/BigFileWriter.h"
#include "HgxMemory/HeapMalloc.h"
#include "TestSupport/TempDir.h"

// A fixed heap on a block of its own. Everything given back shows in the largest free block.
class TestHeap {
public:
    explicit TestHeap(size_t size = 1 << 20) : maBlock(size)
    {
        mHeap.Construct(maBlock.data(), int(size));
        muEmpty = Largest();
    }
    ~TestHeap() { mHeap.Destruct(); }
    HgxMemory::HeapMalloc* Get() { return &mHeap; }
    size_t Largest() { return mHeap.getAllocator().GetLargestFreeBlock(true); }
    // Whether every block taken has come back.
    bool AllReturned() { return Largest() == muEmpty; }

private:
    std::vector<uint8_t> maBlock;
    HgxMemory::HeapMalloc mHeap;
    size_t muEmpty = 0;
};

// A folder per test, with archives written from bytes.
class ArchiveFolder {
public:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        return mFolder.WriteFile(name,
                                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    TestSupport::TempDir mFolder;
};

inline std::vector<uint8_t> BuildArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    DataBuilder::BigFileWriter writer;
    std::string error;
    for (const auto& [name, data] : entries)
        EXPECT_TRUE(writer.AddEntry(name, data, &error)) << error;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(writer.Build(&bytes, &error)) << error;
    return bytes;
}

inline void PutU32BE(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    bytes[offset] = uint8_t(value >> 24);
    bytes[offset + 1] = uint8_t(value >> 16);
    bytes[offset + 2] = uint8_t(value >> 8);
    bytes[offset + 3] = uint8_t(value);
}
