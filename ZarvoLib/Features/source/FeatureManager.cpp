/*
 * Builds the features and their definitions, files both by key, and passes the game's load,
 * update, draw and reset calls on to them. Construct turns the table into definitions and must run
 * before Prepare, which creates the features and links each to its row. maFeatures and the
 * definition set hold plain pointers; two stores own the objects, apart from the managers that are
 * statics of the class. TriggerFeature lets one feature replace whatever is running. Destroy
 * undoes it all, so Construct and Prepare can run again.
 */
#include "ZarvoLibFeatures/FeatureManager.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibLighting/ILightingFeatureQuery.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/IPlayEvents.h"

namespace ZarvoLib {

namespace {

// The lighting mixer asks the features which preset to blend to (FeatureManager::LightingFeatureQuery),
// answered from the managers' statics, which last the program.
class ManagersLightingFeatureQuery final : public ILightingFeatureQuery {
public:
    bool IsFeatureActive(const vystl::wstring& key) const override
    {
        return FeatureManager::IsFeatureActive(key);
    }
    bool IsSuperFeaturePlaying(const vystl::wstring& name) const override
    {
        return SuperFeatureManager::IsSuperFeaturePlaying(name);
    }
};

// Has no state of its own and lives as long as the program, so LightingFeatureQuery can hand out a
// reference to it.
const ManagersLightingFeatureQuery kLightingFeatureQuery;

using EAudio = AudioDictionary::EAudio;
using Range = AudioDictionary::Range;

// The enum's count serves as "no sound", the same value Feature.cpp tests for.
constexpr EAudio KE_NONE = AudioDictionary::E_AUDIO_COUNT;
// Every row's wheel icon scale.
constexpr float KF_WHEEL_ICON_SCALE = 0.5f;
// Every row's delay of the second voice-over line, but for the traffic speed features.
constexpr float KF_SECOND_LINE_DELAY = 2.25f;
constexpr float KF_SPEED_SECOND_LINE_DELAY = 2.5f;
// What SetFeatureActive gives a feature: a long active time, long enough active for the weather.
constexpr float KF_AID_TIME_REMAINING = 1000.0f;
constexpr float KF_AID_TIME_ACTIVE = 5.0f;

// A plain cast without a range check; the callers test for a negative number first.
EAudio A(int id)
{
    return static_cast<EAudio>(id);
}

// A row without a title line, such as sports_car, gets an empty range here.
Range Title(int id)
{
    return id < 0 ? Range() : Range(A(id));
}

// Only the first number is tested, so a row without second lines needs N there. The add_time row
// has a title but no second lines.
Range Lines(int first, int last)
{
    return first < 0 ? Range() : Range(A(first), A(last));
}

// One row of the feature table, in the order the set's Add takes it.
struct Row {
    // Has to match a key used in Prepare: AddFeature looks the definition up by it, and a feature
    // with no match gets none.
    const char16_t* mKey;
    // This number, miType and miBonus are written as plain integers and cast in Construct.
    // Renumbering one of those enums changes what the rows mean without a compile error.
    int miImage;
    int miType;
    float mfDuration;
    int miBonus;
    // A negative number here, or in miEndAudio, becomes KE_NONE in Construct.
    int miLoopAudio;
    bool mbShowScore;
    // Zero in the rows whose mbShowScore is false, where Feature::Trigger does not add a score
    // entry.
    float mfScoreIconScale;
    int miTitle;
    int miSecondFirst;
    int miSecondLast;
    float mfSecondDelay;
    // Chooses the path in UpdateFeatureEndAudio: true gives the spoken three, two, one and then
    // miEndAudio, false ends in silence. The rows with true are the ones that have an end sound.
    bool mbEndCountdown;
    int miEndAudio;
    float mfPrimaryDuck;
    float mfSecondaryDuck;
    bool mbShortFade;
};

using AD = AudioDictionary;
// Short names keep the table's columns narrow. N marks an absent sound in the number columns.
constexpr int N = -1;
constexpr float D = KF_SECOND_LINE_DELAY;
constexpr float DS = KF_SPEED_SECOND_LINE_DELAY;

// clang-format off
const Row KA_ROWS[] = {
    {u"bad_cops",         35,  1, 2.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_BAD_COPS,        AD::E_VO_BAD_COPS1,         AD::E_VO_BAD_COPS3,         D,  false, N,                   0.63f, 0.5f,  false},
    {u"good_cops",        39,  0, 3.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_GOOD_COPS,       AD::E_VO_GOOD_COPS1,        AD::E_VO_GOOD_COPS3,        D,  false, N,                   1.0f,  0.5f,  false},
    {u"gas",              19,  0, 2.0f,  3,  N,                   true,  0.3f, AD::E_VO_TITLE_GAS_TANKER,      AD::E_VO_GAS_TANKER1,       AD::E_VO_GAS_TANKER3,       D,  false, N,                   1.0f,  1.0f,  false},
    {u"ice",              144, 0, 15.0f, 2,  AD::E_SNOWING_MUSIC, true,  0.3f, AD::E_VO_TITLE_BLIZZARD,        AD::E_VO_SNOW1,             AD::E_VO_SNOW4,             D,  true,  AD::E_GONG,          0.5f,  0.5f,  false},
    {u"rain",             145, 0, 15.0f, 1,  AD::E_RAINING_MUSIC, true,  0.3f, AD::E_VO_TITLE_THUNDERSTORM,    AD::E_VO_RAIN1,             AD::E_VO_RAIN3,             D,  true,  AD::E_GONG,          0.5f,  0.5f,  false},
    {u"hole",             143, 0, 15.0f, 4,  N,                   true,  0.3f, AD::E_VO_TITLE_SINKHOLE,        AD::E_VO_SINKHOLE1,         AD::E_VO_SINKHOLE4,         D,  true,  AD::E_GONG,          1.0f,  0.5f,  false},
    {u"bulldozer",        20,  1, 2.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_BULLDOZER,       AD::E_VO_BULLDOZER1,        AD::E_VO_BULLDOZER4,        D,  false, N,                   0.4f,  0.5f,  false},
    {u"limo",             52,  0, 2.0f,  6,  N,                   false, 0.0f, AD::E_VO_TITLE_LIMOUSINE,       AD::E_VO_LIMOUSINE1,        AD::E_VO_LIMOUSINE5,        D,  false, N,                   1.0f,  0.5f,  false},
    {u"taxi",             21,  0, 2.0f,  7,  N,                   true,  0.3f, AD::E_VO_TITLE_TAXIS,           AD::E_VO_TAXI_HUD_1,        AD::E_VO_TAXI_HUD_4,        D,  false, N,                   0.56f, 0.56f, false},
    {u"manhole",          22,  0, 15.0f, 8,  N,                   true,  0.3f, AD::E_VO_TITLE_MANHOLE_MADNESS, AD::E_VO_MANHOLE1,          AD::E_VO_MANHOLE3,          D,  true,  AD::E_GONG,          1.0f,  0.5f,  false},
    {u"meteor",           23,  1, 12.0f, 0,  N,                   false, 0.0f, AD::E_VO_TITLE_METEOR_SHOWER,   AD::E_VO_METEOR_SHOWER1,    AD::E_VO_METEOR_SHOWER3,    D,  true,  AD::E_GONG,          0.71f, 0.71f, false},
    {u"sports_car",       51,  0, 2.0f,  0,  N,                   false, 0.0f, N,                              N,                          N,                          D,  false, N,                   1.0f,  1.0f,  false},
    {u"gold_car",         50,  2, 2.0f,  0,  N,                   false, 0.0f, N,                              N,                          N,                          D,  false, N,                   0.63f, 0.5f,  false},
    {u"drive_in",         37,  1, 2.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_DRIVE_IN_AGAIN,  AD::E_VO_DRIVE_IN_AGAIN1,   AD::E_VO_DRIVE_IN_AGAIN4,   D,  false, N,                   1.0f,  1.0f,  false},
    {u"bank_van",         55,  0, 0.0f,  5,  N,                   false, 0.0f, AD::E_VO_TITLE_BANK_TRUCK,      AD::E_VO_BANK_VAN1,         AD::E_VO_BANK_VAN4,         D,  false, N,                   0.5f,  0.5f,  false},
    {u"ambulance",        220, 0, 0.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_AMBULANCE,       AD::E_VO_AMBULANCE1,        AD::E_VO_AMBULANCE4,        D,  false, N,                   0.3f,  0.5f,  false},
    {u"fog",              38,  1, 12.0f, 0,  AD::E_FOG_MUSIC,     false, 0.0f, AD::E_VO_TITLE_FOG,             AD::E_VO_FOG1,              AD::E_VO_FOG3,              D,  true,  AD::E_GONG,          0.5f,  0.5f,  false},
    {u"magnet",           43,  0, 12.0f, 0,  N,                   false, 0.0f, AD::E_VO_TITLE_MAGNET,          AD::E_VO_MAGNET1,           AD::E_VO_MAGNET5,           D,  true,  AD::E_GONG,          0.5f,  1.0f,  false},
    {u"ice_cream",        57,  0, 2.0f,  9,  N,                   true,  0.3f, AD::E_VO_TITLE_ICE_CREAM_VAN,   AD::E_VO_ICE_CREAM_VAN1,    AD::E_VO_ICE_CREAM_VAN3,    D,  false, N,                   1.0f,  0.5f,  false},
    {u"pizza_van",        57,  0, 0.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_PIZZA_VAN,       AD::E_VO_PIZZA_TRUCK1,      AD::E_VO_PIZZA_TRUCK4,      D,  false, N,                   1.0f,  0.5f,  false},
    {u"missile",          44,  0, 2.0f,  10, N,                   true,  0.3f, AD::E_VO_TITLE_MISSILE_TRUCK,   AD::E_VO_MISSILE_TRUCK1,    AD::E_VO_MISSILE_TRUCK3,    D,  false, N,                   1.0f,  0.5f,  false},
    {u"add_time",         34,  0, 0.0f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_TIME_BONUS,      N,                          N,                          D,  false, N,                   1.0f,  1.0f,  false},
    {u"speed_up",         40,  0, 16.0f, 0,  N,                   false, 0.0f, AD::E_VO_TITLE_SPEED_UP,        AD::E_VO_SPEED_UP1,         AD::E_VO_SPEED_UP4,         DS, true,  AD::E_SPEED_UP_END,  1.0f,  0.71f, false},
    {u"slow_down",        41,  1, 16.0f, 0,  N,                   false, 0.0f, AD::E_VO_TITLE_SLOW_DOWN,       AD::E_VO_SPEED_DOWN1,       AD::E_VO_SPEED_DOWN4,       DS, true,  AD::E_SLOW_DOWN_END, 0.5f,  0.71f, false},
    {u"super_multiplier", 45,  2, 9.5f,  0,  N,                   false, 0.0f, AD::E_VO_TITLE_MULTIPLIER,      AD::E_VO_SUPER_MULTIPLIER1, AD::E_VO_SUPER_MULTIPLIER4, D,  true,  AD::E_GONG,          1.0f,  0.0f,  true},
    {u"detonator",        47,  0, 0.0f,  17, N,                   true,  0.3f, AD::E_VO_TITLE_DETONATOR,       AD::E_VO_DETONATOR1,        AD::E_VO_DETONATOR3,        D,  false, N,                   1.0f,  1.0f,  false},
};
// clang-format on

template <class F>
void ForEachFeature(F&& call)
{
    // Walks the live map, so a call must not add or remove features. The pointers need no null
    // test because AddFeature refuses null.
    for (auto& [key, feature] : FeatureManager::maFeatures)
        call(*feature);
}

} // namespace

void FeatureManager::FeatureDefinitionSet::Add(const vystl::wstring& key, ImageDictionary::EImage image,
                                               float wheelIconScale, FeatureDefinition::EType type,
                                               float duration, EBonusScoreType bonusScoreType,
                                               AudioDictionary::EAudio loopAudio, bool showFeatureScore,
                                               float scoreIconScale, AudioDictionary::Range titleVoiceOver,
                                               AudioDictionary::Range secondVoiceOver,
                                               float secondVoiceOverDelay, bool endCountdown,
                                               AudioDictionary::EAudio endAudio, float primaryDuckLevel,
                                               float secondaryDuckLevel, bool useShortDuckFade)
{
    // The first definition filed under a key stays; a later one is ignored.
    if (maDefinitions.count(key) != 0)
        return;
    // The store holds pointers, so its growth does not move the definitions that the map and the
    // features point at.
    maDefinitionStore.push_back(std::make_unique<FeatureDefinition>(
        key, type, image, wheelIconScale, duration, bonusScoreType, loopAudio, showFeatureScore,
        scoreIconScale, titleVoiceOver, secondVoiceOver, secondVoiceOverDelay, endCountdown, endAudio,
        primaryDuckLevel, secondaryDuckLevel, useShortDuckFade));
    maDefinitions.emplace(key, maDefinitionStore.back().get());
}

void FeatureManager::Construct()
{
    // Once Prepare has run, the features hold pointers to these definitions, so the set is left as
    // it is until Destroy.
    if (mbIsPrepared)
        return;
    // Empties the look-up map alone, so the rows can be filed again; Add would otherwise skip the
    // keys already there.
    mAllFeaturesDefinitionSet.maDefinitions.clear();
    for (const Row& row : KA_ROWS)
        mAllFeaturesDefinitionSet.Add(row.mKey, static_cast<ImageDictionary::EImage>(row.miImage),
                                      KF_WHEEL_ICON_SCALE, static_cast<FeatureDefinition::EType>(row.miType),
                                      row.mfDuration, static_cast<EBonusScoreType>(row.miBonus),
                                      row.miLoopAudio < 0 ? KE_NONE : A(row.miLoopAudio), row.mbShowScore,
                                      row.mfScoreIconScale, Title(row.miTitle),
                                      Lines(row.miSecondFirst, row.miSecondLast), row.mfSecondDelay,
                                      row.mbEndCountdown, row.miEndAudio < 0 ? KE_NONE : A(row.miEndAudio),
                                      row.mfPrimaryDuck, row.mfSecondaryDuck, row.mbShortFade);
    mEndWarningInstance = nullptr;
    mEndGongInstance = nullptr;
}

namespace {

// Made and kept until Destroy; the pointer is also filed in the static.
template <class T>
Feature* Make(T*& keep, vystl::vector<std::unique_ptr<Feature>>& store)
{
    // The store owns the object. The typed static is a plain second pointer, which Destroy has to
    // null after emptying the store.
    keep = new T();
    store.emplace_back(keep);
    return keep;
}

} // namespace

void FeatureManager::Prepare()
{
    // A second call does nothing, since making the features again would overwrite the typed
    // pointers.
    if (mbIsPrepared)
        return;
    vystl::map<vystl::wstring, Feature*> built;
    built[u"hole"] = Make(mQuakeManager, maFeatureStore);
    built[u"rain"] = Make(mRainManager, maFeatureStore);
    built[u"ice"] = Make(mSnowManager, maFeatureStore);
    // This manager is a static of the class, like those of magnet, meteor, ice_cream and taxi. Its
    // address is filed but must not go into the store, which would delete it.
    built[u"manhole"] = &mManholeManager;
    built[u"fog"] = Make(mFogManager, maFeatureStore);
    built[u"magnet"] = &mMagnetManager;
    built[u"drive_in"] = Make(mDriveInAgainManager, maFeatureStore);
    built[u"add_time"] = Make(mAddTimeManager, maFeatureStore);
    built[u"speed_up"] = Make(mSpeedUpManager, maFeatureStore);
    built[u"slow_down"] = Make(mSlowDownManager, maFeatureStore);
    built[u"super_multiplier"] = Make(mSuperMultiplierManager, maFeatureStore);
    built[u"detonator"] = Make(mDetonator, maFeatureStore);
    built[u"meteor"] = &mMeteorManager;
    built[u"bank_van"] = Make(mBankVanManager, maFeatureStore);
    built[u"gold_car"] = Make(mGoldCarManager, maFeatureStore);
    built[u"sports_car"] = Make(mSportsCarManager, maFeatureStore);
    built[u"ambulance"] = Make(mAmbulanceManager, maFeatureStore);
    built[u"gas"] = Make(mGasTankManager, maFeatureStore);
    built[u"ice_cream"] = &mIceCreamVanManager;
    built[u"limo"] = Make(mLimoManager, maFeatureStore);
    built[u"missile"] = Make(mMissileTruckManager, maFeatureStore);
    built[u"taxi"] = &mTaxiManager;
    built[u"bad_cops"] = Make(mBadCopCarManager, maFeatureStore);
    built[u"good_cops"] = Make(mGoodCopCarManager, maFeatureStore);
    built[u"bulldozer"] = Make(mBulldozerManager, maFeatureStore);
    built[u"pizza_van"] = Make(mPizzaVanManager, maFeatureStore);
    maFeatures.clear();
    // Every row of the table has its feature; each is filed with its key's row.
    for (auto& [key, feature] : built)
        AddFeature(key, feature);
    // Set last, after the features have been filed; from here on Construct and Prepare return at
    // once.
    mbIsPrepared = true;
}

void FeatureManager::Destroy()
{
    // Features are silenced and reset while their definitions still exist, because Feature::Reset
    // reads mpDefinition to report the score reset.
    ForEachFeature([](Feature& feature) {
        feature.StopAndDestroyFeatureAudio();
        feature.Reset();
    });
    AudioMixer::DestroyInstance(mEndWarningInstance);
    AudioMixer::DestroyInstance(mEndGongInstance);
    // The features that live in this class's statics keep no level objects from one game to the
    // next (the meteor shower's reset let go of its meteors).
    mManholeManager.DeleteManholes();
    // Their generators start again too: the next game draws as the first game of the process did.
    mManholeManager.mRandom = System::Random();
    mMeteorManager.mRandom = System::Random();
    // The plain pointers are dropped before the store deletes the objects behind them.
    maFeatures.clear();
    maFeaturesLoaded.clear();
    maFeatureStore.clear();
    // The store has deleted these objects, so the typed pointers are nulled; code that compares or
    // follows them must not meet a stale address.
    mQuakeManager = nullptr;
    mRainManager = nullptr;
    mSnowManager = nullptr;
    mFogManager = nullptr;
    mDriveInAgainManager = nullptr;
    mAddTimeManager = nullptr;
    mSpeedUpManager = nullptr;
    mSlowDownManager = nullptr;
    mSuperMultiplierManager = nullptr;
    mDetonator = nullptr;
    mBankVanManager = nullptr;
    mGoldCarManager = nullptr;
    mSportsCarManager = nullptr;
    mPizzaVanManager = nullptr;
    mAmbulanceManager = nullptr;
    mGasTankManager = nullptr;
    mBulldozerManager = nullptr;
    mLimoManager = nullptr;
    mMissileTruckManager = nullptr;
    mBadCopCarManager = nullptr;
    mGoodCopCarManager = nullptr;
    // Definitions go after the features that refer to them, with the look-up map emptied before
    // the objects are freed.
    mAllFeaturesDefinitionSet.maDefinitions.clear();
    maDefinitionStore.clear();
    mbIsPrepared = false;
}

void FeatureManager::AddFeature(const vystl::wstring& key, Feature* feature)
{
    // A key already filed keeps its feature.
    if (feature == nullptr || maFeatures.count(key) != 0)
        return;
    auto found = mAllFeaturesDefinitionSet.maDefinitions.find(key);
    // With no matching row the definition is null, which Feature treats as a duration of 0 with no
    // score, loop or voice lines.
    feature->mpDefinition = found != mAllFeaturesDefinitionSet.maDefinitions.end() ? found->second : nullptr;
    maFeatures.emplace(key, feature);
}

FeatureDefinition* FeatureManager::GetFeatureDefinition(const vystl::wstring& key)
{
    // A look-up adds nothing: keys from outside (a wheel's choice) do not grow the set.
    auto found = mAllFeaturesDefinitionSet.maDefinitions.find(key);
    return found != mAllFeaturesDefinitionSet.maDefinitions.end() ? found->second : nullptr;
}

// Returns null for an unknown key and, like the definition look-up, adds nothing to the map.
Feature* FeatureManager::GetFeature(const vystl::wstring& key)
{
    auto found = maFeatures.find(key);
    return found != maFeatures.end() ? found->second : nullptr;
}

void FeatureManager::LoadGlobal()
{
    ForEachFeature([](Feature& feature) { feature.LoadGlobal(); });
}

void FeatureManager::UnloadGlobal()
{
    ForEachFeature([](Feature& feature) { feature.UnloadGlobal(); });
    // Removes the look-up entries only. The definitions stay in the store until Destroy, so each
    // feature's mpDefinition remains usable.
    mAllFeaturesDefinitionSet.maDefinitions.clear();
    AudioMixer::DestroyInstance(mEndWarningInstance);
    AudioMixer::DestroyInstance(mEndGongInstance);
}

void FeatureManager::LoadLevel()
{
    ForEachFeature([](Feature& feature) { feature.LoadLevel(); });
}

void FeatureManager::UnloadLevel()
{
    ForEachFeature([](Feature& feature) { feature.UnloadLevel(); });
}

void FeatureManager::ZeroSpecialVehicleCounters()
{
    SpecialVehicleThresholdManager::miThresholdIndex = 0;
    SpecialVehicleThresholdManager::miVehiclesCrashed = 0;
}

void FeatureManager::LoadStage()
{
    // All features are reset, including those the stage does not use, so nothing from an earlier
    // stage stays active.
    ForEachFeature([](Feature& feature) { feature.Reset(); });
    ZeroSpecialVehicleCounters();
    for (auto& [key, feature] : maFeatures) {
        // In arcade mode the stage's thresholds decide, in endless mode its wheel. Other modes
        // load no features.
        if (!StageContainsFeature(key))
            continue;
        feature->LoadStage();
        // UnloadStage works from this list and empties it. Loading twice without an unload would
        // file the keys twice and unload those features twice.
        maFeaturesLoaded.push_back(key);
    }
    ZeroSpecialVehicleCounters();
}

void FeatureManager::UnloadStage()
{
    // Only the features that were loaded get UnloadStage; the reset further down covers the rest
    // as well.
    for (const vystl::wstring& key : maFeaturesLoaded)
        if (Feature* feature = GetFeature(key))
            feature->UnloadStage();
    maFeaturesLoaded.clear();
    // The warning and the gong are shared by the features, so they are ended here and not by a
    // single feature's unload.
    AudioMixer::DestroyInstance(mEndWarningInstance);
    AudioMixer::DestroyInstance(mEndGongInstance);
    ForEachFeature([](Feature& feature) { feature.Reset(); });
    ZeroSpecialVehicleCounters();
}

void FeatureManager::Reset()
{
    ForEachFeature([](Feature& feature) { feature.Reset(); });
    ZeroSpecialVehicleCounters();
}

void FeatureManager::RestartLevel()
{
    // Goes to the whole set and not just to the loaded features. The base version of the call
    // unloads and then loads the stage part of each.
    ForEachFeature([](Feature& feature) { feature.RestartLevel(); });
    ZeroSpecialVehicleCounters();
}

void FeatureManager::OnStageTryAgain()
{
    ForEachFeature([](Feature& feature) { feature.OnStageTryAgain(); });
    ZeroSpecialVehicleCounters();
}

void FeatureManager::RemovePhysics()
{
    ForEachFeature([](Feature& feature) { feature.RemovePhysics(); });
}

void FeatureManager::StopAndDestroyFeatureAudio()
{
    ForEachFeature([](Feature& feature) { feature.StopAndDestroyFeatureAudio(); });
}

void FeatureManager::Update(StepTime step)
{
    const GameModes::EGameMode mode = GameModes::getCurrentGameMode();
    // In other modes time stands still for the features: neither their timers nor the thresholds
    // move.
    if (mode != GameModes::E_GAME_MODE_ARCADE && mode != GameModes::E_GAME_MODE_ENDLESS)
        return;
    ForEachFeature([step](Feature& feature) {
        feature.Update(step);
        // Follows the feature's own update, so the countdown sees the time left after this step.
        // The two slots are shared, so features that end together use the same warning and gong.
        feature.UpdateFeatureEndAudio(mEndWarningInstance, mEndGongInstance);
    });
    FeatureThresholdManager::Update(step);
    SpecialVehicleThresholdManager::Update();
}

void FeatureManager::DrawOnGround(Camera& camera)
{
    ForEachFeature([&camera](Feature& feature) { feature.DrawOnGround(camera); });
}

void FeatureManager::DrawObjectsInWorld(Camera& camera)
{
    ForEachFeature([&camera](Feature& feature) { feature.DrawObjectsInWorld(camera); });
}

void FeatureManager::DrawOverObjectsInWorld(Camera& camera)
{
    ForEachFeature([&camera](Feature& feature) { feature.DrawOverObjectsInWorld(camera); });
}

void FeatureManager::CancelCurrentFeature()
{
    ForEachFeature([](Feature& feature) {
        // Idle features are passed over, which spares them the score cancel and the reset event
        // that Cancel causes.
        if (feature.getIsActive())
            feature.Cancel();
    });
    // Clears requests a cancelled feature may have left behind, then lifts the music duck that a
    // looping sound set for its whole duration.
    HUDRequests::Get().ClearHUDMessages();
    MusicManager::CancelDuckMusic();
}

void FeatureManager::TriggerFeature(const vystl::wstring& key)
{
    // Running features are cancelled before the key is checked, so even an unknown key ends what
    // was running.
    CancelCurrentFeature();
    auto definition = mAllFeaturesDefinitionSet.maDefinitions.find(key);
    if (definition == mAllFeaturesDefinitionSet.maDefinitions.end() || definition->second == nullptr)
        return;
    for (auto& [name, feature] : maFeatures)
        if (feature->getShowingFeatureMessage())
            return;
    // Reached only when no feature shows a message, so two feature messages are not put up
    // together.
    if (Feature* feature = GetFeature(key))
        feature->Trigger();
}

HUDMessageData* FeatureManager::GetHUDMessage(HUDMessageData::EType type, ImageDictionary::EImage image,
                                              FeatureDefinition::EType messageType, float displayTime,
                                              StringId::EStringId topLine, StringId::EStringId mainLine,
                                              StringId::EStringId bottomLine, AudioDictionary::EAudio sound,
                                              bool useDefaultSound)
{
    // Anything other than E_GOOD gets the bad backing and, by default, the negative sound.
    const bool good = messageType == FeatureDefinition::E_GOOD;
    const ImageDictionary::EImage backing = good ? ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING
                                                 : ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING;
    // The default replaces a missing sound only when asked for: with KE_NONE and false the message
    // stays silent, and a given sound is kept in either case.
    if (sound == KE_NONE && useDefaultSound)
        sound = good ? AudioDictionary::E_HUD_MESSAGE_POSITIVE : AudioDictionary::E_HUD_MESSAGE_NEGATIVE;
    const bool endless = GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS;
    // The offset applies to all messages in endless mode, and in other modes to those of the
    // ambulance and the bank van.
    const bool offset = endless || type == HUDMessageData::E_AMBULANCE || type == HUDMessageData::E_BANK_VAN;
    if (endless && topLine == StringId::HUDMESSAGE_CRASHMETER_FILLED)
        topLine = StringId::HUDMESSAGE_PIZZA_OF_FORTUNE;
    // Returns a new object that the caller owns, normally passed straight on to TriggerHUDMessage,
    // which takes it over.
    return new HUDMessageData(type, 3, image, backing, displayTime, topLine, mainLine, bottomLine,
                              offset ? K_WHEEL_OF_FORTUNE_OFFSET : Vector2(), sound);
}

HUDMessageData* FeatureManager::GetHUDMessage(HUDMessageData::EType type, ImageDictionary::EImage image,
                                              FeatureDefinition::EType messageType, float displayTime,
                                              StringId::EStringId topLine, StringId::EStringId mainLine,
                                              StringId::EStringId bottomLine)
{
    // No sound together with true selects the default that fits the message type.
    return GetHUDMessage(type, image, messageType, displayTime, topLine, mainLine, bottomLine, KE_NONE, true);
}

bool FeatureManager::StageContainsFeature(const vystl::wstring& key)
{
    const StageData* stage = PlayedStages::getCurrentStage();
    // Without a current stage no feature belongs to it, so LoadStage loads none.
    if (stage == nullptr)
        return false;
    switch (GameModes::getCurrentGameMode()) {
    case GameModes::E_GAME_MODE_ARCADE:
        for (const Threshold& threshold : stage->maThresholds)
            if (threshold.mName == key)
                return true;
        return false;
    case GameModes::E_GAME_MODE_ENDLESS:
        for (const vystl::wstring& name : stage->maWheelFeatures)
            if (name == key)
                return true;
        return false;
    default:
        return false;
    }
}

// The feature runs and its key has a definition: the feature first, so an idle one (most are)
// costs no look-up of the definition.
bool FeatureManager::IsFeatureActive(const vystl::wstring& key)
{
    const Feature* feature = GetFeature(key);
    return feature != nullptr && feature->getIsActive() && HasDefinition(key);
}

bool FeatureManager::HasDefinition(const vystl::wstring& key)
{
    // An entry with a null pointer counts as missing, as it does in TriggerFeature.
    const auto& definitions = mAllFeaturesDefinitionSet.maDefinitions;
    auto definition = definitions.find(key);
    return definition != definitions.end() && definition->second != nullptr;
}

bool FeatureManager::AreFeaturesActive()
{
    // Asks the features themselves, so one whose timer has run out still counts while its vehicle
    // or countdown keeps it active.
    for (auto& [key, feature] : maFeatures)
        if (feature->getIsActive())
            return true;
    return false;
}

const ILightingFeatureQuery& FeatureManager::LightingFeatureQuery()
{
    return kLightingFeatureQuery;
}

bool FeatureManager::AreScoringFeaturesActive()
{
    for (auto& [key, feature] : maFeatures) {
        const FeatureDefinition* definition = feature->mpDefinition;
        // Needs a bonus type, the score flag and an active feature. The limo row has bonus 6 but
        // no score flag, so a running limo does not count.
        if (definition != nullptr && definition->meBonusScoreType != E_BONUS_NONE &&
            definition->mbShowFeatureScore && feature->getIsActive())
            return true;
    }
    return false;
}

bool FeatureManager::AreFeaturesOtherThanAmbulanceAndBankVanActive()
{
    // The activity test comes first, so the key comparisons run just for active features.
    for (auto& [key, feature] : maFeatures)
        if (feature->getIsActive() && key != u"ambulance" && key != u"bank_van")
            return true;
    return false;
}

bool FeatureManager::ShouldShowFeatureScore(EBonusScoreType type)
{
    // The first feature with this bonus type decides. In the table each nonzero bonus number
    // appears once, so the order of the map does not matter for those.
    for (auto& [key, feature] : maFeatures)
        if (feature->mpDefinition != nullptr && feature->mpDefinition->meBonusScoreType == type)
            return feature->getShowFeatureScore();
    return false;
}

const FeatureDefinition* FeatureManager::TryGetFeatureNeedingDuckingDefinition()
{
    if (!PlayEvents::Get().IsInGame())
        return nullptr;
    // With several candidates the first in map order wins. The result can be null even then, if
    // that feature has no definition.
    for (auto& [key, feature] : maFeatures)
        if (feature->getIsDuckingNeeded())
            return feature->mpDefinition;
    return nullptr;
}

void FeatureManager::SetFeatureActive(const vystl::wstring& key, bool active)
{
    // Both calls return at once when the features exist already, so this can be used before or
    // after the normal setup.
    Construct();
    Prepare();
    Feature* feature = GetFeature(key);
    if (feature == nullptr)
        return;
    // The quake in the middle of its time quakes.
    if (feature == mQuakeManager) {
        mQuakeManager->mbChunksStarted = active;
        mQuakeManager->mbGroundEffectEnded = false;
    }
    if (!active) {
        // Writes the idle values directly and does not go through Reset, so no score reset is
        // reported and no sounds are touched.
        feature->mfTimeRemaining = feature->mfGameTimeActive = feature->mfSimTimeActive = -1.0f;
        return;
    }
    // Sets the timers without Trigger, so no message, score entry or zoom follows. At 1000 the
    // time left is far above a 15 second feature's 14.5 mark for the loop and the 3 second mark
    // for the countdown, so both stay quiet.
    feature->mfTimeRemaining = KF_AID_TIME_REMAINING;
    feature->mfGameTimeActive = feature->mfSimTimeActive = KF_AID_TIME_ACTIVE;
}

} // namespace ZarvoLib
