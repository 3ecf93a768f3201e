/*
 * Turns the touches gathered by a source into control values and copied points, once per update.
 * Construct binds the fixed control array and the source; each Update then resets the controls,
 * copies the tap and touch-down points, reads hold, rotation and touches-ended, and empties the
 * source's two lists. A tap is therefore seen in one update, while type and limit queries read a
 * constant table and need no source.
 */
#include "HgxInput/InputDeviceIOSTouch.h"

namespace HgxInput {
namespace {

struct ControlInfo {
    int miType;
    float mfMinimum;
    float mfMaximum;
};

// Indexed by control id, so the rows must keep the order of the ids: id 4 is ROTATE, a button with
// limits -2 to 2.
constexpr ControlInfo KA_CONTROL_INFO[InputDeviceIOSTouch::KI_NUM_CONTROLS] = {
    {E_CONTROL_TYPE_BUTTON, 0.0f, 1.0f}, // TAP
    {E_CONTROL_TYPE_BUTTON, 0.0f, 1.0f}, // HOLD
    {E_CONTROL_TYPE_BUTTON, 0.0f, 1.0f}, // DOWN
    {E_CONTROL_TYPE_AXIS, -1.0f, 1.0f}, // SWIPE
    {E_CONTROL_TYPE_BUTTON, -2.0f, 2.0f}, // ROTATE
    {E_CONTROL_TYPE_AXIS, -1.0f, 1.0f}, // TILT X
    {E_CONTROL_TYPE_AXIS, -1.0f, 1.0f}, // TILT Y
    {E_CONTROL_TYPE_AXIS, -1.0f, 1.0f}, // TILT Z
    {E_CONTROL_TYPE_BUTTON, 0.0f, 1.0f}, // TOUCHES ENDED
};

} // namespace

const ControlConfigNameMapping
    InputDeviceIOSTouch::KA_CONTROL_CONFIG_NAME_MAPPING[KI_NUM_CONTROL_CONFIG_NAME_MAPPINGS] = {
        {"TAP", E_CONTROL_TAP},
        {"HOLD", E_CONTROL_HOLD},
        {"DOWN", E_CONTROL_DOWN},
        {"SWIPE", E_CONTROL_SWIPE},
        {"ROTATE", E_CONTROL_ROTATE},
        {"TILT X", E_CONTROL_TILT_X},
        {"TILT Y", E_CONTROL_TILT_Y},
        {"TILT Z", E_CONTROL_TILT_Z},
        {"TOUCHES ENDED", E_CONTROL_TOUCHES_ENDED},
};

void InputDeviceIOSTouch::Construct(const DeviceProductId* productId, const DeviceInstanceId* instanceId,
                                    int automaticBinding, int instanceValue, int /*unused*/,
                                    ITouchEventSource* source)
{
    for (Control& control : maControls)
        control = Control{};
    ConstructBase(*productId, *instanceId, maControls, KI_NUM_CONTROLS, automaticBinding, instanceValue);
    mpSource = source;
    // Made with the device (as the input manager starts), not at the first touch.
    mTouchPoints.reserve(ITouchEventSource::KI_RESERVED_POINTS);
    mTouchDownPoints.reserve(ITouchEventSource::KI_RESERVED_POINTS);
}

int InputDeviceIOSTouch::GetControlType(int controlId) const
{
    if (controlId < 0 || controlId >= KI_NUM_CONTROLS)
        return E_CONTROL_TYPE_INVALID;
    return KA_CONTROL_INFO[controlId].miType;
}

void InputDeviceIOSTouch::GetControlLimits(int controlId, float* minimum, float* maximum) const
{
    if (controlId < 0 || controlId >= KI_NUM_CONTROLS) {
        *minimum = 0.0f;
        *maximum = 0.0f;
        return;
    }
    *minimum = KA_CONTROL_INFO[controlId].mfMinimum;
    *maximum = KA_CONTROL_INFO[controlId].mfMaximum;
}

void InputDeviceIOSTouch::Update()
{
    mTouchPoints.clear();
    mTouchDownPoints.clear();
    // Each Set moves the replaced value into mfPreviousValue. After this reset one tap reads 1
    // with previous 0, while a second tap in the same update reads previous 1.
    for (int i = 0; i < miNumControls; ++i)
        mpControls[i].Set(mpControls[i].mfRestValue);
    if (mpControls == nullptr)
        return;

    // Gives both references something to bind to when there is no source, without copying a list.
    static const vystl::vector<Vector2> kNone;
    const vystl::vector<Vector2>& taps = mpSource ? mpSource->GetTapPoints() : kNone;
    const vystl::vector<Vector2>& downs = mpSource ? mpSource->GetTapDownPoints() : kNone;

    for (const Vector2& point : taps) {
        mTouchPoints.push_back(point);
        mpControls[E_CONTROL_TAP].Set(1.0f);
    }
    for (const Vector2& point : downs) {
        mTouchDownPoints.push_back(point);
        mpControls[E_CONTROL_DOWN].Set(1.0f);
    }

    // Hold, rotate and touches-ended read 1 in every update; the points carry the information.
    mHoldPoint = mpSource ? mpSource->GetHoldPoint() : Vector2(-1.0f, -1.0f);
    mpControls[E_CONTROL_HOLD].Set(1.0f);
    mfRotation = mpSource ? mpSource->GetRotation() : 0.0f;
    mpControls[E_CONTROL_ROTATE].Set(1.0f);
    // Without a source the last touches-ended point stays, whereas the hold point falls back to
    // (-1, -1) and the rotation to 0.
    if (mpSource)
        mTouchesEndedPoint = mpSource->GetTouchesEndedPoint();
    mpControls[E_CONTROL_TOUCHES_ENDED].Set(1.0f);

    // Comes after both loops because taps and downs refer to the source's own lists; clearing
    // earlier would lose the points.
    if (mpSource) {
        mpSource->ClearTapPoints();
        mpSource->ClearTapDownPoints();
    }
}

} // namespace HgxInput
