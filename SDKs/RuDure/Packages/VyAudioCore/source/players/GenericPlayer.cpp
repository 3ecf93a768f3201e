/*
 * Plays a queue of sound files, streamed or in memory, by cutting them into encoded pieces,
 * decoding these and mixing the result. Play, stop and start-time changes travel as queued
 * commands; the service timer then feeds the pieces of one request at a time to its decoder, and
 * Process decodes them in the same order. Timer and mix share the chunk ring, whose entries
 * normally go from free to in use to used up and back to free behind the write, decode and release
 * cursors. Request slots circulate likewise, the oldest being removed first.
 */
#include "players/GenericPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "PlayerMix.h"
#include "PlayerParams.h"
#include "QxMalloc/ICoreAllocator.h"
#include "RequestHandles.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyAudioCore/players/StreamPool.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {

using qm::core::filesys::Stream;

// The player's block outside the instance: the ring's stream chunks, the control fields, then the
// request stream records, the readers and their work buffers, each part 16-byte aligned.
struct GenericPlayer::ExternalBlock {
    // Set only for pieces that came from a stream. A piece of a file in memory leaves its entry
    // null, so nothing is handed back for it.
    Stream::ChunkInfo* mapChunks[K_CHUNK_RING] = {};
    RequestStream* mpStreams = nullptr;
    FormatReader* mpReaders = nullptr;
    TimerHandle mTimer;
    RequestHandleCounter mHandles;
    int32_t mPending = 0; // play commands queued and not yet handled
    // Lowered by the caller as soon as a play command is queued and raised when a request is
    // removed. Several plays in a row therefore cannot claim more slots than there are before
    // their handlers have run.
    int32_t mFreeSlots = 0;
    int32_t mFeedingCount = 0; // requests whose data is still being read
    // The three indices walk the request slots in the same direction: data is read for the feeding
    // index, new requests enter at the write index and removal starts at the oldest index. The
    // slot being played is mCurrentIndex, in the player itself.
    uint8_t mFeedingIndex = 0;
    uint8_t mWriteIndex = 0;
    uint8_t mOldestIndex = 0;
    bool mbTimerRegistered = false;
};

namespace {

constexpr double K_GENERIC_PLAYER_HUGE = 2251799813685248.0; // 2^51
// This is 2^22. A float holds whole numbers exactly up to 2^24, so whole handle numbers in this
// range are not rounded.
constexpr double K_GENERIC_PLAYER_HANDLE_MAX = 4194304.0;

const ChannelMap kGenericPlayerChannelMaps[] = {{0, -2}, {-1, -1}};

const EnumMemberDesc kGenericPlayerExpelModeMembers[] = {
    {"EXPELMODE_LIVE", "Live", "The voice stays when the request ends.", GenericPlayer::EXPELMODE_LIVE},
    {"EXPELMODE_DIE", "Die", "The voice is expelled when the request ends.", GenericPlayer::EXPELMODE_DIE},
};

constexpr uint32_t kGenericPlayerHandle = ParamFlags(PARAMTYPE_FLOAT);

// The rows are positional: one constructor parameter, three attributes, then the parameters of
// events 0, 2, 3 and 4, event 1 having none. That makes 1 + 3 + 8 + 0 + 2 + 3 + 2 = 19 rows. The
// tool-side table below lists the same 19 in the same order, so a row added to one needs its
// counterpart in the other.
ParameterDescRunTime sGenericPlayerParameters[] = {
    {ParamFlags(PARAMTYPE_INT), Param::Double(1.0), 1.0, 255.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HANDLE_MAX,
     nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), -1.0, K_GENERIC_PLAYER_HUGE,
     nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), -1.0, K_GENERIC_PLAYER_HUGE,
     nullptr},
    // Event 0: play.
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HUGE,
     nullptr},
    {ParamFlags(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HANDLE_MAX,
     nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HUGE, nullptr},
    // Event 2: is request done.
    {kGenericPlayerHandle, Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    // Event 3: get request buffered.
    {kGenericPlayerHandle, Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_INT, PARAMUNIT_BYTES, true), Param::Double(0.0), 0.0, 2147483647.0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    // Event 4: modify start time.
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HUGE,
     nullptr},
    {kGenericPlayerHandle, Param::Double(0.0), 0.0, K_GENERIC_PLAYER_HANDLE_MAX, nullptr},
};

const ParameterDescToolSide kGenericPlayerParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXREQUESTS", "Max Requests", "Size of the request queue.", 1.0, 20.0, nullptr, 1},
    {"ATTRIBUTE_GETCURRENTREQUEST", "Current Request", "Handle of the playing request.", 0.0,
     K_GENERIC_PLAYER_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETSAMPLEPOSITION", "Sample Position", "Position; -1 when the rate is unknown.", -1.0,
     K_GENERIC_PLAYER_HUGE, nullptr, 1},
    {"ATTRIBUTE_GETSAMPLELENGTH", "Sample Length", "Length; -1 when unknown.", -1.0, K_GENERIC_PLAYER_HUGE,
     nullptr, 1},
    {"PLAYPARAM_STARTTIME", "Start Time", "Absolute start time; 0 plays at once.", 0.0, K_GENERIC_PLAYER_HUGE,
     nullptr, 1},
    {"PLAYPARAM_STREAMFILEPATH", "Stream Path", "File to stream; copied.", 0.0, 0.0, nullptr, 1},
    {"PLAYPARAM_RAMDATA", "Sample", "The file loaded in memory.", 0.0, 0.0, nullptr, 1},
    {"PLAYPARAM_ASSETSIZE", "Size", "Byte size of the file in memory.", 0.0, 4294967295.0, nullptr, 1},
    {"PLAYPARAM_STREAMPOOLGUID", "StreamPool ID", "Id of the stream pool.", 0.0, 4294967295.0, nullptr, 1},
    {"PLAYPARAM_EXPELMODE", "Expel Mode", "What happens to the voice when the request ends.", 0.0, 1.0,
     &GenericPlayer::sExpelModeEnumDesc, 1},
    {"PLAYPARAM_REQUESTHANDLE", "Request Handle", "Handle of the new request.", 0.0,
     K_GENERIC_PLAYER_HANDLE_MAX, nullptr, 0},
    {"PLAYPARAM_STREAMFILEOFFSET", "Stream File Offset", "Byte offset of the file's data inside the file.",
     0.0, K_GENERIC_PLAYER_HUGE, nullptr, 1},
    {"ISREQUESTDONEPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_GENERIC_PLAYER_HANDLE_MAX, nullptr,
     0},
    {"ISREQUESTDONEPARAM_ISREQUESTDONE", "Is Request Done", nullptr, 0.0, 1.0, nullptr, 1},
    {"GETREQUESTBUFFEREDPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_GENERIC_PLAYER_HANDLE_MAX,
     nullptr, 0},
    {"GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED", "Stream Bytes Buffered", nullptr, 0.0, 2147483647.0,
     nullptr, 1},
    {"GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED", "Is Fully Buffered", nullptr, 0.0, 1.0, nullptr, 1},
    {"MODIFYSTARTTIMEPARAM_STARTTIME", "New Start Time", nullptr, 0.0, K_GENERIC_PLAYER_HUGE, nullptr, 1},
    {"MODIFYSTARTTIMEPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_GENERIC_PLAYER_HANDLE_MAX,
     nullptr, 0},
};

