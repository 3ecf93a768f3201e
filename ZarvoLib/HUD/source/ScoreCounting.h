#pragma once
// What the score display, its star tab and the feature score panels share: the count-up step of
// one frame, the screen-size class shift of their placement, and rebuilding an image in place.

#include "VySTL/string.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibHUD/ArcadeMeterScore.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib::ScoreCounting {

// The step of one frame towards the target: span x timestep / 0.75, truncated toward zero, with
// every digit 0 written as 1, so a count never stalls (0 becomes 1, 10 becomes 11, 205 becomes 215).
// The arcade meter's score counts the same way.
inline int Step(int span, float timestep)
{
    return ArcadeMeterScore::CountStep(span, timestep);
}

// The host's screen size in pixels ((0, 0) without a host).
inline void ScreenSize(float& width, float& height)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    width = 0.0f;
    height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
}

// The screen's size class: +1 on a small screen (at most 480 x 320), -1 on a large one (at least
// 2048 x 1536), 0 otherwise. Placements in the corner shift by 800 x 540 layout pixels per step.
inline int SizeShift(float width, float height)
{
    if (width <= 480.0f && height <= 320.0f)
        return 1;
    if (width >= 2048.0f && height >= 1536.0f)
        return -1;
    return 0;
}

// The image becomes a fresh image frame of the cell (default placement, the cell's size; no picture
// for none). An image in the tree stays there, at its layer, under the same parent.
inline void SetImageCell(CGt2dObjectImage& image, CGtTexture* cell)
{
    CGt2dFrame* parent = image.getParentFrame();
    const int layer = image.getLayer();
    if (parent != nullptr)
        image.RemoveFromTree();
    image = CGt2dObjectImage(cell);
    if (parent != nullptr)
        parent->AddChild(&image, layer);
}

// The image becomes a fresh image frame of the image table's row.
inline void ReplaceImage(CGt2dObjectImage& image, ImageDictionary::EImage id)
{
    SetImageCell(image, ImageDictionary::GetTexture(id));
}

// The image drops its picture (it keeps its place in the tree): the sheets its cell lived on may
// go with the level, and nothing may read the cell after that.
inline void DropImage(CGt2dObjectImage& image)
{
    SetImageCell(image, nullptr);
}

} // namespace ZarvoLib::ScoreCounting
