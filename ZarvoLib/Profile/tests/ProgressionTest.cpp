// Progression: its set-ups, the current event's state, the catalogue lookups, stars, locks, toll
// booths, jumps to an event and the player ranks.

#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "PlayerRanks.h"
#include "ZarvoLibProgression/Intersection.h"
#include "ZarvoLibProgression/Level.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Graphics::Color;

// A plain TEST with no fixture behind it, so it clears the level catalogue itself at both ends;
// levels left behind would be seen by whichever test runs next in the process.
TEST(ProgressionConstruct, BuildsTheLevelCatalogueOnce)
{
    Levels::Clear();
    ZarvoLib::LevelMakers::GiveCatalogue();
    Progression::Construct();
    // 18 intersections with one arcade, one classic and one endless level apiece make 18 * 3 = 54;
    // the 6 locations below hold 3 intersections each.
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
    EXPECT_EQ(Levels::maIntersections.size(), 18u);
    // A second view of the game in one process finds the catalogue as it was.
    Progression::Construct();
    EXPECT_EQ(Levels::maAllLevels.size(), 54u);
    EXPECT_EQ(Levels::maArcadeLevels.size(), 18u);
    EXPECT_EQ(Levels::maLocations.size(), 6u);
    Levels::Clear();
}

TEST(PlayerRanks, EighteenRanksFromNoStarsToTheWholeCatalogue)
{
    // The second pass repeats the set-up on a filled table: a Construct that appended instead of
    // starting again would leave 36 ranks and fail the size check.
    for (int pass = 0; pass < 2; ++pass) {
        PlayerRanks::Construct();
        const auto& ranks = PlayerRanks::maPlayerRanks;
        ASSERT_EQ(ranks.size(), 18u);
        EXPECT_EQ(ranks.front().meNameStringId, StringId::RANK_0);
        EXPECT_EQ(ranks.front().miStarsRequired, 0);
        EXPECT_EQ(ranks.back().meNameStringId, StringId::RANK_17);
        // The top rank needs the full catalogue: 54 levels * 5 stars = 270. A change to the number
        // of levels or of stars per level has to move this threshold too.
        EXPECT_EQ(ranks.back().miStarsRequired, 270);
        for (size_t i = 1; i < ranks.size(); ++i) {
            // Thresholds must rise strictly, as two ranks with the same requirement could not be
            // told apart by stars. The name ids must also be consecutive, in the order of the
            // ranks.
            EXPECT_LT(ranks[i - 1].miStarsRequired, ranks[i].miStarsRequired) << i;
            EXPECT_EQ(ranks[i].meNameStringId, ranks[i - 1].meNameStringId + 1) << i;
        }
    }
}

using ProgressionTest = ProgressionFixture;

TEST_F(ProgressionTest, NothingIsCurrentBeforeAnEventIsChosen)
{
    EXPECT_EQ(P::getCurrentGameMode(), P::E_GAME_MODE_NONE);
    EXPECT_EQ(P::GetCurrentGameModeType(), P::E_GAME_MODE_TYPE_NONE);
    EXPECT_EQ(P::getCurrentStageIndex(), -1);
    EXPECT_EQ(P::getCurrentIntersectionIndex(), -1);
    EXPECT_EQ(P::getCurrentLocation(), nullptr);
    // The location index reads 0 even with nothing chosen, the same as for the first location. The
    // null location or the intersection index of -1 is what tells the two apart.
    EXPECT_EQ(P::getCurrentLocationIndex(), 0);
    EXPECT_EQ(P::getCurrentLevel(), nullptr);
    EXPECT_EQ(P::getCurrentStage(), nullptr);
    // One past the last arcade level. The size check after it guards against a lookup that inserts
    // a null entry for a missing key, as a map's operator[] does.
    EXPECT_EQ(P::getLevel(u"arcade19"), nullptr);
    EXPECT_EQ(Levels::maAllLevels.size(), 54u) << "a lookup adds nothing";
}