// The counts follow the grouping of the parameter table. With four rows ahead of the events, play
// covers rows 4 to 11 and the done query rows 12 and 13, so a changed count must go with changed
// rows.
EventDescRunTime sGenericPlayerEvents[] = {
    {8, nullptr}, {0, nullptr}, {2, nullptr}, {3, nullptr}, {2, nullptr}};
const EventDescToolSide kGenericPlayerEventToolSide[] = {
    {"EVENT_PLAY", "PlayParam", "Play", "Queues a request.", 1},
    {"EVENT_STOP", nullptr, "Stop", "Stops every request, fading out over 16 frames.", 1},
    {"EVENT_ISREQUESTDONE", "IsRequestDoneParam", "Is Request Done", nullptr, 1},
    {"EVENT_GETREQUESTBUFFERED", "GetRequestBufferedParam", "Get Request Buffered", nullptr, 1},
    {"EVENT_MODIFYSTARTTIME", "ModifyStartTimeParam", "Modify Start Time", nullptr, 1},
};

const PlugInDescToolSide kGenericPlayerToolSide = {"Generic Player",
                                                   "Plays sound files of the registered formats."};
const PlugInModule kGenericPlayerModule = {nullptr, &GenericPlayer::PreProcess, &GenericPlayer::Process,
                                           nullptr};

int RequestCountOf(const Param* params)
{
    // The upper bound keeps the count within the uint8_t that stores it, and the lower one
    // guarantees a slot. GetSize and CreateInstance both go through here, so the reserved size and
    // the number of constructed requests agree.
    return params ? std::clamp<int32_t>(params[0].mInt, 1, 255) : 1;
}

// The parts of the external block for `requests` requests with work buffers of `bufferBytes`.
struct ExternalLayout {
    // Computes byte offsets from the start of the block, each rounded up to 16. A reader's two
    // work buffers lie next to each other: for 100 buffer bytes the stride is 112, so three
    // requests take 672 bytes and the second reader's pair starts 224 bytes into the buffer part.
    ExternalLayout(unsigned requests, uint32_t bufferBytes)
    {
        streams = RoundUp(uint32_t(sizeof(GenericPlayer::ExternalBlock)), 16);
        readers = RoundUp(streams + uint32_t(sizeof(GenericPlayer::RequestStream)) * requests, 16);
        buffers = RoundUp(readers + uint32_t(sizeof(FormatReader)) * requests, 16);
        bufferStride = RoundUp(bufferBytes, 16);
        total = buffers + 2 * bufferStride * requests;
    }
    uint32_t streams;
    uint32_t readers;
    uint32_t buffers;
    uint32_t bufferStride;
    uint32_t total;
};

} // namespace

const EnumDesc GenericPlayer::sExpelModeEnumDesc = {"ExpelMode", nullptr, 2, kGenericPlayerExpelModeMembers};

PlugInDescRunTime GenericPlayer::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc =
        MakePlugInDesc("GenericPlayer", &GenericPlayer::GetSize, &GenericPlayer::CreateInstance,
                       &kGenericPlayerModule, kGenericPlayerChannelMaps, sGenericPlayerParameters,
                       sGenericPlayerEvents, nullptr, "GeP0", PLUGINTYPE_INPUT_SOURCE, 1, 3, 5, 0);
    desc.mFlags[1] = 1; // a player
    return desc;
}();

const PlugInRegistration GenericPlayer::sRegistration = {&sPlugInDescRunTime,
                                                         &kGenericPlayerToolSide,
                                                         kGenericPlayerParameterToolSide,
                                                         kGenericPlayerEventToolSide,
                                                         nullptr,
                                                         true,
                                                         false};

uint32_t GenericPlayer::GetSize(const PlugInConfig1* config)
{
    const uint32_t channels = config ? config->mNumChannels : 0;
    const uint32_t requests = uint32_t(RequestCountOf(config ? config->mpParams : nullptr));
    // The sum must match the way CreateInstance walks the tail: the instance, one float per
    // channel, then the requests. Three channels need 12 bytes, rounded to 16, which keeps the
    // request array on an 8-byte step.
    return RoundUp(uint32_t(sizeof(GenericPlayer)), 8) + RoundUp(4 * channels, 8) +
           requests * uint32_t(sizeof(Request));
}

