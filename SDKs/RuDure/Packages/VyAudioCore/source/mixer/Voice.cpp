/*
 * Manages a voice from creation to release, including its place in the system's active array and
 * state lists. CreateInstance builds the voice and its plug-ins in one memory block and queues a
 * command; the command's handler then enters the voice in the active array, and Release queues its
 * removal in the same way. Expelling and pausing voices sit in a state list and in the active
 * array at once, while expelled, paused and unpausing ones are in a list alone. All the lists
 * share one pair of links per voice, so a voice can be in only one at a time. The two System
 * methods complete pending pauses and unpauses.
 */
#include "VyAudioCore/mixer/Voice.h"

#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {
namespace {

// The alignment must be a power of two: 200 bytes at 16 gives 208, and 208 stays 208.
constexpr size_t VoiceAlignUp(size_t bytes, size_t alignment)
{
    return (bytes + alignment - 1) & ~(alignment - 1);
}

// Where the location descriptors start: after the record and its plug-in pointers, at 8 bytes.
size_t LocationDescsOffset(unsigned numPlugIns)
{
    return VoiceAlignUp(sizeof(Voice) + sizeof(PlugIn*) * numPlugIns, 8);
}

} // namespace

// Works in two rounds: the first adds up the block size, the second places the parts with the same
// rounding. Both call mpGetSize, which must give the same answer each time or the instances would
// overrun the block. Returns null on failure, with whatever was built released again.
Voice* Voice::CreateInstance(System* system, unsigned stage, unsigned numPlugIns,
                             const PlugInConfig1* configs)
{
    // Stage and plug-in count are stored in 8 bits. The limit also keeps plug-in indexes at 254 or
    // below, clear of the 255 that the mixer reads as no input plug-ins.
    if (stage > 255 || numPlugIns > 255 || (numPlugIns && !configs))
        return nullptr;
    size_t size = LocationDescsOffset(numPlugIns) + sizeof(PlugInLocationDesc) * numPlugIns;
    for (unsigned i = 0; i < numPlugIns; ++i) {
        const uint32_t instanceSize = configs[i].mpDesc->mpGetSize(&configs[i]);
        // The descriptor stores the instance size in 16 bits.
        if (instanceSize > 0xFFFF)
            return nullptr;
        // Each instance starts on a 16-byte boundary: if the parts so far end at 200 and the
        // instance takes 40 bytes, it occupies 208 to 248 and the next one starts at 256.
        size = VoiceAlignUp(size, 16) + instanceSize;
    }
    void* block = system->mpAllocator->Alloc(size, "Vy::Audio::Core::Voice", 0, 16);
    if (!block)
        return nullptr;

    Voice* voice = new (block) Voice();
    voice->mpSystem = system;
    voice->mSize = uint32_t(size);
    voice->mNumPlugIns = uint8_t(numPlugIns);
    voice->mStage = uint8_t(stage);
    voice->mCreateCount = system->mMixCount;
    voice->mpPlugIns = reinterpret_cast<PlugIn**>(voice + 1);
    // ReleaseImmediate walks all mNumPlugIns entries and skips null ones, so the pointers must be
    // zeroed before any step that can fail.
    std::memset(static_cast<void*>(voice->mpPlugIns), 0, sizeof(PlugIn*) * numPlugIns);
    voice->mpLocationDescs =
        reinterpret_cast<PlugInLocationDesc*>(static_cast<uint8_t*>(block) + LocationDescsOffset(numPlugIns));

    size_t offset = LocationDescsOffset(numPlugIns) + sizeof(PlugInLocationDesc) * numPlugIns;
    for (unsigned i = 0; i < numPlugIns; ++i) {
        const PlugInConfig1& config = configs[i];
        const PlugInDescRunTime* desc = config.mpDesc;
        // Ends up as the index of the last plug-in with a type below PLUGINTYPE_STANDARD. The
        // mixer treats everything up to that index as the input part of the chain.
        if (desc->mPlugInType < PLUGINTYPE_STANDARD)
            voice->mLastInputPlugIn = uint8_t(i);
        const uint32_t instanceSize = desc->mpGetSize(&config);
        offset = VoiceAlignUp(offset, 16);
        PlugInLocationDesc* location = new (&voice->mpLocationDescs[i]) PlugInLocationDesc{nullptr, 0};
        location->mSize = uint16_t(instanceSize);

        PlugIn* plugIn = new (static_cast<uint8_t*>(block) + offset) PlugIn();
        plugIn->mpSystem = system;
        plugIn->mpVoice = voice;
        plugIn->mpDesc = desc;
        // A plug-in's input channels are the output channels of the one before it; the first has
        // none.
        plugIn->mNumInputChannels = i == 0 ? 0 : configs[i - 1].mNumChannels;
        plugIn->mNumOutputChannels = config.mNumChannels;
        offset += instanceSize;
        // The failed plug-in isn't in mpPlugIns yet, so ReleaseImmediate won't see it and it has
        // to be destroyed here. The earlier ones are released through the voice.
        if (!desc->mpCreateInstance(plugIn, config.mpParams)) {
            plugIn->ReleaseEvent();
            plugIn->~PlugIn();
            voice->ReleaseImmediate(true);
            return nullptr;
        }
        voice->mpPlugIns[i] = plugIn;
        location->mpModule = desc->mpModule;
    }

    // The voice joins the active array only when the command's handler runs. If no command can be
    // queued, nothing else refers to the voice and it can be freed on the spot.
    ObjectCommand* record = system->QueueCommand<ObjectCommand>();
    if (!record) {
        voice->ReleaseImmediate(true);
        return nullptr;
    }
    record->mpHandler = &Voice::CreateInstanceHandler;
    record->mpObject = voice;
    return voice;
}

