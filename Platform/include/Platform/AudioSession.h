#pragma once
// The application's audio session, standing in for the platform's: a category, an active flag
// and a delegate told when an interruption (a call, an alarm) begins and ends. Interruptions
// come from the run's script.

namespace Platform {

class AudioSessionDelegate {
public:
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;

protected:
    ~AudioSessionDelegate() = default;
};

namespace AudioSession {

enum class ECategory { SoloAmbient, Ambient, Playback };

// Always succeed here; the result is the platform's error flag (false = no error).
bool SetCategory(ECategory category);
ECategory GetCategory();
bool SetActive(bool active);
bool IsActive();
void SetDelegate(AudioSessionDelegate* delegate);
// Delivers an interruption to the delegate (the session is inactive while it lasts).
void BeginInterruption();
void EndInterruption();
void Reset();

} // namespace AudioSession
} // namespace Platform
