#pragma once
// The motion-input state (body tracking with cursors, steering and gesture buttons). No device of
// this platform provides it; the host still copies its idle values every update.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class NaturalInputState {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Gestures that can choose a menu entry; the values the menus use.
    enum EGesture : int {
        E_GESTURE_JUMP = 0,
        E_GESTURE_HANDS_ABOVE_HEAD = 2,
        E_GESTURE_NONE = 6,
    };

    static constexpr int KI_NUM_BUTTONS = 8;
    // Gesture buttons.
    static constexpr int KI_BUTTON_JUMPING = 0;
    static constexpr int KI_BUTTON_RIGHT_ARM_SWIPE = 1;
    static constexpr int KI_BUTTON_HANDS_ABOVE_HEAD = 4;

    void SetConnected(bool connected) { mbConnected = connected; }
    void SetIsPlayerBound(bool bound) { mbPlayerBound = bound; }
    void SetSteering(float steering) { mfSteering = steering; }
    void SetCursorStates(const Vector2& position, bool pressed, const Vector2& secondPosition);
    // The current states become the previous ones first.
    void SetButtonStates(bool b0, bool b1, bool b2, bool b3, bool b4, bool b5, bool b6, bool b7);
    void SetCursorUserButtonStates(bool pressed);
    // x is clamped to [-horizontalLimit, horizontalLimit], z to [-depthLimit, depthLimit].
    void SetRawPlayerPosition(const Vector3& position, float horizontalLimit, float depthLimit);

    bool getIsConnected() const { return mbConnected; }
    bool getIsPlayerBound() const { return mbPlayerBound; }
    float getSteeringAxis() const { return mfSteering; }
    Vector3 getRawPlayerPosition() const { return mRawPlayerPosition; }
    // The gesture queries answer false while real input is hidden.
    bool getIsJumping() const;
    bool getJustJumping() const;
    bool getIsRightArmSwipe() const;
    bool getJustHandsAboveHead() const;

private:
    bool mbConnected = false;
    bool mbPlayerBound = false;
    Vector2 mCursorPosition;
    bool mbCursorPressed = false;
    Vector2 mSecondCursorPosition;
    float mfSteering = 0.0f;
    bool mabButtons[KI_NUM_BUTTONS] = {};
    bool mabPreviousButtons[KI_NUM_BUTTONS] = {};
    bool mbCursorUserButton = false;
    bool mbPreviousCursorUserButton = false;
    Vector3 mRawPlayerPosition;
    float mfHorizontalLimit = 0.0f;
    float mfDepthLimit = 0.0f;
};

} // namespace ZarvoLib
