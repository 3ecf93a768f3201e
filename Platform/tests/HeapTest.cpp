#include "Platform/Heap.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

TEST(HeapSettings, TheThreadCachesAreTurnedOffBesideWhatIsSetAlready)
{
    struct Case {
        const char* current;
        bool start;
        const char* value;
    };
    const Case cases[] = {
        {nullptr, true, "glibc.malloc.tcache_count=0"},
        {"", true, "glibc.malloc.tcache_count=0"},
        {"glibc.malloc.arena_max=2", true, "glibc.malloc.arena_max=2:glibc.malloc.tcache_count=0"},
        // A setting of the caches given to the program is kept, whatever it is, and is not
        // started again for.
        {"glibc.malloc.tcache_count=0", false, ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.tcache_count=3", false, ""},
    };
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(Platform::HeapSettingsToStartWith(c.current, &value), c.start)
            << (c.current ? c.current : "(not set)");
        if (c.start) {
            EXPECT_EQ(value, c.value) << (c.current ? c.current : "(not set)");
        }
    }
}

// The sanitizers' allocators stand in for the C library's and report no mappings.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

// Blocks made through a volatile pointer and written, so that the optimiser keeps each call.
void* volatile gHeapTestBlock = nullptr;

size_t HeapTestMappedBytes()
{
    return mallinfo2().hblkhd;
}

void* HeapTestTouchedBlock(size_t size)
{
    gHeapTestBlock = std::malloc(size);
    std::memset(gHeapTestBlock, 1, size);
    return gHeapTestBlock;
}

TEST(Heap, LargeBlocksKeepMappingsOfTheirOwnAfterALargerOneIsFreed)
{
    Platform::SetUpHeap();
    // Left to itself the C library would from now on take blocks up to this size from a heap (it
    // raises its threshold to a freed mapped block's size, up to 32 MB), and keep their pages
    // there once they are freed.
    constexpr size_t K_MEBIBYTE = 1024 * 1024;
    std::free(HeapTestTouchedBlock(24 * K_MEBIBYTE));
    // Sizes far above the threshold: a heap serves a block from a free block already there before
    // it asks for a mapping, and the tests before this one may have left free blocks of a few
    // hundred kilobytes next to each other, but none of these sizes.
    for (const size_t size : {6 * K_MEBIBYTE, 12 * K_MEBIBYTE}) {
        const size_t before = HeapTestMappedBytes();
        void* block = HeapTestTouchedBlock(size);
        EXPECT_GE(HeapTestMappedBytes(), before + size) << size;
        std::free(block);
        EXPECT_EQ(HeapTestMappedBytes(), before) << size;
    }
    // A block under the threshold never has a mapping of its own.
    const size_t before = HeapTestMappedBytes();
    void* small = HeapTestTouchedBlock(Platform::K_HEAP_OWN_MAPPING_BYTES / 2);
    EXPECT_EQ(HeapTestMappedBytes(), before);
    std::free(small);
}

