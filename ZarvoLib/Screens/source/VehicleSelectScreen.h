#pragma once
// The garage: the screen where the player picks the vehicle, and its paint, for the current event.
// It shows the vehicle choice panel (the strip of cards and the two rating bars), a paint button
// that moves the highlighted vehicle to its next colour, a back button and the player's total
// stars. Choosing a vehicle makes it the session's vehicle and the profile's last-used one (one
// save), then returns to the event select screen or, for an event started from a recommendation
// or a challenge, starts the level at once.
//
// Created once by the flow manager and living for the process; entered by snaps (from the event
// select screen's vehicle card, or when a recommendation or challenge picks the event) and by the
// flow's animated transitions, where it waits for its layout to idle before taking input. The
// event select screen hands over the current vehicle with SetSelectedVehicle before the screen is
// entered. Main thread only.

#include "VySTL/string.h"
#include "ZarvoLibRewards/TotalStarAmount.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "EventVehicleSelect.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/PaintButton.h"

namespace ZarvoLib {

class VehicleSelectScreen : public BaseScreen {
public:
    enum EState : int {
        E_STATE_COMING_IN = 0,
        E_STATE_IDLE = 1,
        E_STATE_GOING_OUT = 2,
    };
    static constexpr const char16_t* K_SPRAY_LAYER = u"UI\\ios_style\\VEHICLE_SPRAY_BUTTON.png";
    static constexpr const char16_t* K_BACKGROUND_LAYER = u"UI\\ios_style\\VEHICLE-SELECT-BACKGROUND.png";
    // The background drifts by this share of the list's scroll away from its middle (450).
    static constexpr float KF_PARALLAX = 0.3f;
    static constexpr float KF_SCROLL_MIDDLE = 450.0f;

    VehicleSelectScreen();
    ~VehicleSelectScreen() override;

    // The layout goes on layer 1.
    void Construct() override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The vehicle (any colour) the list starts on at the next entry.
    void SetSelectedVehicle(const vystl::wstring& name) { mVehicleSelect.SetSelectedVehicleName(name); }
    // The highlight back to the default vehicle (a new set of profiles was loaded).
    void ResetSelection() { mVehicleSelect.ResetSelection(); }
    AnimationSetInstance* GetCurrentScreenAnimset() const { return mpAnimationSet; }

    int getState() const { return miState; }
    EventVehicleSelect& getVehicleSelect() { return mVehicleSelect; }
    const BackButton& getBackButton() const { return mBackButton; }
    const PaintButton& getPaintButton() const { return mPaintButton; }
    const TotalStarAmount& getTotalStars() const { return mTotalStars; }
    const vystl::wstring& getLastSelectedVehicle() const { return mLastSelectedVehicle; }

private:
    void UpdateIdle();
    void Paint();
    void Choose();
    void UpdatePaintButton();
    void UpdateOffsets();

    EventVehicleSelect mVehicleSelect;
    BackButton mBackButton;
    PaintButton mPaintButton;
    TotalStarAmount mTotalStars;
    // The vehicle highlighted at the end of the last Update: a change animates the paint button.
    vystl::wstring mLastSelectedVehicle;
    int miState = E_STATE_IDLE;
};

} // namespace ZarvoLib
