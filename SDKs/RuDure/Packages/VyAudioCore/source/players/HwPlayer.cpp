/*
 * Events turn into commands, commands into slots of a small ring of requests, and a timer empties
 * that ring. EventEvent issues a handle and queues a record. PlayHandler later puts it in the slot
 * at mWriteIndex, already marked finished, and TimerCallback removes finished slots from
 * mCurrentIndex onward and publishes the current handle. Queries are answered at once from the
 * handles that the handlers and the timer leave behind. The descriptor tables at the top are
 * matched by position with the enums of the class, so their order matters as much as their
 * content.
 */
#include "players/HwPlayer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PlayerParams.h"
#include "delays/PlugInTimer.h"
#include "RequestHandles.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

constexpr double K_HW_PLAYER_HUGE = 2251799813685248.0; // 2^51
// Equals HwPlayer::K_MAX_HANDLE, where the handle counter wraps. The table also uses it as the
// upper bound of start times.
constexpr double K_HW_PLAYER_HANDLE_MAX = 4194304.0;
// One alignment step is held back so that a length padded up to the alignment still fits the
// 16-bit mSize.
constexpr size_t K_MAX_PLAY_COMMAND = 65535 - K_COMMAND_ALIGNMENT;

const ChannelMap kHwPlayerChannelMaps[] = {{0, 1}, {0, 2}, {0, 4}, {0, 6}, {-1, -1}};

const EnumMemberDesc kPauseMembers[] = {
    {"PAUSECONTROL_UNPAUSED", "Unpaused", nullptr, HwPlayer::PAUSECONTROL_UNPAUSED},
    {"PAUSECONTROL_PAUSED", "Paused", nullptr, HwPlayer::PAUSECONTROL_PAUSED},
};
const EnumMemberDesc kHwPlayerFilterMembers[] = {
    {"FILTERTYPE_NONE", "No Filter", nullptr, HwPlayer::FILTERTYPE_NONE},
    {"FILTERTYPE_LOWPASS", "Lowpass Filter", nullptr, HwPlayer::FILTERTYPE_LOWPASS},
    {"FILTERTYPE_HIGHPASS", "Highpass Filter", nullptr, HwPlayer::FILTERTYPE_HIGHPASS},
    {"FILTERTYPE_BANDPASS", "Bandpass Filter", nullptr, HwPlayer::FILTERTYPE_BANDPASS},
};
const EnumMemberDesc kExpelMembers[] = {
    {"EXPELMODE_LIVE", "Live", "The voice stays when the request ends.", HwPlayer::EXPELMODE_LIVE},
    {"EXPELMODE_DIE", "Die", "The voice is expelled when the request ends.", HwPlayer::EXPELMODE_DIE},
};

constexpr uint32_t kLevel = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN);
constexpr uint32_t kHwPlayerHandle = ParamFlags(PARAMTYPE_FLOAT);
// The third argument marks a value the player writes and the caller reads, as with the current
// request and the sample position.
constexpr uint32_t kOutHandle = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true);

