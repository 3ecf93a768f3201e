#pragma once
// A button sheen laid over a layout layer, as the menus put one on each of their big buttons.

#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

// The child layer the sheens take on their layers: above the buttons' texts and pictures.
constexpr int KI_LAYER_SHEEN_CHILD_LAYER = 8;

// Builds the sheen the layer's inner size less the inset (width, height), centres it on the
// layer moved by the offset, and adds it to the layer. A missing layer gets none.
void AddSheenToLayer(ButtonSheen& sheen, AnimationLayer* layer, Microsoft::Xna::Framework::Vector2 inset,
                     Microsoft::Xna::Framework::Vector2 offset = Microsoft::Xna::Framework::Vector2(0.0f,
                                                                                                    0.0f));

} // namespace ZarvoLib
