#pragma once
// The health bubbles over the special vehicles a feature spawns, registered with the overlay as
// "health_bubbles": one bubble per vehicle, in order of creation, without limit. The manager owns
// its bubbles, each a child of it at most once while it is in the tree; it takes a bubble out of
// the tree before deleting it. Main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HealthBubble;
class ObjectId;

class HealthBubbleManager : public HUDComponent {
public:
    // Bubbles the list has room for from the start: more special vehicles than a feature calls
    // at once, so that the first of a play grows no list (more grow it).
    static constexpr int KI_RESERVED_BUBBLES = 8;

    HealthBubbleManager() { maBubbles.reserve(KI_RESERVED_BUBBLES); }
    ~HealthBubbleManager() override;

    // Both delete every bubble (unloading each first); the frame sits at the zero offset.
    void LoadContent() override;
    void UnloadContent() override;
    // Clears the paused flag and resets every bubble.
    void Reset() override;
    // Attaches every bubble at layer 1, then measures and arranges; detaches every bubble.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The base's, then every bubble's.
    void Show() override;
    void Hide() override;

    // A new bubble for the vehicle of the id (copied), loaded, attached at layer 0 when the
    // manager is in the tree (else when it enters it) and shown. A null id adds nothing.
    void AddAndShowHealthBubble(const ObjectId* id);
    // Removes and deletes every bubble whose id has the same serial; the others keep their order.
    void DestroyHealthBubble(const ObjectId* id);

    const vystl::vector<HealthBubble*>& getBubbles() const { return maBubbles; }

protected:
    vystl::vector<HealthBubble*> maBubbles;

private:
    void DeleteAll();
};

} // namespace ZarvoLib
