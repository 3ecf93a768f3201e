// The play session: players, turns, round and session scores, the ranking and the colours.

#include <gtest/gtest.h>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
// Set only where the counter header can be found; without it the vehicle test below still checks
// that the same string object is handed out, and just skips the heap count.
#define PROFILE_SESSION_COUNTS_HEAP_CALLS 1
#endif
#include "ZarvoLibProfile/Session.h"

namespace {

using ZarvoLib::PlayerID;
using ZarvoLib::Session;
using ZarvoLib::SessionPlayer;

TEST(Session, ANewSessionHasNoPlayerNoPartyAndNoLeader)
{
    Session session;
    EXPECT_FALSE(session.getIsMultiplayer());
    EXPECT_FALSE(session.getIsInParty());
    EXPECT_EQ(session.GetCurrentPartyTeam(), nullptr);
    // The leader id of a new session is not an empty string but a single 0xFFFF character, so
    // testing it for emptiness does not tell whether a leader was set.
    EXPECT_EQ(session.getSessionLeaderID().mId, vystl::wstring(1, u'\xFFFF'));
}

TEST(Session, APlayerJoinsOnce)
{
    Session session;
    session.AddPlayer(PlayerID(u"sam"), u"Sam");
    // Same id, different name: the second join adds no entry and does not rename the player who is
    // already there.
    session.AddPlayer(PlayerID(u"sam"), u"Other");
    ASSERT_EQ(session.maPlayers.size(), 1u);
    EXPECT_EQ(session.maPlayers[0].mName, u"Sam");
    EXPECT_EQ(session.PlayerIndex(PlayerID(u"Sam")), -1) << "ids compare exactly";
    EXPECT_EQ(session.GetPlayer(PlayerID(u"nobody")), nullptr);
}

// Two players join because a lone player's score is never kept: with one, the zero scores would
// not show that the missing round is what stops them. The setters drop their values here, and the
// getters answer null and an empty string.
TEST(Session, CurrentPlayerCallsBeforeAnyRoundAreGuarded)
{
    Session session;
    session.AddPlayer(PlayerID(u"a"), u"A");
    session.AddPlayer(PlayerID(u"b"), u"B");
    EXPECT_EQ(session.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(session.GetCurrentPlayerVehicle(), u"");
    session.SetCurrentPlayerVehicle(u"medium_player_red");
    session.AddScoreToCurrentPlayer(500);
    for (const SessionPlayer& player : session.maPlayers) {
        EXPECT_EQ(player.mVehicle, u"");
        EXPECT_EQ(player.miSessionScore, 0);
    }
    // A round started, then every player gone: the turn names no player.
    session.StartRound();
    // The turn order was built while two players were listed, so an index from it would now point
    // past the end of an empty list; the lookup has to give null instead.
    session.ClearSession();
    EXPECT_EQ(session.GetCurrentPlayer(), nullptr);
}

TEST(Session, OnePlayerTakesTheTurnButKeepsNoScore)
{
    Session session;
    session.AddPlayer(PlayerID(u"a"), u"A");
    session.StartRound();
    // The turn order holds indices into maPlayers, not ids, so it only has meaning together with
    // that list.
    ASSERT_EQ(session.maiTurnOrder, vystl::vector<std::int32_t>({0}));
    // The pointers are compared, not the contents: the current player is the list's own element,
    // so a caller must not hold the pointer after the list is cleared.
    ASSERT_EQ(session.GetCurrentPlayer(), &session.maPlayers[0]);
    session.SetCurrentPlayerVehicle(u"heavy_player_blue");
    EXPECT_EQ(session.GetCurrentPlayerVehicle(), u"heavy_player_blue");
    // The turn is valid, as the vehicle set above shows, yet the 5000 reaches neither score
    // because the session has a single player.
    session.AddScoreToCurrentPlayer(5000);
    EXPECT_EQ(session.maPlayers[0].miRoundScore, 0);
    EXPECT_EQ(session.maPlayers[0].miSessionScore, 0);
}

// The level's end and the event page ask for the vehicle as they save: it is handed out where
// the player holds it, with no copy, and changes with the player's vehicle.
TEST(Session, TheCurrentVehicleIsThePlayersOwnWithNoCopy)
{
    Session session;
    session.AddPlayer(PlayerID(u"a"), u"A");
    session.StartRound();
    // A long name makes it likely that a copy would need the heap; a short one might fit inside
    // the string object and escape the count.
    session.SetCurrentPlayerVehicle(u"heavy_player_blue_with_room");
#ifdef PROFILE_SESSION_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    const vystl::wstring& vehicle = session.GetCurrentPlayerVehicle();
#ifdef PROFILE_SESSION_COUNTS_HEAP_CALLS
    // Counting brackets the getter alone and stops before the checks, whose own allocations could
    // otherwise be counted.
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    EXPECT_EQ(&vehicle, &session.maPlayers[0].mVehicle);
    // The reference taken above names this same string, so a caller that still needs the old name
    // after such a change must copy it first.
    session.SetCurrentPlayerVehicle(u"medium_player_red");
    EXPECT_EQ(session.GetCurrentPlayerVehicle(), u"medium_player_red");
}

TEST(Session, TwoPlayersKeepRoundAndSessionScores)
{
    Session session;
    session.AddPlayer(PlayerID(u"a"), u"A");
    session.AddPlayer(PlayerID(u"b"), u"B");
    EXPECT_TRUE(session.getIsMultiplayer());
    session.StartRound();
    EXPECT_EQ(session.maiTurnOrder, vystl::vector<std::int32_t>({0, 1}));
    // 700 and then 300 leave the round score at 300, since each score replaces the last, while the
    // session score adds them up to 1000.
    session.AddScoreToCurrentPlayer(700);
    session.AddScoreToCurrentPlayer(300);
    EXPECT_EQ(session.maPlayers[0].miRoundScore, 300) << "the round score is the last score";
    EXPECT_EQ(session.maPlayers[0].miSessionScore, 1000);
    EXPECT_EQ(session.maPlayers[1].miSessionScore, 0);
    // Ending the round zeroes the round score only; the session score stays, because the next turn
    // order is worked out from it.
    session.EndRound();
    EXPECT_EQ(session.maPlayers[0].miRoundScore, 0);
    EXPECT_EQ(session.maPlayers[0].miSessionScore, 1000);

    // A later round goes by the ranking: the lower session score plays first.
    session.miRoundIndex = 1;
    // A has 1000 and B has 0, so B, at index 1, goes first. Only the turn order is rearranged;
    // maPlayers stays as it was, which keeps indices into it pointing at the same players.
    session.StartRound();
    EXPECT_EQ(session.maiTurnOrder, vystl::vector<std::int32_t>({1, 0}));
    EXPECT_EQ(session.GetCurrentPlayer()->mName, u"B");
    EXPECT_EQ(session.maPlayers[0].mName, u"A") << "the players keep their order";
}

TEST(Session, TheRankingComparesSortKeysThenSessionScores)
{
    SessionPlayer a(PlayerID(u"a"), u"A");
    SessionPlayer b(PlayerID(u"b"), u"B");
    const struct {
        int keyA, scoreA, keyB, scoreB;
        bool aFirst, bFirst;
    } cases[] = {
        {0, 100, 0, 200, true, false},
        {0, 200, 0, 100, false, true},
        {0, 100, 0, 100, false, false},
        {1, 0, 0, 500, false, true},
    };
    // Each pair is compared both ways, since one false could mean either a tie or the other player
    // first. A tie must be false both ways, as sorting requires. In the last case key 0 beats key
    // 1 although B's score of 500 is the higher, so scores count only when the keys are equal.
    for (const auto& c : cases) {
        a.miSortKey = c.keyA;
        a.miSessionScore = c.scoreA;
        b.miSortKey = c.keyB;
        b.miSessionScore = c.scoreB;
        EXPECT_EQ(Session::CompareSessionPlayersBySessionScore(a, b), c.aFirst);
        EXPECT_EQ(Session::CompareSessionPlayersBySessionScore(b, a), c.bFirst);
    }
}

TEST(Session, ClonesKeepScoresButNotColoursOrVehicles)
{
    Session session;
    session.AddPlayer(PlayerID(u"a"), u"A");
    session.StartRound();
    SessionPlayer& player = session.maPlayers[0];
    // Black differs from the class default of red, so finding red in the clone proves that the
    // colour went back to its default and was not copied.
    player.SetColourIndex(u"medium_player", u"black");
    player.mVehicle = u"medium_player_black";
    player.miSessionScore = 42;
    const vystl::vector<SessionPlayer> clones = session.CloneSessionPlayerList();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0].GetColourName(u"medium_player"), u"red");
    EXPECT_EQ(clones[0].mVehicle, u"");
    EXPECT_EQ(clones[0].miSessionScore, 42);
    EXPECT_EQ(clones[0].mName, u"A");
}

