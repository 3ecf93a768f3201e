/*
 * Draws a panel's frame from four corners, four edges and a centre, with an optional post at the
 * bottom. The pictures are chosen once at construction; ArrangeBacking then fits them to a size
 * and can be called again whenever the panel changes. Corners keep their own size, while the edges
 * and the centre stretch to fill what lies between them.
 */
#include "ZarvoLibPopUps/PopUpBodyBacking.h"

#include <algorithm>

#include "XnaGraphics/SpriteEffects.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Graphics::Rectangle;
namespace SpriteEffects = Microsoft::Xna::Framework::Graphics::SpriteEffects;

namespace {

CGt2dObjectImage Picture(const char16_t* name)
{
    return CGt2dObjectImage(UIImageDictionary::GetTexture(name));
}

// The opaque near-black of the centre.
const Color K_CENTRE_TINT(8, 8, 8);

} // namespace

PopUpBodyBacking::PopUpBodyBacking() : PopUpBodyBacking(false) { }

PopUpBodyBacking::PopUpBodyBacking(bool post)
{
    SetupImages(post);
}

PopUpBodyBacking::~PopUpBodyBacking()
{
    OnRemoveFromTree();
}

// One picture serves both sides: the right-hand corners and the right edge are the left ones
// mirrored.
void PopUpBodyBacking::SetupImages(bool post)
{
    mTopLeft = Picture(K_TOP_CORNER);
    mTopRight = Picture(K_TOP_CORNER);
    mTopRight.setSpriteEffect(SpriteEffects::FlipHorizontally);
    mBottomLeft = Picture(K_BOTTOM_CORNER);
    mBottomRight = Picture(K_BOTTOM_CORNER);
    mBottomRight.setSpriteEffect(SpriteEffects::FlipHorizontally);
    mTop = Picture(K_TOP);
    mRight = Picture(K_SIDE);
    mRight.setSpriteEffect(SpriteEffects::FlipHorizontally);
    mLeft = Picture(K_SIDE);
    mBottom = Picture(K_BOTTOM);
    mPost = Picture(K_POST);
    mPost.setHandle(Vector2(0.5f, 0.0f));
    // OnAddToTree reads this flag, so showing the post later also requires adding the backing to
    // the tree again.
    mPost.setVisible(post);
    mCentre = CGt2dObjectImage(View::mDot);
    mCentre.setColour(K_CENTRE_TINT);
}

// The inner area is the size less one grid cell on every side. A panel smaller than two cells gets
// an inner area of 0 instead of a negative one.
void PopUpBodyBacking::ArrangeBacking(Vector2 size)
{
    const float width = std::max(0.0f, size.X - 2.0f * KF_GRID);
    const float height = std::max(0.0f, size.Y - 2.0f * KF_GRID);

    mTop.setPosition(Vector2(KF_GRID, 0.0f));
    // Just the length changes; the picture's own thickness is kept, as it is for the left edge.
    // The bottom and right edges copy these sizes, so they must be set afterwards.
    mTop.setInnerSize(Vector2(width, mTop.getInnerSize().Y));
    mTopRight.setPosition(Vector2(mTop.getPosition().X + width, mTop.getPosition().Y));
    mLeft.setInnerSize(Vector2(mLeft.getInnerSize().X, height));
    mLeft.setPosition(Vector2(0.0f, KF_GRID));
    // The bottom row sits one pixel above the grid, over the sides and the centre.
    mBottomLeft.setPosition(Vector2(mLeft.getPosition().X, mLeft.getPosition().Y + height - 1.0f));
    // The bottom edge takes the top edge's size, height included.
    mBottom.setInnerSize(mTop.getInnerSize());
    mBottom.setPosition(Vector2(mBottomLeft.getPosition().X + KF_GRID, mBottomLeft.getPosition().Y));
    mBottomRight.setPosition(Vector2(mBottom.getPosition().X + width, mBottom.getPosition().Y));
    mTopRight.setPosition(Vector2(mTop.getPosition().X + width, mTop.getPosition().Y));
    mRight.setInnerSize(mLeft.getInnerSize());
    mRight.setPosition(Vector2(mTopRight.getPosition().X, mTopRight.getPosition().Y + KF_GRID));

    // A centre picture smaller than the area is stretched over it; a larger one is cropped from
    // its top-left corner.
    const Vector2 texture = mCentre.getTextureSize();
    // One side falling short is enough to stretch: for an area of 300 by 200, a 512 by 100 texture
    // is used whole, while a 512 by 512 one is cropped to 300 by 200.
    if (texture.X < width || texture.Y < height)
        mCentre.setSourceRect(nullptr);
    else
        mCentre.setSourceRect(Rectangle(0, 0, static_cast<int>(width), static_cast<int>(height)));
    mCentre.setInnerSize(Vector2(width, height));
    mCentre.setPosition(Vector2(KF_GRID, KF_GRID));

    mPost.setPosition(Vector2(size.X * 0.5f - KF_POST_OFFSET, mBottom.getPosition().Y));

    // The frame reports the full panel size, border included, not the inner area.
    setInnerSize(size);
    setOriginalSize(size);
}

void PopUpBodyBacking::OnAddToTree()
{
    if (mPost.getVisible())
        AddChild(&mPost, 0);
    for (CGt2dObjectImage* piece :
         {&mTopLeft, &mTopRight, &mBottomLeft, &mBottomRight, &mTop, &mRight, &mLeft, &mBottom, &mCentre})
        AddChild(piece, 0);
}

// Includes the post even if it was hidden and not added. The destructor calls this too, so that no
// parent keeps a piece that is about to go.
void PopUpBodyBacking::OnRemoveFromTree()
{
    for (CGt2dObjectImage* piece : {&mTopLeft, &mTopRight, &mBottomLeft, &mBottomRight, &mTop, &mRight,
                                    &mLeft, &mBottom, &mCentre, &mPost})
        piece->RemoveFromTree();
}

} // namespace ZarvoLib
