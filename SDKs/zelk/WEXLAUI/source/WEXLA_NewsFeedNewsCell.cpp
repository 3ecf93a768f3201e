/*
 * Shows a news story with one go-to button, whose press goes to the delegate with the row's index
 * path. The title is set at setup and again on each appearance, which includes the screen's reuse
 * of a row.
 */
#include "zelkui/WEXLA_NewsFeedNewsCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_NewsFeedNewsCell::initialize()
{
    WEXLA_NewsFeedSuperCell::initialize();
    titleButton();
}

void WEXLA_NewsFeedNewsCell::viewWillAppear(bool animated)
{
    WEXLA_NewsFeedSuperCell::viewWillAppear(animated);
    titleButton();
}

void WEXLA_NewsFeedNewsCell::titleButton()
{
    if (mGoToBtnView)
        mGoToBtnView->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NEWS_GO_TO_STR),
            uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_NewsFeedNewsCell::goToPressed()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedNewsCellDelegate>())
        delegate->newsFeedNewsGoTo(indexPath());
}

} // namespace zelk
