#pragma once
// "SnP1", the stream player: the source of every game voice. It plays sound assets (see
// SndPlayerAsset.h) held in memory or streamed from files through a stream pool, keeps a queue
// of play requests that it plays back to back without a gap (across codecs, rates and channel
// counts), starts a request at a sample-accurate time, loops, seeks through a seek table, outputs
// as many channels as the playing asset has, and can ask for its voice's expulsion when a request
// ends.
//
// The work is split over four places:
//   EventEvent (caller's side, under the lock): queues play, stop and start-time commands and
//     answers the two queries at once.
//   The command handlers (mixer side): fill request slots, start and stop.
//   The service timer (stage 1, every mix frame): gives consumed chunks back, frees finished
//     requests, publishes the attributes, starts queued requests (building their decoders) and
//     feeds chunks from memory or from the stream.
//   Process (the mix): waits for start times, decodes the current request, moves on to the next
//     one, and fades the last output value out over 16 frames after a stop.
//
// In-memory assets and seek tables come with their sizes (the last two play parameters): every
// chunk walk stays inside them, and a malformed chunk ends the request where its data ends.

#include <cstddef>
#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"
#include "qmfilesystem/Stream.h"

namespace Vy::Audio::Core {

class Decoder;
class StreamPool;
struct StreamSlot;

class SndPlayer1 : public PlugIn {
public:
    static constexpr int K_CHUNK_RING = 20;
    static constexpr int K_DECODER_RING = 20;
    static constexpr int K_FADE_FRAMES = 16;
    static constexpr int32_t K_FEED_SAMPLES_PER_PASS = 8192;
    static constexpr float K_MAX_HANDLE = 4194304.0f;

    enum ConstructorParam { CONSTRUCTORPARAM_MAXREQUESTS = 0 };
    enum Attribute {
        ATTRIBUTE_GETCURRENTREQUEST = 0,
        ATTRIBUTE_GETSAMPLEPOSITION = 1, // seconds (double)
        ATTRIBUTE_GETSAMPLELENGTH = 2, // seconds (double)
    };
    enum Event {
        EVENT_STOP = 0,
        EVENT_ISREQUESTDONE = 1,
        EVENT_GETREQUESTBUFFERED = 2,
        EVENT_MODIFYSTARTTIME = 3,
        EVENT_PLAY1 = 4,
    };
    enum IsRequestDoneParam { ISREQUESTDONEPARAM_REQUESTHANDLE = 0, ISREQUESTDONEPARAM_ISREQUESTDONE = 1 };
    enum GetRequestBufferedParam {
        GETREQUESTBUFFEREDPARAM_REQUESTHANDLE = 0,
        GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED = 1,
        GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED = 2,
    };
    enum ModifyStartTimeParam { MODIFYSTARTTIMEPARAM_STARTTIME = 0, MODIFYSTARTTIMEPARAM_REQUESTHANDLE = 1 };
    enum Play1Param {
        PLAY1PARAM_STARTTIME = 0, // absolute mixer time; 0: at once
        PLAY1PARAM_STREAMFILEOFFSET = 1, // bytes
        PLAY1PARAM_SEEKTIME = 2, // seconds into the sample
        PLAY1PARAM_STREAMFILEPATH = 3,
        PLAY1PARAM_RAMDATA = 4, // the asset (or its header) in memory
        PLAY1PARAM_SEEKTABLE = 5,
        PLAY1PARAM_STREAMPOOLGUID = 6,
        PLAY1PARAM_EXPELMODE = 7,
        PLAY1PARAM_REQUESTHANDLE = 8, // out
        PLAY1PARAM_RAMDATASIZE = 9, // bytes of PLAY1PARAM_RAMDATA
        PLAY1PARAM_SEEKTABLESIZE = 10, // bytes of PLAY1PARAM_SEEKTABLE
    };
    enum ExpelMode { EXPELMODE_LIVE = 0, EXPELMODE_DIE = 1 };
    enum RequestState : uint8_t {
        REQUEST_FREE = 0,
        REQUEST_QUEUED = 1,
        REQUEST_STARTED = 2,
        REQUEST_FED = 3,
        REQUEST_FINISHED = 4,
    };
    enum ChunkState : uint8_t { CHUNK_FREE = 0, CHUNK_IN_USE = 1, CHUNK_USED_UP = 2 };

