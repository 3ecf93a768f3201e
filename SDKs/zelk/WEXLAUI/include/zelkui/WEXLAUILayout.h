#pragma once
// The social UI's geometry per layout mode and orientation, as plain values: the screen size, the
// main rectangle, the bar heights, the left edge of the 320-point content column, the frames of a
// screen's view and of the account flow's view, where a centred pop-up goes, the tablet's content
// background height and the status-bar orientation forced when the UI opens. The main controller
// fills one from its state and its bars' sizes and asks it; nothing here touches a view.
//
// Modes: 0 phone portrait (320 x 480), 1 phone landscape (480 x 320), 2 tablet (768 x 1024 or
// 1024 x 768), 3 phone following the device (as 0 or 1, by the universal utilities' orientation).
// Orientations: 1 and 2 portrait, 3 and 4 landscape, 0 not known yet. Points throughout.

#include <optional>

#include "uik/Geometry.h"

namespace zelk {

enum class WexlaLayoutKind { PhonePortrait, PhoneLandscape, Tablet };

constexpr int K_PELMAR_UI_MODE_PORTRAIT = 0;
constexpr int K_PELMAR_UI_MODE_LANDSCAPE = 1;
constexpr int K_PELMAR_UI_MODE_IPAD = 2;
constexpr int K_PELMAR_UI_MODE_UNIVERSAL = 3;

// The status bar's interface orientation as the platform reports it.
enum WexlaOrientation : int {
    K_ORIENTATION_UNKNOWN = 0,
    K_ORIENTATION_PORTRAIT = 1,
    K_ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
    K_ORIENTATION_LANDSCAPE_RIGHT = 3,
    K_ORIENTATION_LANDSCAPE_LEFT = 4,
};

// The content column's width in every layout.
constexpr double K_CONTENT_WIDTH = 320.0;

inline bool IsLandscapeOrientation(int orientation)
{
    return orientation == K_ORIENTATION_LANDSCAPE_RIGHT || orientation == K_ORIENTATION_LANDSCAPE_LEFT;
}
inline bool IsPortraitOrientation(int orientation)
{
    return orientation == K_ORIENTATION_PORTRAIT || orientation == K_ORIENTATION_PORTRAIT_UPSIDE_DOWN;
}

struct WEXLAUILayout {
    int mode = K_PELMAR_UI_MODE_PORTRAIT;
    // The universal utilities report landscape (mode 3 follows it).
    bool utilitiesLandscape = false;
    // The orientation the UI last accepted (the tablet's size follows it).
    int wexlaOrientation = 0;
    // The tablet's last relayout was for a landscape orientation (its background's height cap).
    bool orientationLandscape = false;
    // The bars sit at the right edge.
    bool rightNavBar = false;
    // The main screen's bounds (the tablet's main rectangle).
    uik::Rect screenBounds{0.0, 0.0, 320.0, 480.0};
    // The bars' own sizes; a missing bar is 0 x 0.
    uik::Size navBar;
    uik::Size catBar;

    WexlaLayoutKind kind() const;
    uik::Size screenSize() const;
    uik::Rect mainRect() const;
    double navBarHeight() const;
    double catBarHeight() const;
    double contentXOffset() const;

    // A screen controller's view of the given own width; after a mode 3 rebuild the phone
    // landscape view is 320 wide.
    uik::Rect screenViewFrame(double viewWidth, bool universalRebuild = false) const;
    // The account flow's view when made (or after a mode 3 rebuild).
    uik::Rect accountFlowFrame(bool universalRebuild = false) const;
    // The category bar's place for its size (vertical bar at the logo side, horizontal bar along
    // the bottom of the screen's bounds).
    uik::Rect catBarFrame() const;
    // A pop-up of the rectangle's size centred on the content; the current screen's view height
    // matters on a tablet (none: 480).
    uik::Rect loadingPopupRect(const uik::Rect& popup, std::optional<double> screenViewHeight) const;
    // The tablet's content background height for a wanted height (425 at least, 748 or 1000 at
    // most); nullopt outside the tablet layout.
    std::optional<double> backgroundHeight(double wanted) const;
};

// The status-bar orientation the UI forces when it opens, from the device's orientation (0 when
// it cannot tell, 5 and 6 face up and down) and the game's.
int StatusBarOrientationFor(int mode, int deviceOrientation, int gameOrientation);

} // namespace zelk
