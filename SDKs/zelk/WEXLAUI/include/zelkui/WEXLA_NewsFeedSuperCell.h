#pragma once
// The base of the news screen's story rows (promotion, news, info and the expanded score,
// achievement and gameplay rows): a close button, a hidden alternate button, the name,
// description and date labels (their layout frames recorded) and the story's picture, loaded
// through the shared picture cache with the default picture until it comes. Presses go to the
// screen with the cell's index path. Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_CellPictureLoad.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_NewsFeedSuperCellDelegate {
public:
    virtual ~WEXLA_NewsFeedSuperCellDelegate() = default;
    virtual void newsFeedSuperAlternate(uik::IndexPath path) = 0;
    virtual void newsFeedSuperClose(uik::IndexPath path) = 0;
};

class WEXLA_NewsFeedSuperCell : public WEXLA_TableViewCell {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_NewsFeedSuperCell"; }
    // The reuse identifier of the cell's class (none for this base).
    static std::string getIBIdentifier() { return std::string(); }

    void initialize() override;
    virtual void setTitle(const std::string& title);
    // The default picture, then the address's picture when it comes; an earlier request of this
    // cell is cancelled first.
    void setIconUrl(const std::string& url);
    void iconUrlDoneLoading(const fnd::Dictionary& answer);
    void closePressed();
    void alternatePressed();
    // YES moves the three labels' left edges to the picture's x (right edges kept); NO restores
    // their layout frames; then the title is set again.
    void shiftLabels(bool shift);
    const WEXLA_CellPictureLoad& pictureLoad() const { return mPictureLoad; }

    // Outlets.
    std::shared_ptr<uik::Button> mCloseBtnView;
    std::shared_ptr<uik::Button> mAlternateBtnView;
    std::shared_ptr<uik::Label> mNameLblView;
    std::shared_ptr<uik::Label> mDescriptionLblView;
    std::shared_ptr<uik::ImageView> mImageView;
    std::shared_ptr<uik::Label> mDateView;

    uik::Rect mOriginalNameRect;
    uik::Rect mOriginalDescriptionRect;
    uik::Rect mOriginalDateRect;

private:
    WEXLA_CellPictureLoad mPictureLoad;
};

} // namespace zelk
