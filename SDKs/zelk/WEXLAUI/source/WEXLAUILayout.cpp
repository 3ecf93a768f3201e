#include "zelkui/WEXLAUILayout.h"

#include <algorithm>

namespace zelk {

WexlaLayoutKind WEXLAUILayout::kind() const
{
    if (mode == K_PELMAR_UI_MODE_IPAD)
        return WexlaLayoutKind::Tablet;
    if (mode == K_PELMAR_UI_MODE_LANDSCAPE || (mode == K_PELMAR_UI_MODE_UNIVERSAL && utilitiesLandscape))
        return WexlaLayoutKind::PhoneLandscape;
    return WexlaLayoutKind::PhonePortrait;
}

uik::Size WEXLAUILayout::screenSize() const
{
    switch (kind()) {
    case WexlaLayoutKind::PhonePortrait:
        return {320.0, 480.0};
    case WexlaLayoutKind::PhoneLandscape:
        return {480.0, 320.0};
    case WexlaLayoutKind::Tablet:
        break;
    }
    return IsLandscapeOrientation(wexlaOrientation) ? uik::Size{1024.0, 768.0} : uik::Size{768.0, 1024.0};
}

uik::Rect WEXLAUILayout::mainRect() const
{
    if (kind() == WexlaLayoutKind::Tablet)
        return screenBounds;
    const uik::Size size = screenSize();
    return {0.0, 0.0, size.width, size.height};
}

double WEXLAUILayout::navBarHeight() const
{
    if (kind() == WexlaLayoutKind::PhoneLandscape && mode == K_PELMAR_UI_MODE_LANDSCAPE)
        return 0.0;
    return navBar.height;
}

double WEXLAUILayout::catBarHeight() const
{
    return kind() == WexlaLayoutKind::PhonePortrait ? catBar.height : 0.0;
}

double WEXLAUILayout::contentXOffset() const
{
    switch (kind()) {
    case WexlaLayoutKind::PhonePortrait:
        return 0.0;
    case WexlaLayoutKind::PhoneLandscape:
        return 80.0;
    case WexlaLayoutKind::Tablet:
        break;
    }
    const double beside = catBar.width + 15.0;
    return rightNavBar ? screenSize().width - beside - K_CONTENT_WIDTH : beside;
}

uik::Rect WEXLAUILayout::screenViewFrame(double viewWidth, bool universalRebuild) const
{
    const double nav = navBarHeight();
    switch (kind()) {
    case WexlaLayoutKind::PhonePortrait: {
        const uik::Rect main = mainRect();
        return {0.0, nav - 22.0, main.size.width, main.size.height - (nav + catBarHeight() - 22.0)};
    }
    case WexlaLayoutKind::PhoneLandscape:
        return {contentXOffset(), -22.0, universalRebuild ? K_CONTENT_WIDTH : viewWidth, 342.0};
    case WexlaLayoutKind::Tablet:
        break;
    }
    return {contentXOffset(), nav - 12.0, viewWidth, 480.0};
}

uik::Rect WEXLAUILayout::accountFlowFrame(bool universalRebuild) const
{
    const double nav = navBarHeight();
    switch (kind()) {
    case WexlaLayoutKind::PhonePortrait: {
        const uik::Rect main = mainRect();
        const double overlap = universalRebuild ? 22.0 : 0.0;
        return {0.0, nav, main.size.width, main.size.height - (nav + catBarHeight() - overlap)};
    }
    case WexlaLayoutKind::PhoneLandscape:
        return {contentXOffset(), 0.0, K_CONTENT_WIDTH, 320.0};
    case WexlaLayoutKind::Tablet:
        break;
    }
    return {contentXOffset(), nav, K_CONTENT_WIDTH, 367.0};
}

uik::Rect WEXLAUILayout::catBarFrame() const
{
    if (kind() == WexlaLayoutKind::PhonePortrait)
        return {0.0, screenBounds.size.height - catBar.height, catBar.width, catBar.height};
    const double x = rightNavBar ? screenSize().width - catBar.width : 0.0;
    const double y = kind() == WexlaLayoutKind::Tablet ? 10.0 : 5.0;
    return {x, y, catBar.width, catBar.height};
}

uik::Rect WEXLAUILayout::loadingPopupRect(const uik::Rect& popup,
                                          std::optional<double> screenViewHeight) const
{
    const double w = popup.size.width;
    const double h = popup.size.height;
    switch (kind()) {
    case WexlaLayoutKind::PhoneLandscape: {
        const double height = std::min(h, 320.0);
        return {contentXOffset() + (K_CONTENT_WIDTH - w) / 2.0, (320.0 - height) / 2.0, w, height};
    }
    case WexlaLayoutKind::PhonePortrait: {
        const double height = std::min(h, 480.0);
        return {(320.0 - w) / 2.0, (480.0 - height) / 2.0, w, height};
    }
    case WexlaLayoutKind::Tablet:
        break;
    }
    const double screen = screenViewHeight.value_or(480.0);
    const double nav = navBarHeight();
    const double height = h > screen ? screen + nav : h;
    return {contentXOffset() + (K_CONTENT_WIDTH - w) / 2.0, (screen + nav - height) / 2.0 + 10.0, w, height};
}

std::optional<double> WEXLAUILayout::backgroundHeight(double wanted) const
{
    if (kind() != WexlaLayoutKind::Tablet)
        return std::nullopt;
    if (wanted < 425.0)
        return 425.0;
    return std::min(wanted, orientationLandscape ? 748.0 : 1000.0);
}

int StatusBarOrientationFor(int mode, int deviceOrientation, int gameOrientation)
{
    switch (mode) {
    case K_PELMAR_UI_MODE_PORTRAIT:
        if (IsPortraitOrientation(deviceOrientation))
            return deviceOrientation;
        return gameOrientation == 2 ? 2 : 1;
    case K_PELMAR_UI_MODE_LANDSCAPE:
        if (IsLandscapeOrientation(deviceOrientation))
            return deviceOrientation;
        return gameOrientation == 4 ? 4 : 3;
    default:
        break;
    }
    return deviceOrientation >= 1 && deviceOrientation <= 4 ? deviceOrientation : gameOrientation;
}

} // namespace zelk
