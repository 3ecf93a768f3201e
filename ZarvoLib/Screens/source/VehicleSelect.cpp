/*
 * Builds a strip of small vehicle cards and keeps one large detail card filled with the
 * highlighted one. The scroll position drives the strip: UpdateScrolling moves the cards by it and
 * derives miSelectedIndex from it, while a tap on a small card sets both together. Construct must
 * come first, then SetStartVehicle, which places the cards and sets up the scroll, then Update
 * each frame. maItems and maNew are parallel and share that index.
 */
#include "VehicleSelect.h"

#include <algorithm>
#include <cmath>

#include "XnaFramework/Vector4.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;

// The small cards start left of the list's frame so that the middle one sits under the detail card.
constexpr float KF_FIRST_ITEM_X = -90.0f;
constexpr float KF_ITEM_Y = -35.0f;

// A vehicle without a record in the profile (no player yet) counts as open and already driven.
PlayerVehicleData::EVehicleState VehicleState(const vystl::wstring& name)
{
    const PlayerVehicleData* record =
        Profile::CurrentRecord() ? Profile::GetCurrentProfilePlayerVehicleData(name) : nullptr;
    return record ? record->meVehicleState : PlayerVehicleData::E_VEHICLE_STATE_DRIVEN;
}

} // namespace

VehicleSelect::~VehicleSelect()
{
    RemoveFromTree();
    DeleteItems();
}

void VehicleSelect::DeleteItems()
{
    // Each card leaves the tree before it is deleted, so that no parent is left holding a dead
    // child.
    for (VehicleSelectItem* item : maItems) {
        item->RemoveFromTree();
        delete item;
    }
    maItems.clear();
    maNew.clear();
    mScrollHelper.Destruct();
}

// Clears the cards as DeleteItems does but leaves mScrollHelper alone, since SetStartVehicle sets
// that up afterwards.
void VehicleSelect::Construct()
{
    for (VehicleSelectItem* item : maItems) {
        item->RemoveFromTree();
        delete item;
    }
    maItems.clear();
    maNew.clear();
    const bool attached = getParentFrame() != nullptr;
    float x = KF_FIRST_ITEM_X;
    for (const vystl::wstring& name : VehicleTypes::maPlayerVehicles) {
        const auto state = VehicleState(name);
        auto* item = new VehicleSelectItem();
        item->Construct(VehicleTypes::FindVehicle(name), state == PlayerVehicleData::E_VEHICLE_STATE_LOCKED,
                        name, state == PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED, false, false);
        item->setPosition(Vector2(x, KF_ITEM_Y));
        item->setScaleFloat(KF_SMALL_SCALE);
        x += item->getInnerSize().X;
        maItems.push_back(item);
        maNew.push_back(state == PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED);
        // Cards rebuilt while the list is shown join it at once.
        if (attached)
            AddChild(item, 0);
    }
    setInnerSize(Vector2(KF_WIDTH, KF_HEIGHT));
    setOriginalSize(getInnerSize());

    const vystl::wstring first =
        VehicleTypes::maPlayerVehicles.empty() ? vystl::wstring() : VehicleTypes::maPlayerVehicles.front();
    // Taken out before the rebuild so that the AddChild below does not add it a second time. Until
    // SetSelectedItem fills it, the card has no type and so an empty caption.
    mSelectedItem.RemoveFromTree();
    mSelectedItem.Construct(nullptr, false, first, false, true, false);
    mSelectedItem.setPressFeedback(true);
    mSelectedItem.setHandle(Vector2(0.5f, 0.0f));
    mSelectedItem.setPosition(Vector2(KF_WIDTH * 0.5f + KF_ITEM_OFFSET_X, KF_ITEM_OFFSET_Y));
    if (attached)
        AddChild(&mSelectedItem, 3);
    // Keeps the highlight of the last entry. The limit is KI_NUM_ITEMS and not the number of
    // cards, which is why getHighlightedItem checks the range again.
    miSelectedIndex = std::clamp(miSelectedIndex, 0, KI_NUM_ITEMS - 1);
}

