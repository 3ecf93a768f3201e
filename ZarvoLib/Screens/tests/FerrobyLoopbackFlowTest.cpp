// The Ferroby screens in the headless game over the platform network layer, signed in by itself to
// the project's online test server and its web-components test server on loopback, driven by
// touches only: from the main menu to the hub and the challenge screen across its three pages and
// back; to the friend suggestions, adding one; and to the score stories, the high-score table and
// a story started at the vehicle select, whose telemetry the telemetry server the online server
// names receives. Every frame runs the platform's two steps before the game's; game time moves by
// the stepped clock alone, and waits for the servers are bounded in real time only as a safety net.
// The game draws for real, and each screen the journeys pass (the hub, the challenge screen on each
// of its pages, the suggestions, the stories, the high-score table and the vehicle select) is
// compared with a golden image once it has rested.
#include "FerrobyFlowFixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FlowFrames.h"
#include "OnlinePlatform.h"
#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ChallengeScreen.h"
#include "FerrobyRecommendsMenuEntry.h"
#include "FerrobyScreen.h"
#include "FriendsRecommendationsScreen.h"
#include "RecommendsScreen.h"

namespace {

using namespace FerrobyFlowTest;
using Hub = ZarvoLib::FerrobyScreen;
using Challenge = ZarvoLib::ChallengeScreen;
using Friends = ZarvoLib::FriendsRecommendationsScreen;
using Stories = ZarvoLib::RecommendsScreen;
using Microsoft::Xna::Framework::Vector2;

class FerrobyLoopbackFlowTest : public FerrobyFlowFixture {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mFrames.Prepare(mRoot.Path(), &error)) << error;
        miViewWidth = SpriteTest::K_WIDTH;
        miViewHeight = SpriteTest::K_HEIGHT;
        mpViewDevice = ZarvoHarness::ZarvoHarness::mGraphicsDevice;
        FerrobyFlowFixture::SetUp();
        mFrames.BindDrawing();
        ASSERT_TRUE(mPlatform.Start()) << mPlatform.Errors();
        // The sign-in, the web requests and the telemetry go to the platform; the first-party
        // friends list and pictures stay the fixture's.
        CSNetworkTest::OnlinePlatform::BindGameDelegates();
        mBeforeFrame = [this] { mPlatform.Step(); };
    }
    void TearDown() override
    {
        FerrobyFlowFixture::TearDown();
        CSNetworkTest::OnlinePlatform::UnbindGameDelegates();
        mBeforeFrame = nullptr;
        mPlatform.Stop();
        mFrames.Release();
    }
    void DrawFrame() override { mFrames.Draw(*mpView, &mClock); }

    static Hub* TheHub() { return static_cast<Hub*>(F::mFerrobyScreen); }
    static Challenge* Challenges() { return static_cast<Challenge*>(F::mChallengeScreen); }
    static Friends* FriendsScreen() { return static_cast<Friends*>(F::mFriendsRecommendationsScreen); }
    static Stories* StoriesScreen() { return static_cast<Stories*>(F::mRecommendsScreen); }

    std::size_t Logged(const std::string& text) { return mPlatform.CountServerLines(text); }
    // The screen as the player sees it once it has rested a second, compared with its golden. The
    // waits on the servers take as many frames as the replies need.
    void ExpectScreenMatches(const char* golden)
    {
        // What pulses beats with the total game time, which those waits leave different from run to
        // run: it moves on to the next whole minute first (each frame still a thirtieth).
        const int64_t minute = 60 * System::TimeSpan::TicksPerSecond;
        mClock.setTotalGameTime(
            System::TimeSpan((mClock.getTotalGameTime().getTicks() / minute + 1) * minute));
        RunSeconds(1.0f);
        mFrames.ExpectGolden(golden);
    }

    // A new game at the main menu of a player signed in to the device's online service: the game
    // signs in to the servers by itself (and syncs the new profile), then the main menu's page of
    // numbers comes in; every tutorial is marked seen.
    void StartSignedInToTheServers()
    {
        SaveFlowTest::State().mbSignedInOnline = true;
        StartAtMainMenu();
        ASSERT_TRUE(Served([this] {
            return View::mNetworkManager->HasEverSignedInThisBoot() &&
                   Logged("&action=GetIOSFerrobyNumbers\n") == 1 &&
                   View::mNetworkManager->GetNetworkViewModelManager()->getPendingRequestCount() == 0;
        })) << mPlatform.OnlineLog()
            << mPlatform.mServer.output();
        ASSERT_TRUE(View::mNetworkManager->GetNetworkManagerState()->IsLoggedInToServers());
        EXPECT_EQ(mPlatform.CountOnlineLines("\"event\": \"user added\""), 1u) << "signed in once";
        for (int page = 0; page < 4; ++page)
            Profile::SetHasSeenFerrobyTutorial(page);
    }
    // Signed in at the main menu; its FERROBY button leads to the hub.
    void StartAtTheHub()
    {
        StartSignedInToTheServers();
        Tap(LayerOf(Menu(), MainMenuScreen::K_FERROBY_LAYER));
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 10));
    }
    // Taps the hub's button and runs until its screen rests.
    void FromTheHub(const Button& button, int state)
    {
        Tap(&button);
        ASSERT_TRUE(RunToScreen(state, 10)) << state;
    }
    // The suggestions the view-model manager holds, in list order.
    static std::vector<std::u16string> Listed()
    {
        std::vector<std::u16string> names;
        for (const ZarvoLib::Network::FriendRecommendation* record :
             View::mNetworkManager->GetNetworkViewModelManager()->getFriendRecommendationList()) {
            const vystl::wstring name = record->getFriendToAdd();
            names.emplace_back(name.data(), name.size());
        }
        return names;
    }

    // The telemetry packets the telemetry server received that hold the text.
    std::vector<std::string> Received(const std::string& text)
    {
        std::vector<std::string> packets;
        for (const std::string& packet : mPlatform.TelemetryReceived())
            if (packet.find(text) != std::string::npos)
                packets.push_back(packet);
        return packets;
    }

    CSNetworkTest::OnlinePlatform mPlatform;
    FlowFramesTest::FlowFrames mFrames;
};