TEST_F(ProgressionTest, SettingALevelStartsAtItsFirstStage)
{
    P::SetCurrentGameMode(P::E_GAME_MODE_CLASSIC);
    P::SetCurrentLevel(u"classic3");
    EXPECT_EQ(P::getCurrentStageIndex(), 0);
    EXPECT_EQ(P::getCurrentLevel(), Levels::maAllLevels.at(u"classic3"));
    EXPECT_EQ(P::getCurrentStage(), P::getCurrentLevel()->maStages[0].get());
    // The profile is new and has won nothing, so all five of the level's awards are still to be
    // won.
    EXPECT_EQ(StarAwardManager::maCurrentLevelStarAwardsToWin.size(), 5u);
    P::RestartLevel();
    EXPECT_EQ(P::getCurrentLevelName(), u"classic3");
    EXPECT_EQ(P::getCurrentStageIndex(), 0);
    EXPECT_TRUE(P::getIsLastStage());
    EXPECT_EQ(P::getNextStageIndex(), 0) << "one stage: back to the first";
    P::SetCurrentGameMode(P::E_GAME_MODE_ENDLESS);
    P::SetCurrentLevel(u"endless3");
    EXPECT_FALSE(P::getIsLastStage()) << "Zidi Zudi never ends on a stage";
    // A name outside the catalogue is stored, but names no level and no awards.
    P::SetCurrentLevel(u"nowhere");
    EXPECT_EQ(P::getCurrentLevel(), nullptr);
    EXPECT_EQ(P::getCurrentStage(), nullptr);
    EXPECT_TRUE(StarAwardManager::maCurrentLevelStarAwardsToWin.empty());
}

TEST_F(ProgressionTest, CatalogueLookups)
{
    // The index is the number at the end of the name less one: endless6 gives 5. The capitalised
    // name expects 0, which is also the right index for level 1, so this row alone does not show
    // how letter case is treated.
    const struct {
        const char16_t* level;
        int intersection;
    } intersections[] = {{u"arcade1", 0}, {u"endless6", 5}, {u"classic18", 17}, {u"Arcade1", 0}, {u"", 0}};
    for (const auto& c : intersections)
        EXPECT_EQ(P::GetIntersectionIndexFromLevel(c.level), c.intersection);
    // Index 4 stands for level number 5. The comparison is of ordered vectors, so the order
    // endless, arcade, classic is part of what is checked.
    EXPECT_EQ(P::GetLevelsFromIntersection(4),
              vystl::vector<vystl::wstring>({u"endless5", u"arcade5", u"classic5"}));
    EXPECT_TRUE(P::GetLevelsFromIntersection(18).empty());

    // The hundreds digit of an event id picks the mode (1 classic, 2 endless, 3 arcade) and the
    // rest is the level number, 1 to 18. So 305 is arcade 5, while 319 has a known hundreds digit
    // but no level 19, and gets no mode and the fallback colour.
    const struct {
        int id;
        P::EGameMode mode;
        Color colour;
    } events[] = {
        {305, P::E_GAME_MODE_ARCADE, Color(41, 143, 206, 255)},
        {301, P::E_GAME_MODE_ARCADE, Color(41, 143, 206, 255)},
        {118, P::E_GAME_MODE_CLASSIC, Color(220, 60, 45, 255)},
        {201, P::E_GAME_MODE_ENDLESS, Color(230, 150, 20, 255)},
        {205, P::E_GAME_MODE_ENDLESS, Color(230, 150, 20, 255)},
        {319, P::E_GAME_MODE_NONE, Color(255, 105, 180, 255)},
        {0, P::E_GAME_MODE_NONE, Color(255, 105, 180, 255)},
    };
    for (const auto& c : events) {
        EXPECT_EQ(P::GetEventType(c.id), c.mode) << c.id;
        EXPECT_EQ(P::GetEventColour(c.id).getPackedValue(), c.colour.getPackedValue()) << c.id;
    }

    EXPECT_EQ(P::GetVehicleStarThreshold(u"heaviest_player_red"), 90);
    EXPECT_EQ(P::GetVehicleStarThreshold(u"medium_player_red"), 0);
    EXPECT_EQ(P::GetVehicleStarThreshold(u""), 0);

    // The sign follows the intersection and not the mode: 101 is level 1 and gives sign 0,
    // endless18 gives sign 17.
    EXPECT_EQ(P::GetJunctionSignForEventID(101), u"intersection_sign0");
    EXPECT_EQ(P::GetJunctionSignForEventName(u"endless18"), u"intersection_sign17");
    EXPECT_EQ(P::GetJunctionSignForEventID(400), u"") << "an id no level has";

    // The arguments are mode, location index from 0 and place within the location from 1, so the
    // number is location * 3 + place: 5 * 3 + 3 = 18, and 2 * 3 + 1 = 7 below. With no mode the
    // bare number comes back.
    EXPECT_EQ(P::GetLevelName(P::E_GAME_MODE_CLASSIC, 5, 3), u"classic18");
    EXPECT_EQ(P::GetLevelName(P::E_GAME_MODE_ARCADE, 2, 1), u"arcade7");
    EXPECT_EQ(P::GetLevelName(P::E_GAME_MODE_NONE, 0, 2), u"2");

    P::SetCurrentIntersection(7);
    EXPECT_EQ(P::getCurrentIntersectionIndex(), 7);
    // Three intersections to a location: 7 / 3 = 2 in whole numbers.
    EXPECT_EQ(P::getCurrentLocationIndex(), 2);
    EXPECT_EQ(P::getCurrentLocation(), &Levels::maLocations[2]);
    P::SetCurrentIntersection(18);
    EXPECT_EQ(P::getCurrentIntersectionIndex(), 7) << "an index outside the catalogue is ignored";
}

