#pragma once
// The health bars over destructible buildings, registered with the overlay as "building_health_bars":
// one bar per building with a body, added when the prop is set up for a stage and removed when it
// is destroyed or unloaded, in order of creation. The manager owns its bars, each a child of it at
// most once while it is in the tree; it takes a bar out of the tree before deleting it. Main thread
// only.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class BuildingHealthBar;
class ObjectId;

class BuildingHealthBarManager : public HUDComponent {
public:
    BuildingHealthBarManager() = default;
    // Deletes the bars still held.
    ~BuildingHealthBarManager() override;

    // Both delete every bar.
    void LoadContent() override;
    void UnloadContent() override;
    // Clears the paused flag and sets every bar back to unseen.
    void Reset() override;
    // Attaches every bar at layer 1, then measures and arranges; detaches every bar.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Updates every bar (no fade of the component itself).
    void Update() override;

    // A bar for the prop of the id (copied), unseen; attached at once when the manager is in the
    // tree, else when it enters it. A null id adds nothing.
    void AddHealthBar(const ObjectId* id);
    // Removes and deletes every bar whose id has the same serial.
    void RemoveHealthBar(const ObjectId* id);

    const vystl::vector<BuildingHealthBar*>& getBars() const { return maBars; }

protected:
    vystl::vector<BuildingHealthBar*> maBars;

private:
    void DeleteAll();
};

} // namespace ZarvoLib
