// The floating logo button and the invitation badge of the main controller, driven as the game
// drives them through the core's social control: the button in each corner with its offsets,
// refused offsets, turns with the game's orientation, the press that opens the UI (on the
// invitations tab while invitations wait), the badge's polling on the core's virtual clock and
// the filtering of challenge stories.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MainControllerFixture.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialUser.h"

namespace {

using Main = zelk::WEXLAUIMainViewController;
using uiTest::Telemetered;

// A data manager that counts the badge's calls; a challenge story is a dictionary with the
// fields under their own names.
class BadgeDataManager : public zelk::WEXLA_DataManagerLink {
public:
    // Returns whatever the test last put in miInvites, so a test sets that field before the logo
    // is shown or fetchInvites is called, whichever is to pick the number up.
    int fetchNewsInvitesBadgeCount() override { return miInvites; }
    // Only counts the request and fetches nothing. The answer comes when a test posts
    // DM_NEWS_INVITES_DATA_RETRIEVED itself, so a fetch stays pending for as long as the test
    // wants.
    void fetchNewsInvitesBatch(bool) override { ++miBatches; }
    int getChallengesBadgeCount() override { return miChallenges; }
    // Counts the calls as well as keeping the value, so a test can tell an answer handled once
    // from one handled twice, even when both would store the same number.
    void setChallengesBadgeCount(int count) override { miChallenges = count, ++miChallengeSets; }
    void deleteStory(const std::string& id) override { mDeleted.push_back(id); }
    // A value that is not a dictionary gives nullopt. The keys read here must match the ones
    // Story() writes further down.
    std::optional<zelk::WEXLA_ChallengeStory> challengeStory(const fnd::Value& value) override
    {
        const fnd::Dictionary* d = value.asDictionary();
        if (!d)
            return std::nullopt;
        zelk::WEXLA_ChallengeStory story;
        story.mHaldrimId = fnd::stringValue((*d)["mHaldrimId"]);
        story.mChallengeable = fnd::boolValue((*d)["mChallengeable"]);
        story.mSellId = fnd::stringValue((*d)["mSellId"]);
        story.mNewsFeedId = fnd::stringValue((*d)["mNewsFeedId"]);
        return story;
    }

    int miInvites = 0;
    int miBatches = 0;
    int miChallenges = 0;
    int miChallengeSets = 0;
    std::vector<std::string> mDeleted;
};

// The smallest game record the cache accepts for the ownership test: the sell id is what the
// challenge filter compares, and the product id is a fixed 0.
class OwnedGameRecord : public zelk::OwnedGame {
public:
    explicit OwnedGameRecord(int32_t sellId) : miSellId(sellId) { }
    std::string className() const override { return "OwnedGameRecord"; }
    int32_t sellId() const override { return miSellId; }
    int32_t productId() const override { return 0; }
    int32_t miSellId;
};

class WEXLAUIMainLogoTest : public testing::Test {
protected:
    // Member initialisers run before this body, so mpHarness already holds a phone harness when it
    // is attached.
    WEXLAUIMainLogoTest() { Attach(mpHarness); }

    // Connects one harness to the game window and the social UI. These links belong to that
    // harness's own stack, so each replacement harness needs its own call before ShowLogo. The 57
    // x 57 images matter too: the button takes its size from its image, and the expected frames
    // below are worked out from 57.
    void Attach(std::unique_ptr<uiTest::MainControllerHarness>& harness)
    {
        uik::Image::registerNamed("logo_back_to_game_btn.png", {57, 57});
        uik::Image::registerNamed("logo_back_to_game_pressed.png", {57, 57});
        zelk::SocialControl& control = harness->mStack.control();
        control.setGameWindow(harness->mpGameWindow.get());
        harness->mStack.sdk().setSocialUi(&harness->main());
    }
    // A tablet (768 x 1024) in place of the phone.
    void UseTablet()
    {
        // The old harness is destroyed before the new one is built. A plain assignment from
        // make_unique would build the second while the first was still alive, and both would then
        // be present around the shared screen and notification centre.
        mpHarness.reset();
        mpHarness = std::make_unique<uiTest::MainControllerHarness>(false, 1, "5.0", &mData);
        Attach(mpHarness);
    }

