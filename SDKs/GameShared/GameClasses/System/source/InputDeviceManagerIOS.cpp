/*
 * Supplies the touch device of the slot table. UpdateDeviceList looks for instance 0 on each
 * update and calls CreateDevice when it is absent; CreateDevice builds the device in allocator
 * memory and stores it in a slot, from where the base class updates and destroys it.
 */
#include "HgxInput/InputDeviceManagerIOS.h"

#include <new>

namespace HgxInput {

const InputDeviceManager::ControlNamesForDevice
    InputDeviceManagerIOS::KA_CONTROL_NAMES_FOR_DEVICE[KI_NUM_DEVICE_KINDS] = {
        {0, InputDeviceIOSTouch::KA_CONTROL_CONFIG_NAME_MAPPING,
         InputDeviceIOSTouch::KI_NUM_CONTROL_CONFIG_NAME_MAPPINGS},
};

bool InputDeviceManagerIOS::Construct(int numSlots, Vy::Allocator::ICoreAllocator* allocator)
{
    return InputDeviceManager::Construct(numSlots, allocator, KA_CONTROL_NAMES_FOR_DEVICE,
                                         KI_NUM_DEVICE_KINDS);
}

int InputDeviceManagerIOS::GetControlTypeForControl(int deviceKind, int controlId) const
{
    if (deviceKind != 0)
        return E_CONTROL_TYPE_INVALID;
    // A temporary device answers from the constant control table, so the type is known before any
    // slot is filled and no source is needed.
    InputDeviceIOSTouch probe;
    const DeviceProductId product;
    const DeviceInstanceId instance;
    probe.Construct(&product, &instance, 0, 0, 0, nullptr);
    return probe.GetControlType(controlId);
}

void InputDeviceManagerIOS::UpdateDeviceList()
{
    for (int i = 0; i < miNumSlots; ++i) {
        if (mpSlots[i] != nullptr && mpSlots[i]->getInstanceId().miValue == 0)
            return;
    }
    const DeviceInstanceId instance{0};
    CreateDevice(&instance);
    mbDeviceListChanged = true;
}

void InputDeviceManagerIOS::CreateDevice(const DeviceInstanceId* instanceId)
{
    int freeSlot = -1;
    for (int i = 0; i < miNumSlots; ++i) {
        if (mpSlots[i] == nullptr) {
            freeSlot = i;
            break;
        }
    }
    if (freeSlot < 0)
        return;
    void* block = mpAllocator->Alloc(sizeof(InputDeviceIOSTouch), "Input Device Manager", 0,
                                     alignof(InputDeviceIOSTouch));
    if (block == nullptr)
        return;
    auto* device = new (block) InputDeviceIOSTouch();
    const DeviceProductId product{0};
    // The source pointer is copied into the device here; setting another source on the manager
    // later does not reach this device.
    device->Construct(&product, instanceId, 0, instanceId->miValue, 0, mpTouchEventSource);
    mpSlots[freeSlot] = device;
}

} // namespace HgxInput
