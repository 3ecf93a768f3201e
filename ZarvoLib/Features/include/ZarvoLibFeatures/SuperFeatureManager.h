#pragma once
// The finale super features' states that world objects, the camera and the lighting read. No
// finale runs yet: every query answers that none plays and nothing is hit, unless a test or tool
// has set the stand-in state below.

#include "VySTL/string.h"
#include "XnaFramework/Vector3.h"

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
    static bool getIsPlayingTornado() { return false; }
    static bool getIsPlayingUFO() { return false; }
    static bool getIsPlayingPlane() { return false; }
    static bool getIsPlayingMeteor() { return false; }
    static bool getIsPlayingTidalWave() { return false; }
    static bool getIsPlayingMonster() { return false; }
    // Whether a playing super feature of that kind hits the point (metres).
    static bool HasHitPosition(const Microsoft::Xna::Framework::Vector3& /*position*/,
                               ESuperFeature::ESuperFeature /*feature*/)
    {
        return false;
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

    // Stand-in state until the super features exist (tests and tools): the name of the one that
    // plays (empty: none), and the two flags.
    static inline vystl::wstring msPlayingSuperFeature;
    static inline bool mbSuperFeatureWasReached = false;
    static inline bool mbPlayingEndSequence = false;
};

} // namespace ZarvoLib
