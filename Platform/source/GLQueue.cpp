// The batches of Platform::GLThread's queue on the caller's side: filling them, handing them
// over to the GL thread and waiting for it.

#include "GLQueue.h"

#include <algorithm>
#include <cstring>

namespace Platform {
namespace GLQueue {

std::atomic<Queue*> gpQueue{nullptr};
std::atomic<std::thread::id> gGLThread{};

namespace {

// Mixes a command's words into the frame's hash (commands are whole multiples of 16 bytes).
uint64_t HashCommand(uint64_t hash, const std::byte* command, size_t size)
{
    uint64_t a = hash, b = hash ^ 0xc2b2ae3d27d4eb4full;
    for (size_t i = 0; i < size; i += 16) {
        uint64_t x, y;
        std::memcpy(&x, command + i, 8);
        std::memcpy(&y, command + i + 8, 8);
        a = (a ^ x) * 0xff51afd7ed558ccdull;
        b = (b ^ y) * 0xc4ceb9fe1a85ec53ull;
        a ^= a >> 29;
        b ^= b >> 31;
    }
    return a ^ (b * 0x9e3779b97f4a7c15ull) ^ size;
}

// Hashes the commands of the batch being filled not hashed yet, the platform's left out.
void HashFilling(Queue& queue)
{
    const Batch& batch = *queue.mpFilling;
    size_t offset = queue.muHashed;
    while (offset < batch.muUsed) {
        const std::byte* command = batch.mpBytes.get() + offset;
        const Header& header = *reinterpret_cast<const Header*>(command);
        const size_t size = CommandSize(header);
        if ((header.muSize & K_PLATFORM_COMMAND) == 0)
            queue.muFrameHash = HashCommand(queue.muFrameHash, command, size);
        offset += size;
    }
    queue.muHashed = offset;
}

} // namespace

bool QueuesHere()
{
    const Queue* queue = gpQueue.load();
    return queue != nullptr && std::this_thread::get_id() == queue->mCaller;
}

uint64_t HandOver()
{
    Queue& queue = Q();
    HashFilling(queue);
    // Calls of the game's that must run now make this frame's run; the platform's own (a
    // present) may go before the frame's calls while these are still held.
    if (queue.mbFrameCalls)
        queue.mbHolding = false;
    queue.muHoldStart = 0;
    queue.muHashed = 0;
    std::unique_lock<std::mutex> lock(queue.mMutex);
    if (queue.mpFilling->muUsed == 0)
        return queue.muHandedOver;
    const uint64_t handed = ++queue.muHandedOver;
    queue.mToThread.notify_one();
    queue.mToCaller.wait(lock, [&] { return queue.muRun + K_BATCHES > queue.muHandedOver; });
    queue.mpFilling = &queue.maBatches[(handed + 1) % K_BATCHES];
    queue.mpFilling->muUsed = 0;
    return handed;
}

void HandOverUnlessHeld()
{
    if (!Q().mbHolding)
        HandOver();
}

void EndFrameCalls()
{
    Queue& queue = Q();
    HashFilling(queue);
    const uint64_t hash = queue.muFrameHash;
    // The frame's calls, repeating the frame before's and replacing the whole picture before
    // they draw, leave every object and the picture as they are: the calls held are dropped.
    const bool repeat = queue.mbFrameReplaces && hash == queue.muLastFrameHash;
    if (queue.mbHolding && repeat) {
        queue.mpFilling->muUsed = queue.muHoldStart;
        ++queue.muRepeatedFrames;
    }
    queue.muRepeats = repeat ? queue.muRepeats + 1 : 0;
    queue.muLastFrameHash = hash;
    // Held once the frame before repeated the one before it: a frame's calls may read what they
    // themselves write later (a buffer written after it is drawn from), and only after running
    // twice in a row do they start from what they leave.
    queue.mbHolding = queue.muRepeats >= 1;
    queue.muHoldStart = queue.mpFilling->muUsed;
    queue.muHashed = queue.mpFilling->muUsed;
    queue.muFrameHash = K_FRAME_HASH_SEED;
    queue.mbFrameCalls = queue.mbFrameDrew = queue.mbFrameReplaces = false;
}

void WaitUntilRun(uint64_t batch)
{
    Queue& queue = Q();
    std::unique_lock<std::mutex> lock(queue.mMutex);
    queue.mToCaller.wait(lock, [&] { return queue.muRun >= batch; });
}

std::byte* Append(Execute execute, size_t size, bool platform)
{
    Queue& queue = Q();
    const size_t whole = K_HEADER_SIZE + AlignUp(size);
    Batch* batch = queue.mpFilling;
    if (queue.mbHolding && batch->muUsed + whole > K_MAX_HELD_BYTES)
        queue.mbHolding = false;
    if (batch->muUsed + whole > batch->muCapacity) {
        if (batch->muUsed > 0 && !queue.mbHolding) {
            HandOver();
            batch = queue.mpFilling;
        }
        if (batch->muUsed + whole > batch->muCapacity) {
            // A frame held grows its batch, keeping what it holds.
            const size_t capacity =
                std::max(batch->muUsed + whole, std::max(K_FIRST_CAPACITY, 2 * batch->muCapacity));
            std::unique_ptr<std::byte[]> bytes(new std::byte[capacity]);
            if (batch->muUsed > 0)
                std::memcpy(bytes.get(), batch->mpBytes.get(), batch->muUsed);
            batch->mpBytes = std::move(bytes);
            batch->muCapacity = capacity;
        }
    }
    if (!platform)
        queue.mbFrameCalls = true;
    std::byte* command = batch->mpBytes.get() + batch->muUsed;
    std::memset(command + K_HEADER_SIZE, 0, whole - K_HEADER_SIZE);
    *reinterpret_cast<Header*>(command) = Header{execute, whole | (platform ? K_PLATFORM_COMMAND : 0)};
    batch->muUsed += whole;
    return command + K_HEADER_SIZE;
}

void AfterAppend()
{
    if (Q().mpFilling->muUsed >= K_HAND_OVER_BYTES)
        HandOverUnlessHeld();
}

} // namespace GLQueue
} // namespace Platform