// Only queues the release, so the voice remains in place until the handler runs. On false nothing
// was queued and the voice is unchanged.
bool Voice::Release()
{
    ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
    if (!record)
        return false;
    record->mpHandler = &Voice::ReleaseHandler;
    record->mpObject = this;
    return true;
}

uint32_t Voice::ReleaseHandler(const Command* command)
{
    static_cast<Voice*>(static_cast<const ObjectCommand*>(command)->mpObject)->ReleaseImmediate(false);
    return sizeof(ObjectCommand);
}

uint32_t Voice::CreateInstanceHandler(const Command* command)
{
    static_cast<Voice*>(static_cast<const ObjectCommand*>(command)->mpObject)->AddActiveVoice();
    return sizeof(ObjectCommand);
}

// Finds the list from mState, so callers must ask before they change the state. Null means the
// voice is in no list, as with an active one.
Voice** Voice::ListHead() const
{
    switch (mState) {
    case VOICESTATE_EXPELLING:
        return &mpSystem->mpExpellingVoices;
    case VOICESTATE_EXPELLED:
        return &mpSystem->mpExpelledVoices;
    case VOICESTATE_PAUSING:
        return &mpSystem->mpPausingVoices;
    case VOICESTATE_PAUSED:
        return &mpSystem->mpPausedVoices;
    case VOICESTATE_UNPAUSING:
        return &mpSystem->mpUnpausingVoices;
    default:
        return nullptr;
    }
}

// Overwrites both links, so the voice must already be out of any other list.
void Voice::LinkFront(Voice** head)
{
    mpPrevNode = nullptr;
    mpNextNode = *head;
    if (*head)
        (*head)->mpPrevNode = this;
    *head = this;
}

// Does nothing to the list for a voice that isn't in it, since its links are null and it isn't the
// head. Clearing the links at the end keeps that true for later calls.
void Voice::Unlink(Voice** head)
{
    if (mpPrevNode)
        mpPrevNode->mpNextNode = mpNextNode;
    else if (*head == this)
        *head = mpNextNode;
    if (mpNextNode)
        mpNextNode->mpPrevNode = mpPrevNode;
    mpNextNode = nullptr;
    mpPrevNode = nullptr;
}

// Closes the gap without changing the order of the rest: removing index 1 of 5 moves three nodes
// down. Returns false if the voice isn't in the array.
bool Voice::RemoveFromActiveArray()
{
    System* system = mpSystem;
    VoiceListNode* nodes = system->mpVoiceListNodes;
    for (unsigned i = 0; i < system->mNumActiveVoices; ++i) {
        if (nodes[i].mpVoice != this)
            continue;
        std::memmove(static_cast<void*>(&nodes[i]), &nodes[i + 1],
                     sizeof(VoiceListNode) * (system->mNumActiveVoices - i - 1));
        --system->mNumActiveVoices;
        system->mbActiveVoicesChanged = 1;
        return true;
    }
    return false;
}

