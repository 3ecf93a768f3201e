/*
 * Plays a ring of sound requests, one after another, from memory or from streamed files.
 * EventEvent turns calls into queued commands, and their handlers fill or clear request slots.
 * TimerCallback then starts requests, feeds their chunks to one decoder per request and notes each
 * chunk in the ring maChunks. Process decodes from the front of that ring and only marks chunks
 * and requests as done; the timer gives them back later. A slot runs from free through queued,
 * started, fed and finished to free again, and both rings keep play order, which the removal code
 * relies on.
 */
#include "VyAudioCore/players/SndPlayer1.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "Platform/TimeBase.h"
#include "PlayerMix.h"
#include "PlayerParams.h"
#include "RequestHandles.h"
#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyAudioCore/players/SndPlayerAsset.h"
#include "VyAudioCore/players/StreamPool.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

using qm::core::filesys::Stream;

constexpr double K_SND_PLAYER1_HUGE = 2251799813685248.0; // 2^51
// This is 2^22. A float holds every whole number up to there exactly, so handles can be compared
// for equality.
constexpr double K_SND_PLAYER1_HANDLE_MAX = 4194304.0;
// Memory chunks skipped in a row before the walk counts the asset as damaged (an end chunk that
// loops onto itself would otherwise hold the timer).
constexpr int K_MAX_SKIPPED_CHUNKS = 64;

// How long a mix on the stepped clock waits for a stream's chunk under way.
constexpr std::chrono::milliseconds K_STEPPED_READ_PATIENCE{250};

const ChannelMap kSndPlayer1ChannelMaps[] = {{0, -2}, {-1, -1}};

// On the stepped clock a chunk still being read is waited for (within the patience), so that a
// streamed sound starts and plays where the clock puts it whatever the disk and the loaded
// machine's threads take; on the real clock the mix never waits and the sound starves instead.
Stream::ChunkInfo* WaitForChunkOnSteppedClock(Stream* stream)
{
    if (!Platform::TimeBase::HasOverride())
        return nullptr;
    // The deadline is measured on steady_clock, so the wait ends after 250 ms even while the
    // stepped clock stands still.
    const auto deadline = std::chrono::steady_clock::now() + K_STEPPED_READ_PATIENCE;
    // Once the stream leaves the streaming state no chunk is under way, so the wait stops early
    // instead of using up its patience.
    while (stream->GetState() == Stream::kStateStreaming && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (Stream::ChunkInfo* info = stream->GetChunk())
            return info;
    }
    return nullptr;
}

const EnumMemberDesc kSndPlayer1ExpelModeMembers[] = {
    {"EXPELMODE_LIVE", "Live", "The voice stays when the request ends.", SndPlayer1::EXPELMODE_LIVE},
    {"EXPELMODE_DIE", "Die", "The voice is expelled when the request ends.", SndPlayer1::EXPELMODE_DIE},
};
const EnumDesc kExpelModeEnum = {"ExpelMode", nullptr, 2, kSndPlayer1ExpelModeMembers};

constexpr uint32_t kOutFloat = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true);
constexpr uint32_t kSndPlayer1Handle = ParamFlags(PARAMTYPE_FLOAT);

// The rows are positional: 1 constructor parameter, 3 attributes, then the parameters of the five
// events, 2 + 3 + 2 + 11 with none for stop, 22 in all. kSndPlayer1ParameterToolSide follows the
// same order and sSndPlayer1Events holds the counts, so a new parameter has to be added in all
// three places.
ParameterDescRunTime sSndPlayer1Parameters[] = {
    {ParamFlags(PARAMTYPE_INT), Param::Double(1.0), 1.0, 255.0, nullptr},
    {kOutFloat, Param::Double(0.0), 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), 0.0, K_SND_PLAYER1_HUGE,
     nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), 0.0, K_SND_PLAYER1_HUGE,
     nullptr},
    {kSndPlayer1Handle, Param::Double(0.0), 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {kSndPlayer1Handle, Param::Double(0.0), 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_INT, PARAMUNIT_BYTES, true), Param::Double(0.0), 0.0, 2147483647.0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SND_PLAYER1_HUGE, nullptr},
    {kSndPlayer1Handle, Param::Double(0.0), 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SND_PLAYER1_HUGE, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, K_SND_PLAYER1_HUGE, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_SND_PLAYER1_HUGE, nullptr},
    {ParamFlags(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {kOutFloat, Param::Double(0.0), 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
};

const ParameterDescToolSide kSndPlayer1ParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXREQUESTS", "Max Requests", "Size of the request queue.", 1.0, 20.0, nullptr, 1},
    {"ATTRIBUTE_GETCURRENTREQUEST", "Current Request", "Handle of the playing request.", 0.0,
     K_SND_PLAYER1_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETSAMPLEPOSITION", "Position", "Play position of the current request.", 0.0,
     K_SND_PLAYER1_HUGE, nullptr, 1},
    {"ATTRIBUTE_GETSAMPLELENGTH", "Length", "Length of the current request; 0 when nothing plays.", 0.0,
     K_SND_PLAYER1_HUGE, nullptr, 1},
    {"ISREQUESTDONEPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr,
     0},
    {"ISREQUESTDONEPARAM_ISREQUESTDONE", "Is Request Done", nullptr, 0.0, 1.0, nullptr, 1},
    {"GETREQUESTBUFFEREDPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_SND_PLAYER1_HANDLE_MAX,
     nullptr, 0},
    {"GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED", "Stream Bytes Buffered", "Bytes read in for the request.",
     0.0, 2147483647.0, nullptr, 1},
    {"GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED", "Is Fully Buffered", "Nothing more is read for it now.", 0.0,
     1.0, nullptr, 1},
    {"MODIFYSTARTTIMEPARAM_STARTTIME", "Start Time", "New absolute start time.", 0.0, K_SND_PLAYER1_HUGE,
     nullptr, 1},
    {"MODIFYSTARTTIMEPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_SND_PLAYER1_HANDLE_MAX, nullptr,
     0},
    {"PLAY1PARAM_STARTTIME", "Start Time", "Absolute start time on the mixer clock; 0 plays at once.", 0.0,
     K_SND_PLAYER1_HUGE, nullptr, 1},
    {"PLAY1PARAM_STREAMFILEOFFSET", "Stream File Offset", "Byte offset of the stream portion in the file.",
     0.0, K_SND_PLAYER1_HUGE, nullptr, 1},
    {"PLAY1PARAM_SEEKTIME", "Seek Time", "Where in the sample to begin.", 0.0, K_SND_PLAYER1_HUGE, nullptr,
     1},
    {"PLAY1PARAM_STREAMFILEPATH", "Stream Path", "File to stream from; copied.", 0.0, 0.0, nullptr, 1},
    {"PLAY1PARAM_RAMDATA", "Sample", "The asset (or its header) in memory.", 0.0, 0.0, nullptr, 1},
    {"PLAY1PARAM_SEEKTABLE", "Seek Table", "Seek table in memory.", 0.0, 0.0, nullptr, 1},
    {"PLAY1PARAM_STREAMPOOLGUID", "Stream Pool ID", "Id of the stream pool.", 0.0, 4294967295.0, nullptr, 1},
    {"PLAY1PARAM_EXPELMODE", "Expel Mode", "What happens to the voice when the request ends.", 0.0, 1.0,
     &kExpelModeEnum, 1},
    {"PLAY1PARAM_REQUESTHANDLE", "Request Handle", "Handle of the new request.", 0.0,
     K_SND_PLAYER1_HANDLE_MAX, nullptr, 0},
    {"PLAY1PARAM_RAMDATASIZE", "Sample Size", "Bytes of the sample in memory.", 0.0, 4294967295.0, nullptr,
     1},
    {"PLAY1PARAM_SEEKTABLESIZE", "Seek Table Size", "Bytes of the seek table.", 0.0, 4294967295.0, nullptr,
     1},
};

EventDescRunTime sSndPlayer1Events[] = {
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {2, nullptr}, {11, nullptr}};
const EventDescToolSide kSndPlayer1EventToolSide[] = {
    {"EVENT_STOP", nullptr, "Stop", "Stops every request, fading out over 16 frames.", 1},
    {"EVENT_ISREQUESTDONE", "IsRequestDoneParam", "Is Request Done", nullptr, 1},
    {"EVENT_GETREQUESTBUFFERED", "GetRequestBufferedParam", "Get Request Buffered", nullptr, 1},
    {"EVENT_MODIFYSTARTTIME", "ModifyStartTimeParam", "Modify Start Time", nullptr, 1},
    {"EVENT_PLAY1", "Play1Param", "Play", "Queues a request.", 1},
};

const PlugInDescToolSide kSndPlayer1ToolSide = {"SND Player",
                                                "Plays sound assets from memory or streamed from files."};
const PlugInModule kSndPlayer1Module = {nullptr, &SndPlayer1::PreProcess, &SndPlayer1::Process, nullptr};

int SndPlayer1RequestCount(const Param* params)
{
    // Without parameters there is one slot. The clamp keeps at least one slot and lets the count
    // fit the uint8_t it is stored in: 0 becomes 1 and 300 becomes 255.
    return params ? std::clamp<int32_t>(params[0].mInt, 1, 255) : 1;
}

} // namespace