bool GenericPlayer::CreateInstance(PlugIn* instance, const Param* params)
{
    GenericPlayer* player = Initialize<GenericPlayer>(instance);
    player->InitializeAttributes(player->mAttributes);
    System* system = player->mpSystem;
    player->mpRegistry = GenericFormatRegistry::GetInstance(system);
    player->mRequestCount = uint8_t(RequestCountOf(params));
    // Remembered separately because mNumOutputChannels later follows the format of the playing
    // request. The configured count stays the size of mpLastValues and the limit for acceptable
    // files.
    player->mConfiguredChannels = player->mNumOutputChannels;
    player->mOutputSampleRate = system->mSampleRate;
    uint8_t* tail = reinterpret_cast<uint8_t*>(player) + RoundUp(uint32_t(sizeof(GenericPlayer)), 8);
    player->mpLastValues = reinterpret_cast<float*>(tail);
    player->mpRequests = reinterpret_cast<Request*>(tail + RoundUp(4u * player->mConfiguredChannels, 8));
    for (unsigned c = 0; c < player->mConfiguredChannels; ++c)
        player->mpLastValues[c] = 0.0f;
    for (unsigned i = 0; i < player->mRequestCount; ++i)
        new (&player->mpRequests[i]) Request();

    // The work space is sized once, from what the registry asks for at this moment; a format
    // registered afterwards does not enlarge it. Without a registry the size is 0 and the readers
    // find no format.
    const uint32_t bufferBytes = player->mpRegistry ? player->mpRegistry->mReaderBufferBytes : 0;
    const ExternalLayout layout(player->mRequestCount, bufferBytes);
    void* memory = system->mpAllocator->Alloc(layout.total, nullptr, 0, 16, 0);
    if (!memory)
        return false;
    std::memset(memory, 0, layout.total);
    uint8_t* bytes = static_cast<uint8_t*>(memory);
    ExternalBlock* block = new (memory) ExternalBlock();
    block->mpStreams = reinterpret_cast<RequestStream*>(bytes + layout.streams);
    block->mpReaders = reinterpret_cast<FormatReader*>(bytes + layout.readers);
    for (unsigned i = 0; i < player->mRequestCount; ++i) {
        new (&block->mpStreams[i]) RequestStream();
        FormatReader* reader = new (&block->mpReaders[i]) FormatReader();
        reader->mpRegistry = player->mpRegistry;
        reader->mBufferBytes = bufferBytes;
        reader->mpBufferA = bytes + layout.buffers + 2 * layout.bufferStride * i;
        reader->mpBufferB = reader->mpBufferA + layout.bufferStride;
    }
    block->mFreeSlots = player->mRequestCount;
    // Stored before the timer is added because both the timer callback and ReleaseEvent reach the
    // block through it. If adding fails, the release finds the block with mbTimerRegistered still
    // false and skips the timer removal.
    player->mpExternal = block;
    if (system->mTimerManager.AddTimer(&block->mTimer, &GenericPlayer::TimerCallback, player, "GenericPlayer",
                                       TIMERSTAGE_AFTER_COMMANDS, TIMERVISIBILITY_VISIBLE) != 0)
        return false; // the release frees the block
    block->mbTimerRegistered = true;
    player->mpTimer = &block->mTimer;
    player->mNumTimers = 1;
    return true;
}

void GenericPlayer::ReleaseEvent()
{
    ExternalBlock* block = mpExternal;
    if (!block)
        return;
    mbReleasing = true; // a voice being released is not expelled
    // Requests go first, since their decoders, chunks and streams are found through records inside
    // the block. The timer follows, because its handle lives in the block and its callback reads
    // it. Only then may the block be destroyed and freed.
    RemoveAllRequests();
    if (block->mbTimerRegistered) {
        mpTimer = nullptr;
        mNumTimers = 0;
        mpSystem->mTimerManager.RemoveTimer(&block->mTimer);
        block->mbTimerRegistered = false;
    }
    for (unsigned i = 0; i < mRequestCount; ++i) {
        block->mpReaders[i].~FormatReader();
        block->mpStreams[i].~RequestStream();
    }
    block->~ExternalBlock();
    mpSystem->mpAllocator->Free(block, 0);
    mpExternal = nullptr;
}

uint32_t GenericPlayer::GetSystemCpuTicksEvent() const
{
    return mpExternal ? uint32_t(mpExternal->mTimer.mTicks - mpExternal->mTimer.mAttributedTicks) : 0;
}

GenericPlayer::RequestStream* GenericPlayer::Streams() const
{
    return mpExternal ? mpExternal->mpStreams : nullptr;
}

FormatReader* GenericPlayer::Readers() const
{
    return mpExternal ? mpExternal->mpReaders : nullptr;
}

float GenericPlayer::LastIssuedHandle() const
{
    return mpExternal ? mpExternal->mHandles.Last() : 0.0f;
}

// ---- Caller's side -----------------------------------------------------------------------------

