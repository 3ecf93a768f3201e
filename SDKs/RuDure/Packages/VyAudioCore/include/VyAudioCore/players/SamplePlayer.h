#pragma once
// "SaP0", the sample player: a source that plays encoded samples delivered by reader objects
// (SampleReader.h). Each play request brings a reader factory; the player builds one reader per
// request in storage of its own, queues the request and plays the queue back to back without a
// gap, each request from its optional start time. A delay request queues silence (its length at
// 48000 Hz, so the voice's resampler makes it the same length at the mix rate), a stop removes
// every request and fades the sound out over 16 samples, and an expel request makes the player
// expel its voice once it is idle.
//
// The work is split over four places:
//   EventEvent (caller's side, under the lock): issues handles, reserves queue slots, builds
//     readers, queues commands, and answers the queries at once.
//   The command handlers (mixer side, under the lock): fill and remove requests.
//   The service (one timer per system, stage 1, for the players that have work): gives chunks
//     back, frees finished requests, asks the readers for sample information and chunks and feeds
//     them to each request's decoder.
//   Process (the mix, without the lock): makes the next request current, waits for its start
//     time, decodes it and fades cut-off sound out; the attributes are written here too.
// Service and Process meet only through state bytes: production moves chunks from submitted to
// consumed and requests to retired; the service frees them.
//
// Handles are the players' request handles (1.0 to 4194304.0, then 1.0 again); "is request done"
// and the other handle comparisons follow the order in which the handles were issued, so a
// request made after the count wrapped is never taken for an old one.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"
#include "VyAudioCore/players/SampleReader.h"

namespace Vy::Audio::Core {

class Decoder;
class Mixer;
class RequestHandleCounter;

class SamplePlayer : public PlugIn {
public:
    static constexpr int MAX_PLAYREQUESTS = 255;
    static constexpr double REQUESTSTARTTIME_IMMEDIATE = 0.0;
    // A start time so far ahead that the request waits until its start time is modified.
    static constexpr double REQUESTSTARTTIME_NEVER = 4194304.0;
    static constexpr double MIXERTIME_MAX32 = 4194304.0; // the largest request handle
    static constexpr uint32_t K_READER_STORAGE_BYTES = 192;
    static constexpr int K_CHUNK_SLOTS = 20;
    static constexpr int K_DECODER_RING = 20;
    static constexpr int K_DECLICK_FRAMES = 16;
    static constexpr float K_DELAY_SAMPLE_RATE = 48000.0f;
    // The decoder entry of a chunk that has none (no decoder, a full ring, or no samples).
    static constexpr uint8_t K_NO_ENTRY = 0xFF;

    static const char* const spNameEmpty; // the asset name while idle and of delays
    static const char* const spNameUnknown; // "(unknown)": a sample whose reader gives no name

    enum ConstructorParam { CONSTRUCTORPARAM_MAXREQUESTS = 0 };
    enum Attribute {
        ATTRIBUTE_GETCURRENTREQUEST = 0, // float; the last handle + 0.5 while idle
        ATTRIBUTE_GETPOSITION = 1, // float seconds
        ATTRIBUTE_GETLENGTH = 2, // float seconds; -1 unknown
        ATTRIBUTE_GETTIMEREMAINING = 3, // float seconds; -1 unknown
        ATTRIBUTE_GETPROGRESS = 4, // float 0 to 1; 1 while idle
        ATTRIBUTE_ASSETNAME = 5, // string
        ATTRIBUTE_SAMPLERATE = 6, // float hertz
        ATTRIBUTE_DECODERID = 7, // unsigned
        ATTRIBUTE_CHANNELS = 8, // int
    };
    enum Event {
        EVENT_PLAY = 0,
        EVENT_DELAY = 1,
        EVENT_EXPEL = 2,
        EVENT_STOP = 3,
        EVENT_ISREQUESTDONE = 4,
        EVENT_GETIDLEDETAILS = 5,
        EVENT_GETBUFFERLEVEL = 6,
        EVENT_GETREQUESTQUEUEDETAILS = 7,
        EVENT_MODIFYSTARTTIME = 8,
    };
    enum PlayParam {
        PLAYPARAM_SAMPLEREADERFACTORY = 0, // pointer to an ISampleReaderFactory
        PLAYPARAM_RELATIVESTARTTIME = 1, // float seconds after the event
        PLAYPARAM_SEEKTIME = 2, // float seconds, passed to the reader
        PLAYPARAM_REQUESTHANDLE = 3, // out
    };
    enum DelayParam { DELAYPARAM_DELAYTIME = 0, DELAYPARAM_REQUESTHANDLE = 1 };
    enum IsRequestDoneParam { ISREQUESTDONEPARAM_REQUESTHANDLE = 0, ISREQUESTDONEPARAM_ISREQUESTDONE = 1 };
    enum GetIdleDetailsParam { GETIDLEDETAILSPARAM_ISIDLE = 0, GETIDLEDETAILSPARAM_IDLETIME = 1 };
    enum GetBufferLevelParam {
        GETBUFFERLEVELPARAM_REQUESTHANDLE = 0,
        GETBUFFERLEVELPARAM_BYTESBUFFERED = 1,
        GETBUFFERLEVELPARAM_ISFULLYBUFFERED = 2,
    };
    enum GetRequestQueueDetailsParam {
        GETREQUESTQUEUEDETAILSPARAM_MAXREQUESTHANDLE = 0,
        GETREQUESTQUEUEDETAILSPARAM_NUMSLOTS = 1,
        GETREQUESTQUEUEDETAILSPARAM_NUMSLOTSFREE = 2,
        GETREQUESTQUEUEDETAILSPARAM_HIGHWATER = 3,
    };
    enum ModifyStartTimeParam {
        MODIFYSTARTTIMEPARAM_REQUESTHANDLE = 0,
        MODIFYSTARTTIMEPARAM_RELATIVESTARTTIME = 1, // float seconds after the event
    };

