// The four Ferroby screens drawn for real (the host's sprite renderer on a headless GL context,
// 640 x 360 with the canvas scaled by half, the data builder's default texture sheets and layouts,
// the dot-pattern test font), each entered with its page already answered and run until its list
// shows: the hub with both badges, the challenge screen on its your-turn page, the friend
// suggestions and the score stories. The challenge screen is also drawn on its their-turn and
// starts pages, each shown first by lists that have no your-turn game. Each is compared with a
// golden image.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AudioTestScope.h"
#include "LayoutScreenRender.h"
#include "TestSupport/TestStrings.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ChallengeScreen.h"
#include "FerrobyScreen.h"
#include "FriendsRecommendationsScreen.h"
#include "RecommendsScreen.h"
#include "ZarvoLibView/GamerPicManager.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using State = ZarvoLib::Network::NetworkManagerState;

class FerrobyScreensRender : public LayoutScreenRender {
protected:
    void SetUp() override
    {
        LayoutScreenRender::SetUp();
        if (HasFatalFailure())
            return;
        mpSavedNetwork = View::mNetworkManager;
        mpSavedPictures = View::mGamerPicManager;
        mpSavedScene = View::m2DScene;
        View::mNetworkManager = &mNetwork;
        // No picture service here: every picture keeps its placeholder.
        View::mGamerPicManager = nullptr;
        mScene.Construct(70);
        View::m2DScene = &mScene;
        // The rivals are named by the friends list.
        State::mGetFriendNameDelegate = [](long long id) {
            return id == 7 ? vystl::wstring(u"Tailgater") : vystl::wstring(u"Brakeless");
        };
        Profile::DisableSaving(true);
        Profile::AddPlayerProfile(u"Sam");
        for (int page = 0; page < 4; ++page)
            Profile::SetHasSeenFerrobyTutorial(page);
        mStrings.Put(StringId::FERROBY_FERROBY, u"FERROBY");
        mStrings.Put(StringId::MAKE_FRIENDS_ID, u"MAKE FRIENDS");
        mStrings.Put(StringId::FERROBY_RECOMMENDS, u"RECOMMENDATIONS");
        mStrings.Put(StringId::FERROBY_CHALLENGES, u"CHALLENGES");
        mStrings.Put(StringId::FERROBY_RECOMMENDATIONS, u"RECOMMENDATIONS");
        mStrings.Put(StringId::MAINMENU_CHALLENGES, u"CHALLENGES");
        mStrings.Put(StringId::CHALLENGE_YOUR_TURN, u"YOUR TURN");
        mStrings.Put(StringId::CHALLENGE_THEIR_TURN, u"THEIR TURN");
        mStrings.Put(StringId::CHALLENGE_SEND, u"SEND");
        mStrings.Put(StringId::FRIENDS_REC_ONE, u"FRIENDS WITH {0}");
        mStrings.Put(StringId::FORMAT_CURRENCY, u"${0}");
        mStrings.Put(StringId::NEVER_CHALLENGED, u"NOT PLAYED YET");
        mStrings.Put(StringId::LAST_PLAYED, u"LAST PLAYED:");
    }
    void TearDown() override
    {
        mScene.RemoveFromTreeRecursively();
        State::mGetFriendNameDelegate = nullptr;
        View::m2DScene = mpSavedScene;
        View::mNetworkManager = mpSavedNetwork;
        View::mGamerPicManager = mpSavedPictures;
        mStrings.Restore();
        LayoutScreenRender::TearDown();
    }
    ZarvoLib::Network::NetworkViewModelManager& Models() { return *mNetwork.GetNetworkViewModelManager(); }
    // Enters the screen, runs three seconds (the connecting panel's wait and its slide out) as drawn
    // frames are placed, compares the frame with the golden, and leaves.
    void ExpectScreen(BaseScreen& screen, const char* golden, const std::function<void()>& atRest = nullptr)
    {
        AudioTest::AudioTestScope sounds;
        screen.Construct();
        screen.OnEnter();
        for (int frame = 0; frame < 90; ++frame) {
            screen.Update();
            mNetwork.GetNetworkViewModelManager()->Update();
            mScene.Sync();
        }
        if (atRest)
            atRest();
        ExpectGolden(mScene, golden);
        screen.OnLeave();
        screen.Destruct();
    }

    CGt2dScene mScene;
    ZarvoLib::Network::NetworkManager mNetwork;
    TestSupport::TestStrings mStrings;
    ZarvoLib::Network::NetworkManager* mpSavedNetwork = nullptr;
    GamerPicManager* mpSavedPictures = nullptr;
    CGt2dScene* mpSavedScene = nullptr;
};

