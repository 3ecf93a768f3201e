// The system: creation and release, the command buffer and its order, the object-id registry,
// the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AudioHarness.h"
#include "VyAudioCore/decoders/Xas1Dec.h"

using namespace AudioTest;

namespace {

// Handlers that log what they saw, so order and record boundaries can be checked.
std::vector<std::string> gLog;

// A record with a fixed size. Every record begins with its handler, and the handler returns the
// record's length in bytes, which is how the executor finds the next one.
struct PairCommand : Command {
    void* mpFirst;
    void* mpSecond;
};

// A record whose size depends on its text, so it carries its own length; sizeof would cover only
// the first four characters.
struct StringCommand : Command {
    void* mpObject;
    uint32_t mLength;
    char mText[4]; // the text runs on to the record's end
};

uint32_t LogObject(const Command* command)
{
    // The pointer is logged as a number and never followed, so tests can store small integers in
    // it.
    gLog.push_back("object " + std::to_string(reinterpret_cast<uintptr_t>(
                                   static_cast<const ObjectCommand*>(command)->mpObject)));
    return sizeof(ObjectCommand);
}

uint32_t LogPair(const Command* command)
{
    const PairCommand* record = static_cast<const PairCommand*>(command);
    gLog.push_back("pair " + std::to_string(reinterpret_cast<uintptr_t>(record->mpFirst)) + " " +
                   std::to_string(reinterpret_cast<uintptr_t>(record->mpSecond)));
    return sizeof(PairCommand);
}

uint32_t LogString(const Command* command)
{
    const StringCommand* record = static_cast<const StringCommand*>(command);
    gLog.push_back(std::string("string ") + record->mText);
    // Returning sizeof here would put the next read inside the text of a longer string, and those
    // characters would be taken for a handler.
    return record->mLength;
}

// Call with the system lock held. The record must be filled in before the lock is let go, since
// execution jumps through its handler.
void QueueObject(System* system, uintptr_t value)
{
    ObjectCommand* record = system->QueueCommand<ObjectCommand>();
    ASSERT_NE(record, nullptr);
    record->mpHandler = &LogObject;
    record->mpObject = reinterpret_cast<void*>(value);
}

void QueueString(System* system, const char* text)
{
    // Handler, object, length (20 bytes), then the text and its terminator.
    const uint32_t length = CommandLength(uint32_t(20 + std::strlen(text) + 1));
    StringCommand* record = static_cast<StringCommand*>(system->QueueCommand(length));
    ASSERT_NE(record, nullptr);
    record->mpHandler = &LogString;
    record->mpObject = nullptr;
    record->mLength = length;
    // Writes past the four declared characters into the space that the length above reserved. The
    // terminator is copied too, because LogString reads the text up to it.
    std::memcpy(record->mText, text, std::strlen(text) + 1);
}

// Gives each test a system with a 256-byte command buffer and an allocator that counts live
// blocks. After the release nothing may remain allocated and the global instance must be null
// again. A test that releases the system itself has to set mpSystem to null, or TearDown would
// release it twice.
class SystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLog.clear();
        mpSystem = System::CreateInstance(&mMemory, 256);
        ASSERT_NE(mpSystem, nullptr);
    }
    void TearDown() override
    {
        if (mpSystem)
            mpSystem->Release();
        EXPECT_EQ(mMemory.miLive.load(), 0);
        EXPECT_EQ(System::spInstance, nullptr);
    }

    TestSupport::CountingAllocator mMemory;
    System* mpSystem = nullptr;
};

// Mixes fixed and variable lengths, so one wrong length returned by a handler would derail the
// records after it.
TEST_F(SystemTest, RecordsOfEveryLengthRunInQueueOrder)
{
    EXPECT_EQ(System::spInstance, mpSystem);
    mpSystem->Lock();
    QueueObject(mpSystem, 1);
    QueueString(mpSystem, "abc"); // 24 bytes
    PairCommand* pair = mpSystem->QueueCommand<PairCommand>();
    pair->mpHandler = &LogPair;
    pair->mpFirst = reinterpret_cast<void*>(2);
    pair->mpSecond = reinterpret_cast<void*>(3);
    QueueString(mpSystem, "a longer file name.aiff");
    QueueObject(mpSystem, 4);
    mpSystem->Unlock();

    mpSystem->ExecuteCommands();
    EXPECT_EQ(gLog, (std::vector<std::string>{"object 1", "string abc", "pair 2 3",
                                              "string a longer file name.aiff", "object 4"}));
    EXPECT_EQ(mpSystem->mCommandBufferUsed, 0);
}

