/*
 * Builds the news feed's rows and banners in code and registers each builder under its class's nib
 * name. StoryCell lays out the parts that the story rows share, and the builders on top of it move
 * some of those parts and add their own buttons. The remaining rows and the banners are built
 * separately. Presses are bound to methods of the cell, or of the owner for the banner view, while
 * the outlets are filled here.
 */
#include "WEXLA_NewsCellLayouts.h"

#include "WEXLA_CellLayoutParts.h"
#include "uik/Layout.h"
#include "zelkui/WEXLA_FRAFeedCell.h"
#include "WEXLA_FeedBannerCell.h"
#include "zelkui/WEXLA_FeedBannerViewController.h"
#include "zelkui/WEXLA_FriendActionCell.h"
#include "zelkui/WEXLA_NewsFeedAchievementCell.h"
#include "WEXLA_NewsFeedCell.h"
#include "zelkui/WEXLA_NewsFeedGameplayCell.h"
#include "WEXLA_NewsFeedInfoCell.h"
#include "zelkui/WEXLA_NewsFeedNewsCell.h"
#include "zelkui/WEXLA_NewsFeedPromotionCell.h"
#include "zelkui/WEXLA_NewsFeedScoreCell.h"

namespace zelk {

namespace {

// The builders below place their parts by hand inside these 320 by 66 points, so a change of
// height means going through their frames as well.
const uik::Rect K_CELL(0, 0, 320, 66);
const uik::Rect K_RIGHT_BUTTON(230, 34, 80, 28);
// A story row's link button ("Go to", "Get it"): right of the date, below the story's line,
// which runs the row's width.
const uik::Rect K_STORY_BUTTON(230, 46, 80, 20);

// The story row's outlets in a cell of class T.
template <class T>
std::shared_ptr<T> StoryCell()
{
    // T has to be WEXLA_NewsFeedSuperCell or derive from it, since the handlers bound below are
    // that class's methods. The identifier comes from T itself, so each row class keeps its own.
    auto cell = uik::make<T>(T::getIBIdentifier());
    cell->setFrame(K_CELL);
    const uik::ViewRef content = ContentOf(cell);
    cell->mCloseBtnView =
        AddButton(content, uik::Rect(290, 4, 26, 26), OnCell(cell, &WEXLA_NewsFeedSuperCell::closePressed));
    cell->mAlternateBtnView = AddButton(content, uik::Rect(260, 4, 26, 26),
                                        OnCell(cell, &WEXLA_NewsFeedSuperCell::alternatePressed));
    cell->mImageView = AddImage(content, uik::Rect(10, 10, 46, 46), K_CELL_DEFAULT_PICTURE);
    cell->mNameLblView = AddCellLabel(cell, uik::Rect(66, 6, 200, 20), 15.0);
    cell->mDescriptionLblView = AddCellLabel(cell, uik::Rect(66, 26, 220, 20), 12.0);
    cell->mDateView = AddCellLabel(cell, uik::Rect(66, 48, 200, 14), 10.0);
    return cell;
}

// Puts name, dash and description on one line: the name ends at 166, the dash takes 170 to 176,
// and the description runs from 180 to 285, short of the close button at 290. The date moves up to
// the second line, the description's old place. T has to offer the game cell's handlers and
// outlets.
template <class T>
std::vector<uik::ViewRef> GameCell(uik::LayoutOwner*)
{
    auto cell = StoryCell<T>();
    cell->mNameLblView->setFrame(uik::Rect(66, 6, 100, 20));
    cell->mSeparator = AddCellLabel(cell, uik::Rect(170, 6, 6, 20), 15.0);
    cell->mSeparator->setText("-");
    cell->mDescriptionLblView->setFrame(uik::Rect(180, 6, 105, 20));
    cell->mDateView->setFrame(uik::Rect(66, 26, 200, 14));
    cell->mChallengeLaunchBtnView = AddButton(ContentOf(cell), uik::Rect(140, 34, 80, 28),
                                              OnCell(cell, &WEXLA_NewsFeedGameCell::challengeLaunchPressed));
    cell->mProfileBtnView =
        AddButton(ContentOf(cell), K_RIGHT_BUTTON, OnCell(cell, &WEXLA_NewsFeedGameCell::profilePressed));
    return {cell};
}

std::vector<uik::ViewRef> PromotionCell(uik::LayoutOwner*)
{
    auto cell = StoryCell<WEXLA_NewsFeedPromotionCell>();
    cell->mGetItLaunchBtnView = AddButton(ContentOf(cell), K_STORY_BUTTON,
                                          OnCell(cell, &WEXLA_NewsFeedPromotionCell::getItLaunchPressed));
    // Narrowed from 200 to 160, so the date ends at 226, just before the link button at 230; at
    // full width it would run under it to 266.
    cell->mDateView->setFrame(uik::Rect(66, 48, 160, 14));
    return {cell};
}

std::vector<uik::ViewRef> NewsCell(uik::LayoutOwner*)
{
    auto cell = StoryCell<WEXLA_NewsFeedNewsCell>();
    cell->mGoToBtnView =
        AddButton(ContentOf(cell), K_STORY_BUTTON, OnCell(cell, &WEXLA_NewsFeedNewsCell::goToPressed));
    // Shortened for the same reason as in the promotion row.
    cell->mDateView->setFrame(uik::Rect(66, 48, 160, 14));
    return {cell};
}

std::vector<uik::ViewRef> InfoCell(uik::LayoutOwner*)
{
    auto cell = StoryCell<WEXLA_NewsFeedInfoCell>();
    // Two lines of text need 30 points, so the description runs from 24 to 54 and the date takes
    // the last 12, ending exactly at the row's height of 66.
    cell->mDescriptionLblView->setFrame(uik::Rect(66, 24, 220, 30));
    cell->mDescriptionLblView->setNumberOfLines(2);
    cell->mDescriptionLblView->setLineBreakMode(uik::LineBreakMode::WordWrap);
    cell->mDateView->setFrame(uik::Rect(66, 54, 200, 12));
    return {cell};
}

std::vector<uik::ViewRef> CompactCell(uik::LayoutOwner*)
{
    auto cell = MakePersonCell<WEXLA_NewsFeedCell>("CellNewsFeed");
    cell->mGetItBtnView = AddButton(ContentOf(cell), uik::Rect(230, 18, 80, 30),
                                    OnCell(cell, &WEXLA_NewsFeedCell::getItPressed));
    // Starts hidden, so a row that has nothing to get shows no button unless the cell's code
    // reveals it.
    cell->mGetItBtnView->setHidden(true);
    return {cell};
}

std::vector<uik::ViewRef> BannerView(uik::LayoutOwner* owner)
{
    // The owner may be null or of another class, and the cast then gives null. The view is still
    // built and returned, but no controller receives it or its picture outlet.
    auto* banner = dynamic_cast<WEXLA_FeedBannerViewController*>(owner);
    auto view = uik::make<uik::View>(uik::Rect(0, 0, 320, 50));
    auto image = Add<uik::ImageView>(view, view->bounds());
    // The button covers the whole picture, so a press anywhere on the banner counts.
    AddButton(view, view->bounds(), OnOwner(banner, &WEXLA_FeedBannerViewController::bannerClicked));
    if (banner) {
        banner->setView(view);
        banner->mBannerImgView = image;
    }
    return {view};
}

std::vector<uik::ViewRef> BannerCell(uik::LayoutOwner*)
{
    auto cell = uik::make<WEXLA_FeedBannerCell>();
    // A banner row is 50 points high, not the 66 of the other rows, and matches the size of the
    // view built by BannerView.
    cell->setFrame(uik::Rect(0, 0, 320, 50));
    cell->mBannerImgView = Add<uik::ImageView>(ContentOf(cell), uik::Rect(0, 0, 320, 50));
    AddButton(ContentOf(cell), uik::Rect(0, 0, 320, 50), OnCell(cell, &WEXLA_FeedBannerCell::bannerClicked));
    return {cell};
}

// Serves both friend rows, so T has to be WEXLA_FRAFeedCell or derive from it: the four handlers
// bound here are that class's methods.
template <class T>
std::vector<uik::ViewRef> ActionCell(uik::LayoutOwner*)
{
    auto cell = uik::make<T>();
    cell->setFrame(K_CELL);
    const uik::ViewRef content = ContentOf(cell);
    cell->mUserNameLblView = AddCellLabel(cell, uik::Rect(10, 6, 120, 20), 15.0);
    cell->mMessageLblView = AddCellLabel(cell, uik::Rect(140, 6, 170, 20), 13.0);
    cell->mDecorationLblView = AddCellLabel(cell, uik::Rect(140, 26, 170, 14), 10.0);
    cell->mCloseBtnView =
        AddButton(content, uik::Rect(290, 4, 26, 26), OnCell(cell, &WEXLA_FRAFeedCell::feedCloseAction));
    // The three lower buttons are 90 wide and 10 apart, taking 10 to 100, 110 to 200 and 210 to
    // 300, and end at y 62 within the row.
    cell->mChallengeBtnView =
        AddButton(content, uik::Rect(10, 34, 90, 28), OnCell(cell, &WEXLA_FRAFeedCell::challengeAction));
    // The profile button stands next to the challenge button, where an app user's row puts it
    // (10 points after the challenge button), and takes the challenge button's place when there
    // is none; the dismiss (remove friend) button stays last, clear of it in every case.
    cell->mDismissBtnView =
        AddButton(content, uik::Rect(210, 34, 90, 28), OnCell(cell, &WEXLA_FRAFeedCell::dismissAction));
    cell->mProfileBtnView =
        AddButton(content, uik::Rect(110, 34, 90, 28), OnCell(cell, &WEXLA_FRAFeedCell::profileAction));
    return {cell};
}

} // namespace

// Has to run before a feed cell or banner is loaded by its nib name. A new row class needs its own
// line here.
void RegisterWEXLANewsCellLayouts()
{
    uik::LayoutRegistry& layouts = uik::LayoutRegistry::shared();
    // Wrapped in a lambda because StoryCell takes no owner and returns a single cell, while the
    // registry is given builders that take an owner and return a list of views.
    layouts.registerLayout(WEXLA_NewsFeedSuperCell::getNibName(), [](uik::LayoutOwner*) {
        return std::vector<uik::ViewRef>{StoryCell<WEXLA_NewsFeedSuperCell>()};
    });
    layouts.registerLayout(WEXLA_NewsFeedAchievementCell::getNibName(),
                           GameCell<WEXLA_NewsFeedAchievementCell>);
    layouts.registerLayout(WEXLA_NewsFeedScoreCell::getNibName(), GameCell<WEXLA_NewsFeedScoreCell>);
    layouts.registerLayout(WEXLA_NewsFeedGameplayCell::getNibName(), GameCell<WEXLA_NewsFeedGameplayCell>);
    layouts.registerLayout(WEXLA_NewsFeedPromotionCell::getNibName(), PromotionCell);
    layouts.registerLayout(WEXLA_NewsFeedNewsCell::getNibName(), NewsCell);
    layouts.registerLayout(WEXLA_NewsFeedInfoCell::getNibName(), InfoCell);
    layouts.registerLayout(WEXLA_NewsFeedCell::getNibName(), CompactCell);
    layouts.registerLayout(WEXLA_FeedBannerViewController::getNibName(), BannerView);
    layouts.registerLayout(WEXLA_FeedBannerCell::getNibName(), BannerCell);
    layouts.registerLayout(WEXLA_FRAFeedCell::getNibName(), ActionCell<WEXLA_FRAFeedCell>);
    layouts.registerLayout(WEXLA_FriendActionCell::getNibName(), ActionCell<WEXLA_FriendActionCell>);
}

} // namespace zelk
