#pragma once
// The row of an empty list on the friends and news screens: a picture, a description, a long and
// a short name label and a go button. It never highlights (its initialize leaves it unselectable).
// Main thread only.

#include <memory>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_FriendsBlankDelegate {
public:
    virtual ~WEXLA_FriendsBlankDelegate() = default;
    virtual void friendsBlankGoPressed() = 0;
};

class WEXLA_FriendsBlankCell : public WEXLA_TableViewCell {
public:
    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    static std::string getNibName() { return "WEXLA_FriendsBlankCell"; }
    void initialize() override { }
    void goPressed();
    // Hides the go button; the name and description labels reach 10 points short of the right edge.
    void hideGoButton();

    // Outlets.
    std::shared_ptr<uik::ImageView> mImageView;
    std::shared_ptr<uik::Label> mDescriptionLblView;
    std::shared_ptr<uik::Label> mNameLongLblView;
    std::shared_ptr<uik::Label> mNameLblView;
    std::shared_ptr<uik::Button> mGoBtnView;
};

} // namespace zelk
