// The Ferroby lists drawn for real (the host's sprite renderer on a headless GL context, 640 x 360
// with the canvas scaled by half, the data builder's default texture sheets, the dot-pattern test
// font), built from records read out of page replies: friend suggestions with one, two and more
// mutual friends; score recommendations with and without a wall place; the three kinds of
// challenge line; and a challenge tab with nothing to send. Each is compared with a golden image.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport/TestStrings.h"
#include "TestSupport/UIRender.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ChallengeTabs.h"
#include "FerrobyMenu.h"
#include "ZarvoLibView/GamerPicManager.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::Vector2;
using State = ZarvoLib::Network::NetworkManagerState;

// Puts the fixture's own network manager, a null picture manager and a friend-name hook into the
// program's statics for the length of each test, then clears them out again. In the list tests,
// Page turns JSON into records, mMenu is constructed and put in mScene, the records go in by
// address, and Show lays everything out before the scene is compared. The page contents are a
// local of the test, so the records live until the comparison is done. The last test leaves mMenu
// alone and drives a tab of its own.
class FerrobyRender : public TestSupport::UIRender {
protected:
    void SetUp() override
    {
        UIRender::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the rest would run on a failed set-up.
        if (HasFatalFailure())
            return;
        UseTestFont({&Fonts::m2dHelveticaStdMedCn, &Fonts::m2dHelveticaStdCnBd, &Fonts::m2dHelveticaStdBd});
        View::SetGameTimestep(1.0f / 30.0f);
        // These words end up in the golden images, so changing one changes the expected picture.
        Put(StringId::FRIENDS_REC_ONE, u"FRIENDS WITH {0}");
        Put(StringId::FRIENDS_REC_TWO, u"FRIENDS WITH {0} AND {1}");
        Put(StringId::FRIENDS_REC_MORE_THAN_TWO, u"FRIENDS WITH {0}, {1} AND {2} MORE");
        Put(StringId::PLAYER_NAME_YOU, u"YOU");
        Put(StringId::LAST_PLAYED, u"LAST PLAYED:");
        Put(StringId::NEVER_CHALLENGED, u"NOT PLAYED YET");
        Put(StringId::NO_CHALLENGE_TO_SEND, u"NO CHALLENGES TO SEND YET");
        Put(StringId::FORMAT_CURRENCY, u"${0}");
        // Both pointers are saved before they are overwritten, since TearDown puts back exactly
        // these values.
        mpSavedNetwork = View::mNetworkManager;
        mpSavedPictures = View::mGamerPicManager;
        View::mNetworkManager = &mNetwork;
        // No picture service here: every picture keeps its placeholder.
        View::mGamerPicManager = nullptr;
        // Id 7 gets a name with a colour tag in it, so the your-turn line covers markup in a
        // rival's name; ids 8 and 9 both come out as Brakeless.
        State::mGetFriendNameDelegate = [](long long id) {
            return id == 7 ? vystl::wstring(u"<colour orange>Tailgater") : vystl::wstring(u"Brakeless");
        };
        mScene.Construct(70);
        mReader.Construct(1 << 20);
    }
    void TearDown() override
    {
        // The scene lets go of its children first: mPage and mMenu are members declared after
        // mScene, so they are destroyed before it.
        mScene.RemoveFromTreeRecursively();
        // This also runs after the empty-tab test, which never constructs mMenu, so Destruct has
        // to accept a menu in that state.
        mMenu.Destruct();
        mReader.Destruct();
        State::mGetFriendNameDelegate = nullptr;
        View::mNetworkManager = mpSavedNetwork;
        View::mGamerPicManager = mpSavedPictures;
        mStrings.Restore();
        UIRender::TearDown();
    }
    void Put(StringId::EStringId id, const vystl::wstring& text) { mStrings.Put(id, text); }
    // The check is an EXPECT because ASSERT macros need a function returning void. A failed read
    // therefore still returns contents, and the tests check a list's size before using it.
    ZarvoLib::Network::FerrobyReplyContents Page(const char16_t* json)
    {
        ZarvoLib::Network::FerrobyReplyContents contents;
        EXPECT_TRUE(mReader.Read(ZarvoLib::Network::E_FERROBY_PAGE, json,
                                 std::char_traits<char16_t>::length(json), contents));
        return contents;
    }
    // The list (already in the scene) at the canvas's (120, 150) on a dark page, laid out and culled
    // as a frame shows it.
    void Show()
    {
        // At half scale 1280 x 720 becomes 640 x 360, so the page covers the whole frame.
        mPage.setInnerSize(Vector2(1280.0f, 720.0f));
        mPage.setBackgroundColour(Microsoft::Xna::Framework::Graphics::Color(24, 30, 48, 255));
        mScene.AddChild(&mPage, 1);
        mMenu.setPosition(Vector2(120.0f, 150.0f));
        // Update needs both strings as arguments; nothing here reads them afterwards.
        vystl::wstring selected, back;
        mMenu.Update(selected, back, false);
    }

    CGt2dScene mScene;
    CGt2dFrame mPage;
    FerrobyMenu mMenu{3, 3};
    // Each test gets a new fixture object, so walls and challenge lists set in one test don't
    // reach the next.
    ZarvoLib::Network::NetworkManager mNetwork;
    ZarvoLib::Network::FerrobyReplyReader mReader;
    ZarvoLib::Network::NetworkManager* mpSavedNetwork = nullptr;
    GamerPicManager* mpSavedPictures = nullptr;
    TestSupport::TestStrings mStrings;
};

