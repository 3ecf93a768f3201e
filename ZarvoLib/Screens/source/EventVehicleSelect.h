#pragma once
// The body of the vehicle select screen: the vehicle choice list and, under it, the smashbreaker
// and afterflick bars of the highlighted vehicle, which slide to the new ratings over 0.3 s
// whenever the highlight (or the highlighted vehicle's colour) changes. It carries the vehicle to
// start on from the event select screen into the list and the chosen vehicle's full name out.
//
// Held by value by the vehicle select screen, which calls Construct on every entry (after its own
// layout exists), Update every frame after updating that layout, and UnloadContent when it leaves.
// The list follows the layout's vehicle-button layer; without that layer it stays where Construct
// put it. The start name and the highlight survive between visits. Main thread only.

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "VehicleSelect.h"
#include "VehicleStatBar.h"

namespace ZarvoLib {

class BaseScreen;

class EventVehicleSelect : public CGt2dFrame {
public:
    // The layout layer the list follows, and how far below it the list stands.
    static constexpr const char16_t* K_LIST_LAYER = u"UI\\ios_style\\VEHICLE_BUTTON.png";
    static constexpr float KF_LIST_DROP = 100.0f;
    // Room in UTF-16 units for the start vehicle's name.
    static constexpr std::size_t KU_NAME_ROOM = 32;

    EventVehicleSelect();
    ~EventVehicleSelect() override;
    EventVehicleSelect(const EventVehicleSelect&) = delete;
    EventVehicleSelect& operator=(const EventVehicleSelect&) = delete;

    using CGt2dFrame::Construct;
    // Builds the list on the stored start vehicle and the bars, which slide up from 0; the list
    // follows the vehicle-button layer of screen's current layout.
    void Construct(const BaseScreen* screen);
    // Per frame, after the screen's layout has been updated.
    void Update();
    // Every card takes the current player's colours and the bars slide to the highlighted vehicle.
    void UpdateVehicleColours();
    // Releases the visit's cards and the bars' labels.
    void UnloadContent();
    // The highlight goes back to index 3.
    void ResetSelection() { mVehicleSelect.ResetSelection(); }
    float GetScrollPosition() const { return mVehicleSelect.getScrollPosition(); }
    // The highlighted vehicle is not locked.
    bool CanSelect() const;
    // The player chose the highlighted vehicle this frame (never a locked one).
    bool HasSelected() { return CanSelect() && mVehicleSelect.HasSelected(); }
    // The highlighted card's full name with the colour it shows, e.g. "medium_player_red".
    vystl::wstring GetCurrentSelectedVehicleInternalName() const;
    // The vehicle the list starts on at the next Construct (any colour; empty keeps the last).
    void SetSelectedVehicleName(const vystl::wstring& name) { mSelectedVehicleName = name; }

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    VehicleSelect& getList() { return mVehicleSelect; }
    const VehicleSelect& getList() const { return mVehicleSelect; }
    const VehicleStatBar& getSmashbreakerBar() const { return mSmashbreakerBar; }
    const VehicleStatBar& getAfterflickBar() const { return mAfterflickBar; }
    const vystl::wstring& getSelectedVehicleName() const { return mSelectedVehicleName; }

private:
    void SlideBars();

    VehicleSelect mVehicleSelect;
    VehicleStatBar mSmashbreakerBar;
    VehicleStatBar mAfterflickBar;
    vystl::wstring mSelectedVehicleName;
    const BaseScreen* mpScreen = nullptr;
};

} // namespace ZarvoLib
