/*
 * Keeps the level's tallies in static fields and turns distances, chain lengths and combo counts
 * into scores. World events reach the tallies through a listener registered during static
 * initialization, while other callers use the static operations directly. Construct fills the
 * score tables once, and InitializeLevel zeroes the tallies but keeps the registered names. Each
 * frame Update steps the hints and then the prop chain, whose end is told to the ResultsListener
 * and to WorldEvents. The listener may be null and is tested before each use.
 */
#include "ZarvoLibResults/Results.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "VySTL/printable.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ScoreBreakdown.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

using Color = Results::Color;

const Color Results::K_NO_SCORE_COLOUR(204, 204, 204, 255);
const Color Results::K_CRASHES_COLOUR(255, 238, 17, 255);
const Color Results::K_EXPLOSIONS_COLOUR(255, 138, 0, 255);
const Color Results::K_COMBOS_COLOUR(226, 0, 0, 255);
const Color Results::K_DEMOLITIONS_COLOUR(153, 153, 255, 255);
const Color Results::K_SKILL_COLOUR(51, 153, 255, 255);
const Color Results::K_STAGE_BONUSES_COLOUR(51, 204, 51, 255);
const Color Results::K_FEATURES_COLOUR(255, 102, 204, 255);
const Color Results::K_SKILL_SHOT_GRADE_1_HIGHLIGHT = Color::getRed();
const Color Results::K_SKILL_SHOT_GRADE_2_HIGHLIGHT = Color::getOrangeRed();
const Color Results::K_SKILL_SHOT_GRADE_3_HIGHLIGHT = Color::getYellow();

float Results::privateLongestPunt = 0.0f, Results::privateLongestShunt = 0.0f,
      Results::privateLongestDunk = 0.0f;
int Results::miPuntCount = 0, Results::miShuntCount = 0, Results::miDunkCount = 0;
int Results::miPuntScore = 0, Results::miShuntScore = 0, Results::miDunkScore = 0;
int Results::miIncrediblePuntCount = 0, Results::miIncredibleShuntCount = 0,
    Results::miIncredibleDunkCount = 0;
Results::FeatureScore Results::maFeatureScores[KI_NUM_BONUS_SCORE_TYPES];
Results::FeatureScore Results::maSuperFeatureScores[KI_NUM_BONUS_SCORE_TYPES];
// Zero or less means that no chain is running; AddToPropChain makes it positive.
float Results::mfPropChainTimeout = -1.0f;
int Results::miCurrentPropChain = 0;
int Results::miLongestPropChain = 0;
vystl::map<int, int> Results::maiPropScoreTable;
vystl::map<int, int> Results::maiExplosionScoreTable;
int Results::miBiggestExplosionCombo = 0;
int Results::miExplosionComboScore = 0, Results::miNumCombos = 0;
// Starts at 1, not 0, here and in InitializeLevel.
int Results::miBiggestExplosionChainReaction = 1;
vystl::map<vystl::wstring, Results::DestroyedCounter> Results::maBuildingsDestroyed;
vystl::map<vystl::wstring, Results::DestroyedCounter> Results::maVehiclesDestroyed;
int Results::miNumExplodedBuildings = 0;
float Results::mfTimePlayingArcade = 0.0f, Results::mfTimePlayingEndless = 0.0f,
      Results::mfDistanceDriven = 0.0f, Results::mfAfterflickDistanceMoved = 0.0f;
int Results::miSuperFeatureScore = 0, Results::miWheelOfFortunesTriggered = 0,
    Results::miGoodFeaturesTriggeredByWheel = 0, Results::miLastHurrahScore = 0,
    Results::miAftermathMultiplier = 0, Results::miAmbulanceCrashes = 0, Results::miAmbulanceEscapes = 0;
