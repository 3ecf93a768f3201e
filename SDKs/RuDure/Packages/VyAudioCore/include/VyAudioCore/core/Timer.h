#pragma once
// Per-mix-frame callbacks outside the sample path. Timers are registered with the system's
// TimerManager and run by System::ExecuteCommands in two stages: stage 0 before the frame's
// commands, stage 1 after them. Each stage keeps its handles in a Collection: a pooled pair of
// intrusive lists (active and suspended) whose nodes come from blocks that are allocated a block
// at a time (each growth at least doubles the capacity) and compacted one block per frame.
// Everything here runs under the system lock.

#include <cstdint>

namespace Vy::Allocator {
class ICoreAllocator;
}

namespace Vy::Audio::Core {

class System;
struct TimerHandle;

enum TimerStage : uint8_t {
    TIMERSTAGE_BEFORE_COMMANDS = 0,
    TIMERSTAGE_AFTER_COMMANDS = 1,
    TIMERSTAGE_NONE = 3, // not registered
};

// Stored at registration; the engine does not read it.
enum TimerVisibility : uint8_t {
    TIMERVISIBILITY_HIDDEN = 0,
    TIMERVISIBILITY_VISIBLE = 1,
};

using TimerCallback = void (*)(void* userData, float secondsPerFrame);

struct CollectionNode {
    CollectionNode* mpNext = nullptr;
    CollectionNode* mpPrevious = nullptr;
    TimerHandle* mpHandle = nullptr; // null while free
    uint8_t mbActive = 0; // 1 on the active list, 0 on the suspended list
};

struct CollectionNodeBlock {
    CollectionNodeBlock* mpNext;
    int32_t mNumNodes;
    CollectionNode* Nodes();
};

class Collection {
public:
    // The allocator the node blocks come from (the system's).
    void Init(Allocator::ICoreAllocator* allocator);

    // Adds a block of mCapacity + extra nodes; 0 on success, 1 when the allocation failed.
    int AddCapacity(int extra);
    // Frees the oldest block when the other blocks can take its nodes in use; 1 when a block was
    // freed, 0 otherwise. At most one block per call.
    int Defragment();
    // Detaches every node from its handle (handles keep their stage) and frees the nodes.
    void Clear();
    // Clear, then free every block.
    void Release();

    // Takes a free node for the handle and links it on the active (or suspended) list; the free
    // list must not be empty.
    CollectionNode* Attach(TimerHandle* handle, bool active);
    // Unlinks the node from its list and frees it; its handle link is left as it is.
    void Detach(CollectionNode* node);
    void MoveToList(CollectionNode* node, bool active);

    CollectionNodeBlock* mpFirstBlock = nullptr;
    CollectionNodeBlock* mpLastBlock = nullptr;
    int32_t mNumBlocks = 0;
    CollectionNode* mpFreeNodes = nullptr;
    CollectionNode* mpActiveNodes = nullptr;
    CollectionNode* mpSuspendedNodes = nullptr;
    int32_t mCount = 0; // nodes in use, on either list
    int32_t mCapacity = 0; // nodes in all blocks

private:
    static void Unlink(CollectionNode*& head, CollectionNode* node);
    static void PushFront(CollectionNode*& head, CollectionNode* node);

    Allocator::ICoreAllocator* mpAllocator = nullptr;
};

// Owned by the object that registers the timer, usually a member of a plug-in instance.
struct TimerHandle {
    TimerHandle() = default;
    ~TimerHandle();
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;

    bool IsRegistered() const { return mStage != TIMERSTAGE_NONE; }

    CollectionNode* mpNode = nullptr;
    TimerCallback mpCallback = nullptr;
    void* mpUserData = nullptr;
    const char* mpName = "Unknown";
    int32_t mTicks = 0; // clock ticks of the last callback (0 while timing is off)
    int32_t mAttributedTicks = 0; // part of mTicks the callback attributed to other objects
    uint8_t mStage = TIMERSTAGE_NONE;
    uint8_t mVisibility = TIMERVISIBILITY_HIDDEN;
};

class TimerManager {
public:
    // The first block of a stage holds this many nodes.
    static constexpr int K_FIRST_BLOCK_NODES = 74;

    void Init(System* system, Allocator::ICoreAllocator* allocator);

    // 0 on success, 1 when no node could be allocated. A handle must not be registered twice.
    int AddTimer(TimerHandle* handle, TimerCallback callback, void* userData, const char* name,
                 TimerStage stage, TimerVisibility visibility);
    // Safe for an unregistered handle, and for the running handle from inside its own callback.
    void RemoveTimer(TimerHandle* handle);
    // Move a registered timer between its stage's active and suspended lists.
    void SuspendTimer(TimerHandle* handle);
    void ResumeTimer(TimerHandle* handle);
    // Runs every active timer of the stage. A callback may remove or suspend its own timer but no
    // other timer of the same stage; timers added during the walk first run in the next frame.
    void ExecuteTimers(TimerStage stage);
    // Empties both stages and frees the node blocks. Handles still registered keep a null node.
    void Release();

    Collection mCollections[2];
    float mSecondsPerFrame = -1.0f; // set by the output device
    TimerHandle* mpCurrentHandle = nullptr;
    int32_t mPendingRemovalStage = -1;
    CollectionNode* mpPendingRemovalNode = nullptr;

private:
    System* mpSystem = nullptr;
};

} // namespace Vy::Audio::Core
