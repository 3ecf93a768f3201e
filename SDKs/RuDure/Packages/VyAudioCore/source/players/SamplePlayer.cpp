// The sample player's requests: its descriptor, creation and release, the events on the caller's
// side, the command handlers, the shared service timer and the attributes. Feeding, production
// and freeing are in SamplePlayerProduction.cpp.
#include "VyAudioCore/players/SamplePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "../core/Ticks.h"
#include "PlayerParams.h"
#include "QxMalloc/ICoreAllocator.h"
#include "SamplePlayerBlock.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

// Also serves as the upper bound of the time parameters, so handles and seconds share one ceiling
// in the tables below.
constexpr double K_SAMPLE_PLAYER_HANDLE_MAX = SamplePlayer::MIXERTIME_MAX32;
// Slightly below the largest finite float (about 3.4028235e38), so converting this double bound to
// float stays finite.
constexpr double K_FLOAT_MAX = 3.40282e38;

const ChannelMap kSamplePlayerChannelMaps[] = {{0, -2}, {-1, -1}};

// Out marks values the player writes, In values the caller supplies. The two differ in nothing but
// the last argument to ParamFlags.
constexpr uint32_t Out(ParamType type, ParamUnit unit = PARAMUNIT_NONE)
{
    return ParamFlags(type, unit, true);
}
constexpr uint32_t In(ParamType type, ParamUnit unit = PARAMUNIT_NONE)
{
    return ParamFlags(type, unit, false);
}

