#pragma once
// The game's 20 achievements. The manager watches the events the world, the features, the HUD
// and some screens report, compares them with fixed thresholds and awards an achievement when its
// condition holds. The first award of an achievement in a run records it in the current profile
// player's record, saves (or, during play, marks the save for the end of the level), reports it
// to the platform's game service, posts a feed story for ten of them and sends a telemetry event.
// When the player is not signed in to the platform's game service and the profile did not hold
// the achievement, the game shows its own pop-up with the achievement's text for 2.5 seconds of
// game time (paused, and hidden, while a subtitle shows). Static; main thread only.

#include <cstdint>
#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibWorld/BonusScoreType.h"

namespace ZarvoLib {

class Vehicle;

enum EAchievement : std::int32_t {
    E_ACHIEVEMENT_ALL_STAR = 0,
    E_ACHIEVEMENT_HAT_TRICK = 1,
    E_ACHIEVEMENT_FIGHTING_BACK = 2,
    E_ACHIEVEMENT_MAXIMUM_CARNAGE = 3,
    E_ACHIEVEMENT_CHAIN_REACTION = 4,
    E_ACHIEVEMENT_THE_BIG_BANG = 5,
    E_ACHIEVEMENT_TRAIL_OF_DESTRUCTION = 6,
    E_ACHIEVEMENT_LONGSHOT = 7,
    E_ACHIEVEMENT_SCATTERSHOT = 8,
    E_ACHIEVEMENT_EXPENSIVE_TASTE = 9,
    E_ACHIEVEMENT_MAXIMUM_WITHDRAWL = 10,
    E_ACHIEVEMENT_DID_YOU_LET_ONE_GO = 11,
    E_ACHIEVEMENT_BLAST_ZONE = 12,
    E_ACHIEVEMENT_PURE_GOLD = 13,
    E_ACHIEVEMENT_BLIND_LUCK = 14,
    E_ACHIEVEMENT_SET_EM_UP = 15,
    E_ACHIEVEMENT_BUTTON_MASHER = 16,
    E_ACHIEVEMENT_DAMAGE_LIMITATION = 17,
    E_ACHIEVEMENT_THAT_SINKING_FEELING = 18,
    E_ACHIEVEMENT_RAZED_TO_THE_GROUND = 19,
};

// The thresholds of the achievements.
struct AchievementConstants {
    static constexpr std::int32_t KI_CHALLENGE_STREAK = 3;
    static constexpr std::int32_t KI_GOLD_CAR_SCORE = 30000000;
    static constexpr std::int32_t KI_BANK_TRUCK_SCORE = 9000000;
    static constexpr std::int32_t KI_SMASHBREAKER_CRASHED_VEHICLES = 20;
    static constexpr std::int32_t KI_AFTERMATH_MULTIPLIER = 5;
    // Compared for equality: any exploded vehicle prevents the achievement.
    static constexpr std::int32_t KI_AFTERMATH_MAX_NUMBER_OF_VEHICLES = 0;
    static constexpr std::int32_t KI_VOVA_RA_MAX_NUMBER_OF_SMASHBREAKERS = 2;
    // The score must be above it.
    static constexpr std::int32_t KI_VOVA_RA_NO_SMASHBREAKER_SCORE = 30000000;
    static constexpr std::int32_t KI_ZIDI_ZUDI_SMASHBREAKERS = 30;
    static constexpr std::int32_t KI_DEMOLITION_CHAIN = 15;
    static constexpr std::int32_t KI_EXPLOSION_COMBO = 25;
    static constexpr std::int32_t KI_EXPLOSION_CHAIN = 7;
    static constexpr std::int32_t KI_HOLES = 3;
    static constexpr float KF_PUNT_DISTANCE = 50.0f;
    static constexpr std::int32_t KI_SMASHBREAKER_SKILLSHOTS = 5;
};

class AchievementManager {
public:
    static constexpr int KI_NUM_ACHIEVEMENTS = 20;
    // Seconds of game time a pop-up shows.
    static constexpr float KF_SHOW_TIME = 2.5f;

