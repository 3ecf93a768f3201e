#pragma once
// "PPl0", the packet player: a source that plays raw interleaved samples the caller hands over in
// small packets. A play event fixes the format (16-bit little-endian integers or native floats),
// the sample rate and the channel count; submit events append packets to a first-in first-out
// queue; the player hands each packet to a decoder of the format ("P6L0" or "PFN0", PcmDec.h,
// which the caller registers) and plays the packets back to back. The caller asks per packet
// whether it is done and may reuse it afterwards; until then the packet (and its samples) must
// not change. A stop drops every packet and fades the last output value out over 16 frames.
//
// Events run on the caller's side under the system lock and queue commands; the handlers and the
// player's timer (stage 1, once per mix frame) run on the mixer side under the lock and build the
// decoder and hand packets on; Process decodes in the mix.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

class Decoder;
class Mixer;

class PacketPlayer : public PlugIn {
public:
    static constexpr int K_PACKET_SLOTS = 20;
    static constexpr int K_DECODER_RING = 20;
    static constexpr int K_DECLICK_FRAMES = 16;
    static constexpr uint8_t K_NO_ENTRY = 0xFF; // a packet the decoder did not take
    // The decoder id of each format.
    static const uint32_t sDecoderGuidLut[2];
    static const EnumDesc sFormatEnumDesc;

    // Owned by the caller; the player keeps a pointer while it is queued or playing.
    struct Packet {
        int32_t mFrames = 0; // sample frames (one sample per channel each)
        int32_t mReserved = 0; // not read by the player
        const void* mpData = nullptr; // the interleaved samples
        Packet* mpNext = nullptr; // the player's queue link while the packet waits
    };

    enum Attribute { ATTRIBUTE_GETTIMEPLAYED = 0 }; // double seconds; 0 while idle or stopped
    enum Event { EVENT_PLAY = 0, EVENT_STOP = 1, EVENT_SUBMIT = 2, EVENT_ISPACKETDONE = 3 };
    enum PlayParam {
        PLAYPARAM_FORMAT = 0, // Format
        PLAYPARAM_SAMPLERATE = 1, // float hertz
        PLAYPARAM_NUMCHANNELS = 2, // int
    };
    enum SubmitParam { SUBMITPARAM_PACKET = 0 };
    enum IsPacketDoneParam { ISPACKETDONEPARAM_PACKET = 0, ISPACKETDONEPARAM_ISPACKETDONE = 1 };
    enum Format { FORMAT_16BIT_INT_LE = 0, FORMAT_FLOAT_INT_NATIVE = 1 };
    enum PlayState : uint8_t {
        PLAYSTATE_IDLE = 0,
        PLAYSTATE_START = 1,
        PLAYSTATE_PLAYING = 2,
        PLAYSTATE_STOPPED = 4
    };
    enum SlotState : uint8_t { SLOT_FREE = 0, SLOT_SUBMITTED = 1, SLOT_PLAYED_OUT = 2 };
    enum DecoderReset { DECODERRESET_NONE = 0, DECODERRESET_FIRST = 1 };

    struct PacketSlot {
        Packet* mpPacket = nullptr;
        int32_t mFramesPlayed = 0;
        uint8_t mEntry = K_NO_ENTRY; // the decoder feed entry holding the packet
        uint8_t mState = SLOT_FREE;
    };

    // Allocated at creation.
    struct FormatRecord {
        int32_t mFramesSubmitted = 0;
        uint8_t mFormat = 0;
        uint8_t mLastSubmittedSlot = 0;
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    void ReleaseEvent() override;
    // Play, stop and submit are queued; any other index answers "is packet done" at once: false
    // while the packet waits or plays (or its submit is still queued), true once it played out or
    // when the player does not hold it.
    void EventEvent(unsigned index, Param* params) override;
    uint32_t GetSystemCpuTicksEvent() const override;

    static uint32_t PlayHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);
    static uint32_t SubmitHandler(const Command* command);
    static void TimerCallback(void* user, float secondsPerFrame);

    // Builds the decoder of the format (under the lock); false when there is none yet.
    bool StartPlaying();
    // Hands waiting packets to the decoder while slots are free; true when at least one went.
    bool SubmitNextPacket(DecoderReset reset);
    void Declick(Mixer* mixer);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
    TimerHandle mTimer;
    FormatRecord* mpFormatRecord = nullptr;
    PacketSlot maSlots[K_PACKET_SLOTS];
    Packet* mpPendingHead = nullptr;
    Packet* mpPendingTail = nullptr;
    Decoder* mpDecoder = nullptr; // null when not playing
    float mSampleRate = 0.0f; // from the play event
    int32_t mStatus = 255; // 0 once a decoder was built
    uint32_t mDecoderMemory = 0;
    uint8_t mPlayState = PLAYSTATE_IDLE;
    uint8_t mChannels = 0; // from the play event
    uint8_t mFormat = 0;
    int32_t mFramesPlayed = 0;
    float mOutputRate = 0.0f; // the rate last reported to the mixer
    int32_t mSubmitsQueued = 0; // submit commands queued and not yet run
    uint16_t mWantedFrames = 0;
    uint8_t mChannelsAtCreation = 0;
    uint8_t mbOutputValid = 0;
    uint8_t mDeclickCount = 0;
    uint8_t mSubmitIndex = 0;
    uint8_t mPlayIndex = 0;
    uint8_t mbTimerRegistered = 0;
    float* mpLastValues = nullptr; // one per channel at creation

private:
    // Releases the decoder and forgets the packets it held (they count as done).
    void DropDecoder();
    int32_t EntrySamplesLeft(uint8_t entry) const;
    uint32_t BytesPerFrame() const;
};

struct PacketPlayCommand : Command {
    PacketPlayer* mpPlayer;
    int32_t mFormat; // the parameter's raw value
    float mSampleRate;
    int32_t mChannels;
};

struct PacketSubmitCommand : Command {
    PacketPlayer* mpPlayer;
    PacketPlayer::Packet* mpPacket;
};

} // namespace Vy::Audio::Core
