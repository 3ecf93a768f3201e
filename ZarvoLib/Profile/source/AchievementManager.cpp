/*
 * Decides when the player has earned an achievement, records it in the profile and on the
 * platform, and queues a text to show on screen. World events come in through a listener
 * registered at program start; the handlers keep small running counts and call AwardAchievement
 * once a condition is met, which passes a new achievement to EarnAchievement and may queue its
 * text. The first Update brings profile and platform into line, and later ones show the queued
 * texts one at a time. The state is static and shared, so Construct has to fill the string tables
 * before anything is awarded, and Reset empties them again.
 */
#include "ZarvoLibProfile/AchievementManager.h"

#include <algorithm>
#include <string_view>

#include "VyStdC/CType.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibProfile/PlayerXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibTypes/PropType.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

// Indexed by achievement number and filled by Construct; the entries are 0 before that and after
// Reset.
std::int32_t AchievementManager::mAchievementStringIdMap[KI_NUM_ACHIEVEMENTS] = {};
// An empty entry means that EarnAchievement posts no story for that achievement.
vystl::string AchievementManager::mAchievementStringPelmarFeedMap[KI_NUM_ACHIEVEMENTS];
// Achievements already handled since the last Reset, whether found by the first Update or awarded
// in play. AwardAchievement looks here first, so that a condition which stays true does not earn
// the same achievement again.
vystl::vector<EAchievement> AchievementManager::mAchievementsAwarded;
// Texts waiting their turn, oldest first: AwardAchievement adds at the back and Update takes from
// the front.
vystl::vector<std::unique_ptr<AchievementManager::CustomUiInfo>>
    AchievementManager::mAchievementsNeedingCustomUi;
// The text taken from the queue last, or null when there is none. It is owned here until its time
// has run out.
std::unique_ptr<AchievementManager::CustomUiInfo> AchievementManager::mCurrentAchievement;
// Counts down by the game timestep while a text is up; it has a meaning only while
// mCurrentAchievement is set.
float AchievementManager::mfShowAchievementTimeRemaining = 0.0f;
// False until the first Update has compared profile and platform; Reset clears it so that the
// comparison runs again.
bool AchievementManager::mbHasUpdatedAchievementCache = false;
// Names of the different holes triggered in arcade mode since the event began, each held once.
vystl::vector<vystl::wstring> AchievementManager::maHoles;
std::int32_t AchievementManager::miGoldCarScore = 0;
std::int32_t AchievementManager::miMoneyBagScore = 0;
std::int32_t AchievementManager::miPlayerSmashbreakerVehiclesHit = 0;
std::int32_t AchievementManager::miSmashbreakerSkillshots = 0;
// Set when fog starts in arcade mode and cleared by a smashbreaker or an escaping vehicle, so if
// it is still set when the fog ends, neither has happened in between.
bool AchievementManager::mbFogConditionsMet = false;
int AchievementManager::miLongestDemolitionChain = 0;
AchievementManager::Counters AchievementManager::mCounters;

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using C = AchievementConstants;
namespace S = StringId;

// Construct reads this table by position, so the order has to match the values of EAchievement.
// Too many entries fail to compile, but too few would leave zeros at the end without an error.
constexpr S::EStringId KA_TEXTS[AchievementManager::KI_NUM_ACHIEVEMENTS] = {
    S::ACHIEVEMENT_ZUDAV_ALL_STAR,       S::ACHIEVEMENT_HAT_TRICK,
    S::ACHIEVEMENT_FIGHTING_BACK,        S::ACHIEVEMENT_MAXIMUM_CARNAGE,
    S::ACHIEVEMENT_CHAIN_REACTION,       S::ACHIEVEMENT_THE_BIG_BANG,
    S::ACHIEVEMENT_TRAIL_OF_DESTRUCTION, S::ACHIEVEMENT_LONGSHOT,
    S::ACHIEVEMENT_SCATTERSHOT,          S::ACHIEVEMENT_EXPENSIVE_TASTE,
    S::ACHIEVEMENT_MAXIMUM_WITHDRAWL,    S::ACHIEVEMENT_DID_YOU_LET_ONE_GO,
    S::ACHIEVEMENT_BLAST_ZONE,           S::ACHIEVEMENT_PURE_GOLD,
    S::ACHIEVEMENT_BLIND_LUCK,           S::ACHIEVEMENT_SET_EM_UP,
    S::ACHIEVEMENT_BUTTON_MASHER,        S::ACHIEVEMENT_DAMAGE_LIMITATION,
    S::ACHIEVEMENT_THAT_SINKING_FEELING, S::ACHIEVEMENT_RAZED_TO_THE_GROUND,
};

