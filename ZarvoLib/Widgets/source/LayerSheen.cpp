/*
 * Builds a sheen smaller than a frame by an inset, centres it with an offset and adds it as a
 * child; null does nothing.
 */
#include "ZarvoLibWidgets/LayerSheen.h"

namespace ZarvoLib {

void PlaceSheenOver(ButtonSheen& sheen, CGt2dFrame* frame, Microsoft::Xna::Framework::Vector2 inset,
                    int childLayer, Microsoft::Xna::Framework::Vector2 offset)
{
    if (!frame)
        return;
    const Microsoft::Xna::Framework::Vector2 size = frame->getOriginalSize();
    sheen.Construct(size - inset);
    sheen.setHandle({0.5f, 0.5f});
    sheen.setPosition(size * 0.5f + offset);
    frame->AddChild(&sheen, childLayer);
}

} // namespace ZarvoLib
