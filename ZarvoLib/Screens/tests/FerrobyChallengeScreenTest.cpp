// The challenge screen in the headless game: the lists come behind the connecting panel, which
// stays two seconds however fast the reply; the first page shown follows the lists; the first visit
// records the rivals and a later one sends arrived results to the results screen; "forfeit" acts
// only on the your-turn page, and the line touched to open the history is released when the pop-up
// takes the touches; while a start request waits only the back button leaves, and the
// start is still waited for when the screen is entered again; and a lost connection goes to the
// main menu.
#include "FerrobyFlowFixture.h"

#include <string>

#include "ZarvoLibProfile/Progression.h"
#include "ChallengeCompleteScreen.h"
#include "ChallengeHistoryPopUp.h"
#include "ChallengeScreen.h"

namespace {

using namespace FerrobyFlowTest;
using Challenge = ZarvoLib::ChallengeScreen;

constexpr const char16_t* K_PAGE = u"GetIOSChallenges";

// One list of the page reply: a line per rival id, each with that total played.
std::string List(const char* name, std::initializer_list<int> rivals, int played)
{
    std::string list = "\"";
    list += name;
    list += "\": [";
    for (int rival : rivals) {
        if (list.back() != '[')
            list += ", ";
        list += "{\"TheirId\": \"";
        list += std::to_string(rival);
        list += "\", \"TotalPlayed\": \"";
        list += std::to_string(played);
        list += "\", \"EventId\": \"101\", \"NewScore\": \"1000\"}";
    }
    list += "]";
    return list;
}

// The reply of the three lists, each line of a list with the list's total played.
std::u16string Reply(std::initializer_list<int> yourTurn, int yourPlayed,
                     std::initializer_list<int> theirTurn, int theirPlayed, std::initializer_list<int> starts,
                     int startsPlayed)
{
    std::string text = "{";
    text += List("YourTurn", yourTurn, yourPlayed);
    text += ", ";
    text += List("TheirTurn", theirTurn, theirPlayed);
    text += ", ";
    text += List("Starts", starts, startsPlayed);
    text += "}";
    return std::u16string(text.begin(), text.end());
}

std::u16string Page(std::initializer_list<int> yourTurn, std::initializer_list<int> theirTurn,
                    std::initializer_list<int> starts, int played = 1)
{
    return Reply(yourTurn, played, theirTurn, played, starts, played);
}

class ChallengeScreenTest : public FerrobyFlowFixture {
protected:
    static Challenge* Challenges() { return static_cast<Challenge*>(F::mChallengeScreen); }
    static float W() { return static_cast<float>(View::getIOSWidth()); }
    // Enters the screen, answers its page with the reply and runs until the lists take input.
    void EnterWith(const std::u16string& reply)
    {
        const int before = QueryIndex(K_PAGE);
        ASSERT_TRUE(SnapTo(F::E_SCREEN_CHALLENGE_SCREEN));
        ASSERT_TRUE(RunUntil([this, before] { return QueryIndex(K_PAGE) > before; }, 10));
        Answer(K_PAGE, reply);
        ASSERT_TRUE(RunUntil([] { return Challenges()->getState() == Challenge::E_STATE_BROWSING; }, 200));
        // The back button shows from the next frame.
        Frame();
    }
    // A finger going down at the point and held there (one frame), and lifted there (a tap).
    void FingerDown(Microsoft::Xna::Framework::Vector2 point)
    {
        InputManager::mTouchInputState.AddTouchDownPoints({point});
        InputManager::mTouchInputState.AddHoldPoint(point);
        Frame();
        InputManager::mTouchInputState.AddTouchDownPoints({});
    }
    void FingerUp(Microsoft::Xna::Framework::Vector2 point)
    {
        InputManager::mTouchInputState.AddTouchPoints({point});
        InputManager::mTouchInputState.AddTouchesEndedPoint(point);
        InputManager::mTouchInputState.AddHoldPoint(Microsoft::Xna::Framework::Vector2(-1.0f, -1.0f));
        Frame();
        InputManager::mTouchInputState.AddTouchPoints({});
        Frame();
    }
};

TEST_F(ChallengeScreenTest, TheFirstPageShownFollowsTheLists)
{
    const struct {
        const char* what;
        std::u16string reply;
        int tab;
        float position;
    } cases[] = {
        {"all lists empty: their turn", Page({}, {}, {}), Challenge::E_TAB_THEIR_TURN, -W()},
        {"nobody to challenge yet: their turn", Page({}, {8}, {}), Challenge::E_TAB_THEIR_TURN, -W()},
        {"friends to challenge only: starts", Page({}, {}, {9}), Challenge::E_TAB_STARTS, -2.0f * W()},
        {"a your-turn line wins", Page({7}, {8}, {9}), Challenge::E_TAB_YOUR_TURN, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartSignedIn();
        EnterWith(c.reply);
        EXPECT_EQ(Challenges()->getCurrentTab(), c.tab);
        EXPECT_FLOAT_EQ(Challenges()->getScroller().GetCurrentPosition(), c.position);
        EXPECT_EQ(Challenges()->getTabMenu().getCurrentHighlightIndex(), c.tab - Challenge::E_TAB_YOUR_TURN);
        EXPECT_TRUE(Challenges()->getTabMenu().getVisible());
        EXPECT_TRUE(Challenges()->getBackButton().getVisible());
    }
}

TEST_F(ChallengeScreenTest, TheConnectingPanelStaysTwoSecondsEvenForAQuickReply)
{
    StartSignedIn();
    ASSERT_TRUE(SnapTo(F::E_SCREEN_CHALLENGE_SCREEN));
    EXPECT_EQ(Challenges()->getState(), Challenge::E_STATE_LOADING);
    EXPECT_FALSE(Challenges()->getBackButton().getVisible());
    ExpectConnectingPanel(Challenges()->getConnectingPanel());
    RunSeconds(0.3f);
    Answer(K_PAGE, Page({7}, {}, {}));
    RunSeconds(1.5f);
    EXPECT_EQ(Challenges()->getState(), Challenge::E_STATE_LOADING) << "still waiting at 1.8 s";
    EXPECT_FALSE(Challenges()->getTabMenu().getVisible());
    RunSeconds(0.3f);
    EXPECT_NE(Challenges()->getState(), Challenge::E_STATE_LOADING) << "past 2 s";
    EXPECT_TRUE(Challenges()->getTabMenu().getVisible());
}

TEST_F(ChallengeScreenTest, SilentServersEndInTheMainMenu)
{
    StartSignedIn();
    ASSERT_TRUE(SnapTo(F::E_SCREEN_CHALLENGE_SCREEN));
    ASSERT_TRUE(RunUntil([this] { return QueryIndex(K_PAGE) >= 0; }, 10));
    // The servers never answer: the platform ends the query as failed, which drops the login to
    // the web components.
    Answer(K_PAGE, u"", 1);
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 30));
}