TEST_F(SystemTest, PeakOnlyGrowsAndEveryExecutionCountsAMix)
{
    const uint32_t firstCount = mpSystem->mMixCount;
    EXPECT_EQ(firstCount, 1u);
    mpSystem->Lock();
    for (int i = 0; i < 4; ++i)
        QueueObject(mpSystem, uintptr_t(i));
    mpSystem->Unlock();
    mpSystem->ExecuteCommands();
    // Four object records of 16 bytes each.
    EXPECT_EQ(mpSystem->mCommandBufferPeak, 64u);

    mpSystem->Lock();
    QueueObject(mpSystem, 9);
    mpSystem->Unlock();
    mpSystem->ExecuteCommands();
    mpSystem->ExecuteCommands(); // empty
    EXPECT_EQ(mpSystem->mCommandBufferPeak, 64u);
    // Three executions, the empty one included: the count follows executions, not commands.
    EXPECT_EQ(mpSystem->mMixCount, firstCount + 3);
}

TEST_F(SystemTest, ARecordThatDoesNotFitIsRefusedAndNothingIsWrittenPastTheBuffer)
{
    // 256 bytes: sixteen 16-byte records fill it exactly.
    mpSystem->Lock();
    for (int i = 0; i < 16; ++i)
        QueueObject(mpSystem, uintptr_t(i));
    EXPECT_EQ(mpSystem->mCommandBufferUsed, 256);
    EXPECT_EQ(mpSystem->QueueCommand<ObjectCommand>(), nullptr);
    // A single byte is refused as well, and both refusals are counted.
    EXPECT_EQ(mpSystem->QueueCommand(1), nullptr);
    EXPECT_EQ(mpSystem->mCommandBufferUsed, 256);
    EXPECT_EQ(mpSystem->mCommandBufferRefusals, 2u);
    mpSystem->Unlock();
    mpSystem->ExecuteCommands();
    // The refused requests have not disturbed the records already queued: all sixteen run, the
    // last one intact.
    EXPECT_EQ(gLog.size(), 16u);
    EXPECT_EQ(gLog.back(), "object 15");
}

TEST_F(SystemTest, EmptyExecutionRunsBothTimerStages)
{
    struct Counter {
        // Static, so that it can serve as a plain callback; the counter comes in through the user
        // pointer.
        static void Count(void* user, float) { ++*static_cast<int*>(user); }
    };
    int before = 0;
    int after = 0;
    TimerHandle beforeHandle;
    TimerHandle afterHandle;
    mpSystem->Lock();
    // AddTimer returns 0 when it succeeds.
    ASSERT_EQ(mpSystem->mTimerManager.AddTimer(&beforeHandle, &Counter::Count, &before, "before",
                                               TIMERSTAGE_BEFORE_COMMANDS, TIMERVISIBILITY_VISIBLE),
              0);
    ASSERT_EQ(mpSystem->mTimerManager.AddTimer(&afterHandle, &Counter::Count, &after, "after",
                                               TIMERSTAGE_AFTER_COMMANDS, TIMERVISIBILITY_VISIBLE),
              0);
    mpSystem->Unlock();
    mpSystem->ExecuteCommands();
    mpSystem->ExecuteCommands();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    mpSystem->Lock();
    // Handles and counters are locals, so the timers must be gone before the test returns;
    // TearDown's release could otherwise still run them.
    mpSystem->mTimerManager.RemoveTimer(&beforeHandle);
    mpSystem->mTimerManager.RemoveTimer(&afterHandle);
    mpSystem->Unlock();
}

TEST_F(SystemTest, TheSeventeenthObjectIdIsRefusedAndEveryEntryIsReleased)
{
    // Static because the callback is a lambda without captures, which can still reach a static
    // local. It outlives the test, hence the clear before use.
    static std::vector<uint32_t> released;
    released.clear();
    const auto release = [](System*, void* data, uint32_t id) {
        released.push_back(id);
        // Each entry was added with its id as its data pointer, so a callback given another
        // entry's data shows up here.
        EXPECT_EQ(data, reinterpret_cast<void*>(uintptr_t(id)));
    };
    mpSystem->Lock();
    for (uint32_t id = 1; id <= 16; ++id)
        EXPECT_TRUE(mpSystem->AddObject(id, reinterpret_cast<void*>(uintptr_t(id)), release));
    EXPECT_FALSE(mpSystem->AddObject(17, nullptr, release));
    EXPECT_EQ(mpSystem->FindObject(FourCC("SaP0")), nullptr);
    EXPECT_EQ(mpSystem->FindObject(16), reinterpret_cast<void*>(uintptr_t(16)));
    mpSystem->Unlock();
    mpSystem->Release();
    mpSystem = nullptr;
    // Sixteen and not seventeen: the refused entry's callback does not run.
    EXPECT_EQ(released.size(), 16u);
}

