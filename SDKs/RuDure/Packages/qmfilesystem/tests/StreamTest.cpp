#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "FileSystemFixture.h"
#include "Gate.h"
#include "StreamState.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/Stream.h"

using namespace qm::core::filesys;

namespace {

bool WaitFor(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct StreamBuffer {
    explicit StreamBuffer(size_t size) : mBytes(size + 32, 0xCD) { }
    void* Data() { return mBytes.data() + 16; }
    // Sentinels on both sides catch writes past the buffer.
    bool Intact() const
    {
        for (size_t i = 0; i < 16; ++i)
            if (mBytes[i] != 0xCD || mBytes[mBytes.size() - 1 - i] != 0xCD)
                return false;
        return true;
    }
    std::vector<unsigned char> mBytes;
};

} // namespace

class FileStream : public FileSystemFixture {
protected:
    // Takes every chunk until the stream is idle with nothing left, checking each chunk's bytes
    // against the file from its request's offset; returns the chunk sizes.
    std::vector<unsigned> Drain(Stream* stream, std::map<int, size_t> positions, bool bRelease = true)
    {
        std::vector<unsigned> sizes;
        EXPECT_TRUE(WaitFor([&] {
            while (Stream::ChunkInfo* chunk = stream->GetChunk()) {
                sizes.push_back(chunk->muSize);
                size_t& position = positions[chunk->miRequestId];
                const unsigned char* data = static_cast<const unsigned char*>(chunk->mpData);
                for (unsigned i = 0; i < chunk->muSize; ++i)
                    if (data[i] != Byte(position + i)) {
                        ADD_FAILURE() << "byte " << position + i;
                        return true;
                    }
                position += chunk->muSize;
                if (bRelease)
                    stream->ReleaseChunk(chunk);
            }
            return stream->GetState() == Stream::kStateIdle && stream->Gettable() == 0;
        }));
        return sizes;
    }
};

TEST_F(FileStream, TheDefaultParserCutsChunksOf2048AndAShortLastOne)
{
    const std::string path = MakeFile("FIVE.BIN", 5000);
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    ASSERT_NE(stream, nullptr);
    const int id = stream->QueueFile(path.c_str(), int64_t(0));
    ASSERT_NE(id, 0);
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateIdle; }));
    EXPECT_EQ(stream->GetRequestState(id), Stream::kRequestFinished);
    EXPECT_EQ(stream->Gettable(id), 5000u);
    EXPECT_EQ(stream->GetFileSize(), 5000);
    EXPECT_EQ(Drain(stream, {}, false), (std::vector<unsigned>{2048, 2048, 904}));
    EXPECT_EQ(stream->Gettable(id), 0u);
    EXPECT_TRUE(buffer.Intact());
    stream->Destroy();
}

TEST_F(FileStream, ReadSizeAndGreedyThresholdFollowTheBuffer)
{
    StreamBuffer buffer(60000);
    Stream* stream = Stream::Create(2, buffer.Data(), 60000, 0, nullptr, nullptr, 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetInternalState()->muReadSize, 10240u);
    EXPECT_EQ(stream->GetInternalState()->muGreedyThreshold, 20000u);
    stream->Destroy();
}

TEST_F(FileStream, AnUnalignedOffsetStartsExactlyThere)
{
    const std::string path = MakeFile("DATA.BIN", 5000);
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 2048, nullptr, nullptr, 0);
    const int id = stream->QueueFile(path.c_str(), int64_t(1001));
    EXPECT_EQ(Drain(stream, {{id, 1001}}), (std::vector<unsigned>{2048, 1951}));
    stream->Destroy();
}

TEST_F(FileStream, TheSameFileIsNotOpenedTwice)
{
    const std::string path = MakeFile("DATA.BIN", 3000);
    static std::atomic<int> opens{0};
    opens = 0;
    mpManager->SetOpenHook([](int, const char*, uint32_t*) { ++opens; });
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    stream->QueueFile(path.c_str(), int64_t(0));
    const int second = stream->QueueFile(path.c_str(), int64_t(1000));
    EXPECT_EQ(Drain(stream, {{second, 1000}}), (std::vector<unsigned>{2048, 952, 2000}));
    EXPECT_EQ(opens.load(), 1);
    stream->Destroy();
    mpManager->SetOpenHook(nullptr);
}

