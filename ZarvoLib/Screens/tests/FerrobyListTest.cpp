// The Ferroby list's widgets on the widgets' test bench (the test font is 10 pixels a character at
// height 16): player pictures against a scripted picture download, the recommendation and challenge
// lines built from records, the scrolling list under scripted drags and taps, and the challenge
// tabs against a stand-in platform that answers the web queries with the test server's replies,
// and against the platform network layer and the test server itself on loopback.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "FerrobyPlatform.h"
#include "FerrobyWebStandIn.h"
#include "TestSupport/NetworkTestAccess.h"
#include "TestSupport/TestStrings.h"
#include "WidgetTestSupport.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibInterfaces/NetworkInputInterface.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/FerrobyQueries.h"
#include "ZarvoLibNetwork/FerrobyReply.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ChallengeTabs.h"
#include "FerrobyChallengeMenuEntry.h"
#include "FerrobyFriendRecommendMenuEntry.h"
#include "FerrobyMenu.h"
#include "FerrobyRecommendsMenuEntry.h"
#include "PlayerPicture.h"
#include "ZarvoLibView/GamerPicManager.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Color = Microsoft::Xna::Framework::Graphics::Color;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using Input = ZarvoLib::Network::NetworkInputInterface;
using State = ZarvoLib::Network::NetworkManagerState;
using namespace ZarvoLib;
using ZarvoLib::Network::Challenge;

// The Ferroby pictures at the data set's sizes.
const WidgetTest::SheetCell K_FERROBY_CELLS[] = {
    {u"UI/ios_style/GAMER_PIC", 100, 100},
    {u"UI/ios_style/GAMER_PIC_BOX", 100, 100},
    {u"UI/ios_style/FERROBY_RECOMMENDS_BOX", 640, 140},
    {u"UI/ios_style/FERROBY_RECOMMENDS_COLOUR", 640, 140},
    {u"UI/ios_style/FERROBY_FRIENDS_COLOUR_BLOCK", 640, 140},
    {u"UI/ios_style/FERROBY_LB_BUTTON", 100, 100},
    {u"UI/ios_style/FERROBY_LB_BUTTON_TINT", 76, 20},
    {u"UI/ios_style/FERROBY_CHALLENGES_TROPHY", 100, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_NOTROPHY", 100, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_NEWBOX_COLOUR", 640, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_BOX_COLOUR", 640, 140},
    {u"UI/ios_style/FERROBY_CHALLENGES_BOX_COLOUR2", 640, 140},
};

// The stand-in picture service and web platform: requests are recorded; a picture download and a
// web query finish only when the test says so.
struct FakeServices : FerrobyWebTest::WebQueries {
    // The names asked for, in order. The number of requests so far also serves as the handle of
    // the next texture made.
    std::vector<std::u16string> pictureRequests;
    // Set by FinishPicture and cleared by each new request, so one finished download cannot end
    // the next.
    bool pictureDownloaded = false;
    bool pictureSucceeded = true;
};
// The delegates below capture nothing and reach the running test's services through this pointer.
// It is set before they are bound and is null between tests.
FakeServices* gServices = nullptr;

class FerrobyListTest : public WidgetTest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WidgetTest::AddCells(&mSheet, K_FERROBY_CELLS);
        // Both fonts are the test font, 0.625 x height wide per character, which is what lets the
        // tests work out text widths: 22.5 pixels at height 36, 37.5 at height 60.
        Fonts::m2dHelveticaStdBd = mFont.Get();
        Fonts::m2dHelveticaStdMedCn = mFont.Get();
        gServices = &mServices;
        // The handle is the number of requests made so far, so the texture for the first picture
        // asked for gets 1.
        HI::TextureCreateWithNameFunction = [](const vystl::string&, int, int) {
            return static_cast<int>(gServices->pictureRequests.size());
        };
        Input::mGetGamerPicDelegate = [](int, vystl::wstring user, int) {
            gServices->pictureRequests.emplace_back(user.data(), user.size());
            // The new download starts unfinished; without this the next cache step would take the
            // end of the former one for its own.
            gServices->pictureDownloaded = false;
        };
        Input::mCancelPictureDownloadDelegate = [] {};
        Input::mIsGamerPicDownloadedDelegate = [] { return gServices->pictureDownloaded; };
        Input::mDidGamerPicDownloadSucceedDelegate = [] { return gServices->pictureSucceeded; };
        FerrobyWebTest::Bind(&mServices);
        State::mIsConnectedToCorvaDelegate = [] { return true; };
        State::mIsLoggedInToCorvaDelegate = [] { return true; };
        // Rivals are named by the friends list: id 7 is "Rival7".
        State::mGetFriendNameDelegate = [](long long id) {
            // Only the last digit is used, so ids 7 and 17 share a name. Id 0 has no name, which
            // is how the friends list tells that a player is not a friend.
            return id == 0 ? vystl::wstring()
                           : vystl::wstring(u"Rival") + vystl::wstring(1, char16_t(u'0' + id % 10));
        };
        // Both sign-ins are needed before a tab will start a challenge;
        // WithoutAServerConnectionNothingStarts switches them off again.
        mNetwork.SetLoggedInToFerroby(true);
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, true);
        // The dollar sign lets a test tell a score formatted as money from plain digits.
        SetString(StringId::FORMAT_CURRENCY, u"${0}");
        View::mNetworkManager = &mNetwork;
        View::mGamerPicManager = &mPictures;
        View::mDot = &mDot;
        PopUpManager::Construct();
    }
    void TearDown() override
    {
        // The pop-ups and the cached pictures go first, while View's pointers and the platform
        // delegates they may use are still in place.
        PopUpManager::Release();
        mPictures.ClearCache();
        View::mNetworkManager = nullptr;
        View::mGamerPicManager = nullptr;
        View::mDot = nullptr;
        // Starting a challenge leaves this static pointing at a record held by mNetwork's
        // view-model manager, which dies with the fixture.
        Progression::SetCurrentChallengeData(nullptr);
        FerrobyWebTest::Unbind();
        HI::TextureCreateWithNameFunction = nullptr;
        gServices = nullptr;
        Fonts::m2dHelveticaStdBd = nullptr;
        Fonts::m2dHelveticaStdMedCn = nullptr;
        mStrings.Restore();
        // The parent is a member, so it and what still hangs from it must leave the tree before
        // the bench is taken down.
        mParent.RemoveFromTreeRecursively();
        WidgetFixture::TearDown();
    }
    void SetString(StringId::EStringId id, const vystl::wstring& text) { mStrings.Put(id, text); }
    // The running picture download ends, then the cache's step reports it.
    void FinishPicture(bool success)
    {
        // The flags come before the step because the cache reads them in Update and only then
        // tells the waiting picture frames.
        mServices.pictureDownloaded = true;
        mServices.pictureSucceeded = success;
        mPictures.Update();
    }
    // The score has seven digits, so that its money format differs visibly from its plain digits,
    // and event 101 gives the line an event colour.
    static Challenge MakeChallenge(Challenge::EChallengeType type, const vystl::wstring& rival)
    {
        Challenge challenge(101, type);
        challenge.setTheirName(rival);
        challenge.setNewScore(1234567);
        return challenge;
    }
    // The records a page reply of that text brings.
    static ZarvoLib::Network::FerrobyReplyContents ReadPage(const char16_t* json)
    {
        // The game's own reader turns the text into records, so the tests check the field names as
        // well as the widgets. A text it refuses fails the test here, before its records are
        // looked at.
        ZarvoLib::Network::FerrobyReplyReader reader;
        reader.Construct(1 << 20);
        ZarvoLib::Network::FerrobyReplyContents contents;
        EXPECT_TRUE(reader.Read(ZarvoLib::Network::E_FERROBY_PAGE, json,
                                std::char_traits<char16_t>::length(json), contents));
        // The contents are a separate object and are used after this, so the records must not
        // depend on the reader.
        reader.Destruct();
        return contents;
    }
    static bool Same(Xna::Vector2 a, Xna::Vector2 b) { return a.X == b.X && a.Y == b.Y; }
    static Xna::Vector2 Centre(const CGt2dFrame& frame)
    {
        // The bounding box position is its top left corner: a box at (100, 50) of size 640 x 140
        // has its centre at (420, 120).
        return frame.getWorldBoundingBoxPosition() + frame.getWorldBoundingBoxSize() * 0.5f;
    }
    // One frame's touches (-1 for none), as the touch state holds them.
    static void Touches(std::optional<Xna::Vector2> down, std::optional<Xna::Vector2> hold,
                        std::optional<Xna::Vector2> ended)
    {
        // Sets the whole touch state, absent touches included, so that nothing of the frame before
        // stays behind. A finger that has just landed needs both a down point and a hold point;
        // later frames of the same drag have the hold point only.
        TouchInputState& state = InputManager::mTouchInputState;
        state.AddTouchPoints({});
        state.AddTouchDownPoints(down ? vystl::vector<Xna::Vector2>{*down} : vystl::vector<Xna::Vector2>{});
        state.AddHoldPoint(hold.value_or(Xna::Vector2(-1.0f, -1.0f)));
        state.AddTouchesEndedPoint(ended.value_or(Xna::Vector2(-1.0f, -1.0f)));
    }
    // Counts of each child frame of the entry (a part attached twice counts 2).
    static std::map<const CGt2dFrame*, int> ChildCounts(const CGt2dFrame& frame)
    {
        // Keyed by address, so a part attached twice is found even when another is left out and
        // the total still looks right.
        std::map<const CGt2dFrame*, int> counts;
        for (const CGt2dFrame* child : frame.getChildren())
            ++counts[child];
        return counts;
    }

    FakeServices mServices;
    // Owns the view-model manager whose records the tabs' lines point at, so the tabs have to be
    // destructed while it lives.
    ZarvoLib::Network::NetworkManager mNetwork;
    GamerPicManager mPictures{64, 64};
    Gfx::Texture2D mDot{nullptr, 4, 4, 22};
    TestSupport::TestStrings mStrings;
    // The root under which the tests hang their widgets; moving it and calling Sync gives the
    // children their screen positions.
    CGt2dFrame mParent;
};

