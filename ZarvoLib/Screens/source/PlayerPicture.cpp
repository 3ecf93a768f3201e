/*
 * Builds a player's framed picture from three held widgets, hangs them under the frame when it
 * joins the tree and unhooks them when it leaves.
 */
#include "PlayerPicture.h"

#include "ZarvoLibResources/TextureSheetManager.h"

namespace ZarvoLib {

void PlayerPicture::Construct(const vystl::wstring& name)
{
    mGamerPic = GamerPicImage();
    mGamerPic.Construct(name);
    mGamerPic.setHandle(Vector2(0.0f, 0.0f));
    mPictureBox = CGt2dObjectImage(TextureSheetManager::GetTexture(K_PICTURE_BOX));
    mPictureBox.setHandle(Vector2(0.0f, 0.0f));
    const Vector2 box = mPictureBox.getInnerSize();
    // The sheen is 12 narrower and 6 shorter than the box and sits at its centre: a 100 by 80 box
    // gives an 88 by 74 sheen at (50, 40).
    mPictureSheen.Construct(Vector2(box.X - 12.0f, box.Y - 6.0f));
    mPictureSheen.setHandle(Vector2(0.5f, 0.5f));
    mPictureSheen.setPosition(box * 0.5f);
}

void PlayerPicture::OnAddToTree()
{
    AddChild(&mPictureBox, 4);
    AddChild(&mGamerPic, 0);
    AddChild(&mPictureSheen, 5);
}

void PlayerPicture::OnRemoveFromTree()
{
    mPictureBox.RemoveFromTree();
    mGamerPic.RemoveFromTree();
    mPictureSheen.RemoveFromTree();
}

} // namespace ZarvoLib
