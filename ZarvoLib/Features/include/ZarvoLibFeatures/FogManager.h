#pragma once
// The fog feature: while it runs, fog sprites in screen space are drawn over the world's objects,
// fading in and out and drifting; a smashbreaker blows the fog away around the player's vehicle;
// in its last second every sprite fades out and the outro sound plays. Purely visual and audible.
// There is one sprite, kept at the screen's centre.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class MixerInstance;

class FogManager : public Feature {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // One fog sprite, in screen pixels.
    class FogParticle {
    public:
        // life: seconds of its fade in, hold and fade out; blowTime: seconds of its blow-away
        // fade; the drift moves it by driftDirection x driftSpeed pixels a frame after driftTime.
        FogParticle(Vector2 position, float driftTime, Vector2 driftDirection, float driftSpeed, float life,
                    float blowTime, float layerDepth);

        // A new life at the position with a new drift; the life and blow keys stay.
        void Reset(Vector2 position, float driftTime, Vector2 driftDirection, float driftSpeed);
        void Update(StepTime step);
        void Draw();
        // Fades out now (the life pauses, the blow starts).
        void BlowAway();

        bool IsBlowing() const { return mAnimator.IsPlaying(miBlowTimeline); }
        bool IsSpent() const
        {
            return mAnimator.IsFinished(miBlowTimeline) || mAnimator.IsFinished(miLifeTimeline);
        }

        CGtTexture* mpTexture = nullptr;
        Animator mAnimator;
        int miLifeTimeline = -1;
        int miBlowTimeline = -1;
        int miDriftTimeline = -1;
        float mfAlpha = 0.0f;
        float mfLayerDepth;
        Vector2 mPosition;

    private:
        void SetDrift(float driftTime, Vector2 driftDirection, float driftSpeed);
    };

    static constexpr int KI_NUM_PARTICLES = 1;
    // Sprites within this distance (pixels) of the player's vehicle are blown away by a smashbreaker.
    static constexpr float KF_BLOW_AWAY_RADIUS = 300.0f;
    static constexpr float KF_SPRITE_SCALE = 3.0f;
    // Simulated seconds from the trigger to the intro sound.
    static constexpr float KF_INTRO_DELAY = 0.1f;
    // The last seconds: the outro sound and the fade-out.
    static constexpr float KF_OUTRO_TIME = 1.0f;
    // The comment line is queued once this share of the time is left.
    static constexpr float KF_VOICE_OVER_SHARE = 0.7f;

    FogManager() = default;
    ~FogManager() override;

    void LoadLevel() override;
    void UnloadLevel() override;
    void Update(StepTime step) override;
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;
    void DrawOverObjectsInWorld(Camera& camera) override;
    // The player fired a smashbreaker.
    void OnSmashbreaker();

    float mfIntroTimer = -1.0f;
    MixerInstance* mpIntroAudio = nullptr;
    MixerInstance* mpOutroAudio = nullptr;
    MixerInstance* mpClearingAudio = nullptr;
    bool mbVoiceOverPlayed = false;
    bool mbOutroPlayed = false;
    int miNumParticles = KI_NUM_PARTICLES;
    System::Random mRandom;
    vystl::vector<FogParticle*> maParticles;

private:
    void DeleteParticles();
    float Draw01() { return static_cast<float>(mRandom.NextDouble()); }
};

} // namespace ZarvoLib