TEST_F(FileStream, AFullBufferStallsUntilAChunkIsReleased)
{
    constexpr size_t kSize = 40000;
    const std::string path = MakeFile("LONG.BIN", kSize);
    // Reads of 1024 bytes fill the buffer exactly to four 2048-byte chunks before it stalls, so
    // releasing the first leaves room for the next read.
    StreamBuffer buffer(9216);
    Stream* stream = Stream::Create(4, buffer.Data(), 9216, 1024, nullptr, nullptr, 0);
    const int id = stream->QueueFile(path.c_str(), int64_t(0));
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateStalled; }));
    EXPECT_EQ(stream->Gettable(), 4u * 2048);
    StreamState* state = stream->GetInternalState();
    const auto writePosition = [state] {
        state->mFutex.Lock();
        const uint8_t* write = state->mpWrite;
        state->mFutex.Unlock();
        return write;
    };
    const uint8_t* stalledAt = writePosition();
    Stream::ChunkInfo* first = stream->GetChunk();
    ASSERT_NE(first, nullptr);
    const unsigned firstSize = first->muSize;
    EXPECT_EQ(stream->GetState(), Stream::kStateStalled); // taking does not free the room
    stream->ReleaseChunk(first); // releasing does, at once
    EXPECT_TRUE(WaitFor([&] { return writePosition() != stalledAt; }));
    const std::vector<unsigned> rest = Drain(stream, {{id, firstSize}});
    size_t total = firstSize;
    for (unsigned size : rest)
        total += size;
    EXPECT_EQ(total, kSize);
    EXPECT_TRUE(buffer.Intact());
    EXPECT_EQ(stream->GetRequestState(id), Stream::kRequestFinished);
    stream->Destroy();
}

TEST_F(FileStream, RequestIdsSlotsAndUnknownIds)
{
    const std::string path = MakeFile("DATA.BIN", 100);
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(2, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    stream->CancelRequest(12345); // unknown: nothing happens
    EXPECT_EQ(stream->GetRequestState(12345), Stream::kRequestNone);
    EXPECT_EQ(stream->Gettable(12345), 0u);
    const int a = stream->QueueFile(path.c_str(), int64_t(0));
    const int b = stream->QueueFile(path.c_str(), int64_t(0));
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a >> 8, 0);
    EXPECT_NE(a & 0xFF, b & 0xFF);
    EXPECT_EQ(stream->QueueFile(path.c_str(), int64_t(0)), 0); // both slots in use
    Drain(stream, {});
    stream->Destroy();
}

TEST_F(FileStream, AnIdleStreamRecyclesTheRecordsOfRequestsReadAndReleased)
{
    const std::string path = MakeFile("DATA.BIN", 100);
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(2, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    ASSERT_NE(stream->QueueFile(path.c_str(), int64_t(0)), 0);
    ASSERT_NE(stream->QueueFile(path.c_str(), int64_t(0)), 0);
    Drain(stream, {}, false); // read to the end, chunks still held
    EXPECT_EQ(stream->QueueFile(path.c_str(), int64_t(0)), 0);
    while (Stream::ChunkInfo* chunk = stream->GetChunk())
        stream->ReleaseChunk(chunk);
    // The held chunks were taken by Drain; release them through the chunk list.
    for (Stream::ChunkInfo* chunk = stream->GetInternalState()->mpChunkHead; chunk; chunk = chunk->mpNext)
        stream->ReleaseChunk(chunk);
    EXPECT_EQ(stream->GetState(), Stream::kStateIdle);
    // The first request's record is free again (the last one read stays the stream's current).
    EXPECT_NE(stream->QueueFile(path.c_str(), int64_t(0)), 0);
    Drain(stream, {});
    stream->Destroy();
}

TEST_F(FileStream, AFailedOpenDropsTheRequestAndTheNextOneRuns)
{
    const std::string path = MakeFile("DATA.BIN", 3000);
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    const int missing = stream->QueueFile((mHome / "MISSING.BIN").string().c_str(), int64_t(0));
    const int present = stream->QueueFile(path.c_str(), int64_t(0));
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 952}));
    EXPECT_EQ(stream->GetRequestState(missing), Stream::kRequestNone);
    EXPECT_NE(stream->GetRequestState(present), Stream::kRequestActive);
    stream->Destroy();
}

