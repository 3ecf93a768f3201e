/*
 * Fits an info row's description label to its text, within the size the layout gave it.
 */
#include "WEXLA_NewsFeedInfoCell.h"

#include "WEXLA_CellLayout.h"

namespace zelk {

void WEXLA_NewsFeedInfoCell::initialize()
{
    WEXLA_NewsFeedSuperCell::initialize();
    if (mOnce)
        return;
    // Recorded once, before setDescText changes the frame.
    if (mDescriptionLblView)
        mOriginalLabelRect = mDescriptionLblView->frame();
    mOnce = true;
}

void WEXLA_NewsFeedInfoCell::setDescText(const std::string& text)
{
    FitLabelHeightToText(mDescriptionLblView.get(), mOriginalLabelRect.size, text);
}

} // namespace zelk