TEST_F(FerrobyRender, FriendSuggestionsWithOneTwoAndMoreMutualFriends)
{
    ZarvoLib::Network::FerrobyReplyContents page = Page(
        u"{\"friends\": ["
        u"{\"FriendToAdd\": \"Tailgater\", \"MutualFriends\": 1, \"Friend1\": \"Brakeless\"},"
        u"{\"FriendToAdd\": \"<colour orange>Rustbucket\", \"MutualFriends\": 2, \"Friend1\": \"Brakeless\","
        u" \"Friend2\": \"Skidmark\"},"
        u"{\"FriendToAdd\": \"Hubcap\", \"MutualFriends\": 6, \"Friend1\": \"Brakeless\", \"Friend2\": "
        u"\"Skidmark\","
        u" \"NumOtherMutualFriends\": 4}]}");
    ASSERT_EQ(page.maFriends.size(), 3u);
    mMenu.Construct();
    mScene.AddChild(&mMenu, 10);
    // Taken by reference so that the address is that of the element in the page, not of a loop
    // copy that ends with each pass.
    for (ZarvoLib::Network::FriendRecommendation& record : page.maFriends)
        mMenu.AddEntry(&record, u"friend");
    Show();
    ExpectGolden(mScene, "ferroby_friends.png");
}

TEST_F(FerrobyRender, ScoreRecommendationsWithAndWithoutAWallPlace)
{
    ZarvoLib::Network::FerrobyReplyContents page = Page(
        u"{\"Stories\": ["
        u"{\"RecommendsHeadline\": \"BRAKELESS BEAT YOUR SCORE\", \"Story\": \"A new best on the first "
        u"junction\","
        u" \"CallToAction\": \"Take it back!\", \"Gamertag\": \"Brakeless\", \"EventID\": 101},"
        u"{\"RecommendsHeadline\": \"<colour orange>POPULAR NOW\", \"Story\": \"Everyone is crashing here\","
        u" \"CallToAction\": \"Play\", \"Gamertag\": \"Skidmark\", \"EventID\": 202}]}");
    ASSERT_EQ(page.maStories.size(), 2u);
    ZarvoLib::Network::NetworkViewModelManager* models = mNetwork.GetNetworkViewModelManager();
    // Event 101 is the first story's EventID. Nothing is set for 202, the second story's, which
    // makes it the line without a wall place.
    models->setEventLocalPlayerPosition(101, 2);
    ZarvoLib::Network::ScoreEntry best(nullptr);
    best.mName = u"Brakeless";
    best.miScore = 1234567;
    models->setZudavWall(101, {best});
    mMenu.Construct();
    mScene.AddChild(&mMenu, 10);
    for (ZarvoLib::Network::Recommendation& record : page.maStories)
        mMenu.AddEntry(&record, u"story");
    Show();
    ExpectGolden(mScene, "ferroby_recommends.png");
}

TEST_F(FerrobyRender, TheThreeKindsOfChallengeLine)
{
    // Ids, streaks and scores are quoted strings in this reply, whereas the friend and story
    // replies carry bare numbers, so the reader has to take both forms.
    ZarvoLib::Network::FerrobyReplyContents page =
        Page(u"{\"YourTurn\": [{\"TheirId\": \"7\", \"YourStreak\": \"3\", \"TheirStreak\": \"0\","
             u" \"NewScore\": \"1234567\", \"EventId\": \"101\"}],"
             u" \"TheirTurn\": [{\"TheirId\": \"8\", \"YourStreak\": \"0\", \"TheirStreak\": \"2\","
             u" \"NewScore\": \"98000\", \"EventId\": \"202\"}],"
             u" \"Starts\": [{\"TheirId\": \"9\", \"LastCompleteTime\": \"2 days ago\"}]}");
    ASSERT_EQ(page.maYourTurn.size(), 1u);
    mMenu.Construct();
    mScene.AddChild(&mMenu, 10);
    // One entry from each list: a 3 to 0 lead over id 7, a 0 to 2 deficit against id 8, and id 9
    // with a last-played time but no streaks or score.
    mMenu.AddEntry(&page.maYourTurn[0], u"challenge0");
    mMenu.AddEntry(&page.maTheirTurn[0], u"entry0");
    mMenu.AddEntry(&page.maStarts[0], u"starts0");
    Show();
    ExpectGolden(mScene, "ferroby_challenges.png");
}

TEST_F(FerrobyRender, AChallengeTabWithNothingToSend)
{
    mNetwork.GetNetworkViewModelManager()->setChallengeLists({}, {}, {});
    // The page is set up by hand because Show would also position and update mMenu, which this
    // test doesn't use.
    mPage.setInnerSize(Vector2(1280.0f, 720.0f));
    mPage.setBackgroundColour(Microsoft::Xna::Framework::Graphics::Color(24, 30, 48, 255));
    mScene.AddChild(&mPage, 1);
    ChallengeTabStarts tab;
    tab.Construct();
    mScene.AddChild(&tab, 10);
    tab.PopulateList();
    vystl::wstring selection;
    tab.Update(selection);
    ASSERT_TRUE(tab.getNoChallengesText().getVisible());
    // Together with the width check below, this catches a message that is flagged visible but
    // shrunk or laid out with almost no width.
    EXPECT_GE(tab.getNoChallengesText().getScale().X, 1.0f);
    EXPECT_GT(tab.getNoChallengesText().getInnerSize().X, 100.0f);
    ExpectGolden(mScene, "ferroby_empty.png");
    // The tab is a local and is gone before TearDown walks the scene, so it must leave the tree
    // here, ahead of its own Destruct.
    mScene.RemoveChild(&tab);
    tab.Destruct();
}

} // namespace
