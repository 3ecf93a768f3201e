/*
 * Couples a vehicle list to two rating bars. Construct builds the list on the stored name and
 * gives the bars the highlighted item's ratings; after that Update watches the list's selected
 * index and slides the bars when it moves. The list's place comes from a layer of the screen's
 * layout, so Update has to run after the layout's own update to use this frame's position.
 * UnloadContent drops the screen pointer, and from then on Update no longer places the list.
 */
#include "EventVehicleSelect.h"

#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

const Color K_SMASHBREAKER_COLOUR(209, 32, 39, 255);
const Color K_AFTERFLICK_COLOUR(240, 160, 31, 255);
const Vector2 K_SMASHBREAKER_POSITION(290.0f, 574.0f);
const Vector2 K_AFTERFLICK_POSITION(290.0f, 639.0f);

// Looks the layer up afresh on each call, so no layer pointer is held here when the screen swaps
// its layout. A null screen, a null layout and a layout without the layer all come out as null,
// which both callers test.
AnimationLayer* ListLayer(const BaseScreen* screen)
{
    const AnimationSetInstance* layout = screen ? screen->getAnimationSet() : nullptr;
    return layout ? layout->GetLayerBySourceName(EventVehicleSelect::K_LIST_LAYER) : nullptr;
}

} // namespace

EventVehicleSelect::EventVehicleSelect()
{
    // The event page hands its vehicle's name over at every entry; the longest player vehicle's
    // name ("heaviest_player_yellow") fits, so the first hand-over makes no heap call.
    mSelectedVehicleName.reserve(KU_NAME_ROOM);
}

EventVehicleSelect::~EventVehicleSelect()
{
    // Done here because the list and the bars are destroyed only after this body, so they are
    // still whole while they leave the tree.
    RemoveFromTree();
}

void EventVehicleSelect::Construct(const BaseScreen* screen)
{
    mpScreen = screen;
    mVehicleSelect.Construct();
    // The start vehicle has to be set before the highlighted item is read further down, or the
    // bars would begin with another vehicle's ratings.
    mVehicleSelect.SetStartVehicle(mSelectedVehicleName);
    if (AnimationLayer* layer = ListLayer(screen))
        layer->AddFollowerFrame(&mVehicleSelect);

    for (VehicleStatBar* bar : {&mSmashbreakerBar, &mAfterflickBar}) {
        const bool smash = bar == &mSmashbreakerBar;
        bar->Construct(0, smash ? StringId::VEHICLESELECT_SMASHBREAKER : StringId::VEHICLESELECT_AFTERFLICK,
                       smash ? K_SMASHBREAKER_COLOUR : K_AFTERFLICK_COLOUR);
        bar->setHandle(Vector2(0.0f, 0.0f));
        bar->setPosition(smash ? K_SMASHBREAKER_POSITION : K_AFTERFLICK_POSITION);
    }
    // The fills stand at the ratings at once while the shown values start from 0: the first
    // update's slide takes them from 0 up.
    if (const VehicleSelectItem* item = mVehicleSelect.getHighlightedItem()) {
        if (const VehicleType* type = item->getVehicleType()) {
            mSmashbreakerBar.SetFill(static_cast<float>(type->miSmashbreakerRating));
            mAfterflickBar.SetFill(static_cast<float>(type->miAfterflickRating));
        }
    }
    // This ends in SlideBars, so besides colouring the cards it gives both bars their first slide
    // target.
    UpdateVehicleColours();
    const Vector2 page(static_cast<float>(View::getIOSWidth()), static_cast<float>(View::getIOSHeight()));
    setInnerSize(page);
    setOriginalSize(page);
}

void EventVehicleSelect::SlideBars()
{
    const VehicleSelectItem* item = mVehicleSelect.getHighlightedItem();
    const VehicleType* type = item ? item->getVehicleType() : nullptr;
    // A vehicle the catalogue lacks shows empty bars.
    mSmashbreakerBar.SlideTo(type ? static_cast<float>(type->miSmashbreakerRating) : 0.0f);
    mAfterflickBar.SlideTo(type ? static_cast<float>(type->miAfterflickRating) : 0.0f);
}

void EventVehicleSelect::UpdateVehicleColours()
{
    for (VehicleSelectItem* item : mVehicleSelect.getItems())
        item->UpdateColours();
    // The selected item is coloured apart from the list's items, just as UnloadContent destructs
    // it apart from DeleteItems.
    mVehicleSelect.getSelectedItem().UpdateColours();
    SlideBars();
}

void EventVehicleSelect::Update()
{
    const int before = mVehicleSelect.getSelectedIndex();
    mVehicleSelect.Update();
    // Only a moved index is noticed here. A new colour on the same card leaves the index alone, so
    // that change has to come through UpdateVehicleColours.
    if (mVehicleSelect.getSelectedIndex() != before)
        SlideBars();
    mSmashbreakerBar.Update();
    mAfterflickBar.Update();
    // The layout placed the list for this frame (when it has the list's layer): it stands lower
    // and upright.
    if (const AnimationLayer* layer = ListLayer(mpScreen)) {
        // The drop is added to the layer's position, not to the list's own, so it does not build
        // up over frames: a layer at (500, 300) puts the list at (500, 400) every time.
        mVehicleSelect.setPosition(layer->getPosition() + Vector2(0.0f, KF_LIST_DROP));
        mVehicleSelect.setRotation(0.0f);
    }
}

bool EventVehicleSelect::CanSelect() const
{
    const VehicleSelectItem* item = mVehicleSelect.getHighlightedItem();
    return item && !item->getLocked();
}

vystl::wstring EventVehicleSelect::GetCurrentSelectedVehicleInternalName() const
{
    const VehicleSelectItem* item = mVehicleSelect.getHighlightedItem();
    return item ? item->getVehicleName() : vystl::wstring();
}

void EventVehicleSelect::UnloadContent()
{
    mVehicleSelect.getSelectedItem().Destruct();
    mVehicleSelect.DeleteItems();
    mSmashbreakerBar.Destruct();
    mAfterflickBar.Destruct();
    mpScreen = nullptr;
}

void EventVehicleSelect::OnAddToTree()
{
    AddChild(&mVehicleSelect, 4);
    AddChild(&mSmashbreakerBar, 1);
    AddChild(&mAfterflickBar, 1);
}

void EventVehicleSelect::OnRemoveFromTree()
{
    RemoveChild(&mVehicleSelect);
    RemoveChild(&mSmashbreakerBar);
    RemoveChild(&mAfterflickBar);
}

} // namespace ZarvoLib
