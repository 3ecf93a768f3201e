// From the main menu to a level: PLAY, a location on the location strip, an event on the event
// strip; the locks of the toll booths (a tap on a closed location says why) and of unopened events;
// and the event's high-score panel.
#include "MenuFlowFixture.h"

#include "TestSupport/Gt2dTestHooks.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpBody.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "EventSelectIntersection.h"
#include "EventSelectScreen.h"
#include "LocationSelectScreen.h"
#include "MainMenuScreen.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"
#include "ZarvoLibScreens/TouchComponent.h"

namespace {

using namespace MenuFlowTest;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// Shared ground for the event tests. Both entry helpers snap to a screen, run until it is the main
// one and give it one more frame before a test looks at it. An ASSERT that fails inside a helper
// ends just that helper; the calling test is marked failed but runs on.
class EventFlowTest : public MenuFlowFixture {
protected:
    void EnterLocationSelect()
    {
        F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT));
        Frame();
    }
    // Tests that change stars or level states call this again after the change, so what they check
    // is a screen entered with the new data.
    void EnterEventSelect(int intersection)
    {
        // Set before the snap, so the screen is entered with the wanted intersection already
        // current.
        Events()->setCurrentIntersection(intersection);
        F::SnapToScreen(F::E_SCREEN_EVENT_SELECT);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT));
        Frame();
    }
    // Finds the layer by intersection index and gives nullptr for an index past the list's end. A
    // negative index also gives nullptr, since the cast turns -1 into the largest size_t.
    static AnimationLayer* EventButton(EventSelectScreen::EList list, int intersection)
    {
        const auto& layers = Events()->getList(list);
        return static_cast<size_t>(intersection) < layers.size() ? layers[static_cast<size_t>(intersection)]
                                                                 : nullptr;
    }
};

// Walks the whole way by taps, with no snapping, so each screen must itself lead to the next one.
TEST_F(EventFlowTest, PlayWindrushAndArcadeOneReachTheLevelLoadWithTheDefaultVehicle)
{
    StartAtMainMenu();
    Tap(LayerOf(F::mMenuScreen, MainMenuScreen::K_PLAY_LAYER));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT, 60));
    Frame();
    Tap(Locations()->getLocationLayer(0));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 5));
    Frame();
    // Location 0 opens at intersection 0. Locations are three intersections apart: the toll test
    // below sees location 1 open at intersection 3.
    EXPECT_EQ(Events()->getCurrentIntersection(), 0);
    EXPECT_EQ(Events()->getSelectedVehicleName(), u"medium_player_red");
    // The profile holds no last-used vehicle yet, so the name selected above is the default.
    // Starting the level is what writes it to the profile, as checked further down.
    EXPECT_TRUE(Profile::getCurrentPlayerLastUsedVehicleName().empty());

    // Only the difference is checked, because the steps up to here may have saved as well.
    const int savesBefore = SaveFlowTest::State().miSaves;
    Tap(EventButton(EventSelectScreen::E_LIST_ROADBLOCK, 0));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_LEVEL_LOAD, 5));
    for (int i = 0; i < 30; ++i)
        Frame();
    // Level names join the mode's word and the intersection index plus one: index 0 in arcade mode
    // is arcade1, and index 4 in the cases below is arcade5.
    EXPECT_EQ(Progression::getCurrentLevelName(), u"arcade1");
    EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE);
    EXPECT_EQ(Progression::getCurrentIntersectionIndex(), 0);
    EXPECT_EQ(Progression::getCurrentSession()->GetCurrentPlayerVehicle(), u"medium_player_red");
    EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), u"medium_player_red");
    EXPECT_EQ(SaveFlowTest::State().miSaves - savesBefore, 1) << "the last-used vehicle is saved once";
    EXPECT_EQ(F::getLevelStartLocation(), 6);
    EXPECT_TRUE(Progression::getCurrentSession()->getIsFirstAttempt());
}

