#pragma once
// Row 0 of a profile screen: the avatar, the user name and up to five labelled entries, each
// directly under the one before (the e-mail may take two lines, the others one). An entry whose
// text is empty or white space only, or a sixth one, is refused. The avatar shows
// "default_avatar.png" until the picture at its address comes; the same address twice asks once.
// The layout switch goes to the screen (the cell's delegate). The own profile's cell, the friend
// and not-friend cells and their expanded layouts derive from it. Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/Label.h"
#include "zelkui/WEXLA_PictureRequest.h"
#include "zelkui/WEXLA_ProfileInfoEntryView.h"
#include "zelkui/WEXLA_TableViewCell.h"

namespace zelk {

class WEXLA_ProfileCellDelegate;

class WEXLA_ProfileBaseInfoCell : public WEXLA_TableViewCell {
public:
    // Entry categories.
    static constexpr int K_CAT_USERNAME = 2;
    static constexpr int K_CAT_HOME = 3;
    static constexpr int K_CAT_GENDER = 4;
    static constexpr int K_CAT_AGE = 5;
    static constexpr int K_CAT_EMAIL = 6;
    static constexpr int K_CAT_MOBILE = 7;
    static constexpr int K_CAT_PRIVACY = 8;
    static constexpr int K_CAT_REAL_NAME = 10;
    static constexpr int K_CAT_LAST_LOGIN = 11;

    using WEXLA_TableViewCell::WEXLA_TableViewCell;

    void initialize() override { mIsSelectable = false; }
    void setUserName(const std::string& name);
    void setAvatarImg(const std::optional<std::string>& url);
    void iconUrlDoneLoading(uik::ImageRef image);
    void switchLayoutPressed();
    // The category's text, or none.
    static std::optional<std::string> getCatString(int category);

    int getMaxEntries() const { return 5; }
    bool activateEntry(int category, const std::string& text);
    void clearEntry();
    int numEntries() const { return mNumEntries; }

    // Outlets of the layout.
    std::shared_ptr<uik::ImageView> mAvatarImg;
    std::shared_ptr<uik::Label> mUserNameLbl;
    // The layout switch (switchLayoutPressed): the cell's more-or-less mark.
    std::shared_ptr<uik::Button> mLayoutSwitchBtn;
    std::array<std::shared_ptr<WEXLA_ProfileInfoEntryView>, 5> mEntries;
    std::string mPreviousAvatarUrl;

protected:
    WEXLA_ProfileCellDelegate* screen() const;

private:
    int mNumEntries = 0;
    WEXLA_PictureRequest mAvatarRequest;
};

} // namespace zelk
