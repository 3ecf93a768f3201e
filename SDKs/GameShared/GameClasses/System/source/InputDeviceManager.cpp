/*
 * Owns a fixed table of device slots and the devices in it, taken from one allocator. Update lets
 * the derived class fill the table, then updates each occupied slot, so a device created in a call
 * is also updated in that call.
 */
#include "HgxInput/InputDeviceManager.h"

#include <new>

namespace HgxInput {

bool InputDeviceManager::Construct(int numSlots, Vy::Allocator::ICoreAllocator* allocator,
                                   const ControlNamesForDevice* controlNames, int numDeviceKinds)
{
    mpControlNames = controlNames;
    miNumDeviceKinds = numDeviceKinds;
    mpAllocator = allocator;
    mbDeviceListChanged = false;
    miNumSlots = 0;
    mpSlots = nullptr;
    if (allocator == nullptr || numSlots <= 0)
        return false;
    void* block =
        allocator->Alloc(sizeof(InputDevice*) * static_cast<size_t>(numSlots), "Input Device Manager", 0);
    if (block == nullptr)
        return false;
    mpSlots = static_cast<InputDevice**>(block);
    for (int i = 0; i < numSlots; ++i)
        mpSlots[i] = nullptr;
    // Set only once the table exists: after a failed Construct the count stays 0, and the slot
    // loops have nothing to visit.
    miNumSlots = numSlots;
    return true;
}

int InputDeviceManager::Destruct()
{
    if (mpAllocator != nullptr && mpSlots != nullptr) {
        for (int i = 0; i < miNumSlots; ++i) {
            InputDevice* device = mpSlots[i];
            if (device == nullptr)
                continue;
            device->Destruct();
            // The devices are built with placement new, so the destructor is run by hand before
            // the block is freed.
            device->~InputDevice();
            mpAllocator->Free(device);
            mpSlots[i] = nullptr;
        }
        mpAllocator->Free(mpSlots, sizeof(InputDevice*) * static_cast<size_t>(miNumSlots));
        mpSlots = nullptr;
    }
    miNumSlots = 0;
    mbDeviceListChanged = false;
    return 0;
}

void InputDeviceManager::Update()
{
    mbDeviceListChanged = false;
    UpdateDeviceList();
    for (int i = 0; i < miNumSlots; ++i) {
        if (mpSlots[i] != nullptr)
            mpSlots[i]->Update();
    }
}

InputDevice* InputDeviceManager::getDevice(int slot) const
{
    if (mpSlots == nullptr || slot < 0 || slot >= miNumSlots)
        return nullptr;
    return mpSlots[slot];
}

} // namespace HgxInput