// Feed-story keys; the others post no story.
struct FeedKey {
    EAchievement meAchievement;
    const char* mKey;
};
// Each row names its achievement, so the order of the rows is free, unlike that of KA_TEXTS.
constexpr FeedKey KA_FEED_KEYS[] = {
    {E_ACHIEVEMENT_ALL_STAR, "torvanezarvo_news_TorvaneZarvoAll-Star"},
    {E_ACHIEVEMENT_HAT_TRICK, "torvanezarvo_news_HatTrick"},
    {E_ACHIEVEMENT_FIGHTING_BACK, "torvanezarvo_news_FightingBack"},
    {E_ACHIEVEMENT_MAXIMUM_CARNAGE, "torvanezarvo_news_MaximumCarnage!"},
    {E_ACHIEVEMENT_THE_BIG_BANG, "torvanezarvo_news_TheBigBang"},
    {E_ACHIEVEMENT_LONGSHOT, "torvanezarvo_news_Longshot"},
    {E_ACHIEVEMENT_DID_YOU_LET_ONE_GO, "torvanezarvo_news_DidYouLetOneGo?"},
    {E_ACHIEVEMENT_BLIND_LUCK, "torvanezarvo_news_BlindLuck"},
    {E_ACHIEVEMENT_THAT_SINKING_FEELING, "torvanezarvo_news_ThatSinkingFeeling"},
    {E_ACHIEVEMENT_RAZED_TO_THE_GROUND, "torvanezarvo_news_RazedToTheGround"},
};

// Compared with a prop's current state cast to an integer, so both numbers have to stay in step
// with the enum behind getCurrentState.
constexpr std::int32_t K_PROP_EXPLODED = 5;
constexpr std::int32_t K_PROP_DESTROYED = 6;

// Guards the array lookups of the methods that take an achievement number from a caller; the
// number of achievements itself is already out of range.
bool InRange(int n)
{
    return n >= 0 && n < AchievementManager::KI_NUM_ACHIEVEMENTS;
}

// Saves now, or at the end of the level while one is played.
void SaveOrDefer()
{
    // While a level is being played only a flag is set, so several achievements earned in one
    // level ask for a single save.
    if (MainScreenFlow::Get().IsInGame())
        Profile::mbSaveOnFinishedLevel = true;
    else
        Profile::SavePlayerProfiles();
}

// Whether the name holds "building" in any case, compared unit by unit in place (the end of a
// level asks it of every prop).
bool IsBuilding(std::u16string_view name)
{
    constexpr std::u16string_view K_WORD = u"building";
    // Adding to start, rather than subtracting the word's length from the name's, keeps the
    // unsigned sum from wrapping for short names: with 5 units, 0 + 8 <= 5 is false and the loop
    // never runs. "Old Building" has 12 units, so starts 0 to 4 are tried, and 4 matches.
    for (size_t start = 0; start + K_WORD.size() <= name.size(); ++start) {
        size_t i = 0;
        // Only the name is lowered, so K_WORD itself has to stay in lower case.
        while (i < K_WORD.size() && Vy::StdC::ToLowerUnicode(name[start + i]) == K_WORD[i])
            ++i;
        if (i == K_WORD.size())
            return true;
    }
    return false;
}

