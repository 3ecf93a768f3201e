/*
 * Holds the identity of a device and a pointer to its control array, which belongs to the caller;
 * Destruct forgets both and frees nothing.
 */
#include "HgxInput/InputDevice.h"

namespace HgxInput {

void InputDevice::ConstructBase(const DeviceProductId& productId, const DeviceInstanceId& instanceId,
                                Control* controls, int numControls, int automaticBinding, int instanceValue)
{
    mProductId = productId;
    mInstanceId = instanceId;
    mpControls = controls;
    miNumControls = numControls;
    miAutomaticBinding = automaticBinding;
    miInstanceValue = instanceValue;
}

void InputDevice::Destruct()
{
    mProductId.miValue = E_CONTROL_TYPE_INVALID;
    mInstanceId.miValue = E_CONTROL_TYPE_INVALID;
    mpControls = nullptr;
    miNumControls = 0;
}

const Control* InputDevice::getControl(int controlId) const
{
    // Valid ids run from 0 to miNumControls - 1; after Destruct the count is 0, so every id gives
    // null.
    if (controlId < 0 || controlId >= miNumControls)
        return nullptr;
    return &mpControls[controlId];
}

} // namespace HgxInput