float Results::mfAftermathTimer = 0.0f;
int Results::miMoneyBagsCollected = 0, Results::miTimesFellOut = 0, Results::miSportsCarsCrashed = 0,
    Results::miSportsCarsExploded = 0, Results::miGoldCarsCrashed = 0, Results::miGoldCarsExploded = 0,
    Results::miTrafficLost = 0, Results::miTotalArcadeOrClassicEscapes = 0, Results::miSmashbreakersFired = 0,
    Results::miNumCrashedVehicles = 0, Results::miTotalNumEscapedTraffic = 0,
    Results::miNumExplodedVehicles = 0, Results::miCrashedVehiclesScore = 0,
    Results::miExplodedVehiclesScore = 0, Results::miStagesComplete = 0, Results::miFeaturesScore = 0,
    Results::miScoringFeaturesTriggered = 0, Results::miPropsDamaged = 0, Results::miPropDamageScore = 0,
    Results::miAftermathScore = 0, Results::miBiggestPropSmashedScore = 0,
    Results::miBestSuperFeaturePercentage = 0, Results::miVehiclesBlownUpByLastHurrah = 0;
int Results::mBiggestPropSmashed = KI_NO_PROP;
vystl::wstring Results::mNewVehicleUnlocked, Results::mNewPaintJobUnlocked;
bool Results::mbNewVehicle = false, Results::mbNewPaintJob = false, Results::mbNewBestStarAward = false;
int Results::miNewIntersectionIndexUnlocked = 0;
bool Results::mbTollJustFilled = false;
int Results::miLocationTollUnlockedIndex = -1;
namespace {
vystl::vector<std::u16string_view> ResultsNewEventsRoom()
{
    vystl::vector<std::u16string_view> list;
    // Reserved up front so that adding an intersection's levels needs no further allocation.
    list.reserve(Results::KU_NEW_EVENTS_ROOM);
    return list;
}
} // namespace

// Made with room for an intersection's levels as the program starts.
vystl::vector<std::u16string_view> Results::maNewEventsUnlocked = ResultsNewEventsRoom();
int Results::meVehicleID = -1;
ResultsListener* Results::mpListener = nullptr;

namespace {

// The scoring record counts the distances, escapes, special vehicles, money bags, features and
// last-hurrah explosions the world tells it of, and keeps the number of the vehicle the player
// starts with; it listens from the program's start, as its statics last the program.
class ResultsWorldEvents final : public IWorldEventsListener {
public:
    void OnDistanceDriven(float metres) override { Results::mfDistanceDriven += metres; }
    void OnAfterflickDistanceMoved(float metres) override { Results::mfAfterflickDistanceMoved += metres; }
    void OnTrafficEscaped() override { ++Results::miTotalNumEscapedTraffic; }
    void OnSportsCarCrashed() override { ++Results::miSportsCarsCrashed; }
    void OnSportsCarExploded() override { ++Results::miSportsCarsExploded; }
    void OnGoldCarCrashed() override { ++Results::miGoldCarsCrashed; }
    void OnGoldCarExploded() override { ++Results::miGoldCarsExploded; }
    void OnAmbulanceCrashed() override { ++Results::miAmbulanceCrashes; }
    void OnAmbulanceEscaped() override { ++Results::miAmbulanceEscapes; }
    void OnMoneyBagCollected() override { ++Results::miMoneyBagsCollected; }
    // Clears the current score and hits of the ordinary feature record only; the super-feature
    // record of the same type is untouched.
    void OnFeatureScoreReset(int bonusType) override { Results::ResetFeatureScore(bonusType); }
    void OnScoringFeatureTriggered() override { ++Results::miScoringFeaturesTriggered; }
    void OnWheelOfFortuneTriggered() override { ++Results::miWheelOfFortunesTriggered; }
    void OnGoodFeatureTriggeredByWheel() override { ++Results::miGoodFeaturesTriggeredByWheel; }
    void OnPlayerVehicleStarted(int vehicleID) override { Results::meVehicleID = vehicleID; }

    // The count is told on from here, so that whoever hears it hears it counted.
    void OnVehicleBlownUpByLastHurrah() override
    {
        Results::miVehiclesBlownUpByLastHurrah += 1;
        // This class does not override the event it tells here, so the count is not raised a
        // second time.
        WorldEvents::Tell(&IWorldEventsListener::OnVehiclesBlownUpByLastHurrah,
                          Results::miVehiclesBlownUpByLastHurrah);
    }
};

// Defined above the registration because objects in one source file are initialized in order: the
// listener exists before its address is handed over.
ResultsWorldEvents gResultsWorldEvents;
// The comma expression yields true after AddListener has run, which lets a constant's initializer
// do the registering without a call from Construct.
[[maybe_unused]] const bool kbResultsWorldEventsAdded =
    (WorldEvents::AddListener(&gResultsWorldEvents), true);

} // namespace

