#pragma once
// One avatar of the avatar picker's grid ("WEXLA_AvatarView"): a button showing the avatar's
// picture (the layout's picture until the avatar's own comes) and a button whose selected state
// draws the selection. A touch tells the delegate (with the picture) and selects the avatar.
// Main thread only.

#include <memory>

#include "uik/Button.h"
#include "uik/Image.h"
#include "uik/View.h"
#include "zelkui/WEXLA_PictureRequest.h"

namespace zelk {

class IdentityAvatar;
class WEXLA_AvatarView;

class WEXLA_AvatarViewDelegate {
public:
    virtual void avatarSelected(WEXLA_AvatarView& view, uik::ImageRef image) = 0;

protected:
    ~WEXLA_AvatarViewDelegate() = default;
};

class WEXLA_AvatarView : public uik::View {
public:
    static const char* getNibName() { return "WEXLA_AvatarView"; }
    using uik::View::View;

    void initialize() { }
    void setAvatarInfo(std::shared_ptr<IdentityAvatar> avatar);
    void iconUrlDoneLoading(uik::ImageRef image);
    void gameBtnAction();
    void selectAvatar() { setSelected(true); }
    void deselectAvatar() { setSelected(false); }
    bool isSelected() const { return mAvatarBtn && mAvatarBtn->isSelected(); }
    // Not owned: the avatar row.
    void setDelegate(WEXLA_AvatarViewDelegate* delegate) { mpDelegate = delegate; }

    std::shared_ptr<uik::Button> mAvatarImg;
    std::shared_ptr<uik::Button> mAvatarBtn;
    std::shared_ptr<IdentityAvatar> mAvatarInfo;

private:
    void setSelected(bool selected);

    WEXLA_AvatarViewDelegate* mpDelegate = nullptr;
    WEXLA_PictureRequest mRequest;
};

} // namespace zelk
