/*
 * Checks MemoryStream through the bytes, sizes, positions and live allocations that a caller can
 * observe. Each test builds its own stream, so no state passes between tests. A stream starts
 * fixed at the size it was built with; SetResizable then lets a write, a seek or SetSize change
 * its storage. The last tests follow ownership: which blocks the stream takes from an allocator,
 * which it gives back, and when a reference count ends an object's life.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport/CountingAllocator.h"
#include "VyIO/MemoryStream.h"

using namespace Vy::IO;

namespace {

// Builds the string from pointer and size, so zero bytes inside the stream are kept and no
// terminator is needed.
std::string Contents(const MemoryStream& stream)
{
    return std::string(static_cast<const char*>(stream.GetData()), stream.GetSize());
}

} // namespace

TEST(MemoryStream, FixedStreamWritesOnlyUpToItsSize)
{
    char data[10] = {};
    MemoryStream stream(data, sizeof data, false);
    // Two bytes are left after position 8, so a write of four stores "wx", moves to 10 and still
    // reports failure: false does not mean that nothing was written.
    ASSERT_TRUE(stream.SetPosition(8));
    EXPECT_FALSE(stream.Write("wxyz", 4));
    EXPECT_EQ(stream.GetPosition(), 10);
    EXPECT_EQ(stream.GetSize(), 10u);
    EXPECT_EQ(Contents(stream).substr(8), "wx");
    EXPECT_EQ(data[8], 0) << "the given data is copied, not written through";
}

TEST(MemoryStream, ResizableStreamGrowsAtLeastToWhatTheWriteNeeds)
{
    char data[8] = {};
    MemoryStream stream(data, sizeof data, false);
    stream.SetResizable(true);
    const std::string twenty = "abcdefghijklmnopqrst";
    ASSERT_TRUE(stream.Write(twenty.data(), 20));
    EXPECT_EQ(stream.GetCapacity(), 20u); // 8 x 1.5 = 12 is too small
    EXPECT_EQ(stream.GetSize(), 20u);

    ASSERT_TRUE(stream.Write("!", 1)); // 20 x 1.5 = 30
    EXPECT_EQ(stream.GetCapacity(), 30u);
    EXPECT_EQ(Contents(stream), twenty + "!");

    // The next growth is 30 x 1 + 100 = 130, well above the 21 + 20 = 41 bytes that the write
    // needs.
    stream.SetGrowth(1.0f, 100);
    ASSERT_TRUE(stream.SetPosition(0, E_POSITION_TYPE_END));
    ASSERT_TRUE(stream.Write(twenty.data(), 20)); // 30 x 1 + 100
    EXPECT_EQ(stream.GetCapacity(), 130u);
}

TEST(MemoryStream, SetPositionFollowsTheStreamKind)
{
    struct Case {
        bool resizable;
        off_type offset;
        EPositionType type;
        bool result;
        off_type position;
        size_type capacity;
    };
    // Every case starts at position 3 in a stream of 10 bytes, so -3 from the end gives 7 and 2
    // from the current position gives 5. A seek past a fixed stream's end fails but still moves to
    // the end, while one before the start leaves the position at 3.
    const Case cases[] = {
        {false, 4, E_POSITION_TYPE_BEGIN, true, 4, 10},
        {false, 10, E_POSITION_TYPE_BEGIN, true, 10, 10},
        {false, 11, E_POSITION_TYPE_BEGIN, false, 10, 10}, // a fixed stream stops at its size
        {false, -3, E_POSITION_TYPE_END, true, 7, 10},
        {false, 2, E_POSITION_TYPE_CURRENT, true, 5, 10},
        {false, -4, E_POSITION_TYPE_CURRENT, false, 3, 10}, // before the start: refused, unchanged
        {false, -1, E_POSITION_TYPE_BEGIN, false, 3, 10},
        {true, 15, E_POSITION_TYPE_BEGIN, true, 15, 16}, // room for position + 1
        {true, 9, E_POSITION_TYPE_BEGIN, true, 9, 10},
    };
    for (const Case& c : cases) {
        MemoryStream stream(nullptr, 10, false);
        // Must come before the seeks, because it decides whether a seek past the end may enlarge
        // the storage.
        stream.SetResizable(c.resizable);
        stream.SetPosition(3);
        EXPECT_EQ(stream.SetPosition(c.offset, c.type), c.result) << c.offset << " type " << c.type;
        EXPECT_EQ(stream.GetPosition(), c.position) << c.offset << " type " << c.type;
        EXPECT_EQ(stream.GetCapacity(), c.capacity) << c.offset << " type " << c.type;
        EXPECT_EQ(stream.GetSize(), 10u) << "the size does not change";
    }
}

TEST(MemoryStream, ReadStopsAtTheEnd)
{
    // The cast only satisfies the constructor's parameter type: with usePointer false the stream
    // works on a copy, so the literal is not written to.
    MemoryStream stream(const_cast<char*>("hello"), 5, false);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 3), 3u);
    EXPECT_EQ(stream.GetAvailable(), 2u);
    // Measured from the end, position 3 of 5 is 3 - 5 = -2; measured from the current position it
    // is 0 wherever the stream stands.
    EXPECT_EQ(stream.GetPosition(E_POSITION_TYPE_END), -2);
    EXPECT_EQ(stream.GetPosition(E_POSITION_TYPE_CURRENT), 0);
    EXPECT_EQ(stream.Read(buffer + 3, 8), 2u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // At the end a read returns 0, the same as a read of no bytes, so the return value alone does
    // not tell the two apart.
    EXPECT_EQ(stream.Read(buffer, 8), 0u);
    EXPECT_EQ(stream.Read(buffer, 0), 0u);
}

TEST(MemoryStream, SetSizeShrinksAndGrowsOnlyResizableStreams)
{
    MemoryStream stream(const_cast<char*>("abcdefgh"), 8, false);
    // Asking a fixed stream for the size it already has succeeds; only a real change is refused.
    EXPECT_TRUE(stream.SetSize(8));
    EXPECT_FALSE(stream.SetSize(4));
    stream.SetResizable(true);
    stream.SetPosition(6);
    ASSERT_TRUE(stream.SetSize(4));
    // Position 6 would lie outside the four bytes that remain, so shrinking pulls it back to the
    // new end.
    EXPECT_EQ(stream.GetPosition(), 4);
    ASSERT_TRUE(stream.SetSize(12));
    EXPECT_EQ(stream.GetCapacity(), 12u);
    // The bytes gained by growing read as zero, although "efgh" stood in part of that space before
    // the shrink.
    EXPECT_EQ(Contents(stream), std::string("abcd") + std::string(8, '\0'));
}

TEST(MemoryStream, BlocksComeFromTheGivenAllocatorAndGoBack)
{
    // Declared outside the inner scopes so that it outlives the streams, whose destructors may
    // still hand blocks back to it.
    TestSupport::CountingAllocator allocator;
    {
        MemoryStream stream(const_cast<char*>("abc"), 3, false, true, &allocator);
        EXPECT_EQ(allocator.miLive, 2); // the copy and its shared holder
        EXPECT_EQ(allocator.getNamedCount("VyIO/VyStreamMemory/data"), 1);
        EXPECT_EQ(allocator.getNamedCount("VyIO/VyStreamMemory/ptr"), 1);

        // A block handed over with usePointer and freePointer belongs to the stream.
        void* block = allocator.Alloc(4, "mine", 0);
        std::memcpy(block, "wxyz", 4);
        ASSERT_TRUE(stream.SetData(block, 4, true, true));
        EXPECT_EQ(stream.GetData(), block);
        // The old copy and its holder were freed, and the new block and a new holder took their
        // place, so the count is two again.
        EXPECT_EQ(allocator.miLive, 2);

        // Another stream sharing the holder keeps the block alive past the first one's Close.
        SharedPointer* shared = stream.GetSharedPointer();
        // Takes the reference that a second stream would hold. Close then drops only the stream's
        // own, and the Release below frees both block and holder.
        shared->AddRef();
        stream.Close();
        EXPECT_EQ(allocator.miLive, 2);
        EXPECT_EQ(shared->Release(), 0);
        EXPECT_EQ(allocator.miLive, 0);
    }
    EXPECT_EQ(allocator.miLive, 0);

    // A block that is not to be freed stays with its owner.
    char owned[4] = {'a', 'b', 'c', 'd'};
    {
        // The array is on the stack, so freePointer must be false; with usePointer true the write
        // lands in the array itself.
        MemoryStream stream(owned, 4, true, false, &allocator);
        EXPECT_EQ(stream.GetData(), owned);
        ASSERT_TRUE(stream.Write("Z", 1));
        EXPECT_EQ(owned[0], 'Z');
    }
    EXPECT_EQ(allocator.miLive, 0);
}

TEST(MemoryStream, ReferenceCountDestroysAtTheLastRelease)
{
    // Must be on the heap and needs no delete here, since the last Release destroys it. The count
    // starts at 0, so the first AddRef returns 1.
    auto* stream = new MemoryStream();
    EXPECT_EQ(stream->AddRef(), 1);
    EXPECT_EQ(stream->AddRef(), 2);
    EXPECT_EQ(stream->Release(), 1);
    EXPECT_EQ(stream->Release(), 0); // destroyed; ASan reports a leak otherwise
    EXPECT_EQ(MemoryStream().GetType(), 0x347223D2u);
}