PlugInDescRunTime SndPlayer1::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc =
        MakePlugInDesc("SndPlayer1", &SndPlayer1::GetSize, &SndPlayer1::CreateInstance, &kSndPlayer1Module,
                       kSndPlayer1ChannelMaps, sSndPlayer1Parameters, sSndPlayer1Events, nullptr, "SnP1",
                       PLUGINTYPE_INPUT_SOURCE, 1, 3, 5, 0);
    desc.mFlags[1] = 1; // a player
    return desc;
}();

const PlugInRegistration SndPlayer1::sRegistration = {&sPlugInDescRunTime,
                                                      &kSndPlayer1ToolSide,
                                                      kSndPlayer1ParameterToolSide,
                                                      kSndPlayer1EventToolSide,
                                                      nullptr,
                                                      true,
                                                      true};

// The instance is one block: the object, one float per channel padded to 8 bytes, then the
// requests. Three channels take 12 bytes padded to 16. CreateInstance cuts up the block with the
// same sums, so the two must change together.
uint32_t SndPlayer1::GetSize(const PlugInConfig1* config)
{
    const uint32_t channels = config ? config->mNumChannels : 0;
    const uint32_t requests = uint32_t(SndPlayer1RequestCount(config ? config->mpParams : nullptr));
    return uint32_t(sizeof(SndPlayer1)) + RoundUp(4 * channels, 8) + requests * uint32_t(sizeof(Request));
}

bool SndPlayer1::CreateInstance(PlugIn* instance, const Param* params)
{
    SndPlayer1* player = Initialize<SndPlayer1>(instance);
    player->InitializeAttributes(player->mAttributes);
    player->mRequestCount = uint8_t(SndPlayer1RequestCount(params));
    // Process later sets mNumOutputChannels to the format of whatever request plays. This copy
    // keeps the count that mpLastValues was sized for.
    player->mConfiguredChannels = player->mNumOutputChannels;
    uint8_t* tail = reinterpret_cast<uint8_t*>(player) + sizeof(SndPlayer1);
    player->mpLastValues = reinterpret_cast<float*>(tail);
    player->mpRequests = reinterpret_cast<Request*>(tail + RoundUp(4u * player->mConfiguredChannels, 8));
    // The tail of the block is raw memory, so each request is constructed in place before a
    // handler or the timer reads its state.
    for (unsigned i = 0; i < player->mRequestCount; ++i)
        new (&player->mpRequests[i]) Request();
    for (unsigned c = 0; c < player->mConfiguredChannels; ++c)
        player->mpLastValues[c] = 0.0f;

    // The stream halves of the requests live in an allocation of their own, with the same index as
    // mpRequests. If this or the timer fails the method returns false; ReleaseEvent tests
    // mpStreams and mbTimerRegistered separately, so it can deal with either stage.
    void* external = player->mpSystem->mpAllocator->Alloc(sizeof(RequestStream) * player->mRequestCount,
                                                          "SndPlayer1 external buffer", 0, 16, 0);
    if (!external)
        return false;
    player->mpStreams = static_cast<RequestStream*>(external);
    for (unsigned i = 0; i < player->mRequestCount; ++i)
        new (&player->mpStreams[i]) RequestStream();
    player->mOutputSampleRate = player->mpSystem->mSampleRate;

    if (player->mpSystem->mTimerManager.AddTimer(&player->mTimer, &SndPlayer1::TimerCallback, player,
                                                 "SndPlayer", TIMERSTAGE_AFTER_COMMANDS,
                                                 TIMERVISIBILITY_VISIBLE) != 0)
        return false;
    player->mbTimerRegistered = true;
    player->mpTimer = &player->mTimer;
    player->mNumTimers = 1;
    return true;
}

SndPlayer1::~SndPlayer1()
{
    mTimer.mpUserData = nullptr;
    mTimer.mpName = nullptr;
}

void SndPlayer1::ReleaseEvent()
{
    // The order below matters. Requests are removed while mpStreams still holds their stream slots
    // and file names, and the timer is taken out before that array is freed, because its callback
    // reads it.
    mbReleasing = true; // a voice being released is not expelled
    if (mpStreams && mpRequests)
        RemoveAllRequests();
    if (mbTimerRegistered) {
        mpSystem->mTimerManager.RemoveTimer(&mTimer);
        mbTimerRegistered = false;
    }
    mpTimer = nullptr;
    mNumTimers = 0;
    if (mpStreams)
        mpSystem->mpAllocator->Free(mpStreams, 0);
    mpStreams = nullptr;
}

uint32_t SndPlayer1::GetSystemCpuTicksEvent() const
{
    return uint32_t(mTimer.mTicks - mTimer.mAttributedTicks);
}

// ---- Caller's side ----------------------------------------------------------------------------

