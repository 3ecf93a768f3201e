#pragma once
// The platform input manager: updates the touch device, binds player one to it, and copies the
// device's points into the host's touch input and the platform's game pad (Platform::GamePad:
// idle but in a window) into the host's virtual pad.

#include "HgxInput/InputDeviceManagerIOS.h"
#include "QxMalloc/ICoreAllocator.h"
#include "ZarvoHarnessInput/NaturalInput.h"
#include "ZarvoHarnessInput/TouchInput.h"
#include "ZarvoHarnessInput/VirtualJoystick.h"

namespace CSInputManager {

class CSInputManager : public HgxInput::InputDeviceManagerIOS {
public:
    static constexpr int KI_NUM_PLAYERS = 1;
    static constexpr int KI_NUM_DEVICE_SLOTS = 8;
    static constexpr int KI_UNBOUND = 255;

    CSInputManager() = default;
    ~CSInputManager() override;
    CSInputManager(const CSInputManager&) = delete;
    CSInputManager& operator=(const CSInputManager&) = delete;

    // Eight device slots on allocator; no player bound, no adapters yet.
    void Construct(Vy::Allocator::ICoreAllocator* allocator);
    // Creates the pad and the natural input (once) and clears the touch input. Returns true.
    bool Prepare(bool unused);
    void Update() override;
    // Deletes the pad and the natural input. Returns true.
    bool Release();
    // Leaves the devices in place (the C++ destructor gives them back). Returns 0.
    int Destruct() override { return 0; }

    bool IsPadBound(int player) const { return maiPlayerBindings[player] != KI_UNBOUND; }
    void UnbindPlayer(int player) { maiPlayerBindings[player] = KI_UNBOUND; }
    // The instance id bound to player, -1 when none.
    int GetControllerIndexForPlayer(int player) const;
    // Binds player to the first touch device (product 0) no other player holds.
    void BindPlayerToAnyAvailableController(int player);
    // Copies the device's points into the touch input and the platform's game pad into the pad.
    void DecodePadInfo(const HgxInput::InputDevice* device, ZarvoHarness::VirtualJoystick* pad);

    bool getControllerAttached() const { return mbControllerAttached; }
    ZarvoHarness::VirtualJoystick* getVirtualJoystick() { return mpVirtualJoystick; }
    ZarvoHarness::NaturalInput* getNaturalInput() { return mpNaturalInput; }
    const ZarvoHarness::TouchInput* getTouchInput() const { return &mTouchInput; }

private:
    bool mbConfirmCancelSwapped = false;
    int maiPlayerBindings[KI_NUM_PLAYERS] = {KI_UNBOUND};
    bool mbControllerAttached = false;
    ZarvoHarness::VirtualJoystick* mpVirtualJoystick = nullptr;
    ZarvoHarness::NaturalInput* mpNaturalInput = nullptr;
    ZarvoHarness::TouchInput mTouchInput;
};

} // namespace CSInputManager
