/*
 * Sets the no-results text after the base's own initialize, and does nothing more when the label
 * is absent.
 */
#include "WEXLA_FriendsNetworkNoResultsCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendsNetworkNoResultsCell::initialize()
{
    WEXLA_TableViewCell::initialize();
    if (mNoResultsTextLabelView)
        mNoResultsTextLabelView->setText(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_ERROR_NO_RESULTS_FOUND_STR));
}

} // namespace zelk
