/*
 * Runs the same reading tests over a stream in memory and over one fed by a callback, so both
 * kinds must give the same bytes, positions and errors. The callback works on a record whose
 * address the stream carries as its id; the record supplies the bytes, logs the requests and can
 * force a failure. The later tests use that log to pin down when a sub-stream reads ahead and how
 * much. Streams take their memory from a handler, so they are deleted before it, except after an
 * error exit, which has already released everything.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/InputStream.h"

namespace {

using namespace Fontara;
using FontaraTest::RunEntry;

// A read callback over a byte vector that records each read and can be told to fail.
struct CallbackData {
    std::vector<uint8_t> bytes;
    // Offset and count of each request in order, with offsets counted from the start of the whole
    // data, not of a sub-stream.
    std::vector<std::pair<uint32_t, int32_t>> reads;
    bool fail = false;
};

int ReadCallback(void* id, uint8_t* dst, uint32_t offset, int32_t count)
{
    auto* d = static_cast<CallbackData*>(id);
    // Logged before the checks, so a failed request is recorded too.
    d->reads.emplace_back(offset, count);
    // The sum is made in 64 bits: in 32 bits, offset 0xFFFFFFF0 plus a count of 32 would wrap to
    // 16 and seem to be in range.
    if (d->fail || offset + static_cast<uint64_t>(count) > d->bytes.size())
        return -1;
    std::copy(d->bytes.begin() + offset, d->bytes.begin() + offset + count, dst);
    return 0;
}

class Streams : public FontaraTest::HandlerFixture, public ::testing::WithParamInterface<bool> {
protected:
    // A memory stream, or a callback stream (GetParam()) over the bytes.
    InputStream* Open(const std::vector<uint8_t>& bytes)
    {
        // The stream is opened on mData's own bytes, not on the argument, which may be a
        // temporary. The next Open replaces them, so finish with one stream before opening
        // another.
        mData.bytes = bytes;
        int err = 0;
        InputStream* s =
            GetParam()
                ? New_NonRamInputStream(mMem, &mData, ReadCallback, static_cast<uint32_t>(bytes.size()), &err)
                : New_InputStream3(mMem, mData.bytes.data(), static_cast<uint32_t>(bytes.size()), &err);
        EXPECT_EQ(err, 0);
        return s;
    }
    CallbackData mData;
};

TEST_P(Streams, NumberReaders)
{
    // The unsigned number comes in groups of 7 bits, lowest first, and a set high bit announces
    // another byte: 0x96 0x01 is 22 + (1 << 7) = 150. The fixed-size integers are big-endian, so
    // 0xFF 0xFE is -2.
    const struct {
        std::vector<uint8_t> bytes;
        int which; // 0 unsigned number, 1 int16, 2 int32
        int64_t value;
    } cases[] = {
        {{0x96, 0x01}, 0, 150},
        {{0x00}, 0, 0},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0, 0xFFFFFFFF},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, 0, 0}, // a group at bit 35 adds nothing
        {{0xFF, 0xFE}, 1, -2},
        {{0x00, 0x01, 0x00, 0x00}, 2, 0x10000},
        {{0x80, 0x00, 0x00, 0x00}, 2, INT32_MIN},
    };
    for (const auto& c : cases) {
        InputStream* s = Open(c.bytes);
        // No case expects -1, so a value that was never read cannot pass.
        int64_t got = -1;
        ASSERT_EQ(Guarded([&] {
                      // The cast makes the whole choice a signed 64-bit value, so that 0xFFFFFFFF
                      // stays positive and -2 stays negative.
                      got = c.which == 0   ? static_cast<int64_t>(ReadUnsignedNumber(s))
                            : c.which == 1 ? ReadInt16(s)
                                           : ReadInt32(s);
                  }),
                  0);
        EXPECT_EQ(got, c.value);
        // The reader must use up exactly its own bytes, including the sixth byte of the number
        // whose last group adds nothing.
        EXPECT_EQ(Tell_InputStream(s), c.bytes.size());
        Delete_InputStream(s, nullptr);
    }
}

// Every reader checks the end of the stream: a read that would pass it fails with 10025 and the
// error exit frees the handler's blocks.
TEST_P(Streams, ReadsPastTheEndFailWith10025)
{
    // Each input is one byte short of what its reader needs. The two 0x80 bytes of the unsigned
    // number both promise a further byte that is not there.
    const struct {
        std::vector<uint8_t> bytes;
        int which; // 0 byte, 1 int16, 2 int32, 3 unsigned number, 4 segment of 3
    } cases[] = {{{}, 0}, {{1}, 1}, {{1, 2, 3}, 2}, {{0x80, 0x80}, 3}, {{1, 2}, 4}};
    for (const auto& c : cases) {
        // The failure of the case before has released the handler, so each case needs a live one
        // before it opens a stream. For the same reason the stream is not deleted after the
        // failure.
        EnsureHandler();
        InputStream* s = Open(c.bytes);
        const int err = Guarded([&] {
            uint8_t seg[3];
            switch (c.which) {
            case 0:
                ReadUnsignedByte(s);
                break;
            case 1:
                ReadInt16(s);
                break;
            case 2:
                ReadInt32(s);
                break;
            case 3:
                ReadUnsignedNumber(s);
                break;
            default:
                ReadSegment(s, seg, 3);
            }
        });
        EXPECT_EQ(err, kErrReadPastEnd) << c.which;
    }
}

TEST_P(Streams, SubStreamReadsFromItsOffsetAndEndsWithItsParent)
{
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    InputStream* s = Open(bytes);
    ASSERT_EQ(Guarded([&] {
                  // Offsets add up through the levels: the parent covers bytes 20 to 219, and
                  // offset 100 inside it is byte 120. Below 256 a byte's value equals its index,
                  // so each value read tells where it came from.
                  InputStream* parent = New_InputStream2(mMem, s, 20, 200, false, nullptr);
                  InputStream* sub = New_InputStream2(mMem, parent, 100, 50, true, nullptr);
                  EXPECT_EQ(Tell_InputStream(sub), 0u);
                  EXPECT_EQ(ReadUnsignedByte(sub), 120);
                  EXPECT_EQ(SizeInStream(sub), 50u);
                  // A range reaching past the parent is cut at the parent's end (absolute 220).
                  InputStream* tail = New_InputStream2(mMem, parent, 190, 1000, false, nullptr);
                  EXPECT_EQ(SizeInStream(tail), 10u);
                  Seek_InputStream(tail, 9);
                  EXPECT_EQ(ReadUnsignedByte(tail), 219);
                  // A sub-stream beyond the parent's end is empty.
                  InputStream* beyond = New_InputStream2(mMem, parent, 0xFFFFFFF0u, 100, false, nullptr);
                  // 20 + 0xFFFFFFF0 wraps to 4 in 32 bits, which would look like a place inside
                  // the data; the size of 0 shows that the start is not taken from such a wrapped
                  // sum.
                  EXPECT_EQ(SizeInStream(beyond), 0u);
                  // The sub-streams go before the parent they were made from, and the outer stream
                  // goes last.
                  for (InputStream* d : {beyond, tail, sub, parent})
                      Delete_InputStream(d, nullptr);
              }),
              0);
    Delete_InputStream(s, nullptr);
}

TEST_P(Streams, SeekAndSegments)
{
    InputStream* s = Open({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    ASSERT_EQ(Guarded([&] {
                  Seek_InputStream(s, 6);
                  EXPECT_EQ(ReadUnsignedByte(s), 16);
                  Rewind_InputStream(s);
                  uint8_t seg[4] = {};
                  ReadSegment(s, seg, 4);
                  EXPECT_EQ(seg[3], 13);
                  // A read of no bytes is allowed and leaves the position at 4.
                  ReadSegment(s, seg, 0);
                  EXPECT_EQ(Tell_InputStream(s), 4u);
                  EXPECT_EQ(SizeInStream(s), 10u);
                  // The block starts at the stream's first byte whatever the current position, so
                  // index 9 is the last byte although only 4 have been read.
                  EXPECT_EQ(GetEntireStreamIntoMemory(s)[9], 19);
              }),
              0);
    Delete_InputStream(s, nullptr);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndCallback, Streams, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Callback" : "Memory";
                         });

// These tests make their own handler and must delete it themselves, after the streams that live in
// it.
class CallbackStreams : public FontaraTest::Fixture { };

// A sub-stream of a callback stream preloads its range and refills its cache at the position a
// backward seek names.
TEST_F(CallbackStreams, CacheRefillsAfterSeekingBack)
{
    int err = 0;
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 8);
    CallbackData data;
    // Multiplying by 7, an odd number, gives 256 different values before they repeat, so a read
    // from a slightly wrong offset shows.
    data.bytes.resize(2000);
    for (size_t i = 0; i < data.bytes.size(); ++i)
        data.bytes[i] = static_cast<uint8_t>(i * 7);
    InputStream* s = New_NonRamInputStream(mem, &data, ReadCallback, 2000, &err);
    ASSERT_EQ(
        RunEntry(mem,
                 [&] {
                     InputStream* sub = New_InputStream2(mem, s, 1000, 1000, false, nullptr);
                     // Opening the outer stream reads nothing; the one request comes from making
                     // the sub-stream, which fetches the first 512 of its 1000 bytes.
                     ASSERT_EQ(data.reads.size(), 1u);
                     EXPECT_EQ(data.reads[0], std::make_pair(1000u, 512));
                     // Position 600 lies outside the cached 0 to 511, so the next read must fetch
                     // again. Only 1000 - 600 = 400 bytes are left, and the request stops there.
                     Seek_InputStream(sub, 600);
                     EXPECT_EQ(ReadUnsignedByte(sub), static_cast<uint8_t>(1600 * 7));
                     EXPECT_EQ(data.reads.back(), std::make_pair(1600u, 400)); // the rest of the preload
                     Seek_InputStream(sub, 10);
                     // Position 10 is no longer cached. Bytes 1010 and 1011 hold 0x9E and 0xA5, so
                     // the big-endian result is 0x9EA5, a negative number as int16.
                     EXPECT_EQ(ReadInt16(sub), static_cast<int16_t>((static_cast<uint8_t>(1010 * 7) << 8) |
                                                                    static_cast<uint8_t>(1011 * 7)));
                     EXPECT_EQ(data.reads.back(), std::make_pair(1010u, 8)); // at least 8 bytes
                     Delete_InputStream(sub, nullptr);
                 }),
        0);
    Delete_InputStream(s, &err);
    tsi_DeleteMemhandler(mem);
}

// A callback sub-stream (fast or not) read whole lies in memory at its own first byte.
TEST_F(CallbackStreams, SubStreamReadWholeIntoMemory)
{
    int err = 0;
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 8);
    CallbackData data;
    data.bytes.resize(1000);
    for (size_t i = 0; i < data.bytes.size(); ++i)
        data.bytes[i] = static_cast<uint8_t>(i * 3);
    InputStream* s = New_NonRamInputStream(mem, &data, ReadCallback, 1000, &err);
    ASSERT_EQ(RunEntry(mem,
                       [&] {
                           for (const bool fast : {true, false}) {
                               InputStream* sub = New_InputStream2(mem, s, 700, 100, fast, nullptr);
                               const uint8_t* whole = GetEntireStreamIntoMemory(sub);
                               EXPECT_EQ(whole[0], static_cast<uint8_t>(700 * 3));
                               EXPECT_EQ(whole[99], static_cast<uint8_t>(799 * 3));
                               // Seeking still counts from the sub-stream's start after the whole
                               // range was loaded: position 50 is byte 750.
                               Seek_InputStream(sub, 50);
                               EXPECT_EQ(ReadUnsignedByte(sub), static_cast<uint8_t>(750 * 3));
                               Delete_InputStream(sub, nullptr);
                           }
                           // Deleting the fast sub-stream must hand its reserved block back to the
                           // handler, or the next one could not use it.
                           EXPECT_EQ(mem->fastBlockAvailable[kFastSubStream], 1);
                       }),
              0);
    Delete_InputStream(s, &err);
    tsi_DeleteMemhandler(mem);
}

TEST_F(CallbackStreams, FailingCallbackGives10024)
{
    int err = 0;
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 8);
    CallbackData data;
    data.bytes.resize(100);
    // Can be set before the outer stream is opened, since opening it makes no request. The first
    // one comes with the sub-stream, and it fails although its 50 bytes are within the data.
    data.fail = true;
    InputStream* s = New_NonRamInputStream(mem, &data, ReadCallback, 100, &err);
    // The constructor reports through its out-parameter and shuts the handler down.
    EXPECT_EQ(New_InputStream2(mem, s, 0, 50, false, &err), nullptr);
    // Nothing is deleted after this, as the handler that held the outer stream is already shut
    // down.
    EXPECT_EQ(err, kErrStreamCallback);
}

} // namespace
