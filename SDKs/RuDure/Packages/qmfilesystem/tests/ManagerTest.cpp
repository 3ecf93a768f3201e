/*
 * Runs the manager, its devices and queued operations end to end on real files: path lookup,
 * priorities, cancelling, retries after read errors and shutdown. Where order matters, a Gate
 * parks the device thread inside a read of HELD.BIN, the test queues further work behind it, and
 * then opens the gate. Failures are produced through the static error-injection hook and collected
 * by ErrorLog. Callbacks and handlers are passed without captures, so what they record sits in
 * statics that each test resets before use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "FileSystemFixture.h"
#include "Gate.h"
#include "TestSupport/ThreadState.h"
#include "qmfilesystem/AsyncOp.h"
#include "qmfilesystem/Device.h"
#include "qmfilesystem/DeviceDriver.h"
#include "qmfilesystem/Handle.h"
#include "qmfilesystem/PosixFileDeviceDriver.h"
#include "VyThread/Semaphore.h"

using namespace qm::core::filesys;
using Vy::Thread::GetThreadTime;
using Vy::Thread::kTimeoutImmediate;
using Vy::Thread::ThreadTime;

namespace {

// Waits for the open to finish, so the operation can live on the stack. After a failure the result
// handle is returned as it stands, and callers that go on to use it check for null.
Handle* OpenOrFail(const std::string& path)
{
    AsyncOp op;
    EXPECT_EQ(op.Open(path.c_str(), kOpenExisting), 0);
    EXPECT_EQ(op.GetStatus(), AsyncOp::kStatusDone);
    return op.GetResultHandle();
}

void CloseHandle(Handle* handle)
{
    AsyncOp op;
    op.Close(handle);
    EXPECT_EQ(op.GetStatus(), AsyncOp::kStatusDone);
}

// Linux lists one entry per thread of the process in this folder, the calling thread included.
int ThreadCount()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Collects what the error handler is told. Handler may run on a device thread while the test
// reads, so access goes through sMutex; tests that read sTimes directly do so after the operation
// has finished.
struct ErrorLog {
    static inline std::mutex sMutex;
    static inline std::vector<int> sCodes;
    static inline std::vector<std::chrono::steady_clock::time_point> sTimes;
    static inline int sAnswer = 1;

    static void Reset(int answer)
    {
        std::lock_guard<std::mutex> lock(sMutex);
        sCodes.clear();
        sTimes.clear();
        sAnswer = answer;
    }
    static int Handler(int code, int operation, DeviceDriver*, const char*)
    {
        std::lock_guard<std::mutex> lock(sMutex);
        // Errors from operations other than reads are shifted by 1000, so a stray one cannot pass
        // for an expected read error in an exact comparison.
        sCodes.push_back(operation == kErrorRead ? code : 1000 + code);
        sTimes.push_back(std::chrono::steady_clock::now());
        // 1 asks for a retry and 0 gives up.
        return sAnswer;
    }
    static std::vector<int> Codes()
    {
        std::lock_guard<std::mutex> lock(sMutex);
        return sCodes;
    }
};

} // namespace

using FileSystemManager = FileSystemFixture;

TEST_F(FileSystemManager, DevicesServeTheirPaths)
{
    Device* defaultDevice = mpManager->GetDefaultDevice();
    ASSERT_NE(defaultDevice, nullptr);
    EXPECT_STREQ(defaultDevice->GetDriver()->GetName(), "null:");
    EXPECT_EQ(Device::GetInstance("null:thing"), defaultDevice);
    EXPECT_EQ(Device::GetInstance("NULL:thing"), defaultDevice);
    Device* posix = Device::GetInstance("/etc/hostname");
    ASSERT_NE(posix, nullptr);
    EXPECT_NE(posix, defaultDevice);
    EXPECT_STREQ(posix->GetDriver()->GetName(), "/");
    // "./" stands for the current directory, which lies on the posix device. A bare relative name
    // has no root, and without a buffer for the full path it falls to the default device.
    EXPECT_EQ(Device::GetInstance("./here"), posix);
    EXPECT_EQ(Device::GetInstance("relative/name"), defaultDevice);
    // An unknown device name yields null; it does not fall back to the default device.
    EXPECT_EQ(Device::GetInstance("nodevice:x"), nullptr);

    char full[256];
    EXPECT_EQ(Device::GetInstance("./DATA.BIN", full, sizeof(full)), posix);
    EXPECT_EQ(std::string(full), (mHome / "zarvo.app" / "DATA.BIN").string());
    EXPECT_EQ(std::string(mpManager->GetCurrentDirectory()), (mHome / "zarvo.app").string());
}

TEST_F(FileSystemManager, ASeparatorPathKeepsOnlyTheCurrentDirectorysPrefix)
{
    // The manager is restarted around the change of home folder so that it picks up a current
    // directory that starts with a device name.
    Manager::DestroyInstance();
    Platform::Paths::SetHomeDirectory("null:base");
    StartManager();
    EXPECT_STREQ(mpManager->GetCurrentDirectory(), "null:base/zarvo.app");
    char full[256];
    // A leading slash drops the folders but keeps the device: "/file" becomes "null:/file", while
    // plain "file" is appended to the whole current directory.
    EXPECT_EQ(Device::GetInstance("/file", full, sizeof(full)), mpManager->GetDefaultDevice());
    EXPECT_STREQ(full, "null:/file");
    EXPECT_EQ(Device::GetInstance("file", full, sizeof(full)), mpManager->GetDefaultDevice());
    EXPECT_STREQ(full, "null:base/zarvo.app/file");
}

TEST_F(FileSystemManager, OpensRelativeNamesThroughTheSearchPathAndReadsWhatIsThere)
{
    MakeFile("zarvo.app/DATA.BIN", 5000);
    {
        Handle* handle = OpenOrFail("DATA.BIN");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->GetSize(), 5000);
        EXPECT_STREQ(handle->GetDeviceName(), "/");

        // The buffer is larger than the file and pre-filled, so a write past the last byte read
        // would show.
        std::vector<unsigned char> buffer(10000, 0xEE);
        AsyncOp read;
        EXPECT_EQ(read.Read(handle, buffer.data(), 100, 10000), 0);
        EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusDone); // more asked than there is
        // 5000 bytes less the offset of 100.
        ASSERT_EQ(read.GetResultSize(), 4900);
        for (size_t i = 0; i < 4900; ++i)
            ASSERT_EQ(buffer[i], Byte(100 + i)) << i;
        EXPECT_EQ(buffer[4900], 0xEE);
        CloseHandle(handle);
    }

    AsyncOp missing;
    missing.Open("MISSING.BIN", kOpenExisting);
    EXPECT_EQ(missing.GetStatus(), AsyncOp::kStatusFailed);
    EXPECT_EQ(missing.GetResultHandle(), nullptr);

    MakeFile("second/ONLY.BIN", 10);
    // Entries are separated by semicolons and may end in a slash or not. The folder "first" is
    // never created, so the search has to move past it to find the file.
    mpManager->InternalSetSearchPath(
        ((mHome / "first").string() + ";" + (mHome / "second").string() + "/").c_str());
    Handle* handle = OpenOrFail("ONLY.BIN");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetSize(), 10);
    CloseHandle(handle);
}

TEST_F(FileSystemManager, CancellingAQueuedReadCallsBackWithMinusOneAndNeverReads)
{
    const std::string held = MakeFile("HELD.BIN", 100);
    const std::string other = MakeFile("OTHER.BIN", 100);
    Handle* heldHandle = OpenOrFail(held);
    Handle* otherHandle = OpenOrFail(other);
    // The gate matches part of a path, so the held name must not occur in the other file's name.
    Gate gate("HELD.BIN");

    unsigned char first[100];
    AsyncOp holding;
    holding.Read(heldHandle, first, 0, 100);
    gate.WaitUntilHeld();

    // Set again below because a static keeps its value when the test is repeated in one process.
    static std::atomic<int> calls;
    static std::atomic<int> statusSeen;
    calls = 0;
    statusSeen = 0;
    unsigned char second[100];
    memset(second, 0xEE, sizeof(second));
    AsyncOp queued;
    EXPECT_EQ(queued.Read(otherHandle, second, 0, 100,
                          [](AsyncOp* op) {
                              ++calls;
                              // An immediate timeout reads the status without waiting, which suits
                              // a callback that is itself part of finishing the operation.
                              statusSeen = op->GetStatus(kTimeoutImmediate);
                          }),
              0);
    EXPECT_EQ(queued.GetStatus(kTimeoutImmediate), AsyncOp::kStatusPending); // never blocks
    const ThreadTime deadline = GetThreadTime() + ThreadTime(0, 20000000);
    // The operation cannot start while the gate is shut, so this wait runs to its deadline and
    // must not return sooner.
    EXPECT_EQ(queued.GetStatus(deadline), AsyncOp::kStatusPending);
    EXPECT_GE(GetThreadTime(), deadline);

    queued.Cancel();
    // The device thread is still held, so the callback must have run inside Cancel, before it
    // returned.
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(statusSeen.load(), AsyncOp::kStatusCancelled);
    EXPECT_EQ(queued.GetStatus(), AsyncOp::kStatusCancelled);

    gate.Open();
    EXPECT_EQ(holding.GetStatus(), AsyncOp::kStatusDone);
    // Checked again once the gate is open, to show that the device thread does not call back a
    // second time.
    EXPECT_EQ(calls.load(), 1);
    // An untouched buffer shows that the cancelled read never reached the driver.
    for (unsigned char byte : second)
        ASSERT_EQ(byte, 0xEE);
    CloseHandle(heldHandle);
    CloseHandle(otherHandle);
}

TEST_F(FileSystemManager, QueuedOperationsRunByPriorityThenByAge)
{
    const std::string held = MakeFile("HELD.BIN", 16);
    const std::string data = MakeFile("DATA.BIN", 16);
    Handle* heldHandle = OpenOrFail(held);
    Handle* handle = OpenOrFail(data);
    Gate gate("HELD.BIN");
    unsigned char scratch[4][16];
    AsyncOp holding;
    holding.Read(heldHandle, scratch[0], 0, 16);
    gate.WaitUntilHeld();

    static std::mutex mutex;
    static std::vector<int> order;
    order.clear();
    // The user data carries a small number that identifies the operation.
    const auto record = [](AsyncOp* op) {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(int(reinterpret_cast<intptr_t>(op->GetUserData())));
    };
    // Queued as a (0), b (5) and c (0), all behind the held read so that none can start before the
    // priorities are settled.
    AsyncOp a, b, c;
    a.Read(handle, scratch[1], 0, 16, record, reinterpret_cast<void*>(1), 0);
    b.Read(handle, scratch[2], 0, 16, record, reinterpret_cast<void*>(2), 5);
    c.Read(handle, scratch[3], 0, 16, record, reinterpret_cast<void*>(3), 0);
    c.SetPriority(5); // ahead of a, still after b, which was queued earlier at 5
    gate.Open();
    // A result is given only after the callback has returned, so once all four are in, order can
    // be read without the mutex.
    for (AsyncOp* op : {&holding, &a, &b, &c})
        EXPECT_EQ(op->GetStatus(), AsyncOp::kStatusDone);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    CloseHandle(heldHandle);
    CloseHandle(handle);
}

TEST_F(FileSystemManager, AReadThatKeepsFailingGivesUpAfterBoundedRetriesWithBackOff)
{
    const std::string path = MakeFile("BROKEN.BIN", 100);
    Handle* handle = OpenOrFail(path);
    ErrorLog::Reset(1); // always "retry", as the default handler answers
    mpManager->SetErrorHandler(ErrorLog::Handler);
    // Returning 0 makes the driver's read fail with EIO; returning 1 lets it through.
    Manager::sFileSysErrorInjectionFunc = [](const char*) { return 0; };

    unsigned char buffer[100];
    AsyncOp read;
    const auto start = std::chrono::steady_clock::now();
    read.Read(handle, buffer, 0, 100);
    EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusFailed);
    EXPECT_EQ(read.GetResultSize(), 0);

    // The handler hears EIO kMaxRetries times and then kErrorGivenUp once, which replaces the last
    // element.
    std::vector<int> expected(PosixFileDeviceDriver::kMaxRetries + 1, EIO);
    expected.back() = kErrorGivenUp;
    EXPECT_EQ(ErrorLog::Codes(), expected);
    // Each retry waited at least twice as long as the one before.
    for (size_t i = 2; i < ErrorLog::sTimes.size(); ++i)
        EXPECT_GE(ErrorLog::sTimes[i] - ErrorLog::sTimes[i - 1],
                  std::chrono::milliseconds(PosixFileDeviceDriver::kFirstBackOffMilliseconds << (i - 2)));
    // An upper limit, so that the growing waits cannot stretch without bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    Manager::sFileSysErrorInjectionFunc = Manager::DefaultErrorInjectionFunction;
    CloseHandle(handle);
}

TEST_F(FileSystemManager, AReadRecoversWhenTheErrorGoesAwayOrStopsWhenTheHandlerSaysSo)
{
    const std::string path = MakeFile("FLAKY.BIN", 3000);
    Handle* handle = OpenOrFail(path);
    mpManager->SetErrorHandler(ErrorLog::Handler);
    static std::atomic<int> refusals{0};
    // fetch_sub returns the value before the subtraction: starting from 2, the calls see 2 and 1
    // and fail, then see 0 and pass. Later calls see negative numbers and pass too.
    Manager::sFileSysErrorInjectionFunc = [](const char*) { return refusals.fetch_sub(1) > 0 ? 0 : 1; };

    ErrorLog::Reset(1);
    refusals = 2;
    std::vector<unsigned char> buffer(3000);
    AsyncOp read;
    read.Read(handle, buffer.data(), 1000, 2000);
    EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusDone);
    ASSERT_EQ(read.GetResultSize(), 2000);
    // The read started at 1000, so matching bytes show that the failed attempts did not shift the
    // position or lose data.
    for (size_t i = 0; i < 2000; ++i)
        ASSERT_EQ(buffer[i], Byte(1000 + i));
    // Recovery is reported once, after the failures it ends.
    EXPECT_EQ(ErrorLog::Codes(), (std::vector<int>{EIO, EIO, kErrorRecovered}));

    ErrorLog::Reset(0); // give up at once
    // The counter has dropped below zero by now, so it is set again to refuse exactly one call.
    refusals = 1;
    // A finished operation can be used for another read.
    read.Read(handle, buffer.data(), 0, 10);
    EXPECT_EQ(read.GetStatus(), AsyncOp::kStatusFailed);
    EXPECT_EQ(ErrorLog::Codes(), (std::vector<int>{EIO, kErrorGivenUp}));

    Manager::sFileSysErrorInjectionFunc = Manager::DefaultErrorInjectionFunction;
    CloseHandle(handle);
}

TEST_F(FileSystemManager, AStoppedDeviceFailsWhatIsQueuedAndJoinsItsThread)
{
    const std::string held = MakeFile("HELD.BIN", 16);
    Handle* handle = OpenOrFail(held);
    Device* device = handle->GetDevice();
    Gate gate("HELD.BIN");
    unsigned char scratch[2][16];
    AsyncOp holding, queued;
    holding.Read(handle, scratch[0], 0, 16);
    gate.WaitUntilHeld();
    queued.Read(handle, scratch[1], 0, 16);

    // Stop waits for the step that is running, and that step waits for the gate, so calling it on
    // this thread would never return.
    std::thread stopper([&] { device->Stop(); });
    // The gate opens only once the stop is under way; otherwise the device might take up the
    // queued read before it notices.
    while (!device->IsStopping())
        std::this_thread::yield();
    gate.Open();
    stopper.join();
    EXPECT_FALSE(device->IsStarted());
    EXPECT_EQ(holding.GetStatus(), AsyncOp::kStatusDone); // the running step finished
    EXPECT_EQ(queued.GetStatus(), AsyncOp::kStatusFailed);
    AsyncOp late;
    // On a stopped device a read fails in the call itself, with nothing queued.
    EXPECT_EQ(late.Read(handle, scratch[1], 0, 16), AsyncOp::kStatusFailed);
    AsyncOp close;
    EXPECT_EQ(close.Close(handle), AsyncOp::kStatusDone); // closed at once
}

TEST_F(FileSystemManager, DestroyingTheManagerJoinsEveryDeviceThread)
{
    // The fixture's manager is taken down first so that the baseline holds no device threads.
    Manager::DestroyInstance();
    std::thread([] {}).join(); // sanitizer runtimes start their own helper thread on first use
    const int before = ThreadCount();
    StartManager();
    MakeFile("zarvo.app/DATA.BIN", 100);
    Handle* handle = OpenOrFail("DATA.BIN"); // the search-path walk starts both device threads
    ASSERT_NE(handle, nullptr);
    // One thread for the default device and one for the posix device.
    EXPECT_EQ(ThreadCount(), before + 2);
    CloseHandle(handle);
    Manager::DestroyInstance();
    EXPECT_EQ(Manager::GetInstance(), nullptr);
    // A joined thread has ended, but the system may list it for a moment longer.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() != before && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ThreadCount(), before);
}

// A caller may free an operation once it has its result: the result waits until the callback
// has returned (the callback itself may ask for it), so the device thread is done with it.
TEST_F(FileSystemManager, AResultAskedOnAnotherThreadComesOnlyAfterTheCallbackHasReturned)
{
    const std::string path = MakeFile("DATA.BIN", 100);
    Handle* handle = OpenOrFail(path);
    static Vy::Thread::Semaphore inCallback;
    static Vy::Thread::Semaphore leave;
    static std::atomic<bool> returned;
    static std::atomic<int64_t> sizeInside;
    returned = false;
    sizeInside = -1;
    unsigned char buffer[100];
    // Allocated on the heap so that it can be deleted the moment its result is known, which is the
    // use being tested.
    AsyncOp* read = new AsyncOp;
    read->Read(handle, buffer, 0, 100, [](AsyncOp* op) {
        inCallback.Post(1);
        leave.Wait(Vy::Thread::kTimeoutNone);
        // Asked on the callback's own thread, the result has to come at once; waiting for the
        // callback to return would deadlock.
        sizeInside = op->GetResultSize();
        returned = true;
    });
    inCallback.Wait(Vy::Thread::kTimeoutNone); // the status is final, the callback still runs
    // The callback may return once this thread sleeps, waiting for the result.
    const pid_t asker = TestSupport::ThisThreadId();
    // The callback is let go only after the asking thread has been seen asleep, so the result
    // below is really waited for and not merely read late.
    std::thread releaser([asker] {
        EXPECT_TRUE(TestSupport::WaitUntilAsleep(asker));
        leave.Post(1);
    });
    EXPECT_EQ(read->GetResultSize(), 100);
    // Were the result handed out early, this flag would still be false.
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(sizeInside.load(), 100);
    delete read; // nothing touches it any more
    releaser.join();
    CloseHandle(handle);
}
