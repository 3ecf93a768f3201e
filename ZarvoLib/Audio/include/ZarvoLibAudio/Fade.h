#pragma once
// A four-state volume fade: silent, fading in, full, fading out. Asked each frame whether it should
// be at full volume, it starts a fade of its duration towards the answer, and a fade that has
// started runs to its end before the answer is looked at again. The mixer's ducking rules follow
// such fades, and gameplay features fade their own sounds with them.

namespace ZarvoLib {
namespace Audio {

class Fade {
public:
    enum EState : int { E_SILENT = 0, E_FADING_IN = 1, E_FULL = 2, E_FADING_OUT = 3 };

    // Silent, with a fade of 1.5 s.
    Fade() = default;
    // Silent, with a fade of the duration (seconds).
    explicit Fade(float duration) : mfDuration(duration) { }

    // One frame on the simulation timestep (View::GetTimestep: nothing moves while the simulation
    // is paused); fadeIn asks for full volume.
    void Update(bool fadeIn);
    // One frame of dt seconds.
    void Step(bool fadeIn, float dt);
    // 0 to 1.
    float getVolume() const { return mfVolume; }
    EState getState() const { return meState; }
    float getDuration() const { return mfDuration; }
    float getTimeLeft() const { return mfTimeLeft; }
    // Silent, and nothing left to fade.
    bool IsFinished() const { return meState == E_SILENT && !(mfVolume > 0.0f); }
    // Full at once; the duration stays.
    void SetToFull();

private:
    EState meState = E_SILENT;
    float mfVolume = 0.0f;
    float mfDuration = 1.5f;
    float mfTimeLeft = 0.0f;
};

} // namespace Audio
} // namespace ZarvoLib
