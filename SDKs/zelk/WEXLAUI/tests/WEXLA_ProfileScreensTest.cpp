// The profile screens over the real main controller: their rows, the games row's tiles and
// buttons, the info cells, the block and report pop-ups and where their answers lead.

#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "zelkui/WEXLA_ProfileFriendInfoCell.h"
#include "WEXLA_ProfileGamesCell.h"
#include "WEXLA_ProfileInfoCell.h"
#include "WEXLA_ProfileRules.h"
#include "WEXLA_ProfileTermsAndPolicyCell.h"
#include "zelkpromo/LaunchLinks.h"

namespace {

using uiTest::ProfileFixture;
using zelk::WEXLAUIMainViewController;

// The tests follow one pattern: set up the switchboard, navigate with the main controller, answer
// the request with postProfile, then read the screen's rows and cells. The order matters, because
// the table stays hidden until the answer comes and the rows are built from its data.
class ProfileScreensTest : public ProfileFixture {
protected:
    uik::TableView& table(zelk::WEXLA_ProfileViewController& screen) { return *screen.mMainTableView; }
    // Gives null both for a row that has no cell and for a cell of another class, so callers check
    // the result before using it and a wrong cell type fails there.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(zelk::WEXLA_ProfileViewController& screen, int row)
    {
        return std::dynamic_pointer_cast<Cell>(table(screen).cellForRow(uik::IndexPath{0, row}));
    }
    // Opens another user's profile and answers it with the games.
    zelk::WEXLA_ProfileFriendViewController&
    openOther(bool isFriend, const std::vector<std::shared_ptr<zelk::GameInfo>>& games)
    {
        // Going through the news feed first makes each call a real opening, even if the profile is
        // already showing. The table-driven tile test opens the same screens several times and
        // needs the state to start afresh.
        main().goToNewsFeed();
        main().goToFriendProfile(otherProfile(isFriend));
        postProfile(otherProfile(isFriend), games);
        return friendScreen();
    }
    // Opens the own profile anew and answers it with the games.
    zelk::WEXLA_ProfileViewController& openOwn(const std::vector<std::shared_ptr<zelk::GameInfo>>& games)
    {
        main().goToNewsFeed();
        main().goToProfile();
        postProfile(ownProfile(), games);
        return ownScreen();
    }
    std::vector<std::string> rowClasses(zelk::WEXLA_ProfileViewController& screen)
    {
        std::vector<std::string> out;
        for (int row = 0; row < table(screen).numberOfRows(0); ++row) {
            // Asked of the screen: rows below the table's visible part have no cell there.
            auto cell = screen.cellForRow(table(screen), uik::IndexPath{0, row});
            // A missing cell becomes a visible entry, so the comparison fails with a readable list
            // in place of a null dereference.
            out.push_back(cell ? cell->reuseIdentifier() : "(none)");
        }
        return out;
    }
};

TEST_F(ProfileScreensTest, TheOwnProfileAsksForItsBatchAndListsLaunchableGamesFirstThenMoreGames)
{
    // These are the second and fourth games posted below, so a list left unsorted cannot pass by
    // chance.
    mSwitchboard.mLaunchableSellIds = {20, 40};
    main().goToProfile();
    // State between request and answer: the loading pop-up is up, the table is hidden and the
    // batch for the own user has been asked for.
    ASSERT_EQ(main().getCurrentScreen(), WEXLAUIMainViewController::K_SCREEN_PROFILE);
    EXPECT_TRUE(popups().popupMessageViewController());
    EXPECT_TRUE(ownScreen().mMainTableView->isHidden());
    EXPECT_TRUE(mSwitchboard.sent("getUserProfile 9001"));

    postProfile(ownProfile(), {game(10, 110), game(20, 120), game(30, 130), game(40, 140)});
    EXPECT_FALSE(popups().popupMessageViewController());
    EXPECT_FALSE(ownScreen().mMainTableView->isHidden());
    std::vector<int> order;
    for (const auto& g : ownScreen().games())
        order.push_back(g->m_sellId);
    // Launchable 20 and 40 come first, then 10 and 30, each pair in the order given. The last
    // entry, sell id 1, is the More Games tile that the screen adds to its own list.
    EXPECT_EQ(order, (std::vector<int>{20, 40, 10, 30, 1}));
    EXPECT_EQ(rowClasses(ownScreen()),
              (std::vector<std::string>{"CellProfileInfoExpanded", "CellProfileGames",
                                        "CellProfileTermsAndPolicy"}));
    // Five tiles: two rows.
    EXPECT_EQ(table(ownScreen()).rectForRow(uik::IndexPath{0, 1}).size.height, 233);
    EXPECT_EQ(table(ownScreen()).rectForRow(uik::IndexPath{0, 0}).size.height, 165);
    // The screen listens for one answer at a time: the profile's arrival ends that observation and
    // starts the one for the banner.
    EXPECT_TRUE(ownScreen().isObserving("DM_BANNER_RETRIEVED"));
    EXPECT_FALSE(ownScreen().isObserving("DM_PROFILE_DATA_RETRIEVED"));

    // A banner goes before the terms.
    auto banner = std::make_shared<zelk::Banner>();
    banner->m_iBannerId = 77;
    banner->m_URL = fnd::Value(std::string("https://store.example/p?productid=55"));
    // The banner travels as the single element of an array under the key the screen reads.
    fnd::NotificationCenter::defaultCenter().post(
        "DM_BANNER_RETRIEVED", fnd::Value(),
        fnd::Dictionary{{"fetchBanner:", fnd::Value(fnd::Array{fnd::Value(fnd::ObjectRef(banner))})}});
    EXPECT_EQ(rowClasses(ownScreen()),
              (std::vector<std::string>{"CellProfileInfoExpanded", "CellProfileGames", "CellBannerFeed",
                                        "CellProfileTermsAndPolicy"}));
    EXPECT_EQ(table(ownScreen()).rectForRow(uik::IndexPath{0, 2}).size.height, 60);
    EXPECT_EQ(table(ownScreen()).rectForRow(uik::IndexPath{0, 3}).size.height, 80);
    // One banner is enough; with its arrival the observation ends.
    EXPECT_FALSE(ownScreen().isObserving("DM_BANNER_RETRIEVED"));
}

TEST_F(ProfileScreensTest, AnotherUsersProfileHasInfoAndGamesOnlyAndNoGamesMakeARowOf45)
{
    // The reference is used again after the profile is reopened for a stranger, which works
    // because the main controller shows both users in the same friend screen object.
    auto& screen = openOther(true, {});
    EXPECT_EQ(main().getCurrentScreen(), WEXLAUIMainViewController::K_SCREEN_FRIEND_PROFILE);
    EXPECT_TRUE(mSwitchboard.sent("getUserProfile 9700"));
    // Unlike the own profile there is no terms row, and no More Games tile either, so an empty
    // list leaves the games row at its bare title height.
    EXPECT_EQ(rowClasses(screen), (std::vector<std::string>{"CellProfileFriendInfo", "CellProfileGames"}));
    EXPECT_EQ(table(screen).rectForRow(uik::IndexPath{0, 1}).size.height, 45);
    EXPECT_EQ(table(screen).rectForRow(uik::IndexPath{0, 0}).size.height, 133);
    EXPECT_EQ(cellAt<zelk::WEXLA_ProfileGamesCell>(screen, 1)->mTitleLbl->text(), "Bo's Games");
    EXPECT_FALSE(screen.mBackView->isHidden());

    // The layout switch: a friend's expanded cell; a stranger's has no remove.
    screen.switchLayout();
    EXPECT_EQ(rowClasses(screen),
              (std::vector<std::string>{"CellProfileFriendInfoExpanded", "CellProfileGames"}));
    EXPECT_EQ(table(screen).rectForRow(uik::IndexPath{0, 0}).size.height, 184);
    // The layout switch is off whenever the screen opens.
    openOther(false, {});
    // The expanded state belongs to one opening. Were it carried over, the switch on the next line
    // would fold the panel instead of opening it.
    EXPECT_FALSE(screen.useExpandedInfo());
    screen.switchLayout();
    EXPECT_EQ(rowClasses(screen),
              (std::vector<std::string>{"CellProfileNotFriendInfoExpanded", "CellProfileGames"}));
    EXPECT_EQ(table(screen).rectForRow(uik::IndexPath{0, 0}).size.height, 150);
}

TEST_F(ProfileScreensTest, TilesSitFourToARowAndTheMoreGamesTileIsNotCounted)
{
    // The tile's picture is looked up by name, so it has to be registered for the last check to
    // find one.
    uik::Image::registerNamed("more_games.png", uik::Size{64, 64});
    main().goToProfile();
    postProfile(ownProfile(), {game(10, 110), game(20, 120), game(30, 130), game(40, 140)});
    auto games = cellAt<zelk::WEXLA_ProfileGamesCell>(ownScreen(), 1);
    ASSERT_TRUE(games);
    const auto tiles = games->gameViews();
    ASSERT_EQ(tiles.size(), 5u);
    // The expected positions are worked out from the tile's own size, which leaves the gap of 4
    // and the start at 22, 33 as the things under test.
    const double h = tiles[0]->frame().size.height;
    EXPECT_EQ(tiles[0]->frame().origin, (uik::Point{22, 33}));
    EXPECT_EQ(tiles[3]->frame().origin.x, 22 + 3 * (tiles[0]->frame().size.width + 4));
    EXPECT_EQ(tiles[4]->frame().origin, (uik::Point{22, 33 + h + 4}));
    // Both numbers come from one list: 5 entries decide the layout, and 4 real games are shown to
    // the user in the counter.
    EXPECT_EQ(games->numGameEntries(), 5);
    EXPECT_EQ(games->numGames(), 4);
    EXPECT_EQ(games->mCounter->mCounterLbl->text(), "4");
    EXPECT_EQ(games->frame().size.height, 233);
    EXPECT_FALSE(games->mActivityIndicatorView->isAnimating());
    EXPECT_EQ(tiles[4]->gameActionType(), zelk::WEXLA_ProfileRules::K_TILE_MORE_GAMES);
    ASSERT_TRUE(tiles[4]->mGameImg->image());
    EXPECT_EQ(tiles[4]->mGameImg->image()->name(), "more_games.png");
}

TEST_F(ProfileScreensTest, EachTileButtonFollowsOwnershipChallengeabilityAndThisGame)
{
    struct Case {
        const char* why;
        bool own, isFriend, launchable, challengeable, thisGame, owned;
        std::string title; // "" hidden
    };
    // How the rows decide: a launchable game offers Challenge if the profile is a friend's and the
    // game can be challenged, otherwise Launch, which is hidden for the game now running. A game
    // that cannot be launched offers Get It on another user's profile unless the viewer owns it,
    // and nothing on the own one. The fifth row shows that being challengeable does not help
    // without being launchable.
    const Case cases[] = {
        {"friend: challengeable, launchable", false, true, true, true, false, false, "Challenge"},
        {"stranger: challengeable, launchable", false, false, true, true, false, false, "Launch"},
        {"friend: launchable only", false, true, true, false, false, false, "Launch"},
        {"friend: this game, not challengeable", false, true, true, false, true, false, ""},
        {"friend: not launchable, not owned", false, true, false, true, false, false, "Get It"},
        {"friend: not launchable, owned", false, true, false, false, false, true, ""},
        {"own: launchable", true, false, true, true, false, false, "Launch"},
        {"own: this game", true, false, true, false, true, false, ""},
        {"own: not launchable", true, false, false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        // The answers are set before the profile opens, since the tiles take their actions from
        // them when the games arrive.
        mSwitchboard.mLaunchableSellIds = c.launchable ? std::set<int>{50} : std::set<int>{};
        mSwitchboard.mChallengeableSellIds = c.challengeable ? std::set<int>{50} : std::set<int>{};
        mSwitchboard.mbCurrentApp = c.thisGame;
        // Ownership is that of the signed-in user looking at the profile, not of the profile's
        // user.
        mSwitchboard.mpCurrentUser->gamesOwned =
            c.owned ? fnd::Array{fnd::Value(fnd::ObjectRef(game(50, 150)))} : fnd::Array{};
        zelk::WEXLA_ProfileViewController* screen = nullptr;
        if (c.own) {
            screen = &openOwn({game(50, 150)});
        } else {
            screen = &openOther(c.isFriend, {game(50, 150)});
        }
        // The one game is tile 0 in each case; on the own profile the More Games tile comes after
        // it.
        const auto tiles = cellAt<zelk::WEXLA_ProfileGamesCell>(*screen, 1)->gameViews();
        ASSERT_FALSE(tiles.empty()) << c.why;
        const auto& button = tiles[0]->mGameBtn;
        EXPECT_EQ(button->isHidden(), c.title.empty()) << c.why;
        // The title is compared for visible buttons; a hidden button may hold any text.
        if (!c.title.empty()) {
            EXPECT_EQ(button->titleForState(uik::K_CONTROL_STATE_NORMAL), c.title) << c.why;
        }
    }
}

TEST_F(ProfileScreensTest, TileTapsChallengeLaunchOrBuyAndAFailedLaunchOffersTheStore)
{
    mSwitchboard.mLaunchableSellIds = {50, 60};
    mSwitchboard.mChallengeableSellIds = {50};
    // One game for each outcome: 50 can be challenged, 60 just launched, 70 neither. The
    // launchable ones already come first, so tile indices match the order given here.
    auto& screen = openOther(true, {game(50, 150), game(60, 160), game(70, 170)});
    const auto tiles = cellAt<zelk::WEXLA_ProfileGamesCell>(screen, 1)->gameViews();
    ASSERT_EQ(tiles.size(), 3u);

    tiles[0]->mGameBtn->simulateTap();
    // The order is part of the check: the interface is left first and the challenge starts after
    // that.
    EXPECT_EQ(mServices.mCalls, (std::vector<std::string>{"exit", "challenge 500 700 50 150 Profile_Page"}));
    ASSERT_FALSE(mSwitchboard.mTelemetry.empty());
    EXPECT_EQ(mSwitchboard.mTelemetry.back().type, 80057);
    // The telemetry carries the button's text and the game's product id (150), not its sell id
    // (50).
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "Challenge");
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value2, "150");

