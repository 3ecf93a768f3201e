#pragma once
// Keeps a fixed number of device slots, creates devices as the platform reports them and updates
// every device once per update.

#include "HgxInput/InputDevice.h"
#include "HgxInput/InputDeviceIOSTouch.h"
#include "QxMalloc/ICoreAllocator.h"

namespace HgxInput {

// A key press reported by a keyboard-like device; this platform has none.
struct KeyPressMessage;

class InputDeviceManager {
public:
    // The control names of one device kind.
    struct ControlNamesForDevice {
        int miDeviceKind;
        const ControlConfigNameMapping* mpMapping;
        int miNumMappings;
    };

    virtual ~InputDeviceManager() = default;

    // Destructs every device and gives the slots back; returns 0.
    virtual int Destruct();
    // Clears the changed flag, updates the device list, then every device in slot order.
    virtual void Update();
    virtual int GetInvalidDeviceType() const { return E_CONTROL_TYPE_INVALID; }
    virtual int GetKeyPressMessageCount() const { return 0; }
    virtual const KeyPressMessage* GetKeyPressMessage(int) const { return nullptr; }
    virtual int GetControlTypeForControl(int deviceKind, int controlId) const = 0;
    virtual void UpdateDeviceList() = 0;

    // Allocates numSlots empty slots from allocator. False when the allocation failed.
    bool Construct(int numSlots, Vy::Allocator::ICoreAllocator* allocator,
                   const ControlNamesForDevice* controlNames, int numDeviceKinds);
    bool Prepare() { return true; }

    int getNumSlots() const { return miNumSlots; }
    // Null for an empty slot or an index outside the slots.
    InputDevice* getDevice(int slot) const;
    bool getDeviceListChanged() const { return mbDeviceListChanged; }

protected:
    const ControlNamesForDevice* mpControlNames = nullptr;
    int miNumDeviceKinds = 0;
    Vy::Allocator::ICoreAllocator* mpAllocator = nullptr;
    InputDevice** mpSlots = nullptr;
    int miNumSlots = 0;
    bool mbDeviceListChanged = false;
};

} // namespace HgxInput