void SndPlayer1::EventEvent(unsigned index, Param* params)
{
    // Stop, modify and play only queue a record, which takes effect when its handler runs. The two
    // queries answer at once from the player's present state.
    switch (index) {
    case EVENT_STOP: {
        ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &SndPlayer1::StopHandler;
            record->mpObject = this;
        }
        return;
    }
    case EVENT_ISREQUESTDONE: {
        const float h = ReadParamHandle(params[ISREQUESTDONEPARAM_REQUESTHANDLE]);
        const float c = mAttributes[ATTRIBUTE_GETCURRENTREQUEST].GetFloat();
        // TimerCallback writes a length of 0 when no request is current, so the length doubles as
        // the sign that nothing plays. The two handles passed below tell a play command not yet
        // handled from one that was handled and refused, since PlayHandler sets the first for
        // every record and the second only for accepted ones.
        const bool nothingPlays = mAttributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble == 0.0;
        const bool done = IsStreamRequestDone(h, c, nothingPlays, mLastHandledHandle, mLastAcceptedHandle);
        WriteParamOutput(params[ISREQUESTDONEPARAM_ISREQUESTDONE], done ? 1.0f : 0.0f);
        return;
    }
    case EVENT_GETREQUESTBUFFERED: {
        const float h = ReadParamHandle(params[GETREQUESTBUFFEREDPARAM_REQUESTHANDLE]);
        int32_t bytes = 0;
        bool full = false;
        for (unsigned slot = 0; slot < mRequestCount; ++slot) {
            const Request& request = mpRequests[slot];
            // Only queued, started and fed requests count, which relies on the order of the state
            // values. An unknown or finished handle falls through with 0 bytes and not fully
            // buffered.
            if (request.mHandle != h || request.mState < REQUEST_QUEUED || request.mState > REQUEST_FED)
                continue;
            const RequestStream& stream = mpStreams[slot];
            if (stream.mStorageType == SNDSTORAGE_RESIDENT) {
                full = true;
                break;
            }
            // These are the chunks handed to the decoder and not yet given back; what still waits
            // in the stream is added below.
            bytes = stream.mBytesHeld;
            if (stream.mpStream) {
                // A looping request reads its passes as separate file requests, so while it is the
                // current one everything in the stream counts and not just its first file request.
                const bool whole = request.mLoopStart >= 0 && h == mCurrentHandle;
                bytes += int32_t(whole ? stream.mpStream->Gettable()
                                       : stream.mpStream->Gettable(stream.mFirstFileRequest));
                const int requestState = stream.mpStream->GetRequestState(stream.mFirstFileRequest);
                const int state = stream.mpStream->GetState();
                full = requestState == Stream::kRequestFinished ||
                       requestState == Stream::kRequestCancelled || state == Stream::kStateIdle ||
                       state == Stream::kStateStalled;
            } else {
                // No stream belongs to the request, as with a version-1 asset played wholly from
                // memory, so there is nothing left to read.
                full = true;
            }
            break;
        }
        // The count travels as a float, so above 16777216 it may be rounded.
        WriteParamOutput(params[GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED], float(bytes));
        WriteParamOutput(params[GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED], full ? 1.0f : 0.0f);
        return;
    }
    case EVENT_MODIFYSTARTTIME: {
        SndModifyStartTimeCommand* record = mpSystem->QueueCommand<SndModifyStartTimeCommand>();
        // When the queue refuses the record the change is dropped and the caller gets no sign of
        // it.
        if (record) {
            record->mpHandler = &SndPlayer1::ModifyStartTimeHandler;
            record->mpPlayer = this;
            record->mStartTime = ReadParamDouble(params[MODIFYSTARTTIMEPARAM_STARTTIME]);
            record->mHandle = ReadParamHandle(params[MODIFYSTARTTIMEPARAM_REQUESTHANDLE]);
        }
        return;
    }
    case EVENT_PLAY1: {
        // The pointer is read only if the parameter really holds a string; with another type the
        // request counts as having no path.
        const char* path = params[PLAY1PARAM_STREAMFILEPATH].GetType() == PARAMTYPE_STRING
                               ? params[PLAY1PARAM_STREAMFILEPATH].mpString
                               : nullptr;
        const size_t pathLength = path ? std::strlen(path) : 0;
        // The path is copied into the tail of the record, so the caller's string is not needed
        // after this call. The fixed mPath member is taken out of the size and the text with its
        // terminator put in: a path of 5 characters adds 6 bytes.
        const uint32_t size =
            CommandLength(uint32_t(sizeof(SndPlayCommand) - sizeof(SndPlayCommand::mPath) + pathLength + 1));
        SndPlayCommand* record = static_cast<SndPlayCommand*>(mpSystem->QueueCommand(size));
        if (!record) {
            // Refused: no handle is issued, so nobody waits for a request that never comes.
            WriteParamOutput(params[PLAY1PARAM_REQUESTHANDLE], 0.0f);
            return;
        }
        // Handles run upward from 1 and wrap back to 1, never to 0, because 0 is what a refused
        // play reports.
        mHandleCounter += 1.0f;
        if (mHandleCounter > K_MAX_HANDLE)
            mHandleCounter = 1.0f;
        // Counts play commands queued but not yet handled. PlayHandler takes one off again, and
        // the timer moves the current handle forward only when none is waiting.
        ++mPlayCounter;
        // The record is constructed before its fields are filled; doing it later would wipe them.
        new (record) SndPlayCommand();
        record->mpHandler = &SndPlayer1::PlayHandler;
        record->mpPlayer = this;
        record->mStartTime = ReadParamDouble(params[PLAY1PARAM_STARTTIME]);
        record->mFileOffset = ReadParamDouble(params[PLAY1PARAM_STREAMFILEOFFSET]);
        record->mSeekTime = ReadParamDouble(params[PLAY1PARAM_SEEKTIME]);
        // Only the pointer travels. Chunks are decoded straight out of this memory, so it has to
        // stay in place until the request is gone.
        record->mpMemory = params[PLAY1PARAM_RAMDATA].mpPointer;
        record->mpSeekTable = params[PLAY1PARAM_SEEKTABLE].mpPointer;
        record->mMemoryBytes = params[PLAY1PARAM_RAMDATASIZE].mUnsigned;
        record->mSeekTableBytes = params[PLAY1PARAM_SEEKTABLESIZE].mUnsigned;
        record->mStreamPoolId = params[PLAY1PARAM_STREAMPOOLGUID].mUnsigned;
        record->mSize = size;
        // A value other than EXPELMODE_DIE is taken as EXPELMODE_LIVE.
        record->mExpelMode =
            params[PLAY1PARAM_EXPELMODE].mInt == EXPELMODE_DIE ? EXPELMODE_DIE : EXPELMODE_LIVE;
        record->mHandle = mHandleCounter;
        char* text = record->Path();
        if (pathLength)
            std::memcpy(text, path, pathLength);
        text[pathLength] = '\0';
        WriteParamOutput(params[PLAY1PARAM_REQUESTHANDLE], mHandleCounter);
        return;
    }
    default:
        return;
    }
}

// ---- Command handlers -------------------------------------------------------------------------

uint32_t SndPlayer1::StopHandler(const Command* command)
{
    static_cast<SndPlayer1*>(static_cast<const ObjectCommand*>(command)->mpObject)->RemoveAllRequests();
    // A handler returns the length of its own record. For a play command that length varies with
    // the path, which is why the record carries mSize.
    return sizeof(ObjectCommand);
}

uint32_t SndPlayer1::ModifyStartTimeHandler(const Command* command)
{
    const SndModifyStartTimeCommand* record = static_cast<const SndModifyStartTimeCommand*>(command);
    SndPlayer1* player = record->mpPlayer;
    for (unsigned slot = 0; slot < player->mRequestCount; ++slot) {
        Request& request = player->mpRequests[slot];
        if (request.mHandle != record->mHandle || request.mState < REQUEST_QUEUED ||
            request.mState > REQUEST_FED)
            continue;
        // The time can be moved only while the old one still lies ahead of the mix. A request set
        // for 5.0 can be changed at mix time 4.0 but no longer at 5.0, and one with start time 0
        // is left as it is.
        if (request.mStartTime > player->mpSystem->mMixTime)
            request.mStartTime = record->mStartTime;
        break;
    }
    return sizeof(SndModifyStartTimeCommand);
}