    mServices.mCalls.clear();
    // Makes the service report a failed launch, which leads to the pop-up with the store offer.
    mServices.mbLaunches = false;
    tiles[1]->mGameBtn->simulateTap();
    EXPECT_EQ(mServices.mCalls, (std::vector<std::string>{"launch 60 160 Profile_Page"}));
    EXPECT_EQ(currentPopup(), (std::vector<std::string>{"Error", "Open Racer yourself", "Get It Now"}));
    // On another user's profile the pop-up's button only closes it.
    popups().current()->mButton1View->simulateTap();
    EXPECT_FALSE(popups().current());
    // The single call is the launch attempt itself; closing the pop-up added none.
    EXPECT_EQ(mServices.mCalls.size(), 1u);

    mServices.mCalls.clear();
    tiles[2]->mGameBtn->simulateTap();
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "Get It");
    ASSERT_EQ(mServices.mCalls.size(), 1u);
    // rfind from position 0 compares the beginning alone, so the rest of the store link may vary.
    EXPECT_EQ(mServices.mCalls[0].rfind("open https://store.example/mg", 0), 0u) << mServices.mCalls[0];
}

TEST_F(ProfileScreensTest, OnTheOwnProfileTheLaunchErrorsButtonOpensTheStoreAndMoreGamesOpensTheCatalogue)
{
    mSwitchboard.mLaunchableSellIds = {50};
    mServices.mbLaunches = false;
    main().goToProfile();
    postProfile(ownProfile(), {game(50, 150)});
    const auto tiles = cellAt<zelk::WEXLA_ProfileGamesCell>(ownScreen(), 1)->gameViews();
    // The posted game and the More Games tile.
    ASSERT_EQ(tiles.size(), 2u);
    tiles[0]->mGameBtn->simulateTap();
    // The own profile reports a tile tap under another type than a friend's profile does (80060
    // against 80057).
    EXPECT_EQ(mSwitchboard.mTelemetry.back().type, 80060);
    popups().current()->mButton1View->simulateTap();
    // First the failed launch, then the opened link. The same button merely closes the pop-up on
    // another user's profile.
    ASSERT_EQ(mServices.mCalls.size(), 2u);
    EXPECT_EQ(mServices.mCalls[1], "open " + dm().getProductLink(150));
    tiles[1]->mGameBtn->simulateTap();
    EXPECT_EQ(mServices.mCalls.back(), "open " + dm().getMoreGamesLink());
}

