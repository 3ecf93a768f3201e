// The rules that turn one challenge result into what the results screen shows and reports: the
// record each results type reads from its challenge, the result kind, the trophy animation, the
// score kinds, the sound and voice-over rows, the achievement check and the report's query. The
// challenges are read from a page reply, as the lists hold them.
#include <gtest/gtest.h>

#include <string>

#include "ZarvoLibAudioRows/AudioRows.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ChallengeOutcome.h"

namespace {

using namespace ZarvoLib;
using O = ChallengeOutcome;
using Network::Challenge;
using A = AudioDictionary;

std::u16string Text(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// One your-turn challenge of a page reply: rival 42 "Bo", played games, streaks, the rival's new
// score and the last scores.
Challenge ReadChallenge(int totalPlayed, int yourStreak, int theirStreak, int newScore, int yourLast = 0,
                        int theirLast = 0)
{
    const std::u16string json =
        u"{\"YourTurn\": [{\"TheirId\": \"42\", \"TheirName\": \"Bo\", \"TotalPlayed\": \"" +
        Text(totalPlayed) + u"\", \"YourStreak\": \"" + std::u16string(1, char16_t(u'0' + yourStreak)) +
        u"\", \"TheirStreak\": \"" + std::u16string(1, char16_t(u'0' + theirStreak)) +
        u"\", \"YourLastStreak\": \"1\", \"TheirLastStreak\": \"2\", \"NewScore\": \"" + Text(newScore) +
        u"\", \"YourLastScore\": \"" + Text(yourLast) + u"\", \"TheirLastScore\": \"" + Text(theirLast) +
        u"\", \"EventId\": \"103\"}]}";
    Network::FerrobyReplyReader reader;
    reader.Construct(1 << 20);
    Network::FerrobyReplyContents contents;
    EXPECT_TRUE(reader.Read(Network::E_FERROBY_PAGE, json.c_str(), json.size(), contents));
    reader.Destruct();
    EXPECT_EQ(contents.maYourTurn.size(), 1u);
    return contents.maYourTurn.empty() ? Challenge() : contents.maYourTurn[0];
}

std::string Narrow(const vystl::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A completed game: the record, the kind, the animation, the sound and the achievement check.
TEST(ChallengeOutcomeTest, CompletedGamesMoveTheStreaksToTheWinner)
{
    struct Case {
        const char* what;
        int totalPlayed, yourStreak, theirStreak, rivalScore, yourScore;
        int expectYourStreak, expectTheirStreak;
        O::EResultKind kind;
        O::EAnimType anim;
        A::EAudio sound;
        bool achievement;
    };
    const Case cases[] = {
        {"equal scores keep both streaks; the player holds one", 3, 1, 0, 500, 500, 1, 0, O::E_KIND_DRAW,
         O::E_ANIM_YOU_HOLD, A::E_AUDIO_NONE, false},
        {"equal scores, no streak of the player's: the rival's trophy", 3, 0, 2, 500, 500, 0, 2,
         O::E_KIND_DRAW, O::E_ANIM_THEY_HOLD, A::E_AUDIO_NONE, false},
        {"the first game won", 0, 0, 0, 500, 900, 1, 0, O::E_KIND_YOU_TAKE_TROPHY, O::E_ANIM_YOU_WIN_FIRST,
         A::E_CHEERING, false},
        {"a win taking the rival's trophy", 4, 0, 3, 500, 900, 1, 0, O::E_KIND_YOU_TAKE_TROPHY,
         O::E_ANIM_YOU_TAKE, A::E_CHEERING, false},
        {"a win raising the streak to 2", 4, 1, 0, 500, 900, 2, 0, O::E_KIND_YOU_KEEP_TROPHY,
         O::E_ANIM_YOU_HOLD, A::E_CHEERING, true},
        {"the first game lost", 0, 0, 0, 900, 500, 0, 1, O::E_KIND_THEY_TOOK_TROPHY, O::E_ANIM_THEY_WIN_FIRST,
         A::E_AMBULANCE_ZUDAV, false},
        {"a loss giving the rival the trophy", 4, 2, 0, 900, 500, 0, 1, O::E_KIND_THEY_TOOK_TROPHY,
         O::E_ANIM_THEY_TAKE, A::E_AMBULANCE_ZUDAV, false},
        {"a loss keeping the rival's streak going", 4, 0, 1, 900, 500, 0, 2, O::E_KIND_THEY_KEPT_TROPHY,
         O::E_ANIM_THEY_HOLD, A::E_AMBULANCE_ZUDAV, false},
        {"the rival had forfeited", 4, 0, 0, -1, 500, 1, 0, O::E_KIND_THEY_FORFEITED, O::E_ANIM_YOU_TAKE,
         A::E_CHEERING, true},
        {"the rival's score was a cheat", 4, 0, 0, -2, 500, 1, 0, O::E_KIND_THEY_CHEATED, O::E_ANIM_YOU_TAKE,
         A::E_AUDIO_NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Challenge challenge = ReadChallenge(c.totalPlayed, c.yourStreak, c.theirStreak, c.rivalScore);
        const O::Record r = O::Completed(challenge, c.yourScore);
        EXPECT_EQ(r.miYourScore, c.yourScore);
        EXPECT_EQ(r.miTheirScore, c.rivalScore);
        EXPECT_EQ(r.miYourStreak, c.expectYourStreak);
        EXPECT_EQ(r.miTheirStreak, c.expectTheirStreak);
        EXPECT_EQ(r.miYourPreviousStreak, c.yourStreak);
        EXPECT_EQ(r.miTheirPreviousStreak, c.theirStreak);
        EXPECT_EQ(r.miTotalPlayed, c.totalPlayed + 1);
        EXPECT_EQ(r.miRivalId, 42);
        EXPECT_EQ(r.miEventId, 103);
        const O::EResultKind kind = O::Kind(O::E_RESULTS_COMPLETED, r);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(O::TrophyAnimation(O::E_RESULTS_COMPLETED, r), c.anim);
        EXPECT_EQ(O::SoundRow(kind), c.sound);
        EXPECT_EQ(O::ChecksStreakAchievement(kind), c.achievement);
        EXPECT_EQ(Narrow(O::ReportQuery(O::E_RESULTS_COMPLETED, r)),
                  "&getComponent=challenges&action=Complete&corvaid=42&score=" + std::to_string(c.yourScore));
    }
}

// A forfeit: the player's score is -1 and the rival's streak grows; the rival's own score decides
// between a forfeit, a draw (two forfeits) and the rival's cheat.
TEST(ChallengeOutcomeTest, AForfeitCountsAgainstThePlayer)
{
    struct Case {
        int rivalScore;
        O::EResultKind kind;
        O::EScoreType yours, theirs;
    };
    const Case cases[] = {
        {700, O::E_KIND_YOU_FORFEITED, O::E_SCORE_FORFEIT, O::E_SCORE_OLD},
        {-1, O::E_KIND_DRAW, O::E_SCORE_NEW, O::E_SCORE_OLD},
        {-2, O::E_KIND_THEY_CHEATED, O::E_SCORE_NEW, O::E_SCORE_CHEAT},
        {0, O::E_KIND_YOU_FORFEITED, O::E_SCORE_FORFEIT, O::E_SCORE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rivalScore);
        const Challenge challenge = ReadChallenge(2, 1, 3, c.rivalScore);
        const O::Record r = O::Aborted(challenge);
        EXPECT_EQ(r.miYourScore, -1);
        EXPECT_EQ(r.miYourStreak, 0);
        EXPECT_EQ(r.miTheirStreak, 4);
        EXPECT_EQ(r.miYourPreviousStreak, 1);
        EXPECT_EQ(r.miTheirPreviousStreak, 3);
        EXPECT_EQ(r.miTotalPlayed, 3);
        const O::EResultKind kind = O::Kind(O::E_RESULTS_FORFEIT, r);
        EXPECT_EQ(kind, c.kind);
        O::EScoreType yours, theirs;
        O::ScoreTypes(O::E_RESULTS_FORFEIT, kind, r, yours, theirs);
        EXPECT_EQ(yours, c.yours);
        EXPECT_EQ(theirs, c.theirs);
        EXPECT_EQ(Narrow(O::ReportQuery(O::E_RESULTS_FORFEIT, r)),
                  "&getComponent=challenges&action=AbortChallenge&friend=42");
    }
    EXPECT_EQ(O::SoundRow(O::E_KIND_YOU_FORFEITED), A::E_AMBULANCE_ZUDAV);
    EXPECT_EQ(O::Headline(O::E_KIND_YOU_FORFEITED), AudioRows::gaRows[313].meSubtitle);
    EXPECT_EQ(O::Headline(O::E_KIND_THEY_FORFEITED), AudioRows::gaRows[312].meSubtitle);
}

// A sent challenge: kind 0 with no rival score, no animation and no sound; the query names the rival
// first, then the level, the score, the seven shares and the vehicle.
TEST(ChallengeOutcomeTest, ASentChallengeReportsItsSharesWithTheRivalFirst)
{
    const Challenge challenge = ReadChallenge(0, 0, 0, 0);
    const std::int32_t categories[O::KI_NUM_CATEGORIES] = {300, 150, 0, 999, 1, 50, 1000};
    const O::Record r = O::Sent(challenge, 1000, 205, categories, 23);
    EXPECT_EQ(r.miTheirScore, 0);
    EXPECT_EQ(r.miEventId, 205);
    const O::EResultKind kind = O::Kind(O::E_RESULTS_SENT, r);
    EXPECT_EQ(kind, O::E_KIND_SENT);
    EXPECT_EQ(O::TrophyAnimation(O::E_RESULTS_SENT, r), O::E_ANIM_STATIC);
    EXPECT_EQ(O::SoundRow(kind), A::E_AUDIO_NONE);
    O::EScoreType yours, theirs;
    O::ScoreTypes(O::E_RESULTS_SENT, kind, r, yours, theirs);
    EXPECT_EQ(yours, O::E_SCORE_NEW);
    EXPECT_EQ(theirs, O::E_SCORE_NONE);
    EXPECT_EQ(Narrow(O::ReportQuery(O::E_RESULTS_SENT, r)),
              "&getComponent=challenges&action=SetResults&corvaid=42&event=205&score=1000&crashes=30"
              "&explosions=15&combos=0&demolitions=99&skill_shots=0&features=5&s_features=100&vehicle=23");
    // The voice-over after the first line follows the report.
    EXPECT_TRUE(O::SecondVoiceOver(kind, true).IsValid());
    EXPECT_EQ(O::SecondVoiceOver(kind, true).getFirst(), 298);
    EXPECT_FALSE(O::SecondVoiceOver(kind, false).IsValid());
}

// Shares truncate toward zero; a score of 0 gives no share at all rather than a division by zero.
TEST(ChallengeOutcomeTest, SharesTruncateAndAZeroScoreGivesNone)
{
    std::int32_t out[O::KI_NUM_CATEGORIES];
    const std::int32_t categories[O::KI_NUM_CATEGORIES] = {1, 2, 3, 4, 5, 6, 7};
    O::Percentages(3, categories, out);
    EXPECT_EQ(out[0], 33);
    EXPECT_EQ(out[1], 66);
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(out[6], 233);
    O::Percentages(0, categories, out);
    for (std::int32_t share : out)
        EXPECT_EQ(share, 0);
}

// Arrived results: the rival's last score is the new one; nothing is reported.
TEST(ChallengeOutcomeTest, ArrivedResultsAreShownAndNotReported)
{
    const Challenge challenge = ReadChallenge(5, 0, 2, 0, 400, 800);
    const O::Record r = O::Arrived(challenge);
    EXPECT_EQ(r.miYourScore, 400);
    EXPECT_EQ(r.miTheirScore, 800);
    EXPECT_EQ(r.miYourPreviousStreak, 1);
    EXPECT_EQ(r.miTheirPreviousStreak, 2);
    EXPECT_EQ(r.miTotalPlayed, 5);
    const O::EResultKind kind = O::Kind(O::E_RESULTS_RIVALS, r);
    EXPECT_EQ(kind, O::E_KIND_THEY_KEPT_TROPHY);
    O::EScoreType yours, theirs;
    O::ScoreTypes(O::E_RESULTS_RIVALS, kind, r, yours, theirs);
    EXPECT_EQ(yours, O::E_SCORE_OLD);
    EXPECT_EQ(theirs, O::E_SCORE_NEW);
    EXPECT_TRUE(O::ReportQuery(O::E_RESULTS_RIVALS, r).empty());
}

// The voice-over rows of each kind.
TEST(ChallengeOutcomeTest, EachKindHasItsVoiceOver)
{
    struct Case {
        O::EResultKind kind;
        int first, last;
        int secondFirst;
    };
    const int none = A::E_AUDIO_NONE;
    const Case cases[] = {
        {O::E_KIND_SENT, none, none, 298},
        {O::E_KIND_DRAW, 314, 314, none},
        {O::E_KIND_YOU_FORFEITED, 313, 313, none},
        {O::E_KIND_YOU_TAKE_TROPHY, 305, 306, 307},
        {O::E_KIND_YOU_KEEP_TROPHY, 305, 306, 307},
        {O::E_KIND_THEY_FORFEITED, 312, 312, 307},
        {O::E_KIND_THEY_TOOK_TROPHY, 309, 311, none},
        {O::E_KIND_THEY_KEPT_TROPHY, 309, 311, none},
        {O::E_KIND_YOU_CHEATED, none, none, none},
        {O::E_KIND_THEY_CHEATED, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const A::Range entry = O::EntryVoiceOver(c.kind);
        EXPECT_EQ(entry.IsValid(), c.first != none);
        if (entry.IsValid()) {
            EXPECT_EQ(entry.getFirst(), c.first);
            EXPECT_EQ(entry.getLast(), c.last);
        }
        const A::Range second = O::SecondVoiceOver(c.kind, true);
        EXPECT_EQ(second.IsValid() ? static_cast<int>(second.getFirst()) : none, c.secondFirst);
    }
}

} // namespace