TEST_F(ChallengeScreenTest, PadBAndTheTabsMoveOnlyWhileNoStartRequestWaitsButBackAlwaysLeaves)
{
    // "play" sends the compete request on the your-turn page and the start request on the starts
    // page; either waits for its answer.
    const struct {
        int tab;
        const char16_t* query;
    } cases[] = {
        {Challenge::E_TAB_YOUR_TURN, u"&action=CompeteWithRival"},
        {Challenge::E_TAB_STARTS, u"&action=StartChallenge"},
    };
    StartSignedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        EnterWith(Page({7}, {8}, {9}));
        ASSERT_EQ(Challenges()->getCurrentTab(), Challenge::E_TAB_YOUR_TURN);
        // The tabs pick a page at once.
        Tap(Challenges()->getTabMenu().getTab(2));
        Frame();
        EXPECT_EQ(Challenges()->getCurrentTab(), Challenge::E_TAB_STARTS);
        Tap(Challenges()->getTabMenu().getTab(c.tab - Challenge::E_TAB_YOUR_TURN));
        Frame();
        ASSERT_EQ(Challenges()->getCurrentTab(), c.tab);

        Challenge::OnHistoryPopUpFinished(u"play", Challenges());
        Frame();
        ASSERT_GE(QueryIndex(c.query), 0) << "the request went out";
        ASSERT_FALSE(c.tab == Challenge::E_TAB_STARTS ? Challenges()->getStarts().IsInputAllowed()
                                                      : Challenges()->getYourTurns().IsInputAllowed());
        PressB();
        Frame();
        EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CHALLENGE_SCREEN) << "pad B is ignored";
        Tap(Challenges()->getTabMenu().getTab(1));
        Frame();
        EXPECT_EQ(Challenges()->getCurrentTab(), c.tab) << "the tabs are ignored";
        Tap(&Challenges()->getBackButton());
        EXPECT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5)) << "back still leaves";
        // The request left behind ends; the next page can go out.
        mWeb.results[mWeb.ids.back()] = 0;
        mWeb.reply = u"{}";
    }

    // Without a waiting request pad B leaves too.
    EnterWith(Page({7}, {8}, {9}));
    PressB();
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));
}