// Fills the slot at mWriteIndex: header first, then the seek, then the memory cursor or the file
// requests. A failure on the way goes through RejectRequest and leaves mWriteIndex where it is, so
// the next play uses the same slot. Decoding is not set up here; StartRequest does that from the
// timer.
uint32_t SndPlayer1::PlayHandler(const Command* command)
{
    const SndPlayCommand* record = static_cast<const SndPlayCommand*>(command);
    SndPlayer1* player = record->mpPlayer;
    // Both updates come before any early return, so a dropped or rejected request still counts as
    // handled and a caller asking about it does not wait for it.
    --player->mPlayCounter;
    player->mLastHandledHandle = record->mHandle;

    const unsigned slot = player->mWriteIndex;
    Request& request = player->mpRequests[slot];
    // Slots are filled in ring order, so a busy slot here means that all are taken. With one slot,
    // a second play is dropped until the timer has removed the first request, even if that one has
    // already finished.
    if (request.mState != REQUEST_FREE)
        return record->mSize; // the queue is full: the request is dropped
    RequestStream& stream = player->mpStreams[slot];
    request = Request();
    request.mHandle = record->mHandle;
    request.mStartTime = record->mStartTime;
    stream = RequestStream();
    stream.mFileOffset = record->mFileOffset;
    stream.mExpelMode = record->mExpelMode;
    request.mState = REQUEST_QUEUED;

    const char* path = record->Path();
    const bool hasPath = path[0] != '\0';
    const uint8_t* memory = static_cast<const uint8_t*>(record->mpMemory);
    // A request needs memory or a path. With a path alone UnpackHeader gets a null pointer and
    // fills in stand-by values with 0 channels, which marks the header as still to be read from
    // the file.
    if ((!memory && !hasPath) || !player->UnpackHeader(slot, memory, record->mMemoryBytes)) {
        player->RejectRequest(slot);
        return record->mSize;
    }
    if (memory) {
        stream.mpMemory = memory;
        // This end bounds the later reads of chunks in memory.
        stream.mpMemoryEnd = memory + record->mMemoryBytes;
    }
    const Stream::Parser parser =
        stream.mFormatVersion == 0 ? &SndPlayerFormat0ChunkParser : &SndPlayerFormat1ChunkParser;

    const uint8_t* table = static_cast<const uint8_t*>(record->mpSeekTable);
    const size_t tableBytes = table ? record->mSeekTableBytes : 0;
    // Turning seconds into samples needs the sample rate, which is not known while the header is
    // still in the file. A seek table whose first byte is 1 carries a copy of the header after its
    // first 12 bytes. With that copy the channel count is set, so StartRequest no longer looks for
    // a header in the stream.
    if (record->mSeekTime > 0.0 && request.mChannels == 0) {
        const bool copy = tableBytes > 12 && table[0] == 1;
        if (!player->UnpackHeader(slot, copy ? table + 12 : nullptr, copy ? tableBytes - 12 : 0)) {
            player->RejectRequest(slot);
            return record->mSize;
        }
    }
    // At 48000 Hz a seek of 0.5 s gives sample 24000. Very large times saturate instead of
    // overflowing, and negative ones become 0 on the next line.
    int32_t seekSample = FloatToIntSaturated(std::trunc(record->mSeekTime * double(request.mSampleRate)));
    seekSample = std::max(seekSample, 0);
    // Gigastreams and looping requests start from the beginning whatever seek time was given.
    if (stream.mStorageType == SNDSTORAGE_GIGASTREAM || request.mLoopStart >= 0)
        seekSample = 0;
    // A seek to the end or past it leaves nothing to play. The same test refuses an asset with 0
    // samples, since 0 <= 0.
    if (request.mSampleCount <= seekSample) {
        player->RejectRequest(slot);
        return record->mSize;
    }
    // This has to run before the cursor is set or a file is queued, because both start at the
    // mSeekByteOffset it finds.
    player->SetSeekData(slot, table, tableBytes, seekSample);

    if (stream.mFormatVersion == 1 && !hasPath) {
        // The whole asset is in memory.
        const size_t size = record->mMemoryBytes;
        // mpStream stays null on this path, and GetNextChunk then reads through the cursor
        // instead. The offsets are cut to the asset's size, so the cursor can point to its end but
        // not past it.
        const size_t seek = size_t(stream.mSeekByteOffset);
        stream.mpMemoryCursor = memory + std::min(seek, size);
        stream.mpLoopChunk = memory + std::min(size_t(stream.mLoopOffset) + seek, size);
    } else if (stream.mStorageType != SNDSTORAGE_RESIDENT) {
        StreamPool* pool = StreamPool::Find(record->mStreamPoolId);
        StreamSlot* streamSlot =
            pool ? pool->AcquireStream(player->mpVoice->mPriority, &SndPlayer1::StreamLostCallback, player)
                 : nullptr;
        // A missing pool and a pool that has no stream to give for the voice's priority end the
        // same way.
        if (!streamSlot) {
            player->RejectRequest(slot);
            return record->mSize;
        }
        stream.mpPool = pool;
        stream.mpSlot = streamSlot;
        stream.mpStream = streamSlot->mpStream;
        const bool loops = request.mLoopStart >= 0;
        // Loop passes are queued long after this record has gone, so the path needs a copy that
        // lasts. With 0 channels the header in the file may yet turn out to loop, so the copy is
        // made then too.
        if (loops || request.mChannels == 0) {
            const size_t length = std::strlen(path);
            char* copy = static_cast<char*>(
                player->mpSystem->mpAllocator->Alloc(length + 1, "SndPlayer1 StreamLoopFileName", 0, 16, 0));
            if (!copy) {
                player->RejectRequest(slot); // gives the stream slot back at once
                return record->mSize;
            }
            std::memcpy(copy, path, length + 1);
            stream.mpLoopFileName = copy;
        }
        // When a gigastream loops back into its part in memory, each pass reads the same file
        // portion, so the first read can be an ordinary loop pass. With 1000 resident samples,
        // loop start 200 queues just the two passes below; loop start 1500 queues the first
        // portion and then two passes from the loop offset.
        const bool gigaLoopInMemory = stream.mStorageType == SNDSTORAGE_GIGASTREAM &&
                                      request.mLoopStart >= 0 &&
                                      request.mLoopStart < stream.mResidentSampleCount;
        if (!gigaLoopInMemory)
            stream.mFirstFileRequest = stream.mpStream->QueueFile(
                path, ToFileOffset(stream.mFileOffset + double(stream.mSeekByteOffset)), parser,
                &pool->mMaxChunkBytes, 0);
        // If the part in memory already holds every sample, there is no file portion to loop over.
        if (loops && !(stream.mStorageType == SNDSTORAGE_GIGASTREAM &&
                       stream.mResidentSampleCount >= request.mSampleCount)) {
            // Two passes are kept ahead so that the stream has the next one to read while the
            // present one plays. HandleSampleEnd adds one for each pass used up.
            stream.mPendingPasses = 2;
            player->QueuePendingPasses(slot);
        }
    }
    request.mState = REQUEST_QUEUED;
    // Only an accepted request moves the write position on.
    player->mWriteIndex = uint8_t(player->NextSlot(slot));
    player->mLastAcceptedHandle = record->mHandle;
    return record->mSize;
}

int SndPlayer1::QueueStreamFile(unsigned slot, const char* path, double offset)
{
    RequestStream& stream = mpStreams[slot];
    const Stream::Parser parser =
        stream.mFormatVersion == 0 ? &SndPlayerFormat0ChunkParser : &SndPlayerFormat1ChunkParser;
    return stream.mpStream->QueueFile(path, ToFileOffset(offset), parser, &stream.mpPool->mMaxChunkBytes, 0);
}

// Queues as many owed loop passes as the stream takes; those refused stay in mPendingPasses.
// TimerCallback calls this on its passes over a request with a stream, so a refusal only delays
// them.
void SndPlayer1::QueuePendingPasses(unsigned slot)
{
    RequestStream& stream = mpStreams[slot];
    while (stream.mPendingPasses > 0 && stream.mpStream && stream.mpLoopFileName) {
        const int id =
            QueueStreamFile(slot, stream.mpLoopFileName, stream.mFileOffset + double(stream.mLoopOffset));
        if (id == 0)
            return; // tried again once the stream frees a request record
        // A gigastream that loops in memory has queued no file before this, so its first pass
        // becomes the request whose state is watched for opening and buffering.
        if (stream.mFirstFileRequest == 0)
            stream.mFirstFileRequest = id;
        --stream.mPendingPasses;
    }
}

// Undoes a request before it has a decoder or chunks in the ring, which is why it does less than
// RemoveRequest. It does not expel the voice either. The stream slot and the name have to go
// before the structure holding their pointers is reset.
void SndPlayer1::RejectRequest(unsigned slot)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    if (stream.mpSlot)
        stream.mpPool->GiveBack(stream.mpSlot);
    if (stream.mpLoopFileName)
        mpSystem->mpAllocator->Free(stream.mpLoopFileName, 0);
    stream = RequestStream();
    request.mSampleCount = 0;
    request.mState = REQUEST_FREE;
}

// Copies the asset's header into both halves of a slot; a header that cannot be read returns false
// with the slot unchanged. Null data stands for a streamed version-1 file whose header comes
// later. Its largest possible sample count keeps the length test in PlayHandler from refusing a
// request whose real length is unknown.
bool SndPlayer1::UnpackHeader(unsigned slot, const void* data, size_t size)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    SndPlayerAssetHeader header;
    if (data) {
        if (SndPlayerReadAssetHeader(&header, data, size) == 0)
            return false;
    } else {
        header.mChannels = 0;
        header.mSampleRate = 1.0f;
        header.mSampleCount = 2147483647u;
        header.mLoopStart = -1;
        header.mCodecIndex = 255;
        header.mStorageType = SNDSTORAGE_STREAMED;
        header.mFormatVersion = 1;
    }
    request.mChannels = uint8_t(header.mChannels);
    request.mSampleRate = header.mSampleRate;
    request.mSampleCount = int32_t(header.mSampleCount);
    // A loop start outside the sample can never be reached: such a sample plays once.
    request.mLoopStart =
        header.mLoopStart >= 0 && header.mLoopStart < int32_t(header.mSampleCount) ? header.mLoopStart : -1;
    // The value is capped rather than cut to 8 bits: 256 would otherwise turn into 0, which is
    // another codec index.
    stream.mCodecIndex = uint8_t(std::min<uint32_t>(header.mCodecIndex, 255));
    stream.mStorageType = uint8_t(header.mStorageType);
    stream.mFormatVersion = uint8_t(std::min<uint32_t>(header.mFormatVersion, 255));
    stream.mpData = header.mpData;
    stream.mLoopOffset = header.mLoopOffset;
    stream.mResidentSampleCount = int32_t(std::min<uint32_t>(header.mResidentSampleCount, INT32_MAX));
    return true;
}

// Sets where the first chunk lies and how much of it to skip. With a chunk start of 23040 and a
// skip of 960, Process begins counting at 24000. Without a table there is no chunk to jump to, so
// the request plays from its start even if a seek was asked for.
void SndPlayer1::SetSeekData(unsigned slot, const void* table, size_t tableSize, int32_t seekSample)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    if (seekSample >= 1 && table) {
        SeekTableParser parser;
        parser.Parse(table, tableSize, seekSample);
        request.mStartOffset = parser.mSkip;
        request.mSeekChunkStart = parser.mChunkStart;
        stream.mPreroll = parser.mPreroll;
        stream.mSeekByteOffset = parser.mStreamOffset;
        stream.mpSeekChunkData = parser.mpChunkData;
        stream.mSeekDecoderParam = parser.mDecoderParam;
        stream.mbReset = parser.mbReset;
        // Feeding counts from the chunk's first sample and not from 0, so that mSamplesFed still
        // meets the sample count at the end of the asset.
        stream.mSamplesFed = parser.mChunkStart;
    } else {
        request.mStartOffset = 0;
        request.mSeekChunkStart = 0;
        stream.mPreroll = 0;
        stream.mSeekByteOffset = 0;
        stream.mpSeekChunkData = nullptr;
        stream.mSeekDecoderParam = 0;
        stream.mbReset = true;
    }
}

