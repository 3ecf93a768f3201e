/*
 * Creates, drives and tears down the audio system, which lives with its command buffer, voice list
 * nodes and object registry in memory from one allocator. Callers reserve variable-length records
 * in the command buffer. ExecuteCommands later runs them in order under the system lock, between
 * two timer stages and after finished voices have left, then empties the buffer. Release sends its
 * own record through that same queue, so voices are released behind everything queued earlier, and
 * only then frees the registries, objects and memory. Mixing calls are passed to the output device
 * and do nothing without one.
 */
#include "VyAudioCore/core/System.h"

#include <cassert>
#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "../core/Ticks.h"
#include "VyAudioCore/core/PlugInRegistry.h"
#include "VyAudioCore/decoders/DecoderRegistry.h"
#include "VyAudioCore/decoders/Xas1Dec.h"
#include "VyAudioCore/mixer/OutputDevice.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyThread/ThreadTime.h"

namespace Vy::Audio::Core {

System* System::spInstance = nullptr;

namespace {

// The object-id registry: 16 ids, then 16 data pointers, then 16 release functions.
constexpr size_t K_OBJECT_IDS_BYTES = sizeof(uint32_t) * System::K_OBJECT_ID_SLOTS;
constexpr size_t K_OBJECT_DATA_BYTES = sizeof(void*) * System::K_OBJECT_ID_SLOTS;
// With 16 slots and 8-byte pointers this is 64 + 128 + 128 = 320 bytes.
constexpr size_t K_OBJECT_REGISTRY_BYTES =
    K_OBJECT_IDS_BYTES + K_OBJECT_DATA_BYTES + sizeof(ObjectReleaseFunction) * System::K_OBJECT_ID_SLOTS;

} // namespace

// These pointers aim at storage inside the object itself, so a System must stay at the address
// where it was built; a bytewise copy would still use the locks of the old one.
System::System(Allocator::ICoreAllocator* allocator) : mpAllocator(allocator)
{
    mTimerManager.Init(this, allocator);
    mpExecCommandsLock = &mExecCommandsLockStorage;
    mpLock = &mLockStorage;
    mpMixerJobEntryPointTemplate = &mMixerJobEntryPointStorage;
    mpSystemJobEntryPointTemplate = &mSystemJobEntryPointStorage;
    mpOutputThreadId = &mOutputThreadIdStorage;
}

// Returns null for a null allocator, a negative size or any failed allocation; in the last case
// whatever was already obtained is given back.
System* System::CreateInstance(Allocator::ICoreAllocator* allocator, int32_t commandBufferSize)
{
    if (!allocator || commandBufferSize < 0)
        return nullptr;
    void* block = allocator->Alloc(sizeof(System), "Vy::Audio::Core::System", 1, 128);
    if (!block)
        return nullptr;
    System* system = new (block) System(allocator);
    spInstance = system;

    system->mpVoiceListNodes = static_cast<VoiceListNode*>(
        allocator->Alloc(sizeof(VoiceListNode), "Vy::Audio::Core::System::mpVoiceListNodes", 1, 16));
    system->mpCommandBuffer = static_cast<uint8_t*>(allocator->Alloc(
        size_t(commandBufferSize), "Vy::Audio::Core::CommandBuffer", 1, K_COMMAND_ALIGNMENT));
    system->mCommandBufferSize = commandBufferSize;
    system->mpObjectIdRegistry = static_cast<uint32_t*>(
        allocator->Alloc(K_OBJECT_REGISTRY_BYTES, "Vy::Audio::Core::System::mpObjectIdRegistry", 1, 32));
    // The three allocations are checked together, so on this path some pointers may be null, and
    // FreeOwnedBlocks hands them to Free as they are. The object was built by placement new, so
    // its destructor is called by hand before its block is freed.
    if (!system->mpVoiceListNodes || !system->mpCommandBuffer || !system->mpObjectIdRegistry) {
        system->FreeOwnedBlocks();
        system->~System();
        allocator->Free(block, 0);
        spInstance = nullptr;
        return nullptr;
    }
    // Id 0 marks a free slot and ends every search, so the registry has to start zeroed.
    std::memset(system->mpObjectIdRegistry, 0, K_OBJECT_REGISTRY_BYTES);
    return system;
}

void System::FreeOwnedBlocks()
{
    mpAllocator->Free(mpCommandBuffer, 0);
    mpAllocator->Free(mpVoiceListNodes, 0);
    mpAllocator->Free(mpObjectIdRegistry, 0);
    mpCommandBuffer = nullptr;
    mpVoiceListNodes = nullptr;
    mpObjectIdRegistry = nullptr;
}

void** System::ObjectData() const
{
    return reinterpret_cast<void**>(reinterpret_cast<uint8_t*>(mpObjectIdRegistry) + K_OBJECT_IDS_BYTES);
}

ObjectReleaseFunction* System::ObjectReleaseFunctions() const
{
    return reinterpret_cast<ObjectReleaseFunction*>(reinterpret_cast<uint8_t*>(mpObjectIdRegistry) +
                                                    K_OBJECT_IDS_BYTES + K_OBJECT_DATA_BYTES);
}

// Takes the first free slot and returns false for id 0 or a full table. Duplicates are not looked
// for; FindObject then returns the entry in the lower slot.
bool System::AddObject(uint32_t id, void* data, ObjectReleaseFunction release)
{
    if (id == 0)
        return false;
    for (int slot = 0; slot < K_OBJECT_ID_SLOTS; ++slot) {
        if (ObjectIds()[slot] != 0)
            continue;
        ObjectIds()[slot] = id;
        ObjectData()[slot] = data;
        ObjectReleaseFunctions()[slot] = release;
        return true;
    }
    return false;
}

// Stops at the first free slot, which relies on AddObject filling slots from the front without
// gaps. A null result means either an unknown id or an object stored with null data.
void* System::FindObject(uint32_t id) const
{
    for (int slot = 0; slot < K_OBJECT_ID_SLOTS && ObjectIds()[slot] != 0; ++slot)
        if (ObjectIds()[slot] == id)
            return ObjectData()[slot];
    return nullptr;
}

// Reserves space only: the caller must fill in the handler before ExecuteCommands can reach the
// record, so hold the lock across both. With 131072 bytes of which 131040 are used, a record of 48
// exceeds the 32 left and is refused and counted.
void* System::QueueCommand(uint32_t bytes)
{
    const uint32_t length = CommandLength(bytes);
    if (!mpCommandBuffer || length == 0 || length > uint32_t(mCommandBufferSize - mCommandBufferUsed)) {
        ++mCommandBufferRefusals;
        return nullptr;
    }
    void* record = mpCommandBuffer + mCommandBufferUsed;
    mCommandBufferUsed += int32_t(length);
    return record;
}

StringCommand* System::QueueStringCommand(CommandHandler handler, void* object, const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    // The declared size of mText is replaced by the real text plus its terminator, so "abc" adds 4
    // bytes to the header.
    const size_t bytes = sizeof(StringCommand) - sizeof(StringCommand::mText) + length + 1;
    // Compared before the cast to 32 bits; a 64-bit size of 4294967300 would otherwise shrink to 4
    // and pass as a tiny record.
    if (bytes > uint32_t(mCommandBufferSize))
        return nullptr;
    void* memory = QueueCommand(uint32_t(bytes));
    if (!memory)
        return nullptr;
    StringCommand* record = static_cast<StringCommand*>(memory);
    record->mpHandler = handler;
    record->mpObject = object;
    // The length of a text record varies, so the reserved length is kept in it; a handler has to
    // return that length for the queue to advance correctly.
    record->mSize = CommandLength(uint32_t(bytes));
    std::memcpy(record->Text(), text ? text : "", length + 1);
    return record;
}

void System::SetMixerJobEntryPointTemplate(const Jobs::EntryPoint* entryPoint)
{
    *mpMixerJobEntryPointTemplate = *entryPoint;
    mbMixerJobEntryPointTemplateSet = true;
}

void System::SetSystemJobEntryPointTemplate(const Jobs::EntryPoint* entryPoint)
{
    *mpSystemJobEntryPointTemplate = *entryPoint;
    mbSystemJobEntryPointTemplateSet = true;
}

uint32_t System::GetFramesToMix()
{
    return mpDac ? mpDac->GetFramesToMix() : 0;
}

// Without a device nothing is scheduled and handle is left untouched.
void System::ScheduleJobs(uint32_t maxMixes, Jobs::JobInstanceHandle* handle)
{
    if (mpDac)
        mpDac->ScheduleJobs(maxMixes, handle);
}

void System::WaitForScheduledJobs()
{
    if (mpDac)
        mpDac->WaitForScheduledJobs();
}

void System::ScheduleCommands()
{
    if (mpDac)
        mpDac->ScheduleCommands();
}

void System::ExecuteCommands()
{
    // Read once, so both ends of each timed interval use the same mask even if the setting changes
    // meanwhile.
    const uint32_t mask = mCpuTimingDisableMask;

    Lock();
    const uint32_t t0 = ReadTicks(mask, CPUTIMING_SYSTEM);
    mTimerManager.ExecuteTimers(TIMERSTAGE_BEFORE_COMMANDS);
    const uint32_t t1 = ReadTicks(mask, CPUTIMING_SYSTEM);
    Unlock();

    // Voices whose decay has played out leave the mix. The mix jobs of this frame have not
    // started yet, so nothing else reads the lists now.
    const uint32_t t2 = ReadTicks(mask, CPUTIMING_SYSTEM);
    Voice* voice = mpExpellingVoices;
    while (voice) {
        // Fetched first, because expelling the voice may relink or end it.
        Voice* next = voice->mpNextNode;
        // The limit only grows: if a decay of 4096 frames was seen and later drops to 1024, the
        // voice still needs 4096 silent frames before it leaves.
        if (voice->mMaxDecayFrames < voice->mDecayFrames)
            voice->mMaxDecayFrames = voice->mDecayFrames;
        if (voice->mSilentFrames >= voice->mMaxDecayFrames)
            voice->ExpelImmediate(EXPELREASON_FINISHED);
        voice = next;
    }
    mVoiceUpdateTicks = ReadTicks(mask, CPUTIMING_SYSTEM) - t2;

    // Taken before the lock, so waiting for it counts as voice update time; t4 below is taken
    // after the lock and leaves the wait out.
    const uint32_t t3 = ReadTicks(mask, CPUTIMING_SYSTEM);
    Lock();
    UpdatePausingVoices();
    UpdateUnpausingVoices();
    Unlock();
    mVoiceUpdateTicks += ReadTicks(mask, CPUTIMING_SYSTEM) - t3;

    Lock();
    const uint32_t t4 = ReadTicks(mask, CPUTIMING_SYSTEM);
    if (mCommandBufferUsed >= 1) {
        // Records that handlers queue now lie past this end and are dropped with the batch.
        const uint8_t* end = mpCommandBuffer + mCommandBufferUsed;
        const uint8_t* position = mpCommandBuffer;
        while (position < end) {
            const Command* command = reinterpret_cast<const Command*>(position);
            // The handler reports its record's length, which is the only way to find the next one:
            // lengths 32 and 48 lead to offsets 32 and 80.
            const uint32_t length = command->mpHandler(command);
            assert(length != 0 && "a command handler returned no length");
            // A zero length would repeat the same record forever. Where asserts are disabled, the
            // rest of the batch is dropped instead.
            if (length == 0)
                break;
            position += length;
        }
        if (uint32_t(mCommandBufferUsed) > mCommandBufferPeak)
            mCommandBufferPeak = uint32_t(mCommandBufferUsed);
    }
    // Emptied before the lock is released, so no caller can append a record that this reset would
    // discard.
    mCommandBufferUsed = 0;
    ++mMixCount;
    mCommandTicks = ReadTicks(mask, CPUTIMING_SYSTEM) - t4;
    Unlock();

    Lock();
    const uint32_t t5 = ReadTicks(mask, CPUTIMING_SYSTEM);
    mTimerManager.ExecuteTimers(TIMERSTAGE_AFTER_COMMANDS);
    mTimerManager.mCollections[0].Defragment();
    mTimerManager.mCollections[1].Defragment();
    const uint32_t t6 = ReadTicks(mask, CPUTIMING_SYSTEM);
    mTimerTicks = (t1 - t0) + (t6 - t5);
    Unlock();
}

// Overwrites mpPlugInRegistry without looking at it, so call this only while it is null. It stays
// null if the allocation fails.
void System::CreatePlugInRegistry()
{
    Lock();
    void* memory = mpAllocator->Alloc(sizeof(PlugInRegistry), nullptr, 0, 16);
    mpPlugInRegistry = memory ? new (memory) PlugInRegistry(this) : nullptr;
    Unlock();
}

void System::RegisterStandardRunTime()
{
    if (!mpPlugInRegistry)
        CreatePlugInRegistry();
    if (mpPlugInRegistry)
        mpPlugInRegistry->RegisterStandardRunTimePlugIns();
    if (DecoderRegistry* decoders = GetDecoderRegistry())
        decoders->RegisterDecoder(&Xas1Dec::sDecoderDesc);
}

// Built on first use; after a failed allocation it returns null, and the next call tries again.
DecoderRegistry* System::GetDecoderRegistry()
{
    if (!mpDecoderRegistry) {
        void* memory = mpAllocator->Alloc(sizeof(DecoderRegistry), nullptr, 0, 16);
        if (memory)
            mpDecoderRegistry = new (memory) DecoderRegistry(this);
    }
    return mpDecoderRegistry;
}

uint32_t System::ReleaseHandler(const Command* command)
{
    System* system = static_cast<System*>(static_cast<const ObjectCommand*>(command)->mpObject);
    // Ends only because ReleaseImmediate takes the voice out of the active list, bringing another
    // into node 0 until the count reaches 0.
    while (system->mNumActiveVoices != 0)
        system->mpVoiceListNodes[0].mpVoice->ReleaseImmediate(false);
    for (Voice* head : {system->mpExpelledVoices, system->mpPausedVoices, system->mpUnpausingVoices}) {
        Voice* voice = head;
        while (voice) {
            Voice* next = voice->mpNextNode;
            voice->ReleaseImmediate(false);
            voice = next;
        }
    }
    return sizeof(ObjectCommand);
}

// Links the caller's record itself, newest first, so it must stay alive until Release calls its
// mpJoinAndFree.
void System::RetireThread(RetiredThread* thread)
{
    thread->mpNextRetired = mpRetiredThreads;
    mpRetiredThreads = thread;
}

// Destroys and frees the object, so no pointer to the system may be used afterwards.
void System::Release()
{
    Lock();
    OutputDevice* device = mpDac;
    Unlock();
    if (device)
        device->PrepareForRelease();

    // The release record may not fit behind what callers queued; then the queue is executed
    // until it does.
    mpExecCommandsLock->Lock();
    for (;;) {
        Lock();
        ObjectCommand* record = QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &System::ReleaseHandler;
            record->mpObject = this;
        }
        Unlock();
        if (record)
            break;
        // Runs with the system lock released; the batch leaves the buffer empty for the next
        // attempt.
        ExecuteCommands();
    }
    // An empty queue is not enough: releases still pending are also waited for, with further
    // passes to let them finish.
    while (mCommandBufferUsed != 0 || mPendingReleaseCount > 0) {
        ExecuteCommands();
        Thread::ThreadSleep(Thread::ThreadTime(0, 1000000));
    }
    mpExecCommandsLock->Unlock();

