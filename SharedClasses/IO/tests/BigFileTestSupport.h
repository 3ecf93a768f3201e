#pragma once
// Fixtures for the archive tests: a folder per test, archives made with the data builder's
// writer, and a heap that counts its blocks and can be made to fail.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "DataBuilder/BigFileWriter.h"
#include "QxMalloc/ICoreAllocator.h"

class CountingHeap : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char*, unsigned) override { return Take(size); }
    void* Alloc(size_t size, const char*, unsigned, unsigned, unsigned) override { return Take(size); }
    void Free(void* block, size_t) override
    {
        if (block) {
            --miLive;
            std::free(block);
        }
    }
    int miLive = 0;
    bool mbFail = false;

private:
    void* Take(size_t size)
    {
        if (mbFail)
            return nullptr;
        ++miLive;
        return std::malloc(size ? size : 1);
    }
};

class ArchiveFolder {
public:
    ArchiveFolder()
    {
        const char* root = std::getenv("ZARVO_TEST_TMP");
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        mPath = std::string(root && *root ? root : "/tmp") + "/bigfile-" + info->test_suite_name() + "-" + info->name() +
                "-" + std::to_string(::getpid());
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~ArchiveFolder() { std::filesystem::remove_all(mPath); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = mPath + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

private:
    std::string mPath;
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
