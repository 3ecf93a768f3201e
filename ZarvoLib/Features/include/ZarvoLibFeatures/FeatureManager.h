#pragma once
// The gameplay features' states that world objects, the camera, the lighting and the audio mixer
// read: the quake, the weather, which features are active by key, the manhole, magnet and
// ice-cream van features, and the features' ducking. No feature runs yet: the answers come from
// the stand-in state below (nothing active until a test or tool sets it).

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibFeatures/IceCreamVanManager.h"
#include "ZarvoLibFeatures/Magnet.h"
#include "ZarvoLibFeatures/ManholeManager.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibRendering/Ground.h"

namespace ZarvoLib {

class Camera;

class FeatureManager {
public:
    // An earthquake is in progress (the quake hole acts only then), and it is fading out. No
    // feature runs yet: the stand-in state below.
    static bool getIsQuaking() { return mbIsQuaking; }
    static bool getIsFadingOutQuake() { return mbIsFadingOutQuake; }
    // The rain feature's state: 0 when it does not rain.
    static int getRainingState() { return mbRaining ? 1 : 0; }
    // The features' drawing on the ground (the world's effects on the ground). None yet.
    static void DrawOnGround(Camera& /*camera*/) { }
    // Whether the feature of that name ("rain", "ice", "fog", "meteor", "gas", "manhole", ...) is
    // active. No feature runs yet: only a name marked with SetFeatureActive is.
    static bool IsFeatureActive(const vystl::wstring& name) { return msActiveFeatures.count(name) != 0; }
    // Stand-in for the features' own state until they exist (tests and tools).
    static void SetFeatureActive(const vystl::wstring& name, bool active)
    {
        if (active)
            msActiveFeatures.insert(name);
        else
            msActiveFeatures.erase(name);
    }
    // Where the sinkhole quake opens, in metres: (646, 640) pixels of the ground.
    static Microsoft::Xna::Framework::Vector3 getQuakePosition()
    {
        return {646.0f / Ground::getGroundScale(), 640.0f / Ground::getGroundScale(), 0.0f};
    }
    static bool getIsRaining() { return mbRaining; }
    static bool getIsSnowing() { return mbSnowing; }
    // The super multiplier runs (stand-in state): the player's vehicle twinkles.
    static bool getIsInSuperMultiplier() { return mbInSuperMultiplier; }
    static inline bool mbInSuperMultiplier = false;
    // The traffic speed features: every splined vehicle drives 15 mph faster or slower.
    static bool getIsTrafficSpedUp() { return mbTrafficSpedUp; }
    static bool getIsTrafficSlowed() { return mbTrafficSlowed; }
    // A scoring feature runs (escapes then do not count).
    static bool AreScoringFeaturesActive() { return mbScoringFeaturesActive; }

    static inline ManholeManager mManholeManager;
    static inline Magnet mMagnetManager;
    static inline IceCreamVanManager mIceCreamVanManager;
    static inline PizzaVanManager mPizzaVanManager;
    static inline BankVanManager mBankVanManager;

    // Stand-in weather.
    static inline bool mbRaining = false;
    static inline bool mbSnowing = false;
    static inline bool mbTrafficSpedUp = false;
    static inline bool mbTrafficSlowed = false;
    static inline bool mbScoringFeaturesActive = false;
    // The definition of the first feature that needs the mixer to duck other sounds; null when
    // none does or no level is played. No feature runs yet: the stand-in below.
    static const FeatureDefinition* TryGetFeatureNeedingDuckingDefinition()
    {
        return mpDuckingFeatureStandIn;
    }
    // Whether any feature is active. No feature runs yet: the stand-in below.
    static bool AreFeaturesActive() { return mbFeaturesActiveStandIn; }

    // Stand-in state until the features exist (tests and tools).
    static inline const FeatureDefinition* mpDuckingFeatureStandIn = nullptr;
    static inline bool mbFeaturesActiveStandIn = false;

    // Stand-in state of the quake feature until it exists (tests and tools).
    static inline bool mbIsQuaking = false;
    static inline bool mbIsFadingOutQuake = false;

private:
    static inline vystl::set<vystl::wstring> msActiveFeatures;
};

} // namespace ZarvoLib