namespace {

// One grade of a skill shot: the distance it needs (at least, or more than), what it shows,
// scores and plays.
struct Grade {
    float distance;
    // False lets a distance equal to the limit win the grade; true demands more.
    bool strictlyMore;
    StringId::EStringId text;
    int score;
    AudioDictionary::EAudio sound;
};

// Grades from the top; the first that the distance reaches wins. Returns its index, or -1.
template <size_t N>
int FindGrade(const Grade (&grades)[N], float distance)
{
    // The tables must run from the longest distance to the shortest, or a lower grade would hide a
    // higher one. At 12.0 a punt meets its 12 m row and gets index 1, while a shunt fails the
    // strict test there and falls to the 6 m row, index 2.
    for (size_t i = 0; i < N; ++i) {
        const Grade& g = grades[i];
        if (g.strictlyMore ? distance > g.distance : distance >= g.distance)
            return static_cast<int>(i);
    }
    return -1;
}

template <size_t N>
bool ApplyGrade(const Grade (&grades)[N], float distance, StringId::EStringId& text, int& score,
                AudioDictionary::EAudio& sound, int& index)
{
    // Every output is written on both paths, so the caller never reads stale values; index stays
    // -1 when no grade is reached.
    index = FindGrade(grades, distance);
    if (index < 0) {
        text = StringId::EMPTY_STRING;
        score = 0;
        sound = AudioDictionary::E_AUDIO_NONE;
        return false;
    }
    text = grades[index].text;
    score = grades[index].score;
    sound = grades[index].sound;
    return true;
}

using A = AudioDictionary;
using S = StringId::EStringId;

// Row 0 must be the best grade: GradeWithColour counts index 0 as incredible and picks the colour
// by row.
constexpr Grade K_PUNT[] = {{18.0f, false, S::RESULTS_PUNT_3, 3000000, A::E_AUDIO_PUNT_03},
                            {12.0f, false, S::RESULTS_PUNT_2, 2000000, A::E_AUDIO_PUNT_02},
                            {6.0f, false, S::RESULTS_PUNT_1, 1000000, A::E_AUDIO_PUNT_01}};
// Shunts score half of what punts do at each grade and share their sounds.
constexpr Grade K_SHUNT[] = {{18.0f, false, S::RESULTS_SHUNT_3, 1500000, A::E_AUDIO_PUNT_03},
                             {12.0f, true, S::RESULTS_SHUNT_2, 1000000, A::E_AUDIO_PUNT_02},
                             {6.0f, true, S::RESULTS_SHUNT_1, 500000, A::E_AUDIO_PUNT_01}};
constexpr Grade K_DUNK[] = {{18.0f, false, S::RESULTS_DUNK_3, 1500000, A::E_AUDIO_DUNK_03},
                            {12.0f, true, S::RESULTS_DUNK_2, 1000000, A::E_AUDIO_DUNK_02},
                            {6.0f, true, S::RESULTS_DUNK_1, 500000, A::E_AUDIO_DUNK_01}};
// The snow tables have two grades, and their first snow punt needs 12 m where an ordinary punt
// needs 6 m.
constexpr Grade K_SNOW_PUNT[] = {{18.0f, false, S::RESULTS_SNOWPUNT_2, 2000000, A::E_AUDIO_PUNT_03},
                                 {12.0f, false, S::RESULTS_SNOWPUNT_1, 1000000, A::E_AUDIO_PUNT_02}};
constexpr Grade K_SNOW_SHUNT[] = {{18.0f, false, S::RESULTS_SNOWSHUNTS_2, 500000, A::E_AUDIO_PUNT_03},
                                  {12.0f, false, S::RESULTS_SNOWSHUNT_1, 250000, A::E_AUDIO_PUNT_02}};
// A slide of exactly 9 m earns nothing, since the lower row is strict.
constexpr Grade K_SNOW_SLIDE[] = {{18.0f, false, S::RESULTS_SNOWSLIDE_2, 500000, A::E_AUDIO_DUNK_03},
                                  {9.0f, true, S::RESULTS_SNOWSLIDE_1, 250000, A::E_AUDIO_DUNK_02}};

// A graded punt, shunt or dunk: its colour by grade (index 0 is grade 3) and, for grade 3, the
// kind's incredible count and the star awards told.
template <size_t N>
bool GradeWithColour(const Grade (&grades)[N], float distance, StringId::EStringId& text, int& score,
                     AudioDictionary::EAudio& sound, Color& colour, int& incredibleCount,
                     void (ResultsListener::*tell)(int), ResultsListener* listener)
{
    int index = -1;
    if (!ApplyGrade(grades, distance, text, score, sound, index)) {
        colour = Color::getBlack();
        return false;
    }
    // Ordered like the rows of the grade tables. It has three entries, so a table graded here can
    // have at most three rows.
    const Color highlights[] = {Results::K_SKILL_SHOT_GRADE_3_HIGHLIGHT,
                                Results::K_SKILL_SHOT_GRADE_2_HIGHLIGHT,
                                Results::K_SKILL_SHOT_GRADE_1_HIGHLIGHT};
    colour = highlights[index];
    if (index == 0) {
        // The reference is to one of the three counts in Results, so the raise comes first and the
        // listener is told totals that include this shot. Grading the same shot twice would count
        // it twice.
        ++incredibleCount;
        if (listener) {
            listener->OnIncredibleSkillshot(Results::miIncrediblePuntCount, Results::miIncredibleShuntCount,
                                            Results::miIncredibleDunkCount);
            (listener->*tell)(incredibleCount);
        }
    }
    return true;
}

void ResetRecords(Results::FeatureScore (&records)[Results::KI_NUM_BONUS_SCORE_TYPES])
{
    for (Results::FeatureScore& record : records)
        record = Results::FeatureScore();
}

// Adds level scores, so points survive here even after a record's current score has been reset.
int SumLevelScores(const Results::FeatureScore (&records)[Results::KI_NUM_BONUS_SCORE_TYPES])
{
    int total = 0;
    for (const Results::FeatureScore& record : records)
        total += record.miLevelScore;
    return total;
}

void Register(vystl::map<vystl::wstring, Results::DestroyedCounter>& counters, const vystl::wstring& name)
{
    // emplace leaves an existing entry alone: registering a name again keeps its counts and adds
    // no second counter.
    counters.emplace(name, Results::DestroyedCounter());
}

// Counts the name's destruction; a name that was never registered has no counter and is ignored.
void CountDestroyed(vystl::map<vystl::wstring, Results::DestroyedCounter>& counters,
                    const vystl::wstring& name, bool duringAftermath)
{
    // Looked up with find because operator[] would add a counter for an unknown name.
    const auto found = counters.find(name);
    if (found == counters.end())
        return;
    ++found->second.miDestroyed;
    // Aftermath destruction is counted in both fields, so the first is the total and the second a
    // part of it.
    if (duringAftermath)
        ++found->second.miDestroyedDuringAftermath;
}

Results::FeatureScore& Record(Results::FeatureScore (&records)[Results::KI_NUM_BONUS_SCORE_TYPES], int type)
{
    // The type indexes the array directly and must be 0 to 17; the assertion is absent when NDEBUG
    // is defined.
    assert(type >= 0 && type < Results::KI_NUM_BONUS_SCORE_TYPES);
    return records[type];
}

} // namespace