TEST_F(FerrobyListTest, APictureIsAskedForOnceAndShownAtFourFifthsOfThePlaceholderWhenItArrives)
{
    GamerPicImage picture;
    picture.Construct(u"Rival");
    // Construct has already asked for this name, so setting it again must not start a second
    // download.
    picture.setPlayerName(u"Rival");
    EXPECT_EQ(mServices.pictureRequests, std::vector<std::u16string>{u"Rival"}) << "the same name asks once";
    // Until the download ends, the frame shows the placeholder cell on a black backing.
    EXPECT_EQ(picture.getPicture().getImageTexture(), Cell(u"UI/ios_style/GAMER_PIC"));
    EXPECT_EQ(picture.getBacking().getColour(), Color::getBlack());

    FinishPicture(true);
    // An arrived picture is a texture of its own and not a cell of the sheet, so the image texture
    // is empty and the texture is the one the cache holds.
    EXPECT_EQ(picture.getPicture().getImageTexture(), nullptr);
    EXPECT_EQ(picture.getPicture().getTexture(), mPictures.FindEntry(u"Rival")->mpTexture);
    // The placeholder is 100 wide: four fifths of it is 80, and the 20 left over are split into a
    // margin of 10 on each side, which keeps the picture centred.
    EXPECT_TRUE(Same(picture.getPicture().getInnerSize(), Xna::Vector2(80.0f, 80.0f)));
    EXPECT_TRUE(Same(picture.getPicture().getPosition(), Xna::Vector2(10.0f, 10.0f)));

    // Already in the cache: shown before Construct returns, with no new download.
    GamerPicImage again;
    // No FinishPicture follows, so the size of 80 below can only come from the picture already
    // held.
    again.Construct(u"Rival");
    EXPECT_EQ(mServices.pictureRequests.size(), 1u);
    EXPECT_TRUE(Same(again.getPicture().getInnerSize(), Xna::Vector2(80.0f, 80.0f)));
    picture.Destruct();
    again.Destruct();

    // An empty name asks for nothing and keeps the placeholder.
    GamerPicImage nobody;
    nobody.Construct(u"");
    EXPECT_EQ(mServices.pictureRequests.size(), 1u);
    EXPECT_TRUE(Same(nobody.getPicture().getInnerSize(), Xna::Vector2(100.0f, 100.0f)));
    nobody.Destruct();
}

TEST_F(FerrobyListTest, AFailedDownloadKeepsThePlaceholderAndADestructedPictureHearsNothing)
{
    {
        GamerPicImage failed;
        failed.Construct(u"Lost");
        // The cache step runs as it does for a success; only the success flag differs, and the
        // frame must keep its sheet cell at full size.
        FinishPicture(false);
        EXPECT_EQ(failed.getPicture().getImageTexture(), Cell(u"UI/ios_style/GAMER_PIC"));
        EXPECT_TRUE(Same(failed.getPicture().getInnerSize(), Xna::Vector2(100.0f, 100.0f)));
        failed.Destruct();
    }
    // A frame destructed and destroyed while its download runs: the download's end reaches nothing
    // (the sanitizer build would report a use of the freed frame).
    auto* gone = new GamerPicImage();
    gone->Construct(u"Late");
    // Destruct has to come before delete: it takes the frame's handler out of the cache, which
    // would otherwise call into freed memory when the download ends.
    gone->Destruct();
    delete gone;
    FinishPicture(true);
    // The entry itself stays, since the cache and not the frame holds it; only its list of
    // listeners has to be empty.
    ASSERT_NE(mPictures.FindEntry(u"Late"), nullptr);
    EXPECT_TRUE(mPictures.FindEntry(u"Late")->maHandlers.empty());
}

TEST_F(FerrobyListTest, APlayerPictureFramesThePictureUnderItsBoxAndSheen)
{
    PlayerPicture picture;
    picture.Construct(u"Rival");
    mParent.AddChild(&picture, 0);
    ASSERT_EQ(picture.getChildren().size(), 3u);
    // Layers decide what covers what: the picture on 0 lies under the box on 4, and the sheen on 5
    // lies over both.
    EXPECT_EQ(picture.getPictureBox().getLayer(), 4);
    EXPECT_EQ(picture.mGamerPic.getLayer(), 0);
    EXPECT_EQ(picture.getSheen().getLayer(), 5);
    // The sheen is placed at the middle of the 100 x 100 box.
    EXPECT_TRUE(Same(picture.getSheen().getPosition(), Xna::Vector2(50.0f, 50.0f)));
    EXPECT_EQ(picture.mGamerPic.getChildren().size(), 2u);
    // The local picture dies before mParent does, so it must be taken off the parent first. Its
    // inner frame still has a download running and is destructed to drop the handler.
    mParent.RemoveChild(&picture);
    picture.mGamerPic.Destruct();
}

