#pragma once
// One engine voice of the sound manager's pool: the chain [stream player "SnP1", "Rch0",
// resampler "Rsp0" (pitch), panner "Pn21" (angle, distance), send "Sen0" (gain)], every plug-in
// of two channels, the send feeding the mastering sub-mix. The engine voice is created on first
// use and kept for every later sound. Requests are the player's handles (floats; 0 or less is
// none). Calls are made with the engine lock held; attribute writes are queued commands, reads
// give the value the mix last applied. A wrapper without an engine voice answers as if nothing
// played: every request is done, a play gives no request.

#include "CSSound/Content.h"

namespace Vy::Audio::Core {
class System;
class Voice;
class PlugIn;
} // namespace Vy::Audio::Core

namespace CSSound {

class QmacVoiceWrapper {
public:
    enum EState : int { E_STATE_NO_VOICE = 0, E_STATE_IDLE = 1, E_STATE_BUSY = 2 };

    // Gain scale of one-channel content: it reaches both output channels at 1/sqrt(2), and this
    // brings it back to the level a two-channel sound of the same samples has.
    static constexpr float KF_MONO_GAIN_SCALE = 1.413f;

    void Construct();
    void Destruct() { Construct(); }

    // Creates the engine voice and connects its send to the system's mastering sub-mix; false
    // when the voice cannot be made (memory, or the command buffer refused it).
    bool Prepare(Vy::Audio::Core::System* system);
    // Releases the engine voice (a queued command; a refused one is left to the system's own
    // release) and clears the wrapper.
    void Release();

    // Queues the content on the player behind whatever it plays: an in-memory sound with its
    // data and size, a streamed one with its file path and the "Musi" stream pool. Returns the
    // request handle (0 when refused), kept as the last request.
    float Play(const Content& content);
    void Stop();
    bool IsRequestDone(float request);
    // No engine voice yet, idle (no request, or the last one is done), or busy.
    EState GetCurrentState();

    void SetGain(float gain);
    void SetPitch(float pitch);
    float GetPitch() const;
    // Degrees, -95 (left) to 95 (right) as the sound manager uses it.
    void SetPanAngle(float degrees);
    float GetPanAngle() const;
    void SetPanDistance(float distance);

    bool HasVoice() const { return mpVoice != nullptr; }
    Vy::Audio::Core::Voice* GetVoice() const { return mpVoice; }
    float GetLastRequest() const { return mfLastRequest; }
    float GetGainScale() const { return mfGainScale; }

private:
    Vy::Audio::Core::PlugIn* PlugIn(unsigned index) const;

    Vy::Audio::Core::Voice* mpVoice = nullptr;
    float mfLastRequest = 0.0f;
    float mfGainScale = 0.0f;
};

} // namespace CSSound
