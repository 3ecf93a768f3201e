#pragma once
// A voice is one signal chain: an ordered list of plug-in instances living in one block of
// memory (the Voice record with its plug-in pointers, the location descriptors, then each
// instance at the next 16-byte boundary). Voices are created on the caller's thread under the
// system lock and enter the mix through a queued command; every later change of a voice's state
// happens on the mixer side (command execution, timers, the pre-mix job).
//
// The system keeps the active voices in an array sorted by stage (a new voice goes before the
// voices of its own stage) and five intrusive lists, each voice on at most one:
//   state 0 active     in the array
//   state 1 expelling  in the array and on the expelling list (expelled once its decay played)
//   state 2 expelled   on the expelled list only; never mixed again, released by its owner
//   state 3 pausing    in the array and on the pausing list
//   state 4 paused     on the paused list only; its plug-ins' timers are suspended
//   state 5 unpausing  on the unpausing list only

#include <cstdint>

#include "VyAudioCore/core/Command.h"

namespace Vy::Audio::Core {

class System;
class PlugIn;
class Voice;
struct Param;
struct PlugInDescRunTime;
struct PlugInModule;

// The configuration of one plug-in of a new voice.
struct PlugInConfig1 {
    const Param* mpParams; // constructor parameters (InitConstructorParams); may be null
    const PlugInDescRunTime* mpDesc; // from PlugInRegistry::GetPlugInHandle
    uint8_t mNumChannels; // output channels of this instance
};

struct PlugInLocationDesc {
    const PlugInModule* mpModule;
    uint16_t mSize; // instance bytes, at most 65535
};

struct VoiceListNode {
    Voice* mpVoice;
    uint32_t mSize; // bytes of the voice's block
};

enum VoiceState : uint8_t {
    VOICESTATE_ACTIVE = 0,
    VOICESTATE_EXPELLING = 1,
    VOICESTATE_EXPELLED = 2,
    VOICESTATE_PAUSING = 3,
    VOICESTATE_PAUSED = 4,
    VOICESTATE_UNPAUSING = 5,
};

enum PauseState : uint8_t {
    PAUSESTATE_PAUSED = 0,
    PAUSESTATE_PAUSE_REQUESTED = 1,
    PAUSESTATE_RUNNING = 2,
    PAUSESTATE_UNPAUSE_REQUESTED = 3,
};

enum ExpelReason : uint32_t {
    EXPELREASON_NONE = 0,
    EXPELREASON_NO_MEMORY = 1, // the active array could not grow
    EXPELREASON_CPU = 2, // the CPU load balancer removed it
    EXPELREASON_FINISHED = 3, // its player finished and the decay played out
    EXPELREASON_HARDWARE = 4, // a hardware player's request failed
};

class Voice {
public:
    // The largest finite float: a new voice counts as having been silent forever, so a source
    // with nothing to play ends it at once.
    static constexpr float K_SILENT_FOREVER = 3.4028235e38f;
    static constexpr float K_INITIAL_CPU_AVERAGE = 51200.0f;

    // Builds the voice and queues its entry into the mix; null when memory is short, a plug-in
    // fails to create, or the command buffer refuses the record.
    static Voice* CreateInstance(System* system, unsigned stage, unsigned numPlugIns,
                                 const PlugInConfig1* configs);
    // Queues the voice's release; true when queued. On false (the command buffer is full) the
    // voice stays as it is and the caller tries again after the next mix.
    bool Release();
    static uint32_t ReleaseHandler(const Command* command);
    static uint32_t CreateInstanceHandler(const Command* command);

    // Releases every plug-in, leaves the lists and the array (unless `creating`), frees the block.
    void ReleaseImmediate(bool creating);
    // 1, or 0 when the array could not grow (the voice is then expelled with reason 1).
    int AddActiveVoice();
    // Takes the voice out of the mix for good; it stays allocated until released.
    void ExpelImmediate(ExpelReason reason);
    // The pause state machine (see the table in Voice.cpp); requests above 3 are ignored.
    void SetPauseState(unsigned request);
    void PauseActiveVoice();
    // Makes an active voice expelling: it keeps being mixed until its decay has played out.
    // Players whose expel mode is "die" call this when their request ends.
    void StartExpelling();

    void Mute() { mMute = 1; }
    bool IsExpelled() const { return mState == VOICESTATE_EXPELLED; }
    uint8_t GetPauseState() const { return mPauseState; }
    float GetDecayTime() const { return mDecayFrames; }
    PlugIn* GetPlugIn(unsigned index) const { return mpPlugIns[index]; }

    float mCpuAverage = K_INITIAL_CPU_AVERAGE; // ticks over the last three mixes
    float mCpuHistory[2] = {K_INITIAL_CPU_AVERAGE, K_INITIAL_CPU_AVERAGE};
    uint32_t mCpuHistoryIndex = 0;
    System* mpSystem = nullptr;
    const char* mpName = "Unknown";
    PlugInLocationDesc* mpLocationDescs = nullptr;
    Voice* mpNextNode = nullptr; // links of whichever list the state puts the voice on
    Voice* mpPrevNode = nullptr;
    float mDecayFrames = 0.0f; // frames of silence the chain needs to ring out
    float mSilentFrames = K_SILENT_FOREVER; // forced silence since the source stopped
    float mMaxDecayFrames = 0.0f; // the decay length in force
    uint32_t mCreateCount = 0; // the system's mMixCount at creation
    float mPriority = 100.0f; // below 100 the load balancer may expel it, lowest first
    uint32_t mTicks = 0;
    uint32_t mSize = 0;
    uint8_t mNumPlugIns = 0;
    uint8_t mNumReady = 0; // plug-ins that completed the last mix
    uint8_t mLastInputPlugIn = 255; // end of the input section; 255 when there is none
    uint8_t mState = VOICESTATE_ACTIVE;
    uint8_t mPauseState = PAUSESTATE_RUNNING;
    uint8_t mStage = 0;
    uint8_t mMute = 0;
    uint8_t mSolo = 0;
    uint8_t mSoloSafe = 0;
    uint8_t mSilenced = 0; // set by the mixer each mix; output plug-ins then do not mix it in
    uint32_t mExpelReason = EXPELREASON_NONE;
    PlugIn** mpPlugIns = nullptr; // the instances in chain order

private:
    Voice() = default;
    ~Voice() = default;

    void LinkFront(Voice** head);
    void Unlink(Voice** head);
    Voice** ListHead() const;
    bool RemoveFromActiveArray();
};

} // namespace Vy::Audio::Core