TEST_F(FerrobyListTest, AScoreRecommendationShowsThePlayersWallPlaceOnlyWhenThereIsOne)
{
    struct Row {
        int eventId;
        bool hasPosition;
        int position;
        const char16_t* shown;
        bool visible;
    };
    const Row rows[] = {
        {101, false, 0, u"", false}, // the event has no place
        {102, true, -1, u"", false}, // a place of -1 is none
        {103, true, 0, u"1", true}, // places count from 0
        {104, true, 41, u"42", true},
    };
    for (const Row& row : rows) {
        // The first row skips this call, so its event is unknown to the manager; the second stores
        // -1. The two are different cases that must look the same on the line.
        if (row.hasPosition)
            mNetwork.GetNetworkViewModelManager()->setEventLocalPlayerPosition(row.eventId, row.position);
        ZarvoLib::Network::Recommendation record(row.eventId, u"Friend");
        FerrobyRecommendsMenuEntry entry(u"r");
        entry.Construct(&record);
        // The shown place is the stored one plus 1: 0 gives "1" and 41 gives "42".
        EXPECT_EQ(entry.getPositionText().getText(), vystl::wstring(row.shown)) << row.eventId;
        EXPECT_EQ(entry.getPositionText().getVisible(), row.visible) << row.eventId;
        // The line keeps a pointer to the record, not a copy, so the record has to outlive the
        // line.
        EXPECT_EQ(entry.getCurrentRecommendation(), &record);
        EXPECT_FALSE(entry.getPressFeedback()) << "only the box and the button react";
        EXPECT_TRUE(entry.getBox().getPressFeedback());
        // The button starts at 760, which is the width of the 640 box, then 100, then a gap of 20.
        EXPECT_TRUE(
            Same(entry.getHighScoreButton().getPosition(), Xna::Vector2(640.0f + 100.0f + 20.0f, 0.0f)));
        entry.Destruct();
    }
}

TEST_F(FerrobyListTest, ServerTextsAreShownAsTypedAndTheFriendsScoreIsMoney)
{
    ZarvoLib::Network::ScoreEntry best(nullptr);
    // The name looks like a colour tag. It has to match the recommendation's name character for
    // character, since the line finds the friend's score in the event's wall by name.
    best.mName = u"<colour orange>Ann";
    best.miScore = 1234567;
    mNetwork.GetNetworkViewModelManager()->setZudavWall(101, {best});
    ZarvoLib::Network::Recommendation record(101, u"<colour orange>Ann");
    FerrobyRecommendsMenuEntry entry(u"r");
    entry.Construct(&record);
    EXPECT_TRUE(entry.getHeadlineText().getIgnoreTags());
    EXPECT_TRUE(entry.getStoryTicker().getFirstCopy().getIgnoreTags());
    EXPECT_TRUE(entry.getStoryTicker().getSecondCopy().getIgnoreTags());
    // The same formatter as the game's gives the expected text; the check of the first two
    // characters then makes sure that it really formats money.
    EXPECT_EQ(entry.getScoreText().getText(), LanguageManager::FormatCurrency(1234567));
    EXPECT_EQ(entry.getScoreText().getText().substr(0, 2), vystl::wstring(u"$1"))
        << "money, not plain digits";
    EXPECT_TRUE(entry.getScoreText().getIgnoreTags());
    EXPECT_EQ(mServices.pictureRequests, std::vector<std::u16string>{u"<colour orange>Ann"});
    entry.Destruct();

    // A friend whose wall has no row scores -1, formatted all the same.
    ZarvoLib::Network::Recommendation stranger(101, u"Nobody");
    // The wall of event 101 holds only the row set above, so the search for this name finds
    // nothing.
    FerrobyRecommendsMenuEntry other(u"s");
    other.Construct(&stranger);
    EXPECT_EQ(other.getScoreText().getText(), LanguageManager::FormatCurrency(-1));
    other.Destruct();

    // A rival's name that looks like markup: every character drawn (15 + 3 at 37.5 pixels).
    Challenge challenge = MakeChallenge(Challenge::E_CHALLENGE_TYPE_NEW, u"<colour orange>Ann");
    FerrobyChallengeMenuEntry line(u"c");
    line.Construct(&challenge);
    EXPECT_TRUE(line.getRivalNameText().getIgnoreTags());
    // One line and more than 300 pixels together show that the tag is drawn as text. Had it been
    // taken as markup, only "Ann" would be left: 3 characters at 37.5, or 112.5 pixels.
    EXPECT_EQ(line.getRivalNameText().getLines().size(), 1u);
    EXPECT_GT(line.getRivalNameText().getContentWidth(), 300.0f);
    line.Destruct();
}

TEST_F(FerrobyListTest, AStoryNarrowerThanItsBoxStandsStillAndAWiderOneScrollsAtOnce)
{
    // The ticker's box is 640 - 32 wide; at height 36 a character is 22.5 pixels.
    const ZarvoLib::Network::FerrobyReplyContents page =
        ReadPage(u"{\"Stories\": [{\"Story\": \"Short\", \"CallToAction\": \"Go\", \"EventID\": 101},"
                 u" {\"Story\": \"A story far too long to stand still in the box of a line\", "
                 u"\"CallToAction\": \"Play now\","
                 u" \"EventID\": 101}]}");
    // Checked with ASSERT, because the records are picked by index next.
    ASSERT_EQ(page.maStories.size(), 2u);
    // Copies the test can change, declared before the lines so that they outlive them.
    ZarvoLib::Network::Recommendation narrow = page.maStories[0], wide = page.maStories[1];
    FerrobyRecommendsMenuEntry still(u"n"), moving(u"w");
    still.Construct(&narrow);
    moving.Construct(&wide);
    // The ticker joins the story and its call to action with a space. These 8 characters take 180
    // pixels of the 608 there are; the other story's 65 take 1462.5.
    EXPECT_EQ(still.getStoryTicker().getFirstCopy().getText(), vystl::wstring(u"Short Go"));
    // Read before the first Update, since the wide story already moves in that one.
    const float stillStart = still.getStoryTicker().getFirstCopy().getPosition().X;
    const float movingStart = moving.getStoryTicker().getFirstCopy().getPosition().X;
    still.Update();
    moving.Update();
    EXPECT_EQ(still.getStoryTicker().getFirstCopy().getPosition().X, stillStart);
    // One frame at 30 frames a second moves the text 60 / 30 = 2 pixels to the left, with no pause
    // before it starts.
    EXPECT_EQ(moving.getStoryTicker().getFirstCopy().getPosition().X, movingStart - 2.0f)
        << "60 pixels a second";
    still.Destruct();
    moving.Destruct();
}

TEST_F(FerrobyListTest, AFriendSuggestionNamesOneOrTwoMutualFriendsAndCountsTheRest)
{
    // The three formats differ in their number of places, so the text shows which one was chosen.
    SetString(StringId::FRIENDS_REC_ONE, u"with {0}");
    SetString(StringId::FRIENDS_REC_TWO, u"with {0}+{1}");
    SetString(StringId::FRIENDS_REC_MORE_THAN_TWO, u"with {0}+{1}+{2}");
    // The records differ in which fields are there. The fourth says 0 mutual friends and yet names
    // two, and its line still shows both names and the count of 0; the fifth and the sixth name
    // none.
    const ZarvoLib::Network::FerrobyReplyContents page =
        ReadPage(u"{\"friends\": ["
                 u"{\"FriendToAdd\": \"A\", \"MutualFriends\": 1, \"Friend1\": \"B\"},"
                 u"{\"FriendToAdd\": \"A\", \"MutualFriends\": 2, \"Friend1\": \"B\", \"Friend2\": \"C\"},"
                 u"{\"FriendToAdd\": \"A\", \"MutualFriends\": 3, \"Friend1\": \"B\", \"Friend2\": \"C\","
                 u" \"NumOtherMutualFriends\": 5},"
                 u"{\"FriendToAdd\": \"A\", \"MutualFriends\": 0, \"Friend1\": \"B\", \"Friend2\": \"C\","
                 u" \"NumOtherMutualFriends\": 0},"
                 u"{\"FriendToAdd\": \"A\", \"MutualFriends\": 0, \"NumOtherMutualFriends\": 0},"
                 u"{\"FriendToAdd\": \"<b>A\"}]}");
    // A suggestion that names no mutual friend has no line.
    const char16_t* const expected[] = {u"with B", u"with B+C", u"with B+C+5", u"with B+C+0", u"", u""};
    // The texts are compared by index, so the two lists must be equally long first.
    ASSERT_EQ(page.maFriends.size(), std::size(expected));
    for (size_t i = 0; i < page.maFriends.size(); ++i) {
        ZarvoLib::Network::FriendRecommendation record = page.maFriends[i];
        FerrobyFriendRecommendMenuEntry entry(u"f");
        entry.Construct(&record);
        EXPECT_EQ(entry.getMutualFriendsText().getText(), vystl::wstring(expected[i])) << i;
        EXPECT_TRUE(entry.getMutualFriendsText().getIgnoreTags());
        EXPECT_TRUE(entry.getNameText().getIgnoreTags());
        EXPECT_EQ(entry.getCurrentFriendRecommend(), &record);
        // The picture begins where the 640 wide box ends.
        EXPECT_TRUE(Same(entry.getPlayerPicture().getPosition(), Xna::Vector2(640.0f, 0.0f)));
        EXPECT_TRUE(entry.getPressFeedback());
        entry.Destruct();
    }
    // No download ends in this test. The repeated name is asked for once, and the sixth record's
    // different name is not asked for while that first download is open.
    EXPECT_EQ(mServices.pictureRequests, std::vector<std::u16string>{u"A"}) << "one download per name";
}

