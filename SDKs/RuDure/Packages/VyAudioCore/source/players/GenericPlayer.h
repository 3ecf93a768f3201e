#pragma once
// "GeP0", the generic player: plays sound files of the formats registered in the system's
// GenericFormatRegistry, held in memory or streamed from files through a stream pool. Like the
// stream player it keeps a queue of requests played back to back, honours start times, reports
// the current request, position and length, fades out after a stop and can expel its voice;
// unlike it, it has no loops and no seeking, and learns a sample's length, rate and channels from
// the format as the data arrives. A file no registered format knows is handed over whole and
// ends silently, as does every request while no format is registered (as in the game).
//
// The work is split as in the stream player: EventEvent on the caller's side (under the lock),
// the command handlers and the service timer (stage 1) on the mixer side under the lock, Process
// in the mix. Handle comparisons follow the order the handles were issued in, so a request made
// after the count wrapped (4194304.0, then 1.0) is never taken for an old one.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"
#include "players/GenericFormatRegistry.h"
#include "qmfilesystem/Stream.h"

namespace Vy::Audio::Core {

class Decoder;
class Mixer;
class StreamPool;
struct StreamSlot;

class GenericPlayer : public PlugIn {
public:
    static constexpr int K_CHUNK_RING = 20;
    static constexpr int K_DECODER_RING = 20;
    static constexpr int K_FADE_FRAMES = 16;
    static constexpr double K_UNKNOWN_LENGTH = 86400.0; // seconds, until estimated
    static const EnumDesc sExpelModeEnumDesc;

    enum ConstructorParam { CONSTRUCTORPARAM_MAXREQUESTS = 0 };
    enum Attribute {
        ATTRIBUTE_GETCURRENTREQUEST = 0, // float
        ATTRIBUTE_GETSAMPLEPOSITION = 1, // double seconds; -1 when the rate is unknown
        ATTRIBUTE_GETSAMPLELENGTH = 2, // double seconds; -1 when unknown, 0 when nothing plays
    };
    enum Event {
        EVENT_PLAY = 0,
        EVENT_STOP = 1,
        EVENT_ISREQUESTDONE = 2,
        EVENT_GETREQUESTBUFFERED = 3,
        EVENT_MODIFYSTARTTIME = 4,
    };
    enum PlayParam {
        PLAYPARAM_STARTTIME = 0, // double, absolute mixer time; 0 at once
        PLAYPARAM_STREAMFILEPATH = 1, // copied
        PLAYPARAM_RAMDATA = 2, // the file in memory
        PLAYPARAM_ASSETSIZE = 3, // double bytes of PLAYPARAM_RAMDATA
        PLAYPARAM_STREAMPOOLGUID = 4,
        PLAYPARAM_EXPELMODE = 5,
        PLAYPARAM_REQUESTHANDLE = 6, // out
        PLAYPARAM_STREAMFILEOFFSET = 7, // double bytes
    };
    enum IsRequestDoneParam { ISREQUESTDONEPARAM_REQUESTHANDLE = 0, ISREQUESTDONEPARAM_ISREQUESTDONE = 1 };
    enum GetRequestBufferedParam {
        GETREQUESTBUFFEREDPARAM_REQUESTHANDLE = 0,
        GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED = 1,
        GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED = 2,
    };
    enum ModifyStartTimeParam { MODIFYSTARTTIMEPARAM_STARTTIME = 0, MODIFYSTARTTIMEPARAM_REQUESTHANDLE = 1 };
    enum ExpelMode { EXPELMODE_LIVE = 0, EXPELMODE_DIE = 1 };
    enum RequestState : uint8_t {
        REQUEST_FREE = 0,
        REQUEST_QUEUED = 1, // its data is being read, the format not yet known
        REQUEST_DESCRIBED = 2, // the format described the sample; the decoder exists
        REQUEST_FEEDING = 3, // data has been handed to the decoder
        REQUEST_FED = 4, // all its data was handed over (or it failed)
        REQUEST_FINISHED = 5, // its last sample was output; waits to be freed
    };
    enum ChunkState : uint8_t { CHUNK_FREE = 0, CHUNK_IN_USE = 1, CHUNK_USED_UP = 2 };

    struct Request {
        double mStartTime = 0.0;
        Decoder* mpDecoder = nullptr;
        float mHandle = 0.0f;
        float mSampleRate = 0.0f;
        int32_t mSampleCount = -1; // -1 while unknown; 0: finishes silently
        uint32_t mDecoderSize = 0;
        uint8_t mState = REQUEST_FREE;
        uint8_t mChannels = 0;
        uint8_t mError = 255;
    };

