#pragma once
// The scoring record of the level being played. All static: the public members hold the level's
// tallies (the in-game screen's handlers add to them directly), and the operations grade skill
// shots, look up explosion-combo and prop-chain scores, keep the feature score records and count
// destroyed buildings and vehicles by name. Construct runs once at start-up; InitializeLevel at
// the start of every level. Distances in metres, times in seconds. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibResults/Prompts.h"
#include "ZarvoLibWorld/SkillShotGrades.h"

namespace ZarvoLib {

namespace Network {
class TelemetryEvent;
} // namespace Network

// What the scoring record tells the game above it. Registered by that game (Results::setListener);
// without one, nothing is told and no aftermath runs.
class ResultsListener {
public:
    // A chain of destroyed props ended with a score (before the in-game screen's multipliers).
    virtual void OnPropChain(int score) = 0;
    // Star-award progress: the level's incredible skill shots, and its longest prop chain.
    virtual void OnIncredibleSkillshot(int punts, int shunts, int dunks) = 0;
    virtual void OnIncrediblePunt(int count) = 0;
    virtual void OnIncredibleShunt(int count) = 0;
    virtual void OnIncredibleDunk(int count) = 0;
    virtual void OnLongestPropChain(int longest) = 0;
    // Whether the HUD's aftermath runs.
    virtual bool IsInAftermath() = 0;

protected:
    ~ResultsListener() = default;
};

// The lowest skill-shot grade distance is SkillShotGrades' (KF_PUNT_1_DISTANCE).
class Results : public SkillShotGrades {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using EStringId = StringId::EStringId;
    using EAudio = AudioDictionary::EAudio;

    // The kinds of feature score record, 0 to 17; 7 is the taxi feature.
    static constexpr int KI_NUM_BONUS_SCORE_TYPES = 18;
    static constexpr int KI_TAXI_BONUS_SCORE_TYPE = 7;
    static constexpr float KF_EXPLOSION_COMBO_TIMER = 0.67f;
    // Seconds after the last destroyed prop before its chain is scored.
    static constexpr float KF_PROP_CHAIN_TIMEOUT = 0.75f;
    // Chains longer than this are scored as this long.
    static constexpr int KI_LONGEST_SCORED_PROP_CHAIN = 10;
    // The biggest prop smashed when none has been.
    static constexpr int KI_NO_PROP = 255;

    static const Color K_NO_SCORE_COLOUR;
    static const Color K_CRASHES_COLOUR;
    static const Color K_EXPLOSIONS_COLOUR;
    static const Color K_COMBOS_COLOUR;
    static const Color K_DEMOLITIONS_COLOUR;
    static const Color K_SKILL_COLOUR;
    static const Color K_STAGE_BONUSES_COLOUR;
    static const Color K_FEATURES_COLOUR;
    static const Color K_SKILL_SHOT_GRADE_1_HIGHLIGHT;
    static const Color K_SKILL_SHOT_GRADE_2_HIGHLIGHT;
    static const Color K_SKILL_SHOT_GRADE_3_HIGHLIGHT;

    // A feature type's record: all points of the level, points since its last reset, and the
    // scoring events since that reset.
    struct FeatureScore {
        int miLevelScore = 0;
        int miCurrentScore = 0;
        int miHits = 0;
    };
    // Destroyed this level, and destroyed this level during the aftermath.
    struct DestroyedCounter {
        int miDestroyed = 0;
        int miDestroyedDuringAftermath = 0;
    };

    // Builds the two score tables and resets the level. Names are registered with
    // RegisterBuilding and RegisterVehicle (the building prop types' common names and the vehicle
    // types' names; the world screen registers them when it is first set up).
    static void Construct();
    static void RegisterVehicle(const vystl::wstring& name);
    // A building name shared by several prop types has one counter.
    static void RegisterBuilding(const vystl::wstring& name);
    static void InitializeLevel();
    // The level's record and what the last level's end left for the front end to show (a toll
    // filled, events opened) back to their start values: a game started again in this process
    // shows nothing a game before it won.
    static void Reset();
    static void OnStageTryAgain();
    // Once per frame of play.
    static void Update();
    static void AddToPropChain();
    static void UpdatePropChain();
    static int GetExplosionComboScore(int count);

    // Grade a skill shot by the distance the vehicle travelled; false (text EMPTY_STRING, score
    // 0, no sound, colour black) below the lowest grade.
    static bool HasPunted(float distance, EStringId& text, int& score, EAudio& sound, Color& colour);
    static bool HasShunted(float distance, EStringId& text, int& score, EAudio& sound, Color& colour);
    static bool HasDunked(float distance, EStringId& text, int& score, EAudio& sound, Color& colour);
    static bool HasSnowSlid(float distance, EStringId& text, int& score, EAudio& sound);
    static bool HasSnowPunted(float distance, EStringId& text, int& score, EAudio& sound);
    static bool HasSnowShunted(float distance, EStringId& text, int& score, EAudio& sound);

    static float getLongestPunt() { return privateLongestPunt; }
    static float getLongestShunt() { return privateLongestShunt; }
    static float getLongestDunk() { return privateLongestDunk; }
    // The in-game screen calls them only with a longer distance.
    static void SetLongestPunt(float distance, int score);
    static void SetLongestShunt(float distance, int score);
    static void SetLongestDunk(float distance, int score);

