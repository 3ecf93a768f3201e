// The news screen's story rows, the banner and the friend action rows on their stand-in layouts:
// the button state table of the game rows, title layout, font fitting, pictures through the
// shared cache, and the presses that reach the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellFixture.h"
#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_FRAFeedCell.h"
#include "zelkui/WEXLA_FeedBannerViewController.h"
#include "zelkui/WEXLA_FriendChallengeAcceptCell.h"
#include "zelkui/WEXLA_FriendActionCell.h"
#include "zelkui/WEXLA_NewsFeedAchievementCell.h"
#include "WEXLA_NewsFeedCell.h"
#include "zelkui/WEXLA_NewsFeedGameplayCell.h"
#include "WEXLA_NewsFeedInfoCell.h"
#include "zelkui/WEXLA_NewsFeedNewsCell.h"
#include "zelkui/WEXLA_NewsFeedPromotionCell.h"
#include "zelkui/WEXLA_NewsFeedScoreCell.h"

namespace {

using namespace zelk;
using cellTest::TitleOf;

// Implements the delegate interfaces of the rows and the banner in one screen, so all presses land
// in a single list in the order they happen. A test can then see both a call to the wrong method
// and one call too many.
class NewsCellsRecordingScreen : public WEXLAUIViewController,
                                 public WEXLA_NewsFeedSuperCellDelegate,
                                 public WEXLA_NewsFeedGameActionDelegate,
                                 public WEXLA_NewsFeedScoreCellDelegate,
                                 public WEXLA_NewsFeedAchievementCellDelegate,
                                 public WEXLA_NewsFeedGameplayCellDelegate,
                                 public WEXLA_NewsFeedPromotionCellDelegate,
                                 public WEXLA_NewsFeedNewsCellDelegate,
                                 public WEXLA_FRAFeedDelegate,
                                 public WEXLA_FeedBannerDelegate {
public:
    void newsFeedSuperAlternate(uik::IndexPath p) override { record("alternate", p); }
    void newsFeedSuperClose(uik::IndexPath p) override { record("close", p); }
    void showLaunchErrorPopup(uik::IndexPath p) override { record("launchError", p); }
    void buyAction(int row) override { mCalls.push_back("buy " + std::to_string(row)); }
    void newsFeedScoreProfile(uik::IndexPath p) override { record("scoreProfile", p); }
    void newsFeedScoreChallenge(uik::IndexPath p) override { record("scoreChallenge", p); }
    void newsFeedScoreLaunch(uik::IndexPath p) override { record("scoreLaunch", p); }
    void newsFeedAchievementProfile(uik::IndexPath p) override { record("achievementProfile", p); }
    void newsFeedAchievementLaunch(uik::IndexPath p) override { record("achievementLaunch", p); }
    void newsFeedAchievementChallenge(uik::IndexPath p) override { record("achievementChallenge", p); }
    void newsFeedGameplayLaunch(uik::IndexPath p) override { record("gameplayLaunch", p); }
    void newsFeedGameplayChallenge(uik::IndexPath p) override { record("gameplayChallenge", p); }
    void newsFeedGameplayProfile(uik::IndexPath p) override { record("gameplayProfile", p); }
    void newsFeedPromotionLaunch(uik::IndexPath p) override { record("promotionLaunch", p); }
    void newsFeedPromotionGetIt(uik::IndexPath p) override { record("promotionGetIt", p); }
    void newsFeedNewsGoTo(uik::IndexPath p) override { record("goTo", p); }
    void profilePressed(uik::IndexPath p) override { record("profile", p); }
    void dismissPressed(uik::IndexPath p) override { record("dismiss", p); }
    void challengePressed(uik::IndexPath p) override { record("challenge", p); }
    void feedClosed(uik::IndexPath p) override { record("closed", p); }
    void bannerSelectedWithUrl(const std::string& url, int bannerId) override
    {
        mCalls.push_back("banner " + url + " " + std::to_string(bannerId));
    }

    // Only the row number goes into the text; the section is dropped, since make() puts each cell
    // in section 0.
    void record(const std::string& what, uik::IndexPath path)
    {
        mCalls.push_back(what + " " + std::to_string(path.row));
    }
    std::vector<std::string> mCalls;
};

// The button texts come in through the constructor, so a derived fixture can run the same cells
// with longer words.
class NewsCellsTest : public cellTest::CellTest {
protected:
    explicit NewsCellsTest(const char* texts = cellTest::K_CELL_TEXTS) : cellTest::CellTest(texts) { }