// Moves relative to where the cards stand, so SetStartVehicle relies on a fresh Construct; called
// twice on the same cards, its shifts would add up.
void VehicleSelect::MoveItems(float dx)
{
    for (VehicleSelectItem* item : maItems)
        item->setPosition(item->getPosition() + Vector2(dx, 0.0f));
}

void VehicleSelect::SetStartVehicle(const vystl::wstring& start)
{
    if (start.empty()) {
        // Construct lays the cards out for index 3. With index 5 highlighted the strip moves by (3
        // - 5) * 150 = -300.
        MoveItems(static_cast<float>(KI_DEFAULT_INDEX - miSelectedIndex) * KF_SLOT);
    } else {
        // Recoloured before SetSelectedItem below, which copies the highlighted card's name and
        // picture into the detail card.
        for (VehicleSelectItem* item : maItems)
            item->UpdateColours();
        mSelectedItem.UpdateColours();
        const vystl::wstring base = VehicleTypes::GetBaseName(start);
        const auto& names = VehicleTypes::maPlayerVehicles;
        // The shorter of the two lengths, so that a match is also a valid index into maItems.
        const int count = std::min(static_cast<int>(names.size()), static_cast<int>(maItems.size()));
        int found = -1;
        for (int k = 0; k < count && found < 0; ++k)
            if (VehicleTypes::GetBaseName(names[static_cast<size_t>(k)]) == base)
                found = k;
        if (found >= 0) {
            MoveItems(static_cast<float>(KI_DEFAULT_INDEX - found) * KF_SLOT);
            miSelectedIndex = found;
        } else {
            // An unknown name keeps the last highlight; the cards still stand for it.
            MoveItems(static_cast<float>(KI_DEFAULT_INDEX - miSelectedIndex) * KF_SLOT);
        }
    }
    SetSelectedItem();
    // The start index and the home positions are recorded together: UpdateScrolling measures its
    // shift from this pair.
    miStartIndex = miSelectedIndex;
    for (VehicleSelectItem* item : maItems)
        item->mHomePosition = item->getPosition();

    vystl::vector<float> snaps;
    // Snap points run from 4096 to 4996 in steps of 150; index 3 starts at 4096 + 450 = 4546.
    for (int i = 0; i < KI_NUM_ITEMS; ++i)
        snaps.push_back(KF_SCROLL_BASE + KF_SLOT * static_cast<float>(i));
    mScrollHelper.Construct(KF_OVERSCROLL, KF_SCROLL_BASE + ScrollOffset(miSelectedIndex), KF_SCROLL_BASE,
                            KF_SCROLL_BASE + KF_MAX_SCROLL, ScrollHelper::E_SCROLL_HORIZONTAL, snaps);
    mScrollHelper.setTouchArea(Vector4(0.0f, 0.0f, static_cast<float>(View::miScreenWidth),
                                       static_cast<float>(View::miScreenHeight)));
    UpdateScrolling();
}

const VehicleSelectItem* VehicleSelect::getHighlightedItem() const
{
    if (miSelectedIndex < 0 || miSelectedIndex >= static_cast<int>(maItems.size()))
        return nullptr;
    return maItems[static_cast<size_t>(miSelectedIndex)];
}

// Without a highlighted card the detail card keeps what it had. Otherwise this also restarts its
// pop, so callers in the frame loop use it on a change or a tap.
void VehicleSelect::SetSelectedItem()
{
    const VehicleSelectItem* item = getHighlightedItem();
    if (!item)
        return;
    mSelectedItem.SetupItem(item->getNameStringId(), item->getVehicleImageId(), item->getLocked(),
                            item->getVehicleName(), maNew[static_cast<size_t>(miSelectedIndex)], true);
}

