/*
 * Decides when a hint may be spoken and which one, then queues its line. Update runs the clock up
 * to 30 s and from then on tries the smashbreaker, destruction and hole hints in that order, while
 * OnBarrierImpact and OnFellOut answer events behind the same time gate. Every hint goes out
 * through Fire, which zeroes the clock and so shuts the gate for the others. The conditions
 * combine the registered query with the tallies in Results. The query is tested for null in Update
 * and the two event handlers; the steps they call use it untested.
 */
#include "ZarvoLibResults/Prompts.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibResults/Results.h"

namespace ZarvoLib {

namespace {

// These match the values IPromptsQuery::GetGameMode returns; -1 has no constant and takes the
// default branch.
constexpr int KI_MODE_VOVA_RA = 0;
constexpr int KI_MODE_ZERU_REZI = 1;
constexpr int KI_MODE_ZIDI_ZUDI = 2;

// Per-level and career limits of the hints.
constexpr int KI_SMASHBREAKER_PROMPTS_PER_LEVEL = 2;
constexpr int KI_BARRIER_PROMPTS_PER_LEVEL = 2;
// Compared with the profile's count before a hint: at 7 the eighth smashbreaker hint may still
// come, at 8 no more do.
constexpr int KI_SMASHBREAKER_CAREER_LIMIT = 8;
constexpr int KI_CAREER_LIMIT = 6;
// The smashbreaker must have been full longer than this: 6 s for the first three hints of the
// career, 9 s after.
constexpr float KF_SMASHBREAKER_FULL_TIME = 6.0f;
constexpr float KF_SMASHBREAKER_FULL_TIME_LATER = 9.0f;
constexpr int KI_SMASHBREAKER_HINTS_BEFORE_LONGER_WAIT = 3;
// The destruction and hole hints need this many vehicles exploded in the level, and stars won.
constexpr int KI_EXPLODED_VEHICLES_FOR_HINTS = 11;
constexpr int KI_STARS_FOR_BUILDING_HINT = 5;
constexpr int KI_STARS_FOR_HOLE_HINT = 8;
constexpr int KI_STARS_FOR_GOLD_CAR_HINT = 12;
// The Zidi Zudi clock must show at least this long; Zeru Rezi from the third threshold on needs
// fewer crashes than this towards it.
constexpr float KF_ZIDI_ZUDI_TIME_LEFT = 10.0f;
constexpr int KI_ZERU_REZI_LATE_THRESHOLD = 2;
constexpr int KI_ZERU_REZI_LATE_CRASHES = 15;
// A barrier hit at a Y above this uses the two-line range.
constexpr float KF_BARRIER_HIGH_Y = 100.0f;

// The lines of each hint.
constexpr int KI_SMASHBREAKER_FIRST = AudioDictionary::E_VO_PROMPT_SMASHBREAKER_1;
// First and last lie in differently named groups, so the range depends on the order of the lines
// in AudioDictionary.
constexpr int KI_SMASHBREAKER_LAST = AudioDictionary::E_VO_PROMPT_WAITING_3;
constexpr int KI_FELL_OUT_FIRST = AudioDictionary::E_VO_PROMPT_NEW_ROUTE_1;
constexpr int KI_FELL_OUT_LAST = AudioDictionary::E_VO_PROMPT_NEW_ROUTE_4;
constexpr int KI_BUILDINGS_FIRST = AudioDictionary::E_VO_PROMPT_DESTROY_BUILDINGS_1;
constexpr int KI_BUILDINGS_LAST = AudioDictionary::E_VO_PROMPT_DESTROY_BUILDINGS_5;
constexpr int KI_GOLD_CAR_FIRST = AudioDictionary::E_VO_PROMPT_GOLD_CAR_1;
constexpr int KI_GOLD_CAR_LAST = AudioDictionary::E_VO_PROMPT_GOLD_CAR_2;
constexpr int KI_HOLE_FIRST = AudioDictionary::E_VO_PROMPT_HOLE_1;
constexpr int KI_HOLE_LAST = AudioDictionary::E_VO_PROMPT_HOLE_4;
// Passed as both first and last, which makes a range of one line.
constexpr int KI_BARRIER_LOW = AudioDictionary::E_VO_PROMPT_FORCEFIELD_1;
constexpr int KI_BARRIER_HIGH_FIRST = AudioDictionary::E_VO_PROMPT_FORCEFIELD_2;
constexpr int KI_BARRIER_HIGH_LAST = AudioDictionary::E_VO_PROMPT_FORCEFIELD_3;

} // namespace

void Prompts::InitializeLevel()
{
    *this = Prompts();
    // Starting at 15 against a gate of 30 leaves 15 s to wait.
    mfTimeSinceLastPrompt = KF_LEVEL_START_TIME;
}

bool Prompts::IsAppropriateTimeToPrompt() const
{
    for (const auto category :
         {AudioDictionary::E_MIXER_EXPLOSION_LARGE, AudioDictionary::E_MIXER_EXPLOSION_MEDIUM,
          AudioDictionary::E_MIXER_EXPLOSION_SMALL})
        if (AudioMixer::GetNumberOfSounds(category) != 0)
            return false;
    // The null test comes first because the calls after it need the query. mbIsZudavOver is the
    // flag Update latches, not a fresh question.
    if (mpQuery == nullptr || mpQuery->IsWheelOfFortunePlaying() || mbIsZudavOver)
        return false;
    switch (mpQuery->GetGameMode()) {
    case KI_MODE_ZIDI_ZUDI:
        return mpQuery->IsTimeRemaining(KF_ZIDI_ZUDI_TIME_LEFT);
    case KI_MODE_ZERU_REZI:
        // Below index 2 the crashes don't matter. At index 2, 14 crashes towards the threshold
        // still allow a hint and 15 do not.
        return mpQuery->GetThresholdIndex() < KI_ZERU_REZI_LATE_THRESHOLD ||
               !mpQuery->HasReachedThreshold(KI_ZERU_REZI_LATE_CRASHES);
    default:
        return true;
    }
}

// The caller has already checked the query and the limits, and itself marks the hint as given for
// the level.
void Prompts::Fire(int kind, int firstLine, int lastLine, float separation)
{
    // Counted when the line is queued, whether or not it is later heard.
    mpQuery->SetPromptVoiceOverTriggers(kind, mpQuery->GetPromptVoiceOverTriggers(kind) + 1);
    // From zero the next hint has the full 30 s to wait, twice the wait at a level's start.
    mfTimeSinceLastPrompt = 0.0f;
    mbHasPromptedThisFrame = true;
    const AudioDictionary::Range range(static_cast<AudioDictionary::EAudio>(firstLine),
                                       static_cast<AudioDictionary::EAudio>(lastLine));
    // The request is handed to the queue; nothing here keeps or deletes it.
    VoiceOverQueue::AddToQueue(new VoiceOverRequest(range, separation, VoiceOver::E_PRIORITY_PROMPT));
}

void Prompts::Update(float simTimestep)
{
    mbHasPromptedThisFrame = false;
    if (mpQuery == nullptr)
        return;
    // Latched until the next InitializeLevel. It is read ahead of the time gate so that an end
    // detected for a single frame is not missed while the gate is shut.
    if (!mbIsZudavOver)
        mbIsZudavOver = mpQuery->IsZudavOverDetected();
    // The frame that reaches 30 s still returns, so hints are tried from the next one. Once open,
    // the clock stands still and the gate stays open until Fire.
    if (!TimeGateOpen()) {
        mfTimeSinceLastPrompt += simTimestep;
        return;
    }
    if (mpQuery->AreFeaturesActive() || !IsAppropriateTimeToPrompt())
        return;
    UpdateZudavBreakerPrompt();
    // In Vova Ra the hints below wait for the aftermath; the smashbreaker hint above does not.
    if (mpQuery->GetGameMode() == KI_MODE_VOVA_RA && !mpQuery->IsAftermathDuckingNeeded())
        return;
    UpdateDestructionPrompts();
    UpdateHolePrompts();
}

void Prompts::UpdateZudavBreakerPrompt()
{
    const int heard = mpQuery->GetPromptVoiceOverTriggers(E_PROMPT_SMASHBREAKER);
    if (mbHasPromptedThisFrame || miSmashbreakerPrompts >= KI_SMASHBREAKER_PROMPTS_PER_LEVEL ||
        heard >= KI_SMASHBREAKER_CAREER_LIMIT)
        return;
    // With 2 hints heard the limit is 6 s, with 3 it is 9 s.
    const float limit = heard < KI_SMASHBREAKER_HINTS_BEFORE_LONGER_WAIT ? KF_SMASHBREAKER_FULL_TIME
                                                                         : KF_SMASHBREAKER_FULL_TIME_LATER;
    if (mpQuery->GetSmashbreakerFullTime() > limit) {
        Fire(E_PROMPT_SMASHBREAKER, KI_SMASHBREAKER_FIRST, KI_SMASHBREAKER_LAST, KF_SMASHBREAKER_SEPARATION);
        ++miSmashbreakerPrompts;
    }
}

void Prompts::UpdateDestructionPrompts()
{
    if (mbHasPromptedThisFrame)
        return;
    const bool enoughExploded = Results::miNumExplodedVehicles >= KI_EXPLODED_VEHICLES_FOR_HINTS;
    const int stars = mpQuery->GetTotalStarsWon();
    if (!mbHasGivenBuildingPrompt &&
        mpQuery->GetPromptVoiceOverTriggers(E_PROMPT_BUILDINGS) < KI_CAREER_LIMIT && enoughExploded &&
        Results::miNumExplodedBuildings == 0 && stars >= KI_STARS_FOR_BUILDING_HINT) {
        Fire(E_PROMPT_BUILDINGS, KI_BUILDINGS_FIRST, KI_BUILDINGS_LAST, 0.0f);
        mbHasGivenBuildingPrompt = true;
    }
    // The flag is tested again because the building hint may just have fired. With 12 stars and 11
    // vehicles exploded both can qualify: the building hint goes first and the gold car waits for
    // the gate to reopen.
    if (!mbHasPromptedThisFrame && !mbHasGivenGoldCarPrompt &&
        mpQuery->GetPromptVoiceOverTriggers(E_PROMPT_GOLD_CAR) < KI_CAREER_LIMIT && enoughExploded &&
        Results::miGoldCarsCrashed == 0 && Results::miGoldCarsExploded == 0 && !mpQuery->IsCameraZooming() &&
        stars >= KI_STARS_FOR_GOLD_CAR_HINT) {
        Fire(E_PROMPT_GOLD_CAR, KI_GOLD_CAR_FIRST, KI_GOLD_CAR_LAST, 0.0f);
        mbHasGivenGoldCarPrompt = true;
    }
}

void Prompts::UpdateHolePrompts()
{
    if (mbHasPromptedThisFrame || mbHasGivenHolePrompt ||
        mpQuery->GetPromptVoiceOverTriggers(E_PROMPT_HOLE) >= KI_CAREER_LIMIT ||
        Results::miNumExplodedVehicles < KI_EXPLODED_VEHICLES_FOR_HINTS || Results::miTimesFellOut != 0 ||
        mpQuery->GetTotalStarsWon() < KI_STARS_FOR_HOLE_HINT)
        return;
    Fire(E_PROMPT_HOLE, KI_HOLE_FIRST, KI_HOLE_LAST, 0.0f);
    mbHasGivenHolePrompt = true;
}

void Prompts::OnBarrierImpact(Vector3 position)
{
    if (mpQuery == nullptr || !TimeGateOpen() || mpQuery->AreFeaturesActive() ||
        !IsAppropriateTimeToPrompt() || miBarrierPrompts >= KI_BARRIER_PROMPTS_PER_LEVEL)
        return;
    // A hit at exactly 100 takes the single low line. Both branches count as the same kind.
    if (position.Y > KF_BARRIER_HIGH_Y)
        Fire(E_PROMPT_BARRIER, KI_BARRIER_HIGH_FIRST, KI_BARRIER_HIGH_LAST, 0.0f);
    else
        Fire(E_PROMPT_BARRIER, KI_BARRIER_LOW, KI_BARRIER_LOW, 0.0f);
    ++miBarrierPrompts;
}

// Results::OnFellOut raises miTimesFellOut before this call, which also ends the hole hints for
// the level. A fall while the gate is shut leaves the flag clear, so a later one can still be
// answered.
void Prompts::OnFellOut()
{
    if (mpQuery == nullptr || !TimeGateOpen() || !IsAppropriateTimeToPrompt() || mbHasGivenFellOutPrompt ||
        mpQuery->GetPromptVoiceOverTriggers(E_PROMPT_FELL_OUT) >= KI_CAREER_LIMIT)
        return;
    Fire(E_PROMPT_FELL_OUT, KI_FELL_OUT_FIRST, KI_FELL_OUT_LAST, 0.0f);
    mbHasGivenFellOutPrompt = true;
}

} // namespace ZarvoLib