TEST_F(ProfileScreensTest, InfoEntriesStackRefuseASixthOrBlankOneAndTheAvatarIsAskedOnce)
{
    // The cell is made without a table or screen, so its entries and avatar can be driven
    // directly.
    auto cell = zelk::WEXLA_TableViewCell::createCell<zelk::WEXLA_ProfileInfoCell>();
    ASSERT_TRUE(cell);
    cell->clearEntry();
    // Text made up of blanks counts as empty and uses up no slot: five entries still fit after the
    // two refusals.
    EXPECT_FALSE(cell->activateEntry(6, " \n\t "));
    EXPECT_FALSE(cell->activateEntry(6, ""));
    EXPECT_TRUE(cell->activateEntry(6, "a-very-long-address-that-wraps@example.com"));
    for (int category : {4, 7, 10, 11})
        EXPECT_TRUE(cell->activateEntry(category, "x"));
    // The five slots are taken by category 6 and the four of the loop, so even a valid text is
    // turned down and the count stays at 5.
    EXPECT_FALSE(cell->activateEntry(4, "sixth"));
    EXPECT_EQ(cell->numEntries(), 5);
    // The long address may wrap to a second line, while the short text keeps to one.
    EXPECT_EQ(cell->mEntries[0]->mDataLbl->mMaxNumLines, 2);
    EXPECT_EQ(cell->mEntries[1]->mDataLbl->mMaxNumLines, 1);
    EXPECT_EQ(cell->mEntries[0]->mCategoryLbl->text(), "E-mail:");
    // Each entry starts where the one above ends, so a two-line entry pushes the later ones down
    // and none overlap.
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_FALSE(cell->mEntries[i]->isHidden());
        EXPECT_EQ(cell->mEntries[i]->frame().origin.y, cell->mEntries[i - 1]->frame().maxY()) << i;
    }
    // The data starts right after the category's text.
    EXPECT_DOUBLE_EQ(cell->mEntries[0]->mDataLbl->frame().origin.x,
                     cell->mEntries[0]->mCategoryLbl->frame().size.width + 2);
    // A category without a name gives an empty optional, not an empty string.
    EXPECT_EQ(zelk::WEXLA_ProfileBaseInfoCell::getCatString(9), std::nullopt);

    uik::Image::registerNamed("default_avatar.png", uik::Size{60, 60});
    cell->setAvatarImg(std::string("https://pics.example/a.png"));
    // Setting the address the cell already has must not load it again: a single request is found
    // in the list below.
    cell->setAvatarImg(std::string("https://pics.example/a.png"));
    ASSERT_TRUE(cell->mAvatarImg->image());
    // Without an address the cell goes back to the default picture.
    cell->setAvatarImg(std::nullopt);
    EXPECT_EQ(mServices.mImageUrls, (std::vector<std::string>{"https://pics.example/a.png"}));
    EXPECT_EQ(cell->mAvatarImg->image()->name(), "default_avatar.png");
    // An answer without a picture for the address given up must leave the default avatar in place.
    mServices.answer("https://pics.example/a.png", nullptr);
    EXPECT_EQ(cell->mAvatarImg->image()->name(), "default_avatar.png");
    cell->setAvatarImg(std::string("https://pics.example/b.png"));
    auto picture = std::make_shared<uik::Image>("b", uik::Size{60, 60});
    mServices.answer("https://pics.example/b.png", picture);
    // Compared by pointer: the cell shows the very picture that was delivered.
    EXPECT_EQ(cell->mAvatarImg->image(), picture);
    // A cell that goes cancels its request.
    cell->setAvatarImg(std::string("https://pics.example/c.png"));
    EXPECT_EQ(mServices.mPending.size(), 1u);
    // This is the last reference, so the cell is destroyed here. The pending request has to go
    // with it, or its answer would reach a cell that no longer exists.
    cell.reset();
    EXPECT_TRUE(mServices.mPending.empty());
}