    // Builds a cell from its layout and gives it what a press needs: the recording screen and an
    // index path. The default row 4 is why the expected calls end in 4, and a test that passes its
    // own row finds that number instead.
    template <class T>
    std::shared_ptr<T> make(int row = 4)
    {
        auto cell = WEXLA_TableViewCell::createCell<T>();
        EXPECT_NE(cell, nullptr) << T::getNibName();
        cell->mDelegate = &mScreen;
        cell->mIndexPath = uik::IndexPath{0, row};
        return cell;
    }

    NewsCellsRecordingScreen mScreen;
};

// The game rows by state: the action button's title, and where its press goes.
TEST_F(NewsCellsTest, TheGameRowsFollowTheButtonStateTable)
{
    struct Case {
        int state;
        // A null title means that the button is hidden in that state, for both cells.
        const char* scoreTitle;
        const char* achievementTitle;
        const char* scorePress;
        const char* achievementPress;
    };
    const Case cases[] = {{1, "Challenge", "Challenge", "scoreChallenge 4", "achievementChallenge 4"},
                          {2, "Launch", "Launch", "scoreLaunch 4", "achievementLaunch 4"},
                          {3, "Launch", "Launch", "launchError 4", "launchError 4"},
                          {4, "Get It", "Buy", "buy 4", "buy 4"},
                          {0, nullptr, nullptr, nullptr, nullptr},
                          {7, nullptr, nullptr, nullptr, nullptr}};
    for (const Case& c : cases) {
        // The screen is shared by all cases, so the calls of the case before are dropped first.
        mScreen.mCalls.clear();
        auto score = make<WEXLA_NewsFeedScoreCell>();
        auto achievement = make<WEXLA_NewsFeedAchievementCell>();
        score->setButtonState(c.state);
        achievement->setButtonState(c.state);
        EXPECT_EQ(score->mChallengeLaunchBtnView->isHidden(), c.scoreTitle == nullptr) << c.state;
        EXPECT_EQ(achievement->mLaunchChallengeBtnView->isHidden(), c.scoreTitle == nullptr) << c.state;
        if (c.scoreTitle) {
            EXPECT_EQ(TitleOf(score->mChallengeLaunchBtnView), c.scoreTitle);
            EXPECT_EQ(TitleOf(achievement->mLaunchChallengeBtnView), c.achievementTitle);
        }
        // The handlers are called directly and not through the buttons. In states 0 and 7 the
        // hidden button could not be tapped anyway, so this shows that the handler itself checks
        // the state.
        score->challengeLaunchPressed();
        achievement->launchChallengePressed();
        // Left empty for the states without an action; otherwise the score cell's call comes
        // first, as it was pressed first.
        std::vector<std::string> expected;
        if (c.scorePress)
            expected = {c.scorePress, c.achievementPress};
        EXPECT_EQ(mScreen.mCalls, expected) << c.state;
        EXPECT_FALSE(score->mIsSelectable) << "score rows never select once their state is set";
        EXPECT_TRUE(achievement->mIsSelectable);
    }
}

// State 0 has no action, so the profile button moves 90 to the left, from x 230 to 140, which is
// one 80-wide button and a gap of 10. State 1 brings the action back and has to return the profile
// button to 230, or the two would overlap.
TEST_F(NewsCellsTest, WithoutAnActionTheProfileButtonTakesItsPlaceUntilAStateHasOne)
{
    auto cell = make<WEXLA_NewsFeedGameplayCell>();
    EXPECT_EQ(TitleOf(cell->mProfileBtnView), "Profile");
    cell->setGamePlayButtonState(0);
    EXPECT_EQ(cell->mProfileBtnView->frame(), uik::Rect(140, 34, 80, 28));
    cell->setGamePlayButtonState(1);
    EXPECT_EQ(cell->mProfileBtnView->frame(), uik::Rect(230, 34, 80, 28));
    EXPECT_FALSE(cell->mChallengeLaunchBtnView->isHidden());
    cell->profilePressed();
    cell->challengeLaunchPressed();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"gameplayProfile 4", "gameplayChallenge 4"}));
}