void Results::Construct()
{
    // InitializeLevel does not touch the score tables, so they are filled once here and last
    // across levels.
    InitializeLevel();
    // Lengths 3 to 10 have a row. Shorter chains find none and score nothing, and longer ones are
    // looked up as 10.
    maiPropScoreTable = {{3, 100000},  {4, 250000},  {5, 500000},  {6, 750000},
                         {7, 1250000}, {8, 2250000}, {9, 3500000}, {10, 5000000}};
    // The rows cover 3 to 30 without a gap; GetExplosionComboScore computes larger counts and
    // returns 0 for smaller ones.
    maiExplosionScoreTable = {{3, 100000},    {4, 250000},    {5, 500000},    {6, 750000},    {7, 1000000},
                              {8, 1500000},   {9, 1800000},   {10, 2200000},  {11, 2600000},  {12, 3000000},
                              {13, 3500000},  {14, 4000000},  {15, 4500000},  {16, 5000000},  {17, 5500000},
                              {18, 6000000},  {19, 6500000},  {20, 7000000},  {21, 7750000},  {22, 8500000},
                              {23, 9250000},  {24, 10000000}, {25, 10750000}, {26, 11500000}, {27, 12500000},
                              {28, 13250000}, {29, 14000000}, {30, 15000000}};
}

