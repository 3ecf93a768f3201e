/*
 * Holds the rules of a challenge result as functions without state of their own. Completed, Sent,
 * Arrived and Aborted each turn a challenge into a Record, and Kind sorts that record into one
 * result kind. The headline, the sound and the voice-overs follow from the kind alone, while the
 * trophy animation and the score types also look at the record. ReportQuery turns the same record
 * into the request for the server, or into an empty string when there is nothing to report.
 */
#include "ChallengeOutcome.h"

#include <limits>

#include "ZarvoLibAudioRows/AudioRows.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"

namespace ZarvoLib {

using Network::Challenge;
using EAudio = AudioDictionary::EAudio;
using Range = AudioDictionary::Range;

namespace {

// Fills in only who the rival is; the other fields keep the defaults of Record until the calling
// builder sets them.
ChallengeOutcome::Record Common(const Challenge& challenge)
{
    ChallengeOutcome::Record record;
    record.miRivalId = challenge.getTheirId();
    record.mRivalName = challenge.getTheirName();
    return record;
}

} // namespace

// Works out the result before the server has confirmed it. With streaks of 3 and 0 and scores of
// 1200 to 1000, the new streaks are 4 and 0 and the previous ones stay 3 and 0; at 900 to 1000
// they become 0 and 1.
ChallengeOutcome::Record ChallengeOutcome::Completed(const Challenge& challenge, std::int32_t yourScore)
{
    Record record = Common(challenge);
    record.miYourScore = yourScore;
    record.miTheirScore = challenge.getNewScore();
    record.miYourPreviousStreak = challenge.getYourStreak();
    record.miTheirPreviousStreak = challenge.getTheirStreak();
    record.miYourStreak = challenge.getYourStreak();
    record.miTheirStreak = challenge.getTheirStreak();
    // The winner's streak grows and the loser's ends; a draw leaves both.
    if (record.miYourScore > record.miTheirScore) {
        ++record.miYourStreak;
        record.miTheirStreak = 0;
    } else if (record.miYourScore < record.miTheirScore) {
        record.miYourStreak = 0;
        ++record.miTheirStreak;
    }
    // The challenge's count does not yet include the game just played.
    record.miTotalPlayed = challenge.getTotalPlayed() + 1;
    record.miEventId = challenge.getEventID();
    return record;
}

ChallengeOutcome::Record ChallengeOutcome::Sent(const Challenge& challenge, std::int32_t yourScore,
                                                std::int32_t eventId,
                                                const std::int32_t (&categoryScores)[KI_NUM_CATEGORIES],
                                                std::int32_t vehicleId)
{
    Record record = Common(challenge);
    record.miYourScore = yourScore;
    // The rival has not played yet; ScoreTypes reads 0 as no score.
    record.miTheirScore = 0;
    // Nothing is decided by sending, so the current and previous streaks are equal and the total
    // is not raised.
    record.miYourStreak = record.miYourPreviousStreak = challenge.getYourStreak();
    record.miTheirStreak = record.miTheirPreviousStreak = challenge.getTheirStreak();
    record.miTotalPlayed = challenge.getTotalPlayed();
    record.miEventId = eventId;
    Percentages(yourScore, categoryScores, record.maPercentages);
    record.miVehicleId = vehicleId;
    return record;
}

// The game is already counted in the challenge, so the streaks and the total are taken as they
// stand, without the extra one that Completed and Aborted add.
ChallengeOutcome::Record ChallengeOutcome::Arrived(const Challenge& challenge)
{
    Record record = Common(challenge);
    record.miYourScore = challenge.getYourLastScore();
    record.miTheirScore = challenge.getTheirLastScore();
    record.miYourStreak = challenge.getYourStreak();
    record.miTheirStreak = challenge.getTheirStreak();
    record.miYourPreviousStreak = challenge.getYourLastStreak();
    record.miTheirPreviousStreak = challenge.getTheirLastStreak();
    record.miTotalPlayed = challenge.getTotalPlayed();
    record.miEventId = challenge.getEventID();
    return record;
}

ChallengeOutcome::Record ChallengeOutcome::Aborted(const Challenge& challenge)
{
    Record record = Common(challenge);
    // The forfeit mark takes the place of a score, and Kind recognises it. The loss is entered
    // whatever the player had scored: the player's streak ends and the rival's grows by one.
    record.miYourScore = KI_FORFEIT_SCORE;
    record.miTheirScore = challenge.getNewScore();
    record.miYourStreak = 0;
    record.miTheirStreak = challenge.getTheirStreak() + 1;
    record.miYourPreviousStreak = challenge.getYourStreak();
    record.miTheirPreviousStreak = challenge.getTheirStreak();
    record.miTotalPlayed = challenge.getTotalPlayed() + 1;
    record.miEventId = challenge.getEventID();
    return record;
}

// Gives each category's share of the score in whole per cent, cut off towards zero: 333 of 1000 is
// 33.3 and becomes 33. The shares can therefore add up to less than 100.
void ChallengeOutcome::Percentages(std::int32_t score,
                                   const std::int32_t (&categoryScores)[KI_NUM_CATEGORIES],
                                   std::int32_t (&out)[KI_NUM_CATEGORIES])
{
    for (int i = 0; i < KI_NUM_CATEGORIES; ++i) {
        // A score of 0 has no shares, and dividing by it would give infinity or not a number.
        if (score == 0) {
            out[i] = 0;
            continue;
        }
        const double share = static_cast<double>(categoryScores[i]) / static_cast<double>(score) * 100.0;
        // A share outside the 32-bit range (a category far above a small score) is held to it:
        // converting it as it is would be undefined.
        constexpr double K_LOW = std::numeric_limits<std::int32_t>::min();
        // With a score of 1 and a category of 50,000,000 the share is 5,000,000,000, which is held
        // to 2,147,483,647.
        constexpr double K_HIGH = std::numeric_limits<std::int32_t>::max();
        out[i] = share <= K_LOW    ? std::numeric_limits<std::int32_t>::min()
                 : share >= K_HIGH ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(share);
    }
}

// The order of the tests carries the rules. The cheat and forfeit marks are stored in the score
// fields, so they must be recognised before the scores are compared as numbers, and a cheat wins
// over a forfeit.
ChallengeOutcome::EResultKind ChallengeOutcome::Kind(EResultsType type, const Record& r)
{
    if (type == E_RESULTS_SENT)
        return E_KIND_SENT;
    // Equal scores are a draw, two forfeits or two cheats included.
    if (r.miYourScore == r.miTheirScore)
        return E_KIND_DRAW;
    if (r.miYourScore == KI_CHEAT_SCORE)
        return E_KIND_YOU_CHEATED;
    if (r.miTheirScore == KI_CHEAT_SCORE)
        return E_KIND_THEY_CHEATED;
    if (r.miYourScore == KI_FORFEIT_SCORE)
        return E_KIND_YOU_FORFEITED;
    if (r.miTheirScore == KI_FORFEIT_SCORE)
        return E_KIND_THEY_FORFEITED;
    // The streak already includes this win. A player who had none now has 1 and takes the trophy;
    // one who had 1 now has 2 and keeps it.
    if (r.miYourScore > r.miTheirScore)
        return r.miYourStreak < 2 ? E_KIND_YOU_TAKE_TROPHY : E_KIND_YOU_KEEP_TROPHY;
    // Equal scores and a higher own score have been dealt with, so the rival has won here.
    return r.miTheirStreak < 2 ? E_KIND_THEY_TOOK_TROPHY : E_KIND_THEY_KEPT_TROPHY;
}

ChallengeOutcome::EAnimType ChallengeOutcome::TrophyAnimation(EResultsType type, const Record& r)
{
    if (type == E_RESULTS_SENT)
        return E_ANIM_STATIC;
    // A draw moves nothing: the trophy stays with the player if the player has a streak, and is
    // shown with the rival otherwise.
    if (r.miYourScore == r.miTheirScore)
        return r.miYourStreak > 0 ? E_ANIM_YOU_HOLD : E_ANIM_THEY_HOLD;
    if (r.miYourScore > r.miTheirScore) {
        // The first game has to be tested before the streak, because a streak of 1 would otherwise
        // pick the animation for taking the trophy from the rival.
        if (r.miTotalPlayed == 1)
            return E_ANIM_YOU_WIN_FIRST;
        return r.miYourStreak < 2 ? E_ANIM_YOU_TAKE : E_ANIM_YOU_HOLD;
    }
    if (r.miTotalPlayed == 1)
        return E_ANIM_THEY_WIN_FIRST;
    return r.miTheirStreak < 2 ? E_ANIM_THEY_TAKE : E_ANIM_THEY_HOLD;
}

void ChallengeOutcome::ScoreTypes(EResultsType type, EResultKind kind, const Record& r, EScoreType& yours,
                                  EScoreType& theirs)
{
    // The new score is the rival's for arrived results, else the player's.
    const bool theirsIsNew = type == E_RESULTS_RIVALS;
    // Both outputs are set here, and the tests below overwrite them in rising priority: no score,
    // then forfeit, then cheat. A sent challenge with a score of 900 ends as new for the player
    // and none for the rival.
    yours = theirsIsNew ? E_SCORE_OLD : E_SCORE_NEW;
    theirs = theirsIsNew ? E_SCORE_NEW : E_SCORE_OLD;
    if (r.miYourScore == 0)
        yours = E_SCORE_NONE;
    if (r.miTheirScore == 0)
        theirs = E_SCORE_NONE;
    // Goes by the kind and not by the score, so two forfeits, which are a draw, keep their
    // ordinary types.
    if (kind == E_KIND_YOU_FORFEITED)
        yours = E_SCORE_FORFEIT;
    if (kind == E_KIND_THEY_FORFEITED)
        theirs = E_SCORE_FORFEIT;
    if (kind == E_KIND_YOU_CHEATED)
        yours = E_SCORE_CHEAT;
    if (kind == E_KIND_THEY_CHEATED)
        theirs = E_SCORE_CHEAT;
}

EAudio ChallengeOutcome::SoundRow(EResultKind kind)
{
    switch (kind) {
    case E_KIND_YOU_TAKE_TROPHY:
    case E_KIND_YOU_KEEP_TROPHY:
    case E_KIND_THEY_FORFEITED:
        return AudioDictionary::E_CHEERING;
    case E_KIND_YOU_FORFEITED:
    case E_KIND_THEY_TOOK_TROPHY:
    case E_KIND_THEY_KEPT_TROPHY:
        return AudioDictionary::E_AMBULANCE_ZUDAV;
    // A draw, a sent challenge and a cheat on either side have no sound.
    default:
        return AudioDictionary::E_AUDIO_NONE;
    }
}

StringId::EStringId ChallengeOutcome::Headline(EResultKind kind)
{
    switch (kind) {
    // Shown while the report is on its way; the screen replaces the text when the report ends.
    case E_KIND_SENT:
        return StringId::SENDING_CHALLENGE;
    case E_KIND_DRAW:
        return StringId::CHALLENGE_RESULT_DRAW;
    case E_KIND_YOU_FORFEITED:
        // The forfeits read as their voice-over lines' subtitles.
        return AudioRows::gaRows[AudioDictionary::E_VO_CHALLENGES_YOU_FORFEIT].meSubtitle;
    case E_KIND_YOU_TAKE_TROPHY:
        return StringId::CHALLENEGE_RESULT_YOU_TAKE_TROPHY;
    case E_KIND_YOU_KEEP_TROPHY:
        return StringId::CHALLENGE_RESULT_YOU_KEEP_TROPHY;
    case E_KIND_THEY_FORFEITED:
        return AudioRows::gaRows[AudioDictionary::E_VO_CHALLENGES_THEY_FORFEIT].meSubtitle;
    case E_KIND_THEY_TOOK_TROPHY:
        return StringId::CHALLENGE_RESULT_THEY_TOOK_THE_TROPHY;
    case E_KIND_THEY_KEPT_TROPHY:
        return StringId::CHALLENGE_RESULT_THEY_KEPT_THE_TROPHY;
    case E_KIND_YOU_CHEATED:
        return StringId::CHALLENGE_RESULT_YOU_CHEATED;
    case E_KIND_THEY_CHEATED:
        return StringId::CHALLENGE_RESULT_THEY_CHEATED;
    }
    // Reached only by a value outside the enumeration, since each kind returns above.
    return StringId::EMPTY_STRING;
}

Range ChallengeOutcome::EntryVoiceOver(EResultKind kind)
{
    switch (kind) {
    case E_KIND_DRAW:
        return Range(AudioDictionary::E_VO_CHALLENGES_YOU_DRAW);
    case E_KIND_YOU_FORFEITED:
        return Range(AudioDictionary::E_VO_CHALLENGES_YOU_FORFEIT);
    case E_KIND_YOU_TAKE_TROPHY:
    case E_KIND_YOU_KEEP_TROPHY:
        return Range(AudioDictionary::E_VO_CHALLENGES_WIN_1, AudioDictionary::E_VO_CHALLENGES_WIN_2);
    case E_KIND_THEY_FORFEITED:
        return Range(AudioDictionary::E_VO_CHALLENGES_THEY_FORFEIT);
    case E_KIND_THEY_TOOK_TROPHY:
    case E_KIND_THEY_KEPT_TROPHY:
        return Range(AudioDictionary::E_VO_CHALLENGES_LOSE_1, AudioDictionary::E_VO_CHALLENGES_LOSE_3);
    // A sent challenge and both cheats have no entry line. The one for a sent challenge comes from
    // SecondVoiceOver, once the report's outcome is known.
    default:
        return Range();
    }
}

Range ChallengeOutcome::SecondVoiceOver(EResultKind kind, bool requestSucceeded)
{
    // A failed report gets no line, so the voice does not say sent when nothing has arrived.
    if (kind == E_KIND_SENT)
        return requestSucceeded
                   ? Range(AudioDictionary::E_VO_CHALLENGES_SENT_1, AudioDictionary::E_VO_CHALLENGES_SENT_2)
                   : Range();
    if (kind == E_KIND_YOU_TAKE_TROPHY || kind == E_KIND_YOU_KEEP_TROPHY || kind == E_KIND_THEY_FORFEITED)
        return Range(AudioDictionary::E_VO_CHALLENGES_WIN_COMMENT_1,
                     AudioDictionary::E_VO_CHALLENGES_WIN_COMMENT_2);
    return Range();
}

// Taking the trophy is left out: Kind gives that result only for a streak below 2. The rival's
// forfeit or cheat is let through at any streak.
bool ChallengeOutcome::ChecksStreakAchievement(EResultKind kind)
{
    return kind == E_KIND_YOU_KEEP_TROPHY || kind == E_KIND_THEY_FORFEITED || kind == E_KIND_THEY_CHEATED;
}

// An empty result, as for arrived results, tells the caller that there is nothing to send.
vystl::wstring ChallengeOutcome::ReportQuery(EResultsType type, const Record& r)
{
    switch (type) {
    case E_RESULTS_COMPLETED:
        return Network::FerrobyQueries::Complete(r.miRivalId, r.miYourScore);
    case E_RESULTS_SENT: {
        // The rival goes first, as every challenge query names it (the query catalogue's order).
        Network::ChallengeResultValues values;
        values.miScore = r.miYourScore;
        // Ties each category index to its named field. The order must match the category array the
        // screen passes to Sent, or shares would be reported under the wrong names.
        std::int32_t* const fields[KI_NUM_CATEGORIES] = {
            &values.miCrashes,    &values.miExplosions, &values.miCombos,       &values.miDemolitions,
            &values.miSkillShots, &values.miFeatures,   &values.miSuperFeatures};
        for (int i = 0; i < KI_NUM_CATEGORIES; ++i)
            *fields[i] = r.maPercentages[i];
        values.miVehicle = r.miVehicleId;
        return Network::FerrobyQueries::SetResults(r.miRivalId, r.miEventId, values);
    }
    case E_RESULTS_FORFEIT:
        // Only the rival identifies the challenge to abort; the marked score is not sent.
        return Network::FerrobyQueries::AbortChallenge(r.miRivalId);
    default:
        return vystl::wstring();
    }
}

} // namespace ZarvoLib
