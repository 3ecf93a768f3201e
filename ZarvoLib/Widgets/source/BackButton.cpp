/*
 * Stands a one-picture button on the bottom edge of the layout and reports the first tap inside it
 * with the menu-back sound; Construct must run before polling, as it gives the frame its size.
 */
#include "ZarvoLibWidgets/BackButton.h"

#include "ZarvoLibWidgets/WidgetTap.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibAudio/MenuSounds.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibPulse/ViewLayout.h"

namespace ZarvoLib {

void BackButton::Construct()
{
    mImage = CGt2dObjectImage(TextureSheetManager::GetTexture(K_IMAGE));
    // The handle is the picture's bottom-left corner, so it rises from the position.
    setHandle({0.0f, 1.0f});
    const float bottom = static_cast<float>(ViewLayout::getIOSHeight());
    setPosition({HostScreen::IsAniPhone() ? 0.0f : KF_NON_PHONE_X, bottom});
    setInnerSize(mImage.getInnerSize());
    setOriginalSize(mImage.getInnerSize());
    setPressFeedback(true);
}

void BackButton::OnAddToTree()
{
    AddChild(&mImage, 0);
}

void BackButton::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
}

bool BackButton::HasTouched()
{
    if (!IsFirstTapInside(*this))
        return false;
    MenuSounds::PlayMenuBack();
    return true;
}

} // namespace ZarvoLib