    // Threads of released objects end once woken; they may still need the locks to see it.
    while (RetiredThread* thread = mpRetiredThreads) {
        // Unlinked before the call, since the record may be gone when it returns.
        mpRetiredThreads = thread->mpNextRetired;
        thread->mpJoinAndFree(thread);
    }

    Lock();
    if (mpPlugInRegistry) {
        mpPlugInRegistry->~PlugInRegistry();
        mpAllocator->Free(mpPlugInRegistry, 0);
        mpPlugInRegistry = nullptr;
    }
    if (mpDecoderRegistry) {
        mpDecoderRegistry->~DecoderRegistry();
        mpAllocator->Free(mpDecoderRegistry, 0);
        mpDecoderRegistry = nullptr;
    }
    // Runs in slot order under the lock, after both registries are gone, so a release function
    // must not rely on them. A null function is skipped.
    for (int slot = 0; slot < K_OBJECT_ID_SLOTS && ObjectIds()[slot] != 0; ++slot)
        if (ObjectReleaseFunctions()[slot])
            ObjectReleaseFunctions()[slot](this, ObjectData()[slot], ObjectIds()[slot]);
    mTimerManager.Release();
    Unlock();

    // Copied out because the member ends with the destructor, yet the object's own block must
    // still be freed. The lock is also stored in the object, hence the unlock above.
    Allocator::ICoreAllocator* allocator = mpAllocator;
    FreeOwnedBlocks();
    if (spInstance == this)
        spInstance = nullptr;
    this->~System();
    allocator->Free(this, 0);
}

} // namespace Vy::Audio::Core
