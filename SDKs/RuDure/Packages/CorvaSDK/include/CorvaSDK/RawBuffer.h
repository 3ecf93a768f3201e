#pragma once
// The byte buffer the codecs read and write. Readers take the bytes from data to tail and move
// data on; writers append at the tail; the room left for writing is end - tail. A buffer made
// over a caller's storage never owns it; only a growable buffer allocates (from the framework
// group) and frees its storage.

#include <cstdint>

namespace Corva {

class RawBuffer {
public:
    RawBuffer() = default;
    RawBuffer(uint8_t* storage, uint32_t size) { setBuffer(storage, size); }
    RawBuffer(const RawBuffer&) = delete;
    RawBuffer& operator=(const RawBuffer&) = delete;
    ~RawBuffer();

    // Head, data, tail and mark at the storage, end after size bytes; the growable flag stays.
    void setBuffer(uint8_t* storage, uint32_t size);
    // Room for at least bytes more at the tail: the (new) tail, or null. Only a growable buffer
    // grows (doubling its capacity until the room suffices).
    uint8_t* expand(uint32_t bytes);

    void setGrowable(bool growable) { mbGrowable = growable; }
    bool isGrowable() const { return mbGrowable; }

    uint8_t* head() const { return mpHead; }
    uint8_t* data() const { return mpData; }
    uint8_t* tail() const { return mpTail; }
    uint8_t* end() const { return mpEnd; }
    uint8_t* mark() const { return mpMark; }
    uint32_t datasize() const { return static_cast<uint32_t>(mpTail - mpData); }
    uint32_t tailroom() const { return static_cast<uint32_t>(mpEnd - mpTail); }
    uint32_t capacity() const { return static_cast<uint32_t>(mpEnd - mpHead); }

    // Marks count more bytes after the tail as content (bytes a caller wrote or received).
    uint8_t* put(uint32_t count);
    // Consumes count bytes from data (at most those up to the tail).
    uint8_t* pull(uint32_t count);
    void setMark(uint8_t* position) { mpMark = position; }

private:
    uint8_t* mpHead = nullptr;
    uint8_t* mpData = nullptr;
    uint8_t* mpTail = nullptr;
    uint8_t* mpEnd = nullptr;
    uint8_t* mpMark = nullptr;
    bool mbGrowable = false;
};

} // namespace Corva
