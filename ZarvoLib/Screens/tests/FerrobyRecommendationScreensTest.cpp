// The two recommendation screens in the headless game. Friend suggestions: the list comes behind
// the connecting panel (two seconds however fast the reply), in reply order; an empty list pulses
// its text; "yes" to a suggestion sends the friend request, and the list comes back without that
// player (or unchanged after a failed request). Score stories: the same wait, the high-score table
// sliding in and out over the list (which ignores touches meanwhile), and a story started at the
// vehicle select with its telemetry. Both: the tutorial first, and back to the hub with the servers
// silent.
#include "FerrobyFlowFixture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "TestSupport/DefaultDataFiles.h"
#include "TestSupport/TelemetryRecorder.h"
#include "XnaContent/ContentManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkViewModelManager.h"
#include "FerrobyRecommendsMenuEntry.h"
#include "FriendsRecommendationsScreen.h"
#include "RecommendsScreen.h"

namespace {

using namespace FerrobyFlowTest;
using Friends = ZarvoLib::FriendsRecommendationsScreen;
using Stories = ZarvoLib::RecommendsScreen;
using Microsoft::Xna::Framework::Vector2;

constexpr const char16_t* K_FRIENDS_PAGE = u"GetIOSFriendRecommendations";
constexpr const char16_t* K_STORIES_PAGE = u"GetIOSRecommendations";

std::u16string FriendsReply(std::initializer_list<const char*> names)
{
    std::string text = "{\"friends\": [";
    for (const char* name : names) {
        if (text.back() != '[')
            text += ", ";
        text += "{\"FriendToAdd\": \"";
        text += name;
        text += "\", \"MutualFriends\": 1, \"Friend1\": \"Brakeless\"}";
    }
    text += "]}";
    return std::u16string(text.begin(), text.end());
}

// The content manager the data set's fonts load through, while a test uses them.
Microsoft::Xna::Framework::Content::ContentManager* gFontContent = nullptr;

class RecommendationScreensTest : public FerrobyFlowFixture {
protected:
    void TearDown() override
    {
        TelemetryTest::Unbind();
        FerrobyFlowFixture::TearDown();
        Fonts::SetLoader(nullptr);
        gFontContent = nullptr;
    }
    // The game about to start loads the data set's fonts, so texts take their sizes (and a scale
    // can be read from them).
    void UseDataSetFonts()
    {
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultFonts(mRoot.Path(), &error)) << error;
        gFontContent = &mFontContent;
        Fonts::SetLoader(
            [](CGt2dFont* font, const vystl::wstring& path) { font->LoadContent(gFontContent, path); });
    }
    // The text's scale on its first axis over 40 frames (1.6 beats of a pulse at 1.2 a second):
    // its least and its greatest.
    std::pair<float, float> ScaleRange(const CGt2dObjectText& text)
    {
        float low = 10.0f, high = 0.0f;
        for (int i = 0; i < 40; ++i) {
            Frame();
            low = std::min(low, text.getScale().X);
            high = std::max(high, text.getScale().X);
        }
        return {low, high};
    }
    static Friends* FriendsScreen() { return static_cast<Friends*>(F::mFriendsRecommendationsScreen); }
    static Stories* StoriesScreen() { return static_cast<Stories*>(F::mRecommendsScreen); }
    // Enters the state, answers its page with the reply and runs until the list takes input.
    void EnterWith(int state, const char16_t* page, const std::u16string& reply,
                   const std::function<bool()>& shown)
    {
        const int before = QueryIndex(page);
        ASSERT_TRUE(SnapTo(state));
        ASSERT_TRUE(RunUntil([this, page, before] { return QueryIndex(page) > before; }, 10));
        Answer(page, reply);
        ASSERT_TRUE(RunUntil(shown, 200));
        // The back button shows from the next frame.
        Frame();
    }
    void EnterFriends(const std::u16string& reply)
    {
        EnterWith(F::E_SCREEN_FRIENDS_RECOMMENDATIONS, K_FRIENDS_PAGE, reply,
                  [] { return FriendsScreen()->getListPhase() == Friends::E_LIST_SHOWN; });
    }
    void EnterStories(const std::u16string& reply)
    {
        EnterWith(F::E_SCREEN_RECOMMENDS, K_STORIES_PAGE, reply,
                  [] { return StoriesScreen()->getListPhase() == Stories::E_LIST_SHOWN; });
    }
    // The suggestions the view-model manager holds, in list order.
    static std::vector<std::u16string> Listed()
    {
        std::vector<std::u16string> names;
        for (const Network::FriendRecommendation* record :
             View::mNetworkManager->GetNetworkViewModelManager()->getFriendRecommendationList()) {
            const vystl::wstring name = record->getFriendToAdd();
            names.emplace_back(name.data(), name.size());
        }
        return names;
    }
    // The complete id of a level the new profile has opened, and its name.
    static std::int32_t OpenedEvent(vystl::wstring* name)
    {
        const Network::IViewModelProfile* profile = Network::NetworkViewModelManager::GetProfile();
        for (const char* mode : {"classic", "arcade", "endless"}) {
            vystl::wstring level(mode, mode + std::char_traits<char>::length(mode));
            level.push_back(u'1');
            const std::int32_t id = profile ? profile->GetLevelCompleteId(level) : -1;
            if (id >= 0 && profile->IsLevelOpened(id)) {
                *name = level;
                return id;
            }
        }
        return -1;
    }
    static std::u16string StoriesReply(std::int32_t eventId, int count)
    {
        std::string text = "{\"Stories\": [";
        for (int i = 0; i < count; ++i) {
            if (text.back() != '[')
                text += ", ";
            text +=
                "{\"RecommendsHeadline\": \"BEAT IT\", \"Story\": \"A new best\", \"CallToAction\": \"Go\","
                " \"Gamertag\": \"Brakeless";
            text += std::to_string(i);
            text += "\", \"EventID\": ";
            text += std::to_string(eventId);
            text += "}";
        }
        text += "]}";
        return std::u16string(text.begin(), text.end());
    }