    Main& main() { return mpHarness->main(); }
    zelk::SocialControl& control() { return mpHarness->mStack.control(); }
    // The game's ShowPelmarUI for the logo only, in the UI's modes.
    int ShowLogo(int position, int mode, int x, int y)
    {
        // The fourth argument is false here, which shows the logo alone; the tests that want the
        // whole UI opened pass true to showPelmarUI themselves.
        return control().showPelmarUI(position, mode, std::nullopt, false, std::nullopt, x, y);
    }
    const std::vector<std::string>& warnings() { return mpHarness->mStack.mSocial.mCore.mLogLines; }
    // Looks for a whole log line, character for character. Lines pile up for the life of the
    // harness, so this proves that a warning was given at some time, not that the last call gave
    // it.
    bool warned(const std::string& line)
    {
        return std::find(warnings().begin(), warnings().end(), line) != warnings().end();
    }
    // Dereferences the button, so it may be called only after ShowLogo and before the logo is
    // removed. The tap tests pass the result on as a screen point.
    uik::Point logoCentre() const
    {
        const uik::Rect frame = mpHarness->main().logoButton()->frame();
        return {frame.midX(), frame.midY()};
    }
    // Moves the core's virtual clock, so minutes of polling run at once and without real waiting.
    void advance(double seconds) { mpHarness->mStack.mSocial.mCore.mLoop.advance(seconds); }

    // Declared before mpHarness on purpose: the harness is given its address, so it has to be
    // built first and destroyed last. It also outlives a replaced harness, which means its counts
    // carry over.
    BadgeDataManager mData;
    std::unique_ptr<uiTest::MainControllerHarness> mpHarness =
        std::make_unique<uiTest::MainControllerHarness>(false, 0, "5.0", &mData);
};

// Turned frames are bounding boxes of rotated bounds: equal within rounding.
void ExpectFrame(const uik::Rect& got, const uik::Rect& want)
{
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-6);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-6);
}

// Compares the matrix terms and not an angle read back from them, so an angle of 0 simply means
// the identity and no wrap-around at a full turn has to be considered.
void ExpectTurned(const uik::AffineTransform& t, double angle)
{
    const uik::AffineTransform want = uik::AffineTransform::rotation(angle);
    EXPECT_NEAR(t.a, want.a, 1e-9);
    EXPECT_NEAR(t.b, want.b, 1e-9);
    EXPECT_NEAR(t.c, want.c, 1e-9);
    EXPECT_NEAR(t.d, want.d, 1e-9);
}

TEST_F(WEXLAUIMainLogoTest, TheLogoSitsInEachCornerWithItsOffsetsOverTheGame)
{
    struct Case {
        int position, x, y;
        uik::Rect frame;
        int storedX, storedY;
    };
    // On the 320 x 480 screen the corner margins start at 10 and 1, and the offsets given are
    // added to them. Bottom right with (20, 5) stores 10 + 20 = 30 and 1 + 5 = 6, giving x = 320 -
    // 57 - 30 = 233 and y = 480 - 57 - 6 = 417. Position 4 takes its offsets as they are, without
    // margins. The last row follows a stored (30, 40), which shows that the margins are added
    // afresh and not to the previous offsets.
    const Case cases[] = {
        {0, 0, 0, uik::Rect(10, 1, 57, 57), 10, 1},     {1, 0, 0, uik::Rect(253, 1, 57, 57), 10, 1},
        {2, 0, 0, uik::Rect(253, 422, 57, 57), 10, 1},  {3, 0, 0, uik::Rect(10, 422, 57, 57), 10, 1},
        {4, 30, 40, uik::Rect(30, 40, 57, 57), 30, 40}, {2, 20, 5, uik::Rect(233, 417, 57, 57), 30, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowLogo(c.position, 0, c.x, c.y), 1);
        ASSERT_NE(main().logoButton(), nullptr);
        EXPECT_EQ(main().logoButton()->frame(), c.frame) << "position " << c.position;
        EXPECT_EQ(main().logoOffsetX(), c.storedX);
        EXPECT_EQ(main().logoOffsetY(), c.storedY);
        EXPECT_EQ(main().logoButton()->superview(), mpHarness->mpGameWindow.get());
        EXPECT_TRUE(main().isLogoButtonShowing());
    }
    EXPECT_EQ(mpHarness->mpGameWindow->subviews().back(), main().logoButton()) << "above the game's views";
    // Six shows in a row on one controller leave a single subview: a later show moves the existing
    // button.
    EXPECT_EQ(mpHarness->mpGameWindow->subviews().size(), 1u) << "one button, made once";
    EXPECT_EQ(main().logoButton()->currentImage()->name(), "logo_back_to_game_btn.png");
}