// ---- The service timer ------------------------------------------------------------------------

void SndPlayer1::GiveBackUsedChunks()
{
    // Frees entries in ring order and stops at the first that is not used up. The loop ends even
    // when the whole ring is used up, because each visited entry turns free.
    while (maChunks[mChunkRelease].mState == CHUNK_USED_UP) {
        ChunkRingEntry& entry = maChunks[mChunkRelease];
        entry.mState = CHUNK_FREE;
        if (entry.mpChunk) {
            mpStreams[entry.mSlot].mBytesHeld -= int32_t(entry.mpChunk->muSize);
            // While RemoveAllRequests runs, entries are cleared but their chunks are not handed
            // back one by one. The loss of a stream takes that path as well.
            if (!mbChunkReleaseSuspended)
                entry.mpStream->ReleaseChunk(entry.mpChunk);
            entry.mpChunk = nullptr;
        }
        mChunkRelease = uint8_t((mChunkRelease + 1) % K_CHUNK_RING);
    }
}

// Runs the player's housekeeping: gives back what the mix has used, removes finished requests,
// publishes the attributes and feeds decoders. Used chunks go first because the feeding below
// needs free ring entries. An expelled voice gets none of this.
void SndPlayer1::TimerCallback(void* user, float)
{
    SndPlayer1* player = static_cast<SndPlayer1*>(user);
    if (!player || player->mpVoice->mState == VOICESTATE_EXPELLED)
        return;
    player->GiveBackUsedChunks();
    // The mix only marks a request finished; its decoder, stream and name are released here.
    // RemoveRequest leaves the slot free, so the loop also ends when all requests had finished.
    while (player->mpRequests[player->mOldestIndex].mState == REQUEST_FINISHED) {
        player->RemoveRequest(player->mOldestIndex);
        player->mOldestIndex = uint8_t(player->NextSlot(player->mOldestIndex));
    }

    Param* attributes = player->mAttributes;
    const unsigned current = player->mCurrentIndex;
    const uint8_t currentState = player->mpRequests[current].mState;
    if (currentState == REQUEST_FREE || currentState == REQUEST_FINISHED) {
        // With nothing playing and no play command waiting, the current handle catches up with the
        // last one issued, so requests that were dropped or ended silently do not look as if they
        // were still to come.
        if (player->mPlayCounter == 0)
            player->mCurrentHandle = player->mHandleCounter;
        WriteParamOutput(attributes[ATTRIBUTE_GETCURRENTREQUEST], player->mCurrentHandle);
        attributes[ATTRIBUTE_GETSAMPLEPOSITION].mDouble = 0.0;
        attributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble = 0.0;
        return;
    }
    WriteParamOutput(attributes[ATTRIBUTE_GETCURRENTREQUEST], player->mCurrentHandle);
    // The counts are in samples: 96000 at 48000 Hz is published as 2.0 seconds.
    attributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble =
        double(player->mCurrentLength) / double(player->mCurrentSampleRate);
    attributes[ATTRIBUTE_GETSAMPLEPOSITION].mDouble =
        double(player->mCurrentPosition) / double(player->mCurrentSampleRate);

    unsigned slot = current;
    // A sample count of 0 marks a request that ended without sound but that the mix has not
    // stepped over yet. Feeding goes on with the next request that has something to play, and
    // gives up after one turn round the ring.
    while (player->mpRequests[slot].mSampleCount == 0) {
        slot = player->NextSlot(slot);
        const uint8_t state = player->mpRequests[slot].mState;
        if (slot == current || state == REQUEST_FREE || state == REQUEST_FINISHED)
            return;
    }

    int32_t count = 0;
    // Feeds chunk after chunk, and moves on to the next request as soon as one is fully fed. The
    // next sound is thus decodable before the present one ends, which lets them follow without a
    // gap. It stops when the chunk ring is full, when data is missing or when enough samples were
    // fed.
    for (;;) {
        Request& request = player->mpRequests[slot];
        RequestStream& stream = player->mpStreams[slot];
        if (request.mState == REQUEST_FREE || request.mState == REQUEST_FINISHED ||
            request.mSampleCount == 0 || player->maChunks[player->mChunkWrite].mState != CHUNK_FREE)
            break;
        if (stream.mpSlot) {
            // The voice's priority can change while it plays, so the stream slot gets the present
            // value on each pass.
            stream.mpSlot->mPriority = player->mpVoice->mPriority;
            player->QueuePendingPasses(slot);
        }
        if (request.mState == REQUEST_QUEUED) {
            // A request that cannot start holds up those behind it. Starting a later one first
            // would put its chunks ahead in the ring and break the play order.
            if (!player->StartRequest(slot, count))
                break;
            request.mState = REQUEST_STARTED;
        }
        if (request.mState == REQUEST_STARTED) {
            // StartRequest has just used an entry, so the ring may have become full since the test
            // at the top. SubmitChunk does not look for itself.
            if (player->maChunks[player->mChunkWrite].mState != CHUNK_FREE)
                break;
            bool ok = true;
            // Chunks are fed whole, so this is met when one ends exactly at the loop start: with
            // chunks of 1000 samples and loop start 3000, after the third. A loop start of 0 is
            // not met on the first pass, since StartRequest has already fed a chunk.
            // HandleSampleEnd makes up for that.
            if (stream.mSamplesFed == request.mLoopStart) {
                ok = player->HandleLoopStart(slot, count);
            } else if (stream.mSamplesFed != request.mSampleCount) {
                // This serves assets in memory too, because GetNextChunk falls back to the memory
                // cursor when the request has no stream.
                ok = player->StreamNextChunk(slot, count, false, false);
            } else {
                bool ended = false;
                ok = player->HandleSampleEnd(slot, count, &ended);
                if (ok && ended)
                    request.mState = REQUEST_FED;
            }
            // Either data is not there yet and the next pass tries again, or EndData has shortened
            // the request and the next pass finds its end.
            if (!ok)
                break;
        }
        if (request.mState == REQUEST_FED) {
            slot = player->NextSlot(slot);
            if (slot == current)
                break;
            continue;
        }
        // Limits the work of one pass. The test comes after a chunk was fed, so the last chunk may
        // go over the limit.
        if (count > K_FEED_SAMPLES_PER_PASS)
            break;
    }
}

