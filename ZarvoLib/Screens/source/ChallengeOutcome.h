#pragma once
// One head-to-head challenge result as the results screen shows and reports it, and the rules that
// turn it into what the player sees and what the server is told: the result kind (draw, won, lost,
// forfeit, cheat), the streaks after a completed game, the trophy animation, the score kinds, the
// sound and voice-over rows, the headline and the web-component query. Pure functions of the
// record and the challenge they were read from: no screen, no profile and no network here, so the
// results screen and its tests share one set of rules. Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

namespace Network {
class Challenge;
}

class ChallengeOutcome {
public:
    // Why the results screen is shown.
    enum EResultsType : int {
        E_RESULTS_NONE = 0,
        // The player played a challenge's turn: it is completed.
        E_RESULTS_COMPLETED = 1,
        // The player set the score of a new challenge: it is sent.
        E_RESULTS_SENT = 2,
        // The rivals' turns have arrived.
        E_RESULTS_RIVALS = 3,
        // The player forfeits: the challenge is aborted.
        E_RESULTS_FORFEIT = 4,
    };

    // What happened, as the headline tells it.
    enum EResultKind : int {
        E_KIND_SENT = 0,
        E_KIND_DRAW = 1,
        E_KIND_YOU_FORFEITED = 2,
        E_KIND_YOU_TAKE_TROPHY = 3,
        E_KIND_YOU_KEEP_TROPHY = 4,
        E_KIND_THEY_FORFEITED = 5,
        E_KIND_THEY_TOOK_TROPHY = 6,
        E_KIND_THEY_KEPT_TROPHY = 7,
        E_KIND_YOU_CHEATED = 8,
        E_KIND_THEY_CHEATED = 9,
    };

    // The result line's trophy animation.
    enum EAnimType : int {
        // No animation: each side's trophy shown while its streak is above 0.
        E_ANIM_STATIC = 0,
        // The rival's trophy slides to the player's slot.
        E_ANIM_YOU_TAKE = 1,
        // The player's trophy fades in while it pulses (the player won the first game).
        E_ANIM_YOU_WIN_FIRST = 2,
        // The player's trophy pulses in place.
        E_ANIM_YOU_HOLD = 3,
        // The player's trophy slides to the rival's slot.
        E_ANIM_THEY_TAKE = 4,
        // The rival's trophy fades in while it pulses.
        E_ANIM_THEY_WIN_FIRST = 5,
        // The rival's trophy pulses in place.
        E_ANIM_THEY_HOLD = 6,
    };

    // What one side's shown score is.
    enum EScoreType : int {
        E_SCORE_OLD = 0,
        E_SCORE_NEW = 1,
        E_SCORE_FORFEIT = 2,
        E_SCORE_CHEAT = 3,
        E_SCORE_NONE = 4,
    };

    // Scores that are no game.
    static constexpr std::int32_t KI_FORFEIT_SCORE = -1;
    static constexpr std::int32_t KI_CHEAT_SCORE = -2;
    // The categories a sent challenge reports, in the query's order.
    static constexpr int KI_NUM_CATEGORIES = 7;

    struct Record {
        // -1 a forfeit, -2 a cheat.
        std::int32_t miYourScore = 0;
        std::int32_t miYourStreak = 0;
        std::int32_t miTheirScore = 0;
        std::int32_t miTheirStreak = 0;
        std::int32_t miYourPreviousStreak = 0;
        std::int32_t miTheirPreviousStreak = 0;
        std::int64_t miRivalId = 0;
        vystl::wstring mRivalName;
        // Games of this challenge, this one included.
        std::int32_t miTotalPlayed = 0;
        // The level's game-mode complete id.
        std::int32_t miEventId = 0;
        // A sent challenge only: each category's share of the score in whole percent, and the
        // packed coloured vehicle id.
        std::int32_t maPercentages[KI_NUM_CATEGORIES] = {};
        std::int32_t miVehicleId = 0;
    };

    // The player finished a your-turn game with that score: the streaks move to the winner.
    static Record Completed(const Network::Challenge& challenge, std::int32_t yourScore);
    // The player set the first score of a challenge on the level eventId; categoryScores are the
    // level's category scores in the query's order.
    static Record Sent(const Network::Challenge& challenge, std::int32_t yourScore, std::int32_t eventId,
                       const std::int32_t (&categoryScores)[KI_NUM_CATEGORIES], std::int32_t vehicleId);
    // A rival's turn that has arrived, as the server recorded it.
    static Record Arrived(const Network::Challenge& challenge);
    // The player gives the challenge up: a forfeit, and the rival's streak grows.
    static Record Aborted(const Network::Challenge& challenge);

    // Each category score over the score, in whole percent truncated toward zero. A score of 0
    // gives 0 for every category (the share has no value then).
    static void Percentages(std::int32_t score, const std::int32_t (&categoryScores)[KI_NUM_CATEGORIES],
                            std::int32_t (&out)[KI_NUM_CATEGORIES]);

    static EResultKind Kind(EResultsType type, const Record& record);
    static EAnimType TrophyAnimation(EResultsType type, const Record& record);
    static void ScoreTypes(EResultsType type, EResultKind kind, const Record& record, EScoreType& yours,
                           EScoreType& theirs);
    // The line's sound: the cheer for a win or a rival's forfeit, the alert for a loss or the
    // player's forfeit, else none.
    static AudioDictionary::EAudio SoundRow(EResultKind kind);
    // The headline's string id, shared by the line and the strip.
    static StringId::EStringId Headline(EResultKind kind);
    // The line's first voice-over, and the one after it (a sent challenge's only once its report
    // succeeded); invalid ranges for none.
    static AudioDictionary::Range EntryVoiceOver(EResultKind kind);
    static AudioDictionary::Range SecondVoiceOver(EResultKind kind, bool requestSucceeded);
    // Whether the result counts toward the streak achievement.
    static bool ChecksStreakAchievement(EResultKind kind);
    // The report of the result; empty when the result is not reported (arrived results).
    static vystl::wstring ReportQuery(EResultsType type, const Record& record);
};

} // namespace ZarvoLib
