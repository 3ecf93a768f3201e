/*
 * Holds what the story rows share: the layout frames recorded at setup, the picture load and the
 * close and alternate presses. shiftLabels moves the labels towards the picture's edge and later
 * restores them from those frames.
 */
#include "zelkui/WEXLA_NewsFeedSuperCell.h"

#include "WEXLA_CellLayout.h"

namespace zelk {

void WEXLA_NewsFeedSuperCell::initialize()
{
    WEXLA_TableViewCell::initialize();
    if (mAlternateBtnView)
        mAlternateBtnView->setHidden(true);
    // The frames are read here, before a title or a shift changes them.
    if (mNameLblView)
        mOriginalNameRect = mNameLblView->frame();
    if (mDescriptionLblView)
        mOriginalDescriptionRect = mDescriptionLblView->frame();
    if (mDateView)
        mOriginalDateRect = mDateView->frame();
}

void WEXLA_NewsFeedSuperCell::setTitle(const std::string& title)
{
    if (!mNameLblView)
        return;
    mNameLblView->setText(title);
    if (mDescriptionLblView)
        mDescriptionLblView->setFrame(mDescriptionLblView->frame());
}

void WEXLA_NewsFeedSuperCell::setIconUrl(const std::string& url)
{
    // The default picture stands in until the load answers, so a reused row doesn't keep the last
    // record's picture.
    if (mImageView)
        mImageView->setImage(uik::Image::named(K_CELL_DEFAULT_PICTURE));
    // The load may answer after the row is gone; a weak pointer then gives null and the answer is
    // dropped.
    std::weak_ptr<uik::View> weak = weak_from_this();
    mPictureLoad.get(url, [weak](const fnd::Dictionary& answer) {
        if (const auto cell = std::dynamic_pointer_cast<WEXLA_NewsFeedSuperCell>(weak.lock()))
            cell->iconUrlDoneLoading(answer);
    });
}

void WEXLA_NewsFeedSuperCell::iconUrlDoneLoading(const fnd::Dictionary& answer)
{
    ShowPictureOrDefault(mImageView.get(), answer);
}

void WEXLA_NewsFeedSuperCell::closePressed()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedSuperCellDelegate>())
        delegate->newsFeedSuperClose(indexPath());
}

void WEXLA_NewsFeedSuperCell::alternatePressed()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedSuperCellDelegate>())
        delegate->newsFeedSuperAlternate(indexPath());
}

void WEXLA_NewsFeedSuperCell::shiftLabels(bool shift)
{
    if (shift) {
        if (mImageView) {
            const double x = mImageView->frame().minX();
            ShiftLabelLeft(mNameLblView.get(), x);
            ShiftLabelLeft(mDescriptionLblView.get(), x);
            ShiftLabelLeft(mDateView.get(), x);
        }
    } else {
        if (mNameLblView)
            mNameLblView->setFrame(mOriginalNameRect);
        if (mDescriptionLblView)
            mDescriptionLblView->setFrame(mOriginalDescriptionRect);
        if (mDateView)
            mDateView->setFrame(mOriginalDateRect);
    }
    // Setting the same title again lets an override lay its line out from the moved or restored
    // name; the game row places its separator and description that way.
    setTitle(mNameLblView ? mNameLblView->text() : std::string());
}

} // namespace zelk
