#include <gtest/gtest.h>

#include <vector>

#include "CSNetwork/GreltSDKService.h"
#include "GreltSDK/NetMem.h"
#include "GreltSDK/Socket.h"
#include "HgxMemory/HeapMalloc.h"

namespace {

class GreltSDKServiceTest : public ::testing::Test {
protected:
    void SetUp() override { mHeap.Construct(mBlock.data(), static_cast<int>(mBlock.size())); }
    void TearDown() override
    {
        mService.Release();
        mHeap.Destruct();
    }

    bool InHeap(const void* block) const
    {
        const auto* p = static_cast<const unsigned char*>(block);
        return p >= mBlock.data() && p < mBlock.data() + mBlock.size();
    }

    std::vector<unsigned char> mBlock = std::vector<unsigned char>(256 * 1024);
    HgxMemory::HeapMalloc mHeap;
    HgxNetwork::GreltSDKService mService;
};

TEST_F(GreltSDKServiceTest, SdkBlocksComeFromThePreparedHeapAndGoBack)
{
    const GreltMemHooksT before = GreltMemGetHooks();
    mService.Prepare(&mHeap);
    void* block = GreltMemAlloc(100, 0x676F6F63, 3, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(InHeap(block));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4, 0u);
    GreltMemFree(block, 0x676F6F63, 3, nullptr);

    // The socket module's state and records come from the heap too, and all go back.
    ASSERT_EQ(SocketCreate(-1), 0);
    SocketT* socket = SocketOpen(2, 2, 0);
    EXPECT_TRUE(InHeap(socket));
    EXPECT_EQ(SocketDestroy(0), 0);
    void* whole = GreltMemAlloc(200 * 1024, 1, 0, nullptr); // room again for a large block
    EXPECT_NE(whole, nullptr);
    GreltMemFree(whole, 1, 0, nullptr);

    mService.Release();
    EXPECT_EQ(GreltMemGetHooks().alloc, before.alloc);
    EXPECT_EQ(GreltMemGetHooks().free, before.free);
}

TEST_F(GreltSDKServiceTest, FullHeapGivesTheSdkNull)
{
    mService.Prepare(&mHeap);
    EXPECT_EQ(GreltMemAlloc(512 * 1024, 1, 0, nullptr), nullptr);
    EXPECT_EQ(GreltMemAlloc(-1, 1, 0, nullptr), nullptr);
    void* block = GreltMemAlloc(64, 1, 0, nullptr);
    EXPECT_NE(block, nullptr); // the heap still works after a refusal
    GreltMemFree(block, 1, 0, nullptr);
}

} // namespace
