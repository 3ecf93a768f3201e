#pragma once
// The audio layer's debug panel: a 2D frame the top game object makes, places and updates and draws
// every frame. It shows nothing and is never added to the scene's tree.

#include "Z4Gt2d/CGt2dFrame.h"

namespace ZarvoLib {

class AudioDeck : public CGt2dFrame {
public:
    ~AudioDeck() override { }
    void OnAddToTree() override { }
    void OnRemoveFromTree() override { }
    void MeasureSizes() override { }
    void Update() { }
    void Draw() { }
};

} // namespace ZarvoLib
