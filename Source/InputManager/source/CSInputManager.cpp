/*
 * Turns the state of the platform's input devices into the touch input and virtual pad that the
 * host reads. Each Update refreshes the devices, binds player 0 if it has none, finds the bound
 * device again by its instance id and copies its points through DecodePadInfo. The touch input is
 * emptied on every Update, while the pad and natural input objects live from Prepare to Release.
 * Construct must run before Prepare, as it sets up the slots and clears the pointers.
 */
#include "CSInputManager/CSInputManager.h"

#include "HgxInput/InputDeviceIOSTouch.h"
#include "Platform/GamePad.h"

namespace CSInputManager {

CSInputManager::~CSInputManager()
{
    // The adapters are deleted first, then the base's Destruct is called by its qualified name,
    // because this class's own override does nothing and would leave the devices in place.
    Release();
    InputDeviceManagerIOS::Destruct();
}

void CSInputManager::Construct(Vy::Allocator::ICoreAllocator* allocator)
{
    InputDeviceManagerIOS::Construct(KI_NUM_DEVICE_SLOTS, allocator);
    for (int& binding : maiPlayerBindings)
        binding = KI_UNBOUND;
    // The pointers are overwritten, not deleted, so Construct belongs before the first Prepare or
    // after a Release.
    mpVirtualJoystick = nullptr;
    mpNaturalInput = nullptr;
}

bool CSInputManager::Prepare(bool /*unused*/)
{
    InputDeviceManagerIOS::Prepare();
    // Prepare may run again after a later service asked for a retry: keep what exists.
    if (mpVirtualJoystick == nullptr)
        mpVirtualJoystick = new ZarvoHarness::VirtualJoystick();
    if (mpNaturalInput == nullptr)
        mpNaturalInput = new ZarvoHarness::NaturalInput();
    mTouchInput.Clear();
    mbConfirmCancelSwapped = false;
    return true;
}

void CSInputManager::Update()
{
    InputDeviceManagerIOS::Update();

    // The first slot in order whose automatic binding is 0 wins. The instance id is stored, not
    // the slot number, so the binding still holds if the device turns up in another slot.
    if (maiPlayerBindings[0] == KI_UNBOUND) {
        for (int i = 0; i < miNumSlots; ++i) {
            const HgxInput::InputDevice* device = mpSlots[i];
            if (device != nullptr && device->getAutomaticBinding() == 0) {
                maiPlayerBindings[0] = device->getInstanceId().miValue;
                mbControllerAttached = true;
                break;
            }
        }
    }
    if (mpVirtualJoystick != nullptr)
        mpVirtualJoystick->SetIsBound(maiPlayerBindings[0] != KI_UNBOUND);
    // Clearing before the early return means an unbound player sees no touches left from the
    // previous update. It also keeps points from piling up, since DecodePadInfo only adds.
    mTouchInput.Clear();
    if (maiPlayerBindings[0] == KI_UNBOUND)
        return;

    const HgxInput::InputDevice* bound = nullptr;
    for (int i = 0; i < miNumSlots && bound == nullptr; ++i) {
        if (mpSlots[i] != nullptr && mpSlots[i]->getInstanceId().miValue == maiPlayerBindings[0])
            bound = mpSlots[i];
    }
    if (bound != nullptr) {
        if (mpVirtualJoystick != nullptr)
            mpVirtualJoystick->SetIsAttached(true);
        mbControllerAttached = true;
        DecodePadInfo(bound, mpVirtualJoystick);
    } else {
        // The binding is kept when its device is gone. The pad then reads as bound but not
        // attached, and no other device is picked until UnbindPlayer is called; a device returning
        // with the same id attaches again.
        if (mpVirtualJoystick != nullptr)
            mpVirtualJoystick->SetIsAttached(false);
        mbControllerAttached = false;
    }
}

bool CSInputManager::Release()
{
    delete mpVirtualJoystick;
    mpVirtualJoystick = nullptr;
    delete mpNaturalInput;
    mpNaturalInput = nullptr;
    return true;
}

int CSInputManager::GetControllerIndexForPlayer(int player) const
{
    return maiPlayerBindings[player] == KI_UNBOUND ? -1 : maiPlayerBindings[player];
}

void CSInputManager::BindPlayerToAnyAvailableController(int player)
{
    for (int i = 0; i < miNumSlots; ++i) {
        const HgxInput::InputDevice* device = mpSlots[i];
        // Empty slots are passed over, as are devices whose product id is not 0.
        if (device == nullptr || device->getProductId().miValue != 0)
            continue;
        // A device held by another player is skipped. With KI_NUM_PLAYERS at 1 there is no other
        // player, so the first match is taken. If the outer loop finds nothing, the player's
        // earlier binding stays as it was.
        bool taken = false;
        for (int other = 0; other < KI_NUM_PLAYERS; ++other) {
            if (other != player && maiPlayerBindings[other] == device->getInstanceId().miValue)
                taken = true;
        }
        if (taken)
            continue;
        maiPlayerBindings[player] = device->getInstanceId().miValue;
        return;
    }
}

void CSInputManager::DecodePadInfo(const HgxInput::InputDevice* device, ZarvoHarness::VirtualJoystick* pad)
{
    // The only device kind of the platform is the touch screen.
    const auto* touch = static_cast<const HgxInput::InputDeviceIOSTouch*>(device);
    // Points are appended to what the touch input already holds, so the caller has to clear it
    // first, as Update does.
    for (int i = 0; i < touch->GetNumTouchPoints(); ++i)
        mTouchInput.AddTouchPoint(touch->GetTouchPoint(i));
    for (int i = 0; i < touch->GetNumTouchDownPoints(); ++i)
        mTouchInput.AddTouchDownPoint(touch->GetTouchDownPoint(i));
    mTouchInput.AddHoldPoint(touch->GetHoldPoint());
    mTouchInput.AddTouchesEndedPoint(touch->GetTouchesEndedPoint());
    mTouchInput.SetRotation(touch->GetRotation());

    // A missing pad skips only the game pad half; the touch points above have already been copied.
    if (pad == nullptr)
        return;
    // The platform's pad: a game controller and the keyboard in a window, idle otherwise (as on
    // the touch screen alone).
    using Platform::GamePad::EAxis;
    using Platform::GamePad::EButton;
    // One snapshot feeds all the setters below, so buttons and sticks come from the same moment.
    const Platform::GamePad::State state = Platform::GamePad::Read();
    // Face and shoulder setters take a strength, so a plain button becomes 1.0 when down and 0.0
    // when up. The triggers pass their axis value through unchanged.
    auto value = [&](EButton button) { return state.IsDown(button) ? 1.0f : 0.0f; };
    pad->SetStartSelectState(state.IsDown(EButton::Start), state.IsDown(EButton::Back));
    pad->SetDPadState(state.IsDown(EButton::DPadUp), state.IsDown(EButton::DPadDown),
                      state.IsDown(EButton::DPadLeft), state.IsDown(EButton::DPadRight));
    pad->SetStickState(state.Axis(EAxis::LeftX), state.Axis(EAxis::LeftY), state.Axis(EAxis::RightX),
                       state.Axis(EAxis::RightY));
    pad->SetStickClickState(state.IsDown(EButton::LeftStick), state.IsDown(EButton::RightStick));
    pad->SetFaceButtonStates(value(EButton::A), value(EButton::B), value(EButton::X), value(EButton::Y));
    pad->SetShoulderButtonStates(value(EButton::LeftShoulder), state.Axis(EAxis::LeftTrigger),
                                 value(EButton::RightShoulder), state.Axis(EAxis::RightTrigger));
}

} // namespace CSInputManager
