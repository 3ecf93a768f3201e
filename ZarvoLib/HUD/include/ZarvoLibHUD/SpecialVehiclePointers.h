#pragma once
// The pointers over special vehicles, registered with the overlay as "pointers": one pointer for
// each special vehicle or bad cop car the traffic spawns, in order of creation, each deleted in the
// update after it has shrunk away.
//
// The component owns its pointers, each a child of it at most once while it is in the tree; it
// takes a pointer out of the tree before deleting it. Main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class ObjectId;
class SpecialVehiclePointer;

class SpecialVehiclePointers : public HUDComponent {
public:
    // Pointers the list has room for from the start: more special vehicles than a feature calls
    // at once, so that the first of a play grows no list (more grow it).
    static constexpr int KI_RESERVED_POINTERS = 8;

    SpecialVehiclePointers() { maSpecialVehiclePointers.reserve(KI_RESERVED_POINTERS); }
    // Deletes the pointers still held.
    ~SpecialVehiclePointers() override;

    // The base's, then placed at the zero offset.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Attaches every pointer at layer 0; detaches every pointer.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Updates every pointer in order and deletes those that have finished (no fade).
    void Update() override;
    // Takes every pointer out of the tree, deletes it and empties the list.
    void Reset() override;

    // A pointer over the vehicle of the id (copied); attached at layer 0 when the component is in
    // the tree, else when it enters it. A null id adds nothing.
    void AddPointer(const ObjectId* id);

    const vystl::vector<SpecialVehiclePointer*>& getPointers() const { return maSpecialVehiclePointers; }

protected:
    vystl::vector<SpecialVehiclePointer*> maSpecialVehiclePointers;

private:
    void DeleteAll();
};

} // namespace ZarvoLib