// The server's lists: one your-turn rival, one their-turn rival, four to challenge. The lists come
// in your-turn first; the tabs show each page; back leaves for the hub and the hub's back for the
// main menu.
TEST_F(FerrobyLoopbackFlowTest, MainMenuHubChallengeScreenAcrossItsThreePagesAndBack)
{
    StartAtTheHub();
    ExpectScreenMatches("ferroby_loopback_hub.png");
    FromTheHub(TheHub()->getChallengesButton(), F::E_SCREEN_CHALLENGE_SCREEN);
    ASSERT_TRUE(Served([] { return Challenges()->getState() == Challenge::E_STATE_BROWSING; }))
        << mPlatform.mServer.output();
    // The back button shows from the next frame.
    Frame();
    EXPECT_EQ(Logged("&getComponent=page_request_interface&action=GetIOSChallenges"), 1u);
    EXPECT_EQ(Challenges()->getYourTurns().getMenu().getNumEntries(), 1);
    EXPECT_EQ(Challenges()->getTheirTurns().getMenu().getNumEntries(), 1);
    EXPECT_EQ(Challenges()->getStarts().getMenu().getNumEntries(), 4);
    ASSERT_EQ(Challenges()->getCurrentTab(), Challenge::E_TAB_YOUR_TURN);
    ExpectScreenMatches("ferroby_loopback_challenge_your_turn.png");

    const float width = static_cast<float>(View::getIOSWidth());
    for (int tab : {Challenge::E_TAB_THEIR_TURN, Challenge::E_TAB_STARTS, Challenge::E_TAB_YOUR_TURN}) {
        SCOPED_TRACE(tab);
        const int index = tab - Challenge::E_TAB_YOUR_TURN;
        Tap(Challenges()->getTabMenu().getTab(index));
        Frame();
        EXPECT_EQ(Challenges()->getCurrentTab(), tab);
        EXPECT_EQ(Challenges()->getTabMenu().getCurrentHighlightIndex(), index);
        // The page scrolls into view.
        EXPECT_TRUE(RunUntil(
            [&] {
                return Challenges()->getScroller().GetCurrentPosition() == -width * static_cast<float>(index);
            },
            60));
        if (tab == Challenge::E_TAB_THEIR_TURN)
            ExpectScreenMatches("ferroby_loopback_challenge_their_turn.png");
        else if (tab == Challenge::E_TAB_STARTS)
            ExpectScreenMatches("ferroby_loopback_challenge_starts.png");
    }
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CHALLENGE_SCREEN);

    Tap(&Challenges()->getBackButton());
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 10));
    Tap(&TheHub()->getBackButton());
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 10));
    EXPECT_EQ(Logged("&getComponent=page_request_interface&action=GetIOSChallenges"), 1u)
        << "the lists are asked for once a visit";
}