    // One play request (in the instance, one per slot).
    struct Request {
        double mStartTime = 0.0;
        Decoder* mpDecoder = nullptr;
        float mHandle = 0.0f;
        float mSampleRate = 0.0f;
        int32_t mSampleCount = 0;
        int32_t mLoopStart = -1;
        int32_t mStartOffset = 0; // samples of the first chunk the decoder skips after a seek
        int32_t mSeekChunkStart = 0;
        uint32_t mDecoderSize = 0;
        uint8_t mState = REQUEST_FREE;
        uint8_t mChannels = 0; // 0 until the header is known
    };

    // The stream and memory side of a request (in the external block, one per slot).
    struct RequestStream {
        double mFileOffset = 0.0;
        const uint8_t* mpMemory = nullptr; // the in-memory asset or header, as given
        const uint8_t* mpMemoryEnd = nullptr;
        const uint8_t* mpData = nullptr; // the first byte after the header in memory
        uint32_t mLoopOffset = 0;
        int32_t mResidentSampleCount = 0;
        int32_t mSamplesFed = 0;
        int32_t mBytesHeld = 0; // bytes of stream chunks taken and not given back
        char* mpLoopFileName = nullptr;
        StreamPool* mpPool = nullptr;
        StreamSlot* mpSlot = nullptr;
        qm::core::filesys::Stream* mpStream = nullptr;
        int32_t mFirstFileRequest = 0;
        const uint8_t* mpMemoryCursor = nullptr;
        const uint8_t* mpLoopChunk = nullptr;
        const uint8_t* mpSeekChunkData = nullptr;
        int32_t mPreroll = 0;
        int32_t mSeekByteOffset = 0;
        uint8_t mSeekDecoderParam = 0;
        bool mbReset = true;
        uint8_t mCodecIndex = 255;
        uint8_t mStorageType = 1;
        uint8_t mFormatVersion = 1;
        uint8_t mExpelMode = EXPELMODE_LIVE;
        // Loop passes still to be queued on the stream (its request records were all taken).
        uint8_t mPendingPasses = 0;
    };

    struct ChunkRingEntry {
        qm::core::filesys::Stream::ChunkInfo* mpChunk = nullptr; // null for memory chunks
        qm::core::filesys::Stream* mpStream = nullptr;
        uint8_t mFeedEntry = 0;
        uint8_t mState = CHUNK_FREE;
        uint8_t mSlot = 0;
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void ReleaseEvent() override;
    void EventEvent(unsigned index, Param* params) override;
    uint32_t GetSystemCpuTicksEvent() const override;
    ~SndPlayer1() override;

    static uint32_t PlayHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static uint32_t ModifyStartTimeHandler(const Command* command);
    static void TimerCallback(void* user, float secondsPerFrame);
    static void StreamLostCallback(void* user);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Request* Requests() const { return mpRequests; }
    RequestStream* Streams() const { return mpStreams; }

