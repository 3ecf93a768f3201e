#pragma once
// Steps the profile and settings screens share: the phone-landscape check, the table made 58
// shorter there, the tablet page grown with the table's content, and a view's subviews of a class.
// Main thread only.

#include <memory>
#include <vector>

#include "uik/TableView.h"
#include "zelkui/WEXLAUILayout.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

// UI mode 1, or mode 3 while the device is in landscape.
inline bool IsPhoneLandscape(int mode)
{
    return mode == K_PELMAR_UI_MODE_LANDSCAPE ||
           (mode == K_PELMAR_UI_MODE_UNIVERSAL && WEXLA_UniversalUtilities::sharedInstance().isLandscape());
}

// In phone landscape the table keeps its origin and width and loses 58 points of height.
inline void ShortenTableInPhoneLandscape(uik::TableView* table, int mode)
{
    if (!table || !IsPhoneLandscape(mode))
        return;
    uik::Rect frame = table->frame();
    frame.size.height -= 58;
    table->setFrame(frame);
}

// The tablet's page grows with the table: the main controller fits its background to the table's
// top (tableTop + the navigation bar) plus the content height and answers the height H it set; the
// screen's view takes H less the navigation bar. Answers the height left for the table.
inline double FitTabletPage(WEXLAUIMainViewController& root, uik::View& screenView, double tableTop,
                            double contentHeight)
{
    const double top = tableTop + root.getNavBarHeight();
    const double height = root.resizeBGImage(float(top + contentHeight));
    uik::Rect own = screenView.frame();
    own.size.height = height - root.getNavBarHeight();
    screenView.setFrame(own);
    return height - top;
}

template <class T>
std::vector<std::shared_ptr<T>> SubviewsOf(const uik::View& view)
{
    std::vector<std::shared_ptr<T>> found;
    for (const uik::ViewRef& subview : view.subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(subview))
            found.push_back(typed);
    return found;
}

} // namespace zelk
