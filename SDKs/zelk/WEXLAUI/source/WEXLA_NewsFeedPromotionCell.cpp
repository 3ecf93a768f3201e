/*
 * Runs a promotion row with a single button whose title, visibility and press all follow state: 0
 * offers "get it", 1 offers launch and 2 hides the button.
 */
#include "zelkui/WEXLA_NewsFeedPromotionCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_NewsFeedPromotionCell::initialize()
{
    WEXLA_NewsFeedSuperCell::initialize();
    state = 0;
}

void WEXLA_NewsFeedPromotionCell::setButtonState(int buttonState)
{
    state = buttonState;
    // Set before the button check, so the row is unselectable even without a button.
    mIsSelectable = false;
    if (!mGetItLaunchBtnView)
        return;
    mGetItLaunchBtnView->setHidden(buttonState == 2);
    if (buttonState == 2)
        return;
    mGetItLaunchBtnView->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(
                                      buttonState != 0 ? WEXLA_NEWS_LAUNCH_STR : WEXLA_NEWS_GET_IT_STR),
                                  uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_NewsFeedPromotionCell::viewWillAppear(bool animated)
{
    WEXLA_NewsFeedSuperCell::viewWillAppear(animated);
    // Applies the stored state again, which renews the title and the visibility.
    setButtonState(state);
}

void WEXLA_NewsFeedPromotionCell::getItLaunchPressed()
{
    auto* delegate = delegateAs<WEXLA_NewsFeedPromotionCellDelegate>();
    if (!delegate)
        return;
    // The news screen sets state 1 on its promotion rows, so their press launches.
    if (state == 1)
        delegate->newsFeedPromotionLaunch(indexPath());
    else
        delegate->newsFeedPromotionGetIt(indexPath());
}

} // namespace zelk
