/*
 * Takes a controller's view off its superview when it closes, if it was loaded.
 */
#include "zelkui/WEXLAUIViewController.h"

namespace zelk {

void WEXLAUIViewController::closingView()
{
    if (isViewLoaded())
        view()->removeFromSuperview();
}

} // namespace zelk
