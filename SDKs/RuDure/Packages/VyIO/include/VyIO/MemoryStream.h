#pragma once
// A stream over a memory block held through a SharedPointer, so several streams (or a stream and
// its creator) can share one block. Access is always read and write; the state is always 0.
// A fixed stream (the default) never grows; a resizable one grows its capacity by
// capacity x growth factor + growth increment, at least to what a write needs.

#include "QxMalloc/ICoreAllocator.h"
#include "VyIO/IStream.h"
#include "VyIO/SharedPointer.h"

namespace Vy {
namespace IO {

class MemoryStream : public IStream {
public:
    static constexpr uint32_t K_TYPE_MEMORY_STREAM = 0x347223D2;

    // With data or a size this calls SetData; allocator null means the package allocator; name
    // null means "VyIO/VyStreamMemory/data".
    MemoryStream(void* data = nullptr, size_type size = 0, bool usePointer = false, bool freePointer = true,
                 Vy::Allocator::ICoreAllocator* allocator = nullptr, const char* name = nullptr);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    int AddRef() override;
    int Release() override;
    uint32_t GetType() const override { return K_TYPE_MEMORY_STREAM; }
    int GetAccessFlags() const override { return E_ACCESS_FLAG_READ_WRITE; }
    int GetState() const override { return 0; }
    bool Close() override;
    size_type GetSize() const override { return muSize; }
    bool SetSize(size_type size) override;
    off_type GetPosition(EPositionType positionType = E_POSITION_TYPE_BEGIN) const override;
    bool SetPosition(off_type position, EPositionType positionType = E_POSITION_TYPE_BEGIN) override;
    size_type GetAvailable() const override;
    size_type Read(void* data, size_type size) override;
    bool Flush() override { return true; }
    bool Write(const void* data, size_type size) override;

    // Replaces the data. With data or a size: usePointer wraps the given block (freed through the
    // allocator at the end when freePointer is set); otherwise a block of the size is taken and the
    // data, when given, copied into it. With neither, the stream lets go of its data. Size and
    // capacity become the size, the position 0. False (old data kept) when a block cannot be taken.
    bool SetData(void* data, size_type size, bool usePointer, bool freePointer = true,
                 Vy::Allocator::ICoreAllocator* allocator = nullptr);
    void* GetData() const { return mpSharedPointer ? mpSharedPointer->GetPointer() : nullptr; }
    SharedPointer* GetSharedPointer() const { return mpSharedPointer; }
    size_type GetCapacity() const { return muCapacity; }

    bool GetResizable() const { return mbResizable; }
    void SetResizable(bool resizable) { mbResizable = resizable; }
    void SetGrowth(float growthFactor, int growthIncrement)
    {
        mfGrowthFactor = growthFactor;
        miGrowthIncrement = growthIncrement;
    }

protected:
    // Plain, not atomic: a stream is used by one thread at a time.
    int miRefCount = 0;

private:
    Vy::Allocator::ICoreAllocator* GetStreamAllocator() const;
    // Moves the data to a new block of the capacity; a capacity of 0 leaves no data.
    bool Reallocate(size_type capacity);

    SharedPointer* mpSharedPointer = nullptr;
    Vy::Allocator::ICoreAllocator* mpAllocator = nullptr;
    const char* mpName;
    size_type muSize = 0;
    size_type muCapacity = 0;
    size_type muPosition = 0;
    bool mbResizable = false;
    float mfGrowthFactor = 1.5f;
    int miGrowthIncrement = 0;
};

} // namespace IO
} // namespace Vy
