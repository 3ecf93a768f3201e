// The Ferroby screens in the headless game over the platform network layer and the project's
// web-components test server on loopback, driven by touches only: from the main menu to the hub and
// the challenge screen across its three pages and back; to the friend suggestions, adding one; and
// to the score stories, the high-score table and a story started at the vehicle select with its
// telemetry. Every frame runs the platform's two steps before the game's; game time moves by the
// stepped clock alone, and waits for the server are bounded in real time only as a safety net.
#include "FerrobyFlowFixture.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FerrobyPlatform.h"
#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "ZarvoLibScreens/ChallengeScreen.h"
#include "ZarvoLibScreens/FerrobyRecommendsMenuEntry.h"
#include "ZarvoLibScreens/FerrobyScreen.h"
#include "ZarvoLibScreens/FriendsRecommendationsScreen.h"
#include "ZarvoLibScreens/RecommendsScreen.h"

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
        FerrobyFlowFixture::SetUp();
        ASSERT_TRUE(mPlatform.Start()) << mPlatform.mServer.errors();
        // The web requests go to the platform; the first-party friends list and pictures stay the
        // fixture's.
        CSNetworkTest::FerrobyPlatform::BindGameDelegates();
        mBeforeFrame = [this] { mPlatform.Step(); };
    }
    void TearDown() override
    {
        TelemetryTest::Unbind();
        FerrobyFlowFixture::TearDown();
        mBeforeFrame = nullptr;
        mPlatform.Stop();
    }

    static Hub* TheHub() { return static_cast<Hub*>(F::mFerrobyScreen); }
    static Challenge* Challenges() { return static_cast<Challenge*>(F::mChallengeScreen); }
    static Friends* FriendsScreen() { return static_cast<Friends*>(F::mFriendsRecommendationsScreen); }
    static Stories* StoriesScreen() { return static_cast<Stories*>(F::mRecommendsScreen); }

    // Frames until the condition holds, for a wait on the server: the frames give the replies
    // their chance to arrive, the limit (30 real seconds) only stops a test whose server is gone.
    bool Served(const std::function<bool()>& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            Frame();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::size_t Logged(const std::string& text) { return mPlatform.CountServerLines(text); }

    // A new game signed in at the main menu; its FERROBY button leads to the hub.
    void StartAtTheHub()
    {
        StartSignedIn();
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

    CSNetworkTest::FerrobyPlatform mPlatform;
};

// The server's lists: one your-turn rival, one their-turn rival, four to challenge. The lists come
// in your-turn first; the tabs show each page; back leaves for the hub and the hub's back for the
// main menu.
TEST_F(FerrobyLoopbackFlowTest, MainMenuHubChallengeScreenAcrossItsThreePagesAndBack)
{
    StartAtTheHub();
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
    ASSERT_EQ(Listed(), (std::vector<std::u16string>{u"Tailgater", u"Rustbucket"}));
    ASSERT_EQ(FriendsScreen()->getMenu().getNumEntries(), 2);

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

    const auto* entry =
        dynamic_cast<const FerrobyRecommendsMenuEntry*>(StoriesScreen()->getMenu().GetEntryAt(0));
    ASSERT_NE(entry, nullptr);
    Tap(&entry->getHighScoreButton());
    EXPECT_EQ(StoriesScreen()->getPhase(), Stories::E_PHASE_TABLE_IN);
    EXPECT_TRUE(StoriesScreen()->getTable().getVisible());
    const vystl::wstring levelName = StoriesScreen()->getTable().getLevelName();
    EXPECT_FALSE(levelName.empty());
    ASSERT_TRUE(RunUntil([] { return StoriesScreen()->getPhase() == Stories::E_PHASE_TABLE_SHOWN; }, 30));
    Frame();
    ASSERT_TRUE(StoriesScreen()->getTableBackButton().getVisible());
    Tap(&StoriesScreen()->getTableBackButton());
    ASSERT_TRUE(RunUntil([] { return StoriesScreen()->getPhase() == Stories::E_PHASE_IDLE; }, 30));
    EXPECT_FALSE(StoriesScreen()->getTable().getVisible());

    TelemetryTest::Bind();
    // The story's text, away from its high-score button.
    const auto& space = StoriesScreen()->getMenu().GetEntryAt(0)->getHitSpace();
    TapAt(Vector2(space.mTopLeft.X + 20.0f, space.mTopLeft.Y + 20.0f));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_VEHICLE_SELECT, 10));
    EXPECT_EQ(F::getLevelStartLocation(), Stories::KI_LEVEL_START_LOCATION);
    EXPECT_EQ(F::getLevelStartLocation(), 3);
    EXPECT_EQ(Progression::GetCurrentGameModeType(), Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    ASSERT_EQ(TelemetryTest::gRecorder.Count("LNCH"), 1);
    for (const TelemetryTest::Event& event : TelemetryTest::gRecorder.maEvents) {
        if (event.mString != "LNCH")
            continue;
        EXPECT_EQ(event.mModule, "FRBY");
        EXPECT_EQ(event.mGroup, "RECC");
        EXPECT_EQ(event.Value("evid"), TelemetryTest::Narrow(levelName));
        EXPECT_EQ(event.Value("gtag"), "Brakeless");
        EXPECT_FALSE(event.Value("sctg").empty());
    }
}

} // namespace