void Results::RegisterVehicle(const vystl::wstring& name)
{
    Register(maVehiclesDestroyed, name);
}

void Results::RegisterBuilding(const vystl::wstring& name)
{
    Register(maBuildingsDestroyed, name);
}

// Leaves the score tables, the listener, meVehicleID and maNewEventsUnlocked as they are. A new
// per-level tally has to be added here, or it carries over into the next level.
void Results::InitializeLevel()
{
    mbScoreBreakdownReported = false;
    mbNewVehicle = mbNewPaintJob = mbNewBestStarAward = false;
    mNewVehicleUnlocked.clear();
    mNewPaintJobUnlocked.clear();
    mfTimePlayingArcade = mfTimePlayingEndless = mfDistanceDriven = mfAfterflickDistanceMoved = 0.0f;
    miSuperFeatureScore = miWheelOfFortunesTriggered = miGoodFeaturesTriggeredByWheel = miLastHurrahScore = 0;
    miAftermathMultiplier = miAmbulanceCrashes = miAmbulanceEscapes = 0;
    mfAftermathTimer = 0.0f;
    miMoneyBagsCollected = miTimesFellOut = miSportsCarsCrashed = miSportsCarsExploded = 0;
    miBarrierImpacts = 0;
    // Restarts the hints with the tallies they read, such as falls and exploded buildings.
    mPrompts.InitializeLevel();
    miGoldCarsCrashed = miGoldCarsExploded = miTrafficLost = miTotalArcadeOrClassicEscapes = 0;
    miSmashbreakersFired = miNumCrashedVehicles = miTotalNumEscapedTraffic = miNumExplodedVehicles = 0;
    miCrashedVehiclesScore = miExplodedVehiclesScore = 0;
    miBiggestExplosionChainReaction = 1;
    miNumExplodedBuildings = 0;
    miBiggestExplosionCombo = 0;
    privateLongestPunt = privateLongestShunt = privateLongestDunk = 0.0f;
    miPuntCount = miDunkCount = miShuntCount = 0;
    miPuntScore = miDunkScore = miShuntScore = 0;
    miAftermathScore = 0;
    miStagesComplete = miExplosionComboScore = miNumCombos = miFeaturesScore = miScoringFeaturesTriggered = 0;
    miPropsDamaged = miPropDamageScore = 0;
    mBiggestPropSmashed = KI_NO_PROP;
    miBiggestPropSmashedScore = 0;
    miCurrentPropChain = miLongestPropChain = miBestSuperFeaturePercentage = miNewIntersectionIndexUnlocked =
        0;
    // Drops a chain still waiting from the previous level, so that its timer cannot run out in
    // this one.
    mfPropChainTimeout = -1.0f;
    miIncrediblePuntCount = miIncredibleShuntCount = miIncredibleDunkCount = 0;
    miVehiclesBlownUpByLastHurrah = 0;
    mbTollJustFilled = false;
    miLocationTollUnlockedIndex = -1;
    ResetRecords(maFeatureScores);
    ResetRecords(maSuperFeatureScores);
    // The counters are zeroed in place. Clearing the maps would lose the registered names, and
    // CountDestroyed would then ignore every destruction.
    for (auto* counters : {&maBuildingsDestroyed, &maVehiclesDestroyed})
        for (auto& entry : *counters)
            entry.second = DestroyedCounter();
}

void Results::Reset()
{
    InitializeLevel();
    // The one list InitializeLevel leaves alone, so that a level's start does not wipe it.
    maNewEventsUnlocked.clear();
}

void Results::ReportScoreBreakdown(const vystl::wstring& level, int score)
{
    if (mbScoreBreakdownReported)
        return;
    // Set before printing, so the first call of the level is the one that reports; later calls
    // return above until InitializeLevel clears the flag.
    mbScoreBreakdownReported = true;
    // Written into the stack: the level's end makes no heap call for its line.
    char line[ScoreBreakdown::K_LINE_SIZE];
    ScoreBreakdown::FromResults(score).FormatInto(line, sizeof line);
    std::printf("zarvo: level points: %s %s\n", vystl::printable_ascii(level).c_str(), line);
    // Flushed at once so that the line is out even if the process stops soon after.
    std::fflush(stdout);
}