// A friend's info panel as a player meets it: its layout switch draws its mark, a tap on it opens
// the panel, and a tap on the open panel's Report (whose pop-up's texts show on its ground), then
// (that pop-up cancelled) on its Block, opens each one's pop-up.
TEST_F(ProfileScreensTest, ATapOnTheInfoPanelsSwitchOpensItsBlockAndReport)
{
    // Registered before the profile opens, because the switch is expected to show a picture.
    uik::Image::registerNamed("section_arrow.png", uik::Size{14, 14});
    auto& screen = openOther(true, {});
    auto closed = cellAt<zelk::WEXLA_ProfileFriendInfoCell>(screen, 0);
    ASSERT_TRUE(closed && closed->mLayoutSwitchBtn);
    EXPECT_TRUE(closed->mLayoutSwitchBtn->currentImage()) << "the switch shows where to tap";
    // Taps the middle of the view in window coordinates and returns the view that was hit. Unlike
    // simulateTap this goes through the window, so a control that is covered, clipped or of zero
    // size fails the test.
    const auto tapOn = [](uik::View& view) {
        const uik::Rect r = view.convertRectTo(view.bounds(), nullptr);
        return view.window()->tap(uik::Point{r.midX(), r.midY()});
    };
    EXPECT_EQ(tapOn(*closed->mLayoutSwitchBtn), closed->mLayoutSwitchBtn.get());
    EXPECT_EQ(rowClasses(screen),
              (std::vector<std::string>{"CellProfileFriendInfoExpanded", "CellProfileGames"}));
    // The switch replaced the row's cell by one of another class, so it has to be fetched again;
    // the closed cell has no Report or Block.
    auto cell = cellAt<zelk::WEXLA_ProfileFriendInfoExpandedCell>(screen, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapOn(*cell->mReportBtn));
    auto report = cell->popupReportUserViewController;
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isOpen());
    // Its title and question can be read on its black ground.
    for (const uik::Label* text : {report->mTitleLblView.get(), report->mMessageLblView.get()}) {
        // An empty label would pass the colour check without showing anything, hence both
        // conditions.
        EXPECT_FALSE(text->text().empty());
        EXPECT_NE(text->textColor(), uik::Color::black()) << text->text();
    }
    ASSERT_TRUE(tapOn(*report->mCancelView));
    EXPECT_FALSE(report->isOpen());
    ASSERT_TRUE(tapOn(*cell->mBlockBtn));
    ASSERT_TRUE(cell->popupBlockUserViewController);
    EXPECT_TRUE(cell->popupBlockUserViewController->isOpen());
}

