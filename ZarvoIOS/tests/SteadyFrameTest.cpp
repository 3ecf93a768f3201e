// The heap calls of a steady frame of the running program: none. The program runs in this
// process exactly as the game's entry runs it, with malloc and its relatives replaced by counting
// forwarders to the C library's own. Calls that the GL driver makes inside GL calls on the
// calling thread are left out: a software rasteriser allocates for each draw and clear whatever
// its caller does. Everything else counts, on every thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <vector>

#include "Platform/DisplayLink.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/TempDir.h"
#include "RunApplicationMain.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<bool> gbCounting{false};
std::atomic<long> gHeapCalls{0};
thread_local bool tbInDriver = false;

void NoteHeapCall()
{
    if (gbCounting.load(std::memory_order_relaxed) && !tbInDriver)
        gHeapCalls.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    NoteHeapCall();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    NoteHeapCall();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    NoteHeapCall();
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    NoteHeapCall();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    NoteHeapCall();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    NoteHeapCall();
    void* result = __libc_memalign(alignment, size);
    if (result == nullptr)
        return ENOMEM;
    *block = result;
    return 0;
}

} // extern "C"

namespace {

// Every GL call goes to the driver's table with the calling thread marked as inside the driver.
const Platform::GLFunctions* gpDriver = nullptr;

struct DriverScope {
    DriverScope() { tbInDriver = true; }
    ~DriverScope() { tbInDriver = false; }
};

#define ZARVO_DRIVER_SCOPED(ret, name, params, args)                                                         \
    ret GL_APIENTRY Scoped##name params                                                                      \
    {                                                                                                        \
        DriverScope scope;                                                                                   \
        return gpDriver->name args;                                                                          \
    }
ZARVO_GL_FUNCTIONS(ZARVO_DRIVER_SCOPED)
#undef ZARVO_DRIVER_SCOPED

const Platform::GLFunctions kDriverScopedTable = {
#define ZARVO_DRIVER_SCOPED_ENTRY(ret, name, params, args) &Scoped##name,
    ZARVO_GL_FUNCTIONS(ZARVO_DRIVER_SCOPED_ENTRY)
#undef ZARVO_DRIVER_SCOPED_ENTRY
};

TEST(SteadyFrame, FramesOfTheRunningProgramMakeNoHeapCalls)
{
    constexpr int K_WARM_UP_FRAMES = 100;
    constexpr int K_COUNTED_FRAMES = 300;
    TestSupport::TempDir home("steady");
    std::filesystem::create_directories(home.Path() / "zarvo.app" / "IOS");
    gpDriver = &Platform::RealGL();
    const Platform::GLFunctions* previous = Platform::InstallGL(&kDriverScopedTable);

    // A link of the test's own, made before the program's, fires first in every refresh: it
    // starts counting at the first refresh after the warm-up and stops after the counted frames
    // (two refreshes each).
    int refreshes = 0;
    Platform::DisplayLink window([&refreshes] {
        ++refreshes;
        if (refreshes == 2 * K_WARM_UP_FRAMES + 1)
            gbCounting = true;
        else if (refreshes == 2 * (K_WARM_UP_FRAMES + K_COUNTED_FRAMES) + 1)
            gbCounting = false;
    });
    const int result =
        ShellTest::RunApplicationMain({"--headless", "--home", home.Path().string(), "--clock", "stepped",
                                       "--frames", std::to_string(K_WARM_UP_FRAMES + K_COUNTED_FRAMES + 10)});
    gbCounting = false;
    Platform::InstallGL(previous);

    ASSERT_EQ(result, 0);
    ASSERT_EQ(refreshes, 2 * (K_WARM_UP_FRAMES + K_COUNTED_FRAMES + 10))
        << "the test's link fired every refresh";
    EXPECT_EQ(gHeapCalls.load(), 0) << "heap calls in " << K_COUNTED_FRAMES << " steady frames";
}

// The count itself: a heap call made outside the driver counts; one made inside a GL call does not.
TEST(SteadyFrame, TheCountSeesTheProgramsCallsAndLeavesTheDriversOut)
{
    gHeapCalls = 0;
    gbCounting = true;
    void* outside = std::malloc(24);
    {
        DriverScope scope;
        void* inside = std::malloc(24);
        std::free(inside);
    }
    std::vector<int>* made = new std::vector<int>(5);
    gbCounting = false;
    std::free(outside);
    delete made;
    EXPECT_EQ(gHeapCalls.load(), 3) << "malloc, operator new and the vector's storage";
}

} // namespace