// A building that is neither exploded nor destroyed and still collides.
bool IsStandingBuilding(std::u16string_view name, std::int32_t state, bool hasCollision)
{
    // The cheap state checks come after the name test, but all four must hold: a building that has
    // lost its collision counts as down even if its state is neither of the two.
    return IsBuilding(name) && state != K_PROP_EXPLODED && state != K_PROP_DESTROYED && hasCollision;
}

} // namespace

bool AchievementManager::ProfileHolds(int n)
{
    // Without a current record, or for a number out of range, the answer is false; the order of
    // the tests keeps the index from being used before it is checked.
    const PlayerXMLData* player = Profile::CurrentRecord();
    return player && InRange(n) && player->mabHasGotAchievement[static_cast<std::size_t>(n)];
}

void AchievementManager::Construct()
{
    ++mCounters.miConstruct;
    HI::SetupAchievements(KI_NUM_ACHIEVEMENTS);
    // Each feed entry is emptied before the keyed ones are filled in, so running Construct again
    // gives the same tables.
    for (int n = 0; n < KI_NUM_ACHIEVEMENTS; ++n) {
        mAchievementStringIdMap[n] = KA_TEXTS[n];
        mAchievementStringPelmarFeedMap[n].clear();
    }
    for (const FeedKey& key : KA_FEED_KEYS)
        mAchievementStringPelmarFeedMap[key.meAchievement] = key.mKey;
}

void AchievementManager::Update()
{
    ++mCounters.miUpdate;
    // Runs once until the next Reset, and also counts as done when there is no current record.
    if (!mbHasUpdatedAchievementCache) {
        bool flagged = false;
        for (int n = 0; n < KI_NUM_ACHIEVEMENTS; ++n) {
            // Read before anything is changed, so that the test further down still tells what the
            // profile held at the start.
            const bool held = ProfileHolds(n);
            if (held && !HI::HasAchievementBeenEarnt(n))
                HI::EarnAchievement(n);
            // The platform is asked again because the call above may have changed its answer.
            // Example: an achievement held by the profile but not by the platform is earned there
            // first, and joins the list only if the platform now reports it.
            if (HI::HasAchievementBeenEarnt(n)) {
                mAchievementsAwarded.push_back(static_cast<EAchievement>(n));
                // An achievement the platform knows but the profile lost (a deferred save that
                // never happened) is put back into the profile.
                if (PlayerXMLData* player = Profile::CurrentRecord(); player && !held) {
                    player->mabHasGotAchievement[static_cast<std::size_t>(n)] = true;
                    flagged = true;
                }
            }
        }
        mbHasUpdatedAchievementCache = true;
        // One save covers all the flags restored by the loop, however many there were.
        if (flagged)
            SaveOrDefer();
    }

    // While subtitles are showing, the countdown stands still and no new text is taken, so a text
    // interrupted by speech keeps its remaining time.
    const bool subtitles = VoiceOverQueue::getShowingSubtitles();
    if (mCurrentAchievement && !subtitles) {
        mfShowAchievementTimeRemaining -= View::GetGameTimestep();
        // The next text is not taken in the same call: the branch below runs in a later Update,
        // once mCurrentAchievement is null.
        if (mfShowAchievementTimeRemaining <= 0.0f)
            mCurrentAchievement.reset();
    } else if (!subtitles && !mAchievementsNeedingCustomUi.empty()) {
        // Moving the pointer out leaves a null at the front of the queue, which the erase has to
        // remove before the next turn.
        mCurrentAchievement = std::move(mAchievementsNeedingCustomUi.front());
        mAchievementsNeedingCustomUi.erase(mAchievementsNeedingCustomUi.begin());
        mfShowAchievementTimeRemaining = KF_SHOW_TIME;
    }
}

bool AchievementManager::getIsShowingAchievement()
{
    // False during subtitles even though a text is still held; it shows again when they end.
    return mCurrentAchievement && !VoiceOverQueue::getShowingSubtitles();
}