TEST_F(ChallengeScreenTest, AStartStillOutWhenTheScreenIsEnteredAgainIsWaitedFor)
{
    // The start goes out on the starts page and the player leaves before the server answers.
    StartSignedIn();
    EnterWith(Page({7}, {8}, {9}));
    Tap(Challenges()->getTabMenu().getTab(2));
    Frame();
    ASSERT_EQ(Challenges()->getCurrentTab(), Challenge::E_TAB_STARTS);
    Challenge::OnHistoryPopUpFinished(u"play", Challenges());
    Frame();
    const int start = QueryIndex(u"&action=StartChallenge");
    ASSERT_GE(start, 0);
    Tap(&Challenges()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));

    // Back on the screen: its page waits behind the start, whose answer comes now (the server
    // agreed); then the page is answered.
    const int before = QueryIndex(K_PAGE);
    ASSERT_TRUE(SnapTo(F::E_SCREEN_CHALLENGE_SCREEN));
    mWeb.results[mWeb.ids[static_cast<size_t>(start)]] = 0;
    mWeb.reply = u"{\"Succeeded\": true}";
    ASSERT_TRUE(RunUntil([before, this] { return QueryIndex(K_PAGE) > before; }, 10));
    Answer(K_PAGE, Page({7}, {8}, {9}));
    ASSERT_TRUE(RunUntil([] { return Challenges()->getState() == Challenge::E_STATE_BROWSING; }, 200));
    Frame();
    // The starts page kept the start and its answer: the player goes on to pick the level, as if
    // the screen had never been left.
    Tap(Challenges()->getTabMenu().getTab(2));
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_LOCATION_SELECT, 5));
}

