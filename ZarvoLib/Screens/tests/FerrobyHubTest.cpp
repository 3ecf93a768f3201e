// The Ferroby hub in the headless game: the badges show what the view-model manager holds (capped
// at 99, hidden at 0) on the right edge of three equally wide buttons, the buttons lead to their
// screens and back to the main menu, a friendless player is offered to make friends (by itself only
// when coming from the main menu), and the first visit opens the tutorial once and saves at once.
#include "FerrobyFlowFixture.h"

#include "TestSupport/NetworkTestAccess.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "FerrobyScreen.h"
#include "FerrobyScreenParts.h"

namespace {

using namespace FerrobyFlowTest;
using Hub = ZarvoLib::FerrobyScreen;
using Microsoft::Xna::Framework::Vector2;

// Each test starts a new signed-in game, sets the counts or the friends answer, and only then
// snaps to the hub, because those values must be in place when the hub opens. The tests read the
// widgets through TheHub and steer the game with the fixture's taps and pop-up helpers.
class FerrobyHubTest : public FerrobyFlowFixture {
protected:
    // Looks the screen up anew on each call, so no pointer to a hub is kept across the restart
    // that the looping tests make with StartSignedIn.
    static Hub* TheHub() { return static_cast<Hub*>(F::mFerrobyScreen); }
    // The view-model manager holds that many stories and your-turn challenges, as a page reply
    // would leave them.
    static void Hold(int recommendations, int yourTurns)
    {
        Network::NetworkViewModelManager* models = View::mNetworkManager->GetNetworkViewModelManager();
        // The records are default-made and blank, since the badges depend only on how many there
        // are: Hold(150, 1) stages 150 stories and one challenge.
        models->StagePageReply(vystl::vector<Network::Recommendation>(static_cast<size_t>(recommendations)),
                               vystl::vector<Network::Challenge>(static_cast<size_t>(yourTurns)));
        // The page request brings the staged lists into the manager. The operation it returns
        // belongs to the caller, and nothing here waits for it, so it is deleted at once.
        delete models->GeneratePageViewModels(Network::E_PAGE_CONTENTS_FERROBY_NUMBERS);
    }
};

TEST_F(FerrobyHubTest, TheBadgesShowTheWaitingCountsCappedAt99AndHideAtNought)
{
    const struct {
        const char* what;
        int recommendations, yourTurns;
        bool recommendationBadge, yourTurnBadge;
        const char16_t* recommendationText;
        const char16_t* yourTurnText;
    } cases[] = {
        {"nothing waiting", 0, 0, false, false, u"0", u"0"},
        {"three challenges only", 0, 3, false, true, u"0", u"3"},
        {"150 stories", 150, 1, true, true, u"99", u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new game, so the counts and the open hub of the row before cannot
        // colour its result.
        StartSignedIn();
        Hold(c.recommendations, c.yourTurns);
        ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
        EXPECT_EQ(TheHub()->getRecommendationBadge().getVisible(), c.recommendationBadge);
        EXPECT_EQ(TheHub()->getRecommendationCount().getVisible(), c.recommendationBadge);
        EXPECT_EQ(TheHub()->getYourTurnBadge().getVisible(), c.yourTurnBadge);
        EXPECT_EQ(TheHub()->getYourTurnCount().getVisible(), c.yourTurnBadge);
        // The text is compared only when the badge shows; the "0" texts in the rows with a hidden
        // badge are never read.
        if (c.recommendationBadge) {
            EXPECT_EQ(TheHub()->getRecommendationCount().getText(), vystl::wstring(c.recommendationText));
        }
        if (c.yourTurnBadge) {
            EXPECT_EQ(TheHub()->getYourTurnCount().getText(), vystl::wstring(c.yourTurnText));
        }
    }
}

TEST_F(FerrobyHubTest, ThreeCaptionsGiveThreeButtonsOfTheLongestWidthWithBadgesOnTheirRightEdge)
{
    StartSignedIn();
    mStrings.Put(StringId::MAKE_FRIENDS_ID, u"FRIENDS");
    mStrings.Put(StringId::FERROBY_RECOMMENDS, u"A MUCH LONGER CAPTION THAN THE OTHERS");
    mStrings.Put(StringId::FERROBY_CHALLENGES, u"MIDDLING ONE");
    // Any count above 0 would do: both badges must show for their places to be worth checking.
    Hold(2, 2);
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    const float width = TheHub()->getRecommendsButton().getInnerSize().X;
    // Three buttons of width 0 would also be equally wide, so the common width must first be more
    // than nothing.
    EXPECT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(TheHub()->getMakeFriendsButton().getInnerSize().X, width);
    EXPECT_FLOAT_EQ(TheHub()->getChallengesButton().getInnerSize().X, width);
    const struct {
        const CGt2dFrame* badge;
        const CGt2dFrame* count;
        Vector2 centre;
    } badges[] = {
        {&TheHub()->getRecommendationBadge(), &TheHub()->getRecommendationCount(), Hub::K_RECOMMENDS_AT},
        {&TheHub()->getYourTurnBadge(), &TheHub()->getYourTurnCount(), Hub::K_CHALLENGES_AT},
    };
    for (const auto& b : badges) {
        // The badge sits on the button's right edge, 30 less in Y than the button's centre. With a
        // common width of 400 that is 200 to the right of the centre. The count shares the badge's
        // exact place.
        const Vector2 expected(b.centre.X + width / 2.0f, b.centre.Y - 30.0f);
        EXPECT_FLOAT_EQ(b.badge->getPosition().X, expected.X);
        EXPECT_FLOAT_EQ(b.badge->getPosition().Y, expected.Y);
        EXPECT_FLOAT_EQ(b.count->getPosition().X, expected.X);
        EXPECT_FLOAT_EQ(b.count->getPosition().Y, expected.Y);
    }
}

TEST_F(FerrobyHubTest, TheTitleHangsFromTheSignpostByItsTopLeftCorner)
{
    StartSignedIn();
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    const AnimationLayer* post = LayerOf(TheHub(), ZarvoLib::FerrobyScreenParts::K_SIGNPOST_LAYER);
    ASSERT_NE(post, nullptr);
    // Several frames are checked because the signpost layer is animated: the title must be placed
    // again from the layer's current position in each frame, not once on opening.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(TheHub()->getTitleButton().getPosition().X, post->getPosition().X - 70.0f);
        EXPECT_FLOAT_EQ(TheHub()->getTitleButton().getPosition().Y, post->getPosition().Y - 440.0f);
        // A handle of (0, 0) makes the position above the title's top left corner; with another
        // handle the same offsets would mean another place.
        EXPECT_FLOAT_EQ(TheHub()->getTitleButton().getHandle().X, 0.0f);
        EXPECT_FLOAT_EQ(TheHub()->getTitleButton().getHandle().Y, 0.0f);
    }
}

TEST_F(FerrobyHubTest, TheButtonsLeadToTheirScreensAndBackToTheMainMenu)
{
    const struct {
        // A pointer to the hub's getter, not to a button, so the button is looked up on the hub
        // that is open when the row runs.
        const Button& (Hub::*button)() const;
        int state;
    } cases[] = {
        {&Hub::getMakeFriendsButton, F::E_SCREEN_FRIENDS_RECOMMENDATIONS},
        {&Hub::getRecommendsButton, F::E_SCREEN_RECOMMENDS},
        {&Hub::getChallengesButton, F::E_SCREEN_CHALLENGE_SCREEN},
    };
    StartSignedIn();
    for (const auto& c : cases) {
        // The tap of the row before left the flow on a sub-screen, so each row first goes back to
        // the hub.
        ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
        Tap(&(TheHub()->*c.button)());
        EXPECT_TRUE(RunToScreen(c.state, 5)) << c.state;
    }
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    Tap(&TheHub()->getBackButton());
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_MAIN_MENU, 5));
}

