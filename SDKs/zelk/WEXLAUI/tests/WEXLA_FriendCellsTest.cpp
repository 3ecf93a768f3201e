// The person cells of the friends and news screens on their stand-in layouts: label layout,
// pictures through the shared cache, button titles by state and the presses that reach the
// screen with the cell's index path.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CellFixture.h"
#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_FriendAddInviteCell.h"
#include "WEXLA_FriendCell.h"
#include "zelkui/WEXLA_FriendChallengeAcceptCell.h"
#include "zelkui/WEXLA_FriendReqAcceptCell.h"
#include "WEXLA_FriendRequestCell.h"
#include "WEXLA_FriendSectionHeaderCell.h"
#include "zelkui/WEXLA_FriendsBlankCell.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace {

using namespace zelk;

// A screen that records what its cells tell it.
class RecordingScreen : public WEXLAUIViewController,
                        public WEXLA_TwoBtnUserDescDelegate,
                        public WEXLA_FriendReqAcceptDelegate,
                        public WEXLA_FriendChallengeAcceptDelegate,
                        public WEXLA_FriendAddInviteDelegate,
                        public WEXLA_FriendsBlankDelegate {
public:
    void reportUserAtIndex(uik::IndexPath path, const std::string& message) override
    {
        record("report", path, message);
    }
    void blockUserAtIndex(uik::IndexPath path) override { record("block", path); }
    void twoBtnCellClosed(uik::IndexPath path) override { record("closed", path); }
    void acceptFriend(uik::IndexPath path) override { record("accept", path); }
    void rejectFriend(uik::IndexPath path) override { record("reject", path); }
    void profileFriendPressed(uik::IndexPath path) override { record("profile", path); }
    void launchFriendChallenge(uik::IndexPath path) override { record("launch", path); }
    void ignoreFriendChallenge(uik::IndexPath path) override { record("ignore", path); }
    // A null user and a user without a display name both log as empty text, so the entry then ends
    // after the index path.
    void addFriend(uik::IndexPath path, const std::shared_ptr<WEXLA_SocialUserSearchResult>& user) override
    {
        record("add", path, user ? user->mDisplayName.value_or("") : "");
    }
    void inviteFriend(uik::IndexPath path, const std::shared_ptr<WEXLA_SocialUserSearchResult>& user) override
    {
        record("invite", path, user ? user->mDisplayName.value_or("") : "");
    }
    void friendsBlankGoPressed() override { mCalls.push_back("go"); }

    // Builds one log entry such as "report 0,2 spam". An empty extra adds no trailing space, so a
    // press without a payload reads "accept 0,2" and the expected lists must match that exactly.
    void record(const std::string& what, uik::IndexPath path, const std::string& extra = "")
    {
        mCalls.push_back(what + " " + std::to_string(path.section) + "," + std::to_string(path.row) +
                         (extra.empty() ? "" : " " + extra));
    }
    std::vector<std::string> mCalls;
};

class FriendCellsTest : public cellTest::CellTest {
protected:
    // Builds a cell from its layout and wires it to the recording screen. The default path {0, 3}
    // is where the "0,3" in the add and invite expectations comes from. EXPECT is used because a
    // fatal gtest assertion needs a function that returns void.
    template <class T>
    std::shared_ptr<T> make(uik::IndexPath path = {0, 3})
    {
        auto cell = WEXLA_TableViewCell::createCell<T>();
        EXPECT_NE(cell, nullptr) << T::getNibName();
        // The cell gets the address of a fixture member, which outlives any cell held by a test
        // body.
        cell->mDelegate = &mScreen;
        cell->mIndexPath = path;
        return cell;
    }

    RecordingScreen mScreen;
};

using cellTest::TitleOf;

TEST_F(FriendCellsTest, TheDescriptionGrowsWithItsTextOnlyUpToItsLayoutHeight)
{
    auto cell = make<WEXLA_FriendRequestCell>();
    cell->setDesc("short");
    EXPECT_DOUBLE_EQ(cell->mDescLblView->frame().size.height, uik::TextMetrics::lineHeight(12.0));
    EXPECT_EQ(cell->mDescLblView->text(), "short");
    // Four hundred characters need far more than two lines at a width of 200. Two lines fit in the
    // layout height of 30 and three do not, so the test relies on a 12 point line being over 10
    // and at most 15 points high.
    cell->setDesc(std::string(400, 'w'));
    EXPECT_DOUBLE_EQ(cell->mDescLblView->frame().size.height, 2 * uik::TextMetrics::lineHeight(12.0))
        << "two lines: a third would pass the recorded height of 30";
    EXPECT_DOUBLE_EQ(cell->mDescLblView->frame().size.width, 200.0);
    // The top left corner stays at the layout's 66,24, so the label gains height downwards only.
    EXPECT_NEAR(cell->mDescLblView->frame().minX(), 66.0, 1e-9);
    EXPECT_NEAR(cell->mDescLblView->frame().minY(), 24.0, 1e-9);
}