vystl::wstring AchievementManager::getCurrentAchievement()
{
    // Gives the text whether or not subtitles hide it, and an empty string when none is held. Ask
    // getIsShowingAchievement to know if it should be drawn.
    return mCurrentAchievement ? mCurrentAchievement->mText : vystl::wstring();
}

void AchievementManager::AwardAchievement(EAchievement n, const vystl::wstring& parameter)
{
    if (!InRange(n))
        return;
    // Has to be worked out before EarnAchievement runs: that call sets the profile flag, so
    // ProfileHolds would then be true and a newly earned achievement would never get its text.
    const bool suppressed = View::mbSignedIntoGamecentre || ProfileHolds(n);
    if (std::find(mAchievementsAwarded.begin(), mAchievementsAwarded.end(), n) ==
        mAchievementsAwarded.end()) {
        // Listed even when the sign-in has changed; in that case EarnAchievement is skipped, so
        // nothing is saved, posted or sent for it here.
        mAchievementsAwarded.push_back(n);
        if (!View::getSignInChanged())
            EarnAchievement(n);
    }
    // Only the on-screen text is held back; the earning above has already been done.
    if (suppressed)
        return;
    auto info = std::make_unique<CustomUiInfo>();
    info->meAchievement = n;
    // Looked up at the moment of the award, so the text is in the language in use then and does
    // not follow a later change.
    info->mText = LanguageManager::FindString(static_cast<StringId::EStringId>(mAchievementStringIdMap[n]));
    // Only achievements with a number or an amount in their text pass a parameter; the others keep
    // the string as it was found.
    if (!parameter.empty())
        info->mText = System::StringUtils::Format(info->mText, parameter, 0);
    mAchievementsNeedingCustomUi.push_back(std::move(info));
}

// Carries out the award itself, without asking whether it was done before; AwardAchievement makes
// that check through its list.
void AchievementManager::EarnAchievement(int n)
{
    if (!InRange(n))
        return;
    Network::TelemetryEvent event;
    event.Construct(Network::TelemetryEvent::E_EVENT_ACHIEVEMENT);
    event.OverrideSubGroupId(System::StringUtils::Format(u"{0}", System::StringUtils::wToString(n, 4), 0));
    event.Send();

    // The flag is set before SaveOrDefer so that an immediate save already contains it. Without a
    // current record the remaining steps still run.
    if (PlayerXMLData* player = Profile::CurrentRecord())
        player->mabHasGotAchievement[static_cast<std::size_t>(n)] = true;
    SaveOrDefer();
    if (!mAchievementStringPelmarFeedMap[n].empty())
        HI::PostPelmarAchievement(vystl::string(mAchievementStringPelmarFeedMap[n]));
    HI::EarnAchievement(n);
}

// Answers for a given list of states by the same rule as the version that walks the world's props.
// An empty list gives true, as nothing in it is left standing.
bool AchievementManager::AreAllBuildingsDestroyed(const vystl::vector<PropState>& props)
{
    return std::none_of(props.begin(), props.end(), [](const PropState& prop) {
        return IsStandingBuilding(prop.mCommonName, prop.miState, prop.mbHasCollision);
    });
}

bool AchievementManager::AreAllBuildingsDestroyed()
{
    // Read from the props where they are: no list of their states is made.
    for (const Prop* prop : WorldScreenProps::mPropManager.GetCurrentProps()) {
        // A prop without a type has no name to test, so it cannot count as a building.
        if (!prop || !prop->getPropType())
            continue;
        if (IsStandingBuilding(prop->getPropType()->getCommonName(),
                               static_cast<std::int32_t>(prop->getCurrentState()), prop->getHasCollision()))
            return false;
    }
    // Reached when no standing building was found, which includes a world that has none at all.
    return true;
}

void AchievementManager::OnEventStart()
{
    // The gold car score and the holes add up over one event; the money bags are counted per bank
    // truck instead.
    maHoles.clear();
    miGoldCarScore = 0;
}