TEST_F(FerrobyListTest, DetachingAndReattachingALineAttachesEachPartOnce)
{
    ZarvoLib::Network::Recommendation record(101, u"Friend");
    FerrobyRecommendsMenuEntry score(u"r");
    score.Construct(&record);
    const ZarvoLib::Network::FerrobyReplyContents page =
        ReadPage(u"{\"friends\": [{\"FriendToAdd\": \"A\"}]}");
    ZarvoLib::Network::FriendRecommendation suggestion = page.maFriends[0];
    FerrobyFriendRecommendMenuEntry friendLine(u"f");
    friendLine.Construct(&suggestion);
    Challenge challenge = MakeChallenge(Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD, u"Rival");
    FerrobyChallengeMenuEntry line(u"c");
    line.Construct(&challenge);
    // The part counts belong to the three kinds of line: 4 for a score, 7 for a friend suggestion,
    // 14 for a challenge. A part added to a line changes its number here.
    const std::pair<CGt2dFrame*, size_t> entries[] = {{&score, 4u}, {&friendLine, 7u}, {&line, 14u}};
    for (const auto& [entry, parts] : entries) {
        // The second round is the real test: a part that stayed behind on detaching would be
        // attached twice now.
        for (int round = 0; round < 2; ++round) {
            mParent.AddChild(entry, 0);
            // The total alone could hide one part attached twice and another not at all, so each
            // child is counted too.
            const auto counts = ChildCounts(*entry);
            EXPECT_EQ(entry->getChildren().size(), parts) << round;
            for (const auto& [child, count] : counts)
                EXPECT_EQ(count, 1) << round;
            entry->RemoveFromTree();
            // A line must drop its parts when it leaves the tree, which is what lets the next
            // attach build the same set again.
            EXPECT_TRUE(entry->getChildren().empty());
        }
    }
    score.Destruct();
    friendLine.Destruct();
    line.Destruct();
}

TEST_F(FerrobyListTest, ChallengeLinesTakeTheLookOfTheirKind)
{
    SetString(StringId::PLAYER_NAME_YOU, u"YOU");
    SetString(StringId::LAST_PLAYED, u"LAST");
    SetString(StringId::NEVER_CHALLENGED, u"NEVER");
    // Ids, streaks and scores come as quoted numbers, and the rival's name is not in the reply: id
    // 7 becomes "Rival7" through the friends list.
    const ZarvoLib::Network::FerrobyReplyContents page =
        ReadPage(u"{\"YourTurn\": [{\"TheirId\": \"7\", \"YourStreak\": \"3\", \"TheirStreak\": \"0\", "
                 u"\"NewScore\": \"1234567\","
                 u" \"EventId\": \"101\"}],"
                 u" \"TheirTurn\": [{\"TheirId\": \"8\", \"YourStreak\": \"0\", \"TheirStreak\": \"2\", "
                 u"\"NewScore\": \"900\","
                 u" \"EventId\": \"101\"}],"
                 u" \"Starts\": [{\"TheirId\": \"9\", \"LastCompleteTime\": \"2 days ago \\u00e9\"}, "
                 u"{\"TheirId\": \"6\"}]}");
    ASSERT_EQ(page.maYourTurn.size(), 1u);
    ASSERT_EQ(page.maTheirTurn.size(), 1u);
    ASSERT_EQ(page.maStarts.size(), 2u);
    // A challenge line in play is tinted with its event's colour, so the expected colour is taken
    // from the same event.
    const Color event = Progression::GetEventColour(101);

    Challenge yours = page.maYourTurn[0];
    FerrobyChallengeMenuEntry mine(u"y");
    mine.Construct(&yours);
    // Your streak is 3, so the left slot holds a trophy; the rival's is 0, so the right one does
    // not.
    EXPECT_EQ(mine.getTrophyLeft().getImageTexture(), Cell(u"UI/ios_style/FERROBY_CHALLENGES_TROPHY"));
    EXPECT_EQ(mine.getTrophyRight().getImageTexture(), nullptr) << "a streak of 0 shows the empty slot only";
    // The box picture is mirrored when it is your turn and drawn as it is when it is the rival's,
    // so one picture serves both sides.
    EXPECT_EQ(mine.getColourBox().getSpriteEffect(), Gfx::SpriteEffects::FlipHorizontally);
    EXPECT_EQ(mine.getColourBox().getColour(), event);
    EXPECT_EQ(mine.getVsText().getColour(), event);
    EXPECT_EQ(mine.getScoreText().getColour(), Color::getBlack());
    EXPECT_EQ(mine.getScoreText().getText(), LanguageManager::FormatCurrency(1234567));
    EXPECT_EQ(mine.getScoreText().getText()[0], u'$');
    EXPECT_EQ(mine.getSheen().getLeft().getImageTexture(), Cell(u"UI/ios_style/1_SHEEN_LEFT"))
        << "sheen built";
    EXPECT_TRUE(Same(mine.getYouText().getPosition(), Xna::Vector2(118.0f, 14.0f)));
    // "YOU" begins at 118 and is 3 characters of 37.5, or 112.5 wide; after a gap of 20 the middle
    // text begins at 250.5.
    EXPECT_EQ(mine.getVsText().getPosition().X, 118.0f + 112.5f + 20.0f);
    EXPECT_EQ(mine.getRivalNameText().getPosition().X, 336.48f);
    EXPECT_EQ(mine.getRivalNameText().getText(), vystl::wstring(u"Rival7"));
    mine.PlayHighlight();
    EXPECT_EQ(mine.getColourBox().getColour(), event) << "the highlight changes nothing visible";
    mine.Destruct();

    Challenge theirs = page.maTheirTurn[0];
    FerrobyChallengeMenuEntry waiting(u"t");
    waiting.Construct(&theirs);
    EXPECT_EQ(waiting.getTrophyRight().getImageTexture(), Cell(u"UI/ios_style/FERROBY_CHALLENGES_TROPHY"));
    EXPECT_EQ(waiting.getColourBox().getSpriteEffect(), Gfx::SpriteEffects::None);
    EXPECT_EQ(waiting.getRivalNameText().getPosition().X, 118.0f) << "the rival first";
    EXPECT_EQ(waiting.getVsText().getPosition().X, 525.0f);
    // When it is the rival's turn the order is turned round: the two-character middle text at 525
    // is 75 wide, and after a gap of 20 "YOU" begins at 620.
    EXPECT_EQ(waiting.getYouText().getPosition().X, 525.0f + 75.0f + 20.0f);
    EXPECT_EQ(waiting.getScoreText().getColour(), Color::getWhite());
    EXPECT_EQ(waiting.getSheen().getLeft().getImageTexture(), nullptr) << "no sheen";
    waiting.Destruct();

    // Both records are in the starts list; only the first has a last completed time, and that
    // alone decides between the two texts.
    Challenge again = page.maStarts[0], never = page.maStarts[1];
    FerrobyChallengeMenuEntry rematch(u"s0"), fresh(u"s1");
    rematch.Construct(&again);
    fresh.Construct(&never);
    // Plain letters are put in capitals, while the accented one stays as the server sent it.
    EXPECT_EQ(rematch.getLastPlayedText().getText(), vystl::wstring(u"LAST 2 DAYS AGO \u00e9"));
    EXPECT_EQ(rematch.getVsText().getColour(), Color::getFriendsGreen());
    EXPECT_EQ(rematch.getColourBox().getImageTexture(),
              Cell(u"UI/ios_style/FERROBY_CHALLENGES_NEWBOX_COLOUR"));
    EXPECT_EQ(fresh.getLastPlayedText().getText(), vystl::wstring(u"NEVER"));
    EXPECT_TRUE(Same(fresh.getLastPlayedText().getPosition(), Xna::Vector2(118.0f, 80.0f)));
    EXPECT_EQ(fresh.getLastPlayedText().getTextHeight(), 40.0f);
    rematch.Destruct();
    fresh.Destruct();

    // An unknown kind: the slots and the plain box only.
    Challenge odd(101, static_cast<Challenge::EChallengeType>(5));
    FerrobyChallengeMenuEntry unknown(u"u");
    unknown.Construct(&odd);
    EXPECT_TRUE(unknown.getYouText().getText().empty());
    EXPECT_EQ(unknown.getColourBox().getImageTexture(), nullptr);
    unknown.Destruct();
}