namespace {

// Chunks of 1000 bytes; the third is the request's last.
Stream::ParseReturnValue ThreeChunks(void*, unsigned int available, int, void* context,
                                     Stream::ConsumerFilter, void*, unsigned int* chunkSize)
{
    if (available < 1000)
        return Stream::kParseMoreData;
    *chunkSize = 1000;
    return ++*static_cast<int*>(context) == 3 ? Stream::kParseLastChunk : Stream::kParseChunk;
}

} // namespace

TEST_F(FileStream, ParsersAndFlagsEndRequests)
{
    const std::string path = MakeFile("DATA.BIN", 5000);
    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    int cut = 0;
    stream->QueueFile(path.c_str(), int64_t(0), ThreeChunks, &cut);
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{1000, 1000, 1000}));
    stream->QueueFile(path.c_str(), int64_t(0), nullptr, nullptr, Stream::kRequestNoRemainderChunk);
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 2048}));
    stream->Destroy();
}

// Thresholds only put parsing off while the data still comes: a read that leaves fewer unparsed
// bytes than the parse threshold reads on, a tail shorter than it is still handed out, and a
// threshold the buffer cannot hold beside another read does not stall the stream.
TEST_F(FileStream, ParseThresholdsPutParsingOffButLoseNoData)
{
    const std::string path = MakeFile("DATA.BIN", 30000);
    StreamBuffer buffer(16384); // reads of 4096
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->GetInternalState()->muReadSize, 4096u);
    struct Thresholds {
        unsigned mParse, mResume;
    };
    for (const Thresholds t :
         {Thresholds{5000, 0}, Thresholds{5000, 3000}, Thresholds{12000, 6000}, Thresholds{40000, 0}}) {
        SCOPED_TRACE(testing::Message() << t.mParse << " " << t.mResume);
        stream->SetParseThresholds(t.mParse, t.mResume);
        const int id = stream->QueueFile(path.c_str(), int64_t(0));
        ASSERT_NE(id, 0);
        std::vector<unsigned> expected(14, 2048);
        expected.push_back(30000 - 14 * 2048);
        EXPECT_EQ(Drain(stream, {}), expected);
        EXPECT_EQ(stream->GetRequestState(id), Stream::kRequestFinished);
    }
    EXPECT_TRUE(buffer.Intact());
    stream->Destroy();
}

TEST_F(FileStream, KillDropsEverythingAndTheStreamTakesNewRequests)
{
    const std::string path = MakeFile("LONG.BIN", 40000);
    StreamBuffer buffer(8192);
    Stream* stream = Stream::Create(4, buffer.Data(), 8192, 2048, nullptr, nullptr, 0);
    const int first = stream->QueueFile(path.c_str(), int64_t(0));
    const int second = stream->QueueFile(path.c_str(), int64_t(0));
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateStalled; }));
    stream->Kill();
    EXPECT_EQ(stream->Gettable(), 0u);
    EXPECT_EQ(stream->GetChunk(), nullptr);
    EXPECT_EQ(stream->GetRequestState(first), Stream::kRequestCancelled);
    EXPECT_EQ(stream->GetRequestState(second), Stream::kRequestNone);
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateIdle; }));

    const std::string small = MakeFile("SMALL.BIN", 3000);
    stream->QueueFile(small.c_str(), int64_t(0));
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 952}));
    stream->Destroy(); // closes the file and frees everything (checked at tear-down)
}

TEST_F(FileStream, CancellingTheRunningRequestDropsItsChunksAndMovesOn)
{
    const std::string path = MakeFile("LONG.BIN", 40000);
    const std::string small = MakeFile("SMALL.BIN", 3000);
    StreamBuffer buffer(8192);
    Stream* stream = Stream::Create(4, buffer.Data(), 8192, 2048, nullptr, nullptr, 0);
    const int running = stream->QueueFile(path.c_str(), int64_t(0));
    const int next = stream->QueueFile(small.c_str(), int64_t(0));
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateStalled; }));
    stream->CancelRequest(running);
    // Cancelled, or already recycled by the device thread moving on.
    const int cancelled = stream->GetRequestState(running);
    EXPECT_TRUE(cancelled == Stream::kRequestCancelled || cancelled == Stream::kRequestNone) << cancelled;
    EXPECT_EQ(stream->Gettable(running), 0u);
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 952}));
    EXPECT_EQ(stream->GetRequestState(next), Stream::kRequestFinished);
    stream->Destroy();
}