// The view's overlays take their pictures once and draw them over menus and play alike, so those
// pictures must lie on sheets that no switch between the two lets go.
TEST_F(EventFlowTest, TheOverlaysPicturesLieOnTheSheetsThatStayLoaded)
{
    StartAtMainMenu();
    using S = ServerCommunicationComponent;
    for (const char16_t* name : {AutoSaveComponent::K_DIAMOND_IMAGE, AutoSaveComponent::K_ARROW_IMAGE,
                                 S::K_BAR_IMAGE, S::K_END_CAP_IMAGE, S::K_DIAMOND_IMAGE, S::K_DARK_IMAGE,
                                 S::K_BRIGHT_IMAGE, S::K_RING_IMAGE, TouchComponent::K_GLOW_IMAGE}) {
        // The sheet table is searched by normalised name, so the path found for the image goes
        // through the same normalising before the comparison.
        const vystl::wstring key = TextureSheetManager::NormaliseName(UIImageDictionary::maImagePaths[name]);
        int rows = 0;
        // The search does not stop at the first match: a picture may have several rows, and every
        // one of them has to be in a global group.
        for (const TextureDataFromSheet* row : TextureSheetManager::maTexturesFromSheets) {
            if (row->mName != key)
                continue;
            ++rows;
            EXPECT_TRUE(row->meGroup == TextureDataFromSheet::E_GLOBAL ||
                        row->meGroup == TextureDataFromSheet::E_GLOBALHIRES ||
                        row->meGroup == TextureDataFromSheet::E_GLOBALHIRES16BIT)
                << TestSupport::Narrow(key) << " lies on " << TestSupport::Narrow(row->mSheetName);
        }
        // A picture with no row at all would skip every check in the loop, so at least one match
        // is demanded.
        EXPECT_GE(rows, 1) << TestSupport::Narrow(key);
    }
}

TEST_F(EventFlowTest, ANewProfileShowsTheTollsAndOnlyWindrushOpensUntilFifteenStars)
{
    StartAtMainMenu();
    EnterLocationSelect();
    // Each toll is fifteen stars above the one before, so location i costs 15 * i: location 1
    // costs 15 and location 5 costs 75.
    const char16_t* const tolls[] = {u"0", u"15", u"30", u"45", u"60", u"75"};
    for (int i = 0; i < LocationSelectScreen::KI_NUM_LOCATIONS; ++i) {
        EXPECT_EQ(Locations()->getLockedCard(i).getText(), vystl::wstring(tolls[i])) << i;
        // An open location's card is expected to be detached from any parent, not merely hidden.
        // Location 0 costs nothing, so its card is the one without a parent.
        EXPECT_EQ(Locations()->getLockedCard(i).getParentFrame() != nullptr, i > 0) << i;
        // The 45 fits three intersections of three events with five stars each.
        EXPECT_EQ(Locations()->getStarsWon(i).getText(), u"0/45") << i;
    }
    // SKYWING is locked: the strip shows it, a tap does not open it but says why in a pop-up.
    F::SnapToScreen(F::E_SCREEN_LOCATION_SELECT);
    Frame();
    Frame();
    // The strip is moved by setting its position directly instead of by a drag. The scroller is
    // handed out as const, hence the cast; the frame that follows lets the screen take up the new
    // position before the tap.
    const_cast<ScrollHelper&>(Locations()->getScroller()).SetCurrentPosition(-670.0f);
    Frame();
    // With none open beforehand, the pop-up counted after the tap must come from that tap.
    ASSERT_EQ(PopUpManager::getNumPopUps(), 0);
    Tap(Locations()->getLocationLayer(1));
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_LOCATION_SELECT);
    // The refused tap must also leave the remembered location as it was.
    EXPECT_EQ(Locations()->getRememberedLocation(), 0);
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getHeading().getStringID(), StringId::TOLL);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getTitle().getStringID(), StringId::ROAD_BLOCK_IOS_01);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(), StringId::ROAD_BLOCK_IOS_03);
    // Each round presses B and then gives the pop-ups some time to go. The loop ends as soon as
    // none is left; if one outlasts twenty rounds, the assert below reports it.
    for (int i = 0; i < 20 && PopUpManager::getNumPopUps() > 0; ++i) {
        PressB();
        RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 10);
    }
    ASSERT_EQ(PopUpManager::getNumPopUps(), 0);

    // The event strip of a new profile has the three pages before SKYWING.
    EnterEventSelect(0);
    // The strip stops at the first closed toll, so three pages are counted here, against eighteen
    // once 75 stars are won in the event button test.
    EXPECT_EQ(Events()->getPageDots().getDots().size(), 3u);

    // Exactly fifteen stars open SKYWING.
    WinStars(14);
    // WinStars adds to what is already won: 14 leaves the location closed, and one more makes
    // exactly 15 and opens it. The screen is entered again after each change, before its cards are
    // read.
    EnterLocationSelect();
    EXPECT_FALSE(LocationSelectScreen::IsLocationOpen(1));
    EXPECT_NE(Locations()->getLockedCard(1).getParentFrame(), nullptr);
    WinStars(1);
    EnterLocationSelect();
    EXPECT_TRUE(LocationSelectScreen::IsLocationOpen(1));
    EXPECT_EQ(Locations()->getLockedCard(1).getParentFrame(), nullptr);
    // All fifteen stars went to the first location, so its own count and the total in the corner
    // agree.
    EXPECT_EQ(Locations()->getStarsWon(0).getText(), u"15/45");
    // The stars won of all there are, in the top-right corner.
    EXPECT_EQ(Locations()->getTotalStars().getCountText().getText(), u"15");
    EXPECT_EQ(Locations()->getTotalStars().getParentFrame(), Locations());
    EXPECT_EQ(Locations()->getTotalStars().getPosition().X, 1070.0f);
    const_cast<ScrollHelper&>(Locations()->getScroller()).SetCurrentPosition(-670.0f);
    Frame();
    Tap(Locations()->getLocationLayer(1));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_EVENT_SELECT, 5));
    // Three intersections belong to the first location, indices 0 to 2, so the second one starts
    // at 3.
    EXPECT_EQ(Events()->getCurrentIntersection(), 3);
}

