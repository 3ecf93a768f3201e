#pragma once
// "HPl0": the player of sounds a hardware voice of the audio device would play instead of the
// software mixer. It takes the stream player's requests, expel modes and queries, and carries
// the controls a hardware voice would apply (pause, pitch, gain, dry and eight wet sends, a
// filter). This platform has no hardware voices: the player accepts every event, produces no
// sound, and ends each play request at its next service tick; in die mode its voice is expelled
// then. In the voice it passes the signal through unchanged.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

class HwPlayer : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXREQUESTS = 0 };
    enum Attribute {
        ATTRIBUTE_SETPAUSECONTROL = 0,
        ATTRIBUTE_SETPITCH,
        ATTRIBUTE_SETGAIN,
        ATTRIBUTE_SETDRY,
        ATTRIBUTE_SETWETMONO0,
        ATTRIBUTE_SETWETMONO7 = ATTRIBUTE_SETWETMONO0 + 7,
        ATTRIBUTE_SETFILTERTYPE,
        ATTRIBUTE_SETFILTERFREQUENCY,
        ATTRIBUTE_SETFILTERBANDWIDTH,
        ATTRIBUTE_GETCURRENTREQUEST, // out
        ATTRIBUTE_GETSAMPLEPOSITION, // out, seconds (double)
        ATTRIBUTE_GETSAMPLELENGTH, // out, seconds (double)
        K_NUM_ATTRIBUTES
    };
    enum Event {
        EVENT_PLAY = 0,
        EVENT_STOP,
        EVENT_ISREQUESTDONE,
        EVENT_GETREQUESTBUFFERED,
        EVENT_MODIFYRELATIVESTARTTIME
    };
    enum PlayParam {
        PLAYPARAM_RAMDATA = 0,
        PLAYPARAM_EXPELMODE,
        PLAYPARAM_REQUESTHANDLE, // out
        PLAYPARAM_RELATIVESTARTTIME,
        PLAYPARAM_STREAMFILEOFFSET,
        PLAYPARAM_STREAMFILEPATH,
        PLAYPARAM_STREAMPOOLGUID
    };
    enum IsRequestDoneParam { ISREQUESTDONEPARAM_REQUESTHANDLE = 0, ISREQUESTDONEPARAM_ISREQUESTDONE };
    enum GetRequestBufferedParam {
        GETREQUESTBUFFEREDPARAM_REQUESTHANDLE = 0,
        GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED,
        GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED
    };
    enum ModifyRelativeStartTimeParam {
        MODIFYRELATIVESTARTTIMEPARAM_STARTTIME = 0,
        MODIFYRELATIVESTARTTIMEPARAM_REQUESTHANDLE
    };
    enum PauseControl { PAUSECONTROL_UNPAUSED = 0, PAUSECONTROL_PAUSED = 1 };
    enum FilterType { FILTERTYPE_NONE = 0, FILTERTYPE_LOWPASS, FILTERTYPE_HIGHPASS, FILTERTYPE_BANDPASS };
    enum ExpelMode { EXPELMODE_LIVE = 0, EXPELMODE_DIE = 1 };
    enum RequestState : uint8_t {
        REQUEST_FREE = 0,
        REQUEST_QUEUED,
        REQUEST_STARTED,
        REQUEST_STREAMING,
        REQUEST_FINISHED,
        REQUEST_FAILED
    };
    static constexpr float K_MAX_HANDLE = 4194304.0f;

    // One request slot, cleared as a whole when freed. Only the bookkeeping this platform uses:
    // no request ever gets a stream, a sample format or a hardware voice here.
    struct Request {
        double mStartTime; // absolute, on the mixer clock
        double mFileOffset;
        float mHandle;
        uint8_t mState;
        uint8_t mExpelMode;
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    // The fixed state and one request record per request.
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails when the service timer cannot be registered.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    // Leaves the buffer and its frame count as they are.
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void ReleaseEvent() override;
    void EventEvent(unsigned index, Param* params) override;
    uint32_t GetSystemCpuTicksEvent() const override;
    ~HwPlayer() override;

    static uint32_t PlayHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static uint32_t ModifyStartTimeHandler(const Command* command);
    static void TimerCallback(void* userData, float secondsPerFrame);
    void RemoveRequest(unsigned index, bool expel);
    void RemoveAllRequests();

    static const EnumDesc sPauseControlEnumDesc;
    static const EnumDesc sFilterTypeEnumDesc;
    static const EnumDesc sExpelModeEnumDesc;
    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[K_NUM_ATTRIBUTES];
    TimerHandle mTimer;
    bool mbTimerRegistered = false;
    Request* mpRequests = nullptr; // after the fixed part
    uint32_t mWriteIndex = 0;
    uint32_t mCurrentIndex = 0;
    uint32_t mRequestCount = 0;
    uint32_t mChannels = 0;
    // The controls at creation; nothing on this platform reads them.
    int32_t mInitialPauseControl = 0;
    float mInitialPitch = 1.0f, mInitialGain = 1.0f, mInitialDry = 1.0f;
    float maInitialWet[8] = {};
    float mHandleCounter = 0.0f;
    float mLastHandledHandle = 0.0f;
    float mLastAcceptedHandle = 0.0f; // stays 0: no request is ever accepted by hardware here
    float mCurrentHandle = 0.0f;
    float mSampleRate = 0.0f;
    double mLengthSeconds = 0.0;
    double mPositionSamples = 0.0;
    int32_t mPlaysQueued = 0; // play commands queued and not yet handled
};

} // namespace Vy::Audio::Core