TEST_F(FriendCellsTest, APictureShowsWhenItArrivesAndAFailedOneLeavesTheDefault)
{
    auto cell = make<WEXLA_FriendRequestCell>();
    cell->setIconUrl(K_PICTURE_A);
    // Nothing is delivered before pump() runs, so the default picture must already be in place
    // when setIconUrl returns.
    EXPECT_EQ(cell->mIconImgView->image()->name(), "default_avatar_40x40.png") << "until the answer";
    pump();
    ASSERT_NE(cell->mIconImgView->image(), nullptr);
    // The size 6x4 identifies the downloaded picture, as the default is recognised by its name
    // instead.
    EXPECT_EQ(cell->mIconImgView->image()->size(), (uik::Size{6, 4}));

    // The cell shows a loaded picture at this point, so the failed load has to put the default
    // back rather than leave the earlier row's picture. The add/invite cell behaves the other way
    // and keeps what it has.
    cell->setIconUrl(K_MISSING);
    pump();
    EXPECT_EQ(cell->mIconImgView->image()->name(), "default_avatar_40x40.png");
}

TEST_F(FriendCellsTest, AReusedCellCancelsTheLoadOfItsPreviousRow)
{
    // The second address is scripted to stay unanswered. Any picture other than the default could
    // therefore only have come from the first load.
    mHttp.scriptHang("GET", K_PICTURE_B);
    auto cell = make<WEXLA_FriendRequestCell>();
    cell->setIconUrl(K_PICTURE_A);
    cell->setIconUrl(K_PICTURE_B);
    pump();
    // Cancelling detaches the cell from the load but does not stop the load, so the shared cache
    // still ends up holding the first picture.
    EXPECT_TRUE(mpCache->isReady(K_PICTURE_A)) << "the first load itself completes";
    EXPECT_EQ(cell->mIconImgView->image()->name(), "default_avatar_40x40.png")
        << "the first row's picture never reaches the reused cell";
}

TEST_F(FriendCellsTest, ACellDestroyedBeforeItsPictureIsNeverAnswered)
{
    auto cell = make<WEXLA_FriendRequestCell>();
    cell->setIconUrl(K_PICTURE_A);
    // Drops the only strong reference while the load is pending, so the answer arrives during
    // pump() with its receiver gone.
    cell.reset();
    pump();
    // Proves that the load did finish after the cell was destroyed. Without this check the test
    // would also pass if no answer had come at all.
    EXPECT_TRUE(mpCache->isReady(K_PICTURE_A));
}

TEST_F(FriendCellsTest, PersonCellsNeverHighlightThroughTheBaseWhateverTheirMark)
{
    auto cell = make<WEXLA_FriendCell>();
    EXPECT_EQ(cell->mDescLblView->text(), "Last login");
    EXPECT_EQ(cell->mIconImgView->image()->name(), "default_avatar_40x40.png");
    // setSelectable only shows or hides the "more" mark here. mIsSelectable stays false for both
    // values, which is why setHighlighted(true) is refused and the selection background stays
    // hidden.
    for (bool selectable : {true, false}) {
        cell->setSelectable(selectable);
        EXPECT_EQ(cell->mMoreImgView->isHidden(), !selectable);
        EXPECT_FALSE(cell->mIsSelectable);
        cell->setHighlighted(true);
        EXPECT_FALSE(cell->isHighlighted());
        EXPECT_TRUE(cell->mSelBGImgView->isHidden());
    }
    // highlightCell bypasses that refusal and shows the selection background directly, so a caller
    // that wants the effect has to use it instead of setHighlighted.
    cell->highlightCell(true);
    EXPECT_FALSE(cell->mSelBGImgView->isHidden());
}

