/*
 * Fits a sheen to an animation layer: smaller than the layer by the inset, centred, shifted by the
 * offset and attached as its child. A null layer leaves the sheen untouched.
 */
#include "ZarvoLibScreens/LayerSheen.h"

namespace ZarvoLib {

void AddSheenToLayer(ButtonSheen& sheen, AnimationLayer* layer, Microsoft::Xna::Framework::Vector2 inset,
                     Microsoft::Xna::Framework::Vector2 offset)
{
    if (!layer)
        return;
    const Microsoft::Xna::Framework::Vector2 size = layer->getInnerSize();
    sheen.Construct(size - inset);
    sheen.setHandle(Microsoft::Xna::Framework::Vector2(0.5f, 0.5f));
    sheen.setPosition(size * 0.5f + offset);
    layer->AddChild(&sheen, KI_LAYER_SHEEN_CHILD_LAYER);
}

} // namespace ZarvoLib