// The same cell goes through two states, as a reused table row does, with viewWillAppear after
// each. A row that was shown without an action has to get its title back when state 4 follows.
TEST_F(NewsCellsTest, AReusedAchievementRowWithoutAnActionMovesTheProfileButtonAgain)
{
    auto cell = make<WEXLA_NewsFeedAchievementCell>();
    cell->setButtonState(0);
    cell->viewWillAppear(false);
    EXPECT_TRUE(cell->mLaunchChallengeBtnView->isHidden());
    EXPECT_EQ(cell->mProfileBtnView->frame(), uik::Rect(140, 34, 80, 28));
    cell->setButtonState(4);
    cell->viewWillAppear(false);
    EXPECT_EQ(TitleOf(cell->mLaunchChallengeBtnView), "Buy");
}

// The places follow from the measured width of the name, which starts at x 66: the separator 3
// after it and the description 9 after it. The description's right edge stays at 285, so a longer
// name makes it narrower instead of pushing it out of the row.
TEST_F(NewsCellsTest, TheFriendsNameIsFollowedByTheSeparatorAndTheDescription)
{
    auto cell = make<WEXLA_NewsFeedScoreCell>();
    cell->setTitle("Dora");
    const double name = uik::TextMetrics::sizeOfLine("Dora", 15).width;
    EXPECT_DOUBLE_EQ(cell->mNameLblView->frame().size.width, name);
    EXPECT_DOUBLE_EQ(cell->mSeparator->frame().minX(), 66.0 + name + 3.0);
    EXPECT_FALSE(cell->mSeparator->isHidden());
    EXPECT_DOUBLE_EQ(cell->mDescriptionLblView->frame().minX(), 66.0 + name + 9.0);
    EXPECT_DOUBLE_EQ(cell->mDescriptionLblView->frame().maxX(), 285.0) << "its layout right edge";

    // Without a name label there is nothing to separate: the separator is hidden and the
    // description starts at 66, where the name would have been, with the same right edge.
    cell->mNameLblView.reset();
    cell->setTitle("Dora");
    EXPECT_TRUE(cell->mSeparator->isHidden());
    EXPECT_DOUBLE_EQ(cell->mDescriptionLblView->frame().minX(), 66.0);
    EXPECT_DOUBLE_EQ(cell->mDescriptionLblView->frame().maxX(), 285.0);
}

// With the default texts both buttons use 12 points. The font is read after setButtonState and
// viewWillAppear, the order in which the row is prepared for showing.
TEST_F(NewsCellsTest, ShortButtonTextsUseTwelvePoints)
{
    auto cell = make<WEXLA_NewsFeedScoreCell>();
    cell->setButtonState(1);
    cell->viewWillAppear(false);
    EXPECT_EQ(cell->mChallengeLaunchBtnView->titleLabel().fontName(), "Arial");
    EXPECT_DOUBLE_EQ(cell->mChallengeLaunchBtnView->titleLabel().fontSize(), 12.0);
    EXPECT_DOUBLE_EQ(cell->mProfileBtnView->titleLabel().fontSize(), 12.0);
    EXPECT_EQ(TitleOf(cell->mChallengeLaunchBtnView), "Challenge");
}

// Long challenge and profile texts beside a short launch text, so a test can tell which text a
// font size was chosen for.
class LongTextNewsCellsTest : public NewsCellsTest {
protected:
    LongTextNewsCellsTest()
        : NewsCellsTest("WEXLA_NEWS_CHALLENGE_STR=Herausforderung\n"
                        "WEXLA_CAT_PROFILE_STR=Profilansicht\n"
                        "WEXLA_NEWS_LAUNCH_STR=Starten\n"
                        "WEXLA_NEWS_DISMISS_STR=Ok\n")
    {
    }
};

