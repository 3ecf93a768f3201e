#pragma once
// The device manager of the touch platform: one device kind, the touch screen, whose single
// device (instance id 0) is created on the first update.

#include "HgxInput/ITouchEventSource.h"
#include "HgxInput/InputDeviceManager.h"

namespace HgxInput {

class InputDeviceManagerIOS : public InputDeviceManager {
public:
    static constexpr int KI_NUM_DEVICE_KINDS = 1;
    static const ControlNamesForDevice KA_CONTROL_NAMES_FOR_DEVICE[KI_NUM_DEVICE_KINDS];

    bool Construct(int numSlots, Vy::Allocator::ICoreAllocator* allocator);

    // Where touch devices read their events; set before the first update.
    void SetTouchEventSource(ITouchEventSource* source) { mpTouchEventSource = source; }

    int GetControlTypeForControl(int deviceKind, int controlId) const override;
    // Creates the touch device (instance id 0) unless one exists.
    void UpdateDeviceList() override;
    // Puts a new touch device in the first free slot; nothing when every slot is taken.
    void CreateDevice(const DeviceInstanceId* instanceId);

private:
    ITouchEventSource* mpTouchEventSource = nullptr;
};

} // namespace HgxInput