// Destroys the plug-ins, then the voice, and frees the single block that holds them all. With
// creating set, the voice has not been linked or entered in the array, so that part is skipped.
void Voice::ReleaseImmediate(bool creating)
{
    for (unsigned i = 0; i < mNumPlugIns; ++i) {
        PlugIn* plugIn = mpPlugIns[i];
        if (!plugIn)
            continue;
        plugIn->ReleaseEvent();
        plugIn->ReleaseSignalsImmediate();
        plugIn->~PlugIn();
        mpPlugIns[i] = nullptr;
    }
    if (!creating) {
        if (Voice** head = ListHead())
            Unlink(head);
        if (mState == VOICESTATE_ACTIVE || mState == VOICESTATE_EXPELLING || mState == VOICESTATE_PAUSING)
            RemoveFromActiveArray();
    }
    // The allocator is fetched first because mpSystem can't be read once the destructor has run.
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    this->~Voice();
    allocator->Free(this, 0);
}

// Inserts the voice by stage, enlarging the array when it is full. If that fails, the voice goes
// on the expelled list with EXPELREASON_NO_MEMORY and 0 is returned; the old array stays in use.
int Voice::AddActiveVoice()
{
    System* system = mpSystem;
    if (system->mNumActiveVoices >= system->mActiveVoiceCapacity) {
        // The first allocation uses the configured size, later ones add 32: an initial 64 grows to
        // 96, then 128. A configured size of zero or less gives 32.
        const int growth = system->mActiveVoiceCapacity ? 32 : system->mInitialActiveVoiceCapacity;
        const int capacity = system->mActiveVoiceCapacity + (growth > 0 ? growth : 32);
        // The capacity is kept in 16 bits, so growth past 0xFFFF counts as a failed allocation.
        void* memory = capacity <= 0xFFFF
                           ? system->mpAllocator->Alloc(sizeof(VoiceListNode) * size_t(capacity),
                                                        "Vy::Audio::Core::System::mpVoiceListNodes", 1, 16)
                           : nullptr;
        if (!memory) {
            mState = VOICESTATE_EXPELLED;
            mExpelReason = EXPELREASON_NO_MEMORY;
            LinkFront(&system->mpExpelledVoices);
            return 0;
        }
        VoiceListNode* nodes = static_cast<VoiceListNode*>(memory);
        if (system->mNumActiveVoices)
            std::memcpy(static_cast<void*>(nodes), system->mpVoiceListNodes,
                        sizeof(VoiceListNode) * system->mNumActiveVoices);
        system->mpAllocator->Free(system->mpVoiceListNodes, 0);
        system->mpVoiceListNodes = nodes;
        system->mActiveVoiceCapacity = uint16_t(capacity);
    }
    VoiceListNode* nodes = system->mpVoiceListNodes;
    unsigned position = 0;
    // Keeps the array in ascending stage order, with a new voice ahead of those of equal stage.
    // Adding stage 1 to stages 0, 1, 1, 2 puts it at index 1 and shifts three nodes up.
    while (position < system->mNumActiveVoices && nodes[position].mpVoice->mStage < mStage)
        ++position;
    std::memmove(static_cast<void*>(&nodes[position + 1]), &nodes[position],
                 sizeof(VoiceListNode) * (system->mNumActiveVoices - position));
    nodes[position] = VoiceListNode{this, mSize};
    ++system->mNumActiveVoices;
    system->mbActiveVoicesChanged = 1;
    if (system->mNumActiveVoices > system->mPeakActiveVoices)
        system->mPeakActiveVoices = system->mNumActiveVoices;
    return 1;
}

// Takes the voice out of mixing but keeps it and its plug-ins in memory. A second call returns
// early and leaves the first reason in place.
void Voice::ExpelImmediate(ExpelReason reason)
{
    if (mState == VOICESTATE_EXPELLED)
        return;
    // Must precede the state change, because ListHead picks the list by the old state.
    if (Voice** head = ListHead())
        Unlink(head);
    mState = VOICESTATE_EXPELLED;
    mExpelReason = reason;
    mCpuAverage = 0.0f;
    mCpuHistory[0] = mCpuHistory[1] = 0.0f;
    mTicks = 0;
    for (unsigned i = 0; i < mNumPlugIns; ++i)
        if (mpPlugIns[i])
            mpPlugIns[i]->mTicks = 0;
    RemoveFromActiveArray();
    LinkFront(&mpSystem->mpExpelledVoices);
}

// The voice stays in the active array while it is expelling. No Unlink is needed, as an active
// voice is in no list.
void Voice::StartExpelling()
{
    if (mState != VOICESTATE_ACTIVE)
        return;
    // The mixer only ever raises this maximum, so it is brought back to the present decay here; a
    // longer decay from earlier would otherwise stretch the tail.
    mMaxDecayFrames = mDecayFrames;
    mState = VOICESTATE_EXPELLING;
    LinkFront(&mpSystem->mpExpellingVoices);
}