TEST_F(FileStream, CancellingAFinishedRequestWhoseChunksFillTheBufferLetsTheNextGoOn)
{
    // Reads of 1024 bytes: the first file (8000 bytes) ends with a short read and leaves four
    // chunks in a 9216-byte buffer; the second then stalls after one read, before any chunk of
    // its own is cut, so the caller has nothing of it to release.
    const std::string first = MakeFile("FIRST.BIN", 8000);
    const std::string second = MakeFile("SECOND.BIN", 5000);
    StreamBuffer buffer(9216);
    Stream* stream = Stream::Create(4, buffer.Data(), 9216, 1024, nullptr, nullptr, 0);
    const int done = stream->QueueFile(first.c_str(), int64_t(0));
    const int waiting = stream->QueueFile(second.c_str(), int64_t(0));
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateStalled; }));
    EXPECT_EQ(stream->GetRequestState(done), Stream::kRequestFinished);
    EXPECT_EQ(stream->Gettable(waiting), 0u);

    stream->CancelRequest(done); // its chunks go, and with them the stall
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 2048, 904}));
    EXPECT_EQ(stream->GetRequestState(waiting), Stream::kRequestFinished);
    EXPECT_TRUE(buffer.Intact());
    stream->Destroy();
}

namespace {

// A parser that, on its first call, queues a read of another file at a priority above the
// stream's, so the device thread takes that read (held by a Gate) before the close the stream
// queues next; then the request's bytes are its last chunk.
struct HoldNextClose {
    Handle* mpHeld = nullptr;
    AsyncOp mRead;
    unsigned char mBytes[16] = {};
    bool mbIssued = false;

    static Stream::ParseReturnValue Parse(void*, unsigned int available, int, void* context,
                                          Stream::ConsumerFilter, void*, unsigned int* chunkSize)
    {
        HoldNextClose* self = static_cast<HoldNextClose*>(context);
        if (!self->mbIssued) {
            self->mbIssued = true;
            self->mRead.Read(self->mpHeld, self->mBytes, 0, sizeof(self->mBytes), nullptr, nullptr, 5000);
        }
        *chunkSize = available;
        return Stream::kParseLastChunk;
    }
};

Handle* OpenFile(const std::string& path)
{
    AsyncOp op;
    op.Open(path.c_str(), kOpenExisting);
    EXPECT_EQ(op.GetStatus(), AsyncOp::kStatusDone);
    return op.GetResultHandle();
}

} // namespace

TEST_F(FileStream, KillingWhileTheOldFileClosesLeavesTheStreamIdle)
{
    const std::string first = MakeFile("FIRST.BIN", 3000);
    const std::string second = MakeFile("SECOND.BIN", 3000);
    const std::string held = MakeFile("GATED.BIN", 16);
    HoldNextClose hold;
    hold.mpHeld = OpenFile(held);
    ASSERT_NE(hold.mpHeld, nullptr);
    Gate gate("GATED.BIN");

    StreamBuffer buffer(16384);
    Stream* stream = Stream::Create(4, buffer.Data(), 16384, 0, nullptr, nullptr, 0);
    stream->QueueFile(first.c_str(), int64_t(0), HoldNextClose::Parse, &hold);
    const int next = stream->QueueFile(second.c_str(), int64_t(0));
    gate.WaitUntilHeld(); // the first file is read; its close waits behind the held read
    stream->Kill();
    EXPECT_EQ(stream->GetRequestState(next), Stream::kRequestCancelled);
    gate.Open();
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateIdle; }));
    EXPECT_EQ(hold.mRead.GetStatus(), AsyncOp::kStatusDone);

    // The stream still takes new requests.
    const int again = stream->QueueFile(second.c_str(), int64_t(0));
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 952}));
    EXPECT_EQ(stream->GetRequestState(again), Stream::kRequestFinished);
    stream->Destroy();
    AsyncOp close;
    close.Close(hold.mpHeld);
    EXPECT_EQ(close.GetStatus(), AsyncOp::kStatusDone);
}

// Reads start at a multiple of 4 in the file; with a read size that is not one, every read after
// the first starts a few bytes before the data already there, and only those bytes are dropped.
TEST_F(FileStream, AReadSizeThatIsNotAMultipleOfFourKeepsTheBytesInOrder)
{
    const std::string path = MakeFile("DATA.BIN", 10000);
    StreamBuffer buffer(16384);
    for (const int64_t offset : {int64_t(0), int64_t(3)}) {
        SCOPED_TRACE(offset);
        Stream* stream = Stream::Create(4, buffer.Data(), 16384, 1002, nullptr, nullptr, 0);
        const int id = stream->QueueFile(path.c_str(), offset);
        const std::vector<unsigned> sizes = Drain(stream, {{id, size_t(offset)}});
        size_t total = 0;
        for (unsigned size : sizes)
            total += size;
        EXPECT_EQ(total, size_t(10000 - offset));
        EXPECT_TRUE(buffer.Intact());
        stream->Destroy();
    }
}