TEST_F(FerrobyHubTest, AFriendlessPlayerIsOfferedFriendsByItselfOnlyWhenComingFromTheMainMenu)
{
    StartSignedIn();
    mWeb.friendsWithGame = 0;
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    ASSERT_NE(WaitForPopUp(), nullptr) << "from the main menu the offer opens by itself";
    EXPECT_TRUE(TheHub()->getNoFriends());
    // "yes" makes friends.
    Choose(u"yes");
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_FRIENDS_RECOMMENDATIONS, 5));

    // Back from a sub-screen: nothing opens by itself, but the recommends button opens the offer,
    // whose "no" stays on the hub.
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    // 15 frames, enough for an unwanted pop-up to open before its absence is checked.
    RunSeconds(0.5f);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
    Tap(&TheHub()->getRecommendsButton());
    ASSERT_NE(WaitForPopUp(), nullptr);
    Choose(u"no");
    RunSeconds(0.2f);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_FERROBY);
    Tap(&TheHub()->getChallengesButton());
    EXPECT_NE(WaitForPopUp(), nullptr) << "the challenges button is offered friends too";
}

TEST_F(FerrobyHubTest, PlayersNotSignedInOrStillEnumeratingAreNeverTakenAsFriendless)
{
    const struct {
        const char* what;
        bool signedIn, enumerated;
    } cases[] = {
        {"not signed in", false, true},
        {"friends still being enumerated", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartSignedIn();
        mWeb.friendsWithGame = 0;
        // While the platform is still counting, a friend count of 0 is not yet an answer, so the
        // hub must not act on it.
        mWeb.friendsEnumerated = c.enumerated;
        // Has to follow StartSignedIn, which switches both sign-ins on; the first row switches
        // both off again, the second leaves them on.
        TestSupport::NetworkTestAccess::SetLoggedInToServers(*View::mNetworkManager, c.signedIn);
        View::mNetworkManager->SetLoggedInToFerroby(c.signedIn);
        ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
        RunSeconds(0.5f);
        EXPECT_FALSE(TheHub()->getNoFriends());
        EXPECT_FALSE(PopUpManager::getPopUpActive());
    }
}

TEST_F(FerrobyHubTest, TheFirstVisitOpensTheTutorialOnceAndSavesAtOnce)
{
    StartSignedIn(false);
    mWeb.friendsWithGame = 0;
    // Counted after the start, so that saves made on the way to the main menu do not pass for the
    // tutorial's.
    const int saves = SaveFlowTest::State().miSaves;
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    ASSERT_NE(WaitForPopUp(), nullptr);
    // The item ids tell the two pop-ups apart: the tutorial has "continue", the friends offer has
    // "yes" and "no".
    EXPECT_TRUE(PopUpHas(u"continue"));
    EXPECT_TRUE(Profile::GetHasSeenFerrobyTutorial(Hub::KI_TUTORIAL_PAGE)) << "recorded before it closes";
    EXPECT_GT(SaveFlowTest::State().miSaves, saves) << "and saved at once";
    // Closing it runs the friends check, which offers friends when coming from the main menu.
    Choose(u"continue");
    EXPECT_TRUE(TheHub()->getNoFriends());
    ASSERT_NE(WaitForPopUp(), nullptr);
    EXPECT_TRUE(PopUpHas(u"yes"));
    Choose(u"no");

    // The next visit: no tutorial.
    ASSERT_TRUE(SnapTo(F::E_SCREEN_MAIN_MENU));
    // The hub is again entered from the main menu, where a friendless player would get the offer.
    // With two friends that is ruled out, so a pop-up here could only be the tutorial.
    mWeb.friendsWithGame = 2;
    ASSERT_TRUE(SnapTo(F::E_SCREEN_FERROBY));
    RunSeconds(0.5f);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
}

} // namespace