// Rows are found by position: the one constructor parameter, then the 18 attributes in enum order,
// then the parameters of each event in event order. That makes 1 + 18 + 14 = 33 rows. A row added
// or moved here needs the same change in the enum, in kHwPlayerParameterToolSide and in the counts
// given to the descriptor.
ParameterDescRunTime sHwPlayerParameters[] = {
    {ParamFlags(PARAMTYPE_INT), Param::Double(1.0), 1.0, 255.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_PITCH), Param::Double(1.0), 0.0, 32.0, nullptr},
    {kLevel, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {kLevel, Param::Double(0.0), -100000.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 3.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(0.0), 0.0, 96000.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(192000.0), 0.0, 192000.0, nullptr},
    {kOutHandle, Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), 0.0, K_HW_PLAYER_HUGE,
     nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS, true), Param::Double(0.0), 0.0, K_HW_PLAYER_HUGE,
     nullptr},
    // Play
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {kOutHandle, Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX,
     nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_BYTES), Param::Double(0.0), 0.0, K_HW_PLAYER_HUGE, nullptr},
    {ParamFlags(PARAMTYPE_STRING), Param::Double(0.0), 0.0, 0.0, nullptr},
    {ParamFlags(PARAMTYPE_UNSIGNED), Param::Double(0.0), 0.0, 4294967295.0, nullptr},
    // Is request done
    {kHwPlayerHandle, Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    // Get request buffered
    {kHwPlayerHandle, Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr},
    {ParamFlags(PARAMTYPE_INT, PARAMUNIT_BYTES, true), Param::Double(0.0), 0.0, 2147483647.0, nullptr},
    {ParamFlags(PARAMTYPE_BOOL, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    // Modify relative start time
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX,
     nullptr},
    {kHwPlayerHandle, Param::Double(0.0), 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr},
};

// Row for row the partner of sHwPlayerParameters. The ranges here may be narrower than the
// run-time ones: gain is shown from 0 to 4, while the run-time row takes -100000 to 100000.
const ParameterDescToolSide kHwPlayerParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXREQUESTS", "Max Requests", "Size of the request queue.", 1.0, 20.0, nullptr, 1},
    {"ATTRIBUTE_SETPAUSECONTROL", "Pause Control", "Pauses the hardware voice.", 0.0, 1.0,
     &HwPlayer::sPauseControlEnumDesc, 1},
    {"ATTRIBUTE_SETPITCH", "Pitch", "Linear pitch.", 0.0, 2.0, nullptr, 1},
    {"ATTRIBUTE_SETGAIN", "Gain", "Linear gain.", 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETDRY", "Dry Level", "Dry send.", 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO0", "Wet Level Bus 0", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO1", "Wet Level Bus 1", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO2", "Wet Level Bus 2", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO3", "Wet Level Bus 3", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO4", "Wet Level Bus 4", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO5", "Wet Level Bus 5", nullptr, 0.0, 2.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO6", "Wet Level Bus 6", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETWETMONO7", "Wet Level Bus 7", nullptr, 0.0, 4.0, nullptr, 1},
    {"ATTRIBUTE_SETFILTERTYPE", "Filter Type", "Hardware filter type.", 0.0, 3.0,
     &HwPlayer::sFilterTypeEnumDesc, 1},
    {"ATTRIBUTE_SETFILTERFREQUENCY", "Frequency", "Filter cut-off.", 0.0, 16000.0, nullptr, 1},
    {"ATTRIBUTE_SETFILTERBANDWIDTH", "Bandwidth", "Filter bandwidth.", 0.0, 16000.0, nullptr, 1},
    {"ATTRIBUTE_GETCURRENTREQUEST", "Current Request", "Handle of the current request.", 0.0,
     K_HW_PLAYER_HANDLE_MAX, nullptr, 1},
    {"ATTRIBUTE_GETSAMPLEPOSITION", "Sample Position", "Play position.", 0.0, K_HW_PLAYER_HUGE, nullptr, 1},
    {"ATTRIBUTE_GETSAMPLELENGTH", "Sample Length", "Length; 0 when nothing plays.", 0.0, K_HW_PLAYER_HUGE,
     nullptr, 1},
    {"PLAYPARAM_RAMDATA", "Sample", "The asset (or its header) in memory.", 0.0, 0.0, nullptr, 1},
    {"PLAYPARAM_EXPELMODE", "Expel Mode", "What happens to the voice when the request ends.", 0.0, 1.0,
     &HwPlayer::sExpelModeEnumDesc, 1},
    {"PLAYPARAM_REQUESTHANDLE", "Request Handle", "Handle of the new request.", 0.0, K_HW_PLAYER_HANDLE_MAX,
     nullptr, 0},
    {"PLAYPARAM_RELATIVESTARTTIME", "Start Time", "Start time relative to the moment the command runs.", 0.0,
     K_HW_PLAYER_HANDLE_MAX, nullptr, 1},
    {"PLAYPARAM_STREAMFILEOFFSET", "Stream File Offset", "Byte offset of the stream portion in the file.",
     0.0, K_HW_PLAYER_HUGE, nullptr, 1},
    {"PLAYPARAM_STREAMFILEPATH", "Stream Path", "File to stream.", 0.0, 0.0, nullptr, 1},
    {"PLAYPARAM_STREAMPOOLGUID", "Stream Pool ID", "Id of the stream pool.", 0.0, 4294967295.0, nullptr, 1},
    {"ISREQUESTDONEPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr, 0},
    {"ISREQUESTDONEPARAM_ISREQUESTDONE", "Is Request Done", nullptr, 0.0, 1.0, nullptr, 1},
    {"GETREQUESTBUFFEREDPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_HW_PLAYER_HANDLE_MAX, nullptr,
     0},
    {"GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED", "Stream Bytes Buffered", nullptr, 0.0, 2147483647.0,
     nullptr, 1},
    {"GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED", "Is Fully Buffered", nullptr, 0.0, 1.0, nullptr, 1},
    {"MODIFYRELATIVESTARTTIMEPARAM_STARTTIME", "Start Time", "New relative start time.", 0.0,
     K_HW_PLAYER_HANDLE_MAX, nullptr, 1},
    {"MODIFYRELATIVESTARTTIMEPARAM_REQUESTHANDLE", "Request Handle", nullptr, 0.0, K_HW_PLAYER_HANDLE_MAX,
     nullptr, 0},
};

// The first number of each entry is how many parameters the event takes: 7 + 0 + 2 + 3 + 2 = 14,
// the rows that follow the attributes in the parameter table.
EventDescRunTime sHwPlayerEvents[] = {{7, nullptr}, {0, nullptr}, {2, nullptr}, {3, nullptr}, {2, nullptr}};
const EventDescToolSide kHwPlayerEventToolSide[] = {
    {"EVENT_PLAY", "PlayParam", "Play", "Queues a request.", 1},
    {"EVENT_STOP", nullptr, "Stop", "Ends every request.", 1},
    {"EVENT_ISREQUESTDONE", "IsRequestDoneParam", "Is Request Done", nullptr, 1},
    {"EVENT_GETREQUESTBUFFERED", "GetRequestBufferedParam", "Get Request Buffered", nullptr, 1},
    {"EVENT_MODIFYRELATIVESTARTTIME", "ModifyRelativeStartTimeParam", "Modify Start Time", nullptr, 1},
};

const PlugInDescToolSide kHwPlayerToolSide = {"Hardware Player", "Plays sound assets on a hardware voice."};
const PlugInModule kHwPlayerModule = {nullptr, nullptr, &HwPlayer::Process, nullptr};

// Variable-length record. mSize holds its real length, because sizeof covers just the first four
// bytes of the path.
struct HwPlayCommand : Command {
    HwPlayer* mpPlayer;
    float mRelativeStartTime;
    double mFileOffset;
    const void* mpMemory;
    uint32_t mStreamPoolId;
    uint16_t mSize;
    uint8_t mExpelMode;
    float mHandle;
    char mPath[4]; // the path and its terminator run on past the struct

    // The path, addressed through the whole record (it is longer than mPath).
    char* Path() { return reinterpret_cast<char*>(this) + (mPath - reinterpret_cast<char*>(this)); }
};

struct HwModifyCommand : Command {
    HwPlayer* mpPlayer;
    float mRelativeStartTime;
    float mHandle;
};

// GetSize and CreateInstance both take the count from here, so the memory asked for and the slots
// built in it agree as long as both see the same parameters. Null parameters give 1, 0 gives 1 and
// 300 gives 255. The count is never 0, which the modulo steps through the ring depend on.
uint32_t HwPlayerRequestCount(const Param* params)
{
    return params ? uint32_t(std::clamp<int32_t>(params[HwPlayer::CONSTRUCTORPARAM_MAXREQUESTS].mInt, 1, 255))
                  : 1u;
}

} // namespace

const EnumDesc HwPlayer::sPauseControlEnumDesc = {"PauseControl", nullptr, 2, kPauseMembers};
const EnumDesc HwPlayer::sFilterTypeEnumDesc = {"FilterType", nullptr, 4, kHwPlayerFilterMembers};
const EnumDesc HwPlayer::sExpelModeEnumDesc = {"ExpelMode", nullptr, 2, kExpelMembers};

// Built by a lambda because one flag has to be set after MakePlugInDesc returns. The counts 1,
// K_NUM_ATTRIBUTES and 5 stand for constructor parameters, attributes and events, and must match
// the tables above.
PlugInDescRunTime HwPlayer::sPlugInDescRunTime = [] {
    PlugInDescRunTime desc =
        MakePlugInDesc("HwPlayer", &HwPlayer::GetSize, &HwPlayer::CreateInstance, &kHwPlayerModule,
                       kHwPlayerChannelMaps, sHwPlayerParameters, sHwPlayerEvents, nullptr, "HPl0",
                       PLUGINTYPE_STANDARD, 1, K_NUM_ATTRIBUTES, 5, 0);
    desc.mFlags[1] = 1; // a player
    return desc;
}();
const PlugInRegistration HwPlayer::sRegistration = {&sPlugInDescRunTime,
                                                    &kHwPlayerToolSide,
                                                    kHwPlayerParameterToolSide,
                                                    kHwPlayerEventToolSide,
                                                    nullptr,
                                                    true,
                                                    false};

// The slots sit in the same block, behind the object. Rounding the object up to 8 keeps the
// doubles in Request aligned, and CreateInstance has to use the same rounding to find them. With a
// Request of 24 bytes, 20 requests add 480 bytes.
uint32_t HwPlayer::GetSize(const PlugInConfig1* config)
{
    const uint32_t requests = HwPlayerRequestCount(config ? config->mpParams : nullptr);
    return RoundUp(uint32_t(sizeof(HwPlayer)), 8) + requests * uint32_t(sizeof(Request));
}

bool HwPlayer::CreateInstance(PlugIn* instance, const Param* params)
{
    HwPlayer* player = Initialize<HwPlayer>(instance);
    // Has to come before the attributes are read below, so that the stored starting controls hold
    // real values.
    player->InitializeAttributes(player->mAttributes);
    player->mRequestCount = HwPlayerRequestCount(params);
    player->mpRequests = reinterpret_cast<Request*>(reinterpret_cast<uint8_t*>(player) +
                                                    RoundUp(uint32_t(sizeof(HwPlayer)), 8));
    // The memory behind the object is raw, so each slot is constructed in place. A zeroed slot has
    // the state REQUEST_FREE.
    for (uint32_t i = 0; i < player->mRequestCount; ++i)
        new (&player->mpRequests[i]) Request{};
    player->mChannels = player->mNumOutputChannels;
    player->mSampleRate = player->mpSystem->mSampleRate;
    const Param* attributes = player->mAttributes;
    player->mInitialPauseControl = attributes[ATTRIBUTE_SETPAUSECONTROL].mInt;
    player->mInitialPitch = attributes[ATTRIBUTE_SETPITCH].GetFloat();
    player->mInitialGain = attributes[ATTRIBUTE_SETGAIN].GetFloat();
    player->mInitialDry = attributes[ATTRIBUTE_SETDRY].GetFloat();
    for (int i = 0; i < 8; ++i)
        player->maInitialWet[i] = attributes[ATTRIBUTE_SETWETMONO0 + i].GetFloat();
    // Registered last, so that the callback finds the slots, the indices and the sample rate
    // already set up. Its result is the result of the whole creation.
    return AddPlugInTimer(player, &player->mTimer, &HwPlayer::TimerCallback, "HwPlayer",
                          &player->mbTimerRegistered);
}

HwPlayer::~HwPlayer()
{
    mTimer.mpUserData = nullptr;
    mTimer.mpName = nullptr;
}

// The timer goes first, so no callback runs on slots that are being cleared. Clearing them
// directly also passes by RemoveRequest, which is the place that expels.
void HwPlayer::ReleaseEvent()
{
    RemovePlugInTimer(this, &mTimer, &mbTimerRegistered);
    // A voice being released is not expelled by its requests ending.
    for (uint32_t i = 0; i < mRequestCount; ++i)
        mpRequests[i] = Request{};
    mCurrentIndex = mWriteIndex = 0;
}

uint32_t HwPlayer::GetSystemCpuTicksEvent() const
{
    return PlugInTimerTicks(mTimer);
}

// Touches neither the mixer nor the player, so whatever the voice carries goes on to the next
// plug-in as it came.
int HwPlayer::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

// ---- Caller's side -----------------------------------------------------------------------------

void HwPlayer::EventEvent(unsigned index, Param* params)
{
    switch (index) {
    case EVENT_PLAY: {
        // The union member is read as a string only when the parameter says it holds one;
        // otherwise the request has no path, which is stored as an empty one.
        const char* path = params[PLAYPARAM_STREAMFILEPATH].GetType() == PARAMTYPE_STRING
                               ? params[PLAYPARAM_STREAMFILEPATH].mpString
                               : nullptr;
        const size_t pathLength = path ? std::strlen(path) : 0;
        // The struct already counts mPath, so its 4 bytes come off before the text and its
        // terminator go on. A path of 10 characters needs sizeof - 4 + 11, or sizeof + 7 bytes.
        const size_t bytes = sizeof(HwPlayCommand) - sizeof(HwPlayCommand::mPath) + pathLength + 1;
        // The record's size is kept in 16 bits: a longer one is refused rather than misread.
        const uint32_t size = bytes <= K_MAX_PLAY_COMMAND ? CommandLength(uint32_t(bytes)) : 0;
        // A size of 0 stands for a path that is too long, so that case and a failed queue call
        // leave through the same branch.
        HwPlayCommand* record = size ? static_cast<HwPlayCommand*>(mpSystem->QueueCommand(size)) : nullptr;
        if (!record) {
            // Refused: no handle is issued and nothing counts as pending.
            WriteParamOutput(params[PLAYPARAM_REQUESTHANDLE], 0.0f);
            return;
        }
        // Runs from 1 to 4194304 and then back to 1; 0 is kept for a refused play. Floats hold
        // whole numbers exactly up to 16777216, so adding 1 always reaches a new value in this
        // range. The counter moves only once a record exists, so refused plays use up no handle.
        mHandleCounter = mHandleCounter + 1.0f > K_MAX_HANDLE ? 1.0f : mHandleCounter + 1.0f;
        // Taken back by PlayHandler. While it is above 0 the timer does not report the newest
        // handle as current.
        ++mPlaysQueued;
        // The record is longer than its type, so it was queued by byte count and has to be
        // constructed here before its fields are set.
        new (record) HwPlayCommand();
        record->mpHandler = &HwPlayer::PlayHandler;
        record->mpPlayer = this;
        record->mRelativeStartTime = float(ReadParamDouble(params[PLAYPARAM_RELATIVESTARTTIME]));
        record->mFileOffset = ReadParamDouble(params[PLAYPARAM_STREAMFILEOFFSET]);
        record->mpMemory = params[PLAYPARAM_RAMDATA].GetType() == PARAMTYPE_POINTER
                               ? params[PLAYPARAM_RAMDATA].mpPointer
                               : nullptr;
        record->mStreamPoolId = params[PLAYPARAM_STREAMPOOLGUID].mUnsigned;
        // Kept for PlayHandler, which has to report how long this particular record is.
        record->mSize = uint16_t(size);
        // Any value other than EXPELMODE_DIE counts as live, so an out-of-range number never
        // expels the voice.
        record->mExpelMode =
            params[PLAYPARAM_EXPELMODE].mInt == EXPELMODE_DIE ? EXPELMODE_DIE : EXPELMODE_LIVE;
        record->mHandle = mHandleCounter;
        // The text is copied into the record, so the caller may free or change its string once the
        // event returns. An empty path still gets its terminator, at index 0.
        char* text = record->Path();
        if (pathLength)
            std::memcpy(text, path, pathLength);
        text[pathLength] = '\0';
        WriteParamOutput(params[PLAYPARAM_REQUESTHANDLE], mHandleCounter);
        return;
    }
    case EVENT_STOP: {
        // Stopping goes through the queue rather than clearing slots here, because the ring
        // belongs to the handlers and the timer. When no record can be had, the stop has no
        // effect.
        ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &HwPlayer::StopHandler;
            record->mpObject = this;
        }
        return;
    }
    case EVENT_ISREQUESTDONE: {
        // Answered at once from the handles kept by PlayHandler and the timer, without a command.
        // The comparison tells the helper whether a length is known for the current request.
        const float h = ReadParamHandle(params[ISREQUESTDONEPARAM_REQUESTHANDLE]);
        const bool done = IsStreamRequestDone(h, mCurrentHandle, mLengthSeconds == 0.0, mLastHandledHandle,
                                              mLastAcceptedHandle);
        WriteParamOutput(params[ISREQUESTDONEPARAM_ISREQUESTDONE], done ? 1.0f : 0.0f);
        return;
    }
    case EVENT_GETREQUESTBUFFERED:
        // No request reaches the started or streaming state on this platform.
        WriteParamOutput(params[GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED], 0.0f);
        WriteParamOutput(params[GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED], 0.0f);
        return;
    case EVENT_MODIFYRELATIVESTARTTIME: {
        HwModifyCommand* record = mpSystem->QueueCommand<HwModifyCommand>();
        if (record) {
            record->mpHandler = &HwPlayer::ModifyStartTimeHandler;
            record->mpPlayer = this;
            // Still relative at this point; the handler adds the mix time when the command runs.
            record->mRelativeStartTime =
                float(ReadParamDouble(params[MODIFYRELATIVESTARTTIMEPARAM_STARTTIME]));
            record->mHandle = ReadParamHandle(params[MODIFYRELATIVESTARTTIMEPARAM_REQUESTHANDLE]);
        }
        return;
    }
    default:
        return;
    }
}

