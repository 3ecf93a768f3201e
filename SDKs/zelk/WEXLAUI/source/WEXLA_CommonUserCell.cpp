/*
 * Fills a person cell's labels and picture and moves its labels between two layouts. initialize
 * must run before setDesc and shiftLabelsLeft(false), as both work from the frames it records. A
 * picture goes from setIconUrl through the cell's loader to iconUrlDoneLoading.
 */
#include "WEXLA_CommonUserCell.h"

#include "WEXLA_CellLayout.h"
#include "zelkui/WEXLA_PopupHost.h"
#include "WEXLA_PopupMessageManager.h"

namespace zelk {

void WEXLA_CommonUserCell::initialize()
{
    WEXLA_TableViewCell::initialize();
    // A second recording would take frames already changed by setDesc or shiftLabelsLeft for the
    // layout's own.
    if (mOnce)
        return;
    if (mNameLblView)
        mOriginalNameRect = mNameLblView->frame();
    if (mDescLblView)
        mOriginalDescRect = mDescLblView->frame();
    if (mTimeLblView)
        mOriginalTimeRect = mTimeLblView->frame();
    mOnce = true;
}

void WEXLA_CommonUserCell::setName(const std::string& name)
{
    if (mNameLblView)
        mNameLblView->setText(name);
}

void WEXLA_CommonUserCell::setTime(const std::string& time)
{
    if (mTimeLblView)
        mTimeLblView->setText(time);
}

void WEXLA_CommonUserCell::setDesc(const std::string& text)
{
    // Measures in the recorded size, because the label's present height is that of its last text
    // and would limit a longer one. The recorded width is set too, so after shiftLabelsLeft(true)
    // the label keeps its new x but loses the added width.
    FitLabelHeightToText(mDescLblView.get(), mOriginalDescRect.size, text);
}

void WEXLA_CommonUserCell::setIconUrl(const std::string& url)
{
    // Keeps a reused cell from showing the previous person's picture while the new one loads.
    setIconDefault();
    // The pending request must not keep the cell alive; an answer that comes after the cell is
    // gone is dropped.
    std::weak_ptr<uik::View> weak = weak_from_this();
    mPictureLoad.get(url, [weak](const fnd::Dictionary& answer) {
        if (const auto cell = std::dynamic_pointer_cast<WEXLA_CommonUserCell>(weak.lock()))
            cell->iconUrlDoneLoading(answer);
    });
}

void WEXLA_CommonUserCell::iconUrlDoneLoading(const fnd::Dictionary& answer)
{
    ShowPictureOrDefault(mIconImgView.get(), answer);
}

void WEXLA_CommonUserCell::setIconDefault()
{
    if (mIconImgView)
        mIconImgView->setImage(uik::Image::named(K_DEFAULT_PICTURE));
}

void WEXLA_CommonUserCell::setIcon(const uik::ImageRef&)
{
    if (WEXLA_PopupHost* host = WEXLA_PopupMessageManager::host())
        host->printLog("WEXLA_CommonUserCell setIcon:: Please use PictureImageCache to load images.");
}

void WEXLA_CommonUserCell::setSelectable(bool selectable)
{
    if (mMoreImgView)
        mMoreImgView->setHidden(!selectable);
    mIsSelectable = false;
}

void WEXLA_CommonUserCell::highlightCell(bool highlighted)
{
    // The stand-in image view has no highlighted picture: the background shows while highlighted.
    if (mSelBGImgView)
        mSelBGImgView->setHidden(!highlighted);
}

void WEXLA_CommonUserCell::shiftLabelsLeft(bool shift)
{
    // Shifting twice is harmless, since the labels then already stand at the icon's x. Without an
    // icon view there is no x to move to and the labels stay.
    if (shift && mIconImgView) {
        const double x = mIconImgView->frame().minX();
        ShiftLabelLeft(mNameLblView.get(), x);
        ShiftLabelLeft(mDescLblView.get(), x);
        ShiftLabelLeft(mTimeLblView.get(), x);
        return;
    }
    if (shift)
        return;
    if (mNameLblView)
        mNameLblView->setFrame(mOriginalNameRect);
    // Brings back the full layout height as well, whatever height setDesc gave the label.
    if (mDescLblView)
        mDescLblView->setFrame(mOriginalDescRect);
    if (mTimeLblView)
        mTimeLblView->setFrame(mOriginalTimeRect);
}

} // namespace zelk