TEST_F(ChallengeScreenTest, AnEntryOpensTheHistoryAndForfeitActsOnlyOnTheYourTurnPage)
{
    StartSignedIn();
    EnterWith(Page({7}, {8}, {9}));
    // Touching the your-turn line opens the history with play and forfeit.
    const BaseMenuEntry* line = Challenges()->getYourTurns().getMenu().GetEntryAt(0);
    ASSERT_NE(line, nullptr);
    Tap(line);
    ASSERT_TRUE(RunUntil([this] { return QueryIndex(u"GetHistory") >= 0; }, 30));
    EXPECT_NE(mWeb.queries[static_cast<size_t>(QueryIndex(u"GetHistory"))].find(u"&corvaid=7"),
              std::u16string::npos);
    Answer(u"GetHistory", u"{\"TheirId\": 7, \"TheirName\": \"Rival7\", \"Played\": \"3\", "
                          u"\"You\": {\"Won\": \"2\", \"Best\": \"1\", \"Current\": \"1\"}, "
                          u"\"Them\": {\"Won\": \"1\", \"Best\": \"1\", \"Current\": \"0\"}}");
    auto history = [] { return dynamic_cast<ChallengeHistoryPopUp*>(PopUpManager::getPopUp(0)); };
    ASSERT_TRUE(RunUntil([&history] { return history() != nullptr && history()->getStatsShown(); }, 60));
    EXPECT_TRUE(history()->getChallengeBody().mPlayButton.getVisible());
    EXPECT_TRUE(history()->getChallengeBody().mForfeitButton.getVisible());
    // Its back item (pad B) closes it and does nothing more.
    PressB();
    ASSERT_TRUE(RunUntil([] { return !PopUpManager::getPopUpActive(); }, 60));
    RunSeconds(0.2f);
    EXPECT_FALSE(PopUpManager::getPopUpActive());

    for (int tab : {Challenge::E_TAB_THEIR_TURN, Challenge::E_TAB_STARTS}) {
        SCOPED_TRACE(tab);
        Tap(Challenges()->getTabMenu().getTab(tab - Challenge::E_TAB_YOUR_TURN));
        Frame();
        ASSERT_EQ(Challenges()->getCurrentTab(), tab);
        Challenge::OnHistoryPopUpFinished(u"forfeit", Challenges());
        RunSeconds(0.2f);
        EXPECT_FALSE(PopUpManager::getPopUpActive()) << "forfeit does nothing here";
    }

    Tap(Challenges()->getTabMenu().getTab(0));
    Frame();
    Challenge::OnHistoryPopUpFinished(u"forfeit", Challenges());
    ASSERT_NE(WaitForPopUp(), nullptr) << "the your-turn page asks to confirm";
    Choose(u"yes");
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CHALLENGE_COMPLETE, 5));
    EXPECT_EQ(F::mChallengeCompleteScreen->getResultsType(), ChallengeCompleteScreen::E_RESULTS_FORFEIT);
    ASSERT_NE(Progression::getCurrentChallengeData(), nullptr);
    EXPECT_EQ(Progression::getCurrentChallengeData()->getTheirId(), 7);
}

// The line touched to open the history is drawn pressed only while that touch holds it: the
// pop-up takes the touches from then on, and a finger that went down on the line's place while the
// pop-up was up (behind its buttons) and is still held when it has gone draws no line pressed.
TEST_F(ChallengeScreenTest, ALineTouchedToOpenTheHistoryIsReleasedWhenThePopUpTakesTheTouches)
{
    StartSignedIn();
    EnterWith(Page({7}, {8}, {9}));
    const BaseMenuEntry* line = Challenges()->getYourTurns().getMenu().GetEntryAt(0);
    ASSERT_NE(line, nullptr);
    auto pressed = [line] {
        return line->getWorldSpace().mBoundingBoxSize.X < line->getHitSpace().mBoundingBoxSize.X;
    };
    const Microsoft::Xna::Framework::Vector2 point = Centre(line);
    FingerDown(point);
    Frame();
    EXPECT_TRUE(pressed()) << "a held line is drawn pressed";
    FingerUp(point);
    ASSERT_TRUE(RunUntil([this] { return QueryIndex(u"GetHistory") >= 0; }, 30));
    Answer(u"GetHistory", u"{\"TheirId\": 7, \"TheirName\": \"Rival7\", \"Played\": \"3\", "
                          u"\"You\": {\"Won\": \"2\", \"Best\": \"1\", \"Current\": \"1\"}, "
                          u"\"Them\": {\"Won\": \"1\", \"Best\": \"1\", \"Current\": \"0\"}}");
    auto history = [] { return dynamic_cast<ChallengeHistoryPopUp*>(PopUpManager::getPopUp(0)); };
    ASSERT_TRUE(RunUntil([&history] { return history() != nullptr && history()->getStatsShown(); }, 60));
    const ChallengePopUpBody& body = history()->getChallengeBody();
    const Microsoft::Xna::Framework::Vector2 again(point.X + 5.0f, point.Y);
    for (const CGt2dFrame* button : {static_cast<const CGt2dFrame*>(&body.mBackButton),
                                     static_cast<const CGt2dFrame*>(&body.mForfeitButton),
                                     static_cast<const CGt2dFrame*>(&body.mPlayButton)})
        ASSERT_FALSE(button->IsPointInsideBounds(again)) << "the touch misses the pop-up's buttons";
    FingerDown(again);
    PressB();
    ASSERT_TRUE(RunUntil([] { return !PopUpManager::getPopUpActive(); }, 60));
    Frame();
    EXPECT_FALSE(pressed()) << "a touch the pop-up had presses no line once it has gone";
}