TEST_F(SystemTest, StandardRunTimeTwiceRegistersTheXasDecoderOnce)
{
    mpSystem->Lock();
    mpSystem->RegisterStandardRunTime();
    mpSystem->RegisterStandardRunTime();
    ASSERT_NE(mpSystem->mpPlugInRegistry, nullptr);
    EXPECT_EQ(mpSystem->mpPlugInRegistry->mCount, 11);
    ASSERT_NE(mpSystem->GetDecoderRegistry(), nullptr);
    EXPECT_EQ(mpSystem->GetDecoderRegistry()->mCount, 1);
    // The registry returns the static descriptor itself, as the addresses are compared.
    EXPECT_EQ(mpSystem->GetDecoderRegistry()->FindDecoder(FourCC("Xas1")), &Xas1Dec::sDecoderDesc);
    mpSystem->Unlock();
}

TEST_F(SystemTest, ReleaseExecutesFramesUntilDeferredReleasesAreDone)
{
    // A stand-in for a stream pool that needs three more frames to finish its release.
    struct Deferred {
        // Runs once a frame. On the third it removes its own timer from inside the callback and
        // lowers the pending count, which is what Release waits for.
        static void Tick(void* user, float)
        {
            Deferred* self = static_cast<Deferred*>(user);
            if (++self->miFrames == 3) {
                self->mpSystem->mTimerManager.RemoveTimer(&self->mTimer);
                --self->mpSystem->mPendingReleaseCount;
            }
        }
        System* mpSystem;
        TimerHandle mTimer;
        int miFrames = 0;
    };
    Deferred deferred{mpSystem, {}, 0};
    mpSystem->Lock();
    // Raised before Release, so the system sees work outstanding. The test runs no frames itself;
    // the three ticks counted at the end all come from within Release, and the struct must live
    // until it returns.
    ++mpSystem->mPendingReleaseCount;
    ASSERT_EQ(mpSystem->mTimerManager.AddTimer(&deferred.mTimer, &Deferred::Tick, &deferred,
                                               "StreamPool Release", TIMERSTAGE_AFTER_COMMANDS,
                                               TIMERVISIBILITY_VISIBLE),
              0);
    mpSystem->Unlock();
    mpSystem->Release();
    mpSystem = nullptr;
    EXPECT_EQ(deferred.miFrames, 3);
}

// Sixteen records leave no free byte in the buffer when Release is called. All of them must still
// run, so none may be dropped to make room.
TEST_F(SystemTest, ReleaseFitsItsRecordBehindAFullBuffer)
{
    mpSystem->Lock();
    for (int i = 0; i < 16; ++i)
        QueueObject(mpSystem, uintptr_t(i));
    mpSystem->Unlock();
    mpSystem->Release();
    mpSystem = nullptr;
    EXPECT_EQ(gLog.size(), 16u);
}

// Each allocation of the creation refused in turn: no system, nothing left allocated.
TEST(SystemCreationTest, EveryFailedAllocationGivesNullAndFreesTheRest)
{
    // Creation fails for each of the first four allocations, so it makes at least four. Every
    // failure must also leave the global instance null, or the next creation would start from a
    // stale one.
    for (int failAt = 1; failAt <= 4; ++failAt) {
        FailingAllocator memory;
        memory.Arm(failAt);
        EXPECT_EQ(System::CreateInstance(&memory, 1024), nullptr) << "allocation " << failAt;
        EXPECT_EQ(System::spInstance, nullptr);
        EXPECT_EQ(memory.miLive.load(), 0) << "allocation " << failAt;
    }
    // An allocator that was never armed shows that the same creation succeeds when nothing is
    // refused.
    FailingAllocator memory;
    System* system = System::CreateInstance(&memory, 1024);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(memory.getNamedCount("Vy::Audio::Core::CommandBuffer"), 1);
    EXPECT_EQ(memory.getNamedCount("Vy::Audio::Core::System::mpObjectIdRegistry"), 1);
    system->Release();
    EXPECT_EQ(memory.miLive.load(), 0);
}

TEST(SystemLockTest, ALockTakenTwiceNeedsTwoUnlocksBeforeAnotherThreadGetsIt)
{
    TestSupport::CountingAllocator memory;
    System* system = System::CreateInstance(&memory, 64);
    ASSERT_NE(system, nullptr);
    // Atomic because the main thread reads it while the other may be writing.
    std::atomic<bool> taken{false};
    system->Lock();
    system->Lock();
    std::thread other([&] {
        system->Lock();
        taken = true;
        system->Unlock();
    });
    // The count includes a thread that is still waiting, so 3 means the other thread has reached
    // Lock. Without this wait the check below could pass merely because that thread had not
    // started.
    while (system->mpLock->GetUseCount() != 3) // two holds and the waiting thread
        std::this_thread::yield();
    system->Unlock();
    // One hold is left, so the other thread must still be shut out.
    EXPECT_FALSE(taken.load());
    system->Unlock();
    other.join();
    EXPECT_TRUE(taken.load());
    system->Release();
    EXPECT_EQ(memory.miLive.load(), 0);
}

} // namespace