// ---- Command handlers and the service timer ----------------------------------------------------

uint32_t HwPlayer::PlayHandler(const Command* command)
{
    const HwPlayCommand* record = static_cast<const HwPlayCommand*>(command);
    HwPlayer* player = record->mpPlayer;
    --player->mPlaysQueued;
    player->mLastHandledHandle = record->mHandle;
    Request& request = player->mpRequests[player->mWriteIndex];
    // Slots are filled and emptied in the same order, so an occupied slot at the write index means
    // that the ring is full.
    if (request.mState == REQUEST_FREE) {
        request.mHandle = record->mHandle;
        // The start time becomes absolute when the command runs, not when it was queued: 0.5 with
        // the mix clock at 12.0 gives 12.5.
        request.mStartTime = double(record->mRelativeStartTime) + player->mpSystem->mMixTime;
        request.mFileOffset = record->mFileOffset;
        request.mExpelMode = record->mExpelMode;
        request.mState = REQUEST_FINISHED; // this platform cannot play it
        // Wraps at the end of the ring: with 3 slots, 2 is followed by 0. It moves only when a
        // slot was taken, so a dropped request leaves no gap for the timer to stop at.
        player->mWriteIndex = (player->mWriteIndex + 1) % player->mRequestCount;
    }
    // The stored length, not sizeof: the path makes each play record a different size.
    return record->mSize;
}

