#pragma once
// One manhole of the junction during the manhole feature: the hole on the ground and its cover.
// After a start delay the cover shakes, spray swells around it, and from 1.4875 s it is blown up on
// a column of water (the tower) that is full at 1.75 s; while the feature runs the cover bobs on
// the pulsing column, two rings of waves spread on the ground and a fountain of ten droplets is
// thrown from the cover, each thrown again from where the cover is when it has run its life. When
// the feature ends the spray shrinks, the tower sinks and the cover falls back onto the hole,
// clanging at 0.5 s and settling by 1 s. Vehicles react to it only while it is active (from the
// moment the column is full until it has gone out); the player's vehicle driving through the water
// throws a burst of ten more droplets (one burst at a time). Drawn as quads of the 3D sprite
// manager: the hole, the idle cover and its spray and the waves on the ground, the raised cover,
// its spray and the tower over the objects. Simulated seconds; main thread only.

#include <memory>
#include <string_view>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibRendering/Particles.h"

namespace ZarvoLib {

class CGtTexture;
class MixerInstance;

class Manhole {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // From "started": the cover shakes until the first time, then it and the tower rise until the
    // second, when the column is full.
    static constexpr float KF_RISE_START = 1.4875f;
    static constexpr float KF_RISE_END = 1.75f;
    // How far (world units, along -Y) the cover rises.
    static constexpr float KF_RISE_HEIGHT = 7.0f;
    // From the water's stop: the tower shrinks between these times; the cover is back and the
    // manhole idle at the second; the cover settles by the third.
    static constexpr float KF_OUT_SHRINK_START = 0.3f;
    static constexpr float KF_OUT_END = 0.5f;
    static constexpr float KF_OUT_SETTLED = 1.0f;
    // The cover shakes up to this far (world units) either way in X and Y.
    static constexpr float KF_SHAKE = 0.2f;

    // One ring of waves spreading on the ground around the hole: after its delay it grows over its
    // duration, holding its alpha for three quarters of it, then starts again turned anew.
    class ManholeWave {
    public:
        ManholeWave(float duration, Vector3 position, float delay, float depth);
        void Update();
        void Draw();
        float GetScale() { return mAnimator.GetFloat(miScaleTimeline); }

        System::Random mRandom;
        Animator mAnimator;
        Vector3 mPosition;
        CGtTexture* mpTexture = nullptr;
        float mfDepth;
        float mfRotation = 0.0f; // degrees
        int miStartTimeline = -1;
        int miScaleTimeline = -1;
        int miAlphaTimeline = -1;
    };

    // position: world units; seed: the manhole's own random seed; lidSound: played when the cover
    // drops back; playsFeatureAudio: this manhole plays the blast and the water's loop (the
    // stage's first manhole only).
    Manhole(Vector3 position, int seed, AudioDictionary::EAudio lidSound, bool playsFeatureAudio);
    ~Manhole();
    Manhole(const Manhole&) = delete;
    Manhole& operator=(const Manhole&) = delete;

    // The eruption starts after the delay (again from its start when one runs).
    void StartAnimatingManhole(float delay);
    // Once per feature update.
    void Update();
    // The quads of this frame.
    void Draw();
    // The player's vehicle drives through the water at the position: a burst of droplets there,
    // unless one still flies.
    void TriggerCollisionEffect(Vector3 position);

    bool getIsActive() const { return mbIsActive; }
    Vector3 getStartPosition() const { return mStartPosition; }
    // The cover's position as last drawn.
    Vector3 getCoverPosition() const { return mPosition; }
    // The delay of the last scheduled start.
    float GetStartDelay() const { return mAnimator.GetDuration(miStartTimeline); }
    // The tower's size factor now, 0 to 1.
    float GetTowerScale();
    // The cover spray's size factor now.
    float GetSprayScale();
    const vystl::vector<std::unique_ptr<ManholeWave>>& getWaves() const { return maWaves; }

    Animator mAnimator;
    CGtTexture* mpCoverTexture = nullptr;
    CGtTexture* mpHoleTexture = nullptr;
    CGtTexture* mpTowerTexture = nullptr;
    CGtTexture* mpCoverSprayTexture = nullptr;
    vystl::vector<std::unique_ptr<ManholeWave>> maWaves;
    // The fountain's droplets and those of the last burst.
    vystl::vector<std::unique_ptr<SprayParticle>> maSprayParticles;
    vystl::vector<std::unique_ptr<SprayParticle>> maCollisionParticles;
    MixerInstance* mpBlastAudio = nullptr;
    MixerInstance* mpLoopAudio = nullptr;
    MixerInstance* mpLidAudio = nullptr;
    // Draws the droplets, the shaking and the spray's turn; seeded with the manhole's seed.
    System::Random mRandom;
    Vector3 mPosition;
    Vector3 mStartPosition;
    Vector3 mOutPosition;
    bool mbWaitingToStart = false;
    bool mbIsAnimating = false;
    bool mbIsSpraying = false;
    bool mbIsActive = false;
    bool mbPlaysFeatureAudio;
    AudioDictionary::EAudio meLidAudio;
    int miSprayInTimeline = -1;
    int miRiseTimeline = -1;
    int miTowerInTimeline = -1;
    int miSprayOutTimeline = -1;
    int miCoverDropTimeline = -1;
    int miTowerOutTimeline = -1;
    int miBobTimeline = -1;
    int miStretchTimeline = -1;
    int miStartTimeline = -1;
    // Bursts asked for by the player's vehicle.
    int miCollisionEffects = 0;

private:
    void SetupAnimations();
    void UpdateAudio();
    // Every timeline but the start delay rewound; waves and droplets deleted.
    void Reset();
    void CreateWaves();
    void CreateParticles();
    void DrawHole();
    void DrawSpray();
    void DrawCover();
    void DrawTower();
    // Ten droplets thrown from the point; life (s), reach and start delays from the base plus up to
    // the spread (s).
    void ThrowDroplets(vystl::vector<std::unique_ptr<SprayParticle>>& list, Vector3 from, float life,
                       float reach, float delayBase, float delaySpread);
    // Resets and plays the timeline.
    void Restart(int timeline);
};

} // namespace ZarvoLib
