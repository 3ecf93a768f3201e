/*
 * Runs a picker row with a description that is sized to its text and a button that reports the row
 * as chosen. initialize records the description label's laid-out frame, and setDesc measures
 * against that record, so initialize has to run first. A press is wrapped in the delegate's begin
 * and end calls.
 */
#include "zelkui/WEXLA_FriendsNetworkCell.h"

#include "uik/TextMetrics.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendsNetworkCell::initialize()
{
    initializeNetworkCell();
}

void WEXLA_FriendsNetworkCell::initializeNetworkCell()
{
    if (mNetworkBtnView)
        mNetworkBtnView->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_FRIENDS_GO_STR),
            uik::K_CONTROL_STATE_NORMAL);
    // Recorded once, before setDesc changes the frame; a later initialize on a reused row would
    // otherwise take a shrunken height as the limit.
    if (!once && mNetworkDescriptionLblView) {
        mOriginalDescLabelRect = mNetworkDescriptionLblView->frame();
        once = true;
    }
}

void WEXLA_FriendsNetworkCell::setDesc(const std::string& text)
{
    if (!mNetworkDescriptionLblView)
        return;
    uik::Label& label = *mNetworkDescriptionLblView;
    const uik::Size size = uik::TextMetrics::sizeWithFont(text, label.fontSize(), mOriginalDescLabelRect.size,
                                                          label.lineBreakMode());
    const uik::Rect frame = label.frame();
    label.setFrame(uik::Rect(frame.minX(), frame.minY(), mOriginalDescLabelRect.size.width, size.height));
    label.setText(text);
}

WEXLA_FriendsNetworkCellDelegate* WEXLA_FriendsNetworkCell::picker() const
{
    return dynamic_cast<WEXLA_FriendsNetworkCellDelegate*>(mDelegate);
}

void WEXLA_FriendsNetworkCell::networkBtnPressed()
{
    WEXLA_FriendsNetworkCellDelegate* delegate = picker();
    if (!delegate)
        return;
    // The begin comes first because it can remove the no-results row.
    delegate->controlHasBeenInteractedWithBegin(mIndexPath);
    delegate->networkSelectionPressed(mIndexPath, std::nullopt);
    delegate->controlHasBeenInteractedWithEnd(mIndexPath);
}

} // namespace zelk