// Back while a challenge is being set up tells the server the attempt is cancelled; offline the
// request fails, so the cancel waits in the profile for the next sign-in, and the flow, no longer
// logged in, returns to the main menu.
TEST_F(EventFlowTest, BackDuringAChallengeCancelsTheAttemptAndKeepsAFailedCancelInTheProfile)
{
    const std::u16string page =
        u"{\"YourTurn\": [{\"TheirId\": \"5000000001\", \"TheirName\": \"Bo\", \"EventId\": \"103\"}]}";
    ZarvoLib::Network::FerrobyReplyReader reader;
    reader.Construct(1 << 20);
    ZarvoLib::Network::FerrobyReplyContents contents;
    ASSERT_TRUE(reader.Read(ZarvoLib::Network::E_FERROBY_PAGE, page.c_str(), page.size(), contents));
    reader.Destruct();
    ASSERT_EQ(contents.maYourTurn.size(), 1u);
    // Progression is given the address of this local, so it has to live until the pointer is
    // cleared below.
    ZarvoLib::Network::Challenge challenge = contents.maYourTurn[0];

    StartAtMainMenu();
    EnterLocationSelect();
    // No cancel may be waiting at the start, or the check at the end would prove nothing.
    ASSERT_FALSE(Profile::GetCancelChallengeData()->mbIsValid);
    Progression::SetCurrentChallengeData(&challenge);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_CHALLENGE);
    PressB();
    // The result is kept and asserted later. An ASSERT here would end the test on failure before
    // the mode and the challenge pointer are put back, leaving Progression pointing at a local
    // that is gone.
    const bool left = RunToScreen(F::E_SCREEN_MAIN_MENU, 600);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    Progression::SetCurrentChallengeData(nullptr);
    ASSERT_TRUE(left);
    EXPECT_TRUE(Profile::GetCancelChallengeData()->mbIsValid);
    // The id arrives as text and must come back whole: 5000000001 is greater than 4294967295, the
    // largest 32-bit unsigned value, so any narrowing on the way would change it.
    EXPECT_EQ(Profile::GetCancelChallengeData()->miFriendCorvaId, 5000000001);
}