TEST_F(FerrobyListTest, ALongRivalNameShrinksToFitAndVsStaysPut)
{
    SetString(StringId::PLAYER_NAME_YOU, u"YOU");
    Challenge shortName = MakeChallenge(Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD, u"Ann");
    // At height 60 these 12 characters would be 12 x 37.5 = 450 pixels wide, more than the 340
    // there is room for.
    Challenge longName = MakeChallenge(Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD, u"ABCDEFGHIJKL");
    FerrobyChallengeMenuEntry a(u"a"), b(u"b");
    a.Construct(&shortName);
    b.Construct(&longName);
    // "Ann" takes 112.5 pixels and fits, so it keeps the full height.
    EXPECT_EQ(a.getRivalNameText().getTextHeight(), 60.0f);
    // 12 characters at 0.625 x height fit 340 from height 45.25 down.
    EXPECT_EQ(b.getRivalNameText().getTextHeight(), 45.25f);
    EXPECT_LE(b.getRivalNameText().getContentWidth(), 340.0f);
    // The middle text is placed without regard to the rival's name, so the lines of a list stay
    // aligned with one another.
    EXPECT_TRUE(Same(a.getVsText().getPosition(), b.getVsText().getPosition()));
    a.Destruct();
    b.Destruct();
}

// Five start lines of height 140 in a window of three (four heights less 7: 553 high, from y -100).
class FerrobyMenuTest : public FerrobyListTest {
protected:
    // Builds an empty list under a parent at (100, 150), so a test can add as many lines as it
    // needs with Fill.
    void SetUp() override
    {
        FerrobyListTest::SetUp();
        // The bench's screen is unscaled: touches are already in layout pixels.
        mSavedInverse = HI::ApplyInverseGlobalScaleToPoint;
        HI::ApplyInverseGlobalScaleToPoint = [](float&, float&) {};
        // The five records are made up front because the lines keep pointers to them: growing the
        // vector later would move the records and leave the lines pointing at freed memory.
        for (int i = 0; i < 5; ++i)
            mRecords.push_back(MakeChallenge(Challenge::E_CHALLENGE_TYPE_NEW, u"R"));
        mMenu.Reset(3, 3);
        mMenu.Construct();
        // The window's top of -100 in the list becomes y 50 on the screen, and its bottom is 50 +
        // 553 = 603.
        mParent.setPosition(Xna::Vector2(100.0f, 150.0f));
        mParent.AddChild(&mMenu, 0);
    }
    void TearDown() override
    {
        // The list goes first, while the records, the parent and View's managers are still there.
        mMenu.Destruct();
        // The hook is global to the process, so the one found in SetUp is put back for the tests
        // that run later.
        HI::ApplyInverseGlobalScaleToPoint = mSavedInverse;
        FerrobyListTest::TearDown();
    }
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            mMenu.AddEntry(&mRecords[static_cast<size_t>(i)], vystl::wstring(u"line") + char16_t(u'0' + i));
        // Adding lines sets only their place in the list; Sync works out the screen positions that
        // touches are compared with.
        mParent.Sync();
    }
    // Which lines are in the 2D tree.
    std::vector<bool> Attached() const
    {
        std::vector<bool> attached;
        // Being out of the tree is how a line outside the window is left undrawn; it still counts
        // as an entry of the list.
        for (int i = 0; i < mMenu.getNumEntries(); ++i)
            attached.push_back(mMenu.GetEntryAt(i)->IsInTree());
        return attached;
    }
    // One frame of the list with these touches.
    void Step(std::optional<Xna::Vector2> down, std::optional<Xna::Vector2> hold,
              std::optional<Xna::Vector2> ended)
    {
        // The order matters: the touches are set before the list reads them, and Sync follows so
        // that the next frame's touches meet the lines where they now are.
        Touches(down, hold, ended);
        mMenu.Update(mSelected, mBack, true);
        mParent.Sync();
    }

    decltype(HI::ApplyInverseGlobalScaleToPoint) mSavedInverse = nullptr;
    std::vector<Challenge> mRecords;
    FerrobyMenu mMenu;
    // Update writes the id of a tapped line here. The list does not empty it, so a test has to
    // clear it before looking for a new selection.
    vystl::wstring mSelected;
    vystl::wstring mBack;
};

TEST_F(FerrobyMenuTest, TheScrollRangeAndWindowFollowTheEntriesAdded)
{
    Fill(3);
    // The lowest scroll position is the window's three lines less the height of the list, and at
    // most 0: three lines give 420 - 420 = 0, four 420 - 560 = -140, five 420 - 700 = -280.
    EXPECT_EQ(mMenu.getScrollHelper().getMinPosition(), 0.0f) << "three lines fit the window";
    EXPECT_TRUE(Same(mMenu.getClipFrame().getInnerSize(), Xna::Vector2(840.0f + 50.0f, 553.0f)));
    EXPECT_TRUE(Same(mMenu.getClipFrame().getPosition(), Xna::Vector2(0.0f, -100.0f)));
    mMenu.AddEntry(&mRecords[3], u"line3");
    EXPECT_EQ(mMenu.getScrollHelper().getMinPosition(), -140.0f);
    mMenu.AddEntry(&mRecords[4], u"line4");
    EXPECT_EQ(mMenu.getScrollHelper().getMinPosition(), -280.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(
            Same(mMenu.GetEntryAt(i)->getPosition(), Xna::Vector2(0.0f, 140.0f * static_cast<float>(i))))
            << i;
        EXPECT_EQ(mMenu.GetEntryAt(i)->miAttachLayer, 1) << "challenge lines share one layer";
    }
    // The first line added becomes the current one and is highlighted; later ones are not.
    EXPECT_TRUE(static_cast<FerrobyChallengeMenuEntry*>(mMenu.GetEntryAt(0))->getHighlighted());
    EXPECT_FALSE(static_cast<FerrobyChallengeMenuEntry*>(mMenu.GetEntryAt(1))->getHighlighted());
    EXPECT_EQ(mMenu.getButtonXOffset(), 185.0f);

    // Score recommendations take every other layer from 1, until the counter is reset.
    ZarvoLib::Network::Recommendation record(101, u"F");
    FerrobyMenu scores;
    scores.Reset(3, 3);
    scores.Construct();
    for (int i = 0; i < 3; ++i)
        scores.AddEntry(&record, u"s");
    EXPECT_EQ(scores.GetEntryAt(2)->miAttachLayer, 5);
    scores.RemoveAllEntries();
    // Emptying the list does not restart the layer count, so it is reset separately; then the next
    // line is on layer 1 again.
    scores.ResetLayerNumber();
    scores.AddEntry(&record, u"s");
    EXPECT_EQ(scores.GetEntryAt(0)->miAttachLayer, 1);
    EXPECT_EQ(scores.getCurrentRecommendation(), &record);
    EXPECT_EQ(scores.getCurrentFriendRecommend(), nullptr) << "a list of another kind";
    scores.Destruct();
}

