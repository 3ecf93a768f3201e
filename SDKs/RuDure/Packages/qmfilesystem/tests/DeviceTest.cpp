/*
 * Exercises device scheduling through a driver that lives in memory, so a test can see which
 * thread served a read, in what order reads ran and how many steps each took. Operations are
 * queued with AsyncOp, and GetStatus without a timeout waits for the result before the test looks
 * at what the driver recorded. Two semaphores let a test park the device thread inside one read
 * while it queues more. The last two tests use the fixture's home folder instead, for profiler
 * events and the start-up working directory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "FileSystemFixture.h"
#include "VyThread/Semaphore.h"
#include "VyThread/Thread.h"
#include "qmfilesystem/AsyncOp.h"
#include "qmfilesystem/Device.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/Handle.h"

using namespace qm::core::filesys;

namespace {

// A driver over a 4 KB pattern ("mem:<number>" opens file <number>, whose physical location is
// number x 1000). It can hold a read of one file, hand its data over through post-processing,
// and records the thread its reads run on.
class MemoryDriver : public DeviceDriver {
public:
    struct File {
        int miNumber;
        int64_t miPosition;
    };

    // "mem:7" gives file 7, and a path without a colon gives file 0. Each open allocates its own
    // File, so two handles on one number keep separate positions; Close deletes it.
    void* Open(const char* path, uint32_t, Handle**) override
    {
        const char* colon = strchr(path, ':');
        return new File{colon ? atoi(colon + 1) : 0, 0};
    }
    void Close(void* driverHandle) override { delete static_cast<File*>(driverHandle); }
    int64_t Read(void* driverHandle, void* buffer, int64_t size, DeviceDriver*, Device*) override
    {
        File* file = static_cast<File*>(driverHandle);
        mReadThread = Vy::Thread::GetThreadId();
        // mHeld is posted before the wait, so a test that has waited on mHeld knows the device
        // thread is parked here and that whatever it queues next stays behind this read.
        if (file->miNumber == miHeldNumber) {
            mHeld.Post(1);
            mRelease.Wait(Vy::Thread::kTimeoutNone);
        }
        {
            // One entry is added per driver call, not per operation, so a read split into three
            // steps appears three times.
            std::lock_guard<std::mutex> lock(mMutex);
            mOrder.push_back(file->miNumber);
        }
        // Reads stop at the end of the pattern: from position 4000 a request for 1000 gives 96
        // bytes, and from 4096 it gives 0.
        const int64_t bytes = std::min<int64_t>(size, 4096 - file->miPosition);
        // Each byte is its file position modulo 256 (position 1000 holds 232), so a test can
        // verify offsets without keeping a copy of the data.
        for (int64_t i = 0; i < bytes; ++i)
            static_cast<unsigned char*>(buffer)[i] = static_cast<unsigned char>(file->miPosition + i);
        file->miPosition += bytes;
        // The data is already in the buffer, but its length is withheld until
        // ExecuteProcessingFunction reports it. mPending holds a single count, so a step has to be
        // processed before the next read overwrites it.
        if (mbPostProcess) {
            mPending = bytes;
            return kReadNeedsProcessing;
        }
        return bytes;
    }
    int64_t Seek(void* driverHandle, int64_t position, int, DeviceDriver*, Device*) override
    {
        // The origin argument is ignored: the position counts from the start of the file and is
        // cut to the end at 4096.
        return static_cast<File*>(driverHandle)->miPosition = std::min<int64_t>(position, 4096);
    }
    int64_t GetSize(void*) override { return 4096; }
    int64_t QueryLocation(void* driverHandle) override
    {
        return static_cast<File*>(driverHandle)->miNumber * 1000;
    }
    uint32_t GetMaxReadSize() override { return 1000; } // reads go in steps of 1000 bytes
    // The context is just the file; ExecuteProcessingFunction ignores it and takes the length from
    // mPending.
    void* GetReadProcessingContext(void* driverHandle) override { return driverHandle; }
    int ExecuteProcessingFunction(void*, int64_t* pProduced) override
    {
        ++miProcessed;
        *pProduced = mPending;
        return 0;
    }

    // Returns a copy made under the lock, because the device thread may still be appending.
    std::vector<int> Order()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mOrder;
    }

    // No test opens a file numbered -1, so nothing is held until a test picks a number.
    int miHeldNumber = -1;
    bool mbPostProcess = false;
    int64_t mPending = 0;
    std::atomic<int> miProcessed{0};
    std::atomic<Vy::Thread::ThreadId> mReadThread{Vy::Thread::kThreadIdInvalid};
    Vy::Thread::Semaphore mHeld;
    Vy::Thread::Semaphore mRelease;
    std::mutex mMutex;
    std::vector<int> mOrder;
};

// GetStatus blocks until the open has finished, so the handle is ready and op can safely leave the
// stack. EXPECT is used because ASSERT cannot appear in a function that returns a value.
Handle* Open(const char* path)
{
    AsyncOp op;
    op.Open(path, kOpenExisting);
    EXPECT_EQ(op.GetStatus(), AsyncOp::kStatusDone);
    return op.GetResultHandle();
}

void Close(Handle* handle)
{
    AsyncOp op;
    op.Close(handle);
    EXPECT_EQ(op.GetStatus(), AsyncOp::kStatusDone);
}

} // namespace

class FileSystemDevice : public FileSystemFixture {
protected:
    void TearDown() override
    {
        // The base class destroys the manager once more, so DestroyInstance has to accept being
        // called when no instance is left.
        Manager::DestroyInstance(); // before the driver goes
        FileSystemFixture::TearDown();
    }
    MemoryDriver mDriver;
};

TEST_F(FileSystemDevice, ADeviceSharingTheDefaultThreadStartsAtOnceAndRunsThere)
{
    mDriver.AddRoot("mem:");
    Device* device = mpManager->RegisterDevice(&mDriver, Device::kSharesDefaultThread);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsStarted());
    // Device names are matched without regard to case: "MEM:7" finds the root "mem:".
    EXPECT_EQ(Device::GetInstance("MEM:7"), device);

    // Static, so that the lambda can reach it without a capture.
    static std::atomic<Vy::Thread::ThreadId> nullThread;
    AsyncOp onNull;
    // The callback runs for a failed open too, which is how the default device's thread can be
    // identified.
    onNull.Open("null:nothing", kOpenExisting, [](AsyncOp*) { nullThread = Vy::Thread::GetThreadId(); });
    EXPECT_EQ(onNull.GetStatus(), AsyncOp::kStatusFailed); // nothing opens on "null:"

    Handle* handle = Open("mem:7");
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(handle->GetDeviceName(), "mem:");
    std::vector<unsigned char> buffer(2500);
    AsyncOp read;
    read.Read(handle, buffer.data(), 100, 2500); // three steps: 1000, 1000, 500
    EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusDone);
    EXPECT_EQ(read.GetResultSize(), 2500);
    for (size_t i = 0; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], static_cast<unsigned char>(100 + i));
    // The null device is the default one, so equal ids show that both devices run on the same
    // thread.
    EXPECT_EQ(mDriver.mReadThread.load(), nullThread.load());
    EXPECT_EQ(mDriver.Order().size(), 3u);
    Close(handle);
}

TEST_F(FileSystemDevice, PostProcessedReadsHandTheirBytesOn)
{
    mDriver.AddRoot("mem:");
    mpManager->RegisterDevice(&mDriver, 0);
    // Each 1000-byte step now returns kReadNeedsProcessing, so the 2000 bytes reported below are
    // the sum of two counts passed on by ExecuteProcessingFunction.
    mDriver.mbPostProcess = true;
    Handle* handle = Open("mem:1");
    std::vector<unsigned char> buffer(2000);
    AsyncOp read;
    read.Read(handle, buffer.data(), 0, 2000);
    EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusDone);
    EXPECT_EQ(read.GetResultSize(), 2000);
    EXPECT_EQ(mDriver.miProcessed.load(), 2);
    EXPECT_EQ(buffer[1999], static_cast<unsigned char>(1999));
    Close(handle);
}

TEST_F(FileSystemDevice, OrderingByLocationSweepsInOneDirection)
{
    mDriver.AddRoot("mem:");
    mpManager->RegisterDevice(&mDriver, 0);
    mpManager->SetReadOrderingMode(1);
    mDriver.miHeldNumber = 0;
    Handle* handles[4] = {Open("mem:0"), Open("mem:3"), Open("mem:1"), Open("mem:2")};
    unsigned char scratch[4][10];
    AsyncOp reads[4];
    reads[0].Read(handles[0], scratch[0], 0, 10);
    // Without this wait the device could start on a later read before all three are queued, and
    // the order would depend on timing.
    mDriver.mHeld.Wait(Vy::Thread::kTimeoutNone);
    for (int i = 1; i < 4; ++i)
        reads[i].Read(handles[i], scratch[i], 0, 10);
    mDriver.mRelease.Post(1);
    for (AsyncOp& read : reads)
        EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusDone);
    // The sweep starts at file 0 and moves up through locations 1000, 2000 and 3000.
    EXPECT_EQ(mDriver.Order(), (std::vector<int>{0, 1, 2, 3})); // queued as 3, 1, 2
    for (Handle* handle : handles)
        Close(handle);
}

namespace {

// Keeps the kinds of event seen, not how often each came. Callbacks may arrive on a device thread,
// hence the mutex.
class CountingProfiler : public DefaultProfiler {
public:
    void Callback(int event, const char*, const ProfileEventData&, void*) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEvents.insert(event);
    }
    std::set<int> Events()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEvents;
    }

private:
    std::mutex mMutex;
    std::set<int> mEvents;
};

} // namespace

TEST_F(FileSystemDevice, EveryStepReportsToTheProfiler)
{
    CountingProfiler profiler;
    DefaultProfiler* previous = Manager::sFileSysProfiler;
    Manager::sFileSysProfiler = &profiler;
    const std::string path = MakeFile("DATA.BIN", 100);
    Handle* handle = Open(path.c_str());
    unsigned char buffer[100];
    AsyncOp read;
    read.Read(handle, buffer, 10, 50);
    EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusDone);
    Close(handle);
    // The profiler is a local object behind a static pointer, so the old one goes back before this
    // one is destroyed. Close has already waited for its operation.
    Manager::sFileSysProfiler = previous;
    const std::set<int> expected = {kEventOpenQueued, kEventOpenDone,         kEventCloseQueued,
                                    kEventCloseDone,  kEventReadQueued,       kEventReadDone,
                                    kEventPosixSeek,  kEventDriverReadBefore, kEventDriverReadAfter,
                                    kEventSeekBefore, kEventSeekAfter};
    // Comparing whole sets fails on an unexpected kind of event as well as on a missing one.
    EXPECT_EQ(profiler.Events(), expected);
}

TEST_F(FileSystemDevice, StartUpCanMakeTheBundleTheWorkingDirectory)
{
    Manager::DestroyInstance();
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // Unlike the fixture's StartManager, this leaves mbChangeWorkingDirectory at its default.
    Options options(&mMemory);
    mpManager = Manager::CreateInstance(options);
    ASSERT_NE(mpManager, nullptr);
    char now[4096];
    ASSERT_NE(getcwd(now, sizeof(now)), nullptr);
    // getcwd reports a path with symbolic links resolved, so the expected folder is made canonical
    // first.
    EXPECT_EQ(std::string(now), std::filesystem::canonical(mHome / "zarvo.app").string());
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(chdir(previous), 0);
}