TEST_F(WEXLAUIMainLogoTest, OffsetsLeavingTheScreenKeepThePreviousOnesAndAreWarnedAbout)
{
    ShowLogo(4, 0, 30, 40);
    // 300 + 57 = 357 is past the width of 320, so the whole pair is refused, including the y of 10
    // that would have fitted. The accepted (30, 40) stays in force.
    ShowLogo(4, 0, 300, 10);
    EXPECT_EQ(main().logoOffsetX(), 30);
    EXPECT_EQ(main().logoOffsetY(), 40);
    EXPECT_EQ(main().logoButton()->frame(), uik::Rect(30, 40, 57, 57));
    EXPECT_TRUE(warned("Warning!!!!!! Pelmar logo position is out of bounds, switching it to "
                       "PELMAR_LOGO_POSITION_TOP_LEFT default position."));
    EXPECT_TRUE(warned("Logo rect bounds is (left=300, top=10, right=357, bottom=67), screensize is "
                       "(w=320.00, h=480.00)"));

    // A first refused offset keeps the defaults: the top left.
    mpHarness.reset();
    // A new harness is needed because the old controller would fall back to its accepted (30, 40).
    // With nothing accepted yet, the negative x leaves the starting margins of 10 and 1.
    mpHarness = std::make_unique<uiTest::MainControllerHarness>(false, 0, "5.0", &mData);
    Attach(mpHarness);
    ShowLogo(4, 0, -5, 10);
    EXPECT_EQ(main().logoButton()->frame(), uik::Rect(10, 1, 57, 57));
}

TEST_F(WEXLAUIMainLogoTest, TheTabletRefusesAnOffsetPastItsShorterSideInAnyOrientation)
{
    UseTablet();
    // 740 plus the margin of 10 gives 750, and the right edge lands at 807. That would fit the
    // 1024 of the longer side but not the 768 used here for both width and height.
    ShowLogo(0, 2, 740, 0);
    EXPECT_EQ(main().logoOffsetX(), 10) << "750 + 57 > 768";
    EXPECT_EQ(main().logoButton()->frame(), uik::Rect(10, 1, 57, 57));
    EXPECT_TRUE(warned("Logo rect bounds is (left=750, top=1, right=807, bottom=58), screensize is "
                       "(w=768.00, h=768.00)"));
    EXPECT_TRUE(warned("Note: If Pelmar UI mode is PELMAR_UI_MODE_IPAD or PELMAR_UI_MODE_UNIVERSAL, SDK uses "
                       "the smallest side of screen as both screen width and height, to ensure logo is not "
                       "out of bounds in all orientations."));
    // The largest case that is still accepted in this test: 700 + 10 = 710, and 710 + 57 = 767
    // stays just inside 768.
    ShowLogo(0, 2, 700, 0);
    EXPECT_EQ(main().logoOffsetX(), 710);
}

TEST_F(WEXLAUIMainLogoTest, ACustomLogoInTheRightHalfPutsTheOpenedUisLogoOnTheRightUnlessSetExplicitly)
{
    // The border is half the width of 320: an x of 160 already counts as the right half, 159 still
    // as the left.
    ShowLogo(4, 0, 160, 10);
    EXPECT_EQ(main().logoPositionExpanded(), 1);
    ShowLogo(4, 0, 159, 10);
    EXPECT_EQ(main().logoPositionExpanded(), 0);
    // From here on the side is set explicitly, so a logo at x 200, which would otherwise choose
    // the right, no longer changes it.
    main().setLogoExpandedPosition(0);
    ShowLogo(4, 0, 200, 10);
    EXPECT_EQ(main().logoPositionExpanded(), 0);
    // The bottom right reads back as 1, because the opened UI keeps only the side.
    main().setLogoExpandedPosition(2);
    EXPECT_EQ(main().logoPositionExpanded(), 1);
}