TEST_F(ProfileScreensTest, ThePopupsOpenOneAtATimeWithAnEmptyTextAndMoveUpOnceForTheKeyboard)
{
    auto& screen = openOther(false, {});
    screen.switchLayout();
    auto cell = cellAt<zelk::WEXLA_ProfileNotFriendInfoExpandedCell>(screen, 0);
    ASSERT_TRUE(cell);
    cell->reportPressed();
    // A reference of its own keeps the report pop-up alive after the cell lets go of it, so its
    // view can still be examined further down.
    auto report = cell->popupReportUserViewController;
    ASSERT_TRUE(report);
    EXPECT_EQ(report->mTitleLblView->text(), "Report Bo");
    EXPECT_EQ(report->mMessageLblView->text(), "Tell us why.");
    EXPECT_TRUE(report->view()->isDescendantOf(screen.view().get()));
    report->mReportText->setText("spam");
    report->keyboardWillShow();
    // A second notice while the keyboard is up must not add to the move: the offset is -120, not
    // -240.
    report->keyboardWillShow();
    EXPECT_EQ(report->view()->transform().ty, -120);
    report->keyboardWillHide();
    EXPECT_TRUE(report->view()->transform().isIdentity());

    // Opening one pop-up drops the other: the cell forgets the report and its view leaves the
    // screen, so the two cannot lie on top of each other.
    cell->blockPressed();
    EXPECT_FALSE(cell->popupReportUserViewController);
    EXPECT_EQ(report->view()->superview(), nullptr);
    auto block = cell->popupBlockUserViewController;
    ASSERT_TRUE(block);
    EXPECT_EQ(block->mTitleLblView->text(), "Block Bo?");
    EXPECT_EQ(block->mConfirmView->titleForState(uik::K_CONTROL_STATE_HIGHLIGHTED), "Block");
    block->mCancelView->simulateTap();
    EXPECT_EQ(block->view()->superview(), nullptr);
    // The first half shows that requests were being recorded, which gives the absence of a block
    // request its meaning.
    EXPECT_TRUE(mSwitchboard.mRequests.size() > 0 && !mSwitchboard.sent("blockUser 9700"));

    // A new opening starts empty, although "spam" was typed into the previous one.
    cell->reportPressed();
    EXPECT_EQ(cell->popupReportUserViewController->mReportText->text(), "");
}