// One event of each list: locked it does nothing; open it starts the level of its mode. Each case
// starts a game of its own, since a started event goes on into the level load.
struct EventCase {
    EventSelectScreen::EList list;
    Progression::EGameMode mode;
    // Serves twice: as the key of the level whose state is changed, and as the name expected once
    // the level starts. It must be the level at intersection 4, so its number is 5.
    const char16_t* level;
};

// Adds the case parameter to the flow fixture, so SetUp and TearDown run around each case.
class EventButtonTest : public EventFlowTest, public testing::WithParamInterface<EventCase> { };

TEST_P(EventButtonTest, SetsItsModeAndLevelAndDoesNothingWhileLocked)
{
    const EventCase& c = GetParam();
    StartAtMainMenu();
    // Pays the highest toll, 75, so no location is closed and the strip has its full 6 * 3 = 18
    // pages.
    WinStars(75);
    EnterEventSelect(4);
    EXPECT_EQ(Events()->getPageDots().getDots().size(), 18u) << "no toll blocks";
    // Every list, leaderboards included, needs one layer per intersection; that is what lets the
    // same index find an event's button and its leaderboard.
    for (auto list :
         {EventSelectScreen::E_LIST_VOVARA, EventSelectScreen::E_LIST_ROADBLOCK,
          EventSelectScreen::E_LIST_ZIDIZUDI, EventSelectScreen::E_LIST_VOVARA_LEADERBOARD,
          EventSelectScreen::E_LIST_ROADBLOCK_LEADERBOARD, EventSelectScreen::E_LIST_ZIDIZUDI_LEADERBOARD})
        EXPECT_EQ(Events()->getList(list).size(), 18u) << list;

    // The pointer goes into the current profile's own data, so both state changes below are made
    // in place.
    PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(c.level);
    ASSERT_NE(level, nullptr) << c.list;
    level->meLevelState = PlayerLevelData::E_LEVEL_STATE_LOCKED;
    // Enters again after the lock is set, so the tap meets a card that was shown as locked.
    EnterEventSelect(4);
    Tap(EventButton(c.list, 4));
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_EVENT_SELECT) << "locked " << c.list;
    level->meLevelState = PlayerLevelData::E_LEVEL_STATE_OPEN;
    EnterEventSelect(4);
    Tap(EventButton(c.list, 4));
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_LEVEL_LOAD) << c.list;
    EXPECT_EQ(Progression::getCurrentGameMode(), c.mode);
    EXPECT_EQ(Progression::getCurrentLevelName(), vystl::wstring(c.level));
    EXPECT_EQ(Progression::getCurrentIntersectionIndex(), 4);
}

// The three play lists are covered here; the leaderboard lists open a panel instead of a level and
// have tests of their own below.
INSTANTIATE_TEST_SUITE_P(EachList, EventButtonTest,
                         testing::Values(EventCase{EventSelectScreen::E_LIST_VOVARA,
                                                   Progression::E_GAME_MODE_CLASSIC, u"classic5"},
                                         EventCase{EventSelectScreen::E_LIST_ROADBLOCK,
                                                   Progression::E_GAME_MODE_ARCADE, u"arcade5"},
                                         EventCase{EventSelectScreen::E_LIST_ZIDIZUDI,
                                                   Progression::E_GAME_MODE_ENDLESS, u"endless5"}));