TEST_F(FriendCellsTest, ShiftingLabelsKeepsTheirRightEdgesAndNoRestoresTheLayout)
{
    auto cell = make<WEXLA_FriendCell>();
    // The left edge moves from 66 to 10 and the width grows by the same 56 points, from 200 to
    // 256. The right edge stays at 266 either way.
    cell->shiftLabelsLeft(true);
    EXPECT_EQ(cell->mNameLblView->frame(), uik::Rect(10, 6, 256, 20));
    EXPECT_EQ(cell->mTimeLblView->frame(), uik::Rect(10, 48, 256, 14));
    cell->shiftLabelsLeft(false);
    EXPECT_EQ(cell->mNameLblView->frame(), uik::Rect(66, 6, 200, 20));
    EXPECT_EQ(cell->mDescLblView->frame(), uik::Rect(66, 24, 200, 30));
}

// The message follows the name at the same whole-point gap, keeping its right edge.
TEST_F(FriendCellsTest, TheUserNameMovesTheMessageAndDecorationByTheSameWholePoints)
{
    struct Case {
        const char* name;
        double nameWidth;
        double shift;
    };
    // The names' widths at 15 points in the UI font; the gap in the layout is 140 - (10 + 120) = 10, and
    // the shift is the name's end plus the gap less 140, cut to whole points toward zero.
    const Case cases[] = {
        {"Ann", 29.265625, -90.0}, {"Bartholomew Longname", 183.5, 63.0}, {"", 0.0, -120.0}};
    for (const Case& c : cases) {
        // A fresh cell for each case means that every shift is measured from the layout positions
        // and not from where the previous name left the labels.
        auto cell = make<WEXLA_FriendReqAcceptCell>();
        cell->setUserName(c.name);
        EXPECT_EQ(cell->mUserNameLblView->text(), c.name);
        EXPECT_DOUBLE_EQ(cell->mUserNameLblView->frame().size.width, c.nameWidth) << c.name;
        // The message trades width for position, so its right edge stays at 310: with a shift of
        // 63 it starts at 203 and is 107 wide. The decoration below keeps its width of 170 and
        // moves as a whole.
        EXPECT_EQ(cell->mMessageLblView->frame(), uik::Rect(140 + c.shift, 6, 170 - c.shift, 20)) << c.name;
        EXPECT_EQ(cell->mDecorationLblView->frame(), uik::Rect(140 + c.shift, 26, 170, 14)) << c.name;
    }
}

TEST_F(FriendCellsTest, AFriendRequestRowReportsEachButtonWithItsIndexPath)
{
    auto cell = make<WEXLA_FriendReqAcceptCell>(uik::IndexPath{0, 2});
    EXPECT_EQ(TitleOf(cell->mFirstBtnView), "Accept");
    EXPECT_EQ(TitleOf(cell->mSecondBtnView), "Reject");
    EXPECT_EQ(TitleOf(cell->mProfileButton), "Profile");
    EXPECT_EQ(cell->mMessageLblView->text(), "wants to be your friend");
    cell->mFirstBtnView->simulateTap();
    cell->mSecondBtnView->simulateTap();
    cell->mProfileButton->simulateTap();
    cell->mCloseBtnView->simulateTap();
    // Reporting and blocking are called on the cell directly, not through a button, yet they must
    // carry the same index path as the taps.
    cell->reportUserWithMessage("spam");
    cell->blockUser();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"accept 0,2", "reject 0,2", "profile 0,2",
                                                        "closed 0,2", "report 0,2 spam", "block 0,2"}));
}

TEST_F(FriendCellsTest, AChallengeRowOffersTheGameOrTheAcceptance)
{
    auto cell = make<WEXLA_FriendChallengeAcceptCell>(uik::IndexPath{0, 1});
    EXPECT_EQ(TitleOf(cell->mFirstBtnView), "Accept");
    EXPECT_EQ(TitleOf(cell->mSecondBtnView), "Ignore");
    // One button serves both titles. The switch back to "Accept" checks that the title can be
    // restored on the same cell, and the tap is made in that state.
    cell->showGetIt(true);
    EXPECT_EQ(TitleOf(cell->mFirstBtnView), "Get It");
    cell->showGetIt(false);
    EXPECT_EQ(TitleOf(cell->mFirstBtnView), "Accept");
    cell->mFirstBtnView->simulateTap();
    cell->mSecondBtnView->simulateTap();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"launch 0,1", "ignore 0,1"}));
}

