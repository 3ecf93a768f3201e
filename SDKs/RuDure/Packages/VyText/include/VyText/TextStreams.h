#pragma once
// The text engine's streams over a file and over a block of memory. Each is the foundation stream
// of its kind plus the allocator that made it: the release that ends the last reference destroys
// the stream and frees it through that allocator. A stream with no allocator (not made on the heap
// by the engine) is left to its owner. Reference counts are plain integers: one thread at a time.

#include "QxMalloc/ICoreAllocator.h"
#include "VyIO/FileStream.h"
#include "VyIO/MemoryStream.h"

namespace Vy {
namespace IO {

class VyTextFileStream : public FileStream {
public:
    explicit VyTextFileStream(const char16_t* path = nullptr,
                              Vy::Allocator::ICoreAllocator* allocator = nullptr)
        : FileStream(path), mpCoreAllocator(allocator)
    {
    }

    int Release() override;

    Vy::Allocator::ICoreAllocator* mpCoreAllocator;
};

class VyTextMemoryStream : public MemoryStream {
public:
    // (data, size, read the data in place, free it at the end, allocator of the data, name,
    // allocator that made this stream)
    VyTextMemoryStream(void* data = nullptr, size_type size = 0, bool usePointer = false,
                       bool freePointer = true, Vy::Allocator::ICoreAllocator* dataAllocator = nullptr,
                       const char* name = nullptr, Vy::Allocator::ICoreAllocator* allocator = nullptr)
        : MemoryStream(data, size, usePointer, freePointer, dataAllocator, name), mpCoreAllocator(allocator)
    {
    }

    int Release() override;

    Vy::Allocator::ICoreAllocator* mpCoreAllocator;
};

} // namespace IO
} // namespace Vy
