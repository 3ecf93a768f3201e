// The batches of Platform::GLThread's queue on the caller's side: filling them, handing them
// over to the GL thread and waiting for it.

#include "GLQueue.h"

#include <algorithm>

namespace Platform {
namespace GLQueue {

std::atomic<Queue*> gpQueue{nullptr};
std::atomic<std::thread::id> gGLThread{};

bool QueuesHere()
{
    const Queue* queue = gpQueue.load();
    return queue != nullptr && std::this_thread::get_id() == queue->mCaller;
}

uint64_t HandOver()
{
    Queue& queue = Q();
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

void WaitUntilRun(uint64_t batch)
{
    Queue& queue = Q();
    std::unique_lock<std::mutex> lock(queue.mMutex);
    queue.mToCaller.wait(lock, [&] { return queue.muRun >= batch; });
}

std::byte* Append(Execute execute, size_t size)
{
    const size_t whole = K_HEADER_SIZE + AlignUp(size);
    Batch* batch = Q().mpFilling;
    if (batch->muUsed + whole > batch->muCapacity) {
        if (batch->muUsed > 0) {
            HandOver();
            batch = Q().mpFilling;
        }
        if (whole > batch->muCapacity) {
            const size_t capacity = std::max(whole, std::max(K_FIRST_CAPACITY, 2 * batch->muCapacity));
            batch->mpBytes.reset(new std::byte[capacity]);
            batch->muCapacity = capacity;
        }
    }
    std::byte* command = batch->mpBytes.get() + batch->muUsed;
    *reinterpret_cast<Header*>(command) = Header{execute, whole};
    batch->muUsed += whole;
    return command + K_HEADER_SIZE;
}

void AfterAppend()
{
    if (Q().mpFilling->muUsed >= K_HAND_OVER_BYTES)
        HandOver();
}

} // namespace GLQueue
} // namespace Platform