uint32_t HwPlayer::StopHandler(const Command* command)
{
    static_cast<HwPlayer*>(static_cast<const ObjectCommand*>(command)->mpObject)->RemoveAllRequests();
    return sizeof(ObjectCommand);
}

// Looks for a waiting request with the given handle. Free and finished slots are passed over, and
// since PlayHandler stores requests as finished, a handle that is no longer waiting simply changes
// nothing.
uint32_t HwPlayer::ModifyStartTimeHandler(const Command* command)
{
    const HwModifyCommand* record = static_cast<const HwModifyCommand*>(command);
    HwPlayer* player = record->mpPlayer;
    for (uint32_t i = 0; i < player->mRequestCount; ++i) {
        Request& request = player->mpRequests[i];
        if (request.mHandle != record->mHandle || request.mState == REQUEST_FREE ||
            request.mState == REQUEST_FINISHED)
            continue;
        request.mStartTime = double(record->mRelativeStartTime) + player->mpSystem->mMixTime;
        break;
    }
    return sizeof(HwModifyCommand);
}

// Frees one slot but leaves the indices to the caller. With expel set, a request in die mode takes
// the voice down with it.
void HwPlayer::RemoveRequest(unsigned index, bool expel)
{
    Request& request = mpRequests[index];
    if (request.mExpelMode == EXPELMODE_DIE && expel) {
        mpVoice->ExpelImmediate(EXPELREASON_FINISHED);
        // Jumps to the newest handle issued, since no later request will play on an expelled
        // voice.
        mCurrentHandle = mHandleCounter;
    }
    // Comes last, because the expel mode is read from the slot above. Assigning an empty Request
    // also sets the state back to free.
    request = Request{};
}