void AchievementManager::OnPlayerSmashbreakerTriggered()
{
    // Hits and skillshots are counted per smashbreaker, so what one leaves over does not help the
    // next.
    miPlayerSmashbreakerVehiclesHit = 0;
    miSmashbreakerSkillshots = 0;
    // Firing a smashbreaker during fog forfeits the fog achievement until fog starts again.
    mbFogConditionsMet = false;
}

void AchievementManager::OnPlayerSmashbreakerImpact()
{
    // The count goes on past the threshold, so further hits call AwardAchievement again; its list
    // keeps them from being earned anew.
    if (++miPlayerSmashbreakerVehiclesHit >= C::KI_SMASHBREAKER_CRASHED_VEHICLES)
        AwardAchievement(E_ACHIEVEMENT_BLAST_ZONE,
                         LanguageManager::FormatNumber(C::KI_SMASHBREAKER_CRASHED_VEHICLES));
}

void AchievementManager::OnBankTruckSpawned()
{
    miMoneyBagScore = 0;
}

void AchievementManager::OnMoneyBagCollected(EBonusScoreType type, int score)
{
    // Bonuses of another type do not add to the bank truck's total.
    if (type != E_BONUS_BANK_VAN)
        return;
    miMoneyBagScore += score;
    if (miMoneyBagScore >= C::KI_BANK_TRUCK_SCORE)
        AwardAchievement(E_ACHIEVEMENT_MAXIMUM_WITHDRAWL,
                         LanguageManager::FormatCurrency(C::KI_BANK_TRUCK_SCORE));
}

void AchievementManager::OnGoldCarScore(int score)
{
    miGoldCarScore += score;
    if (miGoldCarScore >= C::KI_GOLD_CAR_SCORE)
        AwardAchievement(E_ACHIEVEMENT_PURE_GOLD, LanguageManager::FormatCurrency(C::KI_GOLD_CAR_SCORE));
}

void AchievementManager::OnFogStart()
{
    // Assigned rather than only set, so fog in another game mode also clears a flag left from
    // before.
    mbFogConditionsMet = Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ARCADE;
}

void AchievementManager::OnFogEnd()
{
    if (mbFogConditionsMet)
        AwardAchievement(E_ACHIEVEMENT_BLIND_LUCK);
}

void AchievementManager::OnHoleTriggered(const vystl::wstring& name)
{
    if (Progression::getCurrentGameMode() != Progression::E_GAME_MODE_ARCADE)
        return;
    // Holes are told apart by name: triggering "A", "B" and "A" again leaves two entries, so one
    // hole cannot be counted twice towards KI_HOLES.
    if (std::find(maHoles.begin(), maHoles.end(), name) == maHoles.end())
        maHoles.push_back(name);
}

void AchievementManager::OnSuperFeaturePowerBar(int percent)
{
    // More than 2 means at least three sports cars, together with at least one gold car.
    if (Results::miGoldCarsExploded > 0 && Results::miSportsCarsExploded > 2)
        AwardAchievement(E_ACHIEVEMENT_EXPENSIVE_TASTE);
    // Exactly 100 is needed; a value above it would not count.
    if (percent == 100)
        AwardAchievement(E_ACHIEVEMENT_MAXIMUM_CARNAGE);
    // The number of holes is tested first, so the level name is fetched only when enough have been
    // triggered.
    if (maHoles.size() >= static_cast<std::size_t>(C::KI_HOLES) &&
        Progression::getCurrentLevelName() == u"arcade16")
        AwardAchievement(E_ACHIEVEMENT_THAT_SINKING_FEELING);
    if (AreAllBuildingsDestroyed())
        AwardAchievement(E_ACHIEVEMENT_RAZED_TO_THE_GROUND);
}

void AchievementManager::OnZudavOver()
{
    if (AreAllBuildingsDestroyed())
        AwardAchievement(E_ACHIEVEMENT_RAZED_TO_THE_GROUND);
}