TEST_F(ProgressionTest, SnapToEventMakesTheEventCurrentAndGoesToVehicleSelect)
{
    // The session needs a player before the snap, or the check for a current player at the end
    // would have nobody to find.
    P::getCurrentSession()->AddPlayer(PlayerID(u"Sam"), u"Sam");
    // 312 splits into arcade and level 12, which lies at intersection index 11.
    EXPECT_TRUE(P::SnapToEvent(P::E_GAME_MODE_TYPE_CHALLENGE, 312));
    EXPECT_EQ(P::getCurrentLevelName(), u"arcade12");
    EXPECT_EQ(P::getCurrentGameMode(), P::E_GAME_MODE_ARCADE);
    EXPECT_EQ(P::GetCurrentGameModeType(), P::E_GAME_MODE_TYPE_CHALLENGE);
    EXPECT_EQ(P::getCurrentStageIndex(), 0);
    EXPECT_EQ(P::getCurrentIntersectionIndex(), 11);
    EXPECT_EQ(FlowManager::GetNextMainScreen(), FlowManager::E_SCREEN_VEHICLE_SELECT);
    // Pins the number behind the screen's name, so a screen inserted earlier in the enumeration
    // shows up here.
    EXPECT_EQ(static_cast<int>(FlowManager::E_SCREEN_VEHICLE_SELECT), 24);
    ASSERT_EQ(StarAwardManager::maCurrentLevelStarAwardsToWin.size(), 5u);
    // The award manager points at the awards the catalogue's level owns and holds no copies, so
    // the levels have to outlive its list.
    EXPECT_EQ(StarAwardManager::maCurrentLevelStarAwardsToWin[0],
              Levels::maAllLevels.at(u"arcade12")->maStarAwards[0].get());
    EXPECT_NE(P::getCurrentSession()->GetCurrentPlayer(), nullptr) << "a round was started";

    // Ids that name no level change nothing.
    for (int id : {0, 119, 300, 319, -305}) {
        EXPECT_FALSE(P::SnapToEvent(P::E_GAME_MODE_TYPE_RECOMMENDATION, id)) << id;
        EXPECT_EQ(P::getCurrentLevelName(), u"arcade12");
        // The failed calls asked for the recommendation type, yet the challenge type stands: an id
        // is checked before any of the current event's state is written.
        EXPECT_EQ(P::GetCurrentGameModeType(), P::E_GAME_MODE_TYPE_CHALLENGE);
    }
}

TEST_F(ProgressionTest, ChallengesAndRecommendationsSnapToTheirEvents)
{
    EXPECT_FALSE(P::SnapToChallengeEvent()) << "no challenge set";
    Network::Challenge challenge(118);
    // The address is kept, as the pointer comparison further down shows, so the challenge must
    // stay alive while it is in use.
    P::SetCurrentChallengeData(&challenge);
    EXPECT_TRUE(P::SnapToChallengeEvent());
    EXPECT_EQ(P::getCurrentLevelName(), u"classic18");
    EXPECT_EQ(P::GetCurrentGameModeType(), P::E_GAME_MODE_TYPE_CHALLENGE);

    Network::Recommendation recommendation(205);
    // Unlike a challenge, which is set beforehand, the recommendation is handed over and stored by
    // the snap itself.
    EXPECT_TRUE(P::SnapToRecommendationEvent(&recommendation));
    EXPECT_EQ(P::getCurrentReccomendationData(), &recommendation);
    EXPECT_EQ(P::getCurrentLevelName(), u"endless5");
    EXPECT_EQ(P::getCurrentGameMode(), P::E_GAME_MODE_ENDLESS);
    EXPECT_EQ(P::GetCurrentGameModeType(), P::E_GAME_MODE_TYPE_RECOMMENDATION);
    EXPECT_EQ(P::getCurrentChallengeData(), &challenge) << "kept";

    Network::Recommendation unknown(999);
    EXPECT_FALSE(P::SnapToRecommendationEvent(&unknown));
    EXPECT_EQ(P::getCurrentLevelName(), u"endless5");
}

