#pragma once
// One manhole of the junction during the manhole feature: the hole on the ground and its cover,
// which after a start delay is blown up on a column of water (the tower) while the feature runs,
// and falls back onto the hole when the water stops. Vehicles react to it only while it is active
// (from the moment the column is full until it has gone out). Drawn as quads of the 3D sprite
// manager: the hole and the idle cover on the ground, the raised cover and the tower over the
// objects.
//
// Once the column is full a fountain of ten droplets is thrown from the cover, each thrown again
// from where the cover is when it has run its life; the player's vehicle driving through the water
// throws a burst of ten more (one burst at a time). This form leaves out the cover's spray, the
// spreading waves and the cover's shaking and bobbing. Times are simulated seconds.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibRendering/Particles.h"

namespace ZarvoLib {

class CGtTexture;
class MixerInstance;

class Manhole {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // From "started": the cover and the tower rise between these times; the column is full at
    // the second.
    static constexpr float KF_RISE_START = 1.4875f;
    static constexpr float KF_RISE_END = 1.75f;
    // How far (world units, along -Y) the cover rises.
    static constexpr float KF_RISE_HEIGHT = 7.0f;
    // From the water's stop: the tower shrinks between these times; the cover is back and the
    // manhole idle at the second; the cover settles by the third.
    static constexpr float KF_OUT_SHRINK_START = 0.3f;
    static constexpr float KF_OUT_END = 0.5f;
    static constexpr float KF_OUT_SETTLED = 1.0f;

    // position: metres; seed: the manhole's own random seed (kept for its droplets); lidSound:
    // played when the cover drops back; playsFeatureAudio: this manhole plays the blast and the
    // water's loop (the stage's first manhole only).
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
    // The cover's position now.
    Vector3 getCoverPosition() const;
    // The tower's size factor now, 0 to 1.
    float GetTowerScale() const;

    Vector3 mStartPosition;
    int miSeed;
    AudioDictionary::EAudio meLidAudio;
    bool mbPlaysFeatureAudio;
    bool mbWaitingToStart = false;
    bool mbIsAnimating = false;
    bool mbIsSpraying = false;
    bool mbIsActive = false;
    // Seconds of the start delay left; since "started"; since the water stopped (-1: none).
    float mfStartDelay = -1.0f;
    float mfTimeSinceStart = -1.0f;
    float mfTimeSinceOut = -1.0f;
    MixerInstance* mpBlastAudio = nullptr;
    MixerInstance* mpLoopAudio = nullptr;
    MixerInstance* mpLidAudio = nullptr;
    CGtTexture* mpHoleTexture = nullptr;
    CGtTexture* mpCoverTexture = nullptr;
    CGtTexture* mpTowerTexture = nullptr;
    // Bursts asked for by the player's vehicle.
    int miCollisionEffects = 0;
    // Draws the droplets' directions, angles and delays; seeded with the manhole's seed.
    System::Random mRandom;
    // The fountain's droplets and those of the last burst.
    vystl::vector<std::unique_ptr<SprayParticle>> maSprayParticles;
    vystl::vector<std::unique_ptr<SprayParticle>> maCollisionParticles;

private:
    // Ten droplets thrown from the point; life (s), reach (m) and start delays from the base plus
    // up to the spread (s).
    void ThrowDroplets(vystl::vector<std::unique_ptr<SprayParticle>>& list, Vector3 from, float life,
                       float reach, float delayBase, float delaySpread);
};

} // namespace ZarvoLib
