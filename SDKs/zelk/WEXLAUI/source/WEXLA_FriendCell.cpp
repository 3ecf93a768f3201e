/*
 * Puts the default description and picture in at creation and again at each appearance, so what
 * the screen fills in has to be set after viewWillAppear.
 */
#include "WEXLA_FriendCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendCell::initialize()
{
    WEXLA_CommonUserCell::initialize();
    showDefaults();
}

void WEXLA_FriendCell::viewWillAppear(bool animated)
{
    WEXLA_CommonUserCell::viewWillAppear(animated);
    showDefaults();
}

void WEXLA_FriendCell::showDefaults()
{
    if (mDescLblView)
        mDescLblView->setText(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_FRIENDS_LAST_LOGIN_STR));
    setIconDefault();
}

} // namespace zelk
