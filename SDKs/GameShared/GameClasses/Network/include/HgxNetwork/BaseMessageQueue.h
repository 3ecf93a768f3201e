#pragma once
// A queue of variable-sized messages copied by value into a fixed byte buffer: at most a fixed
// number of messages, each starting at a multiple of 16 bytes, optionally with one int tag per
// message. Nothing is allocated: a full queue refuses a message, and the queue is emptied whole.
// FixedMessageQueue carries its own storage.

#include <cstdint>
#include <cstring>

namespace HgxContainers {

template <typename Message>
class BaseMessageQueue {
public:
    static constexpr int32_t KI_ALIGNMENT = 16;

    struct Entry {
        int32_t miOffset;
        int32_t miLength;
    };

    BaseMessageQueue() = default;
    BaseMessageQueue(const BaseMessageQueue&) = delete;
    BaseMessageQueue& operator=(const BaseMessageQueue&) = delete;

    // Sets the queue up over the owner's arrays and buffer (the buffer's start is rounded up to a
    // multiple of 16 inside storage); tags may be null. Empty afterwards.
    void Construct(Entry* entries, int32_t capacity, int32_t* tags, void* storage, int32_t storageBytes)
    {
        auto address = reinterpret_cast<uintptr_t>(storage);
        const uintptr_t padding = (KI_ALIGNMENT - address % KI_ALIGNMENT) % KI_ALIGNMENT;
        mpEntries = entries;
        mpTags = tags;
        miCapacity = capacity;
        mpBase = static_cast<unsigned char*>(storage) + padding;
        miSize =
            storageBytes > static_cast<int32_t>(padding) ? storageBytes - static_cast<int32_t>(padding) : 0;
        Clear();
    }

    void Clear()
    {
        miCount = 0;
        miUsed = 0;
    }

    // Room for one message of size bytes with that tag, or null when the queue is full (by count
    // or by bytes); a refusal changes nothing.
    Message* AllocateMessageSafe_Internal(int32_t size, int32_t tag)
    {
        if (size < 0 || miCount >= miCapacity)
            return nullptr;
        const int32_t offset = RoundUp(miUsed);
        if (offset > miSize || size > miSize - offset)
            return nullptr;
        mpEntries[miCount] = {offset, size};
        if (mpTags != nullptr)
            mpTags[miCount] = tag;
        ++miCount;
        miUsed = offset + size;
        return reinterpret_cast<Message*>(mpBase + offset);
    }

    // Copies the message of size bytes into the queue; false when it has no room.
    bool Post(const void* message, int32_t size, int32_t tag)
    {
        Message* slot = AllocateMessageSafe_Internal(size, tag);
        if (slot == nullptr)
            return false;
        std::memcpy(static_cast<void*>(slot), message, static_cast<size_t>(size));
        return true;
    }

    // Adds every message of other behind this queue's, keeping their distances (and so their
    // alignment). A queue without room for all of them takes none and answers false.
    bool Append(const BaseMessageQueue& other)
    {
        const int32_t joint = RoundUp(miUsed);
        if (other.miCount > miCapacity - miCount || joint > miSize || other.miUsed > miSize - joint)
            return false;
        if (other.miUsed > 0)
            std::memcpy(mpBase + joint, other.mpBase, static_cast<size_t>(other.miUsed));
        for (int32_t i = 0; i < other.miCount; ++i) {
            mpEntries[miCount + i] = {other.mpEntries[i].miOffset + joint, other.mpEntries[i].miLength};
            if (mpTags != nullptr)
                mpTags[miCount + i] = other.mpTags != nullptr ? other.mpTags[i] : 0;
        }
        miCount += other.miCount;
        miUsed = joint + other.miUsed;
        return true;
    }

    int32_t GetCount() const { return miCount; }
    int32_t GetCapacity() const { return miCapacity; }
    int32_t GetUsed() const { return miUsed; }
    int32_t GetSize() const { return miSize; }
    const Message* GetMessage(int32_t index) const
    {
        return reinterpret_cast<const Message*>(mpBase + mpEntries[index].miOffset);
    }
    int32_t GetLength(int32_t index) const { return mpEntries[index].miLength; }
    int32_t GetOffset(int32_t index) const { return mpEntries[index].miOffset; }
    int32_t GetTag(int32_t index) const { return mpTags != nullptr ? mpTags[index] : 0; }

private:
    static int32_t RoundUp(int32_t used) { return (used + KI_ALIGNMENT - 1) / KI_ALIGNMENT * KI_ALIGNMENT; }

    Entry* mpEntries = nullptr;
    int32_t* mpTags = nullptr;
    unsigned char* mpBase = nullptr;
    int32_t miCount = 0;
    int32_t miCapacity = 0;
    int32_t miUsed = 0;
    int32_t miSize = 0;
};

// A message queue with its own storage: Capacity messages, Bytes of buffer, tags when Tagged.
template <typename Message, int32_t Capacity, int32_t Bytes, bool Tagged>
class FixedMessageQueue : public BaseMessageQueue<Message> {
public:
    FixedMessageQueue() { this->Construct(maEntries, Capacity, Tagged ? maTags : nullptr, maStorage, Bytes); }

private:
    typename BaseMessageQueue<Message>::Entry maEntries[Capacity] = {};
    int32_t maTags[Capacity] = {};
    alignas(16) unsigned char maStorage[Bytes] = {};
};

} // namespace HgxContainers