// The size follows the challenge text even though state 2 draws the shorter launch title. The
// action button then goes to 11 points and the profile button to 10, not to one common size.
TEST_F(LongTextNewsCellsTest, LongTextsSwitchTheScoreRowsButtonsToSmallerArial)
{
    auto cell = make<WEXLA_NewsFeedScoreCell>();
    cell->setButtonState(2);
    cell->viewWillAppear(false);
    // 15 characters at 15 points: 123.75 wide, over the 80-point button.
    EXPECT_DOUBLE_EQ(cell->mChallengeLaunchBtnView->titleLabel().fontSize(), 11.0);
    EXPECT_DOUBLE_EQ(cell->mProfileBtnView->titleLabel().fontSize(), 10.0);
    EXPECT_EQ(TitleOf(cell->mChallengeLaunchBtnView), "Starten") << "state 2 keeps the launch title";
    EXPECT_EQ(TitleOf(cell->mProfileBtnView), "Profilansicht");
}

// The title is measured at the size the label already has, so the label is set to 12 first. The
// profile button needs 10 points to spare: 85.4 is more than 90 - 10 = 80, so the size drops to
// 10.
TEST_F(LongTextNewsCellsTest, AProfileTitleThatFitsWithoutTenPointsToSpareIsDrawnInArialTen)
{
    auto cell = make<WEXLA_FRAFeedCell>();
    // At 12 points (the size chosen by the challenge title before) the title is 85.4 wide, within
    // the 90-point button but not within 80.
    cell->mProfileBtnView->titleLabel().setFontSize(12.0);
    cell->setProfileText("Profil ansehen");
    EXPECT_DOUBLE_EQ(cell->mProfileBtnView->titleLabel().fontSize(), 10.0);
    // The same title at the same starting size, so the only difference from the profile button is
    // the rule that is applied.
    cell->mDismissBtnView->titleLabel().setFontSize(12.0);
    cell->setDismissText("Profil ansehen");
    EXPECT_DOUBLE_EQ(cell->mDismissBtnView->titleLabel().fontSize(), 12.0) << "no spare needed there";
}

// Two cases on one cell. A load that fails leaves the default picture alone, and a new address
// replaces a load that is still under way.
TEST_F(NewsCellsTest, AFailedStoryPictureLeavesTheDefaultAndAReusedRowCancelsItsOldLoad)
{
    auto cell = make<WEXLA_NewsFeedNewsCell>();
    cell->setIconUrl(K_MISSING);
    pump();
    EXPECT_EQ(cell->mImageView->image()->name(), "default_avatar_40x40.png");

    // The second address never answers. If the first load had not been cancelled, its picture
    // would appear during the pump; the default picture and a load that is still waiting show that
    // only the second one counts.
    mHttp.scriptHang("GET", K_PICTURE_B);
    cell->setIconUrl(K_PICTURE_A);
    cell->setIconUrl(K_PICTURE_B);
    pump();
    EXPECT_EQ(cell->mImageView->image()->name(), "default_avatar_40x40.png");
    EXPECT_TRUE(cell->pictureLoad().isWaiting());
}

// The state numbers here differ from those of the game rows: 0 is Get It, 1 is Launch and 2 hides
// the button, where a score cell's 2 means Launch. One press goes through the handler and one
// through the button, so the button's connection is checked as well.
TEST_F(NewsCellsTest, APromotionRowHasOneButtonByStateAndNoneInStateTwo)
{
    auto cell = make<WEXLA_NewsFeedPromotionCell>();
    cell->setButtonState(2);
    EXPECT_TRUE(cell->mGetItLaunchBtnView->isHidden());
    cell->setButtonState(0);
    EXPECT_EQ(TitleOf(cell->mGetItLaunchBtnView), "Get It");
    cell->getItLaunchPressed();
    cell->setButtonState(1);
    EXPECT_EQ(TitleOf(cell->mGetItLaunchBtnView), "Launch");
    cell->mGetItLaunchBtnView->simulateTap();
    EXPECT_FALSE(cell->mIsSelectable);
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"promotionGetIt 4", "promotionLaunch 4"}));
}

