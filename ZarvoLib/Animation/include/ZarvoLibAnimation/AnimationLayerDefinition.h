#pragma once
// One layer record of an .ANIMBIN file, owned by its animation set.

#include "VySTL/string.h"

namespace ZarvoLib {

struct AnimationLayerDefinition {
    vystl::wstring mName;
    // Texture path of the layer's image; empty when the name, written {KEY}, names a UI image.
    vystl::wstring mSource;
    // The layer's visible interval, in seconds.
    float mStartTime = 0.0f;
    float mEndTime = 0.0f;
    int mNumPositionKeys = 0;
    int mNumRotationKeys = 0;
    int mNumScaleKeys = 0;
    int mNumAlphaKeys = 0;
    int mNumHandleKeys = 0;
    int mNumTintKeys = 0;
};

} // namespace ZarvoLib