    Microsoft::Xna::Framework::Content::ContentManager mFontContent;
};

TEST_F(RecommendationScreensTest, AQuickFriendsReplyStillWaitsTwoSecondsAndListsInReplyOrder)
{
    StartSignedIn();
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FRIENDS_RECOMMENDATIONS));
    EXPECT_EQ(FriendsScreen()->getListPhase(), Friends::E_LIST_WAITING);
    ExpectConnectingPanel(FriendsScreen()->getConnectingPanel());
    RunSeconds(0.3f);
    Answer(K_FRIENDS_PAGE, FriendsReply({"Ann", "Bob", "Cat", "Dan", "Eve"}));
    RunSeconds(1.5f);
    EXPECT_EQ(FriendsScreen()->getListPhase(), Friends::E_LIST_WAITING) << "the panel stays until 2 s";
    EXPECT_FALSE(FriendsScreen()->getBackButton().getVisible());
    RunSeconds(0.3f);
    EXPECT_NE(FriendsScreen()->getListPhase(), Friends::E_LIST_WAITING);
    ASSERT_EQ(FriendsScreen()->getMenu().getNumEntries(), 5);
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cat", u"Dan", u"Eve"}));
    EXPECT_EQ(FriendsScreen()->getMenu().getCurrentFriendRecommend()->getFriendToAdd(),
              vystl::wstring(u"Ann"));
    EXPECT_FALSE(FriendsScreen()->getEmptyText().getVisible());
}

TEST_F(RecommendationScreensTest, AnEmptyFriendsListShowsItsTextAndBackLeavesForTheHub)
{
    UseDataSetFonts();
    StartSignedIn();
    EnterFriends(FriendsReply({}));
    EXPECT_TRUE(FriendsScreen()->getEmptyText().getVisible());
    ASSERT_GT(FriendsScreen()->getEmptyText().getOriginalSize().X, 0.0f) << "the text has a size";
    const auto [low, high] = ScaleRange(FriendsScreen()->getEmptyText());
    // The pulse keeps between full and 105 % size and comes close to both.
    EXPECT_GE(low, 1.0f - 1e-4f);
    EXPECT_LE(high, 1.05f + 1e-4f);
    EXPECT_LT(low, 1.005f);
    EXPECT_GT(high, 1.045f);
    ASSERT_TRUE(FriendsScreen()->getBackButton().getVisible());
    Tap(&FriendsScreen()->getBackButton());
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));
}