    Param mAttributes[3];
    TimerHandle mTimer;
    RequestStream* mpStreams = nullptr; // the external block
    ChunkRingEntry maChunks[K_CHUNK_RING];
    Decoder* mpCurrentDecoder = nullptr; // set only inside one Process call
    float mCurrentHandle = 0.0f;
    float mCurrentSampleRate = 1.0f;
    int32_t mCurrentPosition = 0;
    int32_t mCurrentLength = 0;
    float mHandleCounter = 0.0f;
    int32_t mPlayCounter = 0; // play commands queued and not yet handled
    float mLastHandledHandle = 0.0f;
    float mLastAcceptedHandle = 0.0f;
    float mOutputSampleRate = 0.0f;
    uint16_t mFramesWanted = 0;
    float* mpLastValues = nullptr; // one per configured channel
    Request* mpRequests = nullptr;
    uint8_t mConfiguredChannels = 0;
    uint8_t mWriteIndex = 0;
    uint8_t mOldestIndex = 0;
    uint8_t mCurrentIndex = 0;
    uint8_t mRequestCount = 1;
    bool mbOutput = false; // the previous pass produced sound
    uint8_t mFadeFramesLeft = 0;
    uint8_t mChunkWrite = 0;
    uint8_t mChunkDecode = 0;
    uint8_t mChunkRelease = 0;
    bool mbTimerRegistered = false;
    bool mbChunkReleaseSuspended = false;
    bool mbReleasing = false;

private:
    enum ChunkResult { CHUNK_NONE, CHUNK_FOUND, CHUNK_BAD };

    bool UnpackHeader(unsigned slot, const void* data, size_t size);
    void SetSeekData(unsigned slot, const void* table, size_t tableSize, int32_t seekSample);
    bool StartRequest(unsigned slot, int32_t& count);
    bool StreamNextChunk(unsigned slot, int32_t& count, bool reset, bool useStart);
    bool MemoryNextChunk(unsigned slot, int32_t& count, bool reset, bool useStart);
    ChunkResult GetNextChunk(unsigned slot, bool fromStream, const uint8_t** data, uint32_t* size,
                             qm::core::filesys::Stream::ChunkInfo** chunk);
    bool SubmitChunk(const uint8_t* chunk, uint32_t size, qm::core::filesys::Stream::ChunkInfo* streamChunk,
                     unsigned slot, int32_t& count, bool reset, bool useStart);
    bool HandleLoopStart(unsigned slot, int32_t& count);
    bool HandleSampleEnd(unsigned slot, int32_t& count, bool* ended);
    // Ends the request where the data fed so far ends (a damaged or missing rest).
    void EndData(unsigned slot);
    // The request's stream is idle with nothing left to take: nothing more will come.
    bool StreamExhausted(unsigned slot) const;
    void RemoveRequest(unsigned slot);
    void RemoveAllRequests();
    void GiveBackUsedChunks();
    void ReleaseRequestDecoder(unsigned slot);
    void RejectRequest(unsigned slot);
    int QueueStreamFile(unsigned slot, const char* path, double offset);
    // Queues the loop passes the request still owes its stream, as far as the stream has room.
    void QueuePendingPasses(unsigned slot);
    void Declick(Mixer* mixer);
    void MakeCurrent(unsigned slot);
    int32_t EntrySamplesLeft(const ChunkRingEntry& entry) const;
    unsigned NextSlot(unsigned slot) const { return (slot + 1) % mRequestCount; }
};

// The play command; the path and its terminator follow the record.
struct SndPlayCommand : Command {
    SndPlayer1* mpPlayer;
    double mStartTime;
    double mFileOffset;
    double mSeekTime;
    const void* mpMemory;
    const void* mpSeekTable;
    uint32_t mMemoryBytes;
    uint32_t mSeekTableBytes;
    uint32_t mStreamPoolId;
    uint32_t mSize;
    float mHandle;
    uint8_t mExpelMode;
    char mPath[3]; // runs on past the struct

    // The path, addressed through the whole record (it is longer than mPath).
    char* Path() { return reinterpret_cast<char*>(this) + (mPath - reinterpret_cast<char*>(this)); }
    const char* Path() const { return const_cast<SndPlayCommand*>(this)->Path(); }
};

struct SndModifyStartTimeCommand : Command {
    SndPlayer1* mpPlayer;
    double mStartTime;
    float mHandle;
};

} // namespace Vy::Audio::Core