TEST(Session, ClearingKeepsTheLeaderAndTheBeforeValues)
{
    Session session;
    session.setSessionLeaderID(PlayerID(u"a"));
    session.setIsFirstAttempt(true);
    session.setPlayerScoreBefore(900);
    session.AddPlayer(PlayerID(u"a"), u"A");
    session.StartRound();
    // Only the players go. The leader id may then name someone who is no longer in the list, and
    // the first-attempt flag and the earlier score stay until they are set again.
    session.ClearSession();
    EXPECT_TRUE(session.maPlayers.empty());
    EXPECT_EQ(session.getSessionLeaderID(), PlayerID(u"a"));
    EXPECT_TRUE(session.getIsFirstAttempt());
    EXPECT_EQ(session.getPlayerScoreBefore(), 900);
}

TEST(SessionPlayer, ColoursStartAtTheClassDefaultsAndStepThroughTheList)
{
    SessionPlayer player(PlayerID(u"a"), u"A");
    const struct {
        const char16_t* vehicleClass;
        const char16_t* colour;
    } defaults[] = {
        {u"lightest_player", u"yellow"}, {u"lighter_player", u"pink"},
        {u"light_player", u"orange"},    {u"medium_player", u"red"},
        {u"heavy_player", u"blue"},      {u"heavier_player", u"green"},
        {u"heaviest_player", u"purple"}, {u"tank", u"red"},
    };
    // The colour depends on the vehicle class asked for, so one player has several at once; tank,
    // which lacks the player suffix, also gives red.
    for (const auto& d : defaults)
        EXPECT_EQ(player.GetColourName(d.vehicleClass), d.colour);
    // Pink (7) steps to black only when black is allowed; black wraps to red.
    player.SetColourIndex(u"medium_player", u"pink");
    player.SetColourIndexToNext(u"medium_player", false);
    EXPECT_EQ(player.GetColourName(u"medium_player"), u"red");
    // The step before left the colour at red, so pink is set again to try the same step with black
    // allowed.
    player.SetColourIndex(u"medium_player", u"pink");
    player.SetColourIndexToNext(u"medium_player", true);
    EXPECT_EQ(player.GetColourName(u"medium_player"), u"black");
    // Black is the end of the list even when it is allowed, so this step goes back to the start.
    player.SetColourIndexToNext(u"medium_player", true);
    EXPECT_EQ(player.GetColourName(u"medium_player"), u"red");
}

} // namespace
