/*
 * Drives a bar of three category buttons, their highlight pictures and the news counter. Loading
 * the view sets the titles and records the x positions from which flipNavImage later counts its
 * offsets. selectCat, setNewsBadgeCounter and flipNavImage therefore call view() first, so that
 * the outlets and positions are there. selectCat only changes the look: presses go out through the
 * delegate's functions, and it is for their receiver to select a category.
 */
#include "zelkui/WEXLA_CatBarViewController.h"

#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

// A title is shown at the buttons' size unless it is wider than its button (the vertical bar's
// buttons are 70 points wide, narrower than some languages' words): then it is set smaller until
// it fits, down to K_SMALLEST_TITLE_SIZE.
constexpr double K_TITLE_SIZE = 15.0;
constexpr double K_SMALLEST_TITLE_SIZE = 10.0;
// The free space of both sides together, not of each side.
constexpr double K_TITLE_MARGIN = 4.0;

void SetFittedTitle(uik::Button& button, const std::string& title)
{
    button.setTitle(title, uik::K_CONTROL_STATE_NORMAL);
    const double room = button.bounds().size.width - K_TITLE_MARGIN;
    double size = K_TITLE_SIZE;
    // A 70-point button leaves room for 66 points: 15, 14.5, 14 and so on are tried until the line
    // is at most 66 wide. Size 10 is taken even if the title is still too wide.
    while (size > K_SMALLEST_TITLE_SIZE && uik::TextMetrics::sizeOfLine(title, size).width > room)
        size -= 0.5;
    // Set even when nothing was reduced, so that a shorter title gets the full size back.
    button.titleLabel().setFontSize(size);
}

void MoveTo(const std::shared_ptr<uik::View>& view, double x)
{
    if (!view)
        return;
    uik::Rect frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
}

} // namespace

void WEXLA_CatBarViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    setTitles();
    if (mNewsBadgeCounter)
        mNewsBadgeCounter->hilightNumberCounter(false);
    // One x serves all three highlight pictures, read here before flipNavImage can move them.
    arrowImgXPos = mProfileImgView ? mProfileImgView->frame().origin.x : 0.0;
    // Likewise one x for the three buttons and the counter.
    buttonsXPos = mNewsBtnView ? mNewsBtnView->frame().origin.x : 0.0;
    if (mNewsBadgeCounter)
        mNewsBadgeCounter->setLblValue(0);
}

void WEXLA_CatBarViewController::viewWillAppear(bool animated)
{
    uik::ViewController::viewWillAppear(animated);
    // The strings are fetched again, so titles that changed since loading show at the next
    // appearance.
    setTitles();
}

void WEXLA_CatBarViewController::setTitles()
{
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    // Holds the outlets' addresses, so a button the layout lacks is a null pointer skipped in the
    // loop.
    const std::pair<const std::shared_ptr<uik::Button>*, int> buttons[] = {
        {&mNewsBtnView, WEXLA_CAT_NEWS_STR},
        {&mFriendsBtnView, WEXLA_CAT_FRIENDS_STR},
        {&mProfileBtnView, WEXLA_CAT_PROFILE_STR}};
    for (const auto& [button, key] : buttons)
        if (*button)
            SetFittedTitle(**button, strings.getStringWithKey(key));
}

void WEXLA_CatBarViewController::selectCat(int category)
{
    view();
    mHighlightedCat = category;
    const std::shared_ptr<uik::Button>* buttons[] = {&mNewsBtnView, &mFriendsBtnView, &mProfileBtnView};
    const std::shared_ptr<uik::ImageView>* images[] = {&mNewsImgView, &mFriendsImgView, &mProfileImgView};
    for (int i = 0; i < 3; ++i) {
        // Categories count from 1: news 1, friends 2, profile 3. Another value, such as 0, clears
        // all three.
        const bool selected = category == i + 1;
        if (*buttons[i])
            (*buttons[i])->setSelected(selected);
        // A highlight picture shows only for its category.
        if (*images[i])
            (*images[i])->setHidden(!selected);
    }
    if (mNewsBadgeCounter)
        mNewsBadgeCounter->hilightNumberCounter(category == 1);
}

void WEXLA_CatBarViewController::setNewsBadgeCounter(int count)
{
    view();
    if (mNewsBadgeCounter)
        mNewsBadgeCounter->setLblValue(count);
}

std::string WEXLA_CatBarViewController::getCurrCatString() const
{
    // Reads the buttons, not mHighlightedCat. With none selected, as before the first selectCat,
    // the entrance string is the answer.
    if (mNewsBtnView && mNewsBtnView->isSelected())
        return "Newsfeed";
    if (mFriendsBtnView && mFriendsBtnView->isSelected())
        return "Friends";
    if (mProfileBtnView && mProfileBtnView->isSelected())
        return "Profile";
    return "Default At Entrance";
}

void WEXLA_CatBarViewController::flipNavImage(bool flip)
{
    view();
    if (mNavImgView)
        mNavImgView->setTransform(flip ? uik::AffineTransform::scale(-1.0, 1.0)
                                       : uik::AffineTransform::identity());
    if (!flip) {
        // Offsets count from the recorded x, not the present one, so repeated calls do not add up:
        // with buttonsXPos 10 the counter stands at 25 here and at 27 when flipped.
        MoveTo(mNewsBadgeCounter, buttonsXPos + 15.0);
        return;
    }
    for (const auto& image : {mNewsImgView, mFriendsImgView, mProfileImgView})
        MoveTo(image, arrowImgXPos + 3.0);
    MoveTo(mNewsBtnView, buttonsXPos + 2.0);
    MoveTo(mFriendsBtnView, buttonsXPos + 2.0);
    MoveTo(mNewsBadgeCounter, buttonsXPos + 17.0);
    MoveTo(mProfileBtnView, buttonsXPos + 4.0);
}

void WEXLA_CatBarViewController::call(const std::function<void()>& action)
{
    // A delegate function left unset makes the press do nothing.
    if (action)
        action();
}

void WEXLA_CatBarViewController::logoPressed()
{
    call(mDelegate.logoPressed);
}

void WEXLA_CatBarViewController::newsFeedPressed()
{
    call(mDelegate.goToNewsFeed);
}

void WEXLA_CatBarViewController::friendsPressed()
{
    call(mDelegate.goToFriends);
}

void WEXLA_CatBarViewController::profilePressed()
{
    call(mDelegate.goToProfile);
}

} // namespace zelk