TEST_F(WEXLAUIMainLogoTest, TheGamesLandscapeTurnsTheLogoInModesOneToThreeButNotInModeZero)
{
    for (int mode : {0, 1, 2, 3}) {
        ShowLogo(1, mode, 0, 0);
        // Orientation 3 is a landscape one. Mode 0 ignores it, and the modes 1 to 3 answer with a
        // quarter turn.
        control().gameOrientationChanged(3);
        const bool turns = mode != 0;
        ExpectTurned(main().logoButton()->transform(), turns ? std::numbers::pi / 2 : 0.0);
        // Top right turned a quarter: along the right edge at the bottom of the portrait screen.
        SCOPED_TRACE("mode " + std::to_string(mode));
        // The margins turn with the logo: the 1 is now measured from the right edge, x = 320 - 57
        // - 1 = 262, and the 10 from the bottom, y = 480 - 57 - 10 = 413.
        ExpectFrame(main().logoButton()->frame(),
                    turns ? uik::Rect(262, 413, 57, 57) : uik::Rect(253, 1, 57, 57));
        // Back upright before the next mode, since the four passes share one controller and one
        // button.
        control().gameOrientationChanged(1);
    }
    ShowLogo(0, 0, 0, 0);
    // Mode 0 does follow the upside-down portrait. The top left (10, 1) becomes x = 320 - 57 - 10
    // = 253 and y = 480 - 57 - 1 = 422.
    control().gameOrientationChanged(2);
    ExpectTurned(main().logoButton()->transform(), std::numbers::pi);
    ExpectFrame(main().logoButton()->frame(), uik::Rect(253, 422, 57, 57));
}

TEST_F(WEXLAUIMainLogoTest, TurningBeforeAnyButtonChangesNothing)
{
    // No logo has been shown, so there is no button to turn. Both ways in, the controller's own
    // call and the one through the social control, have to cope with that and must not create one.
    main().changeLogoOrientation(3, false);
    control().gameOrientationChanged(4);
    EXPECT_EQ(main().logoButton(), nullptr);
    EXPECT_FALSE(main().isLogoButtonShowing());
    EXPECT_TRUE(mpHarness->mpGameWindow->subviews().empty());
}

TEST_F(WEXLAUIMainLogoTest, ATapOnTheLogoOpensTheUiAndRecordsTheCornerButton)
{
    // Without friends the UI would open on the friend finder instead of the news.
    mpHarness->giveFriends();
    ShowLogo(1, 0, 0, 0);
    // tap returns the view that was hit, so this also proves that nothing in the windows covers
    // the button.
    EXPECT_EQ(uik::Screen::main().tap(logoCentre()), main().logoButton().get());
    EXPECT_TRUE(main().isWEXLAUIShowing());
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS);
    EXPECT_EQ(mpHarness->mLog.count("news updatesTab"), 1u);
    EXPECT_EQ(mpHarness->telemetry(), (std::vector<Telemetered>{{80041, "Pelmar Corner Button", ""},
                                                                {80046, "Default At Entrance", ""}}));
    EXPECT_EQ(main().getWexlaSource(), "Pelmar UI Button");
    // Goes straight to the button and past the hit test, because the button is hidden while the UI
    // is open. The press handler itself has to ignore it.
    main().logoButton()->simulateTap();
    EXPECT_EQ(mpHarness->telemetry().size(), 2u) << "no press while the UI shows";
}

