#pragma once
// The arcade escapes gauge, registered with the overlay as "arcade_escapes": a slot for each vehicle
// that may escape in the level, the escapes already used marked. In this form the gauge builds its
// slots (SetEscapes) whenever it joins the 2D tree and frees them when it leaves; the slots'
// pictures and animations come with the gauge itself.
//
// The gauge owns its slots: it takes each out of the tree before freeing it. Destroying the gauge
// frees only its list's storage, never the slots listed. Main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class ArcadeEscapedSegment;

class ArcadeEscapes : public HUDComponent {
public:
    // The horizontal step between slots and the gauge's height, pixels; the layer of the slots.
    static constexpr float KF_SEGMENT_SPACING = 45.0f;
    static constexpr float KF_HEIGHT = 50.0f;
    static constexpr int KI_SEGMENT_LAYER = 7;

    ArcadeEscapes() = default;
    ~ArcadeEscapes() override = default;

    // Rebuilds the slots, then measures and arranges the gauge.
    void OnAddToTree() override;
    // Frees the slots.
    void OnRemoveFromTree() override;

    // Rebuilds the gauge: the old slots are taken out of the tree and freed, then one slot is made
    // for each escape the level allows (WorldScreen::getMaxEscapingVehicles), 45 pixels apart from
    // x = 0, marked escaped below the escaped count, and added at layer 7. The gauge is then
    // 45 x slots by 50 and stops applying the global 2D scale.
    void SetEscapes();

    const vystl::vector<ArcadeEscapedSegment*>& getSegments() const { return maSegments; }

protected:
    vystl::vector<ArcadeEscapedSegment*> maSegments;

private:
    void DeleteSegments();
};

} // namespace ZarvoLib
