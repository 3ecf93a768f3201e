/*
 * Checks archives from loading to closing: name lookup, hand-made layouts, damaged files and heaps
 * that are too small. Valid archives mostly come from BuildArchive, while PutU32BE writes or
 * overwrites single header words to reach one particular check. Refusals are recognised by the
 * text Load prints to stderr, and the heap's largest free block shows whether memory came back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BigFileTestSupport.h"
#include "ZarvoIO/BigFile.h"

using ZarvoIO::BigFile;
using ZarvoIO::BigFileMemoryStream;

namespace {

// The file handle does not stop at the end of the entry, so the caller passes the length. The
// string is cut to what was actually read, so a short read shows up as a mismatch.
std::string ReadEntry(BigFile& archive, const char* name, size_t length)
{
    FILE* file = archive.GetEntry(name);
    if (!file)
        return "<absent>";
    std::string data(length, '\0');
    data.resize(std::fread(data.data(), 1, length, file));
    return data;
}

} // namespace

TEST(BigFile, LooksUpNamesWithoutRegardToCaseFirstMatchWins)
{
    ArchiveFolder folder;
    TestHeap heap;
    const std::string path =
        folder.Write("FONTS.BIG", BuildArchive({{"IOS/FONTS/BIG.SPRITEFONT", "big font"},
                                                {"ios/fonts/big.spritefont", "the duplicate"},
                                                {"EMPTY", ""},
                                                {"MODELS/CAR.CXM", "car model bytes"}}));
    BigFile archive;
    ASSERT_TRUE(archive.Load(path.c_str(), heap.Get()));
    EXPECT_FALSE(heap.AllReturned());

    // Both spellings in the archive match this name. Getting "big font" and not the start of "the
    // duplicate" shows that the lowest entry is taken.
    EXPECT_EQ(ReadEntry(archive, "ios/Fonts/big.SpriteFont", 8), "big font");
    EXPECT_EQ(ReadEntry(archive, "models/car.cxm", 15), "car model bytes");
    EXPECT_NE(archive.GetEntry("empty"), nullptr) << "an empty entry is still found";
    // Names are compared whole, so the beginning of a stored name finds nothing.
    EXPECT_EQ(ReadEntry(archive, "MODELS/CAR", 4), "<absent>");
    EXPECT_EQ(archive.GetEntry(""), nullptr);

    BigFileMemoryStream stream;
    stream.Construct(heap.Get());
    ASSERT_TRUE(archive.GetEntry("IOS/FONTS/BIG.SPRITEFONT", &stream));
    EXPECT_EQ(stream.GetSize(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.GetData()), 8), "big font");
    EXPECT_FALSE(archive.GetEntry("missing", &stream));
    EXPECT_TRUE(stream.Close());
    // The stream's copy is back, but the archive's header block is still taken until
    // archive.Close.
    EXPECT_FALSE(heap.AllReturned());

    archive.Close(heap.Get());
    EXPECT_FALSE(archive.IsLoaded());
    EXPECT_TRUE(heap.AllReturned());
    // Close cleared the header pointer, so the lookup ends before it touches the block or the
    // file.
    EXPECT_EQ(archive.GetEntry("EMPTY"), nullptr);
}

// With an entry count of 0 the loops over entries don't run at all, in FixUp as in the lookup, so
// a name simply isn't found.
TEST(BigFile, EmptyArchiveLoadsAndFindsNothing)
{
    ArchiveFolder folder;
    TestHeap heap;
    BigFile archive;
    ASSERT_TRUE(archive.Load(folder.Write("EMPTY.BIG", BuildArchive({})).c_str(), heap.Get()));
    EXPECT_EQ(archive.GetEntry("anything"), nullptr);
    archive.Close(heap.Get());
}

TEST(BigFile, NamesMayLieBeforeTheEntryTable)
{
    // header | "A\0" "B\0" | table of two entries whose name offsets point backwards.
    std::vector<uint8_t> bytes(12 + 4 + 24, 0);
    // The header block is 12 + 4 + 24 = 40 bytes; the two data bytes appended below lie behind it,
    // at 40 and 41.
    PutU32BE(bytes, 0, 40);
    PutU32BE(bytes, 4, 16);
    PutU32BE(bytes, 8, 2);
    std::memcpy(bytes.data() + 12, "A\0B\0", 4);
    PutU32BE(bytes, 16, uint32_t(12 - 16)); // wraps: 16 + (2^32 - 4) = 12
    PutU32BE(bytes, 20, 40);
    PutU32BE(bytes, 24, 1);
    // The second record starts at 28, so its offset is -14 modulo 2^32 and 28 - 14 = 14 is the
    // position of "B".
    PutU32BE(bytes, 28, uint32_t(14 - 28));
    PutU32BE(bytes, 32, 41);
    PutU32BE(bytes, 36, 1);
    bytes.push_back('a');
    bytes.push_back('b');
    ArchiveFolder folder;
    TestHeap heap;
    BigFile archive;
    ASSERT_TRUE(archive.Load(folder.Write("BACK.BIG", bytes).c_str(), heap.Get()));
    // Asking for the later entry first makes the second lookup seek backwards in the shared file.
    EXPECT_EQ(ReadEntry(archive, "b", 1), "b");
    EXPECT_EQ(ReadEntry(archive, "A", 1), "a");
    archive.Close(heap.Get());
}

TEST(BigFile, ANameLeftUnterminatedByTheConversionIsRefused)
{
    // One entry whose name begins inside its own data-length word. As read, that word is the bytes
    // 01 02 03 00, so the name "\x02\x03" ends at its last byte; converted to native order the
    // word's zero byte lies before the name, which would then run past the end of the block.
    std::vector<uint8_t> bytes(24, 0);
    PutU32BE(bytes, 0, 24);
    PutU32BE(bytes, 4, 12);
    PutU32BE(bytes, 8, 1);
    PutU32BE(bytes, 12, 9); // the name at 12 + 9 = 21
    PutU32BE(bytes, 16, 0);
    // The word fills bytes 20 to 23. On a little-endian host it becomes 00 03 02 01, which leaves
    // bytes 21 to 23 without a zero. Its value is also the entry's data length, so FixUp's range
    // check needs a file of that size.
    PutU32BE(bytes, 20, 0x01020300);
    ArchiveFolder folder;
    const std::string path = folder.Write("OVERLAP.BIG", bytes);
    // The data range has to fit the file: make it that long (sparse, so nothing is written).
    std::filesystem::resize_file(path, 0x01020300);
    TestHeap heap;
    BigFile archive;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(archive.Load(path.c_str(), heap.Get()));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("entry 0: name at 21 overlaps the header words or the entry table"),
              std::string::npos)
        << message;
    EXPECT_FALSE(archive.IsLoaded());
    // FixUp fails here after it has already converted the block, and Load must still free it.
    EXPECT_TRUE(heap.AllReturned());
}

TEST(BigFile, MalformedArchivesAreRefusedWithAReason)
{
    const std::vector<uint8_t> good = BuildArchive({{"FIRST", "12345"}, {"SECOND", "678"}});
    // good: header 12 + table 24 + names "FIRST\0SECOND\0" 13 = 49; data 49..57.
    ASSERT_EQ(good.size(), 57u);
    struct Case {
        const char* what;
        size_t offset; // a big-endian word to overwrite, or SIZE_MAX to cut the file instead
        uint32_t value;
        const char* reason;
    };
    // Header words are at 0, 4 and 8, entry 0 at 12, 16 and 20, entry 1 at 24, 28 and 32. Name
    // offsets count from their record: 12 + 100 = 112, and 24 + 25 = 49 is the first position
    // outside the block. Four entries need 48 bytes where 49 - 12 = 37 are left. Data at 55 with
    // length 5 ends at 60, past 57. Length 0xFFFFFFFF at offset 49 would wrap to 48 in 32 bits.
    // Cut to 56 bytes, the file lacks the last byte of entry 1.
    const Case cases[] = {
        {"header size below the header", 0, 8, "header size 8"},
        {"header size past the file", 0, 1000, "header size 1000"},
        {"table inside the header", 4, 4, "entry table offset 4"},
        {"table past the header block", 4, 60, "entry table offset 60"},
        {"too many entries", 8, 4, "4 entries at offset 12"},
        {"huge entry count", 8, 0x40000000, "entries at offset 12 do not fit"},
        {"name outside the block", 12, 100, "entry 0: name at 112"},
        {"name past the block", 24, 25, "entry 1: name at 49"},
        {"data past the end", 16, 55, "entry 0 (\"FIRST\"): data at offset 55, length 5"},
        {"length past the end", 32, 9, "entry 1 (\"SECOND\"): data at offset 54, length 9"},
        {"length wrapping around", 20, 0xFFFFFFFF, "length 4294967295"},
        {"file shorter than the header", SIZE_MAX, 8, "shorter than the 12-byte header"},
        {"file shorter than the header block", SIZE_MAX, 40, "header size 49"},
        {"data cut off", SIZE_MAX, 56, "runs past the end of the file (56 bytes)"},
    };
    ArchiveFolder folder;
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so exactly one thing is wrong and the expected check is
        // the one that answers.
        std::vector<uint8_t> bytes = good;
        if (c.offset == SIZE_MAX)
            bytes.resize(c.value);
        else
            PutU32BE(bytes, c.offset, c.value);
        const std::string path = folder.Write("BROKEN.BIG", bytes);
        // A heap per case ties a block that was not returned to the case that lost it.
        TestHeap heap;
        BigFile archive;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(archive.Load(path.c_str(), heap.Get())) << c.what;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("BigFile: '" + path + "' refused: "), std::string::npos)
            << c.what << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        EXPECT_FALSE(archive.IsLoaded());
        EXPECT_TRUE(heap.AllReturned()) << c.what;
        EXPECT_EQ(archive.GetEntry("FIRST"), nullptr);
    }

    // The name terminator missing from the header block.
    std::vector<uint8_t> unterminated = good;
    // Byte 48 is the last of the header block and ends "SECOND", which starts at 24 + 18 = 42. The
    // search stops at the block's end, so zeros further on in the file would not help.
    unterminated[48] = 'X';
    TestHeap heap;
    BigFile archive;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(archive.Load(folder.Write("NONUL.BIG", unterminated).c_str(), heap.Get()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("entry 1: name at 42 is not terminated"),
              std::string::npos);

    testing::internal::CaptureStderr();
    // Only "X" is written, so the longer path names no file. Load fails at opening, before any
    // header check, and prints a different message from the refusals above.
    EXPECT_FALSE(archive.Load((folder.Write("X", {}) + "-missing").c_str(), heap.Get()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("can't open archive"), std::string::npos);
}

TEST(BigFile, FailedCopyReportsNotFound)
{
    ArchiveFolder folder;
    TestHeap heap;
    BigFile archive;
    // Larger than the small heap below, yet no burden for Load, which takes only the header block
    // from the heap and leaves entry data in the file.
    const std::string large(512 * 1024, 'x');
    ASSERT_TRUE(archive.Load(folder.Write("A.BIG", BuildArchive({{"LARGE", large}, {"SMALL", "s"}})).c_str(),
                             heap.Get()));

    // A heap too small for the copy: the entry counts as not found and the stream stays empty.
    TestHeap smallHeap(64 * 1024);
    BigFileMemoryStream stream;
    stream.Construct(smallHeap.Get());
    EXPECT_FALSE(archive.GetEntry("LARGE", &stream));
    EXPECT_EQ(stream.GetSize(), 0u);
    // The failed copy left the stream with its heap, so it can be used again without another
    // Construct.
    EXPECT_TRUE(archive.GetEntry("SMALL", &stream));
    EXPECT_EQ(stream.GetSize(), 1u);
    stream.Close();
    EXPECT_TRUE(smallHeap.AllReturned());

    // Loading needs room for the header block too.
    BigFile other;
    testing::internal::CaptureStderr();
    // Names are part of the header block, so a name of 100 KiB makes the block itself too large
    // for the 64 KiB heap.
    EXPECT_FALSE(
        other.Load(folder.Write("B.BIG", BuildArchive({{std::string(100 * 1024, 'N'), "data"}})).c_str(),
                   smallHeap.Get()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no room for the header block"), std::string::npos);
    archive.Close(heap.Get());
    EXPECT_TRUE(heap.AllReturned());
}