    // One queued pop-up.
    struct CustomUiInfo {
        EAchievement meAchievement = E_ACHIEVEMENT_ALL_STAR;
        vystl::wstring mText;
    };

    // A prop of the current stage as the buildings test reads it: its type's common name, its
    // damage state (5 exploded, 6 destroyed) and whether it takes part in collisions.
    struct PropState {
        vystl::wstring mCommonName;
        std::int32_t miState = 0;
        bool mbHasCollision = true;
    };

    // Registers the 20 achievements with the platform and fills the text and feed-story tables.
    static void Construct();
    // The platform sync (first call of the run) and the pop-up timing (every call).
    static void Update();
    // A pop-up is current and no subtitle shows.
    static bool getIsShowingAchievement();
    // The current pop-up's text; empty with none.
    static vystl::wstring getCurrentAchievement();
    // Earns n when the run has not yet, and queues its pop-up unless the player is signed in to
    // the platform's game service or the profile already held n. parameter fills "{0}".
    static void AwardAchievement(EAchievement n, const vystl::wstring& parameter = vystl::wstring());
    // Records n: telemetry, profile flag, save (deferred during play), feed story, platform report.
    static void EarnAchievement(int n);
    // No building of the props is standing. A building is a prop whose lower-cased type name
    // holds "building"; it stands unless exploded or destroyed or without collision. Props with
    // no building at all have none standing, so they count as razed.
    static bool AreAllBuildingsDestroyed(const vystl::vector<PropState>& props);
    // The test on the current stage's props, as the world screen's prop manager holds them.
    static bool AreAllBuildingsDestroyed();

    // Event handlers.
    static void OnEventStart();
    static void OnPlayerSmashbreakerTriggered();
    static void OnPlayerSmashbreakerImpact();
    static void OnBankTruckSpawned();
    static void OnMoneyBagCollected(EBonusScoreType type, int score);
    static void OnGoldCarScore(int score);
    static void OnFogStart();
    static void OnFogEnd();
    // The player's vehicle sank into the named hole or pool.
    static void OnHoleTriggered(const vystl::wstring& name);
    static void OnSuperFeaturePowerBar(int percent);
    static void OnZudavOver();
    static void OnAftermath(int multiplier);
    static void OnScoreUpdated(int score);
    static void OnZudavBreakerFired(int count);
    // The level's longest prop chain so far.
    static void OnDemolitionChain(int length);
    static void OnExplosionCombo(int count);
    static void OnExplosionChain(int length);
    // After each punt, shunt and dunk, with the distance the hit vehicle moved.
    static void OnSkillshot(float distance);
    static void OnVehicleEscaped(const Vehicle* vehicle);
    static void OnBeatYouWin();
    static void OnChallengeWon(int streak);
    static void OnStarsSavedToProfile();

    // Static state (see the handlers).
    static std::int32_t mAchievementStringIdMap[KI_NUM_ACHIEVEMENTS];
    static vystl::string mAchievementStringPelmarFeedMap[KI_NUM_ACHIEVEMENTS];
    static vystl::vector<EAchievement> mAchievementsAwarded;
    static vystl::vector<std::unique_ptr<CustomUiInfo>> mAchievementsNeedingCustomUi;
    static std::unique_ptr<CustomUiInfo> mCurrentAchievement;
    static float mfShowAchievementTimeRemaining;
    static bool mbHasUpdatedAchievementCache;
    static vystl::vector<vystl::wstring> maHoles;
    static std::int32_t miGoldCarScore;
    static std::int32_t miMoneyBagScore;
    static std::int32_t miPlayerSmashbreakerVehiclesHit;
    static std::int32_t miSmashbreakerSkillshots;
    static bool mbFogConditionsMet;

    // Test aids: the last chain reported, calls since start (or the last ResetCounters), and the
    // whole state back to its start values.
    static int miLongestDemolitionChain;
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters()
    {
        mCounters = Counters();
        miLongestDemolitionChain = 0;
    }
    static void Reset();

private:
    // The current profile player holds n.
    static bool ProfileHolds(int n);
    static Counters mCounters;
};

} // namespace ZarvoLib