TEST_F(ProgressionTest, ANewProfileHasOnlyTheFirstIntersectionOpenAndNoStars)
{
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(P::IsIntersectionLocked(i), i != 0) << i;
        // Locks and toll booths are separate answers: intersections 1 and 2 are locked but have no
        // booth in the way, as the first location, indices 0 to 2, is free of them.
        EXPECT_EQ(P::IsIntersectionBlockedByTollBooth(i), i >= 3) << i;
    }
    // Indices just outside either end count as locked, so a bad index never opens an event.
    EXPECT_TRUE(P::IsIntersectionLocked(-1));
    EXPECT_TRUE(P::IsIntersectionLocked(18));
    EXPECT_EQ(P::GetTotalStarsWon(), 0);
}

TEST_F(ProgressionTest, StarsAddUpByIntersectionLocationAndTotal)
{
    Record(u"arcade4").maStarsWon = {true, true, false, false, true};
    Record(u"classic4").maStarsWon = {true, false, false, false, false};
    Record(u"endless6").maStarsWon = {true, true, true, true, true};
    EXPECT_EQ(P::GetIntersectionStarsWon(3), 4);
    EXPECT_EQ(P::GetIntersectionStarsWon(5), 5);
    // Location 1 covers intersections 3 to 5: 3 + 1 stars at index 3, none at 4 and 5 at index 5
    // make 9.
    EXPECT_EQ(P::GetLocationStarsWon(1), 9);
    EXPECT_EQ(P::GetLocationStarsWon(0), 0);
    EXPECT_EQ(P::GetTotalStarsWon(), 9);
}

// The aftermath counts every location's stars in play: the level names are written into a text
// kept from the program's start, so even the process's first count grows no text.
TEST_F(ProgressionTest, CountingTheStarsWritesNamesIntoKeptRoom)
{
    // The record is fetched before the first count is read, so that any allocation made in
    // building its name stays out of the comparison.
    Record(u"endless18").maStarsWon = {true, true, false, false, false};
    const size_t before = vystl::AllocationCount();
    const int total = P::GetTotalStarsWon();
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(total, 2) << "the last location's last level is counted, its name of two digits";
}

TEST_F(ProgressionTest, TollBoothsOpenAsTheStarsReachTheirRequirement)
{
    // The location is the first one still closed, or -1 once no booth blocks. The rows sit on
    // either side of a limit: 14 and 15 for the first booth, 74 and 75 for the last.
    const struct {
        int stars;
        bool blocking;
        int location;
        bool thirdIntersectionBlocked;
    } cases[] = {
        {0, true, 1, true},   {14, true, 1, true},    {15, true, 2, false},
        {74, true, 5, false}, {75, false, -1, false},
    };
    for (const auto& c : cases) {
        // GiveStars only sets flags, from the first level on, and never clears one. Wiping the
        // records first makes each row independent of the one before, so rows can be added in any
        // order.
        for (const auto& [name, level] : Levels::maAllLevels)
            Record(name).maStarsWon = {};
        GiveStars(c.stars);
        // A value no row expects, so a call that leaves the output untouched fails the check.
        int location = 99;
        EXPECT_EQ(P::IsTollBoothBlocking(location), c.blocking) << c.stars;
        EXPECT_EQ(location, c.location) << c.stars;
        // Index 3 is the first intersection of location 1, so it opens together with that
        // location's booth at 15 stars.
        EXPECT_EQ(P::IsIntersectionBlockedByTollBooth(3), c.thirdIntersectionBlocked) << c.stars;
    }
}

TEST_F(ProgressionTest, PrepareGivesAnEmptySessionAndKeepsTheEvent)
{
    P::SetCurrentLevel(u"arcade2");
    P::SetIsUsingNaturalInput(true);
    P::AddPlayerToSession(Profile::GetPlayerID(0));
    ASSERT_EQ(P::getCurrentSession()->maPlayers.size(), 1u);
    EXPECT_EQ(P::getCurrentSession()->maPlayers[0].mName, Profile::GetPlayerName(Profile::GetPlayerID(0)));
    // The pointer is taken before Prepare to show that the session is emptied in place: code
    // holding it stays valid, but the players in it are gone.
    Session* session = P::getCurrentSession();
    P::Prepare();
    EXPECT_EQ(P::getCurrentSession(), session) << "the same session object";
    EXPECT_TRUE(session->maPlayers.empty());
    EXPECT_FALSE(P::getIsUsingNaturalInput());
    EXPECT_EQ(P::getCurrentLevelName(), u"arcade2");
}

} // namespace
