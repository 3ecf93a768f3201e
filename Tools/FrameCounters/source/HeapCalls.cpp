#include "FrameCounters/HeapCalls.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>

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

void NoteHeapCall()
{
    if (!gbCounting.load(std::memory_order_relaxed))
        return;
    (tiDriverDepth > 0 ? gDriverCalls : gProgramCalls).fetch_add(1, std::memory_order_relaxed);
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
    gbCounting = true;
}

void StopCountingHeapCalls()
{
    gbCounting = false;
}

HeapCallCounts GetHeapCallCounts()
{
    return {gProgramCalls.load(), gDriverCalls.load()};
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
    FrameCounters::NoteHeapCall();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    FrameCounters::NoteHeapCall();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    FrameCounters::NoteHeapCall();
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    FrameCounters::NoteHeapCall();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    FrameCounters::NoteHeapCall();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size)
{
    FrameCounters::NoteHeapCall();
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