TEST_F(WEXLAUIMainLogoTest, ATapWithPendingInvitationsLandsOnTheInvitationsTab)
{
    mpHarness->giveFriends();
    // Has to be set before ShowLogo, which reads the count for the badge as it shows the button.
    // The press then picks the tab by that count.
    mData.miInvites = 3;
    ShowLogo(0, 0, 0, 0);
    EXPECT_EQ(main().logoCounter()->mCounterLbl->text(), "3");
    EXPECT_FALSE(main().logoCounter()->isHidden());
    uik::Screen::main().tap(logoCentre());
    EXPECT_TRUE(main().isWEXLAUIShowing());
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS);
    EXPECT_EQ(mpHarness->mLog.mCalls.back(), "news invitationsTab")
        << "the invitations tab is the last one chosen";
    EXPECT_EQ(mpHarness->telemetry().front(), (Telemetered{80041, "Pelmar Corner Button", ""}));
}

TEST_F(WEXLAUIMainLogoTest, HidingRemovesTheButtonForGoodAndTheNextShowMakesANewOne)
{
    ShowLogo(2, 0, 0, 0);
    // Holding the old button keeps it alive, so the new one cannot be given the same address and
    // the comparison below is meaningful.
    const std::shared_ptr<uik::Button> first = main().logoButton();
    // The timer exists because the badge shows nothing; hiding the logo has to end it together
    // with the button.
    ASSERT_NE(main().updateInvitesBadgeCountTimer(), nullptr);
    control().hidePelmarUI();
    EXPECT_EQ(main().logoButton(), nullptr);
    EXPECT_EQ(main().logoCounter(), nullptr);
    EXPECT_EQ(main().updateInvitesBadgeCountTimer(), nullptr);
    EXPECT_TRUE(mpHarness->mpGameWindow->subviews().empty());
    EXPECT_FALSE(main().isLogoButtonShowing());
    ShowLogo(2, 0, 0, 0);
    EXPECT_NE(main().logoButton(), first);
    EXPECT_EQ(main().logoButton()->frame(), uik::Rect(253, 422, 57, 57));
}

TEST_F(WEXLAUIMainLogoTest, AMissingCustomImageFallsBackToTheDefaultWithAWarning)
{
    uik::Image::registerNamed("own_logo.png", {40, 30});
    // The normal image is registered and the pressed one is not. Each state falls back on its own,
    // so the custom 40 x 30 picture still sets the size of the button.
    main().setCustomLogoIcon("own_logo.png", "missing_pressed.png");
    ShowLogo(0, 0, 0, 0);
    EXPECT_EQ(main().logoButton()->frame(), uik::Rect(10, 1, 40, 30));
    EXPECT_EQ(main().logoButton()->imageForState(uik::K_CONTROL_STATE_HIGHLIGHTED)->name(),
              "logo_back_to_game_pressed.png");
    EXPECT_TRUE(warned("Warning!!!!!! Custom Pelmar logo (pressed state) image could not be loaded: "
                       "\"missing_pressed.png\"; the default image \"logo_back_to_game_pressed.png\" is used "
                       "instead."));
    main().setCustomLogoIcon("", "");
    // Removes the button so that the next show builds a new one from the stored image names.
    control().hidePelmarUI();
    ShowLogo(0, 0, 0, 0);
    EXPECT_EQ(main().logoButton()->frame().size, (uik::Size{40, 30})) << "an empty name keeps the stored one";
}

TEST_F(WEXLAUIMainLogoTest, TheBadgePollsEveryFiveMinutesWhileItShowsNothing)
{
    ShowLogo(0, 0, 0, 0);
    ASSERT_NE(main().updateInvitesBadgeCountTimer(), nullptr);
    EXPECT_EQ(main().updateInvitesBadgeCountTimer()->interval(), 300.0);
    advance(299.0);
    EXPECT_EQ(mData.miBatches, 0);
    advance(1.0);
    EXPECT_EQ(mData.miBatches, 1);
    // 900 seconds have now passed since the show, so the timer has fired at 300, 600 and 900. The
    // 900 seconds after the pause would add three more if it were still running.
    advance(600.0);
    EXPECT_EQ(mData.miBatches, 3);
    main().pause();
    advance(900.0);
    EXPECT_EQ(mData.miBatches, 3) << "pausing stops the poll";
}

