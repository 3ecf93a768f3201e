#pragma once
// Bytes placed at the very end of a readable page that is followed by an inaccessible one, so a
// read one byte past them faults at once, in any build.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

class GuardedBuffer {
public:
    GuardedBuffer(const void* pBytes, std::size_t size)
    {
        mPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        mSize = ((size + mPage - 1) / mPage + 1) * mPage;
        void* block = mmap(nullptr, mSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        mpBlock = block == MAP_FAILED ? nullptr : static_cast<unsigned char*>(block);
        if (!mpBlock)
            return;
        mprotect(mpBlock + mSize - mPage, mPage, PROT_NONE);
        mpData = mpBlock + mSize - mPage - size;
        std::memcpy(mpData, pBytes, size);
    }
    ~GuardedBuffer()
    {
        if (mpBlock)
            munmap(mpBlock, mSize);
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    const unsigned char* getData() const { return mpData; }

private:
    unsigned char* mpBlock = nullptr;
    unsigned char* mpData = nullptr;
    std::size_t mPage = 0;
    std::size_t mSize = 0;
};