// Discards a running chain without scoring it and forgets the longest one; the other tallies keep
// their values.
void Results::OnStageTryAgain()
{
    mfPropChainTimeout = -1.0f;
    miLongestPropChain = 0;
    miCurrentPropChain = 0;
}

void Results::Update()
{
    // The hints run before the prop chain, on the same timestep that drives its timer.
    mPrompts.Update(FrameClock::GetTimestep());
    UpdatePropChain();
}

void Results::AddToPropChain()
{
    // Each prop restarts the 0.75 s wait. Props at 0, 0.5 and 1.0 s form one chain of 3, which is
    // scored at about 1.75 s.
    ++miCurrentPropChain;
    mfPropChainTimeout = KF_PROP_CHAIN_TIMEOUT;
}

void Results::UpdatePropChain()
{
    // Returns while no chain is running, whether the timer is at its start value or has run out.
    // The negated test also returns for a NaN.
    if (!(mfPropChainTimeout > 0.0f))
        return;
    // A timestep of 0 holds the chain open.
    mfPropChainTimeout -= FrameClock::GetTimestep();
    if (mfPropChainTimeout > 0.0f)
        return;
    // A chain of 14 is looked up as 10 and scores 5,000,000. A chain of 2 has no row, so it is not
    // told and does not count towards the longest.
    const auto row = maiPropScoreTable.find(std::min(miCurrentPropChain, KI_LONGEST_SCORED_PROP_CHAIN));
    if (row != maiPropScoreTable.end()) {
        // Keeps the real length, not the capped one: the chain of 14 is recorded as 14.
        miLongestPropChain = std::max(miLongestPropChain, miCurrentPropChain);
        if (mpListener)
            mpListener->OnPropChain(row->second);
        // Told with or without a listener. It carries the level's longest chain, which may be
        // longer than the one that just ended.
        WorldEvents::Tell(&IWorldEventsListener::OnDemolitionChain, miLongestPropChain);
        if (mpListener)
            mpListener->OnLongestPropChain(miLongestPropChain);
    }
    // Cleared for unscored chains too, or two props now and one later would add up to a chain of
    // 3.
    miCurrentPropChain = 0;
}

// Also records the biggest combo, so a call is more than a lookup.
int Results::GetExplosionComboScore(int count)
{
    const auto row = maiExplosionScoreTable.find(count);
    if (row != maiExplosionScoreTable.end()) {
        miBiggestExplosionCombo = std::max(miBiggestExplosionCombo, count);
        return row->second;
    }
    // Only counts without a row get here. Those below 3 score 0 and leave the record unchanged.
    if (count < 31)
        return 0;
    // For example, 35 explosions give 20,000,000. The product fits a 32-bit int up to a count of
    // 2147.
    miBiggestExplosionCombo = std::max(miBiggestExplosionCombo, count);
    // 31 explosions give 16,000,000; each further one adds 1,000,000.
    return count * 1000000 - 15000000;
}

bool Results::HasPunted(float distance, EStringId& text, int& score, EAudio& sound, Color& colour)
{
    // Only the incredible count can change here. miPuntCount, miPuntScore and the longest punt are
    // left to the caller, and the same holds for shunts and dunks.
    return GradeWithColour(K_PUNT, distance, text, score, sound, colour, miIncrediblePuntCount,
                           &ResultsListener::OnIncrediblePunt, mpListener);
}

bool Results::HasShunted(float distance, EStringId& text, int& score, EAudio& sound, Color& colour)
{
    return GradeWithColour(K_SHUNT, distance, text, score, sound, colour, miIncredibleShuntCount,
                           &ResultsListener::OnIncredibleShunt, mpListener);
}

bool Results::HasDunked(float distance, EStringId& text, int& score, EAudio& sound, Color& colour)
{
    return GradeWithColour(K_DUNK, distance, text, score, sound, colour, miIncredibleDunkCount,
                           &ResultsListener::OnIncredibleDunk, mpListener);
}