// One flat list whose order carries the meaning: the constructor parameter, then the nine
// attributes, then the event parameters in event order. Events 2 and 3 have no entries because
// they take no parameters. An entry added or moved here needs the same change in the tool-side
// table and in the counts of sSamplePlayerEvents. The current-request default of 0.5 is already
// the fractional form that stands for idle.
ParameterDescRunTime sSamplePlayerParameters[] = {
    {In(PARAMTYPE_INT), Param::Double(1.0), 1.0, 255.0, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.5), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), -1.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), -1.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), -1.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, 1.0, nullptr},
    {Out(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
    {Out(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(0.0), 0.0, 192000.0, nullptr},
    {Out(PARAMTYPE_UNSIGNED), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    {Out(PARAMTYPE_INT), Param::Double(0.0), 0.0, 64.0, nullptr},
    // Event 0: play.
    {In(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {In(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {In(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    // Event 1: delay.
    {In(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    // Event 4: is request done.
    {In(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_BOOL), Param::Double(0.0), 0.0, 1.0, nullptr},
    // Event 5: idle details.
    {Out(PARAMTYPE_BOOL), Param::Double(0.0), 0.0, 1.0, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    // Event 6: buffer level.
    {In(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {Out(PARAMTYPE_INT, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, 2147483647.0, nullptr},
    {Out(PARAMTYPE_BOOL), Param::Double(0.0), 0.0, 1.0, nullptr},
    // Event 7: queue details.
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_FLOAT_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(1.0), 1.0, 255.0, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_FLOAT_MAX, nullptr},
    {Out(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_FLOAT_MAX, nullptr},
    // Event 8: modify start time.
    {In(PARAMTYPE_FLOAT), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
    {In(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr},
};

// Runs parallel to sSamplePlayerParameters, entry for entry, and repeats its ranges. Nothing here
// ties the two together by name, so a row out of step would describe its neighbour's parameter.
const ParameterDescToolSide kSamplePlayerParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXREQUESTS", "Max Requests", "Size of the request queue; above 255 taken as 255.",
     1.0, 255.0, nullptr, 1},
    {"ATTRIBUTE_GETCURRENTREQUEST", "Current Request",
     "Handle of the playing request; the last handle + 0.5 "
     "while idle.",
     0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETPOSITION", "Position", "Seconds played of the current request.", -1.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETLENGTH", "Length", "Length of the current request; -1 when unknown.", -1.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETTIMEREMAINING", "Time Remaining", "Length minus position; -1 when unknown.", -1.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETPROGRESS", "Percent Complete", "Position over length; 1 while idle.", 0.0, 1.0, nullptr,
     1},
    {"ATTRIBUTE_ASSETNAME", "Sample Name", "Name of the current asset.", 0.0, 0.0, nullptr, 1},
    {"ATTRIBUTE_SAMPLERATE", "Sample Rate", "Source rate of the current request.", 0.0, 192000.0, nullptr, 1},
    {"ATTRIBUTE_DECODERID", "Decoder ID", "Decoder id of the current asset.", 0.0, 4294967295.0, nullptr, 1},
    {"ATTRIBUTE_CHANNELS", "Channels", "Channels of the current asset.", 0.0, 64.0, nullptr, 1},
    {"PLAYPARAM_SAMPLEREADERFACTORY", "Reader Factory", "The reader factory to use.", 0.0, 0.0, nullptr, 1},
    {"PLAYPARAM_RELATIVESTARTTIME", "Start Time", "Seconds after the event at which the request may start.",
     0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"PLAYPARAM_SEEKTIME", "Seek Time", "Position in the asset to start from.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"PLAYPARAM_REQUESTHANDLE", "Request Handle", "The new request's handle.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 0},
    {"DELAYPARAM_DELAYTIME", "Delay Time", "Seconds of silence.", 0.0, K_SAMPLE_PLAYER_HANDLE_MAX, nullptr,
     1},
    {"PLAYPARAM_REQUESTHANDLE", "Request Handle", "The delay request's handle.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 0},
    {"ISREQUESTDONEPARAM_REQUESTHANDLE", "Request Handle", "Handle to ask about.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 0},
    {"ISREQUESTDONEPARAM_ISREQUESTDONE", "Is Request Done", "True when done.", 0.0, 1.0, nullptr, 1},
    {"GETIDLEDETAILSPARAM_ISIDLE", "Is Idle", "No request playing, queued or pending.", 0.0, 1.0, nullptr, 1},
    {"GETIDLEDETAILSPARAM_IDLETIME", "Idle Time", "Seconds since the player last produced output.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
    {"GETBUFFERLEVELPARAM_REQUESTHANDLE", "Request Handle", "Handle to ask about.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 0},
    {"GETBUFFERLEVELPARAM_BYTESBUFFERED", "Bytes Buffered", "Bytes available to the player.", 0.0,
     2147483647.0, nullptr, 1},
    {"GETBUFFERLEVELPARAM_ISFULLYBUFFERED", "Is Fully Buffered", "No more data can be read ahead.", 0.0, 1.0,
     nullptr, 1},
    {"GETREQUESTQUEUEDETAILSPARAM_MAXREQUESTHANDLE", "Max Request", "Last issued handle.", 0.0, K_FLOAT_MAX,
     nullptr, 1},
    {"GETREQUESTQUEUEDETAILSPARAM_NUMSLOTS", "Max Requests", "Queue size.", 1.0, 255.0, nullptr, 1},
    {"GETREQUESTQUEUEDETAILSPARAM_NUMSLOTSFREE", "Available Requests", "Free queue slots.", 0.0, K_FLOAT_MAX,
     nullptr, 1},
    {"GETREQUESTQUEUEDETAILSPARAM_HIGHWATER", "Max Requests Used", "Most slots ever in use at once.", 0.0,
     K_FLOAT_MAX, nullptr, 1},
    {"MODIFYSTARTTIMEPARAM_REQUESTHANDLE", "Request Handle", "Handle of the queued request.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 0},
    {"MODIFYSTARTTIMEPARAM_RELATIVESTARTTIME", "Start Time", "New start, seconds after the event.", 0.0,
     K_SAMPLE_PLAYER_HANDLE_MAX, nullptr, 1},
};

// The first number is the event's parameter count, used to divide up the tail of the parameter
// list: 4 + 2 + 0 + 0 + 2 + 2 + 3 + 4 + 2 = 19 entries after the constructor parameter and the
// attributes. The position in this array is the event index that EventEvent switches on.
EventDescRunTime sSamplePlayerEvents[] = {{4, nullptr}, {2, nullptr}, {0, nullptr},
                                          {0, nullptr}, {2, nullptr}, {2, nullptr},
                                          {3, nullptr}, {4, nullptr}, {2, nullptr}};
const EventDescToolSide kSamplePlayerEventToolSide[] = {
    {"EVENT_PLAY", "PlayParam", "Play", "Queues a play request.", 1},
    {"EVENT_DELAY", "DelayParam", "Delay", "Queues a silent request.", 1},
    {"EVENT_EXPEL", nullptr, "Expel", "Expels the voice once the player is idle.", 1},
    {"EVENT_STOP", nullptr, "Stop", "Removes every request, fading out over 16 samples.", 1},
    {"EVENT_ISREQUESTDONE", "IsRequestDoneParam", "Is Request Done", nullptr, 1},
    {"EVENT_GETIDLEDETAILS", "GetIdleDetailsParam", "Get Idle Details", nullptr, 1},
    {"EVENT_GETBUFFERLEVEL", "GetBufferLevelParam", "Get Buffer Level", nullptr, 1},
    {"EVENT_GETREQUESTQUEUEDETAILS", "GetRequestQueueDetailsParam", "Get Request Queue Details", nullptr, 1},
    {"EVENT_MODIFYSTARTTIME", "ModifyStartTimeParam", "Modify Start Time",
     "Changes a queued request's start.", 1},
};

const PlugInDescToolSide kSamplePlayerToolSide = {"Sample Player",
                                                  "Plays encoded samples delivered by reader objects."};
const PlugInModule kSamplePlayerModule = {nullptr, &SamplePlayer::PreProcess, &SamplePlayer::Process,
                                          nullptr};

// GetSize and CreateInstance both take the queue length from here, so the memory asked for and the
// memory laid out agree. Missing parameters give 1, and so does a request for 0 or less. The lower
// bound matters because slot arithmetic takes remainders by mQueueSize; the upper bound lets the
// result fit the uint8_t fields.
int QueueSizeOf(const Param* params)
{
    return params ? std::clamp<int32_t>(params[0].mInt, 1, SamplePlayer::MAX_PLAYREQUESTS) : 1;
}

// Bytes of the per-channel arrays in the instance tail: last values and fade values.
uint32_t ChannelArrayBytes(uint32_t channels)
{
    // Rounding to 8 keeps whatever follows the floats aligned for the doubles in RequestInternal.
    // Five channels need 20 bytes and take 24; six need 24 and take 24.
    return RoundUp(4 * channels, 8);
}

// The block is one allocation in three parts: the RequestBlock, the RequestExternal array, then
// the reader storage. This is where the second part starts, counted from the start of the block.
uint32_t BlockExternalOffset()
{
    return RoundUp(uint32_t(sizeof(SamplePlayer::RequestBlock)), 16);
}

// Start of the third part. It depends on the queue size, so CreateInstance has to use the same
// queue size for the allocation and for mpReaderStorage.
uint32_t BlockStorageOffset(unsigned queueSize)
{
    return RoundUp(BlockExternalOffset() + uint32_t(sizeof(SamplePlayer::RequestExternal)) * queueSize, 16);
}

} // namespace

// UpdateAttributes puts the name pointer itself into the asset-name attribute, so both strings
// have static storage and stay valid after the request they described is gone.
const char* const SamplePlayer::spNameEmpty = "";
const char* const SamplePlayer::spNameUnknown = "(unknown)";

// Built by a lambda because one flag is set on top of what MakePlugInDesc returns, and the
// descriptor has to be complete when its initialisation ends.
PlugInDescRunTime SamplePlayer::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc =
        MakePlugInDesc("SamplePlayer", &SamplePlayer::GetSize, &SamplePlayer::CreateInstance,
                       &kSamplePlayerModule, kSamplePlayerChannelMaps, sSamplePlayerParameters,
                       sSamplePlayerEvents, nullptr, "SaP0", PLUGINTYPE_INPUT_SOURCE, 1, 9, 9, 0);
    desc.mFlags[1] = 1; // a player
    return desc;
}();

const PlugInRegistration SamplePlayer::sRegistration = {&sPlugInDescRunTime,
                                                        &kSamplePlayerToolSide,
                                                        kSamplePlayerParameterToolSide,
                                                        kSamplePlayerEventToolSide,
                                                        nullptr,
                                                        true,
                                                        true};

// Each slot owns a fixed stretch of K_READER_STORAGE_BYTES, so a reader's storage can be reused
// only after the slot's previous request has been freed.
uint8_t* SamplePlayer::RequestBlock::ReaderStorage(unsigned slot) const
{
    return mpReaderStorage + size_t(slot) * K_READER_STORAGE_BYTES;
}

// Sizes the instance with its tail: the player rounded up to 8, two per-channel float arrays, then
// one RequestInternal per queue slot. CreateInstance walks the same layout with the same helpers,
// so a change to either must be made in both. A null config counts as no channels and one request.
uint32_t SamplePlayer::GetSize(const PlugInConfig1* config)
{
    const uint32_t channels = config ? config->mNumChannels : 0;
    const uint32_t requests = uint32_t(QueueSizeOf(config ? config->mpParams : nullptr));
    return RoundUp(uint32_t(sizeof(SamplePlayer)), 8) + 2 * ChannelArrayBytes(channels) +
           requests * uint32_t(sizeof(RequestInternal));
}

// Splits the queue's state over two places: the RequestInternal array lies in the instance tail,
// while the RequestExternal array, the counters and the reader storage go into a separately
// allocated block. Returns false when either the shared record or the block cannot be allocated.
bool SamplePlayer::CreateInstance(PlugIn* instance, const Param* params)
{
    SamplePlayer* player = Initialize<SamplePlayer>(instance);
    player->InitializeAttributes(player->mAttributes);
    System* system = player->mpSystem;
    SharedData* shared = GetSharedData(system);
    if (!shared)
        return false;

    const unsigned queueSize = unsigned(QueueSizeOf(params));
    player->mQueueSize = uint8_t(queueSize);
    // The tail arrays have this many entries, so code that indexes them must be bounded by this
    // value and not by a later mNumOutputChannels.
    player->mChannelsAtCreation = player->mNumOutputChannels;
    uint8_t* tail = reinterpret_cast<uint8_t*>(player) + RoundUp(uint32_t(sizeof(SamplePlayer)), 8);
    const uint32_t arrayBytes = ChannelArrayBytes(player->mChannelsAtCreation);
    player->mpLastValues = reinterpret_cast<float*>(tail);
    player->mpDeclickValues = reinterpret_cast<float*>(tail + arrayBytes);
    player->mpRequests = reinterpret_cast<RequestInternal*>(tail + 2 * arrayBytes);
    for (unsigned c = 0; c < player->mChannelsAtCreation; ++c)
        player->mpLastValues[c] = player->mpDeclickValues[c] = 0.0f;
    for (unsigned i = 0; i < queueSize; ++i)
        new (&player->mpRequests[i]) RequestInternal();

    const uint32_t blockBytes = BlockStorageOffset(queueSize) + K_READER_STORAGE_BYTES * queueSize;
    void* memory = system->mpAllocator->Alloc(blockBytes, nullptr, 0, 16, 0);
    if (!memory)
        return false;
    // Clears the whole block, reader storage and padding included. It has to come before the
    // placement news, which would otherwise have their results wiped.
    std::memset(memory, 0, blockBytes);
    RequestBlock* block = new (memory) RequestBlock();
    uint8_t* bytes = static_cast<uint8_t*>(memory);
    block->mpExternal = reinterpret_cast<RequestExternal*>(bytes + BlockExternalOffset());
    for (unsigned i = 0; i < queueSize; ++i)
        new (&block->mpExternal[i]) RequestExternal();
    block->mpReaderStorage = bytes + BlockStorageOffset(queueSize);
    block->mpOwner = player;
    block->mpShared = shared;
    block->mFreeSlots = uint8_t(queueSize);
    player->mpBlock = block;

    // Idle time is measured from mOutputTime, so a player that has not played yet counts its
    // idleness from creation and not from mixer time 0.
    player->mOutputTime = system->mMixTime;
    player->mPriorityTold = player->mPrioritySeen = player->mpVoice->mPriority;
    player->mCurrentSampleRate = system->mSampleRate;
    return true;
}

// The order matters. The requests go first because their readers were given storage inside the
// block, and the service list is left while mpBlock can still be reached, since the links live in
// it. Only then is the block destroyed and freed. Clearing mpBlock makes a second call do nothing.
// The shared record stays, as other players may use it.
void SamplePlayer::ReleaseEvent()
{
    if (!mpBlock)
        return;
    mbReleasing = true; // a voice being released is not expelled, and needs no fade
    RemoveAllRequests();
    LeaveServiceList();
    mpBlock->~RequestBlock();
    mpSystem->mpAllocator->Free(mpBlock, 0);
    mpBlock = nullptr;
}

uint32_t SamplePlayer::GetSystemCpuTicksEvent() const
{
    return mpBlock ? mpBlock->mServiceTicks : 0;
}

SamplePlayer::RequestExternal* SamplePlayer::ExternalRequests() const
{
    return mpBlock ? mpBlock->mpExternal : nullptr;
}

// Answers 0 when there is no block, and so no handle counter.
float SamplePlayer::LastIssuedHandle() const
{
    return mpBlock ? mpBlock->mHandles.Last() : 0.0f;
}

// ---- The shared service ------------------------------------------------------------------------

SamplePlayer::SharedData* SamplePlayer::GetSharedData(System* system)
{
    // One record serves all sample players of a System. The first player to ask creates it
    // together with its timer; later ones find it under this id.
    constexpr uint32_t K_ID = FourCC("SaP0");
    if (void* data = system->FindObject(K_ID))
        return static_cast<SharedData*>(data);
    void* memory = system->mpAllocator->Alloc(sizeof(SharedData), nullptr, 0, 16, 0);
    if (!memory)
        return nullptr;
    SharedData* shared = new (memory) SharedData();
    // The timer first: the object-id registry cannot give a slot back, so the record enters it
    // only once it is complete.
    if (system->mTimerManager.AddTimer(&shared->mTimer, &SamplePlayer::TimerCallback, shared, "SamplePlayer",
                                       TIMERSTAGE_AFTER_COMMANDS, TIMERVISIBILITY_HIDDEN) != 0 ||
        !system->AddObject(K_ID, shared, &SamplePlayer::SharedDataReleaseFn)) {
        // Either step may have failed. When AddTimer succeeded but AddObject did not, the timer
        // still refers to the record, so it has to be removed before the memory is freed.
        system->mTimerManager.RemoveTimer(&shared->mTimer);
        shared->~SharedData();
        system->mpAllocator->Free(shared, 0);
        return nullptr;
    }
    return shared;
}

// Undoes GetSharedData. The timer is a member of the record and calls back with the record as its
// user data, so it is removed before the record is destroyed.
void SamplePlayer::SharedDataReleaseFn(System* system, void* data, uint32_t)
{
    SharedData* shared = static_cast<SharedData*>(data);
    system->mTimerManager.RemoveTimer(&shared->mTimer);
    shared->~SharedData();
    system->mpAllocator->Free(shared, 0);
}

// Calls Service on each player in the list and measures it. The list holds players that have work
// to do or an idle step still to take; a player that has left it is not visited.
void SamplePlayer::TimerCallback(void* user, float)
{
    SharedData* shared = static_cast<SharedData*>(user);
    RequestBlock* block = shared->mpHead;
    if (!block)
        return;
    // Any listed player would do for this: the record belongs to one System, so its players share
    // that System.
    System* system = block->mpOwner->mpSystem;
    const uint32_t mask = system->mCpuTimingDisableMask;
    uint32_t total = 0;
    while (block) {
        // The service may take the block off the list.
        RequestBlock* next = block->mpNext;
        const uint32_t start = ReadTicks(mask, CPUTIMING_TIMERS);
        block->mpOwner->Service();
        // Unsigned subtraction gives the right difference even when the 32-bit tick counter wraps
        // once in between: from 0xFFFFFFF0 to 0x10 it yields 32.
        const uint32_t ticks = ReadTicks(mask, CPUTIMING_TIMERS) - start;
        block->mServiceTicks = ticks;
        total += ticks;
        block = next;
    }
    // The players' time is charged to the players, not to the timer as well.
    shared->mTimer.mAttributedTicks = int32_t(total);
}

// Puts the player at the head of the list. The flag makes repeated calls harmless, which the
// command handlers rely on; a second insertion would link a block at the head to itself and
// TimerCallback would never reach the end. As TimerCallback only walks forward, a player that
// joins during the walk is first served on the next one.
void SamplePlayer::JoinServiceList()
{
    if (mbOnServiceList || !mpBlock)
        return;
    SharedData* shared = mpBlock->mpShared;
    mpBlock->mpPrevious = nullptr;
    mpBlock->mpNext = shared->mpHead;
    if (shared->mpHead)
        shared->mpHead->mpPrevious = mpBlock;
    shared->mpHead = mpBlock;
    mbOnServiceList = 1;
}

// Unlinks in constant time. The flag is set only by JoinServiceList, and only with a block
// present, so past the check mpBlock is valid as long as the block is not released first. The
// links are cleared here, which is why TimerCallback reads the next block before calling Service.
void SamplePlayer::LeaveServiceList()
{
    if (!mbOnServiceList)
        return;
    SharedData* shared = mpBlock->mpShared;
    if (mpBlock->mpPrevious)
        mpBlock->mpPrevious->mpNext = mpBlock->mpNext;
    else
        shared->mpHead = mpBlock->mpNext;
    if (mpBlock->mpNext)
        mpBlock->mpNext->mpPrevious = mpBlock->mpPrevious;
    mpBlock->mpNext = mpBlock->mpPrevious = nullptr;
    mpBlock->mServiceTicks = 0;
    mbOnServiceList = 0;
}

void SamplePlayer::BecomeIdle()
{
    // Moves to the last issued handle and not to the last one played, so that failed requests,
    // which never held a slot, are passed as well. If 5 played and 6 failed, this becomes 6 and
    // UpdateAttributes then reports 6.5. With a request still waiting to be queued, its handle
    // would be passed too early.
    mCurrentHandle = mpBlock->mHandles.Last();
    // A requested expel is carried out here, once nothing is left to play. The state check keeps
    // it from being started on a voice that is no longer active, and mbReleasing keeps it out of
    // ReleaseEvent.
    if (mbExpelRequested && !mbReleasing && mpVoice && mpVoice->mState == VOICESTATE_ACTIVE)
        mpVoice->StartExpelling();
    LeaveServiceList();
}

// ---- Caller's side -----------------------------------------------------------------------------

void SamplePlayer::QueueFailedRequest()
{
    // The command is best effort: with a full command buffer nothing is queued, and the player
    // does not join the service list on behalf of this failure.
    ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
    if (record) {
        record->mpHandler = &SamplePlayer::FailedRequestHandler;
        record->mpObject = this;
    }
}

// Runs on the caller's side and does everything that can fail: it issues the handle, reserves a
// slot, has the reader made and queues the command. PlayHandler later puts the request into the
// queue. The handle is issued and written out before the first check, so the caller gets one even
// for a request that fails.
void SamplePlayer::EventPlay(System* system, Param* params)
{
    RequestBlock* block = mpBlock;
    const float handle = block->mHandles.Issue();
    WriteParamOutput(params[PLAYPARAM_REQUESTHANDLE], handle);
    if (block->mFreeSlots == 0) {
        QueueFailedRequest();
        return;
    }
    // Predicts the slot TakeQueueSlot will pick when the command runs, because the reader needs
    // that slot's storage now. Commands already waiting take the slots before it: with 4 slots,
    // write index 3 and 2 pending, those two take slots 3 and 0, and this request gets (3 + 2) % 4
    // = 1. TakeQueueSlot lowers mPending as it advances the index, so the prediction holds.
    const unsigned slot = (block->mWriteIndex + block->mPending) % mQueueSize;
    const Param& factoryParam = params[PLAYPARAM_SAMPLEREADERFACTORY];
    ISampleReaderFactory* factory = factoryParam.GetType() == PARAMTYPE_POINTER
                                        ? static_cast<ISampleReaderFactory*>(factoryParam.mpPointer)
                                        : nullptr;
    ISampleReader* reader =
        factory ? factory->CreateReader(system, this, block->ReaderStorage(slot), K_READER_STORAGE_BYTES)
                : nullptr;
    if (!reader) {
        QueueFailedRequest();
        return;
    }
    SamplePlayCommand* record = system->QueueCommand<SamplePlayCommand>();
    if (!record) {
        // The command buffer is full: the reader ends at once and the request fails like one
        // without a reader.
        reader->Release();
        QueueFailedRequest();
        return;
    }
    // The slot is reserved only now that nothing can fail any more, so a failed request leaves the
    // counts as they were and the next one reuses its slot.
    ++block->mPending;
    --block->mFreeSlots;
    // Slots in use include requests whose command has not run yet. With 8 slots and 5 free, 3 are
    // in use.
    block->mHighWater = std::max<uint8_t>(block->mHighWater, uint8_t(mQueueSize - block->mFreeSlots));
    record->mpHandler = &SamplePlayer::PlayHandler;
    record->mpPlayer = this;
    // Made absolute at the time of the event, so a wait in the command buffer does not shift the
    // start: at mixer time 12.0 a relative 0.5 becomes 12.5.
    record->mStartTime = system->mMixTime + ReadParamDouble(params[PLAYPARAM_RELATIVESTARTTIME]);
    record->mSeekTime = ReadParamDouble(params[PLAYPARAM_SEEKTIME]);
    record->mpReader = reader;
    record->mHandle = handle;
}

// Follows the same pattern as EventPlay without a reader. A delay takes a queue slot like a play
// request, and therefore counts in mPending and shifts the slot predicted for later plays.
void SamplePlayer::EventDelay(System* system, Param* params)
{
    RequestBlock* block = mpBlock;
    const float handle = block->mHandles.Issue();
    WriteParamOutput(params[DELAYPARAM_REQUESTHANDLE], handle);
    // The slot is checked first, so a full queue does not use up a command record that could not
    // be carried out.
    SampleDelayCommand* record = block->mFreeSlots ? system->QueueCommand<SampleDelayCommand>() : nullptr;
    if (!record) {
        QueueFailedRequest();
        return;
    }
    ++block->mPending;
    --block->mFreeSlots;
    block->mHighWater = std::max<uint8_t>(block->mHighWater, uint8_t(mQueueSize - block->mFreeSlots));
    record->mpHandler = &SamplePlayer::DelayHandler;
    record->mpPlayer = this;
    record->mDelaySeconds = float(ReadParamDouble(params[DELAYPARAM_DELAYTIME]));
    record->mHandle = handle;
}

void SamplePlayer::EventGetRequestBuffered(System*, Param* params)
{
    // Compares sequence numbers from the handle counter instead of raw handles. The
    // current-request attribute has a fraction only while idle, so its floor is the handle last
    // passed: at 3.5 the player is idle and request 3 is over, at 3.0 request 3 is still current.
    // A handle that is neither passed nor found in a slot answers 0 bytes and not fully buffered.
    const float handle = ReadParamHandle(params[GETBUFFERLEVELPARAM_REQUESTHANDLE]);
    const RequestHandleCounter& handles = mpBlock->mHandles;
    const int64_t sequence = handles.Sequence(handle);
    const float current = mAttributes[ATTRIBUTE_GETCURRENTREQUEST].GetFloat();
    const bool idle = current != std::floor(current);
    const int64_t currentSequence = handles.Sequence(std::floor(current));
    int32_t bytes = 0;
    bool full = false;
    // Before the current request (or at it, once it is over): nothing more to buffer.
    if (sequence >= 1 && currentSequence >= 0 &&
        (sequence < currentSequence || (idle && sequence == currentSequence))) {
        full = true;
    } else {
        for (unsigned slot = 0; slot < mQueueSize; ++slot) {
            const RequestInternal& request = mpRequests[slot];
            if (request.mHandle != handle || request.mState == REQUEST_FREE ||
                request.mState == REQUEST_RETIRED)
                continue;
            const RequestExternal& external = mpBlock->mpExternal[slot];
            if (external.mpReader) {
                int32_t readerBytes = 0;
                bool readerFull = false;
                external.mpReader->GetBufferLevel(&readerBytes, &readerFull);
                // Adds in 64 bits and then limits the sum, so 2,000,000,000 pending plus
                // 1,000,000,000 in the reader gives 2,147,483,647 and not a negative number.
                bytes =
                    int32_t(std::clamp<int64_t>(int64_t(external.mBytesPending) + readerBytes, 0, INT32_MAX));
                full = readerFull;
            } else {
                bytes = INT32_MAX; // a delay (or a failed request): nothing to read
                full = true;
            }
            break;
        }
    }
    WriteParamOutput(params[GETBUFFERLEVELPARAM_BYTESBUFFERED], float(bytes));
    if (params[GETBUFFERLEVELPARAM_BYTESBUFFERED].GetType() == PARAMTYPE_INT)
        params[GETBUFFERLEVELPARAM_BYTESBUFFERED].mInt = bytes; // exact, where a float would round
    WriteParamOutput(params[GETBUFFERLEVELPARAM_ISFULLYBUFFERED], full ? 1.0f : 0.0f);
}

void SamplePlayer::EventEvent(unsigned index, Param* params)
{
    // Without a block there are no counters or slots to work with, so the event is ignored and
    // output parameters keep what the caller had in them.
    if (!mpBlock)
        return;
    System* system = mpSystem;
    switch (index) {
    case EVENT_PLAY:
        EventPlay(system, params);
        return;
    case EVENT_DELAY:
        EventDelay(system, params);
        return;
    // Both are queued as commands, so they take effect in order with the plays and delays around
    // them: a play issued after a stop reaches the queue after the stop has run.
    case EVENT_EXPEL:
    case EVENT_STOP: {
        ObjectCommand* record = system->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler =
                index == EVENT_EXPEL ? &SamplePlayer::ExpelHandler : &SamplePlayer::StopHandler;
            record->mpObject = this;
        }
        return;
    }
    case EVENT_ISREQUESTDONE: {
        // Done when the request was issued no later than the last request freed.
        const RequestHandleCounter& handles = mpBlock->mHandles;
        // The lower bound rejects handles that do not map to a request. With 4 as the last
        // completed request, 3 and 4 are done and 5 is not.
        const int64_t asked = handles.Sequence(ReadParamHandle(params[ISREQUESTDONEPARAM_REQUESTHANDLE]));
        const int64_t completed = handles.Sequence(mLastCompletedHandle);
        WriteParamOutput(params[ISREQUESTDONEPARAM_ISREQUESTDONE],
                         asked >= 1 && asked <= completed ? 1.0f : 0.0f);
        return;
    }
    case EVENT_GETIDLEDETAILS: {
        // Idle: the current-request attribute stands half a handle past the last issued one.
        const float current = mAttributes[ATTRIBUTE_GETCURRENTREQUEST].GetFloat();
        // Issuing a handle moves Last() at once, so the player stops counting as idle as soon as a
        // request is made, before its command runs: with the attribute at 4.5, a new handle 5
        // makes the comparison 4.5 against 5.5.
        const bool idle = current == mpBlock->mHandles.Last() + 0.5f;
        double idleTime = 0.0;
        // The last block's duration is subtracted because output went on for that long after
        // mOutputTime. While the block is still sounding the result would be negative, so it is
        // held at 0. The rate check avoids a division by zero.
        if (idle && mCurrentSampleRate > 0.0f)
            idleTime = std::max(0.0, (system->mMixTime - mOutputTime) -
                                         double(mLastBlockFrames) / mCurrentSampleRate);
        WriteParamOutput(params[GETIDLEDETAILSPARAM_ISIDLE], idle ? 1.0f : 0.0f);
        WriteParamOutput(params[GETIDLEDETAILSPARAM_IDLETIME], float(idleTime));
        return;
    }
    case EVENT_GETBUFFERLEVEL:
        EventGetRequestBuffered(system, params);
        return;
    case EVENT_GETREQUESTQUEUEDETAILS:
        WriteParamOutput(params[GETREQUESTQUEUEDETAILSPARAM_MAXREQUESTHANDLE], mpBlock->mHandles.Last());
        WriteParamOutput(params[GETREQUESTQUEUEDETAILSPARAM_NUMSLOTS], float(mQueueSize));
        WriteParamOutput(params[GETREQUESTQUEUEDETAILSPARAM_NUMSLOTSFREE], float(mpBlock->mFreeSlots));
        WriteParamOutput(params[GETREQUESTQUEUEDETAILSPARAM_HIGHWATER], float(mpBlock->mHighWater));
        return;
    case EVENT_MODIFYSTARTTIME: {
        SampleModifyStartTimeCommand* record = system->QueueCommand<SampleModifyStartTimeCommand>();
        if (record) {
            record->mpHandler = &SamplePlayer::ModifyStartTimeHandler;
            record->mpPlayer = this;
            record->mStartTime =
                system->mMixTime + ReadParamDouble(params[MODIFYSTARTTIMEPARAM_RELATIVESTARTTIME]);
            record->mHandle = ReadParamHandle(params[MODIFYSTARTTIMEPARAM_REQUESTHANDLE]);
        }
        return;
    }
    default:
        return;
    }
}

// ---- Command handlers --------------------------------------------------------------------------

unsigned SamplePlayer::TakeQueueSlot(float handle)
{
    // Turns a pending request into a queued one. mFreeSlots stays as it is, since the event
    // already took the slot. Both halves of the slot are reset before use, which drops the
    // previous request's state, and the caller then fills in the start time, name and reader.
    RequestBlock* block = mpBlock;
    --block->mPending;
    ++block->mQueued;
    JoinServiceList();
    const unsigned slot = block->mWriteIndex;
    block->mWriteIndex = uint8_t(NextRequest(slot));
    RequestInternal& request = mpRequests[slot];
    request = RequestInternal();
    request.mStatus = 0;
    request.mHandle = handle;
    request.mState = REQUEST_QUEUED;
    block->mpExternal[slot] = RequestExternal();
    // The request before this one now has a successor and is told so. With a single slot the
    // previous index would be the new request itself, hence the check. For slot 0 of 4 the
    // previous one is (0 + 3) % 4 = 3.
    if (mQueueSize >= 2)
        NotifyFollowOn((slot + mQueueSize - 1) % mQueueSize);
    return slot;
}

void SamplePlayer::NotifyFollowOn(unsigned slot)
{
    // Tells a request's reader, at most once, that something follows it. Slots that are neither
    // queued nor started are passed over, as they may hold an old request or none.
    const RequestInternal& request = mpRequests[slot];
    RequestExternal& external = mpBlock->mpExternal[slot];
    if ((request.mState != REQUEST_QUEUED && request.mState != REQUEST_STARTED) ||
        external.mbFollowOnNotified)
        return;
    external.mbFollowOnNotified = 1;
    if (external.mpReader)
        external.mpReader->FollowOnNotify();
}

uint32_t SamplePlayer::PlayHandler(const Command* command)
{
    const SamplePlayCommand* record = static_cast<const SamplePlayCommand*>(command);
    SamplePlayer* player = record->mpPlayer;
    const unsigned slot = player->TakeQueueSlot(record->mHandle);
    RequestInternal& request = player->mpRequests[slot];
    request.mStartTime = record->mStartTime;
    request.mpName = spNameUnknown;
    // The reader has to be in the slot before Start is called, so that the slot is complete if the
    // reader calls back into the player.
    player->mpBlock->mpExternal[slot].mpReader = record->mpReader;
    record->mpReader->Start(player, player->mpVoice->mPriority, record->mSeekTime);
    return sizeof(SamplePlayCommand);
}

uint32_t SamplePlayer::DelayHandler(const Command* command)
{
    const SampleDelayCommand* record = static_cast<const SampleDelayCommand*>(command);
    SamplePlayer* player = record->mpPlayer;
    const unsigned slot = player->TakeQueueSlot(record->mHandle);
    RequestInternal& request = player->mpRequests[slot];
    // ModifyStartTimeHandler must not overwrite this length; it leaves delays alone because they
    // have no reader.
    request.mStartTime = double(record->mDelaySeconds); // its length, until it is fed
    request.mpName = spNameEmpty;
    // Marked as already notified, since a delay has no reader to tell.
    player->mpBlock->mpExternal[slot].mbFollowOnNotified = 1;
    return sizeof(SampleDelayCommand);
}

uint32_t SamplePlayer::FailedRequestHandler(const Command* command)
{
    // Only the service list: the idle step then passes the failed handle.
    static_cast<SamplePlayer*>(static_cast<const ObjectCommand*>(command)->mpObject)->JoinServiceList();
    return sizeof(ObjectCommand);
}

uint32_t SamplePlayer::ExpelHandler(const Command* command)
{
    SamplePlayer* player = static_cast<SamplePlayer*>(static_cast<const ObjectCommand*>(command)->mpObject);
    RequestBlock* block = player->mpBlock;
    // The newest request lies just before the write index. It is notified although nothing follows
    // it, because after an expel it will not get a notice from a successor.
    const unsigned last = (block->mWriteIndex + player->mQueueSize - 1) % player->mQueueSize;
    player->NotifyFollowOn(last);
    player->mbExpelRequested = 1;
    // An idle player is not on the service list; joining it lets the service reach the idle step,
    // where the voice is expelled.
    player->JoinServiceList();
    return sizeof(ObjectCommand);
}

uint32_t SamplePlayer::StopHandler(const Command* command)
{
    static_cast<SamplePlayer*>(static_cast<const ObjectCommand*>(command)->mpObject)->RemoveAllRequests();
    return sizeof(ObjectCommand);
}

uint32_t SamplePlayer::ModifyStartTimeHandler(const Command* command)
{
    const SampleModifyStartTimeCommand* record = static_cast<const SampleModifyStartTimeCommand*>(command);
    SamplePlayer* player = record->mpPlayer;
    // The search stops at the first occupied slot with this handle, whether or not its time may
    // still be changed. If the request has already been freed, nothing happens.
    for (unsigned slot = 0; slot < player->mQueueSize; ++slot) {
        RequestInternal& request = player->mpRequests[slot];
        if (request.mState == REQUEST_FREE || request.mHandle != record->mHandle)
            continue;
        // Only a play request (it has a reader) that has not reached its start time.
        if (player->mpBlock->mpExternal[slot].mpReader && player->mpSystem->mMixTime < request.mStartTime)
            request.mStartTime = record->mStartTime;
        break;
    }
    return sizeof(SampleModifyStartTimeCommand);
}

// ---- Attributes --------------------------------------------------------------------------------

void SamplePlayer::UpdateAttributes()
{
    // Publishes one of three states: idle, a current request whose sample rate is not known yet,
    // or one that is playing. The handle comparison also counts as idle a slot whose request has
    // been passed by BecomeIdle.
    const RequestInternal& request = mpRequests[mCurrentIndex];
    Param* attributes = mAttributes;
    const bool idle = request.mState == REQUEST_FREE || request.mState == REQUEST_RETIRED ||
                      request.mHandle != mCurrentHandle;
    float current = mCurrentHandle;
    const char* name = spNameEmpty;
    float position = 0.0f;
    float length = 0.0f;
    float remaining = 0.0f;
    float progress = 1.0f;
    float rate = 0.0f;
    uint32_t decoderId = 0;
    int32_t channels = 0;
    if (idle) {
        current = mCurrentHandle + 0.5f;
    } else if (mCurrentSampleRate == 0.0f) {
        // Without a rate, positions cannot be turned into seconds, so length and time remaining
        // are reported as unknown (-1) and progress as 0.
        name = request.mpName;
        length = -1.0f;
        remaining = -1.0f;
        progress = 0.0f;
    } else {
        name = request.mpName;
        rate = mCurrentSampleRate;
        // For position 24000 of 96000 samples at 48000 Hz this gives 0.5 s of 2.0 s, hence 1.5 s
        // remaining and a progress of 0.25.
        position = float(mPosition) / rate;
        // A total of -1 means the sample count is unknown, and the request's estimate stands in
        // for it.
        length = mTotalSamples == -1 ? request.mLengthEstimate : float(mTotalSamples) / rate;
        decoderId = request.mDecoderId;
        channels = request.mChannels;
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // lengths, before the division below.
        if (!(length > 0.0f)) {
            remaining = -1.0f;
            progress = 0.0f;
        } else {
            remaining = length - position;
            // An estimated length can turn out too short. At 2.5 s into an estimated 2.0 s, the
            // remaining time is held at 0 and progress at 1.
            if (remaining < 0.0f) {
                remaining = 0.0f;
                progress = 1.0f;
            } else {
                progress = position / length;
            }
        }
    }
    WriteParamOutput(attributes[ATTRIBUTE_GETCURRENTREQUEST], current);
    WriteParamOutput(attributes[ATTRIBUTE_GETPOSITION], position);
    WriteParamOutput(attributes[ATTRIBUTE_GETLENGTH], length);
    WriteParamOutput(attributes[ATTRIBUTE_GETTIMEREMAINING], remaining);
    WriteParamOutput(attributes[ATTRIBUTE_GETPROGRESS], progress);
    if (attributes[ATTRIBUTE_ASSETNAME].GetType() == PARAMTYPE_STRING)
        attributes[ATTRIBUTE_ASSETNAME].mpString = name;
    WriteParamOutput(attributes[ATTRIBUTE_SAMPLERATE], rate);
    if (attributes[ATTRIBUTE_DECODERID].GetType() == PARAMTYPE_UNSIGNED)
        attributes[ATTRIBUTE_DECODERID].mUnsigned = decoderId; // exact, where a float would round
    else
        WriteParamOutput(attributes[ATTRIBUTE_DECODERID], float(decoderId));
    WriteParamOutput(attributes[ATTRIBUTE_CHANNELS], float(channels));
}

} // namespace Vy::Audio::Core
