#pragma once
// The host's motion-input adapter. No device of this platform changes it: it hands its idle
// values to the game's natural-input state every update.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibInput/NaturalInputState.h"

namespace ZarvoHarness {

class NaturalInput {
public:
    // Copies every field into state through its setters.
    void UpdateNaturalInputState(ZarvoLib::NaturalInputState* state) const;

    bool mbConnected = false;
    bool mbPlayerBound = false;
    Microsoft::Xna::Framework::Vector2 mCursorPosition;
    bool mbCursorPressed = false;
    Microsoft::Xna::Framework::Vector2 mSecondCursorPosition;
    float mfSteering = 0.0f;
    bool mabButtons[8] = {};
    bool mbCursorUserButton = false;
    Microsoft::Xna::Framework::Vector3 mRawPlayerPosition;
    float mfHorizontalLimit = 0.9f;
    float mfDepthLimit = 0.9f;
};

} // namespace ZarvoHarness
