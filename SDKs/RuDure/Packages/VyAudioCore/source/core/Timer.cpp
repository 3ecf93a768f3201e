/*
 * Runs timer callbacks at two stages of a frame, before and after the commands. TimerManager keeps
 * one Collection per stage, and a Collection hands out nodes from blocks it allocates, each node
 * being on its free, active or suspended list. A registered handle and its node point at each
 * other, so both links must change together whenever a node is given out, moved between blocks or
 * returned. Init has to come before the first AddTimer, since without an allocator no node can be
 * made.
 */
#include "VyAudioCore/core/Timer.h"

#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "Ticks.h"
#include "VyAudioCore/core/System.h"

namespace Vy::Audio::Core {

CollectionNode* CollectionNodeBlock::Nodes()
{
    // The nodes follow the header at the next 16-byte boundary.
    constexpr size_t K_HEADER = (sizeof(CollectionNodeBlock) + 15) & ~size_t(15);
    return reinterpret_cast<CollectionNode*>(reinterpret_cast<uint8_t*>(this) + K_HEADER);
}

void Collection::Init(Allocator::ICoreAllocator* allocator)
{
    mpAllocator = allocator;
}

// The node must be on the list that head belongs to: a node without a predecessor is taken to be
// the first, and head is then moved on. The links are cleared, so a caller walking the list has to
// read mpNext beforehand.
void Collection::Unlink(CollectionNode*& head, CollectionNode* node)
{
    if (node->mpPrevious)
        node->mpPrevious->mpNext = node->mpNext;
    else
        head = node->mpNext;
    if (node->mpNext)
        node->mpNext->mpPrevious = node->mpPrevious;
    node->mpNext = nullptr;
    node->mpPrevious = nullptr;
}

void Collection::PushFront(CollectionNode*& head, CollectionNode* node)
{
    node->mpPrevious = nullptr;
    node->mpNext = head;
    if (head)
        head->mpPrevious = node;
    head = node;
}

int Collection::AddCapacity(int extra)
{
    // The new block holds the present capacity plus extra, so blocks grow. If 8 nodes are full,
    // AddTimer passes 9, the block gets 17 nodes and the capacity becomes 25.
    const int32_t nodes = mCapacity + extra;
    if (nodes <= 0 || !mpAllocator)
        return 1;
    // Must equal the header size in CollectionNodeBlock::Nodes(), or the nodes would not fit the
    // memory asked for here.
    constexpr size_t K_HEADER = (sizeof(CollectionNodeBlock) + 15) & ~size_t(15);
    void* memory = mpAllocator->Alloc(K_HEADER + sizeof(CollectionNode) * size_t(nodes),
                                      "Vy::Audio::Core::Collection: NodeBlock", 0, 16);
    if (!memory)
        return 1;
    CollectionNodeBlock* block = new (memory) CollectionNodeBlock{nullptr, nodes};
    if (mpLastBlock)
        mpLastBlock->mpNext = block;
    else
        mpFirstBlock = block;
    mpLastBlock = block;
    ++mNumBlocks;
    CollectionNode* node = block->Nodes();
    for (int32_t i = 0; i < nodes; ++i)
        PushFront(mpFreeNodes, new (&node[i]) CollectionNode());
    mCapacity += nodes;
    return 0;
}

CollectionNode* Collection::Attach(TimerHandle* handle, bool active)
{
    // There must be a free node; AddTimer and Defragment make sure of that before they call.
    CollectionNode* node = mpFreeNodes;
    Unlink(mpFreeNodes, node);
    node->mpHandle = handle;
    node->mbActive = active ? 1 : 0;
    PushFront(active ? mpActiveNodes : mpSuspendedNodes, node);
    handle->mpNode = node;
    ++mCount;
    return node;
}

void Collection::Detach(CollectionNode* node)
{
    // The flag tells which list the node is on, so it is read here before it is cleared. The
    // handle's own mpNode is left to the caller.
    Unlink(node->mbActive ? mpActiveNodes : mpSuspendedNodes, node);
    node->mpHandle = nullptr;
    node->mbActive = 0;
    PushFront(mpFreeNodes, node);
    --mCount;
}

void Collection::MoveToList(CollectionNode* node, bool active)
{
    Unlink(node->mbActive ? mpActiveNodes : mpSuspendedNodes, node);
    node->mbActive = active ? 1 : 0;
    PushFront(active ? mpActiveNodes : mpSuspendedNodes, node);
}

// Tries to free the oldest block and returns 1 if it did. With blocks of 8 and 17 nodes and 10
// timers, 15 nodes are free, so the 8 can go; with 18 timers only 7 are free and the block stays.
int Collection::Defragment()
{
    if (!mpFirstBlock || mpFirstBlock == mpLastBlock)
        return 0;
    CollectionNodeBlock* block = mpFirstBlock;
    const int32_t n = block->mNumNodes;
    // Every free node counts, this block's included: the other blocks can take this block's
    // nodes in use exactly when at least n nodes are free.
    if (n > mCapacity - mCount)
        return 0;
    CollectionNode* first = block->Nodes();
    CollectionNode* end = first + n;
    // This block's free nodes leave the free list first, otherwise Attach below could hand one of
    // them out and the handle would point into freed memory.
    for (CollectionNode* node = first; node != end; ++node)
        if (!node->mpHandle)
            Unlink(mpFreeNodes, node);
    for (CollectionNode* node = first; node != end; ++node) {
        TimerHandle* handle = node->mpHandle;
        if (!handle)
            continue;
        const bool active = node->mbActive != 0;
        handle->mpNode = nullptr;
        Unlink(active ? mpActiveNodes : mpSuspendedNodes, node);
        node->mpHandle = nullptr;
        // Attach counts the timer again, so the total is unchanged after each move.
        --mCount;
        Attach(handle, active);
    }
    mpFirstBlock = block->mpNext;
    if (!mpFirstBlock)
        mpLastBlock = nullptr;
    --mNumBlocks;
    mCapacity -= n;
    mpAllocator->Free(block, 0);
    return 1;
}

void Collection::Clear()
{
    for (CollectionNode** head : {&mpSuspendedNodes, &mpActiveNodes}) {
        while (CollectionNode* node = *head) {
            if (node->mpHandle)
                node->mpHandle->mpNode = nullptr;
            node->mpHandle = nullptr;
            Unlink(*head, node);
            PushFront(mpFreeNodes, node);
            --mCount;
        }
    }
}

void Collection::Release()
{
    // Cuts the handles loose while the nodes still exist, so no handle keeps a pointer into a
    // freed block.
    Clear();
    CollectionNodeBlock* block = mpFirstBlock;
    while (block) {
        CollectionNodeBlock* next = block->mpNext;
        mpAllocator->Free(block, 0);
        block = next;
    }
    mpFirstBlock = mpLastBlock = nullptr;
    mNumBlocks = 0;
    mpFreeNodes = mpActiveNodes = mpSuspendedNodes = nullptr;
    mCount = 0;
    mCapacity = 0;
}

TimerHandle::~TimerHandle()
{
    mpUserData = nullptr;
    mpName = nullptr;
}

void TimerManager::Init(System* system, Allocator::ICoreAllocator* allocator)
{
    mpSystem = system;
    mCollections[0].Init(allocator);
    mCollections[1].Init(allocator);
}

int TimerManager::AddTimer(TimerHandle* handle, TimerCallback callback, void* userData, const char* name,
                           TimerStage stage, TimerVisibility visibility)
{
    Collection& collection = mCollections[stage == TIMERSTAGE_AFTER_COMMANDS ? 1 : 0];
    if (collection.mCapacity == 0)
        collection.AddCapacity(K_FIRST_BLOCK_NODES);
    // Also covers a failed first allocation: the free list is then still empty, and a block of one
    // node is tried before giving up.
    if (!collection.mpFreeNodes && collection.AddCapacity(collection.mCount + 1) != 0)
        return 1;
    collection.Attach(handle, true);
    handle->mpCallback = callback;
    handle->mpUserData = userData;
    handle->mpName = name;
    // Later calls use mStage as the index into mCollections, so any other stage is stored as the
    // one before the commands.
    handle->mStage =
        stage == TIMERSTAGE_AFTER_COMMANDS ? TIMERSTAGE_AFTER_COMMANDS : TIMERSTAGE_BEFORE_COMMANDS;
    handle->mVisibility = visibility;
    handle->mTicks = 0;
    return 0;
}

void TimerManager::RemoveTimer(TimerHandle* handle)
{
    if (handle == mpCurrentHandle) {
        // Its own callback is removing it: the node is freed once the callback has returned.
        mPendingRemovalStage = handle->mStage;
        mpPendingRemovalNode = handle->mpNode;
        if (handle->mpNode)
            handle->mpNode->mpHandle = nullptr;
        handle->mpNode = nullptr;
    } else if (handle->IsRegistered() && handle->mpNode) {
        CollectionNode* node = handle->mpNode;
        handle->mpNode = nullptr;
        mCollections[handle->mStage].Detach(node);
    }
    handle->mStage = TIMERSTAGE_NONE;
    handle->mTicks = 0;
}

void TimerManager::SuspendTimer(TimerHandle* handle)
{
    if (handle->IsRegistered() && handle->mpNode && handle->mpNode->mbActive)
        mCollections[handle->mStage].MoveToList(handle->mpNode, false);
}

void TimerManager::ResumeTimer(TimerHandle* handle)
{
    if (handle->IsRegistered() && handle->mpNode && !handle->mpNode->mbActive)
        mCollections[handle->mStage].MoveToList(handle->mpNode, true);
}

void TimerManager::ExecuteTimers(TimerStage stage)
{
    // Without a system every timing class counts as off, and the measured times are 0.
    const uint32_t mask = mpSystem ? mpSystem->mCpuTimingDisableMask : 0xFFFFFFFFu;
    Collection& collection = mCollections[stage == TIMERSTAGE_AFTER_COMMANDS ? 1 : 0];
    CollectionNode* node = collection.mpActiveNodes;
    while (node) {
        const uint32_t start = ReadTicks(mask, CPUTIMING_TIMERS);
        // Read before the callback, because a timer that suspends itself is moved to another list
        // and its mpNext changes. A timer added to this stage by a callback goes to the front and
        // first runs in the next pass.
        CollectionNode* next = node->mpNext;
        TimerHandle* handle = node->mpHandle;
        mPendingRemovalStage = -1;
        mpPendingRemovalNode = nullptr;
        mpCurrentHandle = handle;
        handle->mpCallback(handle->mpUserData, mSecondsPerFrame);
        mpCurrentHandle = nullptr;
        if (!mpPendingRemovalNode) {
            const bool stillActive = handle->mpNode && handle->mpNode->mbActive;
            // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 gives 32
            // ticks.
            handle->mTicks =
                stillActive ? static_cast<int32_t>(ReadTicks(mask, CPUTIMING_TIMERS) - start) : 0;
        } else {
            // The handle is not touched here, as the callback may have destroyed it. Its stage was
            // noted separately because RemoveTimer resets the handle's own.
            mCollections[mPendingRemovalStage == 1 ? 1 : 0].Detach(mpPendingRemovalNode);
            mPendingRemovalStage = -1;
            mpPendingRemovalNode = nullptr;
        }
        node = next;
    }
}

void TimerManager::Release()
{
    mCollections[0].Release();
    mCollections[1].Release();
}

} // namespace Vy::Audio::Core