// The go-to and close presses carry row 2, the row this cell was made with. The alternate button
// stays hidden here.
TEST_F(NewsCellsTest, NewsAndInfoRowsShowTheirStory)
{
    auto news = make<WEXLA_NewsFeedNewsCell>(2);
    EXPECT_EQ(TitleOf(news->mGoToBtnView), "Go To");
    EXPECT_TRUE(news->mAlternateBtnView->isHidden());
    news->mGoToBtnView->simulateTap();
    news->mCloseBtnView->simulateTap();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"goTo 2", "close 2"}));

    // The description's height is a whole number of lines, at most two. The short text is set on
    // the same cell after the long one, so the label also has to shrink back to one line.
    auto info = make<WEXLA_NewsFeedInfoCell>();
    info->setDescText(std::string(300, 'x'));
    EXPECT_DOUBLE_EQ(info->mDescriptionLblView->frame().size.height, 2 * uik::TextMetrics::lineHeight(12))
        << "two lines fit in 30";
    info->setDescText("one");
    EXPECT_DOUBLE_EQ(info->mDescriptionLblView->frame().size.height, uik::TextMetrics::lineHeight(12));
}

// A story's line runs the row's width: the link button of a news or promotion row lies clear of
// it and of the date, so a long story is never drawn under "Go to".
TEST_F(NewsCellsTest, AStorysLinkButtonLiesClearOfItsTextAndDate)
{
    auto news = make<WEXLA_NewsFeedNewsCell>();
    auto promotion = make<WEXLA_NewsFeedPromotionCell>();
    // The promotion row's button depends on the state, and state 0 is one that shows it.
    promotion->setButtonState(0);
    // The two cell types name their link button differently, so each row carries a pointer to its
    // own; label and date are reached through the shared base class. The pointers are borrowed
    // from the two cells above, which live to the end of the test.
    const struct {
        const char* what;
        WEXLA_NewsFeedSuperCell* cell;
        const uik::Button* button;
    } rows[] = {{"news", news.get(), news->mGoToBtnView.get()},
                {"promotion", promotion.get(), promotion->mGetItLaunchBtnView.get()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.cell->mDescriptionLblView->setText(
            "Welcome to Pelmar on this machine: find friends and share your scores.");
        const uik::Rect button = row.button->frame();
        EXPECT_FALSE(button.intersects(row.cell->mDescriptionLblView->frame()));
        EXPECT_FALSE(button.intersects(row.cell->mDateView->frame()));
        EXPECT_LE(button.maxY(), row.cell->frame().size.height) << "inside the row";
    }
}

// The mark and the Get It button exclude each other, and the row can be selected only while the
// mark shows. showGetIt() therefore has to clear the selection that setMoreButton(1) allowed, and
// setMoreButton(0) must not bring it back.
TEST_F(NewsCellsTest, TheCompactRowIsSelectableOnlyWithItsMark)
{
    auto cell = make<WEXLA_NewsFeedCell>();
    cell->setMoreButton(1);
    EXPECT_TRUE(cell->mIsSelectable);
    EXPECT_FALSE(cell->mMoreImgView->isHidden());
    EXPECT_TRUE(cell->mGetItBtnView->isHidden());
    cell->showGetIt();
    EXPECT_FALSE(cell->mIsSelectable);
    EXPECT_TRUE(cell->mMoreImgView->isHidden());
    EXPECT_EQ(TitleOf(cell->mGetItBtnView), "Get It");
    cell->setMoreButton(0);
    EXPECT_FALSE(cell->mIsSelectable);
    EXPECT_TRUE(cell->mMoreImgView->isHidden());
}

// The name's label is 120 wide and ends 10 before the message at x 140. A name that needs more is
// cut to 120 and nothing moves; a shorter one shrinks the label and pulls the message and the
// decoration after it.
TEST_F(NewsCellsTest, ALongUserNameIsCutToTheLabelsWidthAndTheMessageFollowsAtTheSameGap)
{
    auto cell = make<WEXLA_FRAFeedCell>();
    EXPECT_DOUBLE_EQ(cell->userNameOriginalWidth, 120.0);
    cell->setUserName("Bartholomew Longname-Smythe");
    EXPECT_DOUBLE_EQ(cell->mUserNameLblView->frame().size.width, 120.0);
    EXPECT_EQ(cell->mMessageLblView->frame(), uik::Rect(140, 6, 170, 20)) << "the gap of 10 stays";
    cell->setUserName("Al"); // 14.4375 wide: 105 points saved, truncated from 105.5625
    EXPECT_DOUBLE_EQ(cell->mUserNameLblView->frame().size.width, 14.4375);
    // The saving is cut to whole points, so the message moves from 140 to 140 - 105 = 35 and
    // widens from 170 to 275. Its right edge stays at 310.
    EXPECT_EQ(cell->mMessageLblView->frame(), uik::Rect(35, 6, 275, 20));
    EXPECT_EQ(cell->mDecorationLblView->frame(), uik::Rect(35, 26, 170, 14));
}

// Both rows share their buttons, but on the friend row the dismiss button is titled Remove Friend,
// so a press there has a heavier effect than on the plain row.
TEST_F(NewsCellsTest, TheActionRowsButtonsAndChallengeability)
{
    auto plain = make<WEXLA_FRAFeedCell>(1);
    auto friendRow = make<WEXLA_FriendActionCell>(1);
    EXPECT_EQ(TitleOf(plain->mDismissBtnView), "Dismiss");
    EXPECT_EQ(TitleOf(friendRow->mDismissBtnView), "Remove Friend");
    EXPECT_EQ(TitleOf(plain->mChallengeBtnView), "Challenge");

    friendRow->setMIsAppUser(2);
    EXPECT_EQ(friendRow->mProfileBtnView->frame(), uik::Rect(110, 34, 90, 28));
    // Without the challenge button the profile button moves from x 110 to 10, so no hole is left
    // at the start of the row.
    friendRow->setMIsChallengeable(false);
    EXPECT_TRUE(friendRow->mChallengeBtnView->isHidden());
    EXPECT_EQ(friendRow->mProfileBtnView->frame(), uik::Rect(10, 34, 90, 28));

    // The taps are made in this order, and the expected list below has to follow it.
    for (const auto& button :
         {plain->mCloseBtnView, plain->mChallengeBtnView, plain->mDismissBtnView, plain->mProfileBtnView})
        button->simulateTap();
    EXPECT_EQ(mScreen.mCalls,
              (std::vector<std::string>{"closed 1", "challenge 1", "dismiss 1", "profile 1"}));
}

// The expanded friend as the friends screen sets it up (app user first, then challengeable): the
// buttons that show never overlap, and a tap in the middle of each reaches that button alone, so a
// tap meant for the profile never removes the friend.
TEST_F(NewsCellsTest, AnExpandedFriendsButtonsEachTakeOnlyTheirOwnTaps)
{
    const struct {
        int appUser;
        bool challengeable;
    } cases[] = {{2, true}, {2, false}, {1, true}, {0, true}};
    // Each case builds a new row, so a button moved or hidden for one combination does not affect
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.appUser) + (c.challengeable ? " challengeable" : ""));
        mScreen.mCalls.clear();
        auto row = make<WEXLA_FriendActionCell>(1);
        row->setMIsAppUser(c.appUser);
        // The second setter is called only for app user 2, after the first, so the other two cases
        // show the row as setMIsAppUser leaves it. Their challengeable flag is used only in the
        // trace.
        if (c.appUser == 2)
            row->setMIsChallengeable(c.challengeable);
        const struct {
            std::shared_ptr<uik::Button> button;
            const char* press;
        } buttons[] = {{row->mChallengeBtnView, "challenge 1"},
                       {row->mDismissBtnView, "dismiss 1"},
                       {row->mProfileBtnView, "profile 1"}};
        // Hidden buttons are skipped, as they may share a place with a visible one.
        for (const auto& a : buttons) {
            for (const auto& b : buttons) {
                if (a.button != b.button && !a.button->isHidden() && !b.button->isHidden()) {
                    EXPECT_FALSE(a.button->frame().intersects(b.button->frame()))
                        << TitleOf(a.button) << " over " << TitleOf(b.button);
                }
            }
        }
        std::vector<std::string> expected;
        for (const auto& b : buttons) {
            if (b.button->isHidden())
                continue;
            // hitTest takes a point in the row's own coordinates, so the button's bounds are
            // converted to the row before the centre is taken.
            const uik::Rect r = b.button->convertRectTo(b.button->bounds(), row.get());
            uik::View* hit = row->hitTest(uik::Point{r.midX(), r.midY()});
            ASSERT_NE(hit, nullptr) << TitleOf(b.button);
            // The touch may land on a view inside the button, such as its label, which counts as
            // the button too.
            EXPECT_TRUE(hit == b.button.get() || hit->isDescendantOf(b.button.get())) << TitleOf(b.button);
            // simulateTap is sent to the button itself and does not look for what lies under the
            // point. The hit test above shows that a touch arrives here, and this shows where the
            // press then goes.
            b.button->simulateTap();
            expected.push_back(b.press);
        }
        EXPECT_EQ(mScreen.mCalls, expected);
    }
}