void GenericPlayer::EventEvent(unsigned index, Param* params)
{
    ExternalBlock* block = mpExternal;
    if (!block)
        return;
    System* system = mpSystem;
    const RequestHandleCounter& handles = block->mHandles;
    const float current = mAttributes[ATTRIBUTE_GETCURRENTREQUEST].GetFloat();
    // The queries are answered from the attributes as UpdateAttributes last wrote them. A length
    // of exactly 0 stands for nothing playing, whereas a length that is merely unknown reads -1.
    const bool nothingPlays = mAttributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble == 0.0;
    switch (index) {
    case EVENT_PLAY: {
        const float handle = block->mHandles.Issue();
        WriteParamOutput(params[PLAYPARAM_REQUESTHANDLE], handle);
        if (block->mFreeSlots <= 0)
            return; // the handle is issued, nothing else changes
        const char* path = params[PLAYPARAM_STREAMFILEPATH].GetType() == PARAMTYPE_STRING
                               ? params[PLAYPARAM_STREAMFILEPATH].mpString
                               : nullptr;
        const size_t pathLength = path ? std::strlen(path) : 0;
        // The path is copied into the tail of the command, so the caller's string is not needed
        // once the event returns. A path of 10 characters takes 11 bytes, with its terminator, in
        // place of the declared size of mPath.
        const size_t bytes = sizeof(GenericPlayCommand) - sizeof(GenericPlayCommand::mPath) + pathLength + 1;
        GenericPlayCommand* record =
            bytes <= UINT32_MAX / 2 ? static_cast<GenericPlayCommand*>(system->QueueCommand(uint32_t(bytes)))
                                    : nullptr;
        if (!record)
            return; // the command buffer is full: as with no free slot
        // Both counters move only once the command is certain to be queued. PlayHandler takes the
        // pending count down again, and the slot comes back when the request is removed; counting
        // earlier would lose a slot whenever the buffer is full.
        ++block->mPending;
        --block->mFreeSlots;
        new (record) GenericPlayCommand();
        record->mpHandler = &GenericPlayer::PlayHandler;
        record->mpPlayer = this;
        record->mStartTime = ReadParamDouble(params[PLAYPARAM_STARTTIME]);
        record->mFileOffset = ReadParamDouble(params[PLAYPARAM_STREAMFILEOFFSET]);
        // A parameter of another type counts as no memory, which sends the request down the
        // streaming path in PlayHandler.
        record->mpMemory = params[PLAYPARAM_RAMDATA].GetType() == PARAMTYPE_POINTER
                               ? params[PLAYPARAM_RAMDATA].mpPointer
                               : nullptr;
        record->mHandle = handle;
        record->mStreamPoolId = params[PLAYPARAM_STREAMPOOLGUID].mUnsigned;
        record->mAssetSize = FloatToUnsignedSaturated(ReadParamDouble(params[PLAYPARAM_ASSETSIZE]));
        // Play commands differ in length with their path, so the record carries its own length for
        // the handler to return. The fixed-size commands return their sizeof instead.
        record->mSize = CommandLength(uint32_t(bytes));
        record->mExpelMode =
            params[PLAYPARAM_EXPELMODE].mInt == EXPELMODE_DIE ? EXPELMODE_DIE : EXPELMODE_LIVE;
        char* text = record->Path();
        if (pathLength)
            std::memcpy(text, path, pathLength);
        text[pathLength] = '\0';
        return;
    }
    case EVENT_STOP: {
        ObjectCommand* record = system->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &GenericPlayer::StopHandler;
            record->mpObject = this;
        }
        return;
    }
    case EVENT_ISREQUESTDONE: {
        // Done when made before the current request, or when it is the current one and nothing
        // plays; in the order the handles were issued.
        const int64_t asked = handles.Sequence(ReadParamHandle(params[ISREQUESTDONEPARAM_REQUESTHANDLE]));
        const int64_t now = handles.Sequence(current);
        // With the current request fifth in sequence, the fourth is done, the sixth is not, and
        // the fifth is done only while nothing plays.
        const bool done = asked >= 1 && now >= 0 && (asked < now || (asked == now && nothingPlays));
        WriteParamOutput(params[ISREQUESTDONEPARAM_ISREQUESTDONE], done ? 1.0f : 0.0f);
        return;
    }
    case EVENT_GETREQUESTBUFFERED: {
        const float handle = ReadParamHandle(params[GETREQUESTBUFFEREDPARAM_REQUESTHANDLE]);
        const int64_t asked = handles.Sequence(handle);
        const int64_t now = handles.Sequence(current);
        int64_t bytes = 0;
        bool full = false;
        if (asked >= 1 && now >= 0 && (asked < now || (asked == now && nothingPlays))) {
            full = true;
        } else {
            for (int i = mRequestCount - 1; i >= 0; --i) {
                const Request& request = mpRequests[i];
                if (request.mHandle != handle || request.mState < REQUEST_DESCRIBED ||
                    request.mState > REQUEST_FED)
                    continue;
                // Counts the bytes held in the chunk ring plus those the stream has ready. A file
                // in memory has no stream and no chunks, so it reports 0 bytes and fully buffered.
                // A request that is still only queued is skipped by the test above and reports 0
                // and not full.
                const RequestStream& stream = block->mpStreams[i];
                bytes = stream.mBytesTaken;
                full = true;
                if (stream.mpStream) {
                    bytes += stream.mpStream->Gettable(stream.mFirstFileRequest);
                    const int requestState = stream.mpStream->GetRequestState(stream.mFirstFileRequest);
                    const int state = stream.mpStream->GetState();
                    full = requestState == Stream::kRequestFinished ||
                           requestState == Stream::kRequestCancelled || state == Stream::kStateIdle ||
                           state == Stream::kStateStalled;
                }
                break;
            }
        }
        const int32_t clamped = int32_t(std::clamp<int64_t>(bytes, 0, INT32_MAX));
        Param& out = params[GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED];
        // An integer output is written directly, because a float cannot hold every count above
        // 2^24: 16777217 would come out as 16777216.
        if (out.GetType() == PARAMTYPE_INT)
            out.mInt = clamped;
        else
            WriteParamOutput(out, float(clamped));
        WriteParamOutput(params[GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED], full ? 1.0f : 0.0f);
        return;
    }
    case EVENT_MODIFYSTARTTIME: {
        GenericModifyStartTimeCommand* record = system->QueueCommand<GenericModifyStartTimeCommand>();
        if (record) {
            record->mpHandler = &GenericPlayer::ModifyStartTimeHandler;
            record->mpPlayer = this;
            record->mStartTime = ReadParamDouble(params[MODIFYSTARTTIMEPARAM_STARTTIME]);
            record->mHandle = ReadParamHandle(params[MODIFYSTARTTIMEPARAM_REQUESTHANDLE]);
        }
        return;
    }
    default:
        return;
    }
}

// ---- Command handlers --------------------------------------------------------------------------

uint32_t GenericPlayer::PlayHandler(const Command* command)
{
    const GenericPlayCommand* record = static_cast<const GenericPlayCommand*>(command);
    GenericPlayer* player = record->mpPlayer;
    ExternalBlock* block = player->mpExternal;
    // The request moves from pending to feeding. Its free slot was already taken by the caller
    // when the command was queued, so mFreeSlots is left alone here.
    --block->mPending;
    ++block->mFeedingCount;
    const unsigned slot = block->mWriteIndex;
    block->mWriteIndex = uint8_t(player->NextSlot(slot));

    Request& request = player->mpRequests[slot];
    request = Request();
    request.mStartTime = record->mStartTime;
    request.mHandle = record->mHandle;
    request.mState = REQUEST_QUEUED;
    RequestStream& stream = block->mpStreams[slot];
    stream = RequestStream();
    stream.mFileOffset = record->mFileOffset;
    stream.mpMemory = static_cast<const uint8_t*>(record->mpMemory);
    // Zero means that the size is not known yet. For a streamed file FeedRequests fills it in when
    // the first chunk arrives.
    stream.mFileSize = record->mpMemory ? record->mAssetSize : 0;
    stream.mExpelMode = record->mExpelMode;
    block->mpReaders[slot].Reset(stream.mFileSize);
    // Memory wins over a path when both are given. Nothing needs opening, and the timer cuts the
    // pieces straight from the caller's memory, which must therefore stay valid while the request
    // lives.
    if (stream.mpMemory)
        return record->mSize;

    // A streamed file.
    const char* path = record->Path();
    StreamPool* pool = path[0] ? StreamPool::Find(record->mStreamPoolId) : nullptr;
    // The voice's priority goes along with the request for a stream, and so does the callback for
    // its loss, which drops the player's whole queue.
    StreamSlot* streamSlot =
        pool ? pool->AcquireStream(player->mpVoice->mPriority, &GenericPlayer::StreamLostCallback, player)
             : nullptr;
    if (streamSlot) {
        stream.mpPool = pool;
        stream.mpSlot = streamSlot;
        stream.mpStream = streamSlot->mpStream;
        stream.mFirstFileRequest = stream.mpStream->QueueFile(
            path, ToFileOffset(stream.mFileOffset), &FormatReader::ChunkParser, &block->mpReaders[slot], 0);
        if (stream.mFirstFileRequest != 0)
            return record->mSize;
    }
    // No pool, no stream or no room on it: the request finishes silently.
    player->GiveBackStream(slot);
    // A sample count of 0 is the mark for a silent end. FeedRequests stops feeding such a request
    // and Process steps over it, so the requests behind it still get their turn.
    request.mSampleCount = 0;
    return record->mSize;
}