// 4800 bytes with reads of 2048 from offset 290: after two reads one chunk is cut, 2046 bytes
// wait for more and there is no room, so the stream stalls. Once that chunk is released nothing
// is held, and the waiting bytes move to the start of the buffer although they reach past where
// the released chunk began.
TEST_F(FileStream, AStallWithNothingLeftHeldMovesTheWaitingBytesAndGoesOn)
{
    const std::string path = MakeFile("DATA.BIN", 5000);
    StreamBuffer buffer(4800);
    Stream* stream = Stream::Create(4, buffer.Data(), 4800, 0, nullptr, nullptr, 0);
    const int id = stream->QueueFile(path.c_str(), int64_t(290));
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateStalled; }));
    EXPECT_EQ(stream->Gettable(), 2048u);
    EXPECT_EQ(Drain(stream, {{id, 290}}), (std::vector<unsigned>{2048, 2048, 614}));
    EXPECT_TRUE(buffer.Intact());
    stream->Destroy();
}

namespace {

Stream::ParseReturnValue FixedSizeParser(void*, unsigned int available, int, void* context,
                                         Stream::ConsumerFilter, void*, unsigned int* chunkSize)
{
    const unsigned int size = *static_cast<unsigned int*>(context);
    if (available < size)
        return Stream::kParseMoreData;
    *chunkSize = size;
    return Stream::kParseChunk;
}

} // namespace

// Seeded rounds of random buffers, read sizes, parsers, offsets and request flags; the caller
// holds a few chunks and releases them out of order, queues more on the way, cancels one request
// and now and then kills the stream. Every chunk must carry the file's bytes in order, every
// request not cancelled must end where its file ends, and no round may hang.
TEST_F(FileStream, RandomRequestsReleasesAndCancelsKeepEveryByteInOrder)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    constexpr int kRounds = 100;
#else
    constexpr int kRounds = 400;