TEST_F(EventFlowTest, TheCardShowsLockNameAndNewBadgeByLevelState)
{
    StartAtMainMenu();
    using Card = EventSelectIntersection;
    // Lock and name exclude each other, while the badge marks an event that is open and not yet
    // played; playing it removes the badge but keeps the name.
    const struct {
        PlayerLevelData::ELevelState state;
        bool lock, name, badge;
    } cases[] = {
        {PlayerLevelData::E_LEVEL_STATE_LOCKED, true, false, false},
        {PlayerLevelData::E_LEVEL_STATE_OPEN, false, true, true},
        {PlayerLevelData::E_LEVEL_STATE_PLAYED, false, true, false},
    };
    for (const auto& c : cases) {
        // All three events of intersection 1 get the same state, so one expected row holds for
        // each of them.
        for (const char16_t* level : {u"endless2", u"classic2", u"arcade2"}) {
            PlayerLevelData* data = Profile::GetCurrentProfilePlayerLevelData(level);
            ASSERT_NE(data, nullptr);
            data->meLevelState = c.state;
        }
        PlayerLevelData* classic = Profile::GetCurrentProfilePlayerLevelData(u"classic2");
        // The won stars are deliberately not next to each other. A card that merely counted two
        // stars and lit the first two would fail at k = 1 and k = 2. The same stars are expected
        // in all three states.
        classic->maStarsWon = {true, false, true, false, false};
        // The card's page is the one on the screen.
        EnterEventSelect(1);
        const Card& card = Events()->getCard(1);
        for (auto event : {Card::E_ZIDIZUDI, Card::E_VOVARA, Card::E_ROADBLOCK}) {
            EXPECT_EQ(card.getLock(event).getVisible(), c.lock) << c.state << " " << event;
            EXPECT_EQ(card.getLock(event).getParentFrame() == &card, c.lock) << c.state << " " << event;
            EXPECT_EQ(card.getName(event).getVisible(), c.name) << c.state << " " << event;
            EXPECT_EQ(card.getNewBadge(event).getVisible(), c.badge) << c.state << " " << event;
        }
        EXPECT_EQ(card.getLevelName(Card::E_VOVARA), u"classic2");
        EXPECT_EQ(card.getName(Card::E_ROADBLOCK).getText(), u"ZERU REZI");
        for (int k = 0; k < Card::KI_NUM_STARS; ++k)
            EXPECT_EQ(card.getStar(Card::E_VOVARA, k).getVisible(), k == 0 || k == 2) << k;
    }
}