void VehicleSelect::UpdateScrolling()
{
    mScrollHelper.Update();
    const float position = getScrollPosition();
    // Measured from the start index: started at 3 (offset 450) and scrolled to 600, each card
    // stands 150 right of its home position.
    const float shift = position - ScrollOffset(miStartIndex);
    for (VehicleSelectItem* item : maItems)
        item->setPosition(item->mHomePosition + Vector2(shift, 0.0f));
    // Beyond either end the highlight holds while the strip springs back.
    if (position < 0.0f || position > KF_MAX_SCROLL)
        return;
    // Rounds to the nearest slot. At 600, (1050 - 600) / 150 = 3, plus 0.5, floored, less 1 gives
    // index 2; at the midpoint 525 the result is 3.
    const int index = std::clamp(static_cast<int>(std::floor((KF_WIDTH - position) / KF_SLOT + 0.5f)) - 1, 0,
                                 KI_NUM_ITEMS - 1);
    if (index != miSelectedIndex) {
        miSelectedIndex = index;
        SetSelectedItem();
    }
}

void VehicleSelect::Update()
{
    // Update writes the picture's scale from the pop timeline, and UpdatePulse then overwrites it,
    // so this order matters.
    mSelectedItem.Update();
    const VehicleSelectItem* highlighted = getHighlightedItem();
    if (highlighted && !highlighted->getLocked())
        mSelectedItem.UpdatePulse();
    const float screenWidth = static_cast<float>(View::getIOSWidth());
    for (VehicleSelectItem* item : maItems) {
        item->Update();
        const float left = item->getWorldBoundingBoxPosition().X;
        const float width = item->getWorldBoundingBoxSize().X;
        // Hides cards wholly off screen; one that only touches an edge counts as off. The boxes
        // show the strip as last placed, since UpdateScrolling runs after this loop.
        item->setVisible(left + width > 0.0f && left < screenWidth);
    }
    UpdateScrolling();
    UpdateTouchInput();
}

void VehicleSelect::UpdateTouchInput()
{
    const auto& touches = InputManager::mTouchInputState;
    if (touches.GetNumTouchPoints() < 1)
        return;
    const Vector2 point = touches.GetTouchPoint(0);
    // A tap on the detail card is the panel's choice (HasSelected), not a move.
    if (mSelectedItem.HasTouched(point))
        return;
    // The loop does not stop at a hit, so where pictures overlap the last card wins. A locked card
    // can be highlighted too.
    for (int k = 0; k < static_cast<int>(maItems.size()); ++k) {
        if (!maItems[static_cast<size_t>(k)]->HasTouched(point))
            continue;
        // Position and index are set to agree: for card 5 the position is 150, which
        // UpdateScrolling turns back into 5. The cards themselves move at its next call.
        mScrollHelper.SetCurrentPosition(KF_SCROLL_BASE + ScrollOffset(k));
        miSelectedIndex = k;
        SetSelectedItem();
    }
}

bool VehicleSelect::HasSelected()
{
    const VehicleSelectItem* highlighted = getHighlightedItem();
    const auto& touches = InputManager::mTouchInputState;
    // These checks come before HasTouched because that call can play a sound. The lock is read
    // from the small card.
    if (!highlighted || highlighted->getLocked() || touches.GetNumTouchPoints() < 1)
        return false;
    return mSelectedItem.HasTouched(touches.GetTouchPoint(0));
}

void VehicleSelect::OnAddToTree()
{
    // Same layer arguments as in Construct, which attaches rebuilt cards itself; keep the two in
    // step.
    for (VehicleSelectItem* item : maItems)
        AddChild(item, 0);
    AddChild(&mSelectedItem, 3);
}

// Only detaches: the small cards stay owned by maItems and can be added again.
void VehicleSelect::OnRemoveFromTree()
{
    for (VehicleSelectItem* item : maItems)
        RemoveChild(item);
    RemoveChild(&mSelectedItem);
}

} // namespace ZarvoLib