uint32_t GenericPlayer::StopHandler(const Command* command)
{
    static_cast<GenericPlayer*>(static_cast<const ObjectCommand*>(command)->mpObject)->RemoveAllRequests();
    return sizeof(ObjectCommand);
}

uint32_t GenericPlayer::ModifyStartTimeHandler(const Command* command)
{
    const GenericModifyStartTimeCommand* record = static_cast<const GenericModifyStartTimeCommand*>(command);
    GenericPlayer* player = record->mpPlayer;
    for (unsigned slot = 0; slot < player->mRequestCount; ++slot) {
        Request& request = player->mpRequests[slot];
        if (request.mHandle != record->mHandle || request.mState < REQUEST_QUEUED ||
            request.mState > REQUEST_FED)
            continue;
        // Only a start that still lies ahead can be moved. At mix time 11.5 a request due at 12.0
        // can be put off to 15.0; once the mix time reaches 12.0 the command changes nothing. A
        // request with start time 0, which plays at once, cannot be moved either.
        if (request.mStartTime > player->mpSystem->mMixTime)
            request.mStartTime = record->mStartTime;
        break;
    }
    return sizeof(GenericModifyStartTimeCommand);
}

void GenericPlayer::StreamLostCallback(void* user)
{
    // Only the player is passed along, not the request that lost its stream, so the entire queue
    // goes, files in memory included.
    static_cast<GenericPlayer*>(user)->RemoveAllRequests();
}

// ---- The service timer -------------------------------------------------------------------------

void GenericPlayer::GiveBackStream(unsigned slot)
{
    RequestStream& stream = mpExternal->mpStreams[slot];
    // Safe to repeat, since the pointers are cleared below: a request whose stream was dropped
    // early comes through here again when it is removed.
    if (stream.mpSlot)
        stream.mpPool->GiveBack(stream.mpSlot);
    stream.mpSlot = nullptr;
    stream.mpStream = nullptr;
    stream.mpPool = nullptr;
}

void GenericPlayer::FeedCleanUp()
{
    ExternalBlock* block = mpExternal;
    // Entries are released strictly in ring order and the walk stops at the first one not used up.
    // The write cursor can thus take the freed entries again in the order in which they were
    // filled.
    for (int n = 0; n < K_CHUNK_RING && maChunkState[mChunkRelease] == CHUNK_USED_UP; ++n) {
        const unsigned index = mChunkRelease;
        maChunkState[index] = CHUNK_FREE;
        if (Stream::ChunkInfo* chunk = block->mapChunks[index]) {
            RequestStream& stream = block->mpStreams[maChunkSlot[index]];
            stream.mBytesTaken -= int32_t(chunk->muSize);
            // While all requests are being removed, chunks are not released one by one; the stream
            // itself goes back to its pool right after. The ring entry is cleared in both cases.
            if (!mbChunkReleaseSuspended && stream.mpStream)
                stream.mpStream->ReleaseChunk(chunk);
            block->mapChunks[index] = nullptr;
        }
        mChunkRelease = uint8_t((index + 1) % K_CHUNK_RING);
    }
}

void GenericPlayer::UpdateAttributes()
{
    const Request& request = mpRequests[mCurrentIndex];
    Param* attributes = mAttributes;
    if (request.mState == REQUEST_FREE || request.mState == REQUEST_FINISHED) {
        // Nothing plays: the current handle passes every handle issued, unless a play command is
        // still on its way (its request is not done before it played).
        if (mpExternal->mPending == 0)
            mCurrentHandle = mpExternal->mHandles.Last();
        attributes[ATTRIBUTE_GETSAMPLEPOSITION].mDouble = 0.0;
        attributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble = 0.0;
    } else {
        double position = -1.0;
        double length = -1.0;
        // At 48000 Hz, position 24000 gives 0.5 seconds. Without a rate both values stay -1, which
        // keeps them apart from the 0 that means nothing plays.
        if (mCurrentSampleRate > 0.0f) {
            position = double(mCurrentPosition) / double(mCurrentSampleRate);
            length = double(mCurrentLength) / double(mCurrentSampleRate);
        }
        if (mCurrentLength == -1) {
            const RequestStream& stream = mpExternal->mpStreams[mCurrentIndex];
            // The file does not tell its sample count, so the running estimate from
            // SubmitEncodedData is used. It needs the file size, and without that the length
            // remains -1.
            length = stream.mFileSize != 0 ? stream.mEstimatedLength : -1.0;
        }
        attributes[ATTRIBUTE_GETSAMPLEPOSITION].mDouble = position;
        attributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble = length;
    }
    WriteParamOutput(attributes[ATTRIBUTE_GETCURRENTREQUEST], mCurrentHandle);
}

void GenericPlayer::EndFeeding()
{
    ExternalBlock* block = mpExternal;
    Request& request = mpRequests[block->mFeedingIndex];
    // This state says that no more data will come, not that the sound is over. Process ends the
    // request once the ring holds no entry of it any more.
    request.mState = REQUEST_FED;
    block->mFeedingIndex = uint8_t(NextSlot(block->mFeedingIndex));
    --block->mFeedingCount;
}