TEST_F(EventFlowTest, TheCardTintsItsLeaderboardsCoversItsButtonsWithSheensAndGlintsItsNewBadges)
{
    StartAtMainMenu();
    using Card = EventSelectIntersection;
    using L = EventSelectScreen;
    EnterEventSelect(0);
    const Card& card = Events()->getCard(0);
    // Ties each event of the card to its button list, its leaderboard list and its colour, as
    // these come from two different enums.
    const struct {
        Card::EEvent event;
        L::EList button, board;
        Color colour;
    } rows[] = {
        {Card::E_ZIDIZUDI, L::E_LIST_ZIDIZUDI, L::E_LIST_ZIDIZUDI_LEADERBOARD, Color::getEventZidiZudi()},
        {Card::E_VOVARA, L::E_LIST_VOVARA, L::E_LIST_VOVARA_LEADERBOARD, Color::getEventVovaRa()},
        {Card::E_ROADBLOCK, L::E_LIST_ROADBLOCK, L::E_LIST_ROADBLOCK_LEADERBOARD, Color::getEventRoadBlock()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        AnimationLayer* button = EventButton(row.button, 0);
        AnimationLayer* board = EventButton(row.board, 0);
        // EventButton may give nullptr, and both layers are dereferenced below.
        ASSERT_TRUE(button && board);
        const CGt2dObjectImage& tint = card.getTint(row.event);
        // The tint hangs on the leaderboard layer and not on the play button; the two sheens are
        // split between both.
        EXPECT_EQ(tint.getParentFrame(), board);
        EXPECT_EQ(tint.getColour(), row.colour);
        EXPECT_NE(tint.getImageTexture(), nullptr);
        EXPECT_EQ(tint.getPosition().X, 12.0f);
        EXPECT_EQ(tint.getPosition().Y, 73.0f);
        EXPECT_EQ(card.getSheen(row.event).getParentFrame(), button);
        EXPECT_FLOAT_EQ(card.getSheen(row.event).getInnerSize().X, button->getInnerSize().X - 20.0f);
        EXPECT_EQ(card.getHighScoreSheen(row.event).getParentFrame(), board);
        EXPECT_FLOAT_EQ(card.getHighScoreSheen(row.event).getInnerSize().X, board->getInnerSize().X - 16.0f);
    }

    // A new profile's first intersection is open and not played: its badges glint once their
    // start delay (at most 3 seconds) has passed, and keep glinting.
    const Button& badge = card.getNewBadge(Card::E_VOVARA);
    ASSERT_TRUE(badge.getVisible());
    ASSERT_NE(badge.mpAnimationSetInstance, nullptr);
    EXPECT_TRUE(badge.mpAnimationSetInstance->IsStopped());
    // These frames together must last longer than the longest start delay. With a shorter time
    // step, a hundred might no longer be enough.
    for (int i = 0; i < 100; ++i)
        Frame();
    // The timer has to be past the delay for the next check to mean that the wait, and nothing
    // earlier, started the animation.
    EXPECT_GT(badge.mfAnimationTimer, badge.mfAnimationDelay);
    EXPECT_FALSE(badge.mpAnimationSetInstance->IsStopped());
}

// PositionText is called without an object, so a plain TEST does and no menu flow is started.
TEST(EventSelectCard, AStoredPositionReadsOneMore)
{
    EXPECT_EQ(EventSelectIntersection::PositionText(41), u"42");
    EXPECT_EQ(EventSelectIntersection::PositionText(0), u"1");
    // Stored positions count from zero, which makes 0 a real place, the first. A negative one
    // stands for no place and gives an empty text, not "0".
    EXPECT_TRUE(EventSelectIntersection::PositionText(-1).empty());
}

// Follows the panel through its states in order: sliding in, shown, sliding out, idle. B moves it
// on from the shown state, and the back button is visible in that state alone.
TEST_F(EventFlowTest, TheHighScorePanelTakesBOnlyOnceItHasSlidIn)
{
    StartAtMainMenu();
    EnterEventSelect(0);
    Tap(EventButton(EventSelectScreen::E_LIST_VOVARA_LEADERBOARD, 0));
    // No extra frame is run after the tap: state, mode and level must already be set while the
    // panel is still on its way in.
    EXPECT_EQ(Events()->getState(), EventSelectScreen::E_STATE_HIGH_SCORES_IN);
    EXPECT_TRUE(Events()->getTableVisible());
    EXPECT_EQ(Events()->getTableMode(), Progression::E_GAME_MODE_CLASSIC);
    EXPECT_EQ(Events()->getTableLevel(), u"classic1");
    EXPECT_FALSE(Events()->getHighScoreBackButton().getVisible());
    // B while it slides in does nothing.
    PressB();
    EXPECT_EQ(Events()->getState(), EventSelectScreen::E_STATE_HIGH_SCORES_IN);
    ASSERT_TRUE(RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_HIGH_SCORES; }, 30));
    EXPECT_TRUE(Events()->getHighScoreBackButton().getVisible());
    // The page's NEW badges are hidden under the open panel: its back arrow stands where the
    // first one is.
    const EventSelectIntersection& card = Events()->getCard(0);
    // The card reference is kept until the end of the test, where the same badges have to be
    // visible again.
    for (int event = 0; event < EventSelectIntersection::KI_NUM_EVENTS; ++event)
        EXPECT_FALSE(card.getNewBadge(static_cast<EventSelectIntersection::EEvent>(event)).getVisible())
            << event;
    EXPECT_FLOAT_EQ(Events()->getOverlayAlpha(), 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Events()->getTablePosition().Y, EventSelectScreen::KF_TABLE_Y);
    // B while shown slides it out; the strip is idle again 0.6 s later.
    PressB();
    EXPECT_EQ(Events()->getState(), EventSelectScreen::E_STATE_HIGH_SCORES_OUT);
    EXPECT_FALSE(Events()->getHighScoreBackButton().getVisible());
    ASSERT_TRUE(RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_IDLE; }, 30));
    EXPECT_FALSE(Events()->getTableVisible());
    // B was used up by the panel: it closed the table and did not also leave the event screen.
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_EVENT_SELECT);
    // A new profile's first intersection: its three events are open, and their badges are back.
    for (int event = 0; event < EventSelectIntersection::KI_NUM_EVENTS; ++event)
        EXPECT_TRUE(card.getNewBadge(static_cast<EventSelectIntersection::EEvent>(event)).getVisible())
            << event;
}

} // namespace

