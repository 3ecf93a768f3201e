#include "SqliteMemory.h"

#include <sqlite3.h>

#include <climits>
#include <mutex>

namespace zelk {
namespace {

// A connection's page cache is at most 2,000 KiB (SQLite's default), and the store keeps one
// connection open; its batch's sort and statements take far less.
constexpr size_t K_SQLITE_MEMORY = 8 * 1024 * 1024;

fnd::MemoryPool* gpPool = nullptr;

void* Allocate(int size)
{
    return size < 0 ? nullptr : gpPool->allocate(size_t(size));
}

void Release(void* block)
{
    gpPool->release(block);
}

void* Resize(void* block, int size)
{
    return size < 0 ? nullptr : gpPool->resize(block, size_t(size));
}

int Size(void* block)
{
    const size_t size = gpPool->usableSize(block);
    return size > size_t(INT_MAX) ? INT_MAX : int(size);
}

int Roundup(int size)
{
    if (size <= 0)
        return size;
    const size_t rounded = fnd::MemoryPool::roundedSize(size_t(size));
    return rounded > size_t(INT_MAX) ? size : int(rounded);
}

int Start(void*)
{
    return SQLITE_OK;
}

void Stop(void*) { }

bool Configure()
{
    // Never destroyed: SQLite may still release blocks as the process ends.
    gpPool = new fnd::MemoryPool(K_SQLITE_MEMORY);
    static const sqlite3_mem_methods kMethods = {Allocate, Release, Resize, Size,
                                                 Roundup,  Start,   Stop,   nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &kMethods) == SQLITE_OK;
}

} // namespace

bool serveSqliteMemory()
{
    static std::once_flag sOnce;
    static bool sbServed = false;
    std::call_once(sOnce, [] { sbServed = Configure(); });
    return sbServed;
}

fnd::MemoryPool::Figures sqliteMemory()
{
    return gpPool ? gpPool->figures() : fnd::MemoryPool::Figures{};
}

} // namespace zelk