TEST_F(FriendCellsTest, AButtonOfACellWhoseScreenDoesNotListenDoesNothing)
{
    auto cell = WEXLA_TableViewCell::createCell<WEXLA_FriendChallengeAcceptCell>();
    // A plain controller implements none of the cell delegate interfaces, so the cell has to cope
    // with a screen that is set but cannot take the call.
    WEXLAUIViewController plainScreen;
    cell->mDelegate = &plainScreen;
    cell->mFirstBtnView->simulateTap();
    // Covers the second case, no screen at all. It also clears the pointer before plainScreen is
    // destroyed, which happens before the cell goes because it was declared later.
    cell->mDelegate = nullptr;
    cell->mSecondBtnView->simulateTap();
    // There is no result to compare; reaching this point without a crash is the test.
    SUCCEED();
}

TEST_F(FriendCellsTest, CollapsingTheHeaderTurnsTheArrowAndExpandingRestoresItExactly)
{
    auto cell = make<WEXLA_FriendSectionHeaderCell>();
    const uik::Rect frame = cell->mArrowImgView->frame();
    cell->setIsCollapsed(true);
    // The repeated call is deliberate: the turn must be set as a fixed value. Adding to the
    // current transform would give half a turn, -pi, instead of -pi / 2.
    cell->setIsCollapsed(true);
    EXPECT_EQ(cell->mArrowImgView->transform(), uik::AffineTransform::rotation(-std::numbers::pi / 2.0))
        << "no accumulated turn";
    cell->setIsCollapsed(false);
    EXPECT_EQ(cell->mArrowImgView->transform(), uik::AffineTransform::identity());
    EXPECT_EQ(cell->mArrowImgView->frame(), frame);
}

TEST_F(FriendCellsTest, TheHeaderShowsEitherTheCounterOrTheNetworkIcon)
{
    auto cell = make<WEXLA_FriendSectionHeaderCell>();
    ASSERT_NE(cell->mCounterView, nullptr);
    // Zero hides only the number inside the counter, not the counter element itself, so the two
    // have to be checked separately.
    cell->setCounterValue(0);
    EXPECT_FALSE(cell->mCounterView->isHidden()) << "the counter element shows";
    EXPECT_TRUE(cell->mCounterView->mCounterLbl->isHidden()) << "its number hides below 1";
    EXPECT_TRUE(cell->mIconImgView->isHidden());
    cell->setCounterValue(4);
    EXPECT_EQ(cell->mCounterView->mCounterLbl->text(), "4");

    // The position in this array is the network number passed to setIconImg, so the order matters.
    const char* const pictures[] = {"icon_mini_contact.png", "icon_mini_wexla.png", "icon_mini_facebook.png",
                                    "btn_gmail.png", "icon_mini_twitter.png"};
    // The pictures are registered before any icon is set, because the checks compare the names of
    // images looked up by name.
    for (int network = 0; network < 5; ++network)
        uik::Image::registerNamed(pictures[network], {16, 16});
    for (int network = 0; network < 5; ++network) {
        cell->setIconImg(network);
        EXPECT_TRUE(cell->mCounterView->isHidden());
        EXPECT_FALSE(cell->mIconImgView->isHidden());
        EXPECT_EQ(cell->mIconImgView->image()->name(), pictures[network]);
    }
    // The loop ended on network 4, so its picture is the one that must survive a number outside 0
    // to 4.
    cell->setIconImg(9);
    EXPECT_EQ(cell->mIconImgView->image()->name(), pictures[4]) << "another network keeps the picture";
}

