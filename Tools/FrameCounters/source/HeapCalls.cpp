#include "FrameCounters/HeapCalls.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace FrameCounters {
namespace {

std::atomic<bool> gbCounting{false};
std::atomic<long> gProgramCalls{0};
std::atomic<long> gDriverCalls{0};
// Inside a GL call (a count, as scopes nest), or a thread the driver started (for good).
thread_local int tiDriverDepth = 0;

// Kept stacks of the program's calls: fixed storage, filled without allocating.
constexpr int K_MAX_KEPT_STACKS = 64;
constexpr int K_STACK_DEPTH = 22;
struct KeptStack {
    std::array<void*, K_STACK_DEPTH> maFrames;
    int miDepth;
};
std::array<KeptStack, K_MAX_KEPT_STACKS> gKeptStacks;
std::atomic<int> gWantedStacks{0};
std::atomic<int> gKeptCount{0};
// Taking a stack may itself reach the heap (the unwinder's first use): not counted again.
thread_local bool tbTakingStack = false;

void KeepStack()
{
    if (tbTakingStack ||
        gKeptCount.load(std::memory_order_relaxed) >= gWantedStacks.load(std::memory_order_relaxed))
        return;
    const int slot = gKeptCount.fetch_add(1);
    if (slot >= gWantedStacks.load() || slot >= K_MAX_KEPT_STACKS)
        return;
    tbTakingStack = true;
    KeptStack& stack = gKeptStacks[static_cast<size_t>(slot)];
    stack.miDepth = backtrace(stack.maFrames.data(), K_STACK_DEPTH);
    tbTakingStack = false;
}

// `caller` is the code that called the heap function: a call straight from the driver's own
// libraries outside any GL call (an EGL fence made at the end of a frame) is the driver's too.
void NoteHeapCall(const void* caller)
{
    if (!gbCounting.load(std::memory_order_relaxed) || tbTakingStack)
        return;
    if (tiDriverDepth > 0 || IsDriverCode(caller)) {
        gDriverCalls.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    gProgramCalls.fetch_add(1, std::memory_order_relaxed);
    KeepStack();
}

// "name+offset" of a frame, demangled where the name is known.
std::string DescribeFrame(void* address)
{
    Dl_info info{};
    char line[512];
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
        std::snprintf(line, sizeof line, "%p (%s)", address,
                      info.dli_fname != nullptr ? info.dli_fname : "unknown object");
        return line;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::snprintf(line, sizeof line, "%s+%#lx", status == 0 && demangled ? demangled : info.dli_sname,
                  static_cast<unsigned long>(static_cast<const char*>(address) -
                                             static_cast<const char*>(info.dli_saddr)));
    std::free(demangled);
    return line;
}

struct ThreadStart {
    void* (*mpStart)(void*);
    void* mpArgument;
};

// A driver thread's first frame: marks the thread as the driver's, then runs its own routine.
void* DriverThreadMain(void* opaque)
{
    const ThreadStart start = *static_cast<ThreadStart*>(opaque);
    __libc_free(opaque);
    tiDriverDepth = 1;
    return start.mpStart(start.mpArgument);
}

} // namespace

void StartCountingHeapCalls()
{
    gProgramCalls = 0;
    gDriverCalls = 0;
    gKeptCount = 0;
    if (gWantedStacks.load() > 0) {
        // The unwinder's first use loads what it needs now, not inside a counted call.
        void* frames[2];
        backtrace(frames, 2);
    }
    gbCounting = true;
}

void StopCountingHeapCalls()
{
    gbCounting = false;
}

void ResumeCountingHeapCalls()
{
    gbCounting = true;
}

HeapCallCounts GetHeapCallCounts()
{
    return {gProgramCalls.load(), gDriverCalls.load()};
}

void KeepProgramHeapCallStacks(int count)
{
    gWantedStacks = count < 0 ? 0 : (count > K_MAX_KEPT_STACKS ? K_MAX_KEPT_STACKS : count);
}

std::vector<std::string> GetProgramHeapCallStacks()
{
    std::vector<std::string> stacks;
    const int kept = std::min(gKeptCount.load(), std::min(gWantedStacks.load(), K_MAX_KEPT_STACKS));
    for (int i = 0; i < kept; ++i) {
        const KeptStack& stack = gKeptStacks[static_cast<size_t>(i)];
        std::string text;
        // The first two frames are the counter's own; the third is the allocation function that
        // called malloc, kept because it is often a container's inlined growth in the caller.
        for (int f = 2; f < stack.miDepth; ++f)
            text += "  " + DescribeFrame(stack.maFrames[static_cast<size_t>(f)]) + "\n";
        stacks.push_back(text);
    }
    return stacks;
}

DriverScope::DriverScope()
{
    ++tiDriverDepth;
}

DriverScope::~DriverScope()
{
    --tiDriverDepth;
}

bool IsDriverCode(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return false;
    const char* path = info.dli_fname;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return std::strstr(path, "/dri/") != nullptr || std::strncmp(name, "libgallium", 10) == 0 ||
           std::strncmp(name, "libLLVM", 7) == 0 || std::strncmp(name, "libEGL", 6) == 0 ||
           std::strncmp(name, "libGLES", 7) == 0 || std::strncmp(name, "libGLdispatch", 13) == 0 ||
           std::strncmp(name, "libglapi", 8) == 0 || std::strncmp(name, "libgbm", 6) == 0;
}

} // namespace FrameCounters

extern "C" {

void* malloc(std::size_t size)
{
    FrameCounters::NoteHeapCall(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    FrameCounters::NoteHeapCall(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    FrameCounters::NoteHeapCall(__builtin_return_address(0));
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    FrameCounters::NoteHeapCall(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    FrameCounters::NoteHeapCall(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    FrameCounters::NoteHeapCall(__builtin_return_address(0));
    void* result = __libc_memalign(alignment, size);
    if (result == nullptr)
        return ENOMEM;
    *block = result;
    return 0;
}

// Threads whose routine lies in the driver run marked as the driver's from their first
// instruction (the software rasteriser's workers, its shader-cache queue).
int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create sCreate = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!FrameCounters::IsDriverCode(reinterpret_cast<const void*>(start)))
        return sCreate(thread, attributes, start, argument);
    auto* wrapped =
        static_cast<FrameCounters::ThreadStart*>(__libc_malloc(sizeof(FrameCounters::ThreadStart)));
    if (wrapped == nullptr)
        return EAGAIN;
    *wrapped = {start, argument};
    const int result = sCreate(thread, attributes, &FrameCounters::DriverThreadMain, wrapped);
    if (result != 0)
        __libc_free(wrapped);
    return result;
}

} // extern "C"
