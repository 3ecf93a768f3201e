// The query tails of the catalogue, row by row: keys in their fixed order, empty values still sent,
// 64-bit rival ids in full.
#include <gtest/gtest.h>

#include <string>

#include "ZarvoLibNetwork/FerrobyQueries.h"

using namespace ZarvoLib::Network;

namespace {

// Builds each query once and compares it with the literal text. Some rows show a rule: a wall mode
// without a name keeps its key with an empty value, the ignore list numbers its names from rec1
// and adds no key when empty, and text already escaped (G%2B3) is not escaped again.
// AbortChallenge sends the id under "friend", where the other challenge queries use "corvaid".
TEST(FerrobyQueriesTest, EveryRowOfTheCatalogue)
{
    ChallengeResultValues values;
    // Each value differs from the others, so two swapped fields would show in the SetResults row;
    // the negative vehicle checks the sign.
    values.miScore = 1234567;
    values.miCrashes = 1;
    values.miExplosions = 2;
    values.miCombos = 3;
    values.miDemolitions = 4;
    values.miSkillShots = 5;
    values.miFeatures = 6;
    values.miSuperFeatures = 7;
    values.miVehicle = -8;
    // Cut to 32 bits this id would read 705032705.
    const std::int64_t rival = 5000000001LL; // above 2^32: never cut to 32 bits
    const struct {
        vystl::wstring query;
        const char16_t* expected;
    } rows[] = {
        {FerrobyQueries::Page(E_PAGE_CONTENTS_FERROBY_NUMBERS),
         u"&getComponent=page_request_interface&action=GetIOSFerrobyNumbers"},
        {FerrobyQueries::Page(E_PAGE_CONTENTS_FRIEND_RECOMMENDATIONS),
         u"&getComponent=page_request_interface&action=GetIOSFriendRecommendations"},
        {FerrobyQueries::Page(E_PAGE_CONTENTS_NONE), u"&getComponent=page_request_interface&action="},
        {FerrobyQueries::ZudavWall(1, 204),
         u"&getComponent=speedwall&action=GetZudavWall&locationId=204&zudavWallType=ZeruRezi"},
        {FerrobyQueries::ZudavWall(3, 301),
         u"&getComponent=speedwall&action=GetZudavWall&locationId=301&zudavWallType="},
        {FerrobyQueries::GetCanRecommendFriends(),
         u"&getComponent=friend_recommends&action=GetCanRecommendFriends"},
        {FerrobyQueries::SetCanRecommendFriends(false),
         u"&getComponent=friend_recommends&action=SetCanRecommendFriends&recommendFriends=false"},
        {FerrobyQueries::Ignore(u"G1", {u"G2", u"G%2B3"}),
         u"&getComponent=friend_recommends&action=Ignore&refresh=true&ignoreGamertag=G1&rec1=G2&rec2=G%2B3"},
        {FerrobyQueries::Ignore(u"G1", {}),
         u"&getComponent=friend_recommends&action=Ignore&refresh=true&ignoreGamertag=G1"},
        {FerrobyQueries::CompeteWithRival(rival),
         u"&getComponent=challenges&action=CompeteWithRival&corvaid=5000000001"},
        {FerrobyQueries::StartChallenge(-3), u"&getComponent=challenges&action=StartChallenge&corvaid=-3"},
        {FerrobyQueries::GetHistory(rival), u"&getComponent=challenges&action=GetHistory&corvaid=5000000001"},
        {FerrobyQueries::SetResults(rival, 305, values),
         u"&getComponent=challenges&action=SetResults&corvaid=5000000001&event=305&score=1234567&crashes=1"
         u"&explosions=2&combos=3&demolitions=4&skill_shots=5&features=6&s_features=7&vehicle=-8"},
        {FerrobyQueries::Complete(rival, 0),
         u"&getComponent=challenges&action=Complete&corvaid=5000000001&score=0"},
        {FerrobyQueries::AbortChallenge(rival),
         u"&getComponent=challenges&action=AbortChallenge&friend=5000000001"},
        {FerrobyQueries::CancelChallengeAttempt(rival),
         u"&getComponent=challenges&action=CancelChallengeAttempt&corvaid=5000000001"},
    };
    for (const auto& row : rows) {
        // Copied into a standard string, whose units can then be narrowed for the failure message;
        // the queries are plain ASCII.
        const std::u16string got(row.query.begin(), row.query.end());
        EXPECT_EQ(got, std::u16string(row.expected)) << std::string(got.begin(), got.end());
    }
}

// The wall's query written in place over what its text held (longer and shorter texts, every
// mode and a negative id) is the query made afresh.
TEST(FerrobyQueriesTest, TheWallsQueryWrittenInPlaceIsTheQueryMadeAfresh)
{
    vystl::wstring query = u"a stale text far longer than any query this test writes into it, twice over";
    // One string serves all 25 pairs, so each query overwrites the last. Mode 2 with id 0 follows
    // mode 1 with id 2147483647 and is nine units shorter: a tail left over would show there.
    for (const std::int32_t mode : {0, 1, 2, 3, -1})
        for (const std::int32_t id : {0, 7, 204, -42, 2147483647}) {
            FerrobyQueries::ZudavWall(mode, id, &query);
            // This proves only that the two forms agree, not that the text is right; the literal
            // at the end checks that.
            EXPECT_EQ(query, FerrobyQueries::ZudavWall(mode, id)) << mode << " " << id;
        }
    // An empty target is a case of its own, as the loop always writes over some text.
    query.clear();
    FerrobyQueries::ZudavWall(2, 5, &query);
    EXPECT_EQ(query, vystl::wstring(
                         u"&getComponent=speedwall&action=GetZudavWall&locationId=5&zudavWallType=ZidiZudi"));
}

} // namespace
