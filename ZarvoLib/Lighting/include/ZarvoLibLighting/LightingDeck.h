#pragma once
// An empty panel of the 2D frame tree kept by the top object for lighting work. Nothing attaches
// it to the scene, draws or updates it, and the lighting mixer does not know it: the lighting
// works the same without it. It never measures itself, so its sizes stay as they were set.

#include "Z4Gt2d/CGt2dFrame.h"

namespace ZarvoLib {

class LightingDeck : public CGt2dFrame {
public:
    LightingDeck() = default;

    void OnAddToTree() override { }
    void OnRemoveFromTree() override { }
    // Does nothing: neither the children nor the frame's own sizes and bounding box change.
    void MeasureSizes() override { }
};

} // namespace ZarvoLib
