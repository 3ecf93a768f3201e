#pragma once
// The owner of every gameplay feature and of the feature table. It builds the 26 definition rows,
// creates one object per feature and files both under the same keys; fans the world screen's
// lifecycle calls, frame update and draw passes out to the features in key order; starts a
// feature by key (cancelling whatever feature runs); answers what the rest of the game asks about
// features (is it raining, is the traffic sped up, is any feature active); and builds the
// standard feature HUD message request. All static; main thread only.
//
// Every key of the table has its feature object, made by Prepare (or, for those the vehicles ask
// whether or not a level plays, a static of this class).

#include <memory>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibFeatures/FeatureMap.h"
#include "ZarvoLibFeatures/BadCopCarManager.h"
#include "ZarvoLibFeatures/BulldozerManager.h"
#include "ZarvoLibFeatures/GasTankManager.h"
#include "ZarvoLibFeatures/GoodCopCarManager.h"
#include "ZarvoLibFeatures/IceCreamVanManager.h"
#include "ZarvoLibFeatures/LimoManager.h"
#include "ZarvoLibFeatures/FogManager.h"
#include "ZarvoLibFeatures/GoldCarManager.h"
#include "ZarvoLibFeatures/Magnet.h"
#include "ZarvoLibFeatures/ManholeManager.h"
#include "ZarvoLibFeatures/MissileTruckManager.h"
#include "ZarvoLibFeatures/QuakePosition.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibFeatures/SportsCarManager.h"
#include "ZarvoLibFeatures/TaxiManager.h"
#include "ZarvoLibFeatures/TimedFeatures.h"
#include "ZarvoLibFeatures/WeatherFeatures.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Camera;
class ILightingFeatureQuery;
class MixerInstance;

class FeatureManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The definition rows by key. The map owns nothing: the rows live for the whole process.
    class FeatureDefinitionSet {
    public:
        // Adds a row unless the key has one already (the first row of a key wins). The icon and
        // its wheel scale come before the type, unlike the row's own constructor.
        void Add(const vystl::wstring& key, ImageDictionary::EImage image, float wheelIconScale,
                 FeatureDefinition::EType type, float duration, EBonusScoreType bonusScoreType,
                 AudioDictionary::EAudio loopAudio, bool showFeatureScore, float scoreIconScale,
                 AudioDictionary::Range titleVoiceOver, AudioDictionary::Range secondVoiceOver,
                 float secondVoiceOverDelay, bool endCountdown, AudioDictionary::EAudio endAudio,
                 float primaryDuckLevel, float secondaryDuckLevel, bool useShortDuckFade);

        vystl::map<vystl::wstring, FeatureDefinition*> maDefinitions;
    };

    // The screen offset of feature HUD messages in the timed mode, pixels.
    static constexpr Vector2 K_WHEEL_OF_FORTUNE_OFFSET{0.0f, 190.0f};
    // The multiplier of the super multiplier feature.
    static constexpr int KI_SUPER_MULTIPLIER = 3;

    // The 26 definition rows (nothing once prepared).
    static void Construct();
    // One object per feature, filed under its key (nothing once prepared). Construct first.
    static void Prepare();
    // The end of the game's world: every feature's sounds and level objects go, the objects
    // Prepare made are deleted and the tables emptied, so that nothing of them outlives the mixer
    // and the next game's level load constructs and prepares them afresh; the features that live
    // in this class's statics draw their random choices from the start again.
    static void Destroy();
    // Files the feature under the key with the key's definition (null when the key has none); a
    // key already filed keeps its first feature.
    static void AddFeature(const vystl::wstring& key, Feature* feature);
    // The definition of the key; null for a key without one.
    static FeatureDefinition* GetFeatureDefinition(const vystl::wstring& key);

    static void LoadGlobal();
    // Also empties the definition set (the rows stay) and releases the end-countdown sounds.
    static void UnloadGlobal();
    static void LoadLevel();
    static void UnloadLevel();
    // The features the current stage uses are loaded, in key order; the special-vehicle counters
    // are zeroed before and after.
    static void LoadStage();
    static void UnloadStage();
    static void Reset();
    static void RestartLevel();
    static void OnStageTryAgain();
    static void RemovePhysics();
    static void StopAndDestroyFeatureAudio();
    // Each frame of a feature-mode level (arcade or timed): every feature's update and end
    // countdown, then the feature and special-vehicle thresholds.
    static void Update(StepTime step);
    static void DrawOnGround(Camera& camera);
    static void DrawObjectsInWorld(Camera& camera);
    static void DrawOverObjectsInWorld(Camera& camera);

    // Cancels every active feature and the queued HUD messages and music duck; then triggers the
    // key's feature unless the key has no definition or a feature's message still shows.
    static void TriggerFeature(const vystl::wstring& key);
    // Cancels every active feature, the queued HUD messages and the music duck.
    static void CancelCurrentFeature();
    // The standard feature HUD message request (new; the caller hands it on).
    static HUDMessageData* GetHUDMessage(HUDMessageData::EType type, ImageDictionary::EImage image,
                                         FeatureDefinition::EType messageType, float displayTime,
                                         StringId::EStringId topLine, StringId::EStringId mainLine,
                                         StringId::EStringId bottomLine, AudioDictionary::EAudio sound,
                                         bool useDefaultSound);
    static HUDMessageData* GetHUDMessage(HUDMessageData::EType type, ImageDictionary::EImage image,
                                         FeatureDefinition::EType messageType, float displayTime,
                                         StringId::EStringId topLine, StringId::EStringId mainLine,
                                         StringId::EStringId bottomLine);

    // Whether the current stage uses the feature: an arcade stage names it in a threshold, a
    // timed stage on its wheel of fortune; no other mode uses features.
    static bool StageContainsFeature(const vystl::wstring& key);
    // The key's feature is active; false for a key without definition or feature.
    static bool IsFeatureActive(const vystl::wstring& key);
    static bool AreFeaturesActive();
    // What the lighting mixer asks of the features (an active feature, a playing finale super
    // feature), answered by the managers; it lasts the program.
    static const ILightingFeatureQuery& LightingFeatureQuery();
    // A feature that shows its score runs (escapes then do not count).
    static bool AreScoringFeaturesActive();
    static bool AreFeaturesOtherThanAmbulanceAndBankVanActive();
    // The answer of the first feature (key order) scoring into the record; false when none does.
    static bool ShouldShowFeatureScore(EBonusScoreType type);
    // The definition of the first feature (key order) that needs the mixer to duck other sounds;
    // null when none does or no level is played.
    static const FeatureDefinition* TryGetFeatureNeedingDuckingDefinition();

    // An earthquake is in progress (the quake hole acts only then: the quake feature is active
    // and its chunks have started), and it is fading out (the ground was told it ends).
    static bool getIsQuaking() { return mQuakeManager != nullptr && mQuakeManager->getIsQuaking(); }
    static bool getIsFadingOutQuake()
    {
        return mQuakeManager != nullptr && mQuakeManager->mbGroundEffectEnded;
    }
    // The weather, 4 s of game time after its feature started: 2 while it rains, else 0.
    static int getRainingState() { return getIsRaining() ? 2 : 0; }
    static bool getIsRaining() { return IsWeatherOn(msRainSlot); }
    static bool getIsSnowing() { return IsWeatherOn(msIceSlot); }
    // The traffic speed features: every splined vehicle drives faster or slower.
    static bool getIsTrafficSpedUp() { return IsFeatureActive(msSpeedUpSlot); }
    static bool getIsTrafficSlowed() { return IsFeatureActive(msSlowDownSlot); }
    // The super multiplier runs (the player's vehicle twinkles).
    static bool getIsInSuperMultiplier() { return IsFeatureActive(msSuperMultiplierSlot); }
    static int getGetSuperMultiplier() { return KI_SUPER_MULTIPLIER; }
    // Where the sinkhole quake opens, in metres (QuakePosition.h gives it in pixels of the ground).
    static Vector3 getQuakePosition()
    {
        return {QuakePosition::KF_X_PIXELS / Ground::getGroundScale(),
                QuakePosition::KF_Y_PIXELS / Ground::getGroundScale(), 0.0f};
    }

    // The keys of the features looked up every frame, made once rather than at each look-up.
    static inline const vystl::wstring ksRainKey{u"rain"};
    static inline const vystl::wstring ksIceKey{u"ice"};
    static inline const vystl::wstring ksSpeedUpKey{u"speed_up"};
    static inline const vystl::wstring ksSlowDownKey{u"slow_down"};
    static inline const vystl::wstring ksSuperMultiplierKey{u"super_multiplier"};
    static inline const vystl::wstring ksAmbulanceKey{u"ambulance"};
    static inline const vystl::wstring ksPizzaVanKey{u"pizza_van"};

    // The feature filed under the key; null when none is.
    static Feature* GetFeature(const vystl::wstring& key);
    // Test and tool aid: puts the key's feature straight into the middle of its active time (long
    // enough active for the weather to show) or back to idle, preparing the manager first.
    static void SetFeatureActive(const vystl::wstring& key, bool active);

    static inline FeatureDefinitionSet mAllFeaturesDefinitionSet;
    // Every feature by key, iterated in ascending key order.
    static inline FeatureMap maFeatures;
    // The keys loaded for the current stage, in load order.
    static inline vystl::vector<vystl::wstring> maFeaturesLoaded;
    // The shared handles of the end countdown's lines and of the end sound.
    static inline MixerInstance* mEndWarningInstance = nullptr;
    static inline MixerInstance* mEndGongInstance = nullptr;
    static inline bool mbIsPrepared = false;

    // The features, made by Prepare (null before); the magnet and the manholes are
    // here from the start, as the vehicles ask them whether or not a level plays.
    static inline QuakeManager* mQuakeManager = nullptr;
    static inline RainManager* mRainManager = nullptr;
    static inline SnowManager* mSnowManager = nullptr;
    static inline FogManager* mFogManager = nullptr;
    static inline DriveInAgain* mDriveInAgainManager = nullptr;
    static inline AddTimeManager* mAddTimeManager = nullptr;
    static inline SpeedUpManager* mSpeedUpManager = nullptr;
    static inline SlowDownManager* mSlowDownManager = nullptr;
    static inline SuperMultiplierManager* mSuperMultiplierManager = nullptr;
    static inline Detonator* mDetonator = nullptr;
    static inline ManholeManager mManholeManager;
    static inline Magnet mMagnetManager;
    static inline BankVanManager* mBankVanManager = nullptr;
    static inline GoldCarManager* mGoldCarManager = nullptr;
    static inline SportsCarManager* mSportsCarManager = nullptr;
    // The pizza van and ambulance features (the world screen's explosion and escape hooks and the
    // special-vehicle threshold ask them).
    static inline PizzaVanManager* mPizzaVanManager = nullptr;
    static inline AmbulanceManager* mAmbulanceManager = nullptr;
    // The single-vehicle features the world screen tells of explosions.
    static inline GasTankManager* mGasTankManager = nullptr;
    static inline BulldozerManager* mBulldozerManager = nullptr;
    static inline LimoManager* mLimoManager = nullptr;
    static inline MissileTruckManager* mMissileTruckManager = nullptr;
    static inline BadCopCarManager* mBadCopCarManager = nullptr;
    static inline GoodCopCarManager* mGoodCopCarManager = nullptr;
    // The ice-cream van, filed under "ice_cream"; here from the start, as every vehicle asks it
    // whether the traffic freezes.
    static inline IceCreamVanManager mIceCreamVanManager;
    // The taxis, filed under "taxi"; here from the start, as each taxi asks it for its place in the
    // fleet and its driver's line.
    static inline TaxiManager mTaxiManager;
    // The meteor shower, filed under "meteor".
    static inline MeteorManager mMeteorManager;

