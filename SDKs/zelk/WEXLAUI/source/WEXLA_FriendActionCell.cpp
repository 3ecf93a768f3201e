/*
 * Sets the friend row's dismiss text to the remove-friend string once the base is initialized.
 */
#include "zelkui/WEXLA_FriendActionCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendActionCell::initialize()
{
    WEXLA_FRAFeedCell::initialize();
    setDismissText(
        WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_FRIENDS_REMOVE_FRIEND_STR));
}

} // namespace zelk
