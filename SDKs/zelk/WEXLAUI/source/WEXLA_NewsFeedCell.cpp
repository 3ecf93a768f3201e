/*
 * Switches the compact row between the disclosure mark and the get-it button, and keeps
 * mIsSelectable in step with what is shown.
 */
#include "WEXLA_NewsFeedCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_NewsFeedCell::setMoreButton(int more)
{
    if (mMoreImgView)
        mMoreImgView->setHidden(more == 0);
    // A reused cell may still show the button from an earlier showGetIt, so it is hidden for
    // either value.
    if (mGetItBtnView)
        mGetItBtnView->setHidden(true);
    mIsSelectable = more != 0;
}

void WEXLA_NewsFeedCell::showGetIt()
{
    if (mMoreImgView)
        mMoreImgView->setHidden(true);
    if (mGetItBtnView) {
        mGetItBtnView->setHidden(false);
        mGetItBtnView->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NEWS_GET_IT_STR),
            uik::K_CONTROL_STATE_NORMAL);
    }
    mIsSelectable = false;
}

void WEXLA_NewsFeedCell::viewWillAppear(bool animated)
{
    WEXLA_CommonUserCell::viewWillAppear(animated);
    // The button gets its title even while hidden; its visibility is left alone.
    if (mGetItBtnView)
        mGetItBtnView->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NEWS_GET_IT_STR),
            uik::K_CONTROL_STATE_NORMAL);
}

} // namespace zelk