    enum RequestState : uint8_t {
        REQUEST_FREE = 0,
        REQUEST_QUEUED = 1,
        REQUEST_STARTED = 2, // sample information read
        REQUEST_FED = 3, // every chunk handed over, or failed
        REQUEST_RETIRED = 4, // played out, waiting to be freed
    };
    enum ChunkState : uint8_t { CHUNK_FREE = 0, CHUNK_SUBMITTED = 1, CHUNK_PLAYING = 2, CHUNK_CONSUMED = 3 };

    // One queue slot, mixer side (in the instance).
    struct RequestInternal {
        // A play request: the absolute system time before which it may not sound, 0 once started;
        // a delay: its length in seconds until it is fed.
        double mStartTime = 0.0;
        const char* mpName = nullptr;
        Decoder* mpDecoder = nullptr; // null for delays and failed requests
        int32_t mStatus = 255; // 0 once a decoder was built
        float mHandle = 0.0f;
        float mSampleRate = 0.0f; // 0 before the sample information is read
        float mLengthEstimate = -1.0f; // seconds; -1 until an estimate exists
        uint32_t mDecoderId = 0;
        int32_t mTotalSamples = -1; // -1 unknown; 0 nothing to play
        int32_t mSkipRemaining = 0; // samples of the current chunk to drop; a delay's silence left
        uint32_t mDecoderMemory = 0;
        uint8_t mState = REQUEST_FREE;
        uint8_t mChannels = 0;
    };

    // One queue slot, reader side (in the request block).
    struct RequestExternal {
        ISampleReader* mpReader = nullptr; // null for delays and after release
        int32_t mBytesPending = 0; // bytes handed to the decoder and not released
        uint32_t mAssetSize = 0; // 1 for delays
        int32_t mSamplesSubmitted = 0;
        int32_t mBytesSubmitted = 0;
        uint8_t mbFollowOnNotified = 0; // set from the start for delays
    };

    // A chunk slot, mixer side (in the instance).
    struct ChunkSlot {
        int32_t mPositionBase = 0; // the request's sample position at the chunk's first sample
        int32_t mSkip = 0; // samples to drop at the chunk's start; a delay's silent samples
        int32_t mStartOffset = 0; // samples the decoder skips inside the chunk
        uint8_t mState = CHUNK_FREE;
        uint8_t mRequest = 0; // the queue slot the chunk belongs to
        uint8_t mEntry = K_NO_ENTRY;
    };

    // A chunk slot, reader side (in the request block).
    struct ChunkSlotExternal {
        uint32_t mToken = 0;
        uint32_t mStartParam1 = 0;
        uint32_t mStartParam2 = 0;
        int32_t mBytes = 0;
        uint8_t mStartParam3 = 0;
        uint8_t mbContinues = 0;
    };

    struct RequestBlock;
    struct SharedData;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void ReleaseEvent() override;
    // Events 0 to 8 (see Event); indices above 8 are ignored.
    void EventEvent(unsigned index, Param* params) override;
    // Ticks of the player's last service.
    uint32_t GetSystemCpuTicksEvent() const override;

    void EventPlay(System* system, Param* params);
    void EventDelay(System* system, Param* params);
    void EventGetRequestBuffered(System* system, Param* params);

