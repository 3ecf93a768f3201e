#pragma once
// The touch screen as an input device: each update it takes the taps, touch-downs, hold point
// and touches-ended point gathered since the last update from its event source, turns them into
// control values and point lists, and clears the source's lists, so that a tap is reported in
// exactly one update.

#include "HgxInput/ITouchEventSource.h"
#include "HgxInput/InputDevice.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace HgxInput {

// Control names of a device kind, for configuration files.
struct ControlConfigNameMapping {
    const char* mpName;
    int miControlId;
};

class InputDeviceIOSTouch : public InputDevice {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    enum EControl {
        E_CONTROL_TAP = 0,
        E_CONTROL_HOLD = 1,
        E_CONTROL_DOWN = 2,
        E_CONTROL_SWIPE = 3,
        E_CONTROL_ROTATE = 4,
        E_CONTROL_TILT_X = 5,
        E_CONTROL_TILT_Y = 6,
        E_CONTROL_TILT_Z = 7,
        E_CONTROL_TOUCHES_ENDED = 8,
    };
    static constexpr int KI_NUM_CONTROLS = 9;
    static constexpr int KI_NUM_CONTROL_CONFIG_NAME_MAPPINGS = 9;
    static const ControlConfigNameMapping KA_CONTROL_CONFIG_NAME_MAPPING[KI_NUM_CONTROL_CONFIG_NAME_MAPPINGS];

    // source: where Update reads the touches; may be null (the device then sees none).
    void Construct(const DeviceProductId* productId, const DeviceInstanceId* instanceId, int automaticBinding,
                   int instanceValue, int unused, ITouchEventSource* source);

    int GetControlType(int controlId) const override;
    void GetControlLimits(int controlId, float* minimum, float* maximum) const override;
    void Update() override;

    int GetNumTouchPoints() const { return static_cast<int>(mTouchPoints.size()); }
    int GetNumTouchDownPoints() const { return static_cast<int>(mTouchDownPoints.size()); }
    // index below GetNumTouchPoints / GetNumTouchDownPoints.
    Vector2 GetTouchPoint(int index) const { return mTouchPoints[static_cast<size_t>(index)]; }
    Vector2 GetTouchDownPoint(int index) const { return mTouchDownPoints[static_cast<size_t>(index)]; }
    Vector2 GetHoldPoint() const { return mHoldPoint; }
    Vector2 GetTouchesEndedPoint() const { return mTouchesEndedPoint; }
    float GetRotation() const { return mfRotation; }

private:
    Control maControls[KI_NUM_CONTROLS];
    vystl::vector<Vector2> mTouchPoints;
    vystl::vector<Vector2> mTouchDownPoints;
    Vector2 mHoldPoint;
    Vector2 mTouchesEndedPoint;
    float mfRotation = 0.0f;
    ITouchEventSource* mpSource = nullptr;
};

} // namespace HgxInput
