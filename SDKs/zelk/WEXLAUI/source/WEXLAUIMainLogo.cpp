// The main controller's floating logo button: made on first show over the game's window, placed
// in its corner with the offsets the game gave (refused when they leave the screen), turned with
// the game's orientation, and removed for good on request.
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "WEXLA_LogoPlacement.h"

namespace zelk {

namespace {

// Builds one button lazily, keeps it for later shows, and works out its frame again from the
// stored corner, offsets and unturned size whenever the corner or the orientation is set.
// showLogoButton makes and attaches the button but gives it no corner; setLogoPosition and
// resetLogoFrame do the placing, and both need the button to exist. setLogoOffset stores offsets
// without moving anything, so they take effect at the next placing. The geometry comes from
// WEXLA_LogoPlacement, and closing the logo also ends its badge timer and its message bubble.
constexpr const char* K_DEFAULT_LOGO = "logo_back_to_game_btn.png";
constexpr const char* K_DEFAULT_LOGO_PRESSED = "logo_back_to_game_pressed.png";

// Keeps the view's transform and puts its unturned bounds about the middle of the rectangle,
// which is then the bounding box of the turned view.
void PlaceTurned(uik::View& view, const uik::Rect& frame, uik::Size unturned)
{
    // For a 100 by 40 button given a quarter turn and the frame (0, 0, 40, 100), the bounds stay
    // 100 by 40 and the center goes to (20, 50), so the turned button fills exactly that frame.
    view.setBounds(uik::Rect(0.0, 0.0, unturned.width, unturned.height));
    view.setCenter({frame.midX(), frame.midY()});
}

} // namespace

// A repeated call keeps the existing button and just attaches it again. The position is read only
// while the button is being made, to put the badge in its place; the button's own corner comes
// from setLogoPosition.
void WEXLAUIMainViewController::showLogoButton(int position)
{
    if (!mWEXLALogoIcon) {
        const auto load = [this](const std::string& name, const char* fallback, const char* state) {
            uik::ImageRef image = uik::Image::named(name);
            if (!image) {
                sdk().log().warn(std::string("Warning!!!!!! Custom Pelmar logo (") + state +
                                 " state) image could not be loaded: \"" + name + "\"; the default image \"" +
                                 fallback + "\" is used instead.");
                // The default picture can be missing as well, so the result may still be null.
                image = uik::Image::named(fallback);
            }
            return image;
        };
        const uik::ImageRef normal = load(mLogoIconNormal, K_DEFAULT_LOGO, "normal");
        const uik::ImageRef pressed = load(mLogoIconHighlighted, K_DEFAULT_LOGO_PRESSED, "pressed");
        // The normal picture alone sets the button's size. With no picture at all the size stays
        // empty, and no null image is dereferenced.
        const uik::Size size = normal ? normal->size() : uik::Size();
        mWEXLALogoIcon = uik::make<uik::Button>(uik::Rect(0.0, 0.0, size.width, size.height));
        mWEXLALogoIcon->setImage(normal, uik::K_CONTROL_STATE_NORMAL);
        mWEXLALogoIcon->setImage(pressed, uik::K_CONTROL_STATE_HIGHLIGHTED);
        // On touch down, not on release.
        mWEXLALogoIcon->addTarget(uik::K_CONTROL_TOUCH_DOWN,
                                  [this](uik::Control&, uik::ControlEvent) { wexlaLogoPressed(); });
        // Taken before any transform is set, so it keeps the upright size from which every later
        // placing starts.
        logoOriginalFrame = mWEXLALogoIcon->frame();
        mWEXLALogoCounter = WEXLA_CounterView::counterViewFromNib();
        // The badge is optional: when it cannot be loaded, the button is shown without one.
        if (mWEXLALogoCounter) {
            uik::Rect frame = mWEXLALogoCounter->frame();
            frame.origin = WEXLA_LogoPlacement::badgeOrigin(position);
            mWEXLALogoCounter->setFrame(frame);
            mWEXLALogoCounter->setLblValue(0);
            mWEXLALogoIcon->addSubview(mWEXLALogoCounter);
            mWEXLALogoCounter->setLblValue(dataManager().fetchNewsInvitesBadgeCount());
        }
        // This runs only when the button is made, so a later call that finds the button does not
        // start the timer.
        if (control().isLoggedIn())
            startUpdateInvitesBadgeCountTimer();
    }
    // Taking the button out and adding it again puts it above views that joined the window since
    // the last show.
    mWEXLALogoIcon->removeFromSuperview();
    mWEXLALogoIcon->setHidden(false);
    if (mGameWindow)
        mGameWindow->addSubview(mWEXLALogoIcon);
}

// Checks the offsets against the screen and keeps them only when they are accepted; a refused pair
// leaves the stored offsets as they were and is explained in the log. The button does not move
// until it is next placed.
void WEXLAUIMainViewController::setLogoOffset(int position, int offsetX, int offsetY)
{
    int x = offsetX;
    int y = offsetY;
    // Corner positions get a fixed margin before the check, so a given (5, 5) is checked and
    // stored as (15, 6). A custom position is taken exactly as given.
    if (position != WEXLA_LogoPlacement::K_CUSTOM) {
        x += 10;
        y += 1;
    }
    const std::string name = getLogoPositionName(position);
    printLog("setLogoOffset:" + name + " offsetX:" + std::to_string(offsetX) +
             " offsetY:" + std::to_string(offsetY));
    const uik::Size screen{getScreenWidth(), getScreenHeight()};
    // Before the button is made, the check gets an empty size for it.
    const uik::Size button = mWEXLALogoIcon ? mWEXLALogoIcon->frame().size : uik::Size();
    const WEXLA_LogoOffsetCheck check =
        WEXLA_LogoPlacement::checkOffset(position, mWEXLAUIMode, screen, button, x, y);
    if (check.accepted) {
        mLogoOffsetX = x;
        mLogoOffsetY = y;
    } else {
        const std::string shown = position == WEXLA_LogoPlacement::K_CUSTOM
                                      ? getLogoPositionName(WEXLA_LogoPlacement::K_TOP_LEFT)
                                      : name;
        sdk().log().warn("Warning!!!!!! Pelmar logo position is out of bounds, switching it to " + shown +
                         " default position.");
        char bounds[160];
        std::snprintf(
            bounds, sizeof bounds,
            "Logo rect bounds is (left=%d, top=%d, right=%d, bottom=%d), screensize is (w=%.2f, h=%.2f)",
            check.left, check.top, check.right, check.bottom, check.width, check.height);
        sdk().log().warn(bounds);
        if (mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD || mWEXLAUIMode == K_PELMAR_UI_MODE_UNIVERSAL)
            sdk().log().warn(
                "Note: If Pelmar UI mode is PELMAR_UI_MODE_IPAD or PELMAR_UI_MODE_UNIVERSAL, SDK "
                "uses the smallest side of screen as both screen width and height, to ensure logo "
                "is not out of bounds in all orientations.");
    }
    // A custom position has no corner to tell the side, so the stored x decides: on a screen 320
    // wide, 160 gives 1 and 159 gives 0. A side set through setLogoExpandedPosition is not
    // overwritten.
    if (position == WEXLA_LogoPlacement::K_CUSTOM && !mLogoPositionExpandedAlreadySet)
        mLogoPositionExpanded = 2.0 * mLogoOffsetX >= screen.width ? 1 : 0;
}

// Positions 0 and 3 give 0, and 1 and 2 give 1. Other values keep the current side but still set
// the flag, which stops setLogoOffset from working out the side itself.
void WEXLAUIMainViewController::setLogoExpandedPosition(int position)
{
    if (position == 0 || position == 3)
        mLogoPositionExpanded = 0;
    else if (position == 1 || position == 2)
        mLogoPositionExpanded = 1;
    mLogoPositionExpandedAlreadySet = true;
}

// The position is stored even when there is no button yet. Turns and shadow offsets read
// originalLogoPos, while the message bubble reads mLogoPosition.
void WEXLAUIMainViewController::setLogoPosition(int position)
{
    mLogoPosition = position;
    originalLogoPos = position;
    if (!mWEXLALogoIcon)
        return;
    uik::Size screen = uik::Screen::main().bounds().size;
    if (!isWEXLAUIShowing() && mWEXLALogoIcon->isHidden() &&
        layout().kind() == WexlaLayoutKind::PhoneLandscape)
        screen = getMainRect().size;
    PlaceTurned(
        *mWEXLALogoIcon,
        WEXLA_LogoPlacement::frameFor(position, screen, logoOriginalFrame.size, mLogoOffsetX, mLogoOffsetY),
        logoOriginalFrame.size);
}

void WEXLAUIMainViewController::changeLogoOrientation(int orientation, bool onlyLogo)
{
    if (!mWEXLALogoIcon)
        return;
    const WEXLA_LogoTurn turn = WEXLA_LogoPlacement::turnFor(mWEXLAUIMode, orientation);
    resetLogoFrame(turn.index, turn.angle, onlyLogo);
    // Must follow the button's move, because the bubble's anchor is read from the button's center.
    placeLogoMessage(orientation, isWEXLAUIShowing());
}

void WEXLAUIMainViewController::resetLogoFrame(int turn, double angle, bool)
{
    if (!mWEXLALogoIcon)
        return;
    // The rotation replaces the old transform and is not added to it, so repeated turns do not
    // build up. It is set before placing because PlaceTurned leaves the transform alone.
    mWEXLALogoIcon->setTransform(uik::AffineTransform::rotation(angle));
    PlaceTurned(*mWEXLALogoIcon,
                WEXLA_LogoPlacement::turnedFrame(turn, originalLogoPos, uik::Screen::main().bounds().size,
                                                 logoOriginalFrame.size, mLogoOffsetX, mLogoOffsetY),
                logoOriginalFrame.size);
}

// The orientation is remembered in either case, but the button is turned at once only while the UI
// is closed.
void WEXLAUIMainViewController::setShowUiFirstTimeOrientation(int orientation)
{
    showPelmarUIFirstTimeCalled = true;
    showPelmarUIFirstTimeOrientation = orientation;
    if (!isWEXLAUIShowing())
        changeLogoOrientation(orientation, true);
}

// An empty name keeps the current choice. The names are read when the button is made, so a change
// has no effect on a button that already exists.
void WEXLAUIMainViewController::setCustomLogoIcon(const std::string& normal, const std::string& highlighted)
{
    if (!normal.empty())
        mLogoIconNormal = normal;
    if (!highlighted.empty())
        mLogoIconHighlighted = highlighted;
}

// Drops the button instead of hiding it, so the next showLogoButton loads the pictures and the
// badge anew. Position and offsets are kept.
void WEXLAUIMainViewController::hideWexlaLogo()
{
    if (mWEXLALogoIcon) {
        mWEXLALogoIcon->removeFromSuperview();
        mWEXLALogoIcon.reset();
    }
    mWEXLALogoCounter.reset();
    stopUpdateInvitesBadgeCountTimer();
    closeLogoMessage();
}

bool WEXLAUIMainViewController::isLogoButtonShowing() const
{
    return mWEXLALogoIcon && !mWEXLALogoIcon->isHidden();
}

std::string WEXLAUIMainViewController::getLogoPositionName(int position) const
{
    return WEXLA_LogoPlacement::positionName(position);
}

float WEXLAUIMainViewController::getLogoShadowXOffset() const
{
    return float(WEXLA_LogoPlacement::shadowXOffset(originalLogoPos));
}

float WEXLAUIMainViewController::getLogoShadowYOffset() const
{
    return float(WEXLA_LogoPlacement::shadowYOffset(originalLogoPos));
}

} // namespace zelk