TEST_F(WEXLAUIMainLogoTest, NoPollWhileTheBadgeShowsANumberOrNobodyIsSignedIn)
{
    mData.miInvites = 3;
    ShowLogo(0, 0, 0, 0);
    EXPECT_EQ(main().updateInvitesBadgeCountTimer(), nullptr);
    advance(900.0);
    EXPECT_EQ(mData.miBatches, 0);

    control().hidePelmarUI();
    // The count goes back to 0, so that being signed out is the only reason left for having no
    // timer.
    mData.miInvites = 0;
    mpHarness->mStack.service().setLoggedIn(false);
    ShowLogo(0, 0, 0, 0);
    EXPECT_EQ(main().updateInvitesBadgeCountTimer(), nullptr);
    main().fetchInvites();
    EXPECT_EQ(mData.miBatches, 0);
    // Posted by hand to find any observer left over from fetchInvites: one would have handled the
    // answer and set the challenge count.
    fnd::NotificationCenter::defaultCenter().post("DM_NEWS_INVITES_DATA_RETRIEVED");
    EXPECT_EQ(mData.miChallengeSets, 0) << "signed out, nothing subscribed";
}

fnd::Value Story(const std::string& author, bool challengeable, const std::string& sellId,
                 const std::string& id)
{
    fnd::Dictionary d;
    d.set("mHaldrimId", fnd::Value(author));
    d.set("mChallengeable", fnd::Value(challengeable));
    d.set("mSellId", fnd::Value(sellId));
    d.set("mNewsFeedId", fnd::Value(id));
    return fnd::Value(d);
}

TEST_F(WEXLAUIMainLogoTest, ChallengesFromStrangersAndOfOwnedGamesThatCannotBeTakenUpAreRemoved)
{
    zelkTest::OperationsHarness& stack = mpHarness->mStack;
    // The first id is the user's and the second the Haldrim id. The friends list holds the user id
    // "21" while the stories name their author "601", so the filter has to go through the cached
    // user to recognise a friend.
    stack.cacheUser("21", "601", "Friend");
    stack.cacheUser("22", "602", "Stranger");
    stack.cache()->setCachedAllFriendsIds({"21"});
    // The player (Haldrim id "500") owns the game 77.
    stack.cacheUser("9001", "500", "Me");
    stack.cache()->updateGameInfo(fnd::Value(fnd::ObjectRef(std::make_shared<OwnedGameRecord>(77))));
    stack.cache()->updateGamesOwned(std::string("500"), fnd::Array{fnd::Value("77")});
    // A precondition for the rest: if the game did not count as owned, the "s-owned" story would
    // be kept for the wrong reason.
    ASSERT_EQ(stack.control().getCurrentUser()->ownsSellId(77), zelk::K_FLAG_YES);
    ShowLogo(0, 0, 0, 0);
    mData.miChallenges = 4;
    mData.miInvites = 2;

    main().fetchInvites();
    main().fetchInvites();
    EXPECT_EQ(mData.miBatches, 2);
    fnd::Dictionary info;
    // In order: an author not in the cache is removed, a cached user who is no friend is removed,
    // a friend's open challenge stays, a closed one for the owned game 77 is removed, and a closed
    // one for game 78, which the player does not own, stays. Three removals take the count from 4
    // to 1.
    info.set("fetchNewsChallenges", fnd::Value(fnd::Array{
                                        Story("999", true, "77", "s-unknown"),
                                        Story("602", true, "77", "s-stranger"),
                                        Story("601", true, "77", "s-takeable"),
                                        Story("601", false, "77", "s-owned"),
                                        Story("601", false, "78", "s-not-owned"),
                                    }));
    fnd::NotificationCenter::defaultCenter().post("DM_NEWS_INVITES_DATA_RETRIEVED", fnd::Value(), info);
    EXPECT_EQ(mData.mDeleted, (std::vector<std::string>{"s-unknown", "s-stranger", "s-owned"}));
    EXPECT_EQ(mData.miChallenges, 1);
    EXPECT_EQ(mData.miChallengeSets, 1) << "two fetches waiting for one answer handle it once";
    EXPECT_EQ(main().logoCounter()->mCounterLbl->text(), "2");
    fnd::NotificationCenter::defaultCenter().post("DM_NEWS_INVITES_DATA_RETRIEVED", fnd::Value(), info);
    EXPECT_EQ(mData.miChallengeSets, 1) << "the subscription ends with the answer";

    // Games not known yet: a challenge that cannot be taken up is kept.
    stack.cache()->clearGamesOwned("500");
    mData.mDeleted.clear();
    main().fetchInvites();
    fnd::Dictionary one;
    one.set("fetchNewsChallenges", fnd::Value(fnd::Array{Story("601", false, "77", "s-unknown-games")}));
    fnd::NotificationCenter::defaultCenter().post("DM_NEWS_INVITES_DATA_RETRIEVED", fnd::Value(), one);
    EXPECT_TRUE(mData.mDeleted.empty());
}