void GenericPlayer::SubmitEncodedData(const void* bytes, unsigned int count, Stream::ChunkInfo* chunk)
{
    ExternalBlock* block = mpExternal;
    const unsigned slot = block->mFeedingIndex;
    Request& request = mpRequests[slot];
    RequestStream& stream = block->mpStreams[slot];
    FormatReader& reader = block->mpReaders[slot];
    // The format is chosen by the chunk parser, possibly on the file system's thread, and
    // published through the atomic pointer. It is looked up until present and then kept for the
    // rest of the request. Without it the piece is counted and given back, but nothing is decoded.
    if (!reader.mpDescribeFunction)
        if (const GenericFormatDesc* format = reader.mpFormat.load())
            reader.mpDescribeFunction = format->mpDescribe;

    const void* data = nullptr;
    uint32_t reserved = 0;
    int32_t samples = 0;
    bool reset = false;
    bool dropStream = false;
    if (reader.mpDescribeFunction) {
        GenericSampleDescription description = reader.mDescription;
        reader.mpDescribeFunction(&reader, bytes, count, &data, &reserved, &samples, &reset, &description);
        reader.mDescription = description;
        // The decoder is made once, from the first piece that names a decoder id. Later pieces may
        // update the stored description, but leaving the queued state keeps them from changing the
        // request's format.
        if (description.mDecoderId != 0 && !request.mpDecoder && request.mState == REQUEST_QUEUED) {
            request.mState = REQUEST_DESCRIBED;
            request.mSampleCount = description.mSampleCount < 0 ? -1 : description.mSampleCount;
            request.mChannels = uint8_t(std::clamp(description.mChannels, 0, 255));
            request.mSampleRate = description.mSampleRate;
            DecoderRegistry* registry = mpSystem->GetDecoderRegistry();
            DecoderDesc* desc = registry ? registry->FindDecoder(description.mDecoderId) : nullptr;
            // A six-channel file in a player configured for two channels fails here and takes the
            // same silent exit as an unknown decoder or a rate of 0.
            const bool fits = description.mChannels >= 1 && description.mChannels <= mConfiguredChannels &&
                              description.mChannels <= K_MAX_CHANNELS && description.mSampleRate > 0.0f;
            Decoder* decoder = fits && desc
                                   ? DecoderRegistry::DecoderFactory(desc, unsigned(description.mChannels),
                                                                     K_DECODER_RING, mpSystem)
                                   : nullptr;
            if (decoder) {
                decoder->mpOwner = this;
                request.mpDecoder = decoder;
                request.mDecoderSize = decoder->mAllocationSize;
                request.mError = 0;
            } else {
                // It cannot be played: it finishes silently and reads no more.
                request.mSampleCount = 0;
                request.mChannels = 0;
                request.mSampleRate = 0.0f;
                if (stream.mpStream)
                    stream.mpStream->CancelRequest(stream.mFirstFileRequest);
                // The stream is given back further down, after the piece in hand is released,
                // because GiveBackStream clears the mpStream needed for that release.
                dropStream = true;
            }
        }
    }

    // The encoded data must lie inside the piece; the decoder reads no further than its end.
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    const uint8_t* at = static_cast<const uint8_t*>(data);
    const bool inside = at && at >= begin && at < begin + count;
    // A piece that fails one of these tests is not played, yet the feeding goes on with the next
    // one.
    if (inside && samples > 0 && request.mpDecoder && maChunkState[mChunkWrite] == CHUNK_FREE) {
        request.mState = REQUEST_FEEDING;
        const unsigned index = mChunkWrite;
        DecoderFeed feed;
        feed.mData = reinterpret_cast<uintptr_t>(at);
        // A piece of 1000 bytes whose data starts at offset 200 gives the decoder 800 bytes.
        feed.mBytes = int32_t(std::min<ptrdiff_t>(begin + count - at, INT32_MAX));
        feed.mSamples = samples;
        feed.mbContinues = !reset;
        const int entry = FeedDecoder(request.mpDecoder, feed);
        // A negative entry means the decoder did not take the feed. The ring is then left
        // untouched and the chunk is released below like any piece that is not played.
        if (entry >= 0) {
            mChunkWrite = uint8_t((index + 1) % K_CHUNK_RING);
            maChunkState[index] = CHUNK_IN_USE;
            maChunkSlot[index] = uint8_t(slot);
            maChunkEntry[index] = uint8_t(entry);
            block->mapChunks[index] = chunk;
            stream.mSamplesFed += samples;
            if (chunk)
                stream.mBytesTaken += int32_t(count);
            // The decoder was given an address inside the chunk, so the chunk must stay until its
            // samples are decoded. FeedCleanUp releases it later; clearing the local pointer
            // prevents a second release here.
            chunk = nullptr; // held by the ring now
        }
    }
    if (chunk && stream.mpStream)
        stream.mpStream->ReleaseChunk(chunk);
    if (dropStream)
        GiveBackStream(slot);

    stream.mSamplesHandedOver += std::max(samples, 0);
    stream.mBytesHandedOver += count;
    // Scales the samples seen so far to the whole file. If the first 10000 bytes of a 1000000-byte
    // file gave 24000 samples at 48000 Hz, the estimate is 1000000 * 24000 / (10000 * 48000) = 50
    // seconds.
    if (request.mSampleRate > 0.0f && stream.mFileSize != 0 && stream.mBytesHandedOver > 0)
        stream.mEstimatedLength = double(stream.mFileSize) * double(stream.mSamplesHandedOver) /
                                  (double(stream.mBytesHandedOver) * double(request.mSampleRate));
}

void GenericPlayer::FeedRequests()
{
    ExternalBlock* block = mpExternal;
    // A full ring ends the pass, as the write cursor then stands on an entry that is not free. The
    // guard bounds the passes that fill no entry, such as pieces without samples or requests that
    // end at once.
    for (int guard = 0;
         guard < 4 * K_CHUNK_RING && block->mFeedingCount > 0 && maChunkState[mChunkWrite] == CHUNK_FREE;
         ++guard) {
        const unsigned slot = block->mFeedingIndex;
        Request& request = mpRequests[slot];
        RequestStream& stream = block->mpStreams[slot];
        FormatReader& reader = block->mpReaders[slot];
        if (request.mSampleCount == 0) {
            EndFeeding();
            continue;
        }
        if (stream.mpMemory) {
            reader.mReaderParameter = stream.mFileSize;
            // An asset size of 0 leaves nothing to cut, so the parser is not called and the
            // request ends at once.
            const uint32_t left = stream.mFileSize - stream.mMemoryConsumed;
            const uint8_t* at = stream.mpMemory + stream.mMemoryConsumed;
            unsigned int length = 0;
            const Stream::ParseReturnValue result =
                left ? FormatReader::ChunkParser(const_cast<uint8_t*>(at), left, 0, &reader, nullptr, nullptr,
                                                 &length)
                     : Stream::kParseLastChunk;
            if (result == Stream::kParseMoreData || length > left)
                length = left; // no whole piece: the rest goes as it is
            if (length)
                SubmitEncodedData(at, length, nullptr);
            stream.mMemoryConsumed += length;
            // A piece of nothing that is not the last would never move on.
            if (result != Stream::kParseChunk || length == 0 || stream.mMemoryConsumed >= stream.mFileSize)
                EndFeeding();
            continue;
        }
        Stream* file = stream.mpStream;
        if (!file) {
            EndFeeding();
            continue;
        }
        if (file->Gettable(stream.mFirstFileRequest) > 0) {
            if (Stream::ChunkInfo* chunk = file->GetChunk()) {
                // The file size is asked for once a chunk has arrived and handed on to the format
                // as its reader parameter, replacing the initial one.
                if (stream.mFileSize == 0) {
                    const int64_t size = file->GetFileSize();
                    stream.mFileSize = uint32_t(std::clamp<int64_t>(size, 0, UINT32_MAX));
                    reader.mReaderParameter = stream.mFileSize;
                }
                SubmitEncodedData(chunk->mpData, chunk->muSize, chunk);
                continue;
            }
        }
        const int state = file->GetRequestState(stream.mFirstFileRequest);
        if (state == Stream::kRequestNone || state == Stream::kRequestFinished ||
            state == Stream::kRequestCancelled) {
            // A finished or cancelled file request can still have bytes waiting. Feeding ends only
            // when these are gone too, otherwise the tail of the sound would be lost.
            if (file->Gettable(stream.mFirstFileRequest) == 0) {
                EndFeeding();
                continue;
            }
        }
        return; // waits for the file system
    }
}