TEST_F(FerrobyMenuTest, LinesOutsideTheWindowLeaveTheTree)
{
    Fill(5);
    // Within the list the window runs from -100 to 453, and line i has its top at 140 x i plus the
    // scroll position. The rows step one pixel across each edge: at -107 the fifth line's top is
    // 453 and it is out, at -108 it is 452 and it is in.
    struct Row {
        float position;
        std::vector<bool> attached;
    } const rows[] = {
        {0.0f, {true, true, true, true, false}}, // the fifth at 560, below the window's end (453)
        {-107.0f, {true, true, true, true, false}}, // the fifth exactly at the window's end: out
        {-108.0f, {true, true, true, true, true}},
        {-240.0f, {false, true, true, true, true}}, // the first's bottom touches the window's top: out
        {-239.0f, {true, true, true, true, true}},
    };
    for (const Row& row : rows) {
        mMenu.getScrollHelper().SetCurrentPosition(row.position);
        // An inactive list reads no taps, yet it still places its lines and decides which are in
        // the window.
        mMenu.Update(mSelected, mBack, false);
        EXPECT_EQ(Attached(), row.attached) << row.position;
        // The line's position follows the scroll even while it is out of the tree, as at -240;
        // otherwise it could not be found to be back in the window.
        EXPECT_EQ(mMenu.GetEntryAt(0)->getPosition().Y, row.position);
    }
    // A line back in the window is attached at its stamped layer.
    EXPECT_EQ(mMenu.GetEntryAt(0)->getLayer(), 1);
}