bool Results::HasSnowSlid(float distance, EStringId& text, int& score, EAudio& sound)
{
    int index = -1;
    // Snow shots take no colour, raise no incredible count and tell no listener, so the index is
    // dropped.
    return ApplyGrade(K_SNOW_SLIDE, distance, text, score, sound, index);
}

bool Results::HasSnowPunted(float distance, EStringId& text, int& score, EAudio& sound)
{
    int index = -1;
    return ApplyGrade(K_SNOW_PUNT, distance, text, score, sound, index);
}

bool Results::HasSnowShunted(float distance, EStringId& text, int& score, EAudio& sound)
{
    int index = -1;
    return ApplyGrade(K_SNOW_SHUNT, distance, text, score, sound, index);
}

void Results::SetLongestPunt(float distance, int /*score*/)
{
    // Stored without a comparison: a shorter distance would overwrite a longer one, so the caller
    // compares first. The score is not used.
    privateLongestPunt = distance;
}

void Results::SetLongestShunt(float distance, int /*score*/)
{
    privateLongestShunt = distance;
}

void Results::SetLongestDunk(float distance, int /*score*/)
{
    privateLongestDunk = distance;
}

void Results::AddFeatureScore(int type, int points)
{
    // The level score and the current score grow together and part only at ResetFeatureScore. The
    // hit count also selects the step in GetTaxiBonusScore.
    FeatureScore& record = Record(maFeatureScores, type);
    record.miLevelScore += points;
    record.miCurrentScore += points;
    ++record.miHits;
}

void Results::AddSuperFeatureScore(int type, int points)
{
    // Kept in an array of its own, so one type number can hold an ordinary and a super score side
    // by side.
    FeatureScore& record = Record(maSuperFeatureScores, type);
    record.miLevelScore += points;
    record.miCurrentScore += points;
    ++record.miHits;
}

void Results::ResetFeatureScore(int type)
{
    FeatureScore& record = Record(maFeatureScores, type);
    // After scores of 4,000 and 40,000 the record holds 44,000, 44,000 and 2 hits; the reset
    // leaves 44,000, 0 and 0.
    record.miCurrentScore = 0;
    record.miHits = 0;
}

int Results::GetFeaturesScore()
{
    return SumLevelScores(maFeatureScores);
}

int Results::GetSuperFeaturesScore()
{
    return SumLevelScores(maSuperFeatureScores);
}

void Results::AddFeatureScoresToTelemetryEvent(Network::TelemetryEvent* event)
{
    for (int type = 0; type < KI_NUM_BONUS_SCORE_TYPES; ++type) {
        const FeatureScore& record = maFeatureScores[type];
        // Hits are counted since the record's last reset, while the value sent is the score of the
        // whole level.
        if (record.miHits < 1)
            continue;
        // Type 7 becomes "ft07" and type 17 "ft17"; two digits are enough for the 18 types.
        const char16_t name[] = {u'f', u't', static_cast<char16_t>(u'0' + type / 10),
                                 static_cast<char16_t>(u'0' + type % 10), u'\0'};
        event->AddIntParameter(name, record.miLevelScore);
    }
}

int Results::GetTaxiBonusScore()
{
    // Reads the hits without adding one, so the amount rises only after AddFeatureScore has
    // recorded a hit. ResetFeatureScore for this type brings it back to 4,000.
    switch (maFeatureScores[KI_TAXI_BONUS_SCORE_TYPE].miHits) {
    case 0:
        return 4000;
    case 1:
        return 40000;
    case 2:
        return 400000;
    default:
        return 4000000;
    }
}

void Results::OnBuildingExploded(const vystl::wstring& name)
{
    // The null test comes first, so without a listener the destruction counts as outside the
    // aftermath.
    CountDestroyed(maBuildingsDestroyed, name, mpListener && mpListener->IsInAftermath());
    // Raised for unregistered names too, so this total can exceed the sum of the counters. Any
    // value but 0 stops the building hint.
    ++miNumExplodedBuildings;
}

void Results::OnVehicleExploded(const vystl::wstring& name)
{
    // Touches only the counter of the name; miNumExplodedVehicles, which the hints compare with
    // their minimum, is not raised here.
    CountDestroyed(maVehiclesDestroyed, name, mpListener && mpListener->IsInAftermath());
}

} // namespace ZarvoLib