TEST_F(ProfileScreensTest, OnATabletTheNavigationBarLooksDisabledWhileAPopupIsOpen)
{
    // The mode is set before any screen opens, so that the screen and the navigation bar are the
    // tablet ones.
    main().setWEXLAUIMode(zelk::K_PELMAR_UI_MODE_IPAD);
    auto& screen = openOther(false, {});
    screen.switchLayout();
    auto cell = cellAt<zelk::WEXLA_ProfileNotFriendInfoExpandedCell>(screen, 0);
    ASSERT_TRUE(cell && main().navBar()->mDisabledImgView);
    cell->blockPressed();
    EXPECT_FALSE(main().navBar()->mDisabledImgView->isHidden());
    // On the tablet the pop-up covers the screen's full height, and the disabled picture covers
    // the bar outside it.
    EXPECT_EQ(cell->popupBlockUserViewController->view()->frame().size.height,
              screen.view()->bounds().size.height);
    cell->closePopups();
    // Closing has to undo the disabled look, or the bar would seem dead with no pop-up showing.
    EXPECT_TRUE(main().navBar()->mDisabledImgView->isHidden());
}

TEST_F(ProfileScreensTest, ABlockReachesTheDataManagerAndItsButtonLeadsToMyFriends)
{
    auto& screen = openOther(true, {});
    screen.switchLayout();
    auto cell = cellAt<zelk::WEXLA_ProfileFriendInfoExpandedCell>(screen, 0);
    ASSERT_TRUE(cell);
    cell->blockPressed();
    cell->popupBlockUserViewController->mConfirmView->simulateTap();
    // Either outcome is accepted after confirming: the cell has let go of the pop-up, or still
    // holds it closed.
    EXPECT_FALSE(cell->popupBlockUserViewController && cell->popupBlockUserViewController->isOpen());
    EXPECT_TRUE(mSwitchboard.sent("blockUser 9700"));
    deliver(207);
    // The answer is turned into exactly one notification, and the screen reacts to that, not to
    // the tap.
    EXPECT_EQ(posted("DM_USER_BLOCKED"), 1u);
    EXPECT_EQ(screen.popupType(), zelk::WEXLA_ProfileFriendViewController::K_POPUP_BLOCKED);
    // The pop-up after the answer says the block is done, never the "Blocking..." of its sending.
    EXPECT_EQ(currentPopup(), (std::vector<std::string>{"Done", "", "OK"}));
    // Once answered, the screen stops listening, so a later block notification cannot open this
    // pop-up again.
    EXPECT_FALSE(screen.isObserving("DM_USER_BLOCKED"));
    // Emptied so that the count below covers what the button's tap causes and nothing from opening
    // the profile.
    mpHarness->mLog.mCalls.clear();
    popups().current()->mButton1View->simulateTap();
    EXPECT_EQ(main().getCurrentScreen(), WEXLAUIMainViewController::K_SCREEN_FRIENDS);
    EXPECT_EQ(mpHarness->mLog.count("friends myFriendsTab"), 1u);
    EXPECT_FALSE(popups().current());
}