namespace {

// The panel shows the event's local table in the event's colours, its rows following the slide;
// a locked event's leaderboard opens like any other, on its own (empty) table.
TEST_F(EventFlowTest, TheHighScorePanelShowsTheEventsTableAndSlidesItWithThePanel)
{
    StartAtMainMenu();
    // A reference into the profile's own table, filled before the panel opens and reads it.
    HighScoreList& list = Profile::maHighScoreTables[u"classic1"];
    list.Reset();
    list.AddScoreDirectlyToList(u"rival", 9000, 0, 3);
    // Uses the profile's current name, which is what lets the table mark this row as the player's.
    // With 5000 against 9000 it comes second, at entry 1.
    list.AddScoreDirectlyToList(Profile::GetCurrentPlayerName(), 5000, 0, 2);
    // Fills up the list behind the two real scores. Entry 2 is expected to be hidden below, so a
    // padded row must not show as a score.
    list.PadOutScores();
    EnterEventSelect(0);
    // The same table object is watched for the whole test: it serves the classic event first and
    // the arcade event of the next intersection afterwards.
    const IOSHighScoreTable& table = Events()->getHighScoreTable();
    EXPECT_FALSE(table.getVisible());
    Tap(EventButton(EventSelectScreen::E_LIST_VOVARA_LEADERBOARD, 0));
    EXPECT_TRUE(table.getVisible());
    EXPECT_EQ(table.getTitle().getText(), vystl::wstring(u"VOVA RA"));
    EXPECT_EQ(table.getLevelName(), vystl::wstring(u"classic1"));
    EXPECT_TRUE(table.getEntry(0).getVisible());
    EXPECT_FALSE(table.getEntry(0).getIsPlayer());
    EXPECT_TRUE(table.getEntry(1).getIsPlayer());
    EXPECT_FALSE(table.getEntry(2).getVisible());
    EXPECT_EQ(table.getParentFrame(), Events());
    Frame();
    EXPECT_FLOAT_EQ(table.getPosition().Y, Events()->getTablePosition().Y);
    // Y grows downwards, so a value above the resting one means that the table is still below its
    // place and rising.
    EXPECT_GT(table.getPosition().Y, EventSelectScreen::KF_TABLE_Y) << "still sliding in";
    ASSERT_TRUE(RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_HIGH_SCORES; }, 30));
    Frame();
    EXPECT_FLOAT_EQ(table.getPosition().Y, EventSelectScreen::KF_TABLE_Y);
    PressB();
    ASSERT_TRUE(RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_IDLE; }, 30));
    EXPECT_FALSE(table.getVisible());

    // The second junction's arcade event is locked for a new player.
    Events()->setCurrentIntersection(1);
    // The intersection is changed without entering the screen again, so the tap waits until the
    // strip reports idle.
    ASSERT_TRUE(RunUntil([] { return Events()->getState() == EventSelectScreen::E_STATE_IDLE; }, 30));
    Tap(EventButton(EventSelectScreen::E_LIST_ROADBLOCK_LEADERBOARD, 1));
    EXPECT_TRUE(table.getVisible());
    EXPECT_EQ(table.getTitle().getText(), vystl::wstring(u"ZERU REZI"));
    EXPECT_EQ(table.getLevelName(), vystl::wstring(u"arcade2"));
    // Besides the empty message, this shows that the two rows of the classic table do not linger
    // when the same object opens for another event.
    EXPECT_FALSE(table.getEntry(0).getVisible());
    EXPECT_TRUE(table.getEmptyMessage().getVisible());
}

} // namespace