// Runs `inChild` in a forked child, which exits with 3 if it returns, and hands back what the
// child wrote to the file it is given (empty when it wrote nothing) and how it ended.
std::string HeapSettingsChildWrote(const std::function<void(const std::string& out)>& inChild, int* status)
{
    const std::string out =
        (std::filesystem::temp_directory_path() / ("heap_settings_" + std::to_string(getpid()) + ".txt"))
            .string();
    std::filesystem::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        inChild(out);
        _exit(3);
    }
    EXPECT_EQ(waitpid(child, status, 0), child);
    std::ifstream in(out);
    std::string wrote((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    return wrote;
}

bool HeapSettingsChildReturned(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

// Runs a shell through the call in a child with the settings variable given, and hands back what
// the shell wrote: the variable it saw and its arguments. Empty when the call returned instead.
std::string HeapSettingsShellSaw(const char* current, const char* program = "/bin/sh")
{
    int status = 0;
    const std::string saw = HeapSettingsChildWrote(
        [current, program](const std::string& out) {
            if (current != nullptr)
                setenv(Platform::K_HEAP_SETTINGS_VARIABLE, current, 1);
            else
                unsetenv(Platform::K_HEAP_SETTINGS_VARIABLE);
            const std::string script = "printf '%s|%s|%s' \"$GLIBC_TUNABLES\" \"$0\" \"$1\" > '" + out + "'";
            char* argv[] = {const_cast<char*>("sh"),           const_cast<char*>("-c"),
                            const_cast<char*>(script.c_str()), const_cast<char*>("first"),
                            const_cast<char*>("second"),       nullptr};
            Platform::StartWithHeapSettings(program, argv);
        },
        &status);
    if (saw.empty()) {
        EXPECT_TRUE(HeapSettingsChildReturned(status)) << "the call neither ran the program nor returned";
    }
    return saw;
}

TEST(HeapSettings, TheProgramRunsAgainWithTheSettingAndItsArguments)
{
    EXPECT_EQ(HeapSettingsShellSaw(nullptr), "glibc.malloc.tcache_count=0|first|second");
    EXPECT_EQ(HeapSettingsShellSaw("glibc.malloc.arena_max=2"),
              "glibc.malloc.arena_max=2:glibc.malloc.tcache_count=0|first|second");
    // Run again with the setting, the program goes on from the call.
    EXPECT_EQ(HeapSettingsShellSaw("glibc.malloc.tcache_count=0"), "");
    // Where the program cannot be run, it goes on too.
    EXPECT_EQ(HeapSettingsShellSaw(nullptr, "/nonexistent/program"), "");
}

// Run only by the test below, in this test program started again through the call: writes whether
// a block just freed went into the thread's cache, where the heap still counts it in use.
constexpr const char* K_HEAP_PROBE_VARIABLE = "ZARVO_HEAP_PROBE_OUT";

TEST(HeapSettingsProbe, WritesWhetherAFreedBlockIsCached)
{
    const char* out = std::getenv(K_HEAP_PROBE_VARIABLE);
    if (out == nullptr)
        GTEST_SKIP() << "run by HeapSettings.TheCachesAreOffInTheProgramRunAgain";
    // A size the thread's cache takes (up to about 1 KB) but that few blocks of the test program
    // have, so that its slots are not all taken already.
    void* block = HeapTestTouchedBlock(600);
    // The bytes the heap counts in use, whether the freed block joins free space or the heap's
    // top, which may then be handed back.
    const size_t before = mallinfo2().uordblks;
    std::free(block);
    const bool freed = mallinfo2().uordblks + 600 <= before;
    std::ofstream(out) << (freed ? "freed" : "cached");
}

TEST(HeapSettings, TheCachesAreOffInTheProgramRunAgain)
{
    const auto probe = [](bool throughTheCall) {
        int status = 0;
        const std::string wrote = HeapSettingsChildWrote(
            [throughTheCall](const std::string& out) {
                unsetenv(Platform::K_HEAP_SETTINGS_VARIABLE);
                setenv(K_HEAP_PROBE_VARIABLE, out.c_str(), 1);
                // The test program run again prints its own report: not into this one's.
                std::freopen("/dev/null", "w", stdout);
                char* argv[] = {
                    const_cast<char*>("probe"),
                    const_cast<char*>("--gtest_filter=HeapSettingsProbe.WritesWhetherAFreedBlockIsCached"),
                    nullptr};
                if (throughTheCall)
                    Platform::StartWithHeapSettings("/proc/self/exe", argv);
                else
                    execv("/proc/self/exe", argv);
            },
            &status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return wrote;
    };
    // The probe tells the two apart: the library's default caches the block.
    EXPECT_EQ(probe(false), "cached");
    EXPECT_EQ(probe(true), "freed");
}

#endif

} // namespace