TEST_F(RecommendationScreensTest, AddingAFriendAsksFirstAndBringsTheListBackWithoutThatPlayer)
{
    StartSignedIn();
    EnterFriends(FriendsReply({"Ann", "Bob", "Cat"}));
    // "no" leaves the list as it was.
    Tap(FriendsScreen()->getMenu().GetEntryAt(1));
    ASSERT_NE(WaitForPopUp(), nullptr);
    Choose(u"no");
    EXPECT_TRUE(mWeb.friendsAdded.empty());
    EXPECT_EQ(FriendsScreen()->getListPhase(), Friends::E_LIST_SHOWN);

    // "yes" sends the request for that player behind the panel.
    mWeb.friendActionFinished = false;
    Friends::OnPopupFinished(u"yes", FriendsScreen());
    EXPECT_EQ(mWeb.friendsAdded, (std::vector<std::u16string>{u"Bob"}));
    EXPECT_EQ(FriendsScreen()->getListPhase(), Friends::E_LIST_ADDING_FRIEND);
    RunSeconds(0.5f);
    EXPECT_EQ(FriendsScreen()->getListPhase(), Friends::E_LIST_ADDING_FRIEND) << "until the platform is done";
    EXPECT_FALSE(FriendsScreen()->getBackButton().getVisible());
    mWeb.friendActionFinished = true;
    mWeb.friendActionSucceeded = true;
    const int before = QueryIndex(u"Ann");
    ASSERT_TRUE(RunUntil([this, before] { return static_cast<int>(mWeb.queries.size()) > before + 1; }, 10));
    const std::u16string& query = mWeb.queries.back();
    // The query names the added player and the others.
    EXPECT_NE(query.find(u"Bob"), std::u16string::npos);
    EXPECT_NE(query.find(u"Ann"), std::u16string::npos);
    EXPECT_NE(query.find(u"Cat"), std::u16string::npos);
    mWeb.results[mWeb.ids.back()] = 0;
    mWeb.reply = FriendsReply({"Ann", "Cat"});
    ASSERT_TRUE(RunUntil([] { return FriendsScreen()->getListPhase() == Friends::E_LIST_SHOWN; }, 200));
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Cat"}));
    EXPECT_EQ(FriendsScreen()->getMenu().getNumEntries(), 2);
}

TEST_F(RecommendationScreensTest, AFailedAddReturnsTheSameListWithEachPlayerOnce)
{
    StartSignedIn();
    EnterFriends(FriendsReply({"Ann", "Bob", "Cat"}));
    const size_t queries = mWeb.queries.size();
    mWeb.friendActionSucceeded = false;
    Friends::OnPopupFinished(u"yes", FriendsScreen());
    ASSERT_TRUE(RunUntil([] { return FriendsScreen()->getListPhase() == Friends::E_LIST_SHOWN; }, 200));
    EXPECT_EQ(mWeb.queries.size(), queries) << "nothing is asked again";
    EXPECT_EQ(FriendsScreen()->getMenu().getNumEntries(), 3);
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cat"}));
}

// A request that did not go (signed out, services away, a name the services do not know) is
// answered at once by the platform as failed: the player is told which friend was not added, with
// the way back, and the list's back button (and the pad's B) still leads to the hub.
TEST_F(RecommendationScreensTest, AFailedAddTellsThePlayerAndLeavesTheWayBack)
{
    StartSignedIn();
    EnterFriends(FriendsReply({"Ann", "Bob", "Cat"}));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    Tap(FriendsScreen()->getMenu().GetEntryAt(1));
    ASSERT_NE(WaitForPopUp(), nullptr);
    mWeb.friendActionSucceeded = false;
    Choose(u"yes");
    EXPECT_EQ(mWeb.friendsAdded, (std::vector<std::u16string>{u"Bob"}));
    PopUp* popUp = WaitForPopUp();
    ASSERT_NE(popUp, nullptr) << "the failure is told";
    EXPECT_EQ(popUp->getBody().getBody().getStringID(), StringId::FERROBY_ADD_FRIEND_FAILED);
    const vystl::wstring body = popUp->getBody().getBody().getText();
    EXPECT_NE(body.find(u"Bob"), vystl::wstring::npos);
    EXPECT_EQ(body.find(u"{0}"), vystl::wstring::npos);
    EXPECT_EQ(popUp->getBody().getHeading().getStringID(), StringId::FERROBY_ADDING_FRIEND);
    EXPECT_TRUE(PopUpHas(u"ok"));
    // The pad's B closes the message and only the message.
    PressB();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 60));
    ASSERT_TRUE(RunUntil([] { return FriendsScreen()->getListPhase() == Friends::E_LIST_SHOWN; }, 200));
    Frame();
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_FRIENDS_RECOMMENDATIONS);
    EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cat"}));
    ASSERT_TRUE(FriendsScreen()->getBackButton().getVisible());
    PressB();
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));
}