// Makes a queued request playable: reads the header from the stream if it is still unknown,
// creates the decoder and feeds the first chunk. False leaves the request queued; it is tried
// again, unless its sample count became 0, in which case the mix steps over it.
bool SndPlayer1::StartRequest(unsigned slot, int32_t& count)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    if (stream.mStorageType == SNDSTORAGE_STREAMED && stream.mFormatVersion == 1 && request.mChannels == 0) {
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        Stream::ChunkInfo* chunk = nullptr;
        const ChunkResult found = GetNextChunk(slot, true, &data, &size, &chunk);
        if (found != CHUNK_FOUND) {
            if (found == CHUNK_BAD || StreamExhausted(slot))
                request.mSampleCount = 0; // the file ended (or failed) before its header
            return false;
        }
        // The header is unpacked before its chunk is released, since the bytes belong to the
        // stream after that. A data chunk arriving first also fails this test.
        const bool header = data[0] == K_SND_HEADER_CHUNK && UnpackHeader(slot, data, size);
        if (chunk)
            stream.mpStream->ReleaseChunk(chunk);
        if (!header) {
            request.mSampleCount = 0; // finished silently
            return false;
        }
        // Only now is it known that the file loops. The passes use the name PlayHandler copied for
        // this case.
        if (request.mLoopStart >= 0) {
            stream.mPendingPasses = 2;
            QueuePendingPasses(slot);
        }
    }

    DecoderRegistry* registry = mpSystem->GetDecoderRegistry();
    const uint32_t id = SndPlayerDecoderIndexToGuid(stream.mCodecIndex);
    DecoderDesc* desc = registry && id ? registry->FindDecoder(id) : nullptr;
    Decoder* decoder =
        desc ? DecoderRegistry::DecoderFactory(desc, request.mChannels, K_DECODER_RING, mpSystem) : nullptr;
    if (!decoder)
        return false; // stays queued; tried again next frame
    decoder->mpOwner = this;
    request.mpDecoder = decoder;
    request.mDecoderSize = decoder->mAllocationSize;

    // The decoder gets start values only if the seek left something to skip, to warm up or to
    // count from.
    const bool useStart = request.mSeekChunkStart != 0 || request.mStartOffset != 0 || stream.mPreroll != 0;
    bool ok = false;
    if (stream.mStorageType == SNDSTORAGE_RESIDENT || stream.mStorageType == SNDSTORAGE_GIGASTREAM) {
        const uint8_t* data = stream.mpData;
        // Without data, or with data lying past the end of the memory, nothing is available and
        // the request ends silently through EndData.
        const size_t available = data && stream.mpMemoryEnd > data ? size_t(stream.mpMemoryEnd - data) : 0;
        const size_t offset = size_t(stream.mSeekByteOffset);
        SndChunk chunk;
        ok = offset < available &&
             SndReadChunk(data + offset, available - offset, stream.mFormatVersion, &chunk) &&
             chunk.mType == 'D' &&
             SubmitChunk(chunk.mpChunk, chunk.mSize, nullptr, slot, count, stream.mbReset, useStart);
        // The cursor moves past the first chunk only once the decoder has it; later reads from
        // memory go on from there.
        if (ok)
            stream.mpMemoryCursor = chunk.mpChunk + chunk.mSize;
        else
            EndData(slot);
    } else {
        ok = StreamNextChunk(slot, count, stream.mbReset, useStart);
    }
    // A request left queued keeps no decoder, because the next attempt creates a new one and would
    // lose the old pointer.
    if (!ok)
        ReleaseRequestDecoder(slot);
    return ok;
}

void SndPlayer1::ReleaseRequestDecoder(unsigned slot)
{
    Request& request = mpRequests[slot];
    if (request.mpDecoder)
        ReleaseDecoder(request.mpDecoder);
    request.mpDecoder = nullptr;
}

// Finds the next chunk worth handing on, from the stream or from memory. CHUNK_NONE means that
// nothing has arrived yet, CHUNK_BAD that the data is damaged or over. A found stream chunk
// belongs to the caller, who has to release it or enter it in the chunk ring; for memory the chunk
// info stays null.
SndPlayer1::ChunkResult SndPlayer1::GetNextChunk(unsigned slot, bool fromStream, const uint8_t** data,
                                                 uint32_t* size, Stream::ChunkInfo** chunkInfo)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    *chunkInfo = nullptr;
    for (int skipped = 0; skipped <= K_MAX_SKIPPED_CHUNKS; ++skipped) {
        SndChunk chunk;
        Stream::ChunkInfo* info = nullptr;
        if (fromStream && stream.mpStream) {
            info = stream.mpStream->GetChunk();
            if (!info)
                info = WaitForChunkOnSteppedClock(stream.mpStream);
            if (!info)
                return CHUNK_NONE;
            const uint8_t* bytes = static_cast<const uint8_t*>(info->mpData);
            // An 'H' chunk read as version 1 whatever the asset's framing (only version-1 files
            // carry one).
            const unsigned version =
                bytes[0] == K_SND_HEADER_CHUNK && info->muSize >= 4 ? 1 : stream.mFormatVersion;
            if (!SndReadChunk(bytes, info->muSize, version, &chunk)) {
                stream.mpStream->ReleaseChunk(info);
                return CHUNK_BAD;
            }
        } else {
            const uint8_t* cursor = stream.mpMemoryCursor;
            const size_t available =
                cursor && stream.mpMemoryEnd > cursor ? size_t(stream.mpMemoryEnd - cursor) : 0;
            if (!SndReadChunk(cursor, available, stream.mFormatVersion, &chunk))
                return CHUNK_BAD;
            // In memory an end chunk sends the cursor back to the loop chunk, while other chunks
            // move it on by their size.
            stream.mpMemoryCursor = chunk.mType == 'E' ? stream.mpLoopChunk : cursor + chunk.mSize;
        }
        // End and unknown-content chunks, a header already unpacked and data without samples are
        // passed over. A sample count above 2147483647 turns negative in the cast and is passed
        // over as well.
        const bool skip = chunk.mType == 'E' || chunk.mType == 'U' ||
                          (chunk.mType == 'H' && request.mChannels != 0) ||
                          (chunk.mType == 'D' && int32_t(chunk.mSamples) <= 0);
        if (!skip) {
            *data = chunk.mpChunk;
            *size = chunk.mSize;
            *chunkInfo = info;
            return CHUNK_FOUND;
        }
        // A skipped chunk goes straight back to the stream, as nobody else will hold its pointer.
        if (info)
            stream.mpStream->ReleaseChunk(info);
    }
    // Reached after 65 skipped chunks in a row, counting from 0 up to and including the limit.
    return CHUNK_BAD;
}

bool SndPlayer1::StreamNextChunk(unsigned slot, int32_t& count, bool reset, bool useStart)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    Stream* file = stream.mpStream;
    // Tested only while the request is queued: a file request that the stream no longer knows
    // before a first chunk was fed never opened.
    if (request.mState == REQUEST_QUEUED && stream.mFirstFileRequest != 0 && file &&
        file->GetRequestState(stream.mFirstFileRequest) == Stream::kRequestNone) {
        request.mSampleCount = 0; // the file could not be opened
        return false;
    }
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    Stream::ChunkInfo* chunk = nullptr;
    const ChunkResult found = GetNextChunk(slot, true, &data, &size, &chunk);
    if (found == CHUNK_BAD) {
        EndData(slot);
        return false;
    }
    if (found == CHUNK_NONE) {
        // A stream gone idle with nothing left will bring nothing more: the sample ends where its
        // data ended instead of waiting for ever.
        if (StreamExhausted(slot))
            EndData(slot);
        return false;
    }
    // Counted before the hand-over and taken back if that fails. On success GiveBackUsedChunks
    // takes the bytes off once the mix has used the chunk.
    if (chunk)
        stream.mBytesHeld += int32_t(size);
    if (!SubmitChunk(data, size, chunk, slot, count, reset, useStart)) {
        if (chunk) {
            stream.mBytesHeld -= int32_t(size);
            file->ReleaseChunk(chunk);
        }
        return false;
    }
    return true;
}

bool SndPlayer1::MemoryNextChunk(unsigned slot, int32_t& count, bool reset, bool useStart)
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    Stream::ChunkInfo* chunk = nullptr;
    // Memory has no "not yet": if no chunk is found here, none will come, so the data ends at what
    // was fed.
    if (GetNextChunk(slot, false, &data, &size, &chunk) != CHUNK_FOUND) {
        EndData(slot);
        return false;
    }
    return SubmitChunk(data, size, nullptr, slot, count, reset, useStart);
}

// Hands one data chunk to the decoder and enters it at mChunkWrite. The caller must have seen that
// this entry is free, as TimerCallback does before each chunk. On false no entry was taken, and
// the caller still owns the stream chunk.
bool SndPlayer1::SubmitChunk(const uint8_t* data, uint32_t size, Stream::ChunkInfo* streamChunk,
                             unsigned slot, int32_t& count, bool reset, bool useStart)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    SndChunk chunk;
    if (!SndReadChunk(data, size, stream.mFormatVersion, &chunk) || chunk.mType != 'D' ||
        !request.mpDecoder) {
        EndData(slot);
        return false;
    }
    // A chunk never feeds beyond the header's sample count, so the count is always met exactly.
    const int32_t samples =
        int32_t(std::min<int64_t>(chunk.mSamples, int64_t(request.mSampleCount) - stream.mSamplesFed));
    if (samples <= 0) {
        EndData(slot);
        return false;
    }
    ChunkRingEntry& entry = maChunks[mChunkWrite];
    mChunkWrite = uint8_t((mChunkWrite + 1) % K_CHUNK_RING);
    entry.mState = CHUNK_IN_USE;
    entry.mSlot = uint8_t(slot);
    entry.mpChunk = streamChunk;
    // Memory chunks enter the ring without a stream or chunk pointer, and GiveBackUsedChunks then
    // has nothing to release for them.
    entry.mpStream = streamChunk ? stream.mpStream : nullptr;

    DecoderFeed feed;
    feed.mData = reinterpret_cast<uintptr_t>(chunk.Data());
    feed.mSamples = samples;
    feed.mBytes = int32_t(chunk.DataBytes());
    // A reset tells the decoder that this chunk does not follow on from the last one, as at the
    // first chunk or at a loop start.
    feed.mbContinues = !reset;
    if (useStart) {
        feed.mStartParam2 = reinterpret_cast<uintptr_t>(stream.mpSeekChunkData);
        feed.mStartOffset = request.mStartOffset;
        feed.mStartParam3 = stream.mSeekDecoderParam;
    }
    // The index ties the ring entry to the decoder's own feed entry, from which EntrySamplesLeft
    // later reads how much is unplayed.
    const int index = FeedDecoder(request.mpDecoder, feed);
    entry.mFeedEntry = uint8_t(index < 0 ? 0 : index);
    count += samples;
    stream.mSamplesFed += samples;
    return true;
}

