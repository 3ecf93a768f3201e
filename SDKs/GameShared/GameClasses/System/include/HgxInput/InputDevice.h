#pragma once
// One input device of the device layer: numbered controls, each with a value, the value of the
// previous update and a rest value, plus whatever extra data the device kind carries.

namespace HgxInput {

struct DeviceProductId {
    int miValue = 0;
};

struct DeviceInstanceId {
    int miValue = 0;
};

// Force-feedback request; no device of this platform has any.
struct RumbleData;

// Control types; 255 also marks an invalid control id and an invalid device type.
enum EControlType {
    E_CONTROL_TYPE_BUTTON = 1,
    E_CONTROL_TYPE_AXIS = 4,
    E_CONTROL_TYPE_INVALID = 255,
};

struct Control {
    float mfValue = 0.0f;
    float mfPreviousValue = 0.0f;
    float mfRestValue = 0.0f;

    // The previous value takes the current one, the current one becomes value.
    void Set(float value)
    {
        mfPreviousValue = mfValue;
        mfValue = value;
    }
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Marks the device gone: ids 255, no control records.
    virtual void Destruct();
    virtual int GetControlType(int controlId) const = 0;
    virtual void GetControlLimits(int controlId, float* minimum, float* maximum) const = 0;
    virtual int GetInvalidControlId() const { return E_CONTROL_TYPE_INVALID; }
    virtual void Update() = 0;
    virtual void UpdateRumble(const RumbleData*) { }
    virtual bool CanControlBeBound(int) const { return true; }
    virtual bool IsWheel() const { return false; }

    const DeviceProductId& getProductId() const { return mProductId; }
    const DeviceInstanceId& getInstanceId() const { return mInstanceId; }
    // 0: the game's input manager may bind the device by itself.
    int getAutomaticBinding() const { return miAutomaticBinding; }
    int getNumControls() const { return miNumControls; }
    // Null for an id outside the device's controls.
    const Control* getControl(int controlId) const;

protected:
    void ConstructBase(const DeviceProductId& productId, const DeviceInstanceId& instanceId,
                       Control* controls, int numControls, int automaticBinding, int instanceValue);

    DeviceProductId mProductId;
    DeviceInstanceId mInstanceId;
    Control* mpControls = nullptr;
    int miNumControls = 0;
    int miAutomaticBinding = 0;
    int miInstanceValue = 0;
};

} // namespace HgxInput
