/*
 * Loads an avatar's picture into one button and shows the selection on another. The picture
 * request started by setAvatarInfo ends in iconUrlDoneLoading.
 */
#include "WEXLA_AvatarView.h"

#include "zelksocial/IdentityRecords.h"

namespace zelk {

void WEXLA_AvatarView::setAvatarInfo(std::shared_ptr<IdentityAvatar> avatar)
{
    mAvatarInfo = std::move(avatar);
    // Drops the earlier avatar's request, so its picture cannot land on the new one.
    mRequest.cancel();
    if (mAvatarInfo && mAvatarInfo->imageUrl)
        mRequest.request(*mAvatarInfo->imageUrl,
                         [this](uik::ImageRef image) { iconUrlDoneLoading(std::move(image)); });
}

void WEXLA_AvatarView::iconUrlDoneLoading(uik::ImageRef image)
{
    if (image && mAvatarImg)
        mAvatarImg->setImage(std::move(image), uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_AvatarView::gameBtnAction()
{
    // Without a delegate a touch does not select either.
    if (!mpDelegate)
        return;
    mpDelegate->avatarSelected(*this,
                               mAvatarImg ? mAvatarImg->imageForState(uik::K_CONTROL_STATE_NORMAL) : nullptr);
    // Comes after the delegate call, so a delegate that deselects all its avatars there still
    // leaves this one selected.
    selectAvatar();
}

void WEXLA_AvatarView::setSelected(bool selected)
{
    if (mAvatarBtn)
        mAvatarBtn->setSelected(selected);
}

} // namespace zelk