    static uint32_t PlayHandler(const Command* command);
    static uint32_t DelayHandler(const Command* command);
    static uint32_t ExpelHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static uint32_t FailedRequestHandler(const Command* command);
    static uint32_t ModifyStartTimeHandler(const Command* command);

    // The system's shared service data, made (with its timer) on first use; null when the
    // object-id registry is full or memory is short.
    static SharedData* GetSharedData(System* system);
    static void SharedDataReleaseFn(System* system, void* data, uint32_t id);
    static void TimerCallback(void* user, float secondsPerFrame);

    // Called by the service timer once per mix frame while the player has work.
    void Service();

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    RequestInternal* Requests() const { return mpRequests; }
    RequestExternal* ExternalRequests() const;
    uint8_t QueueSize() const { return mQueueSize; }
    float LastCompletedHandle() const { return mLastCompletedHandle; }
    float LastIssuedHandle() const;
    bool IsOnServiceList() const { return mbOnServiceList != 0; }

    Param mAttributes[9];
    double mOutputTime = 0.0; // stream time of the first frame of the last block produced
    RequestBlock* mpBlock = nullptr;
    float mPriorityTold = 0.0f; // the voice priority last passed to the readers
    float mPrioritySeen = 0.0f; // the voice's priority as last read
    float mLastCompletedHandle = 0.0f; // the handle of the last request freed
    float mCurrentHandle = 0.0f;
    float mCurrentSampleRate = 0.0f;
    int32_t mPosition = 0; // samples into the current request
    int32_t mTotalSamples = 0; // of the current request
    int32_t mChunkPosition = 0;
    int32_t mLastBlockFrames = 0;
    ChunkSlot maChunks[K_CHUNK_SLOTS];
    uint16_t mWantedFrames = 0;
    uint8_t mbOnServiceList = 0;
    uint8_t mbExpelRequested = 0;
    uint8_t mCurrentIndex = 0;
    uint8_t mbOutputValid = 0;
    uint8_t mDeclickCount = 0;
    uint8_t mChannelsAtCreation = 0;
    uint8_t mQueueSize = 1;
    uint8_t mFreeChunkSlots = K_CHUNK_SLOTS;
    uint8_t mChunkWrite = 0;
    uint8_t mChunkRelease = 0;
    uint8_t mChunkRead = 0;
    bool mbReleasing = false;
    float* mpLastValues = nullptr; // per channel at creation: the last sample produced
    float* mpDeclickValues = nullptr; // per channel at creation: where a running fade stands
    RequestInternal* mpRequests = nullptr; // one per queue slot

private:
    // Feeding, production and freeing (SamplePlayerProduction.cpp).
    void FeedDecoders();
    bool StartSample(RequestInternal* request, RequestExternal* external, EncodedSampleInfo* info);
    void SubmitChunk(RequestInternal* request, RequestExternal* external, EncodedChunkInfo* chunk);
    void FinishFeeding();
    bool AdvanceCurrentRequest();
    int ProduceSamples(Mixer* mixer);
    int Declick(Mixer* mixer, int produced);
    void FreeRequest();
    void RemoveAllRequests();
    void ReleaseConsumedChunks();
    void FreeChunkSlot(unsigned index, bool handBack);
    int32_t EntrySamplesLeft(const Decoder* decoder, uint8_t entry) const;
    void RetireCurrent();

    // The queue, the service list and the idle step (SamplePlayer.cpp).
    // Fills the slot at the write index for a handled play or delay command; returns the slot.
    unsigned TakeQueueSlot(float handle);
    // The request in `slot` learns, once, that it will not be the voice's last sound.
    void NotifyFollowOn(unsigned slot);
    void JoinServiceList();
    void LeaveServiceList();
    // Nothing is left to play: the current handle passes every issued one, an expel asked for
    // takes effect, and the player leaves the service list.
    void BecomeIdle();
    void UpdateAttributes();
    void QueueFailedRequest();
    unsigned NextRequest(unsigned index) const { return (index + 1) % mQueueSize; }
};

// The play command.
struct SamplePlayCommand : Command {
    SamplePlayer* mpPlayer;
    double mStartTime; // absolute system time
    double mSeekTime;
    ISampleReader* mpReader;
    float mHandle;
};

struct SampleDelayCommand : Command {
    SamplePlayer* mpPlayer;
    float mDelaySeconds;
    float mHandle;
};

struct SampleModifyStartTimeCommand : Command {
    SamplePlayer* mpPlayer;
    double mStartTime; // absolute system time
    float mHandle;
};

} // namespace Vy::Audio::Core