TEST_F(FriendCellsTest, TheAddInviteRowFollowsTheFriendStatus)
{
    struct Case {
        int status;
        bool button;
        const char* title;
        bool pending;
        bool message;
        const char* press;
    };
    // The status alone decides the row: 0 adds, 1 invites, 2 shows the pending button, 3 shows the
    // message and 4 shows none of these. A null press means that the screen must hear nothing.
    const Case cases[] = {{0, true, "Add", false, false, "add 0,3 Dora"},
                          {1, true, "Invite", false, false, "invite 0,3 Dora"},
                          {2, false, "", true, false, nullptr},
                          {3, false, "", false, true, nullptr},
                          {4, false, "", false, false, nullptr}};
    for (const Case& c : cases) {
        // The screen is shared by all cases, so its log is emptied before each one.
        mScreen.mCalls.clear();
        auto cell = make<WEXLA_FriendAddInviteCell>();
        auto user = std::make_shared<WEXLA_SocialUserSearchResult>();
        user->mDisplayName = "Dora";
        user->mFriendStatus = c.status;
        cell->setCellUser(user);
        EXPECT_EQ(cell->mUserNameLblView->text(), "Dora");
        EXPECT_EQ(cell->mAddInviteBtnView->isHidden(), !c.button) << c.status;
        if (c.button) {
            EXPECT_EQ(TitleOf(cell->mAddInviteBtnView), c.title);
        }
        EXPECT_EQ(cell->mPendingBtnView->isHidden(), !c.pending) << c.status;
        if (c.pending) {
            EXPECT_EQ(TitleOf(cell->mPendingBtnView), "Pending");
        }
        EXPECT_EQ(cell->mMessageLblView->isHidden(), !c.message) << c.status;
        // Status 4 sets the same text as status 3 although the label stays hidden.
        if (c.status >= 3) {
            EXPECT_EQ(cell->mMessageLblView->text(), "Already added");
        }
        // Calls the handler directly, so it runs even when the button is hidden. For statuses 2 to
        // 4 the handler itself must ignore the press; hiding the button is not what keeps the log
        // empty.
        cell->addInviteBtnPressed();
        EXPECT_EQ(mScreen.mCalls, c.press ? std::vector<std::string>{c.press} : std::vector<std::string>{})
            << c.status;
        EXPECT_FALSE(cell->mIsSelectable);
    }
}

TEST_F(FriendCellsTest, AReusedAddInviteCellLeavesTheOldResultsPictureNotifications)
{
    auto cell = make<WEXLA_FriendAddInviteCell>();
    auto first = std::make_shared<WEXLA_SocialUserSearchResult>();
    auto second = std::make_shared<WEXLA_SocialUserSearchResult>();
    cell->setCellUser(first);
    // Showing a user makes the cell that user's picture delegate. Taking the next user has to
    // clear the link on the old one, or a late picture would land in a row that now shows someone
    // else.
    EXPECT_EQ(first->pictureDelegate().get(), cell.get());
    cell->setCellUser(second);
    EXPECT_EQ(first->pictureDelegate(), nullptr);
    EXPECT_EQ(second->pictureDelegate().get(), cell.get());

    uik::Image::registerNamed("old.png", {9, 9});
    // The old result receives its picture after the cell has moved on, which is the case that the
    // cleared link guards against.
    first->setMPicture(uik::Image::named("old.png"));
    EXPECT_EQ(cell->mIconImgView->image()->name(), "default_avatar_40x40.png")
        << "the old result is not shown";
    uik::Image::registerNamed("new.png", {9, 9});
    second->setMPicture(uik::Image::named("new.png"));
    EXPECT_EQ(cell->mIconImgView->image()->name(), "new.png");
}

TEST_F(FriendCellsTest, TheAddInviteRowKeepsItsPictureWhenALoadBringsNone)
{
    auto cell = make<WEXLA_FriendAddInviteCell>();
    cell->setIconUrl(K_PICTURE_A);
    pump();
    EXPECT_EQ(cell->mIconImgView->image()->size(), (uik::Size{6, 4}));
    // A failed load leaves the 6x4 picture in place, unlike in WEXLA_FriendRequestCell, which
    // returns to the default avatar.
    cell->setIconUrl(K_MISSING);
    pump();
    EXPECT_EQ(cell->mIconImgView->image()->size(), (uik::Size{6, 4}));
}

TEST_F(FriendCellsTest, TheEmptyListRowNeverHighlightsAndWidensItsLabelsWithoutTheGoButton)
{
    auto cell = make<WEXLA_FriendsBlankCell>();
    EXPECT_FALSE(cell->mIsSelectable);
    cell->setHighlighted(true);
    EXPECT_FALSE(cell->isHighlighted());
    // The tap comes before the button is hidden. Its log entry has no index path because
    // friendsBlankGoPressed passes none.
    cell->mGoBtnView->simulateTap();
    EXPECT_EQ(mScreen.mCalls, (std::vector<std::string>{"go"}));
    cell->hideGoButton();
    EXPECT_TRUE(cell->mGoBtnView->isHidden());
    // Both labels now reach 66 + 244 = 310.
    EXPECT_EQ(cell->mNameLblView->frame(), uik::Rect(66, 8, 244, 20));
    EXPECT_EQ(cell->mDescriptionLblView->frame(), uik::Rect(66, 30, 244, 30));
}

} // namespace