// Ends a request where its data ended. Of 10000 declared samples with 6000 fed, the count becomes
// 6000 and looping is turned off, so the next feeding pass sees count and fed samples agree and
// marks the request fed.
void SndPlayer1::EndData(unsigned slot)
{
    Request& request = mpRequests[slot];
    // A request that never started has nothing to play: it finishes silently.
    request.mSampleCount =
        request.mState == REQUEST_QUEUED ? 0 : std::min(request.mSampleCount, mpStreams[slot].mSamplesFed);
    request.mLoopStart = -1;
}

bool SndPlayer1::StreamExhausted(unsigned slot) const
{
    const RequestStream& stream = mpStreams[slot];
    Stream* file = stream.mpStream;
    // All the conditions are needed: a pass still owed will bring more data, and an idle stream
    // may hold chunks not yet taken.
    return file && stream.mPendingPasses == 0 && file->GetState() == Stream::kStateIdle &&
           file->Gettable() == 0;
}

// Called when feeding stands at the loop start. Both paths reset the decoder, so the loop's first
// chunk is decoded the same way on the first pass as on later ones, which HandleSampleEnd also
// begins with a reset.
bool SndPlayer1::HandleLoopStart(unsigned slot, int32_t& count)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    if (stream.mStorageType == SNDSTORAGE_STREAMED ||
        (stream.mStorageType == SNDSTORAGE_GIGASTREAM && request.mLoopStart >= stream.mResidentSampleCount))
        return StreamNextChunk(slot, count, true, false);
    // Remembers where the loop begins in memory; HandleSampleEnd sets the cursor back to this
    // chunk.
    stream.mpLoopChunk = stream.mpMemoryCursor;
    return MemoryNextChunk(slot, count, true, false);
}

// Called when all samples have been fed. Without a loop it reports the end; with one it goes back
// to the loop start and feeds the first chunk from there, out of the file or out of memory
// depending on where the loop start lies.
bool SndPlayer1::HandleSampleEnd(unsigned slot, int32_t& count, bool* ended)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    *ended = false;
    if (request.mLoopStart < 0) {
        *ended = true;
        return true;
    }
    switch (stream.mStorageType) {
    case SNDSTORAGE_STREAMED:
        if (stream.mpStream && stream.mpLoopFileName) {
            ++stream.mPendingPasses;
            QueuePendingPasses(slot);
        }
        // Set before the read, so SubmitChunk measures what is left from the loop start. If the
        // chunk has not arrived, the next timer pass finds feeding at the loop start and retries
        // through HandleLoopStart, which does not queue another pass.
        stream.mSamplesFed = request.mLoopStart;
        return StreamNextChunk(slot, count, true, false);
    case SNDSTORAGE_RESIDENT:
        // Feeding never stops at a loop start of 0 on the first pass, so HandleLoopStart has not
        // recorded the chunk; it is the first one of the data.
        if (request.mLoopStart == 0)
            stream.mpLoopChunk = stream.mpData;
        stream.mSamplesFed = request.mLoopStart;
        stream.mpMemoryCursor = stream.mpLoopChunk;
        return MemoryNextChunk(slot, count, true, false);
    default: {
        stream.mSamplesFed = request.mLoopStart;
        bool ok = true;
        // A gigastream may loop back into its part in memory or into its file part. Only one of
        // the two reads below runs for a given loop start, so one call takes at most one ring
        // entry.
        if (request.mLoopStart < stream.mResidentSampleCount) {
            if (request.mLoopStart == 0)
                stream.mpLoopChunk = stream.mpData;
            stream.mpMemoryCursor = stream.mpLoopChunk;
            ok = MemoryNextChunk(slot, count, true, false);
        }
        // The file portion is needed again on each pass, also when the loop itself begins in
        // memory.
        if (ok && stream.mResidentSampleCount < request.mSampleCount && stream.mpStream &&
            stream.mpLoopFileName) {
            ++stream.mPendingPasses;
            QueuePendingPasses(slot);
        }
        if (ok && request.mLoopStart >= stream.mResidentSampleCount)
            ok = StreamNextChunk(slot, count, true, false);
        return ok;
    }
    }
}

// ---- Removing requests ------------------------------------------------------------------------

void SndPlayer1::RemoveRequest(unsigned slot)
{
    Request& request = mpRequests[slot];
    RequestStream& stream = mpStreams[slot];
    // The decoder goes first, because its feeds point into the chunks that are given back below.
    ReleaseRequestDecoder(slot);
    unsigned index = mChunkDecode;
    // Requests are removed oldest first, so entries of this slot that are still unplayed lie
    // together at the decode position. The walk stops at the first entry of another request.
    for (int n = 0;
         n < K_CHUNK_RING && maChunks[index].mState == CHUNK_IN_USE && maChunks[index].mSlot == slot; ++n) {
        maChunks[index].mState = CHUNK_USED_UP;
        index = (index + 1) % K_CHUNK_RING;
    }
    mChunkDecode = uint8_t(index);
    // The chunks return to the stream while the request still has it; the stream slot itself goes
    // back to the pool just after.
    GiveBackUsedChunks();
    if (stream.mpSlot)
        stream.mpPool->GiveBack(stream.mpSlot);
    stream.mpSlot = nullptr;
    stream.mpStream = nullptr;
    if (stream.mpLoopFileName)
        mpSystem->mpAllocator->Free(stream.mpLoopFileName, 0);
    stream.mpLoopFileName = nullptr;
    request.mState = REQUEST_FREE;
    // The last act of a request may be to end its voice, but not while the player is itself being
    // released or when the voice is no longer active.
    if (stream.mExpelMode == EXPELMODE_DIE && !mbReleasing && mpVoice && mpVoice->mState == VOICESTATE_ACTIVE)
        mpVoice->StartExpelling();
}

// Clears the player for a stop, a lost stream or its release. Requests go oldest first, then both
// rings and all positions start again from 0. The write and oldest positions must agree, or the
// next request would land in a slot that is not the next one played.
void SndPlayer1::RemoveAllRequests()
{
    mbChunkReleaseSuspended = true;
    for (int n = 0; n < mRequestCount && mpRequests[mOldestIndex].mState != REQUEST_FREE; ++n) {
        RemoveRequest(mOldestIndex);
        mOldestIndex = uint8_t(NextSlot(mOldestIndex));
    }
    // Whatever entries are left belong to no request any more.
    for (ChunkRingEntry& entry : maChunks)
        entry = ChunkRingEntry();
    mbChunkReleaseSuspended = false;
    mWriteIndex = mOldestIndex = mCurrentIndex = 0;
    mCurrentPosition = 0;
    mCurrentLength = 0;
    mChunkWrite = mChunkDecode = mChunkRelease = 0;
    // Process uses this count to fade from the last output values, and drops it if nothing had
    // sounded.
    mFadeFramesLeft = K_FADE_FRAMES;
}

void SndPlayer1::StreamLostCallback(void* user)
{
    // One lost stream ends every request of the player, not just the one that used it.
    static_cast<SndPlayer1*>(user)->RemoveAllRequests();
}

// ---- The mix ----------------------------------------------------------------------------------

int SndPlayer1::PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
{
    static_cast<SndPlayer1*>(plugIn)->mFramesWanted = uint16_t(std::clamp(frames, 0, K_MIX_FRAMES));
    return 0;
}

// Publishes a request's handle, rate and length once the mix has moved on to it; one that has not
// started leaves the old values. With mbOutput cleared, a stop before the new request has sounded
// makes no fade.
void SndPlayer1::MakeCurrent(unsigned slot)
{
    const Request& request = mpRequests[slot];
    if (request.mState == REQUEST_STARTED || request.mState == REQUEST_FED) {
        mCurrentHandle = request.mHandle;
        mCurrentSampleRate = request.mSampleRate;
        mCurrentLength = request.mSampleCount;
    }
    mbOutput = false;
}