void GenericPlayer::TimerCallback(void* user, float)
{
    GenericPlayer* player = static_cast<GenericPlayer*>(user);
    if (!player || player->mpVoice->mState == VOICESTATE_EXPELLED)
        return;
    ExternalBlock* block = player->mpExternal;
    // The order matters: used-up entries are freed first, finished requests leave next, the
    // attributes then describe what remains, and feeding comes last so that it can fill the room
    // just gained.
    player->FeedCleanUp();
    for (int n = 0;
         n < player->mRequestCount && player->mpRequests[block->mOldestIndex].mState == REQUEST_FINISHED;
         ++n) {
        player->RemoveRequest(block->mOldestIndex);
        block->mOldestIndex = uint8_t(player->NextSlot(block->mOldestIndex));
    }
    player->UpdateAttributes();
    player->FeedRequests();
}

// ---- Removing requests -------------------------------------------------------------------------

void GenericPlayer::RemoveRequest(unsigned slot)
{
    ExternalBlock* block = mpExternal;
    Request& request = mpRequests[slot];
    // The decoder goes before the chunks, because its feeds still point into their memory.
    if (request.mpDecoder)
        ReleaseDecoder(request.mpDecoder);
    request.mpDecoder = nullptr;
    // Its entries still in use are used up and given back.
    for (int n = 0;
         n < K_CHUNK_RING && maChunkState[mChunkDecode] == CHUNK_IN_USE && maChunkSlot[mChunkDecode] == slot;
         ++n) {
        maChunkState[mChunkDecode] = CHUNK_USED_UP;
        mChunkDecode = uint8_t((mChunkDecode + 1) % K_CHUNK_RING);
    }
    // Must run before GiveBackStream, which clears the mpStream that the chunks are released to.
    FeedCleanUp();
    // If data was still being read for this request, the feeding index has to move on, or the
    // timer would go on feeding a freed slot.
    if (block->mFeedingCount > 0 && block->mFeedingIndex == slot && request.mState < REQUEST_FED)
        EndFeeding();
    GiveBackStream(slot);
    request.mState = REQUEST_FREE;
    ++block->mFreeSlots;
    // The voice is expelled only from the active state, and not while the plug-in itself is being
    // released.
    if (block->mpStreams[slot].mExpelMode == EXPELMODE_DIE && !mbReleasing && mpVoice &&
        mpVoice->mState == VOICESTATE_ACTIVE)
        mpVoice->StartExpelling();
}

void GenericPlayer::RemoveAllRequests()
{
    ExternalBlock* block = mpExternal;
    mbChunkReleaseSuspended = true;
    for (int n = 0; n < mRequestCount && mpRequests[block->mOldestIndex].mState != REQUEST_FREE; ++n) {
        RemoveRequest(block->mOldestIndex);
        block->mOldestIndex = uint8_t(NextSlot(block->mOldestIndex));
    }
    // Whatever the ring still holds belongs to no request any more.
    for (int i = 0; i < K_CHUNK_RING; ++i) {
        maChunkState[i] = CHUNK_FREE;
        block->mapChunks[i] = nullptr;
    }
    mbChunkReleaseSuspended = false;
    // All three chunk cursors restart together. If they disagreed on an empty ring, the decode
    // cursor would look for pieces where none are written.
    mChunkWrite = mChunkDecode = mChunkRelease = 0;
    block->mWriteIndex = block->mOldestIndex = block->mFeedingIndex = 0;
    block->mFeedingCount = 0;
    // Plays still in the command buffer have taken their slots already. With four requests and one
    // play pending, three slots are free.
    block->mFreeSlots = mRequestCount - block->mPending;
    mCurrentIndex = 0;
    mCurrentPosition = 0;
    mCurrentLength = 0;
    // Arms the fade from the last output values. Process plays it only if sound was going out, and
    // otherwise clears the counter.
    mFadeFramesLeft = K_FADE_FRAMES;
}

// ---- The mix -----------------------------------------------------------------------------------

int GenericPlayer::PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
{
    static_cast<GenericPlayer*>(plugIn)->mFramesWanted = uint16_t(std::clamp(frames, 0, K_MIX_FRAMES));
    return 0;
}

int32_t GenericPlayer::EntrySamplesLeft(const Decoder* decoder, unsigned ringEntry) const
{
    // The player's ring and the decoder's feed ring are numbered separately; maChunkEntry
    // translates from one to the other.
    const unsigned entry = maChunkEntry[ringEntry];
    if (!decoder || entry >= decoder->mRingSize)
        return 0;
    const DecoderFeedEntry& feed = decoder->Ring()[entry];
    if (feed.mSamples == 0)
        return 0;
    // For the entry being decoded the decoder's own position counts, for one not yet reached its
    // start offset. An entry of 1152 samples with 1024 consumed has 128 left.
    const int32_t done = entry == decoder->mConsumeCursor ? decoder->mConsumePosition : feed.mStartOffset;
    return std::max(feed.mSamples - done, 0);
}

void GenericPlayer::FinishCurrent()
{
    mpRequests[mCurrentIndex].mState = REQUEST_FINISHED;
    mCurrentIndex = uint8_t(NextSlot(mCurrentIndex));
    mCurrentPosition = 0;
    mCurrentLength = 0;
    const Request& next = mpRequests[mCurrentIndex];
    // The next request is announced only if its format is known. Otherwise the handle of the
    // finished one stays current until Process plays another or UpdateAttributes finds nothing
    // playing.
    if (next.mState >= REQUEST_DESCRIBED && next.mState <= REQUEST_FED) {
        mCurrentHandle = next.mHandle;
        mCurrentSampleRate = next.mSampleRate;
        mCurrentLength = next.mSampleCount;
    }
    mbOutput = false;
}

