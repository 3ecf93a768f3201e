/*
 * Walks one stream through its whole life: copying an entry from an archive, reading, seeking,
 * refusing changes and closing. The steps share one stream and build on each other, so each
 * expectation depends on the position left by the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "BigFileTestSupport.h"
#include "ZarvoIO/BigFile.h"

using namespace Vy::IO;
using ZarvoIO::BigFile;
using ZarvoIO::BigFileMemoryStream;

TEST(BigFileMemoryStream, ReadsAndPositionsWithinItsCopy)
{
    ArchiveFolder folder;
    TestHeap heap;
    BigFile archive;
    // The entry in front of DATA moves its data away from the start of the data area, so a copy
    // taken from the wrong offset would show in the text read below.
    ASSERT_TRUE(archive.Load(
        folder.Write("A.BIG", BuildArchive({{"X", "skip"}, {"DATA", "0123456789"}})).c_str(), heap.Get()));
    BigFileMemoryStream stream;
    stream.Construct(heap.Get());
    ASSERT_TRUE(archive.GetEntry("data", &stream));
    EXPECT_EQ(stream.GetType(), 12345678u);
    EXPECT_EQ(stream.GetAccessFlags(), E_ACCESS_FLAG_READ);
    EXPECT_EQ(stream.AddRef(), 1);
    EXPECT_EQ(stream.Release(), 1);

    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(stream.GetAvailable(), 6u);

    // The position table: (offset, type) -> result and position afterwards.
    struct Case {
        off_type offset;
        EPositionType type;
        bool result;
        off_type position;
    };
    // The rows run in order on the ten-byte entry, and each starts where the last one ended. The
    // step of 7 from the current position reaches 10 only because the row before it set 3. A
    // refused row repeats the previous position, which shows that a failed seek moves nothing.
    const Case cases[] = {
        {0, E_POSITION_TYPE_END, true, 10},      {1, E_POSITION_TYPE_END, false, 10},
        {-10, E_POSITION_TYPE_END, true, 0},     {-11, E_POSITION_TYPE_END, false, 0},
        {10, E_POSITION_TYPE_BEGIN, true, 10},   {11, E_POSITION_TYPE_BEGIN, false, 10},
        {-1, E_POSITION_TYPE_BEGIN, false, 10},  {3, E_POSITION_TYPE_BEGIN, true, 3},
        {7, E_POSITION_TYPE_CURRENT, true, 10},  {1, E_POSITION_TYPE_CURRENT, false, 10},
        {-10, E_POSITION_TYPE_CURRENT, true, 0}, {-1, E_POSITION_TYPE_CURRENT, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stream.SetPosition(c.offset, c.type), c.result) << c.offset << " type " << c.type;
        EXPECT_EQ(stream.GetPosition(), c.position) << c.offset << " type " << c.type;
    }
    stream.SetPosition(4);
    // From the end, the position is counted as 4 - 10 = -6; relative to the current position it is
    // 0.
    EXPECT_EQ(stream.GetPosition(E_POSITION_TYPE_END), -6);
    EXPECT_EQ(stream.GetPosition(E_POSITION_TYPE_CURRENT), 0);

    // Reading past the end returns what is left, then nothing, and leaves the position at the size.
    EXPECT_EQ(stream.Read(buffer, 16), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(stream.Read(buffer, 16), 0u);
    EXPECT_EQ(stream.GetPosition(), 10);

    // The stream is read-only: these calls are refused and the size stays 10.
    EXPECT_FALSE(stream.SetSize(2));
    EXPECT_FALSE(stream.Write("x", 1));
    EXPECT_FALSE(stream.Flush());
    EXPECT_EQ(stream.GetSize(), 10u);

    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_FALSE(archive.GetEntry("DATA", &stream)) << "the heap is forgotten at Close";
    archive.Close(heap.Get());
    // This holds only after both closes, since the stream's copy and the archive's header block
    // came from the same heap.
    EXPECT_TRUE(heap.AllReturned());
}