#endif
    const std::vector<size_t> sizes = {0, 1, 100, 2047, 2048, 3000, 5000, 12345, 40000};
    std::vector<std::string> files;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Every other file by a relative name, found through the search path: opened on the
        // default device, read on the posix one.
        char name[32];
        snprintf(name, sizeof(name), "F%zu.BIN", i);
        const std::string path = MakeFile(std::string("zarvo.app/") + name, sizes[i]);
        files.push_back(i % 2 ? std::string(name) : path);
    }
    // A round ends when the stream has nothing left. With chunks of a few bytes every request
    // takes thousands of turns of the loop, each of which may queue another: without a bound the
    // queue would never empty once the round's one kill has passed.
    constexpr size_t kRequestsPerRound = 12;
    std::mt19937 random(20240611);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int bufferSize = 4096 + int(random() % 30000);
        const int readSize = random() % 3 == 0 ? 0 : int(256 + random() % 4000);
        unsigned int parserChunk = 1 + random() % 3000;
        const bool bFixedParser = random() % 2;
        const unsigned effectiveRead =
            readSize ? unsigned(readSize) : (unsigned(bufferSize) / 6 + 2047) / 2048 * 2048;
        const unsigned chunk = bFixedParser ? parserChunk : 2048;
        if (unsigned(bufferSize) < effectiveRead + chunk + 64)
            continue; // no room for a read beside a chunk still being gathered
        StreamBuffer buffer{size_t(bufferSize)};
        Stream* stream = Stream::Create(8, buffer.Data(), bufferSize, readSize,
                                        bFixedParser ? FixedSizeParser : nullptr, &parserChunk, 0);
        ASSERT_NE(stream, nullptr);

        struct Request {
            size_t miFile;
            size_t miPosition;
            bool mbCancelled;
            bool mbNoRemainder;
        };
        std::map<int, Request> requests;
        const auto queue = [&] {
            const size_t file = random() % files.size();
            const size_t offset = sizes[file] ? random() % (sizes[file] + 1) : 0;
            const bool bNoRemainder = random() % 4 == 0;
            const int id = stream->QueueFile(files[file].c_str(), int64_t(offset), nullptr, nullptr,
                                             bNoRemainder ? unsigned(Stream::kRequestNoRemainderChunk) : 0u);
            if (id)
                requests[id] = Request{file, offset, false, bNoRemainder};
        };
        for (int i = 1 + int(random() % 5); i > 0; --i)
            queue();

        std::vector<Stream::ChunkInfo*> held;
        bool bCancelled = false;
        bool bKilled = false;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit)
                << "stalled: buffer " << bufferSize << ", read " << readSize;
            Stream::ChunkInfo* chunkInfo = stream->GetChunk();
            if (chunkInfo) {
                Request& request = requests[chunkInfo->miRequestId];
                const unsigned char* data = static_cast<const unsigned char*>(chunkInfo->mpData);
                for (unsigned i = 0; i < chunkInfo->muSize; ++i)
                    ASSERT_EQ(data[i], Byte(request.miPosition + i))
                        << "file " << request.miFile << " byte " << i;
                request.miPosition += chunkInfo->muSize;
                held.push_back(chunkInfo);
            }
            for (const size_t keep = random() % 4; held.size() > keep;) {
                const size_t which = random() % held.size();
                stream->ReleaseChunk(held[which]);
                held.erase(held.begin() + ptrdiff_t(which));
            }
            if (random() % 300 == 0 && requests.size() < kRequestsPerRound)
                queue();
            if (!bCancelled && random() % 200 == 0) {
                auto it = requests.begin();
                std::advance(it, ptrdiff_t(random() % requests.size()));
                stream->CancelRequest(it->first);
                it->second.mbCancelled = bCancelled = true;
            }
            if (!bKilled && random() % 2000 == 0) {
                stream->Kill(); // every chunk counts as released, held ones too
                held.clear();
                for (auto& entry : requests)
                    entry.second.mbCancelled = true;
                bKilled = true;
            }
            if (!chunkInfo && stream->GetState() == Stream::kStateIdle && stream->Gettable() == 0)
                break;
            if (!chunkInfo)
                std::this_thread::yield();
        }
        for (Stream::ChunkInfo* chunkInfo : held)
            stream->ReleaseChunk(chunkInfo);
        for (const auto& [id, request] : requests) {
            if (request.mbCancelled)
                continue;
            if (request.mbNoRemainder)
                EXPECT_LT(sizes[request.miFile] - request.miPosition, chunk) << "file " << request.miFile;
            else
                EXPECT_EQ(request.miPosition, sizes[request.miFile]) << "file " << request.miFile;
        }
        EXPECT_TRUE(buffer.Intact());
        stream->Destroy();
    }
}

// Closing the file of a stalled stream: the close's completion reopens the file for the request
// under way (here through the search path, on the default device, and the file is gone so the
// reopen fails). CloseFileHandle waits for the close, not for what its completion started on
// another device.
TEST_F(FileStream, ClosingTheFileOfAStalledStreamWaitsForTheCloseOnly)
{
    MakeFile("zarvo.app/LONG.BIN", 40000);
    StreamBuffer buffer(9216);
    Stream* stream = Stream::Create(4, buffer.Data(), 9216, 1024, nullptr, nullptr, 0);
    const int id = stream->QueueFile("LONG.BIN", int64_t(0));
    ASSERT_TRUE(WaitFor([&] { return stream->GetState() == Stream::kStateStalled; }));
    std::filesystem::remove(mHome / "zarvo.app" / "LONG.BIN");

    std::atomic<bool> closed{false};
    std::thread closer([&] {
        stream->CloseFileHandle();
        closed = true;
    });
    const bool bClosed = WaitFor([&] { return closed.load(); });
    if (!bClosed) {
        // A waiter left on the close's device wakes with the next completion there.
        Handle* other = OpenFile(MakeFile("OTHER.BIN", 16));
        AsyncOp close;
        close.Close(other);
        close.GetStatus();
    }
    closer.join();
    EXPECT_TRUE(bClosed);
    // The reopen fails on the default device's thread and drops the request.
    EXPECT_TRUE(WaitFor([&] { return stream->GetRequestState(id) == Stream::kRequestNone; }));
    EXPECT_EQ(Drain(stream, {}), (std::vector<unsigned>{2048, 2048, 2048, 2048}));
    stream->Destroy();
}