    // type: 0 to 17.
    static void AddFeatureScore(int type, int points);
    static void AddSuperFeatureScore(int type, int points);
    // Current score and hits back to 0; the level score stays.
    static void ResetFeatureScore(int type);
    static int GetFeaturesScore();
    static int GetSuperFeaturesScore();
    // For each feature record with at least one hit, in type order, an integer parameter "ftNN"
    // (the type in two digits) holding the record's level score. Super-feature records are not
    // reported.
    static void AddFeatureScoresToTelemetryEvent(Network::TelemetryEvent* event);
    static int GetSkillShots() { return miDunkCount + miPuntCount + miShuntCount; }
    static int GetSkillShotsScores() { return miDunkScore + miPuntScore + miShuntScore; }
    static int GetRainBonusScore() { return 500000; }
    static int GetGasTankerBonusScore() { return 350000; }
    static int GetDetonatorScore() { return 500000; }
    static int GetMissileBonusScore() { return 350000; }
    static int GetIceBonusScore() { return 250000; }
    static int GetHoleBonusScore() { return 500000; }
    // By the taxi record's hits: 4,000, 40,000, 400,000, then 4,000,000.
    static int GetTaxiBonusScore();
    // The player's vehicle fell down a hole: counted, then the voice coach may answer.
    static void OnFellOut()
    {
        ++miTimesFellOut;
        mPrompts.OnFellOut();
    }
    // The player's vehicle hit a barrier at the position: counted, then the voice coach may answer.
    static void OnBarrierImpact(Microsoft::Xna::Framework::Vector3 position)
    {
        ++miBarrierImpacts;
        mPrompts.OnBarrierImpact(position);
    }
    // A name that was never registered is ignored.
    static void OnBuildingExploded(const vystl::wstring& name);
    static void OnVehicleExploded(const vystl::wstring& name);

    static void setListener(ResultsListener* listener) { mpListener = listener; }

    // Prints where the level's points came from (ScoreBreakdown) as one line on stdout, once per
    // level: the level's end reports it, and a run that stops before the end reports what it
    // scored so far. InitializeLevel arms it again.
    static void ReportScoreBreakdown(const vystl::wstring& level, int score);
    static bool getScoreBreakdownReported() { return mbScoreBreakdownReported; }

    static float privateLongestPunt, privateLongestShunt, privateLongestDunk;
    static int miPuntCount, miShuntCount, miDunkCount;
    static int miPuntScore, miShuntScore, miDunkScore;
    static int miIncrediblePuntCount, miIncredibleShuntCount, miIncredibleDunkCount;
    static FeatureScore maFeatureScores[KI_NUM_BONUS_SCORE_TYPES];
    static FeatureScore maSuperFeatureScores[KI_NUM_BONUS_SCORE_TYPES];
    static float mfPropChainTimeout;
    static int miCurrentPropChain;
    static int miLongestPropChain;
    static vystl::map<int, int> maiPropScoreTable;
    static vystl::map<int, int> maiExplosionScoreTable;
    static int miBiggestExplosionCombo;
    static int miExplosionComboScore, miNumCombos;
    static int miBiggestExplosionChainReaction;
    static vystl::map<vystl::wstring, DestroyedCounter> maBuildingsDestroyed;
    static vystl::map<vystl::wstring, DestroyedCounter> maVehiclesDestroyed;
    static int miNumExplodedBuildings;
    static float mfTimePlayingArcade, mfTimePlayingEndless, mfDistanceDriven, mfAfterflickDistanceMoved;
    static int miSuperFeatureScore, miWheelOfFortunesTriggered, miGoodFeaturesTriggeredByWheel,
        miLastHurrahScore, miAftermathMultiplier, miAmbulanceCrashes, miAmbulanceEscapes;
    static float mfAftermathTimer;
    static int miMoneyBagsCollected, miTimesFellOut, miSportsCarsCrashed, miSportsCarsExploded,
        miGoldCarsCrashed, miGoldCarsExploded, miTrafficLost, miTotalArcadeOrClassicEscapes,
        miSmashbreakersFired, miNumCrashedVehicles, miTotalNumEscapedTraffic, miNumExplodedVehicles,
        miCrashedVehiclesScore, miExplodedVehiclesScore, miStagesComplete, miFeaturesScore,
        miScoringFeaturesTriggered, miPropsDamaged, miPropDamageScore, miAftermathScore,
        miBiggestPropSmashedScore, miBestSuperFeaturePercentage, miVehiclesBlownUpByLastHurrah;
    static int mBiggestPropSmashed;
    // The player's barrier impacts of the level.
    static inline int miBarrierImpacts = 0;
    // The voice coach's hints, reset with the level and stepped with the record.
    static inline Prompts mPrompts;
    static vystl::wstring mNewVehicleUnlocked, mNewPaintJobUnlocked;
    static bool mbNewVehicle, mbNewPaintJob, mbNewBestStarAward;
    static int miNewIntersectionIndexUnlocked;
    static bool mbTollJustFilled;
    static int miLocationTollUnlockedIndex;
    // The levels a new star just opened, as views of the data set's level names (which live as long
    // as the data set): listing them copies no name. Not cleared by InitializeLevel (the
    // end-of-level update empties it); room for an intersection's levels is kept at the profile's
    // load.
    static vystl::vector<std::u16string_view> maNewEventsUnlocked;
    static constexpr std::size_t KU_NEW_EVENTS_ROOM = 3; // an intersection's level of each mode
    static int meVehicleID;

private:
    static ResultsListener* mpListener;
    static inline bool mbScoreBreakdownReported = false;
};

} // namespace ZarvoLib