private:
    // The weather shows this long (game seconds) after its feature started.
    static constexpr float KF_WEATHER_DELAY = 4.0f;

    // Asked by every vehicle a few times a step: a found slot's tests inline, and only for an
    // active feature the look-up of its definition.
    static bool IsWeatherOn(FeatureMap::Slot& slot)
    {
        const Feature* feature = maFeatures.Find(slot);
        return feature != nullptr && feature->getIsActive() && feature->mfGameTimeActive > KF_WEATHER_DELAY;
    }
    static bool IsFeatureActive(FeatureMap::Slot& slot)
    {
        const Feature* feature = maFeatures.Find(slot);
        return feature != nullptr && feature->getIsActive() && HasDefinition(slot.getKey());
    }
    // The definitions hold a row for the key.
    static bool HasDefinition(const vystl::wstring& key);

    // The features asked for by every vehicle each step, found once until the keys change.
    static inline FeatureMap::Slot msRainSlot{u"rain"};
    static inline FeatureMap::Slot msIceSlot{u"ice"};
    static inline FeatureMap::Slot msSpeedUpSlot{u"speed_up"};
    static inline FeatureMap::Slot msSlowDownSlot{u"slow_down"};
    static inline FeatureMap::Slot msSuperMultiplierSlot{u"super_multiplier"};
    static void ZeroSpecialVehicleCounters();

    // The rows and the features Prepare made, kept until Destroy.
    static inline vystl::vector<std::unique_ptr<FeatureDefinition>> maDefinitionStore;
    static inline vystl::vector<std::unique_ptr<Feature>> maFeatureStore;
};

} // namespace ZarvoLib