TEST_F(ProfileScreensTest, AReportSendsTheTextAsTypedAndItsButtonOnlyCloses)
{
    auto& screen = openOther(false, {});
    screen.switchLayout();
    auto cell = cellAt<zelk::WEXLA_ProfileNotFriendInfoExpandedCell>(screen, 0);
    cell->reportPressed();
    cell->popupReportUserViewController->mReportText->setText("  rude words  ");
    cell->popupReportUserViewController->mConfirmView->simulateTap();
    // The text goes out untrimmed: the three spaces after the 1 are one separator and the two that
    // were typed, and the two at the end are kept as well.
    EXPECT_TRUE(mSwitchboard.sent("reportUser 9700 1   rude words  ")) << mSwitchboard.mRequests.back();
    deliver(239);
    EXPECT_EQ(currentPopup(), (std::vector<std::string>{"Done", "", "OK"})) << "not \"Reporting...\"";
    popups().current()->mButton1View->simulateTap();
    // The button leads nowhere here, in contrast to the one after a block, which goes to the
    // friends screen.
    EXPECT_EQ(main().getCurrentScreen(), WEXLAUIMainViewController::K_SCREEN_FRIEND_PROFILE);

    // A failed report shows the generic error.
    cell->reportPressed();
    cell->popupReportUserViewController->mConfirmView->simulateTap();
    deliver(240);
    EXPECT_EQ(currentPopup().at(0), "Something went wrong");
}

