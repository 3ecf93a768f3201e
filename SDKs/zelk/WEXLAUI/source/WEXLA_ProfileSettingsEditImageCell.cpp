/*
 * Runs the avatar row of the settings screen: it loads the current picture and, in the open row,
 * fills and clears the grid of avatars and tracks the selected one. The grid views are kept as
 * subviews, while mNumAvatars gives the next free place, so the two must change together.
 */
#include "WEXLA_ProfileSettingsEditImageCell.h"

#include "WEXLA_ProfileScreenParts.h"
#include "uik/Layout.h"
#include "WEXLA_ProfileRules.h"

namespace zelk {

void WEXLA_ProfileSettingsIcon::setIcon(uik::ImageView* view, const std::optional<std::string>& url)
{
    if (view)
        view->setImage(uik::Image::named("default_avatar_40x40.png"));
    // The old request is cancelled even when there is no new address, so that its picture does not
    // replace the default one.
    mRequest.cancel();
    if (!url)
        return;
    mRequest.request(*url, [view](uik::ImageRef image) {
        if (view)
            view->setImage(image ? std::move(image) : uik::Image::named("default_avatar_40x40.png"));
    });
}

double WEXLA_ProfileSettingsEditingImageCell::getNewHeight(int avatars)
{
    return WEXLA_ProfileRules::avatarRowHeight(avatars);
}

std::vector<std::shared_ptr<WEXLA_AvatarView>> WEXLA_ProfileSettingsEditingImageCell::avatarViews() const
{
    return SubviewsOf<WEXLA_AvatarView>(*this);
}

void WEXLA_ProfileSettingsEditingImageCell::removeAvatars()
{
    // The loop runs over a separate list, so removing views does not disturb it.
    for (const std::shared_ptr<WEXLA_AvatarView>& view : avatarViews())
        view->removeFromSuperview();
    // selectedAvatar does not own its view, so it must not outlast the removed views.
    selectedAvatar = nullptr;
    mNumAvatars = 0;
}

void WEXLA_ProfileSettingsEditingImageCell::addAvatar(std::shared_ptr<IdentityAvatar> avatar)
{
    std::shared_ptr<WEXLA_AvatarView> view =
        uik::cellFromNibNamed<WEXLA_AvatarView>(WEXLA_AvatarView::getNibName());
    // A view that fails to load leaves the count alone, so the grid gets no hole.
    if (!view)
        return;
    view->initialize();
    addSubview(view);
    view->setAvatarInfo(std::move(avatar));
    view->setDelegate(this);
    const uik::Size size = view->frame().size;
    const double pictureX = mIconImgView ? mIconImgView->frame().origin.x : 0.0;
    const double pictureInView = view->mAvatarImg ? view->mAvatarImg->frame().origin.x : 0.0;
    // The count before the increment is the new avatar's index, starting at 0.
    const uik::Point origin = WEXLA_ProfileRules::avatarOrigin(mNumAvatars, size, pictureX, pictureInView);
    view->setFrame(uik::Rect(origin.x, origin.y, size.width, size.height));
    ++mNumAvatars;
}

void WEXLA_ProfileSettingsEditingImageCell::avatarSelected(WEXLA_AvatarView& view, uik::ImageRef image)
{
    if (selectedAvatar)
        selectedAvatar->deselectAvatar();
    selectedAvatar = &view;
    if (mIconImgView)
        mIconImgView->setImage(std::move(image));
    // The change is reported last, when getSelectedAvatar already answers with the new choice.
    cellModified();
}

std::shared_ptr<IdentityAvatar> WEXLA_ProfileSettingsEditingImageCell::getSelectedAvatar() const
{
    return selectedAvatar ? selectedAvatar->mAvatarInfo : nullptr;
}

} // namespace zelk
