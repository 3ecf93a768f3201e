// Blobs and the codecs' byte buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "CorvaSDK/RawBuffer.h"
#include "CorvaSDK/TdfBlob.h"
#include "CorvaTestSupport.h"

namespace CorvaTest {
namespace {

using namespace Corva;

class RawBufferBlobTest : public RecordTest { };

TEST_F(RawBufferBlobTest, BlobResizeKeepsOrDropsContents)
{
    TdfBlob blob(0x81);
    EXPECT_TRUE(blob.isOwned());
    EXPECT_FALSE(blob.resize(0, true));
    EXPECT_EQ(blob.getData(), nullptr);
    ASSERT_TRUE(blob.resize(4, false));
    EXPECT_EQ(mAllocator.miLastFlags, 0);
    std::memcpy(blob.getData(), "abcd", 4);
    blob.setCount(3);
    uint8_t* before = blob.getData();
    EXPECT_TRUE(blob.resize(4, true));
    EXPECT_EQ(blob.getData(), before);
    ASSERT_TRUE(blob.resize(8, true));
    EXPECT_EQ(std::memcmp(blob.getData(), "abc", 3), 0);
    EXPECT_EQ(blob.getCount(), 3u);
    EXPECT_EQ(blob.getCapacity(), 8u);
    mAllocator.mbFail = true;
    EXPECT_FALSE(blob.resize(16, true));
    mAllocator.mbFail = false;
    EXPECT_EQ(blob.getCapacity(), 8u);
    EXPECT_EQ(mAllocator.miLive, 1);
}

TEST_F(RawBufferBlobTest, BufferOverCallerStorageNeverGrowsOrFreesIt)
{
    uint8_t storage[8] = {};
    RawBuffer buffer(storage, sizeof(storage));
    EXPECT_EQ(buffer.head(), storage);
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_EQ(buffer.tail(), storage);
    EXPECT_EQ(buffer.mark(), storage);
    EXPECT_EQ(buffer.end(), storage + 8);
    EXPECT_EQ(buffer.expand(1), nullptr);
    buffer.put(5);
    EXPECT_EQ(buffer.datasize(), 5u);
    EXPECT_EQ(buffer.tailroom(), 3u);
    buffer.put(10);
    EXPECT_EQ(buffer.tail(), buffer.end());
    buffer.pull(2);
    EXPECT_EQ(buffer.datasize(), 6u);
    RawBuffer none;
    EXPECT_EQ(none.end(), nullptr);
    none.setBuffer(nullptr, 10);
    EXPECT_EQ(none.end(), nullptr);
    EXPECT_EQ(mAllocator.miAllocations, 0);
}

TEST_F(RawBufferBlobTest, GrowableBufferDoublesAndMovesEveryPosition)
{
    RawBuffer buffer;
    buffer.setGrowable(true);
    uint8_t* tail = buffer.expand(4);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(buffer.capacity(), 4u);
    std::memcpy(tail, "wxyz", 4);
    buffer.put(4);
    buffer.pull(1);
    tail = buffer.expand(9);
    ASSERT_NE(tail, nullptr);
    // 4 -> 8 (room 4) -> 16 (room 12).
    EXPECT_EQ(buffer.capacity(), 16u);
    EXPECT_EQ(buffer.datasize(), 3u);
    EXPECT_EQ(std::memcmp(buffer.data(), "xyz", 3), 0);
    EXPECT_EQ(buffer.end()[0], 0);
    EXPECT_EQ(mAllocator.miLive, 1);
}

} // namespace
} // namespace CorvaTest