void GenericPlayer::Declick(Mixer* mixer)
{
    PlayFade(mixer, mNumOutputChannels, mpLastValues, mConfiguredChannels, &mFadeFramesLeft, mFramesWanted,
             mOutputSampleRate);
    // With the fade over, nothing is sounding any more, and Process goes back to the requests at
    // its next call.
    if (mFadeFramesLeft == 0)
        mbOutput = false;
}

int GenericPlayer::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    GenericPlayer* player = static_cast<GenericPlayer*>(plugIn);
    const int wanted = player->mFramesWanted;
    // The fade takes the whole pass, so a new request does not start until it is over.
    if (player->mFadeFramesLeft > 0 && player->mbOutput) {
        player->Declick(mixer);
        return 1;
    }
    player->mFadeFramesLeft = 0;
    mixer->mFrames = 0;
    // Remembered so that the scratch memory taken for the decoder can be given back at the shared
    // end, which the breaks out of the single-pass loop also reach.
    uint8_t* scratchTop = mixer->mpScratchTop;
    int produced = 0;

    do {
        // The current request, past those that end without sound.
        Request* request = nullptr;
        // One look more than there are slots bounds the search even when the whole queue ends
        // silently. A request still queued stops it, since its format is not known yet and later
        // ones must not overtake it.
        for (int n = 0; n <= player->mRequestCount; ++n) {
            Request& candidate = player->mpRequests[player->mCurrentIndex];
            if (candidate.mState == REQUEST_FREE || candidate.mState == REQUEST_FINISHED ||
                candidate.mState == REQUEST_QUEUED)
                break;
            bool finished = candidate.mSampleCount == 0;
            if (!finished && candidate.mState == REQUEST_FED) {
                // All its data is handed over: it plays while the decode entry is its own.
                const unsigned decode = player->mChunkDecode;
                // Pieces lie in the ring in request order. When the decode entry is not in use or
                // belongs to another slot, this request has nothing left to play.
                finished = player->maChunkState[decode] != CHUNK_IN_USE ||
                           player->maChunkSlot[decode] != player->mCurrentIndex;
            }
            if (!finished) {
                request = &candidate;
                break;
            }
            player->FinishCurrent();
        }
        if (!request)
            break;

        if (request->mSampleRate != player->mOutputSampleRate ||
            request->mChannels != player->mNumOutputChannels) {
            // Announce the new format with no frames; the next pass plays in it.
            mixer->mChannels = request->mChannels;
            mixer->mContentSampleRate = request->mSampleRate;
            player->mOutputSampleRate = request->mSampleRate;
            player->mNumOutputChannels = request->mChannels;
            return 1;
        }

        // A decode cursor left on a freed entry while the write cursor is elsewhere moves on by
        // one entry per call.
        if (player->maChunkState[player->mChunkDecode] == CHUNK_FREE &&
            player->mChunkDecode != player->mChunkWrite)
            player->mChunkDecode = uint8_t((player->mChunkDecode + 1) % K_CHUNK_RING);
        const unsigned index = player->mChunkDecode;
        // The request is not finished, its next piece is just not there yet. It stays current and
        // is tried again at the next call.
        if (player->maChunkState[index] != CHUNK_IN_USE)
            break; // starving

        const StartWait wait =
            WaitForStart(&request->mStartTime, mixer, request->mChannels, request->mSampleRate, wanted);
        // Before its start time a request consumes no data and its position stays at 0. Silence
        // ends the pass with 1, the remaining outcome goes to the shared end with no frames.
        if (wait != StartWait::kStarted) {
            player->mCurrentPosition = 0;
            if (wait == StartWait::kSilence)
                return 1;
            break;
        }

        Decoder* decoder = request->mpDecoder;
        mixer->TakeScratch(request->mDecoderSize);
        const int32_t left = player->EntrySamplesLeft(decoder, index);
        // A pass decodes from one ring entry only. With 128 samples left and 256 wanted it yields
        // at most 128, and the rest comes from the next entry in a later call.
        produced = DecoderBaseModule::DecodeImpl(decoder, mixer->mpSpareBuffer, std::min(left, wanted));
        player->mbOutput = true;
        if (produced >= 1) {
            const unsigned channels = std::min<unsigned>(player->mConfiguredChannels, request->mChannels);
            // The last sample of each channel is kept as the level from which a fade starts if the
            // requests are stopped. The channel count is limited to the size of mpLastValues.
            for (unsigned c = 0; c < channels; ++c)
                player->mpLastValues[c] = mixer->mpSpareBuffer->Channel(c)[produced - 1];
        }
        // The decoder wrote into the spare buffer, so the swap turns its output into the mixer's
        // current signal.
        mixer->SwapBuffers();
        mixer->mFrames = produced;
        mixer->mChannels = request->mChannels;
        mixer->mContentSampleRate = request->mSampleRate;
        player->mCurrentHandle = request->mHandle;
        player->mCurrentPosition += produced;
        player->mCurrentSampleRate = request->mSampleRate;
        player->mCurrentLength = request->mSampleCount;
        // An entry with nothing left, including one that had no samples at all, is marked for the
        // timer to release. The mix side does not release chunks here.
        if (left - produced <= 0) {
            player->maChunkState[index] = CHUNK_USED_UP;
            player->mChunkDecode = uint8_t((index + 1) % K_CHUNK_RING);
            const unsigned next = player->mChunkDecode;
            // Finishing at once, rather than at the next call, lets the timer remove the request
            // earlier. While data may still come the request stays current, even with no piece
            // left in the ring.
            if (request->mState == REQUEST_FED && (player->maChunkState[next] != CHUNK_IN_USE ||
                                                   player->maChunkSlot[next] != player->mCurrentIndex))
                player->FinishCurrent();
        }
    } while (false);

    mixer->GiveBackScratch(scratchTop);
    mixer->mChannels = player->mNumOutputChannels;
    mixer->mContentSampleRate = player->mOutputSampleRate;
    // Returns 0 only when frames were wanted and none were decoded, as when starving or with an
    // empty queue.
    return produced > 0 || wanted == 0 ? 1 : 0;
}

} // namespace Vy::Audio::Core