TEST_F(WEXLAUIMainLogoTest, DeletingMoreChallengesThanCountedLeavesZero)
{
    ShowLogo(0, 0, 0, 0);
    // Three are counted but five stories come from the uncached authors "90" to "94", so all five
    // are deleted. 3 - 5 would be -2, and the count stops at 0.
    mData.miChallenges = 3;
    main().fetchInvites();
    fnd::Array stories;
    for (int i = 0; i < 5; ++i) {
        // Built with append: GCC 12 warns falsely of an overlap in operator+ on a literal here.
        std::string id("9"), text("s");
        stories.push_back(Story(id.append(std::to_string(i)), true, "1", text.append(std::to_string(i))));
    }
    fnd::Dictionary info;
    info.set("fetchNewsChallenges", fnd::Value(stories));
    fnd::NotificationCenter::defaultCenter().post("DM_NEWS_INVITES_DATA_RETRIEVED", fnd::Value(), info);
    EXPECT_EQ(mData.mDeleted.size(), 5u);
    EXPECT_EQ(mData.miChallenges, 0);
}

TEST_F(WEXLAUIMainLogoTest, WhileTheUiIsOpenTheCountGoesToTheCategoryBar)
{
    mpHarness->giveFriends();
    ShowLogo(0, 0, 0, 0);
    main().showWEXLAUI();
    // Raised only after the UI is open, so the badge of the logo was filled with 0 and any 4 must
    // come from the answer to the fetch.
    mData.miInvites = 4;
    main().fetchInvites();
    fnd::NotificationCenter::defaultCenter().post("DM_NEWS_INVITES_DATA_RETRIEVED");
    EXPECT_EQ(main().catBar()->mNewsBadgeCounter->mCounterLbl->text(), "4");
    EXPECT_EQ(main().logoCounter()->mCounterLbl->text(), "0") << "the logo's badge waits for the exit";
    main().exitAndGoToGamePlay();
    EXPECT_EQ(main().logoCounter()->mCounterLbl->text(), "4");
}

TEST_F(WEXLAUIMainLogoTest, TheLogoHidesWhileTheUiIsOpenAndComesBackAfter)
{
    mpHarness->giveFriends();
    ShowLogo(0, 0, 0, 0);
    uik::Screen::main().tap(logoCentre());
    ASSERT_TRUE(main().isWEXLAUIShowing());
    EXPECT_TRUE(main().logoButton()->isHidden());
    EXPECT_FALSE(main().isLogoButtonShowing());
    main().exitAndGoToGamePlay();
    EXPECT_FALSE(main().logoButton()->isHidden());

    // Opened full by the game while the logo was hidden: it stays hidden after.
    control().showPelmarUI(0, 0, std::nullopt, true, std::nullopt, 0, 0);
    ASSERT_TRUE(main().isWEXLAUIShowing());
    main().exitAndGoToGamePlay();
    EXPECT_FALSE(main().logoButton()->isHidden()) << "it was showing when the UI opened";
    // Hidden by hand before the UI opens. Leaving restores the state found at the opening and does
    // not simply show the button, which the case before could not tell apart.
    main().logoButton()->setHidden(true);
    control().showPelmarUI(0, 0, std::nullopt, true, std::nullopt, 0, 0);
    main().exitAndGoToGamePlay();
    EXPECT_TRUE(main().logoButton()->isHidden());
}

} // namespace