TEST_F(ChallengeScreenTest, TheFirstVisitRecordsTheRivalsAndALaterVisitSendsArrivedResults)
{
    StartSignedIn();
    ASSERT_FALSE(Profile::GetHasPlayerEnteredChallengeScreen());
    EnterWith(Page({7}, {8}, {9}, 3));
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CHALLENGE_SCREEN) << "no results on the first visit";
    EXPECT_TRUE(Profile::GetHasPlayerEnteredChallengeScreen());
    const vystl::vector<ChallengeHistoryData> rows = Profile::GetChallengeHistoryList();
    ASSERT_EQ(rows.size(), 3u);
    for (const ChallengeHistoryData& row : rows)
        EXPECT_EQ(row.miTotalPlayed, 3);

    // Nothing new: the lists stay.
    Tap(&Challenges()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));
    EnterWith(Page({7}, {8}, {9}, 3));
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CHALLENGE_SCREEN);

    // Rival 8 has played one more since: its result goes to the results screen.
    Tap(&Challenges()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));
    const int before = QueryIndex(K_PAGE);
    ASSERT_TRUE(SnapTo(F::E_SCREEN_CHALLENGE_SCREEN));
    ASSERT_TRUE(RunUntil([this, before] { return QueryIndex(K_PAGE) > before; }, 10));
    Answer(K_PAGE, Reply({7}, 3, {8}, 4, {9}, 3));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_CHALLENGE_COMPLETE, 200));
    EXPECT_EQ(F::mChallengeCompleteScreen->getResultsType(), ChallengeCompleteScreen::E_RESULTS_RIVALS);
    // The one arrived result is the line shown.
    EXPECT_EQ(F::mChallengeCompleteScreen->getArrivedResultsLeft(), 0u);
    EXPECT_EQ(F::mChallengeCompleteScreen->getRecord().miRivalId, 8);
}

TEST_F(ChallengeScreenTest, ALostConnectionGoesToTheMainMenu)
{
    StartSignedIn();
    EnterWith(Page({7}, {}, {}));
    State::mHasDisconnectedDelegate = [] { return true; };
    Frame();
    State::mHasDisconnectedDelegate = nullptr;
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 5));
}

TEST_F(ChallengeScreenTest, TheFirstVisitAsksForTheListsOnlyOnceTheTutorialCloses)
{
    StartSignedIn(false);
    const int saves = SaveFlowTest::State().miSaves;
    ASSERT_TRUE(SnapTo(F::E_SCREEN_CHALLENGE_SCREEN));
    ASSERT_NE(WaitForPopUp(), nullptr);
    EXPECT_EQ(Challenges()->getState(), Challenge::E_STATE_TUTORIAL);
    EXPECT_LT(QueryIndex(K_PAGE), 0);
    EXPECT_TRUE(Profile::GetHasSeenFerrobyTutorial(Challenge::KI_TUTORIAL_PAGE));
    EXPECT_GT(SaveFlowTest::State().miSaves, saves);
    Choose(u"continue");
    EXPECT_EQ(Challenges()->getState(), Challenge::E_STATE_LOADING);
    ASSERT_TRUE(RunUntil([this] { return QueryIndex(K_PAGE) >= 0; }, 10));
}

} // namespace
