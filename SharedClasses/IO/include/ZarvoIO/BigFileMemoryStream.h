#pragma once
// A read-only stream over one archived file copied into memory from the archive's open file. It
// is owned by its user (not reference counted: AddRef and Release answer 1) and frees its copy
// only in Close, back to the heap it was constructed with.

#include <cstdio>

#include "HgxMemory/HeapMalloc.h"
#include "VyIO/IStream.h"

namespace ZarvoIO {

class BigFileMemoryStream : public Vy::IO::IStream {
public:
    static constexpr uint32_t K_TYPE_BIG_FILE_MEMORY_STREAM = 12345678;

    // Heap set, size and position 0, no copy.
    void Construct(HgxMemory::HeapMalloc* heap);
    // Copies length bytes at offset of the file into a new block of the heap. False, with the
    // stream unchanged, when the block cannot be taken or the bytes cannot all be read. The
    // position is left as it was.
    bool Create(FILE* file, uint32_t offset, uint32_t length);

    int AddRef() override { return 1; }
    int Release() override { return 1; }
    uint32_t GetType() const override { return K_TYPE_BIG_FILE_MEMORY_STREAM; }
    int GetAccessFlags() const override { return Vy::IO::E_ACCESS_FLAG_READ; }
    int GetState() const override { return 0; }
    // Gives the copy back to the heap and forgets the heap; size and position become 0.
    bool Close() override;
    Vy::IO::size_type GetSize() const override { return muSize; }
    bool SetSize(Vy::IO::size_type) override { return false; }
    Vy::IO::off_type
    GetPosition(Vy::IO::EPositionType positionType = Vy::IO::E_POSITION_TYPE_BEGIN) const override;
    // Within the data only (0 to size); out of range answers false and keeps the position.
    bool SetPosition(Vy::IO::off_type position,
                     Vy::IO::EPositionType positionType = Vy::IO::E_POSITION_TYPE_BEGIN) override;
    Vy::IO::size_type GetAvailable() const override;
    Vy::IO::size_type Read(void* data, Vy::IO::size_type size) override;
    bool Flush() override { return false; }
    bool Write(const void*, Vy::IO::size_type) override { return false; }

    const uint8_t* GetData() const { return mpData; }

private:
    HgxMemory::HeapMalloc* mpHeap = nullptr;
    uint32_t muSize = 0;
    int32_t miPosition = 0;
    uint8_t* mpData = nullptr;
};

} // namespace ZarvoIO
