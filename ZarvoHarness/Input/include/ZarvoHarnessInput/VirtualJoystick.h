#pragma once
// The host's game pad: sticks, D-pad, buttons and key flags as the platform input manager sets
// them, turned into the API layer's pad and keyboard states each update. On the touch platform
// it always holds the idle state.

#include <cstdint>

#include "XnaInput/GamePadState.h"
#include "XnaInput/KeyboardState.h"

namespace ZarvoHarness {

class VirtualJoystick {
public:
    void SetStartSelectState(bool start, bool select);
    void SetDPadState(bool up, bool down, bool left, bool right);
    void SetStickState(float leftX, float leftY, float rightX, float rightY);
    void SetStickClickState(bool left, bool right);
    // Values 0 to 1; a value above 0.5 presses the button.
    void SetFaceButtonStates(float a, float b, float x, float y);
    void SetShoulderButtonStates(float leftShoulder, float leftTrigger, float rightShoulder,
                                 float rightTrigger);
    // Unbinding also detaches the pad.
    void SetIsBound(bool bound);
    void SetIsAttached(bool attached) { mbAttached = attached; }
    bool getIsBound() const { return mbBound; }
    bool getIsAttached() const { return mbAttached; }

    void UpdateGamePadState(Microsoft::Xna::Framework::Input::GamePadState* state) const;
    // The keys whose flag is set, in ascending order.
    Microsoft::Xna::Framework::Input::KeyboardState GetKeyboardState() const;

private:
    bool mbStart = false;
    bool mbSelect = false;
    bool mbDPadUp = false;
    bool mbDPadDown = false;
    bool mbDPadLeft = false;
    bool mbDPadRight = false;
    float mfLeftStickX = 0.0f;
    float mfLeftStickY = 0.0f;
    float mfRightStickX = 0.0f;
    float mfRightStickY = 0.0f;
    bool mbLeftStickClick = false;
    bool mbRightStickClick = false;
    float mfFaceA = 0.0f;
    float mfFaceB = 0.0f;
    float mfFaceX = 0.0f;
    float mfFaceY = 0.0f;
    float mfLeftShoulder = 0.0f;
    float mfLeftTrigger = 0.0f;
    float mfRightShoulder = 0.0f;
    float mfRightTrigger = 0.0f;
    std::uint8_t mau8Keys[256] = {};
    bool mbBound = false;
    bool mbAttached = false;
};

} // namespace ZarvoHarness
