#pragma once
// A sheen laid over a frame that is drawn from a picture, such as a layer of a screen's layout: the
// frame's size at scale 1 less an inset, centred on the frame, as the frame's child. The frame's
// children are placed in its unscaled space, so the sheen keeps covering the frame while a pulse
// or a press scales it.

#include "XnaFramework/Vector2.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

// The child layer the menus' sheens take on their layers: above the buttons' texts and pictures.
constexpr int KI_LAYER_SHEEN_CHILD_LAYER = 8;

// Builds the sheen for frame (the inset is (width, height) taken off the frame's size), centres it
// on the frame moved by the offset and adds it to frame at childLayer. Nothing for a null frame.
void PlaceSheenOver(ButtonSheen& sheen, CGt2dFrame* frame, Microsoft::Xna::Framework::Vector2 inset,
                    int childLayer = KI_LAYER_SHEEN_CHILD_LAYER,
                    Microsoft::Xna::Framework::Vector2 offset = Microsoft::Xna::Framework::Vector2(0.0f,
                                                                                                   0.0f));

} // namespace ZarvoLib