TEST_F(ProfileScreensTest, CancellingTheLoadingLeavesTheProfileButNotWhileADocumentLoads)
{
    main().goToNewsFeed();
    main().goToProfile();
    postProfile(ownProfile(), {});
    ownScreen().showTermsOfUse();
    EXPECT_TRUE(mSwitchboard.sent("getDocument tos"));
    // While a document loads, the loading pop-up belongs to the document and not to the profile,
    // so cancelling must not leave the screen.
    EXPECT_FALSE(ownScreen().canCancel());
    ownScreen().resultsLoadingCancelled();
    EXPECT_EQ(main().getCurrentScreen(), WEXLAUIMainViewController::K_SCREEN_PROFILE);
    // The cancel ended the document's loading and put the screen back into its normal state, where
    // a cancel leaves it.
    EXPECT_TRUE(ownScreen().canCancel());

    ownScreen().showPrivacyPolicy();
    // The document comes as an HTML string under its key; the screen then makes a document view
    // and puts it on show.
    fnd::NotificationCenter::defaultCenter().post(
        "DM_FETCH_HTML_DOCUMENT", fnd::Value(),
        fnd::Dictionary{{"fetchDocument:", fnd::Value(std::string("<p>Hi</p>"))}});
    ASSERT_TRUE(ownScreen().documentView());
    EXPECT_TRUE(ownScreen().documentView()->view()->superview());

    main().goToNewsFeed();
    main().goToProfile();
    // This time no profile was posted, so the cancel hits the loading of the profile itself and
    // goes back to the news feed.
    ownScreen().resultsLoadingCancelled();
    EXPECT_EQ(main().getCurrentScreen(), WEXLAUIMainViewController::K_SCREEN_NEWS);
}

TEST_F(ProfileScreensTest, BannerAndStoreLinksLeaveOnlyThroughTheAllowList)
{
    // Real link handling replaces the recording services for this test: the policy lists one host,
    // and links that pass it reach the fixture's application, which records them.
    zelk::LaunchLinks links(mpHarness->mStack.sdk(), &mpHarness->mStack.control(), mApplication,
                            zelk::LinkPolicy({"store.example"}));
    zelk::WEXLA_CoreProfileServices::Setup setup;
    setup.links = &links;
    zelk::WEXLA_CoreProfileServices core(setup);
    // The shared services are now a pointer to a local object, which must be put back before the
    // test returns. For that reason the checks below are EXPECTs: a failed ASSERT would return
    // early and leave the pointer dangling.
    zelk::WEXLA_ProfileServices::setShared(&core);
    main().goToProfile();
    postProfile(ownProfile(), {});
    auto banner = std::make_shared<zelk::Banner>();
    banner->m_iBannerId = 5;
    // The refused address goes first, so the second pass also shows that a refusal does not block
    // later links. Both passes use one Banner object, with just its address changed.
    for (const char* url : {"https://elsewhere.example/x", "https://store.example/p?productid=55"}) {
        banner->m_URL = fnd::Value(std::string(url));
        fnd::NotificationCenter::defaultCenter().post(
            "DM_BANNER_RETRIEVED", fnd::Value(),
            fnd::Dictionary{{"fetchBanner:", fnd::Value(fnd::Array{fnd::Value(fnd::ObjectRef(banner))})}});
        ownScreen().bannerSelected();
    }
    EXPECT_EQ(mApplication.openedURLs(), (std::vector<std::string>{"https://store.example/p?productid=55"}));
    // The refused one showed the generic error.
    EXPECT_EQ(currentPopup().at(0), "Something went wrong");
    // The last record belongs to the accepted banner: its id 5, and the 55 taken from the
    // productid part of the address.
    EXPECT_EQ(mSwitchboard.mTelemetry.back().type, 80059);
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "5");
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value2, "55");
    // Later tests expect the recording services again.
    zelk::WEXLA_ProfileServices::setShared(&mServices);
}

} // namespace
