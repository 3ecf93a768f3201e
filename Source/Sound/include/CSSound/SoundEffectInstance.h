#pragma once
// One of the sound manager's 1024 playback slots: the state the game wants (play, pause or stop,
// volume, pitch, pan, looping) and, while it sounds, the voice and requests that realise it. The
// facade writes the wanted state at any time; once a frame the manager's update turns it into
// commands for a voice (engine lock held). Main thread only.
//
// Looping is gapless: a looped slot always keeps its next request queued on the player behind
// the current one. Pausing sets the voice's pitch to 0, which freezes it.

#include "CSSound/Content.h"

namespace CSSound {

class QmacVoiceWrapper;
class VoiceManager;

class SoundEffectInstance {
public:
    enum ESoundState : int { E_STATE_PLAYING = 0, E_STATE_PAUSED = 1, E_STATE_STOPPED = 2 };

    // Pan is clamped to -1 (left) .. 1 (right) and sent as this many degrees either side.
    static constexpr float KF_PAN_DEGREES = 95.0f;

    // Defaults: stopped, pan option 0, no stop request, volume 1, pitch 1, pan 0, not looped, no
    // content, no voice, no requests; the slot is free.
    void Construct();
    void Destruct() { Construct(); }

    // Takes the slot for a sound instance of the game and copies its content in. A content
    // without a resource (the sound could not be loaded) still takes the slot; it never plays.
    void AttachContent(const Content& content);
    // Gives the slot back at once; the stop request left set makes the next update stop the
    // voice that still plays it.
    void DetachContent();
    // A slot is free until a sound instance takes it and again once it gives it back.
    bool IsFree() const { return !mbAttached; }

    void Update(VoiceManager* voices);
    // Stops the player when our later request still plays, then lets the voice go.
    void StopOurRequests();
    void UpdatePluginAttributes();
    // Lets the voice go without touching it (its engine voice is gone) and stops the slot.
    void DropVoice();

    ESoundState meState = E_STATE_STOPPED;
    int miPanOption = 0; // stored and returned only
    bool mbStopRequested = false;
    float mfVolume = 1.0f;
    float mfPitch = 1.0f; // a multiplier
    float mfPan = 0.0f;
    bool mbLooped = false;
    Content mContent;
    QmacVoiceWrapper* mpVoice = nullptr; // not owned
    float mfCurrentRequest = 0.0f;
    float mfQueuedRequest = 0.0f;

private:
    void LetVoiceGo();

    bool mbAttached = false;
};

} // namespace CSSound
