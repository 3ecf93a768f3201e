/*
 * Fits three pictures in a row to a size: the height scales all three, and only the middle one is
 * stretched to fill the width. Construct loads the textures and ends in SetSize, which can be
 * called alone for a later size.
 */
#include "ZarvoLibWidgets/ButtonSheen.h"

#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

void ButtonSheen::Construct(Vector2 size)
{
    setPressFeedback(true);
    mLeftImage = CGt2dObjectImage(TextureSheetManager::GetTexture(K_LEFT));
    mMidImage = CGt2dObjectImage(TextureSheetManager::GetTexture(K_MID));
    mRightImage = CGt2dObjectImage(TextureSheetManager::GetTexture(K_RIGHT));
    SetSize(size);
}

void ButtonSheen::SetSize(Vector2 size)
{
    const float scale = size.Y / KF_ART_HEIGHT;
    mLeftImage.setScaleFloat(scale);
    mRightImage.setScaleFloat(scale);
    mMidImage.setScaleFloat(scale);
    mLeftImage.setPosition({0.0f, KF_TOP});
    const float left = mLeftImage.getInnerSize().X;
    // Follows the scaling, so the height kept is the scaled one. At 300 by 84 the scale is 0.5,
    // the ends are 30 wide and the middle gets 240.
    mMidImage.setInnerSize({size.X - 2.0f * left, mMidImage.getInnerSize().Y});
    mMidImage.setPosition({left, KF_TOP});
    mRightImage.setPosition({mMidImage.getPosition().X + mMidImage.getInnerSize().X, KF_TOP});
    const Vector2 whole(mRightImage.getPosition().X + mRightImage.getInnerSize().X,
                        KF_TOP + mRightImage.getInnerSize().Y);
    setInnerSize(whole);
    setOriginalSize(whole);
}

void ButtonSheen::OnAddToTree()
{
    AddChild(&mLeftImage, 0);
    AddChild(&mMidImage, 0);
    AddChild(&mRightImage, 0);
}

void ButtonSheen::OnRemoveFromTree()
{
    mLeftImage.RemoveFromTree();
    mMidImage.RemoveFromTree();
    mRightImage.RemoveFromTree();
}

} // namespace ZarvoLib
