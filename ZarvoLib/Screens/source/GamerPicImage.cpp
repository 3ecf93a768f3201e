/*
 * Builds a frame whose picture can change at a later moment: setPlayerName registers
 * GamerPicDownloaded with this frame as its data, and the callback swaps the texture inside
 * mPicture. The stored name ties the request to its withdrawal, so Destruct relies on it being
 * unchanged.
 */
#include "GamerPicImage.h"

#include "XnaGraphics/Color.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/GamerPicManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

void GamerPicImage::Construct(const vystl::wstring& name)
{
    mBacking = CGt2dObjectImage(View::mDot);
    mBacking.setColour(Color::getBlack());
    mPicture = CGt2dObjectImage(TextureSheetManager::GetTexture(K_PLACEHOLDER));
    // Cleared so that setPlayerName does not take a repeated name for one already requested. Both
    // images are built before this, since the callback may run inside the request.
    mPlayerName.clear();
    setPlayerName(name);
}

void GamerPicImage::setPlayerName(const vystl::wstring& name)
{
    if (name == mPlayerName)
        return;
    mPlayerName = name;
    if (View::mGamerPicManager != nullptr)
        View::mGamerPicManager->GetGamerPic(name, GamerPicDownloaded, this);
    MeasureSizes();
    Arrange();
}

void GamerPicImage::Destruct()
{
    if (View::mGamerPicManager != nullptr)
        View::mGamerPicManager->UnregisterGamerPicHandler(mPlayerName, GamerPicDownloaded, this);
}

void GamerPicImage::GamerPicDownloaded(bool ok, CGt2dObjectImage::Texture2D* texture, void* data)
{
    if (!ok)
        return;
    auto* self = static_cast<GamerPicImage*>(data);
    CGt2dObjectImage& picture = self->mPicture;
    // Read before the swap, because size and offset both derive from it: 100 wide gives 80 at 10.
    const Vector2 placeholder = picture.getInnerSize();
    picture.setImageTexture(nullptr);
    picture.setTexture(texture);
    picture.setInnerSize(placeholder * KF_PICTURE_SCALE);
    picture.setPosition((placeholder - placeholder * KF_PICTURE_SCALE) * 0.5f);
}

void GamerPicImage::OnAddToTree()
{
    AddChild(&mBacking, 0);
    AddChild(&mPicture, 0);
    MeasureSizes();
    Arrange();
}

void GamerPicImage::OnRemoveFromTree()
{
    mPicture.RemoveFromTree();
    mBacking.RemoveFromTree();
}

} // namespace ZarvoLib
