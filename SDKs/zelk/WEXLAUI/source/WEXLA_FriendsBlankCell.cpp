/*
 * Reports the go button to the delegate, and can hide that button and let the texts take its room.
 */
#include "zelkui/WEXLA_FriendsBlankCell.h"

namespace zelk {

void WEXLA_FriendsBlankCell::goPressed()
{
    if (auto* delegate = delegateAs<WEXLA_FriendsBlankDelegate>())
        delegate->friendsBlankGoPressed();
}

void WEXLA_FriendsBlankCell::hideGoButton()
{
    if (mGoBtnView)
        mGoBtnView->setHidden(true);
    const double width = frame().size.width;
    for (uik::Label* label : {mNameLblView.get(), mDescriptionLblView.get()}) {
        if (!label)
            continue;
        uik::Rect rect = label->frame();
        // Leaves 10 at the right: in a 320 wide row a label at 66 gets 320 - 66 - 10 = 244.
        rect.size.width = width - rect.minX() - 10.0;
        label->setFrame(rect);
    }
}

} // namespace zelk
