/*
 * Takes a search text, trims it, and hands it to the picker or reports it as too short.
 * searchBtnPressed brackets that report with begin and end, then hideKeyboard gives up the focus
 * and sends one more end, so the delegate has to bear repeated ends. Starting to type sends a
 * begin on its own, which the end from hideKeyboard closes.
 */
#include "WEXLA_FriendsNetworkPelmarCell.h"

#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendsNetworkPelmarCell::initialize()
{
    setSearchTitle();
}

void WEXLA_FriendsNetworkPelmarCell::viewWillAppear(bool)
{
    setSearchTitle();
}

void WEXLA_FriendsNetworkPelmarCell::setSearchTitle()
{
    if (mSearchBtnView)
        mSearchBtnView->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_FRIENDS_GO_STR),
            uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_FriendsNetworkPelmarCell::searchEditingStarted()
{
    if (WEXLA_FriendsNetworkCellDelegate* delegate = picker())
        delegate->controlHasBeenInteractedWithBegin(mIndexPath);
}

void WEXLA_FriendsNetworkPelmarCell::hideKeyboard()
{
    if (mSearchTextView)
        mSearchTextView->resignFirstResponder();
    if (WEXLA_FriendsNetworkCellDelegate* delegate = picker())
        delegate->controlHasBeenInteractedWithEnd(mIndexPath);
}

std::string WEXLA_FriendsNetworkPelmarCell::trimmed(const std::string& text)
{
    constexpr const char* K_WHITE = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(K_WHITE);
    if (first == std::string::npos)
        return std::string();
    // For two spaces, "ab" and a space, first is 2 and the last kept position is 3, so 3 - 2 + 1 =
    // 2 characters are taken.
    return text.substr(first, text.find_last_not_of(K_WHITE) - first + 1);
}

void WEXLA_FriendsNetworkPelmarCell::searchBtnPressed()
{
    WEXLA_FriendsNetworkCellDelegate* delegate = picker();
    if (!delegate)
        return;
    // A missing field counts as an empty text, so it ends in the error call.
    const std::string text = trimmed(mSearchTextView ? mSearchTextView->text() : std::string());
    delegate->controlHasBeenInteractedWithBegin(mIndexPath);
    // The begin may have removed the no-results row above: the row is read after it.
    if (uik::TextMetrics::characterCount(text) > 2)
        delegate->networkSelectionPressed(mIndexPath, fnd::Dictionary{{"searchStr", fnd::Value(text)}});
    else
        delegate->networkSearchPelmarError();
    delegate->controlHasBeenInteractedWithEnd(mIndexPath);
    hideKeyboard();
}

} // namespace zelk