void HwPlayer::RemoveAllRequests()
{
    // Starts at the oldest request and ends at the first free slot, or after one full turn when
    // every slot was taken.
    for (uint32_t n = 0; n < mRequestCount && mpRequests[mCurrentIndex].mState != REQUEST_FREE; ++n) {
        RemoveRequest(mCurrentIndex, true);
        mCurrentIndex = (mCurrentIndex + 1) % mRequestCount;
    }
    // Both indices go back together. If they differed on an empty ring, the timer would wait at a
    // slot that the next play does not fill.
    mCurrentIndex = mWriteIndex = 0;
    mPositionSamples = 0.0;
}

void HwPlayer::TimerCallback(void* userData, float)
{
    // Goes back through PlugIn before narrowing to the player: a void pointer must be read as the
    // type it was stored as, and the timer helper serves plug-ins in general.
    HwPlayer* player = static_cast<HwPlayer*>(static_cast<PlugIn*>(userData));
    Request* requests = player->mpRequests;
    // An expelled voice gets its remaining requests cleared, and its output attributes are left as
    // they are.
    if (player->mpVoice->IsExpelled()) {
        if (requests[player->mCurrentIndex].mState != REQUEST_FREE)
            player->RemoveAllRequests();
        return;
    }
    if (requests[player->mCurrentIndex].mState == REQUEST_FREE) {
        // With nothing in the ring and no play on its way, every handle issued so far has been
        // dealt with, so the newest one is current. While a play is still queued the old value
        // stays, or its handle would look reached before its command has run.
        if (player->mPlaysQueued == 0)
            player->mCurrentHandle = player->mHandleCounter;
        player->mAttributes[ATTRIBUTE_GETCURRENTREQUEST].SetFloat(player->mCurrentHandle);
        player->mAttributes[ATTRIBUTE_GETSAMPLEPOSITION].mDouble = 0.0;
        player->mAttributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble = 0.0;
        return;
    }
    // Removes finished requests from the front until a slot in another state, a free one included,
    // ends the run. The bound keeps this to one turn of the ring.
    for (uint32_t n = 0; n < player->mRequestCount; ++n) {
        Request& request = requests[player->mCurrentIndex];
        if (request.mState != REQUEST_FINISHED)
            break;
        player->RemoveRequest(player->mCurrentIndex, true);
        player->mCurrentIndex = (player->mCurrentIndex + 1) % player->mRequestCount;
        // A free slot has handle 0, so after the last request the current handle reads 0 for this
        // tick. The idle branch above replaces it on a later tick, once no play is queued.
        player->mCurrentHandle = requests[player->mCurrentIndex].mHandle;
    }
    player->mAttributes[ATTRIBUTE_GETCURRENTREQUEST].SetFloat(player->mCurrentHandle);
    player->mAttributes[ATTRIBUTE_GETSAMPLELENGTH].mDouble = player->mLengthSeconds;
    // The position is counted in samples and published in seconds; a rate of 0 gives 0 instead of
    // a division by zero.
    player->mAttributes[ATTRIBUTE_GETSAMPLEPOSITION].mDouble =
        player->mSampleRate > 0.0f ? player->mPositionSamples / double(player->mSampleRate) : 0.0;
}

} // namespace Vy::Audio::Core
