/*
 * Computes the logo button's places from a position number that runs clockwise from the top left
 * corner, 0 to 3, with 4 for a custom place. Except in messageCorner, the geometry treats a custom
 * or unknown position as top left, or gives it no shadow shift. Neither frameFor nor turnedFrame
 * limits its result to the screen; checkOffset is what tells whether offsets fit.
 */
#include "WEXLA_LogoPlacement.h"

#include <algorithm>
#include <numbers>

#include "zelkui/WEXLAUILayout.h"

namespace zelk {

std::string WEXLA_LogoPlacement::positionName(int position)
{
    switch (position) {
    case K_TOP_LEFT:
        return "PELMAR_LOGO_POSITION_TOP_LEFT";
    case K_TOP_RIGHT:
        return "PELMAR_LOGO_POSITION_TOP_RIGHT";
    case K_BOTTOM_RIGHT:
        return "PELMAR_LOGO_POSITION_BOTTOM_RIGHT";
    case K_BOTTOM_LEFT:
        return "PELMAR_LOGO_POSITION_BOTTOM_LEFT";
    case K_CUSTOM:
        return "PELMAR_LOGO_POSITION_CUSTOM";
    default:
        return "Invalid PELMAR_LOGO_POSITION";
    }
}

// In the right corners the negative x lets the badge stick out 10 points past the button's left
// edge; the bottom corners raise it by 3.
uik::Point WEXLA_LogoPlacement::badgeOrigin(int position)
{
    switch (position) {
    case K_TOP_RIGHT:
        return {-10.0, 0.0};
    case K_BOTTOM_RIGHT:
        return {-10.0, -3.0};
    case K_BOTTOM_LEFT:
        return {20.0, -3.0};
    default:
        return {21.0, 0.0};
    }
}

double WEXLA_LogoPlacement::shadowXOffset(int position)
{
    switch (position) {
    case K_TOP_LEFT:
    case K_BOTTOM_LEFT:
        return -10.0;
    case K_TOP_RIGHT:
    case K_BOTTOM_RIGHT:
        return 10.0;
    default:
        return 0.0;
    }
}

// The sign runs opposite to the horizontal one: the top corners give +10 where the left corners
// give -10.
double WEXLA_LogoPlacement::shadowYOffset(int position)
{
    switch (position) {
    case K_TOP_LEFT:
    case K_TOP_RIGHT:
        return 10.0;
    case K_BOTTOM_RIGHT:
    case K_BOTTOM_LEFT:
        return -10.0;
    default:
        return 0.0;
    }
}

uik::Rect WEXLA_LogoPlacement::frameFor(int position, uik::Size screen, uik::Size button, int offsetX,
                                        int offsetY)
{
    // On a screen of 320 by 480, a button of 60 by 60 with offsets 10 and 20 gets right 250 and
    // bottom 400. An offset of 300 would give right -40.
    const double right = screen.width - button.width - offsetX;
    const double bottom = screen.height - button.height - offsetY;
    switch (position) {
    case K_TOP_RIGHT:
        return uik::Rect(right, offsetY, button.width, button.height);
    case K_BOTTOM_RIGHT:
        return uik::Rect(right, bottom, button.width, button.height);
    case K_BOTTOM_LEFT:
        return uik::Rect(offsetX, bottom, button.width, button.height);
    default:
        return uik::Rect(offsetX, offsetY, button.width, button.height);
    }
}

WEXLA_LogoOffsetCheck WEXLA_LogoPlacement::checkOffset(int position, int mode, uik::Size screen,
                                                       uik::Size button, int offsetX, int offsetY)
{
    WEXLA_LogoOffsetCheck check;
    check.width = screen.width;
    check.height = screen.height;
    if (mode == K_PELMAR_UI_MODE_IPAD || mode == K_PELMAR_UI_MODE_UNIVERSAL)
        check.width = check.height = std::min(screen.width, screen.height);
    const double w = button.width;
    const double h = button.height;
    // Touching the far edge still counts as fitting: offset 260 and width 60 on 320 is accepted,
    // 261 is not.
    check.accepted =
        offsetX >= 0 && offsetX + w <= check.width && offsetY >= 0 && offsetY + h <= check.height;
    const bool rightSide = position == K_TOP_RIGHT || position == K_BOTTOM_RIGHT;
    const bool bottomSide = position == K_BOTTOM_RIGHT || position == K_BOTTOM_LEFT;
    // Filled in for refused offsets too, so values can be negative: on a bound of 768, offset 720
    // and width 60 on the right side give left -12 and right 48. The casts drop fractions.
    check.left = int(rightSide ? check.width - offsetX - w : offsetX);
    check.top = int(bottomSide ? check.height - offsetY - h : offsetY);
    check.right = int(check.left + w);
    check.bottom = int(check.top + h);
    return check;
}

// Index 3 goes with minus a quarter turn, which ends in the same place as three quarter turns
// forward. In landscape mode any orientation other than landscape left, portrait included, gives
// index 1.
WEXLA_LogoTurn WEXLA_LogoPlacement::turnFor(int mode, int orientation)
{
    constexpr double half = std::numbers::pi / 2.0;
    if (mode == K_PELMAR_UI_MODE_LANDSCAPE)
        return orientation == K_ORIENTATION_LANDSCAPE_LEFT ? WEXLA_LogoTurn{3, -half}
                                                           : WEXLA_LogoTurn{1, half};
    if (mode == K_PELMAR_UI_MODE_IPAD || mode == K_PELMAR_UI_MODE_UNIVERSAL) {
        switch (static_cast<WexlaOrientation>(orientation)) {
        case K_ORIENTATION_LANDSCAPE_RIGHT:
            return {1, half};
        case K_ORIENTATION_LANDSCAPE_LEFT:
            return {3, -half};
        case K_ORIENTATION_PORTRAIT_UPSIDE_DOWN:
            return {2, std::numbers::pi};
        default:
            return {0, 0.0};
        }
    }
    return orientation == K_ORIENTATION_PORTRAIT_UPSIDE_DOWN ? WEXLA_LogoTurn{2, std::numbers::pi}
                                                             : WEXLA_LogoTurn{0, 0.0};
}

// In a quarter turn the offsets change axes along with the size. On 320 by 480, a button of 80 by
// 60 at top left with offsets 10 and 20 becomes 60 by 80 under turn 1, at x 320 - 60 - 20 = 240
// and y 10.
uik::Rect WEXLA_LogoPlacement::turnedFrame(int turn, int position, uik::Size screen, uik::Size button,
                                           int offsetX, int offsetY)
{
    const bool quarter = turn == 1 || turn == 3;
    const double w = quarter ? button.height : button.width;
    const double h = quarter ? button.width : button.height;
    const double oX = offsetX;
    const double oY = offsetY;
    const double W = screen.width;
    const double H = screen.height;
    // By turn, the places of the positions top left (and custom), top right, bottom right and
    // bottom left: each quarter turn moves the button one corner on.
    const int column = position >= K_TOP_RIGHT && position <= K_BOTTOM_LEFT ? position : K_TOP_LEFT;
    const uik::Point places[4][4] = {
        {{oX, oY}, {W - w - oX, oY}, {W - w - oX, H - h - oY}, {oX, H - h - oY}},
        {{W - w - oY, oX}, {W - w - oY, H - h - oX}, {oY, H - h - oX}, {oY, oX}},
        {{W - w - oX, H - h - oY}, {oX, H - h - oY}, {oX, oY}, {W - w - oX, oY}},
        {{oY, H - h - oX}, {oY, oX}, {W - w - oY, oX}, {W - w - oY, H - h - oX}},
    };
    // A turn outside 0 to 3 is read as unturned, which keeps the index inside the table.
    const uik::Point at = places[turn >= 0 && turn <= 3 ? turn : 0][column];
    return uik::Rect(at.x, at.y, w, h);
}

int WEXLA_LogoPlacement::messageCorner(int position, uik::Size screen, int offsetX, int offsetY)
{
    if (position >= K_TOP_LEFT && position <= K_BOTTOM_LEFT)
        return position;
    if (position != K_CUSTOM)
        return K_TOP_LEFT;
    // The button's offsets are compared, not its centre, and an exact middle counts as bottom or
    // right: offset 160 on a width of 320 is right.
    const bool top = 2.0 * offsetY < screen.height;
    if (2.0 * offsetX < screen.width)
        return top ? K_TOP_LEFT : K_BOTTOM_LEFT;
    return top ? K_TOP_RIGHT : K_BOTTOM_RIGHT;
}

} // namespace zelk