    struct RequestStream {
        double mFileOffset = 0.0;
        double mEstimatedLength = K_UNKNOWN_LENGTH; // seconds
        const uint8_t* mpMemory = nullptr;
        StreamPool* mpPool = nullptr;
        qm::core::filesys::Stream* mpStream = nullptr;
        int32_t mFirstFileRequest = 0;
        StreamSlot* mpSlot = nullptr;
        uint32_t mFileSize = 0; // 0 until known for a streamed file
        uint32_t mMemoryConsumed = 0;
        int32_t mSamplesFed = 0;
        int32_t mBytesTaken = 0; // held in the chunk ring
        int64_t mSamplesHandedOver = 0;
        int64_t mBytesHandedOver = 0;
        uint8_t mExpelMode = EXPELMODE_LIVE;
    };

    struct ExternalBlock;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void ReleaseEvent() override;
    void EventEvent(unsigned index, Param* params) override;
    uint32_t GetSystemCpuTicksEvent() const override;

    static uint32_t PlayHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static uint32_t ModifyStartTimeHandler(const Command* command);
    static void TimerCallback(void* user, float secondsPerFrame);
    static void StreamLostCallback(void* user);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Request* Requests() const { return mpRequests; }
    RequestStream* Streams() const;
    FormatReader* Readers() const;
    float LastIssuedHandle() const;
    uint8_t RequestCount() const { return mRequestCount; }

    Param mAttributes[3];
    ExternalBlock* mpExternal = nullptr;
    GenericFormatRegistry* mpRegistry = nullptr;
    float mCurrentHandle = 0.0f;
    float mCurrentSampleRate = 0.0f;
    int32_t mCurrentPosition = 0; // samples
    int32_t mCurrentLength = 0; // samples; -1 unknown
    float mOutputSampleRate = 0.0f;
    uint8_t maChunkEntry[K_CHUNK_RING] = {}; // the decoder feed entry of each ring entry
    uint8_t maChunkState[K_CHUNK_RING] = {};
    uint8_t maChunkSlot[K_CHUNK_RING] = {};
    uint16_t mFramesWanted = 0;
    uint8_t mConfiguredChannels = 0;
    uint8_t mRequestCount = 1;
    uint8_t mCurrentIndex = 0;
    bool mbOutput = false;
    uint8_t mFadeFramesLeft = 0;
    uint8_t mChunkWrite = 0;
    uint8_t mChunkDecode = 0;
    uint8_t mChunkRelease = 0;
    bool mbChunkReleaseSuspended = false;
    bool mbReleasing = false;
    float* mpLastValues = nullptr; // one per configured channel
    Request* mpRequests = nullptr;

private:
    void SubmitEncodedData(const void* bytes, unsigned int count,
                           qm::core::filesys::Stream::ChunkInfo* chunk);
    void FeedCleanUp();
    void UpdateAttributes();
    void RemoveRequest(unsigned slot);
    void RemoveAllRequests();
    void Declick(Mixer* mixer);
    void FeedRequests();
    // The request at the feeding index has all its data: the next one is read.
    void EndFeeding();
    void FinishCurrent();
    void GiveBackStream(unsigned slot);
    int32_t EntrySamplesLeft(const Decoder* decoder, unsigned ringEntry) const;
    unsigned NextSlot(unsigned slot) const { return (slot + 1) % mRequestCount; }
};

// The play command; the path and its terminator follow the record.
struct GenericPlayCommand : Command {
    GenericPlayer* mpPlayer;
    double mStartTime;
    double mFileOffset;
    const void* mpMemory;
    float mHandle;
    uint32_t mStreamPoolId;
    uint32_t mAssetSize;
    uint32_t mSize; // the record's bytes, the path included
    uint8_t mExpelMode;
    char mPath[1]; // runs on past the struct

    // The path, addressed through the whole record (it is longer than mPath).
    char* Path() { return reinterpret_cast<char*>(this) + (mPath - reinterpret_cast<char*>(this)); }
    const char* Path() const { return const_cast<GenericPlayCommand*>(this)->Path(); }
};

struct GenericModifyStartTimeCommand : Command {
    GenericPlayer* mpPlayer;
    double mStartTime;
    float mHandle;
};

} // namespace Vy::Audio::Core