// Needs mpCurrentDecoder to be the decoder that was fed this entry. In the feed being consumed,
// 1000 samples with 256 played leave 744; a feed not yet begun counts all but its start offset.
int32_t SndPlayer1::EntrySamplesLeft(const ChunkRingEntry& entry) const
{
    const Decoder* decoder = mpCurrentDecoder;
    const DecoderFeedEntry& feed = decoder->Ring()[entry.mFeedEntry];
    const int32_t done =
        entry.mFeedEntry == decoder->mConsumeCursor ? decoder->mConsumePosition : feed.mStartOffset;
    return std::max(feed.mSamples - done, 0);
}

void SndPlayer1::Declick(Mixer* mixer)
{
    PlayFade(mixer, mNumOutputChannels, mpLastValues, mConfiguredChannels, &mFadeFramesLeft, mFramesWanted,
             mOutputSampleRate);
    // With the fade over, the next call of Process goes on to the requests again.
    if (mFadeFramesLeft == 0)
        mbOutput = false;
}

// Plays at most one piece of one chunk per call. The loop body runs once; it exists so that a
// break reaches the common end, which gives the scratch memory back and states the format. The
// return value is 1 for frames, silence, a fade or a new format, and 0 if there was nothing to
// play.
int SndPlayer1::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    SndPlayer1* player = static_cast<SndPlayer1*>(plugIn);
    const int wanted = player->mFramesWanted;
    if (player->mFadeFramesLeft > 0 && player->mbOutput) {
        player->Declick(mixer);
        return 1;
    }
    player->mFadeFramesLeft = 0;
    mixer->mFrames = 0;
    player->mpCurrentDecoder = nullptr;
    uint8_t* scratchTop = mixer->mpScratchTop;
    int produced = 0;

    do {
        Request* request = &player->mpRequests[player->mCurrentIndex];
        if (request->mState == REQUEST_FREE || request->mState == REQUEST_FINISHED)
            break;
        bool idle = false;
        // Steps over requests that ended without sound and marks them for the timer to remove. The
        // count stops the search after one turn when every slot is empty of samples.
        for (int n = 0; request->mSampleCount == 0 && n < player->mRequestCount; ++n) {
            request->mState = REQUEST_FINISHED;
            player->mCurrentIndex = uint8_t(player->NextSlot(player->mCurrentIndex));
            player->mCurrentPosition = 0;
            player->mCurrentLength = 0;
            request = &player->mpRequests[player->mCurrentIndex];
            player->MakeCurrent(player->mCurrentIndex);
            if (request->mState == REQUEST_FREE || request->mState == REQUEST_FINISHED) {
                idle = true;
                break;
            }
        }
        // A queued request has no decoder yet, so the mix waits for the timer to start it.
        if (idle || request->mSampleCount == 0 || request->mState == REQUEST_QUEUED)
            break;

        if (request->mSampleRate != player->mOutputSampleRate ||
            request->mChannels != player->mNumOutputChannels) {
            // Announce the new format with no frames; the next pass plays in it.
            mixer->mFrames = 0;
            mixer->mChannels = request->mChannels;
            mixer->mContentSampleRate = request->mSampleRate;
            player->mOutputSampleRate = request->mSampleRate;
            player->mNumOutputChannels = request->mChannels;
            return 1;
        }

        unsigned index = player->mChunkDecode;
        bool starving = false;
        // Looks for the next entry that is not free. Meeting the write position first means that
        // the timer has entered nothing new, and the decode position is then set there so the next
        // chunk is found at once.
        for (int n = 0; player->maChunks[index].mState == CHUNK_FREE; ++n) {
            if (index == player->mChunkWrite || n >= K_CHUNK_RING) {
                starving = true;
                break;
            }
            index = (index + 1) % K_CHUNK_RING;
        }
        if (starving) {
            player->mChunkDecode = player->mChunkWrite;
            break;
        }
        player->mChunkDecode = uint8_t(index);
        // The decode position has come round to entries the timer has not given back yet, so no
        // unplayed chunk is left.
        if (player->maChunks[index].mState == CHUNK_USED_UP)
            break;

        const StartWait wait =
            WaitForStart(&request->mStartTime, mixer, request->mChannels, request->mSampleRate, wanted);
        if (wait != StartWait::kStarted) {
            // A position of 0 marks a request that has not sounded; the first decoded block
            // replaces it with the seek position.
            player->mCurrentPosition = 0;
            if (wait == StartWait::kSilence)
                return 1;
            break;
        }

        Decoder* decoder = request->mpDecoder;
        if (!decoder)
            break;
        mixer->TakeScratch(request->mDecoderSize);
        player->mpCurrentDecoder = decoder;
        int32_t left = player->EntrySamplesLeft(player->maChunks[index]);
        // A block does not cross a chunk's end: with 100 samples left and 256 frames wanted it
        // holds 100, and the next call goes on with the next chunk.
        produced = DecoderBaseModule::DecodeImpl(decoder, mixer->mpSpareBuffer, std::min(left, wanted));
        if (produced >= 1) {
            player->mbOutput = true;
            // mpLastValues has room for the configured channels only, while the request may have
            // more. The values are read before the buffers are swapped, since the decoded block is
            // in the spare one until then.
            const unsigned channels = std::min<unsigned>(player->mConfiguredChannels, request->mChannels);
            for (unsigned c = 0; c < channels; ++c)
                player->mpLastValues[c] = mixer->mpSpareBuffer->Channel(c)[produced - 1];
        }
        mixer->SwapBuffers();
        mixer->mFrames = produced;
        mixer->mChannels = request->mChannels;
        mixer->mContentSampleRate = request->mSampleRate;
        player->mCurrentHandle = request->mHandle;
        // A loop back to 0 also meets this test. PlayHandler drops the seek of a request it knows
        // to loop, so both terms are then 0.
        if (player->mCurrentPosition == 0)
            player->mCurrentPosition = request->mSeekChunkStart + request->mStartOffset;
        player->mCurrentPosition += produced;
        player->mCurrentSampleRate = request->mSampleRate;
        player->mCurrentLength = request->mSampleCount;

        if (player->mCurrentPosition >= request->mSampleCount) {
            if (request->mLoopStart < 0) {
                request->mState = REQUEST_FINISHED;
                // The finished decoder's scratch is given back before the next decoder takes its
                // own.
                mixer->GiveBackScratch(scratchTop);
                player->mCurrentIndex = uint8_t(player->NextSlot(player->mCurrentIndex));
                player->mCurrentPosition = 0;
                player->mCurrentLength = 0;
                player->MakeCurrent(player->mCurrentIndex);
                const Request& next = player->mpRequests[player->mCurrentIndex];
                player->mpCurrentDecoder = nullptr;
                // The ring's next entry may already belong to the next request. Its decoder
                // becomes the current one here so that EntrySamplesLeft reads the right feed
                // below.
                if (next.mpDecoder && (next.mState == REQUEST_STARTED || next.mState == REQUEST_FED)) {
                    mixer->TakeScratch(next.mDecoderSize);
                    player->mpCurrentDecoder = next.mpDecoder;
                }
            } else {
                // Chunks are trimmed to the sample count, so there is no overshoot to carry over:
                // with 5000 samples and loop start 1000 the position goes from 5000 to 1000.
                player->mCurrentPosition = request->mLoopStart;
            }
        }
        left -= produced;
        // Marks the chunk used up and moves on. The loop repeats for a following entry that has
        // nothing left to play, so the decode position does not rest on an empty chunk.
        while (left == 0) {
            player->maChunks[player->mChunkDecode].mState = CHUNK_USED_UP;
            player->mChunkDecode = uint8_t((player->mChunkDecode + 1) % K_CHUNK_RING);
            const ChunkRingEntry& next = player->maChunks[player->mChunkDecode];
            if (next.mState != CHUNK_IN_USE)
                break;
            if (player->mpCurrentDecoder)
                left = player->EntrySamplesLeft(next);
        }
    } while (false);

    mixer->GiveBackScratch(scratchTop);
    // The pointer is valid only during a mix, because the timer may release the decoder
    // afterwards.
    player->mpCurrentDecoder = nullptr;
    mixer->mChannels = player->mNumOutputChannels;
    mixer->mContentSampleRate = player->mOutputSampleRate;
    return produced > 0 || wanted == 0 ? 1 : 0;
}

} // namespace Vy::Audio::Core