// The banner's delegate may be any screen, so the banner has to find out whether it takes banner
// clicks. A screen without that interface and a null delegate are both passed over in silence;
// only the recording screen gets the address and the id.
TEST_F(NewsCellsTest, TheBannerTellsItsLinkAndIdOnlyToAListeningScreen)
{
    WEXLA_FeedBannerViewController banner;
    banner.view();
    banner.mBannerUrl = "https://store.zelk.example/p?prodId=77";
    banner.mBannerId = 12;
    WEXLAUIViewController deaf;
    banner.mDelegate = &deaf;
    banner.bannerClicked();
    banner.mDelegate = nullptr;
    banner.bannerClicked();
    EXPECT_TRUE(mScreen.mCalls.empty());
    banner.mDelegate = &mScreen;
    banner.bannerClicked();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"banner https://store.zelk.example/p?prodId=77 12"}));
}

} // namespace

namespace {

using namespace zelk;

class CellGoldenTest : public cellTest::CellTest { };

// The expected numbers can be worked out from the layout. The name's line is 18.4609 high in a
// 20-high label at y 6, so it starts at 6 + (20 - 18.4609) / 2 = 6.76953. Get It is 41.7969 wide
// on a 90-wide button at x 10, so it starts at 10 + (90 - 41.7969) / 2 = 34.1016.
TEST_F(CellGoldenTest, AnExpandedChallengeRowDrawsTheNameTheDateAfterItAndItsButtons)
{
    auto cell = WEXLA_TableViewCell::createCell<WEXLA_FriendChallengeAcceptCell>();
    ASSERT_NE(cell, nullptr);
    // The layout is done before the name is set, because the date's shift is worked out from the
    // places the labels have by then.
    cell->layoutSubviews();
    cell->setUserName("Bob");
    cell->setMessage("Mar 05, 2026");
    cell->showGetIt(true);
    const std::vector<std::string> golden = {
        // "Bob" at 15 points: 28.98 wide, centred in the 20-high label at y 6.
        "text 10,6.76953 28.9844x18.4609 Bob 15pt",
        // The gap of 10 kept after the name: the shift is trunc(10 + 28.98 + 10 - 140) = -91.
        "text 49,7.93359 86.5x16.1328 Mar 05, 2026 13pt",
        // Titles centred on the 90 x 30 buttons at 10,30 and 110,30.
        "text 34.1016,35.7695 41.7969x18.4609 Get It 15pt",
        "text 130.992,35.7695 48.0156x18.4609 Ignore 15pt",
    };
    std::vector<std::string> texts;
    // Only lines that begin with "text" are kept, so backgrounds and pictures may change without
    // touching this test, while the order of the texts still counts.
    for (const std::string& line : uiTest::Drawn(*cell))
        if (line.rfind("text", 0) == 0)
            texts.push_back(line);
    EXPECT_EQ(texts, golden);
}

} // namespace
