#pragma once
// The finale super features' states that world objects, the camera, the lighting and the audio
// mixer read. No finale runs yet: every query answers from the stand-in state below, which says
// that none plays and nothing is hit until a test or tool sets it.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

namespace ESuperFeature {
enum ESuperFeature : int {
    E_UFO = 0,
    E_TORNADO = 1,
    E_PLANE = 2,
    E_METEOR = 3,
    E_TIDAL_WAVE = 4,
    E_MONSTER = 5,
};
} // namespace ESuperFeature

class SuperFeatureManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The super features' keys, by ESuperFeature.
    static constexpr const char16_t* KA_KEYS[] = {u"UFO",          u"tornado",    u"plane",
                                                  u"super_meteor", u"tidal_wave", u"monster"};

    static bool getIsPlayingUFO() { return IsPlaying(ESuperFeature::E_UFO); }
    static bool getIsPlayingTornado() { return IsPlaying(ESuperFeature::E_TORNADO); }
    static bool getIsPlayingPlane() { return IsPlaying(ESuperFeature::E_PLANE); }
    static bool getIsPlayingMeteor() { return IsPlaying(ESuperFeature::E_METEOR); }
    static bool getIsPlayingTidalWave() { return IsPlaying(ESuperFeature::E_TIDAL_WAVE); }
    static bool getIsPlayingMonster() { return IsPlaying(ESuperFeature::E_MONSTER); }
    // Whether a playing super feature of that kind hits the point (metres).
    static bool HasHitPosition(const Vector3& /*position*/, ESuperFeature::ESuperFeature feature)
    {
        return IsPlaying(feature) && mbHitsEverywhere;
    }
    // Whether the super feature of that name ("UFO", "tornado", "plane", "super_meteor",
    // "tidal_wave", "monster") plays.
    static bool IsSuperFeaturePlaying(const vystl::wstring& name)
    {
        return !msPlayingSuperFeature.empty() && name == msPlayingSuperFeature;
    }
    // Whether the stage's super feature was reached this stage.
    static bool getSuperFeatureWasReached() { return mbSuperFeatureWasReached; }
    // Whether a super feature's end sequence plays.
    static bool IsPlayingEndSequence() { return mbPlayingEndSequence; }
    // The finale's power, 0 to 1.
    static float GetFeaturePower() { return mfFeaturePower; }
    static bool getIsUFOLanding() { return mbUFOLanding; }
    static Vector3 getUFOPosition() { return mUFOPosition; }
    // The tornado's position (the game passes 0).
    static Vector3 GetTornadoPosition(float /*time*/) { return mTornadoPosition; }
    // The tornado layer the object is assigned to: its centre with its height in z, and its
    // radius (metres).
    static Vector3 GetTornadoLayerPosition(const ObjectId* /*object*/) { return mTornadoLayerPosition; }
    static float GetTornadoLayerRadius(const ObjectId* /*object*/) { return mfTornadoLayerRadius; }
    // The forces of the monster's feet and of the tidal wave at a position.
    static Vector2 GetMonsterFootForce(const Vector3& /*position*/) { return mMonsterFootForce; }
    static Vector2 GetTidalWaveForce(const Vector3& /*position*/) { return mTidalWaveForce; }
    // Whether a playing super feature wets the ground (the tidal wave).
    static bool getIsGroundWet() { return mbIsGroundWet; }
    // The monster's footprints are removed from the ground. None are made yet.
    static void ClearMonsterFootprints() { }

    // Stand-in state until the super features exist (tests and tools): the key of the one that
    // plays (empty: none), whether it hits every point, and the values the queries give.
    static inline vystl::wstring msPlayingSuperFeature;
    static inline bool mbSuperFeatureWasReached = false;
    static inline bool mbPlayingEndSequence = false;
    static inline bool mbHitsEverywhere = false;
    static inline bool mbIsGroundWet = false;
    static inline float mfFeaturePower = 0.0f;
    static inline bool mbUFOLanding = false;
    static inline Vector3 mUFOPosition;
    static inline Vector3 mTornadoPosition;
    static inline Vector3 mTornadoLayerPosition;
    static inline float mfTornadoLayerRadius = 0.0f;
    static inline Vector2 mMonsterFootForce;
    static inline Vector2 mTidalWaveForce;

    // The stand-in: the feature plays.
    static void SetPlaying(ESuperFeature::ESuperFeature feature) { msPlayingSuperFeature = KA_KEYS[feature]; }
    // The stand-in state back to "nothing plays".
    static void ResetStandIn()
    {
        msPlayingSuperFeature.clear();
        mbSuperFeatureWasReached = mbPlayingEndSequence = mbHitsEverywhere = mbUFOLanding = mbIsGroundWet =
            false;
        mfFeaturePower = mfTornadoLayerRadius = 0.0f;
        mUFOPosition = mTornadoPosition = mTornadoLayerPosition = Vector3();
        mMonsterFootForce = mTidalWaveForce = Vector2();
    }

private:
    static bool IsPlaying(ESuperFeature::ESuperFeature feature)
    {
        return msPlayingSuperFeature == KA_KEYS[feature];
    }
};

} // namespace ZarvoLib