// The server suggests two players; "yes" to the first sends the platform's friend request and then
// asks the server to drop that player, whose reply is the list without them.
TEST_F(FerrobyLoopbackFlowTest, HubFriendSuggestionsAddAPlayer)
{
    StartAtTheHub();
    FromTheHub(TheHub()->getMakeFriendsButton(), F::E_SCREEN_FRIENDS_RECOMMENDATIONS);
    ASSERT_TRUE(Served([] { return FriendsScreen()->getListPhase() == Friends::E_LIST_SHOWN; }))
        << mPlatform.mServer.output();
    Frame();
    EXPECT_EQ(Logged("&getComponent=page_request_interface&action=GetIOSFriendRecommendations"), 1u);
    ASSERT_EQ(Listed(), (std::vector<std::u16string>{u"Tailgater", u"Rustbucket"}))
        << mPlatform.mServer.output();
    ASSERT_EQ(FriendsScreen()->getMenu().getNumEntries(), 2);
    ExpectScreenMatches("ferroby_loopback_friend_recommendations.png");

    Tap(FriendsScreen()->getMenu().GetEntryAt(0));
    ASSERT_NE(WaitForPopUp(), nullptr);
    Choose(u"yes");
    EXPECT_EQ(mWeb.friendsAdded, (std::vector<std::u16string>{u"Tailgater"}));
    ASSERT_TRUE(Served([] {
        return FriendsScreen()->getListPhase() == Friends::E_LIST_SHOWN && Listed().size() == 1;
    })) << mPlatform.mServer.output();
    Frame();
    EXPECT_EQ(
        Logged("&getComponent=friend_recommends&action=Ignore&refresh=true&ignoreGamertag=Tailgater&rec1="
               "Rustbucket\n"),
        1u)
        << mPlatform.mServer.output();
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Rustbucket"}));
    EXPECT_EQ(FriendsScreen()->getMenu().getNumEntries(), 1);
    EXPECT_FALSE(FriendsScreen()->getEmptyText().getVisible());

    ASSERT_TRUE(FriendsScreen()->getBackButton().getVisible());
    Tap(&FriendsScreen()->getBackButton());
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 10));
}