TEST_F(FerrobyScreensRender, TheHubWithBothBadgesMatchesItsGolden)
{
    Models().StagePageReply(vystl::vector<ZarvoLib::Network::Recommendation>(150),
                            vystl::vector<ZarvoLib::Network::Challenge>(3));
    delete Models().GeneratePageViewModels(ZarvoLib::Network::E_PAGE_CONTENTS_FERROBY_NUMBERS);
    FerrobyScreen screen;
    ExpectScreen(screen, "ferroby_hub.png");
}

TEST_F(FerrobyScreensRender, TheChallengeScreenOnItsYourTurnPageMatchesItsGolden)
{
    Models().StagePageReplyText(
        u"{\"YourTurn\": [{\"TheirId\": \"7\", \"YourStreak\": \"3\", \"TheirStreak\": \"0\","
        u" \"NewScore\": \"1234567\", \"EventId\": \"101\"}],"
        u" \"TheirTurn\": [{\"TheirId\": \"8\", \"YourStreak\": \"0\", \"TheirStreak\": \"2\","
        u" \"NewScore\": \"98000\", \"EventId\": \"202\"}],"
        u" \"Starts\": [{\"TheirId\": \"9\", \"LastCompleteTime\": \"2 days ago\"}]}");
    ChallengeScreen screen;
    ExpectScreen(screen, "ferroby_challenge_screen.png");
}

// The page shown first follows the lists: with no your-turn game and nobody to start against, the
// their-turn page; with no your-turn game and players to start against, the starts page.
TEST_F(FerrobyScreensRender, TheChallengeScreenOnItsTheirTurnAndStartsPagesMatchesItsGoldens)
{
    const struct {
        const char16_t* reply;
        int page;
        const char* golden;
    } cases[] = {
        {u"{\"YourTurn\": [], \"Starts\": [],"
         u" \"TheirTurn\": [{\"TheirId\": \"8\", \"YourStreak\": \"0\", \"TheirStreak\": \"2\","
         u" \"NewScore\": \"98000\", \"EventId\": \"202\"},"
         u" {\"TheirId\": \"7\", \"YourStreak\": \"1\", \"TheirStreak\": \"1\","
         u" \"NewScore\": \"5000\", \"EventId\": \"101\"}]}",
         ChallengeScreen::E_TAB_THEIR_TURN, "ferroby_challenge_screen_their_turn.png"},
        {u"{\"YourTurn\": [],"
         u" \"TheirTurn\": [{\"TheirId\": \"8\", \"YourStreak\": \"0\", \"TheirStreak\": \"2\","
         u" \"NewScore\": \"98000\", \"EventId\": \"202\"}],"
         u" \"Starts\": [{\"TheirId\": \"9\", \"LastCompleteTime\": \"2 days ago\"},"
         u" {\"TheirId\": \"7\"}]}",
         ChallengeScreen::E_TAB_STARTS, "ferroby_challenge_screen_starts.png"},
    };
    for (const auto& page : cases) {
        SCOPED_TRACE(page.golden);
        Models().StagePageReplyText(page.reply);
        ChallengeScreen screen;
        ExpectScreen(screen, page.golden, [&] { EXPECT_EQ(screen.getCurrentTab(), page.page); });
    }
}

TEST_F(FerrobyScreensRender, TheFriendSuggestionsMatchTheirGolden)
{
    Models().StagePageReplyText(
        u"{\"friends\": ["
        u"{\"FriendToAdd\": \"Tailgater\", \"MutualFriends\": 1, \"Friend1\": \"Brakeless\"},"
        u"{\"FriendToAdd\": \"Rustbucket\", \"MutualFriends\": 1, \"Friend1\": \"Brakeless\"}]}");
    FriendsRecommendationsScreen screen;
    ExpectScreen(screen, "ferroby_friend_recommendations.png");
}

TEST_F(FerrobyScreensRender, TheScoreStoriesMatchTheirGolden)
{
    ZarvoLib::Network::FerrobyReplyReader reader;
    reader.Construct(1 << 20);
    ZarvoLib::Network::FerrobyReplyContents page;
    const char16_t* json =
        u"{\"Stories\": [{\"RecommendsHeadline\": \"BRAKELESS BEAT YOUR SCORE\", \"Story\": \"A new best\","
        u" \"CallToAction\": \"Take it back!\", \"Gamertag\": \"Brakeless\", \"EventID\": 101}]}";
    ASSERT_TRUE(
        reader.Read(ZarvoLib::Network::E_FERROBY_PAGE, json, std::char_traits<char16_t>::length(json), page));
    ASSERT_EQ(page.maStories.size(), 1u);
    Models().StagePageReply({page.maStories[0]}, {});
    RecommendsScreen screen;
    ExpectScreen(screen, "ferroby_score_recommendations.png");
    reader.Destruct();
}

} // namespace