void AchievementManager::OnAftermath(int multiplier)
{
    // The multiplier may be higher than its threshold, but the number of exploded vehicles has to
    // match exactly: one more or one fewer gives no award.
    if (multiplier >= C::KI_AFTERMATH_MULTIPLIER &&
        Results::miNumExplodedVehicles == C::KI_AFTERMATH_MAX_NUMBER_OF_VEHICLES)
        AwardAchievement(E_ACHIEVEMENT_DAMAGE_LIMITATION,
                         LanguageManager::FormatNumber(C::KI_AFTERMATH_MULTIPLIER));
}

void AchievementManager::OnScoreUpdated(int score)
{
    // The score has to be above the limit, not equal to it, while the number of smashbreakers
    // fired may equal its own limit.
    if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_CLASSIC &&
        WorldScreenObjects::mPlayer.getSmashbreakersFired() <= C::KI_VOVA_RA_MAX_NUMBER_OF_SMASHBREAKERS &&
        score > C::KI_VOVA_RA_NO_SMASHBREAKER_SCORE)
        AwardAchievement(E_ACHIEVEMENT_SET_EM_UP,
                         LanguageManager::FormatCurrency(C::KI_VOVA_RA_NO_SMASHBREAKER_SCORE));
}

void AchievementManager::OnZudavBreakerFired(int count)
{
    if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ENDLESS &&
        count >= C::KI_ZIDI_ZUDI_SMASHBREAKERS)
        AwardAchievement(E_ACHIEVEMENT_BUTTON_MASHER,
                         LanguageManager::FormatNumber(C::KI_ZIDI_ZUDI_SMASHBREAKERS));
}

void AchievementManager::OnDemolitionChain(int length)
{
    miLongestDemolitionChain = length;
    if (length >= C::KI_DEMOLITION_CHAIN)
        AwardAchievement(E_ACHIEVEMENT_TRAIL_OF_DESTRUCTION,
                         LanguageManager::FormatNumber(C::KI_DEMOLITION_CHAIN));
}

void AchievementManager::OnExplosionCombo(int count)
{
    if (count >= C::KI_EXPLOSION_COMBO)
        AwardAchievement(E_ACHIEVEMENT_THE_BIG_BANG, LanguageManager::FormatNumber(C::KI_EXPLOSION_COMBO));
}

void AchievementManager::OnExplosionChain(int length)
{
    // The text names the threshold and not the length reached, so it reads the same however long
    // the chain was.
    if (length >= C::KI_EXPLOSION_CHAIN)
        AwardAchievement(E_ACHIEVEMENT_CHAIN_REACTION, LanguageManager::FormatNumber(C::KI_EXPLOSION_CHAIN));
}

void AchievementManager::OnSkillshot(float distance)
{
    // The distance and the count are judged separately, so one skillshot can bring both
    // achievements, and a short one still counts towards the second.
    if (distance >= C::KF_PUNT_DISTANCE)
        AwardAchievement(E_ACHIEVEMENT_LONGSHOT);
    if (++miSmashbreakerSkillshots >= C::KI_SMASHBREAKER_SKILLSHOTS)
        AwardAchievement(E_ACHIEVEMENT_SCATTERSHOT,
                         LanguageManager::FormatNumber(C::KI_SMASHBREAKER_SKILLSHOTS));
}

void AchievementManager::OnVehicleEscaped(const Vehicle* vehicle)
{
    // The type is tested as a bit mask, so a vehicle whose type has other bits set as well still
    // matches.
    if (vehicle && (static_cast<int>(vehicle->getType()) & static_cast<int>(Object::E_TYPE_GAS_TANKER)) != 0)
        AwardAchievement(E_ACHIEVEMENT_DID_YOU_LET_ONE_GO);
    // Any escape ends the chance of the fog achievement, whatever the vehicle, and even when the
    // pointer is null.
    mbFogConditionsMet = false;
}

void AchievementManager::OnBeatYouWin()
{
    AwardAchievement(E_ACHIEVEMENT_FIGHTING_BACK);
}

