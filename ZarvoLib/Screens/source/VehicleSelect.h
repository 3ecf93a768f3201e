#pragma once
// The vehicle select screen's scrolling strip: seven small vehicle cards side by side, one per
// player vehicle, and one large detail card that always shows the highlighted vehicle with its
// name, or its unlock plate while it is locked. The player drags the strip sideways or taps a small
// card; the highlight follows the scroll position (a slot of 150 units per vehicle, index 0 at 900
// and index 6 at 0); a tap on the detail card of an unlocked vehicle chooses it.
//
// Owned by the vehicle choice panel, which calls Construct and then SetStartVehicle on every entry
// to the screen and Update once a frame; the list owns the small cards (deleted on the next
// Construct or by DeleteItems) and holds the detail card by value. The highlighted index survives
// between entries. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibMenus/ScrollHelper.h"
#include "VehicleSelectItem.h"

namespace ZarvoLib {

class VehicleSelect : public CGt2dFrame {
public:
    static constexpr int KI_NUM_ITEMS = 7;
    // One slot of the scroll, in layout units, and the scroll's range.
    static constexpr float KF_SLOT = 150.0f;
    static constexpr float KF_MAX_SCROLL = 900.0f;
    static constexpr float KF_OVERSCROLL = 75.0f;
    static constexpr int KI_DEFAULT_INDEX = 3;
    // The detail card's place from the top centre of the list.
    static constexpr float KF_ITEM_OFFSET_X = 0.0f;
    static constexpr float KF_ITEM_OFFSET_Y = -57.0f;
    static constexpr float KF_WIDTH = 1050.0f;
    static constexpr float KF_HEIGHT = 300.0f;
    static constexpr float KF_SMALL_SCALE = 0.8f;
    // The scroll helper runs on positions raised by this much. It picks the snap point nearest in
    // magnitude, so a strip dragged below 0 would spring to a slot on the far side of 0 (from -120
    // to 150); raised, every position it meets is positive and the nearest slot is the right one.
    static constexpr float KF_SCROLL_BASE = 4096.0f;

    VehicleSelect() = default;
    // Deletes the small cards it still holds.
    ~VehicleSelect() override;
    VehicleSelect(const VehicleSelect&) = delete;
    VehicleSelect& operator=(const VehicleSelect&) = delete;

    // Rebuilds the cards from the current profile (earlier cards are deleted first).
    void Construct() override;
    // Highlights the player vehicle with the same base name as start (any colour) and sets up the
    // scroll there; an empty or unknown name keeps the last highlight (an empty one also skips the
    // colour refresh).
    void SetStartVehicle(const vystl::wstring& start);
    // Per frame: the cards, the scroll and the taps.
    void Update();
    // The player chose the highlighted vehicle this frame: a tap on the detail card's picture (no
    // sound) or its shown name (the menu-select sound); never while it is locked.
    bool HasSelected();
    // The highlight back to index 3.
    void ResetSelection() { miSelectedIndex = KI_DEFAULT_INDEX; }
    // Releases the cards and the scroll's glide (the panel's unload).
    void DeleteItems();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int getSelectedIndex() const { return miSelectedIndex; }
    int getStartIndex() const { return miStartIndex; }
    const vystl::vector<VehicleSelectItem*>& getItems() const { return maItems; }
    VehicleSelectItem& getSelectedItem() { return mSelectedItem; }
    const VehicleSelectItem& getSelectedItem() const { return mSelectedItem; }
    // The highlighted small card; null before Construct.
    const VehicleSelectItem* getHighlightedItem() const;
    // The scroll position: 0 to 900 at rest, beyond either end while dragged past it.
    float getScrollPosition() const { return mScrollHelper.GetCurrentPosition() - KF_SCROLL_BASE; }
    // The scroll position at which index rests.
    static float ScrollOffset(int index) { return KF_SLOT * static_cast<float>(KI_NUM_ITEMS - 1 - index); }

private:
    void UpdateScrolling();
    void UpdateTouchInput();
    void SetSelectedItem();
    void MoveItems(float dx);

    vystl::vector<VehicleSelectItem*> maItems;
    VehicleSelectItem mSelectedItem;
    ScrollHelper mScrollHelper;
    int miSelectedIndex = KI_DEFAULT_INDEX;
    int miStartIndex = KI_DEFAULT_INDEX;
    // Whether each small card's vehicle was new (unlock state 1) when the list was built.
    vystl::vector<bool> maNew;
};

} // namespace ZarvoLib
