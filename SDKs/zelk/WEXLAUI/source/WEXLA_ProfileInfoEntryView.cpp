#include "zelkui/WEXLA_ProfileInfoEntryView.h"

namespace zelk {

void WEXLA_ProfileInfoEntryView::initializeOriginalRects()
{
    if (mRectsInitialized)
        return;
    mRectsInitialized = true;
    mOriginalInfoEntryViewRect = frame();
    if (mCategoryLbl)
        mOriginalCategoryRect = mCategoryLbl->frame();
    if (mDataLbl)
        mOriginalDataRect = mDataLbl->frame();
}

void WEXLA_ProfileInfoEntryView::setMaxNumberOfLines(int lines)
{
    if (mDataLbl)
        mDataLbl->mMaxNumLines = lines;
}

void WEXLA_ProfileInfoEntryView::setEntry(int, int, const std::optional<std::string>& category,
                                          const std::string& data)
{
    initializeOriginalRects();
    setFrame(mOriginalInfoEntryViewRect);
    if (!mCategoryLbl || !mDataLbl)
        return;
    mCategoryLbl->setFrame(mOriginalCategoryRect);
    mDataLbl->setFrame(mOriginalDataRect);

    mCategoryLbl->setText(category.value_or(std::string()));
    const double categoryWidth =
        mCategoryLbl->sizeThatFits(uik::Size{1e6, mOriginalCategoryRect.size.height}).width;
    mCategoryLbl->setFrame(uik::Rect(mOriginalCategoryRect.origin.x, mOriginalCategoryRect.origin.y,
                                     categoryWidth, mOriginalCategoryRect.size.height));

    const double x = categoryWidth + mOriginalCategoryRect.origin.x + 2;
    const uik::Rect dataFrame(x, mOriginalDataRect.origin.y, mOriginalInfoEntryViewRect.size.width - x,
                              mOriginalDataRect.size.height);
    mDataLbl->setFrame(dataFrame);
    mDataLbl->initialFrame = dataFrame;
    mDataLbl->mPreserveOriginalWidth = true;
    mDataLbl->setText(data);

    uik::Rect own = frame();
    own.size.height = mDataLbl->frame().size.height;
    setFrame(own);
}

void WEXLA_ProfileInfoEntryView::clearEntry()
{
    initializeOriginalRects();
    if (mCategoryLbl)
        mCategoryLbl->setText(std::string());
    if (mDataLbl)
        mDataLbl->setText(std::nullopt);
}

} // namespace zelk