// The server's two stories are about the first event a new profile has open: the high-score button
// of the first brings its table in and out, and touching the story itself starts its event at the
// vehicle select from start location 3, with the launch telemetry (event 14) naming the event, the
// story's player and that player's score.
TEST_F(FerrobyLoopbackFlowTest, HubScoreStoriesHighScoreTableAndARecommendedEvent)
{
    StartAtTheHub();
    FromTheHub(TheHub()->getRecommendsButton(), F::E_SCREEN_RECOMMENDS);
    ASSERT_TRUE(Served([] { return StoriesScreen()->getListPhase() == Stories::E_LIST_SHOWN; }))
        << mPlatform.mServer.output();
    Frame();
    EXPECT_EQ(Logged("&getComponent=page_request_interface&action=GetIOSRecommendations"), 1u);
    ASSERT_EQ(StoriesScreen()->getMenu().getNumEntries(), 2);
    const ZarvoLib::Network::IViewModelProfile* profile =
        ZarvoLib::Network::NetworkViewModelManager::GetProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->IsLevelOpened(101)) << "the stories' event is open on a new profile";
    ExpectScreenMatches("ferroby_loopback_score_recommendations.png");

    const auto* entry =
        dynamic_cast<const FerrobyRecommendsMenuEntry*>(StoriesScreen()->getMenu().GetEntryAt(0));
    ASSERT_NE(entry, nullptr);
    Tap(&entry->getHighScoreButton());
    EXPECT_EQ(StoriesScreen()->getPhase(), Stories::E_PHASE_TABLE_IN);
    EXPECT_TRUE(StoriesScreen()->getTable().getVisible());
    const vystl::wstring levelName = StoriesScreen()->getTable().getLevelName();
    EXPECT_FALSE(levelName.empty());
    ASSERT_TRUE(RunUntil([] { return StoriesScreen()->getPhase() == Stories::E_PHASE_TABLE_SHOWN; }, 30));
    ExpectScreenMatches("ferroby_loopback_high_score_table.png");
    ASSERT_TRUE(StoriesScreen()->getTableBackButton().getVisible());
    Tap(&StoriesScreen()->getTableBackButton());
    ASSERT_TRUE(RunUntil([] { return StoriesScreen()->getPhase() == Stories::E_PHASE_IDLE; }, 30));
    EXPECT_FALSE(StoriesScreen()->getTable().getVisible());

    // The story's text, away from its high-score button.
    const BaseMenuEntry* story = StoriesScreen()->getMenu().GetEntryAt(0);
    const auto& space = story->getHitSpace();
    Vector2 point(space.mTopLeft.X + 20.0f, space.mTopLeft.Y + 20.0f);
    // A touch reports screen pixels: the point on the canvas, scaled as Centre scales it.
    if (!story->IsPointInsideBounds(point))
        SaveFlowTest::HI::ApplyGlobalScaleToPoint(point.X, point.Y);
    ASSERT_TRUE(story->IsPointInsideBounds(point));
    TapAt(point);
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_VEHICLE_SELECT, 10));
    EXPECT_EQ(F::getLevelStartLocation(), Stories::KI_LEVEL_START_LOCATION);
    EXPECT_EQ(F::getLevelStartLocation(), 3);
    EXPECT_EQ(Progression::GetCurrentGameModeType(), Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    ExpectScreenMatches("ferroby_loopback_vehicle_select.png");
    // The launch event as the telemetry server received it: module, group and event, then the
    // parameters.
    ASSERT_TRUE(Served([this] { return !Received("/FRBY/RECC/LNCH").empty(); })) << mPlatform.OnlineLog();
    RunSeconds(0.5f);
    const std::vector<std::string> launches = Received("/FRBY/RECC/LNCH");
    ASSERT_EQ(launches.size(), 1u);
    // "/FRBY/RECC/LNCH/" and the parameters, each "key=value", joined by "&", to the line's end.
    const std::string& launch = launches[0];
    const size_t from = launch.find("/FRBY/RECC/LNCH/") + 16;
    std::map<std::string, std::string> values;
    std::istringstream parameters(launch.substr(from, launch.find('\n', from) - from));
    for (std::string parameter; std::getline(parameters, parameter, '&');)
        values[parameter.substr(0, parameter.find('='))] = parameter.substr(parameter.find('=') + 1);
    EXPECT_EQ(values["evid"], TelemetryTest::Narrow(levelName)) << launch;
    EXPECT_EQ(values["gtag"], "Brakeless") << launch;
    ASSERT_FALSE(values["sctg"].empty()) << launch;
    EXPECT_TRUE(std::all_of(values["sctg"].begin(), values["sctg"].end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        << "a score: " << launch;
}

} // namespace
