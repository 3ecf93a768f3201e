#pragma once
// The base of the person cells (friends screen, friend requests and compact news rows): the
// person's picture, name, description and time labels, a disclosure mark and a selection
// background whose highlighted state shows the touch. The description label grows with its text
// up to the height it has in the layout. Pictures come from the shared picture cache; until one
// arrives, and when none does, the cell shows the default picture. These cells never highlight
// through the table-cell base. Main thread only.

#include <memory>
#include <string>

#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_CellPictureLoad.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_CommonUserCell : public WEXLA_TableViewCell {
public:
    static constexpr const char* K_DEFAULT_PICTURE = K_CELL_DEFAULT_PICTURE;

    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    // Selectable; the first time only, the three labels' layout frames are recorded.
    void initialize() override;
    void setName(const std::string& name);
    void setTime(const std::string& time);
    // The description label takes the text's height, at most its layout height.
    void setDesc(const std::string& text);
    // The default picture, then the address's picture when it comes; an earlier request of this
    // cell is cancelled.
    void setIconUrl(const std::string& url);
    void iconUrlDoneLoading(const fnd::Dictionary& answer);
    void setIconDefault();
    // Only a debug line: pictures are set through setIconUrl.
    void setIcon(const uik::ImageRef& image);
    // Shows or hides the disclosure mark; either way the base's highlight stays off.
    void setSelectable(bool selectable);
    void highlightCell(bool highlighted) override;
    // YES moves the labels' left edges to the icon's x, keeping their right edges; NO restores
    // the recorded frames.
    void shiftLabelsLeft(bool shift);
    const WEXLA_CellPictureLoad& pictureLoad() const { return mPictureLoad; }

    // Outlets.
    std::shared_ptr<uik::ImageView> mIconImgView;
    std::shared_ptr<uik::Label> mNameLblView;
    std::shared_ptr<uik::Label> mDescLblView;
    std::shared_ptr<uik::Label> mTimeLblView;
    std::shared_ptr<uik::ImageView> mMoreImgView;
    std::shared_ptr<uik::ImageView> mSelBGImgView;

    uik::Rect mOriginalNameRect;
    uik::Rect mOriginalDescRect;
    uik::Rect mOriginalTimeRect;
    bool mOnce = false;

private:
    WEXLA_CellPictureLoad mPictureLoad;
};

} // namespace zelk