TEST_F(FerrobyMenuTest, AScriptedDragScrollsTheListAndCullsTheLinesItMovesOut)
{
    Fill(5);
    // The first Update takes the fifth line out; adding the lines does not do it.
    mMenu.Update(mSelected, mBack, true);
    mParent.Sync();
    EXPECT_EQ(Attached(), (std::vector<bool>{true, true, true, true, false}));
    // The window spans y 50 to 603 on screen; a finger held outside it lets go.
    const Xna::Vector2 start(400.0f, 580.0f);
    // The frame in which the finger lands moves nothing; it only gives the point that the drag is
    // measured from, y 580.
    Step(start, start, {});
    Step({}, Xna::Vector2(400.0f, 520.0f), {});
    EXPECT_EQ(mMenu.getScrollHelper().GetCurrentPosition(), -60.0f) << "the list follows the finger";
    Step({}, Xna::Vector2(400.0f, 300.0f), {});
    // Held still for a frame before letting go: no flick.
    Step({}, Xna::Vector2(400.0f, 300.0f), {});
    // In all the finger went from 580 to 300, so the list moved by -280, which is just the end of
    // its range.
    Step({}, {}, Xna::Vector2(400.0f, 300.0f));
    for (int i = 0; i < 5; ++i)
        Step({}, {}, {});
    EXPECT_EQ(mMenu.getScrollHelper().GetCurrentPosition(), -280.0f);
    // At -280 the first line ends at -140, above the window's top of -100, while the fifth begins
    // at 280, well inside.
    EXPECT_EQ(Attached(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_TRUE(mSelected.empty()) << "a drag selects nothing";
    EXPECT_TRUE(mBack.empty());

    // Dragged past the top and let go without a flick: one pull of 30 % of the excess, then the
    // list stops, its velocity being below the stopping speed.
    const Xna::Vector2 top(400.0f, 100.0f);
    Step(top, top, {});
    Step({}, Xna::Vector2(400.0f, 390.0f), {});
    Step({}, Xna::Vector2(400.0f, 390.0f), {});
    // The finger moved 290 down from a list at -280, which leaves it 10 past its top end of 0; a
    // drag may overshoot while the finger is held.
    EXPECT_EQ(mMenu.getScrollHelper().GetCurrentPosition(), 10.0f);
    Step({}, {}, Xna::Vector2(400.0f, 390.0f));
    for (int i = 0; i < 120; ++i)
        Step({}, {}, {});
    // 30 % of the excess of 10 is 3, which leaves 7. The 120 frames are there to show that it
    // really rests and does not creep on to 0.
    EXPECT_EQ(mMenu.getScrollHelper().GetCurrentPosition(), 7.0f);
    EXPECT_EQ(Attached(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(FerrobyMenuTest, ATapOnALineReturnsItsIdOnlyWhileActive)
{
    Fill(5);
    mMenu.Update(mSelected, mBack, true);
    mParent.Sync();
    // The third line begins at 150 + 280 = 430 on the screen and its centre is at y 500, inside
    // the window.
    const Xna::Vector2 third = Centre(*mMenu.GetEntryAt(2));
    // The tap is given again before the second Update, so the only difference between the two is
    // whether the list is active.
    Tap({third});
    mMenu.Update(mSelected, mBack, false);
    EXPECT_TRUE(mSelected.empty()) << "inactive";
    EXPECT_EQ(mMenu.getCurrentIndex(), 0);
    Tap({third});
    mMenu.Update(mSelected, mBack, true);
    EXPECT_EQ(mSelected, vystl::wstring(u"line2"));
    EXPECT_EQ(mMenu.getCurrentIndex(), 2);
    EXPECT_EQ(mMenu.getScrollHelper().GetCurrentPosition(), 0.0f) << "the current line was above the margin";
    EXPECT_TRUE(mBack.empty());

    // The list keeps the last selection until its owner empties it.
    mSelected.clear();
    mMenu.getScrollHelper().SetCurrentPosition(-140.0f);
    // An inactive Update places the lines at the new scroll position without reading a touch;
    // after Sync their centres are right for the next tap.
    mMenu.Update(mSelected, mBack, false);
    mParent.Sync();
    Tap({Centre(*mMenu.GetEntryAt(3))});
    mMenu.Update(mSelected, mBack, true);
    EXPECT_EQ(mSelected, vystl::wstring(u"line3"));
    mParent.Sync();
    // The fifth line's top, inside the window (which ends 33 pixels below it).
    mSelected.clear();
    const CGt2dFrame& fifth = *mMenu.GetEntryAt(4);
    // The line begins at 560 - 140 + 150 = 570, so this point is at y 585, above the window's end
    // at 603. Its centre, at 640, is below that end.
    Tap({Xna::Vector2(Centre(fifth).X, fifth.getWorldTopLeft().Y + 15.0f)});
    mMenu.Update(mSelected, mBack, true);
    EXPECT_EQ(mSelected, vystl::wstring(u"line4"));
    // The current line (3) is past the list's size less the margin (5 - 3): the list keeps its place.
    EXPECT_EQ(mMenu.getScrollHelper().GetCurrentPosition(), -140.0f);

    // Below the window, on the fifth line, and outside both: nothing.
    for (const Xna::Vector2 point : {Centre(fifth), Xna::Vector2(5.0f, 5.0f)}) {
        mSelected.clear();
        Tap({point});
        mMenu.Update(mSelected, mBack, true);
        EXPECT_TRUE(mSelected.empty());
    }
}

// The challenge tabs: three challenges a list, the stand-in platform answering the web queries.
class ChallengeTabsTest : public FerrobyListTest {
protected:
    void SetUp() override
    {
        FerrobyListTest::SetUp();
        // The order is the one setChallengeLists takes: your turn, their turn, starts.
        const Challenge::EChallengeType types[3] = {Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD,
                                                    Challenge::E_CHALLENGE_TYPE_THEIR_TURN,
                                                    Challenge::E_CHALLENGE_TYPE_NEW};
        vystl::vector<Challenge> made[3];
        for (int list = 0; list < 3; ++list)
            for (int i = 0; i < 3; ++i)
                made[list].push_back(MakeChallenge(types[list], u"R"));
        // The lists have to be there before PopulateList, which makes its lines from what the
        // manager holds at that moment.
        mNetwork.GetNetworkViewModelManager()->setChallengeLists(made[0], made[1], made[2]);
        mParent.AddChild(&mStarts, 0);
        mParent.AddChild(&mYours, 0);
        mParent.AddChild(&mTheirs, 0);
        // The casts give the three kinds of tab one pointer type, so that a single loop can go
        // over them.
        for (ChallengeTab* tab : {static_cast<ChallengeTab*>(&mStarts), static_cast<ChallengeTab*>(&mYours),
                                  static_cast<ChallengeTab*>(&mTheirs)}) {
            tab->Construct();
            tab->PopulateList();
        }
        mParent.Sync();
    }
    void TearDown() override
    {
        // The tabs go before the base class takes away View's managers and unbinds the web
        // services.
        mStarts.Destruct();
        mYours.Destruct();
        mTheirs.Destruct();
        FerrobyListTest::TearDown();
    }
    // The platform answers the query it holds (error 0 is success) with that reply, and the
    // network layer's update reads it.
    void Answer(int error, const std::u16string& reply)
    {
        // The last id belongs to the newest query. With no query there would be nothing to answer,
        // so the test stops here.
        ASSERT_FALSE(mServices.ids.empty());
        mServices.results[mServices.ids.back()] = error;
        mServices.reply = reply;
        // The result and the reply must be set first, because the network layer picks both up in
        // this update; the tab itself learns of it in its own next Update.
        mNetwork.Update();
    }
    static std::vector<std::u16string> Ids(const ChallengeTab& tab)
    {
        std::vector<std::u16string> ids;
        for (int i = 0; i < tab.getMenu().getNumEntries(); ++i) {
            const vystl::wstring& id = tab.getMenu().GetEntryAt(i)->getId();
            ids.emplace_back(id.data(), id.size());
        }
        return ids;
    }

    ChallengeTabStarts mStarts;
    ChallengeTabYourTurns mYours;
    ChallengeTabTheirTurns mTheirs;
    vystl::wstring mSelection;
};

TEST_F(ChallengeTabsTest, EachTabNamesItsLinesWithItsPrefix)
{
    EXPECT_EQ(Ids(mStarts), (std::vector<std::u16string>{u"starts0", u"starts1", u"starts2"}));
    EXPECT_EQ(Ids(mYours), (std::vector<std::u16string>{u"challenge0", u"challenge1", u"challenge2"}));
    EXPECT_EQ(Ids(mTheirs), (std::vector<std::u16string>{u"entry0", u"entry1", u"entry2"}));
    mTheirs.PopulateList();
    // PopulateList only adds, so 3 and 3 make 6 and the ids start again at 0. An owner that wants
    // a fresh list has to empty it first.
    EXPECT_EQ(mTheirs.getMenu().getNumEntries(), 6) << "a second fill adds every challenge again";
    // The current challenge is the manager's own record and not a copy; the first line is the
    // current one before a tap.
    EXPECT_EQ(mStarts.getCurrentChallenge(),
              mNetwork.GetNetworkViewModelManager()->getChallengeStartsList()[0]);
    mStarts.Update(mSelection);
    EXPECT_FALSE(mStarts.getNoChallengesText().getVisible());
    EXPECT_FALSE(mStarts.IsTouching());
}

TEST_F(ChallengeTabsTest, AnEmptyListPulsesItsTextAndHasNoCurrentChallenge)
{
    mNetwork.GetNetworkViewModelManager()->setChallengeLists({}, {}, {});
    // The lines made in SetUp are dropped by taking the tab down and building it again, since
    // filling it from an empty list would leave them in place.
    mStarts.Destruct();
    mStarts.Construct();
    mStarts.PopulateList();
    mStarts.Update(mSelection);
    EXPECT_TRUE(mStarts.getNoChallengesText().getVisible());
    EXPECT_EQ(mStarts.getNoChallengesText().getStringID(), StringId::NO_CHALLENGE_TO_SEND);
    const float scale = mStarts.getNoChallengesText().getScale().X;
    // The pulse depends on time, so the scale is checked only to lie within its range, from 1 to
    // 1.05.
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.05f);
    EXPECT_EQ(mStarts.getCurrentChallenge(), nullptr);
    // With no current challenge the call must change nothing: had it begun to wait, input would
    // stay blocked for a reply that never comes.
    mStarts.StartChallenge();
    EXPECT_TRUE(mStarts.IsInputAllowed()) << "nothing to start";
    EXPECT_TRUE(mServices.queries.empty());
}

TEST_F(ChallengeTabsTest, ARefusedStartShowsThePopUpOnceAndTheNextStartSendsANewQuery)
{
    Tap({Centre(*mStarts.getMenu().GetEntryAt(1))});
    mStarts.Update(mSelection);
    EXPECT_EQ(mSelection, vystl::wstring(u"starts1"));
    // Ends the touch, so that the next Update does not take the same tap again.
    Tap({});
    mStarts.StartChallenge();
    EXPECT_FALSE(mStarts.IsInputAllowed());
    EXPECT_EQ(Progression::getCurrentChallengeData(), mStarts.getCurrentChallenge());
    // StartChallenge only queues its query; it goes out in the network layer's update.
    mNetwork.Update();
    const Challenge& rival = *mStarts.getCurrentChallenge();
    ASSERT_EQ(mServices.queries.size(), 1u);
    EXPECT_EQ(vystl::wstring(mServices.queries[0].c_str()),
              ZarvoLib::Network::FerrobyQueries::StartChallenge(rival.getTheirId()));

    // Waiting: taps do nothing.
    Tap({Centre(*mStarts.getMenu().GetEntryAt(2))});
    mStarts.Update(mSelection);
    // The test has not cleared the selection since "starts1", so this shows that a waiting tab
    // empties it.
    EXPECT_TRUE(mSelection.empty());
    EXPECT_EQ(mStarts.getMenu().getCurrentIndex(), 1);
    Tap({});

    // The test server's reply when another player is starting a challenge with the rival.
    Answer(0, u"{\"Succeeded\": false}");
    mStarts.Update(mSelection);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_TRUE(mStarts.IsInputAllowed());
    mStarts.Update(mSelection);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "shown once";

    mStarts.StartChallenge();
    // The refused start must leave nothing behind, or this update would send no query or more than
    // one.
    mNetwork.Update();
    EXPECT_EQ(mServices.queries.size(), 2u) << "a new query";
    // A failed query returns to browsing without a message.
    Answer(3, u"");
    mNetwork.Update();
    mStarts.Update(mSelection);
    EXPECT_TRUE(mStarts.IsInputAllowed());
    // Still the pop-up of the refusal, which nobody has closed; the failed query has added none.
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
}

TEST_F(ChallengeTabsTest, WithoutAServerConnectionNothingStarts)
{
    TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, false);
    mNetwork.SetLoggedInToFerroby(false);
    mStarts.StartChallenge();
    mYours.StartChallenge();
    // The update gives a query queued by mistake its chance to go out, so that the empty record
    // below means something.
    mNetwork.Update();
    EXPECT_TRUE(mStarts.IsInputAllowed());
    EXPECT_TRUE(mYours.IsInputAllowed());
    EXPECT_TRUE(mServices.queries.empty());
}

TEST_F(ChallengeTabsTest, AYourTurnCompeteWithoutARivalResultReturnsToBrowsing)
{
    mYours.StartChallenge();
    EXPECT_FALSE(mYours.IsInputAllowed());
    mNetwork.Update();
    ASSERT_EQ(mServices.queries.size(), 1u);
    // The query has been sent but not answered, so the tab's update has to go on waiting.
    mYours.Update(mSelection);
    EXPECT_FALSE(mYours.IsInputAllowed()) << "still waiting";
    // The query succeeds but the reply carries no rival result. The tab must look at the result
    // and not only at the success, or it would go on with a null pointer.
    Answer(0, u"{}");
    mYours.Update(mSelection);
    EXPECT_TRUE(mYours.IsInputAllowed());
    EXPECT_EQ(mNetwork.GetNetworkViewModelManager()->getChallengeRivalResults(), nullptr);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "no message";
}

// The starts tab against the platform network layer and the project's test server on loopback:
// the page reply builds the lists, and the server refuses a start with the rival 42.
class ChallengeTabsOnLoopbackTest : public FerrobyListTest {
protected:
    void SetUp() override
    {
        // The base class binds its own web queries first; the platform's delegates then take their
        // place, and the friends list is set last so that it is the one in force.
        FerrobyListTest::SetUp();
        // With no server the test stops here and prints the server's own errors.
        ASSERT_TRUE(mPlatform.Start()) << mPlatform.mServer.errors();
        CSNetworkTest::FerrobyPlatform::BindGameDelegates();
        // The friends list names the rivals 41 to 43 and 5000000001; 99 is not a friend.
        State::mGetFriendNameDelegate = [](long long id) {
            switch (id) {
            case 41:
                return vystl::wstring(u"Al");
            case 42:
                return vystl::wstring(u"Bob");
            case 43:
                return vystl::wstring(u"Cy");
            case 5000000001LL:
                return vystl::wstring(u"Rival1");
            default:
                // An empty name means that the player is not a friend, and the lists leave such a
                // rival out.
                return vystl::wstring();
            }
        };
        mParent.AddChild(&mStarts, 0);
    }
    void TearDown() override
    {
        mStarts.Destruct();
        // The platform stops after the tab has been destructed and before the base class unbinds
        // the web queries.
        mPlatform.Stop();
        FerrobyListTest::TearDown();
    }
    // Game frames (the platform's steps, then the network layer's update) until the operation has
    // a result, 30 s at most.
    bool RunUntilFinished(const ZarvoLib::Network::HTTPServerOperation* operation)
    {
        // The limit is in real time and not in frames, because a real server answers at its own
        // pace.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!operation->IsFinished() && std::chrono::steady_clock::now() < limit) {
            mPlatform.Step();
            mNetwork.Update();
            // The short sleep leaves the server time to run; without it the loop would only spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return operation->IsFinished();
    }
    // What the server logged of the start queries against the rival.
    std::size_t StartsLogged(const char* rival)
    {
        // The ending line break makes the id match as a whole: "42" does not count a query for
        // 421.
        return mPlatform.CountServerLines(
            std::string("&getComponent=challenges&action=StartChallenge&corvaid=") + rival + "\n");
    }

    CSNetworkTest::FerrobyPlatform mPlatform;
    ChallengeTabStarts mStarts;
    vystl::wstring mSelection;
};

TEST_F(ChallengeTabsOnLoopbackTest, ARefusedStartShowsThePopUpOnceAndTheNextStartSendsANewQuery)
{
    ZarvoLib::Network::NetworkViewModelManager* models = mNetwork.GetNetworkViewModelManager();
    // The operation belongs to the caller, who must keep it until it is finished and then delete
    // it. The lists stay in the manager.
    ZarvoLib::Network::HTTPServerOperation* page =
        models->GeneratePageViewModels(ZarvoLib::Network::E_PAGE_CONTENTS_CHALLENGES);
    ASSERT_TRUE(RunUntilFinished(page));
    ASSERT_TRUE(page->IsSuccessful());
    delete page;
    // Played rivals first, then the others by name, descending; the rival outside the friends list
    // is dropped.
    std::vector<std::u16string> names;
    for (const Challenge* challenge : models->getChallengeStartsList())
        names.push_back(std::u16string(challenge->getTheirName().c_str()));
    // The friends list gives 41, 42 and 43 their names, so this order also tells which line holds
    // which rival.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Cy", u"Bob", u"Al"}));
    ASSERT_EQ(models->getChallengeYourTurnList().size(), 1u);
    EXPECT_EQ(models->getChallengeYourTurnList()[0]->getNewScore(), 150000);
    EXPECT_EQ(models->getChallengeTheirTurnList().size(), 0u) << "rival 77 is not a friend";

    // The tab is built only now, after the page has been read, because it makes its lines from the
    // lists as they are.
    mStarts.Construct();
    mStarts.PopulateList();
    mParent.Sync();
    Tap({Centre(*mStarts.getMenu().GetEntryAt(1))});
    mStarts.Update(mSelection);
    ASSERT_EQ(mSelection, vystl::wstring(u"starts1"));
    Tap({});
    // Makes sure that the second line is the rival the server refuses; with another one the rest
    // of the test would check the wrong case.
    ASSERT_EQ(mStarts.getCurrentChallenge()->getTheirId(), 42);

    // The second lap repeats the start in the state the refusal left, with the first pop-up still
    // open.
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        mStarts.StartChallenge();
        EXPECT_FALSE(mStarts.IsInputAllowed());
        // The tab waits in every frame until the reply has been read.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The tab holds its own operation, so the end of the wait shows only in input being
        // allowed again. The tab's Update has to run in the loop, since that is where it reads the
        // result.
        while (!mStarts.IsInputAllowed() && std::chrono::steady_clock::now() < limit) {
            mPlatform.Step();
            mNetwork.Update();
            mStarts.Update(mSelection);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tells a reply from a timeout: after 30 seconds without one the tab would still be
        // waiting.
        ASSERT_TRUE(mStarts.IsInputAllowed()) << attempt;
        EXPECT_EQ(StartsLogged("42"), attempt) << "one new query per start";
        EXPECT_FALSE(models->getChallengeStartSuccessful());
        // The pop-ups are not closed between the laps, so they add up: 1 after the first refusal,
        // 2 after the second.
        EXPECT_EQ(PopUpManager::getNumPopUps(), static_cast<int>(attempt)) << "one pop-up per refusal";
        // Browsing again: further frames show nothing more and send nothing.
        for (int frame = 0; frame < 3; ++frame) {
            mPlatform.Step();
            mNetwork.Update();
            mStarts.Update(mSelection);
        }
        EXPECT_EQ(PopUpManager::getNumPopUps(), static_cast<int>(attempt));
        EXPECT_EQ(StartsLogged("42"), attempt);
    }
    // No request may stay queued after the refusals, or it would go out in a later update.
    EXPECT_EQ(models->getPendingRequestCount(), 0u);
}

} // namespace