// Requests: 0 pause now (an active voice goes on the pausing list), 1 pause requested, 2 running,
// 3 unpause (a paused voice goes on the unpausing list). Only an active voice starts pausing and
// only a paused one starts unpausing; other states just record the pause state. Running asked of
// a voice still pausing cancels the pause (it is still in the active array); asked of a voice
// already unpausing it only records the state, as the unpause completes anyway.
void Voice::SetPauseState(unsigned request)
{
    switch (request) {
    case PAUSESTATE_PAUSED:
        if (mState == VOICESTATE_ACTIVE) {
            LinkFront(&mpSystem->mpPausingVoices);
            mState = VOICESTATE_PAUSING;
        }
        mPauseState = PAUSESTATE_PAUSED;
        break;
    case PAUSESTATE_PAUSE_REQUESTED:
        // A voice that isn't active records the paused state directly instead of a pending
        // request.
        mPauseState = mState == VOICESTATE_ACTIVE ? PAUSESTATE_PAUSE_REQUESTED : PAUSESTATE_PAUSED;
        break;
    case PAUSESTATE_RUNNING:
        if (mState == VOICESTATE_PAUSED) {
            // A paused voice has left the active array, so it can't simply be marked active; it
            // returns through the unpausing list.
            SetPauseState(PAUSESTATE_UNPAUSE_REQUESTED);
            break;
        }
        if (mState == VOICESTATE_PAUSING) {
            Unlink(&mpSystem->mpPausingVoices);
            mState = VOICESTATE_ACTIVE;
        }
        mPauseState = PAUSESTATE_RUNNING;
        break;
    case PAUSESTATE_UNPAUSE_REQUESTED:
        if (mState == VOICESTATE_PAUSED) {
            Unlink(&mpSystem->mpPausedVoices);
            LinkFront(&mpSystem->mpUnpausingVoices);
            mState = VOICESTATE_UNPAUSING;
        }
        mPauseState = PAUSESTATE_UNPAUSE_REQUESTED;
        break;
    default:
        break;
    }
}

// Expects a voice on the pausing list. The CPU figures are cleared because the mixer no longer
// updates them once the voice is out of the array.
void Voice::PauseActiveVoice()
{
    Unlink(&mpSystem->mpPausingVoices);
    RemoveFromActiveArray();
    LinkFront(&mpSystem->mpPausedVoices);
    mState = VOICESTATE_PAUSED;
    mTicks = 0;
    mCpuAverage = 0.0f;
    mCpuHistory[0] = mCpuHistory[1] = 0.0f;
}

void System::UpdatePausingVoices()
{
    Voice* voice = mpPausingVoices;
    while (voice) {
        // Read before PauseActiveVoice, which relinks the voice into the paused list and changes
        // mpNextNode.
        Voice* next = voice->mpNextNode;
        for (unsigned i = 0; i < voice->mNumPlugIns; ++i) {
            PlugIn* plugIn = voice->mpPlugIns[i];
            if (!plugIn || !plugIn->mNumTimers || !plugIn->mpTimer || !plugIn->mpTimer->IsRegistered())
                continue;
            // Registered timers are suspended along with the voice; UpdateUnpausingVoices resumes
            // them.
            mTimerManager.SuspendTimer(plugIn->mpTimer);
            plugIn->mpTimer->mTicks = 0;
        }
        voice->PauseActiveVoice();
        voice = next;
    }
}

void System::UpdateUnpausingVoices()
{
    Voice* voice = mpUnpausingVoices;
    while (voice) {
        Voice* next = voice->mpNextNode;
        for (unsigned i = 0; i < voice->mNumPlugIns; ++i) {
            PlugIn* plugIn = voice->mpPlugIns[i];
            if (plugIn && plugIn->mNumTimers && plugIn->mpTimer && plugIn->mpTimer->IsRegistered())
                mTimerManager.ResumeTimer(plugIn->mpTimer);
        }
        // The voice is taken off the front of the list before AddActiveVoice, which may link it
        // into the expelled list with the same pointers.
        voice->mpNextNode = voice->mpPrevNode = nullptr;
        mpUnpausingVoices = next;
        if (next)
            next->mpPrevNode = nullptr;
        // Set before the call, since AddActiveVoice changes the state to expelled when it fails
        // and a later assignment would hide that.
        voice->mState = VOICESTATE_ACTIVE;
        voice->AddActiveVoice();
        voice = next;
    }
}

} // namespace Vy::Audio::Core
