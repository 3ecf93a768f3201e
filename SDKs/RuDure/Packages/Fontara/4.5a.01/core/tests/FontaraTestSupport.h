#pragma once
// What the rasterizer's tests share: allocation hooks that count live blocks (a test that ends
// with blocks live leaked them), a fixture that installs them and checks the count, a way to run
// internal calls under an entry point, and font bytes from files or built in memory.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ErrorExit.h"
#include "Fontara/MemHandler.h"

namespace FontaraTest {

inline std::atomic<int>& LiveBlocks()
{
    static std::atomic<int> live{0};
    return live;
}

// When set, the next allocation fails (and the flag clears).
inline std::atomic<int>& FailAllocationsAfter()
{
    static std::atomic<int> after{-1};
    return after;
}

inline void* CountingAlloc(unsigned long size)
{
    int after = FailAllocationsAfter().load();
    if (after == 0)
        return nullptr;
    if (after > 0)
        FailAllocationsAfter() = after - 1;
    void* p = std::malloc(size ? size : 1);
    if (p)
        ++LiveBlocks();
    return p;
}

inline void CountingFree(void* p)
{
    if (p) {
        --LiveBlocks();
        std::free(p);
    }
}

inline void* CountingRealloc(void* p, int size)
{
    if (!p)
        return CountingAlloc(static_cast<unsigned long>(size));
    return std::realloc(p, static_cast<size_t>(size));
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontaraMemObject::SetAllocatorCallbacks(CountingAlloc, CountingFree, CountingRealloc);
        FailAllocationsAfter() = -1;
        mLiveAtStart = LiveBlocks();
    }
    void TearDown() override
    {
        FailAllocationsAfter() = -1;
        EXPECT_EQ(LiveBlocks().load(), mLiveAtStart) << "blocks left allocated";
    }

private:
    int mLiveAtStart = 0;
};

// Runs body() as an entry point of mem would; returns the error code (0: none). After a non-zero
// code the handler no longer exists.
template <class Body>
int RunEntry(Fontara::tsiMemhandler* mem, Body&& body)
{
    int err = 0;
    Fontara::FF_RunEntryPoint<int>(mem, &err, 0, [&] {
        body();
        return 0;
    });
    return err;
}

// A fixture with one memory handler, made again when an error has shut the previous one down.
class HandlerFixture : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        EnsureHandler();
    }
    void TearDown() override
    {
        if (mMem)
            Fontara::tsi_DeleteMemhandler(mMem);
        mMem = nullptr;
        Fixture::TearDown();
    }
    void EnsureHandler()
    {
        int err = 0;
        if (!mMem)
            mMem = Fontara::tsi_NewCustomSizeMemhandler(&err, 64);
        ASSERT_EQ(err, 0);
    }
    // Runs body under an entry point of the handler; after an error the handler is gone.
    template <class Body>
    int Guarded(Body&& body)
    {
        EnsureHandler();
        const int err = RunEntry(mMem, body);
        if (err)
            mMem = nullptr;
        return err;
    }

    Fontara::tsiMemhandler* mMem = nullptr;
};

inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace FontaraTest