TEST_F(RecommendationScreensTest, SilentServersStillLetBackLeaveBothLists)
{
    const struct {
        int state;
        const char16_t* page;
    } cases[] = {
        {F::E_SCREEN_FRIENDS_RECOMMENDATIONS, K_FRIENDS_PAGE},
        {F::E_SCREEN_RECOMMENDS, K_STORIES_PAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        StartSignedIn();
        ASSERT_TRUE(SnapTo(c.state));
        ASSERT_TRUE(RunUntil([this, &c] { return QueryIndex(c.page) >= 0; }, 10));
        // The servers never answer: the platform ends the query as failed.
        Answer(c.page, u"", 1);
        // Two seconds behind the panel, then the panel slides out.
        RunSeconds(3.0f);
        const BackButton& back = c.state == F::E_SCREEN_RECOMMENDS ? StoriesScreen()->getBackButton()
                                                                   : FriendsScreen()->getBackButton();
        ASSERT_TRUE(back.getVisible());
        Tap(&back);
        EXPECT_TRUE(RunToScreen(F::E_SCREEN_FERROBY, 5));
    }
}

TEST_F(RecommendationScreensTest, TheTutorialsComeFirstAndTheListIsAskedForOnlyOnceTheyClose)
{
    const struct {
        int state;
        const char16_t* page;
        int tutorialPage;
    } cases[] = {
        {F::E_SCREEN_FRIENDS_RECOMMENDATIONS, K_FRIENDS_PAGE, Friends::KI_TUTORIAL_PAGE},
        {F::E_SCREEN_RECOMMENDS, K_STORIES_PAGE, Stories::KI_TUTORIAL_PAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        StartSignedIn(false);
        const int saves = SaveFlowTest::State().miSaves;
        ASSERT_TRUE(SnapTo(c.state));
        ASSERT_NE(WaitForPopUp(), nullptr);
        EXPECT_TRUE(PopUpHas(u"continue"));
        EXPECT_LT(QueryIndex(c.page), 0);
        EXPECT_TRUE(Profile::GetHasSeenFerrobyTutorial(c.tutorialPage));
        EXPECT_GT(SaveFlowTest::State().miSaves, saves);
        Choose(u"continue");
        EXPECT_TRUE(RunUntil([this, &c] { return QueryIndex(c.page) >= 0; }, 10));
    }
}

TEST_F(RecommendationScreensTest, AQuickStoriesReplyStillWaitsTwoSecondsAndAnEmptyListPulses)
{
    UseDataSetFonts();
    StartSignedIn();
    ASSERT_TRUE(SnapTo(F::E_SCREEN_RECOMMENDS));
    ExpectConnectingPanel(StoriesScreen()->getConnectingPanel());
    RunSeconds(0.3f);
    Answer(K_STORIES_PAGE, u"{\"Stories\": []}");
    RunSeconds(1.5f);
    EXPECT_EQ(StoriesScreen()->getListPhase(), Stories::E_LIST_WAITING);
    RunSeconds(0.3f);
    EXPECT_NE(StoriesScreen()->getListPhase(), Stories::E_LIST_WAITING);
    ASSERT_TRUE(RunUntil([] { return StoriesScreen()->getListPhase() == Stories::E_LIST_SHOWN; }, 60));
    Frame();
    EXPECT_TRUE(StoriesScreen()->getEmptyText().getVisible());
    EXPECT_TRUE(StoriesScreen()->getBackButton().getVisible());
    // The text pulses between full and 105 % size.
    ASSERT_GT(StoriesScreen()->getEmptyText().getOriginalSize().X, 0.0f) << "the text has a size";
    const auto [low, high] = ScaleRange(StoriesScreen()->getEmptyText());
    EXPECT_GE(low, 1.0f - 1e-4f);
    EXPECT_LE(high, 1.05f + 1e-4f);
    EXPECT_LT(low, 1.005f);
    EXPECT_GT(high, 1.045f);
}

TEST_F(RecommendationScreensTest, TheHighScoreTableSlidesInOverAListThatIgnoresTouchesAndOutAgain)
{
    StartSignedIn();
    vystl::wstring levelName;
    const std::int32_t eventId = OpenedEvent(&levelName);
    ASSERT_GE(eventId, 0);
    EnterStories(StoriesReply(eventId, 2));
    ASSERT_EQ(StoriesScreen()->getMenu().getNumEntries(), 2);
    const auto* entry =
        dynamic_cast<const FerrobyRecommendsMenuEntry*>(StoriesScreen()->getMenu().GetEntryAt(0));
    ASSERT_NE(entry, nullptr);
    Tap(&entry->getHighScoreButton());
    EXPECT_EQ(StoriesScreen()->getPhase(), Stories::E_PHASE_TABLE_IN);
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_RECOMMENDS) << "the touch starts no event";
    EXPECT_TRUE(StoriesScreen()->getTable().getVisible());
    EXPECT_EQ(StoriesScreen()->getTable().getLevelName(), levelName);
    // Coming in: the list ignores touches, the back button still shows.
    Tap(StoriesScreen()->getMenu().GetEntryAt(1));
    EXPECT_EQ(F::GetNextMainScreen(), F::E_SCREEN_RECOMMENDS);
    EXPECT_TRUE(StoriesScreen()->getBackButton().getVisible());
    ASSERT_TRUE(RunUntil([] { return StoriesScreen()->getPhase() == Stories::E_PHASE_TABLE_SHOWN; }, 30));
    EXPECT_FLOAT_EQ(StoriesScreen()->getTable().getPosition().Y, Stories::K_TABLE_REST.Y);
    Frame();
    EXPECT_TRUE(StoriesScreen()->getTableBackButton().getVisible());
    EXPECT_FALSE(StoriesScreen()->getBackButton().getVisible()) << "only the table's back button";
    Tap(&StoriesScreen()->getTableBackButton());
    EXPECT_EQ(StoriesScreen()->getPhase(), Stories::E_PHASE_TABLE_OUT);
    RunSeconds(0.5f);
    EXPECT_EQ(StoriesScreen()->getPhase(), Stories::E_PHASE_TABLE_OUT);
    RunSeconds(0.2f);
    EXPECT_EQ(StoriesScreen()->getPhase(), Stories::E_PHASE_IDLE);
    EXPECT_FALSE(StoriesScreen()->getTable().getVisible());
    EXPECT_FALSE(StoriesScreen()->getDimmer().getVisible());
}

TEST_F(RecommendationScreensTest, AStoryStartsItsEventAtTheVehicleSelectWithItsTelemetry)
{
    StartSignedIn();
    vystl::wstring levelName;
    const std::int32_t eventId = OpenedEvent(&levelName);
    ASSERT_GE(eventId, 0);
    EnterStories(StoriesReply(eventId, 1));
    TelemetryTest::Bind();
    const BaseMenuEntry* entry = StoriesScreen()->getMenu().GetEntryAt(0);
    ASSERT_NE(entry, nullptr);
    // Its text, away from the high-score button.
    const auto& space = entry->getHitSpace();
    TapAt(Vector2(space.mTopLeft.X + 20.0f, space.mTopLeft.Y + 20.0f));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_VEHICLE_SELECT, 10));
    EXPECT_EQ(F::getLevelStartLocation(), 3);
    EXPECT_EQ(Progression::GetCurrentGameModeType(), Progression::E_GAME_MODE_TYPE_RECOMMENDATION);
    ASSERT_EQ(TelemetryTest::gRecorder.Count("LNCH"), 1);
    for (const TelemetryTest::Event& event : TelemetryTest::gRecorder.maEvents) {
        if (event.mString != "LNCH")
            continue;
        EXPECT_EQ(event.Value("evid"), TelemetryTest::Narrow(levelName));
        EXPECT_EQ(event.Value("gtag"), "Brakeless0");
        EXPECT_FALSE(event.Value("sctg").empty());
    }
}

} // namespace