void AchievementManager::OnChallengeWon(int streak)
{
    if (streak >= C::KI_CHALLENGE_STREAK)
        AwardAchievement(E_ACHIEVEMENT_HAT_TRICK);
}

void AchievementManager::OnStarsSavedToProfile()
{
    // A player without a profile record has no stars to check.
    const PlayerXMLData* player = Profile::CurrentRecord();
    if (!player)
        return;
    // A single missing star in any level ends the check, so the award is reached only after all of
    // them were found won.
    for (const PlayerLevelData& level : player->maLevels)
        for (bool star : level.maStarsWon)
            if (!star)
                return;
    AwardAchievement(E_ACHIEVEMENT_ALL_STAR);
}

void AchievementManager::Reset()
{
    for (int n = 0; n < KI_NUM_ACHIEVEMENTS; ++n) {
        // Message texts can't be looked up after this until Construct has filled the table again.
        mAchievementStringIdMap[n] = 0;
        mAchievementStringPelmarFeedMap[n].clear();
    }
    mAchievementsAwarded.clear();
    mAchievementsNeedingCustomUi.clear();
    mCurrentAchievement.reset();
    mfShowAchievementTimeRemaining = 0.0f;
    // Makes the next Update rebuild the awarded list, cleared above, from the profile and the
    // platform.
    mbHasUpdatedAchievementCache = false;
    maHoles.clear();
    miGoldCarScore = 0;
    miMoneyBagScore = 0;
    miPlayerSmashbreakerVehiclesHit = 0;
    miSmashbreakerSkillshots = 0;
    mbFogConditionsMet = false;
    ResetCounters();
}

namespace {

// The achievements count the moments the world, the vehicles, the features, the HUD and the
// scoring record tell of; they listen from the program's start, as their statics last the program.
class AchievementWorldEvents final : public IWorldEventsListener {
public:
    // The class name in front of the call is needed here and in the overrides below: without it,
    // the name would resolve to the override itself and the call would never end.
    void OnPlayerSmashbreakerTriggered() override { AchievementManager::OnPlayerSmashbreakerTriggered(); }
    void OnPlayerSmashbreakerImpact() override { AchievementManager::OnPlayerSmashbreakerImpact(); }
    void OnBankTruckSpawned() override { AchievementManager::OnBankTruckSpawned(); }
    void OnGoldCarScore(int score) override { AchievementManager::OnGoldCarScore(score); }
    void OnFogStart() override { AchievementManager::OnFogStart(); }
    void OnFogEnd() override { AchievementManager::OnFogEnd(); }
    void OnHoleTriggered(const vystl::wstring& name) override { AchievementManager::OnHoleTriggered(name); }
    void OnSuperFeaturePowerBar(int percent) override { AchievementManager::OnSuperFeaturePowerBar(percent); }
    void OnZudavOver() override { AchievementManager::OnZudavOver(); }
    void OnAftermath(int multiplier) override { AchievementManager::OnAftermath(multiplier); }
    void OnScoreUpdated(int score) override { AchievementManager::OnScoreUpdated(score); }
    void OnZudavBreakerFired(int count) override { AchievementManager::OnZudavBreakerFired(count); }
    void OnDemolitionChain(int length) override { AchievementManager::OnDemolitionChain(length); }
    void OnExplosionCombo(int count) override { AchievementManager::OnExplosionCombo(count); }
    void OnVehicleEscaped(const Vehicle* vehicle) override { AchievementManager::OnVehicleEscaped(vehicle); }
};

AchievementWorldEvents gAchievementWorldEvents;
// The comma expression runs AddListener while the program's statics are set up and yields true
// only so that there is something to initialise. The listener has to stay defined above this line,
// as statics of one source file are initialised in order.
[[maybe_unused]] const bool kbAchievementWorldEventsAdded =
    (WorldEvents::AddListener(&gAchievementWorldEvents), true);

} // namespace

} // namespace ZarvoLib
