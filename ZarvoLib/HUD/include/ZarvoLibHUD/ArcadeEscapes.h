#pragma once
// The arcade escapes gauge, registered with the overlay as "arcade_escapes": a row of slots, one
// for each escape the level allows. Each escaping vehicle sends a red mark into the next empty
// slot, an escaping ambulance empties the last red slot, a feature threshold gives the last escape
// back; while all but one slot are red the red marks pulse, and once every slot is red a final
// clock runs so that the level ends 2 s of game time later. The gauge keeps no count of its own:
// it reads the world screen's escaped count when it rebuilds its slots and every frame, and
// changes single slots when the overlay forwards an event. It works only in the arcade mode.
//
// The gauge builds its slots whenever it joins the 2D tree and frees them when it leaves. It owns
// its slots: it takes each out of the tree before freeing it. Destroying the gauge frees only its
// list's storage, never the slots listed. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class ArcadeEscapedSegment;

class ArcadeEscapes : public HUDComponent {
public:
    // The horizontal step between slots and the gauge's height, pixels; the layer of the slots.
    static constexpr float KF_SEGMENT_SPACING = 45.0f;
    static constexpr float KF_HEIGHT = 50.0f;
    static constexpr int KI_SEGMENT_LAYER = 7;
    // The gauge's place and scale.
    static constexpr float KF_X = 84.0f;
    static constexpr float KF_Y = 132.0f;
    static constexpr float KF_SCALE = 0.85f;
    // Game seconds from the last slot turning red to the end of the final animation.
    static constexpr float KF_FINAL_TIME = 2.0f;

    ArcadeEscapes() = default;
    ~ArcadeEscapes() override = default;

    // Rebuilds the slots, then measures and arranges the gauge, scaled by 0.85 without the global
    // 2D scale.
    void OnAddToTree() override;
    // Frees the slots.
    void OnRemoveFromTree() override;
    // The base's; the final clock stopped.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Only in the arcade mode.
    bool getShowable() const override;
    // No slots; the gauge placed.
    void LoadContent() override;
    // Frees the slots.
    void UnloadContent() override;
    // Unpaused; the final clock stopped and ready to start again.
    void Reset() override;
    // The slots' frames, the warning pulse and the final clock (arcade mode only); always false.
    bool UpdateAnimation(float elapsedSeconds) override;
    // From the first slot's picture to the end of the last one's, in the gauge's coordinates;
    // zero without slots.
    Vector4 getCollisionBox() const override;

    // Rebuilds the gauge: the old slots are taken out of the tree and freed, then one slot is made
    // for each escape the level allows (WorldScreen::getMaxEscapingVehicles), 45 pixels apart from
    // x = 0, marked escaped below the escaped count, and added at layer 7. The gauge is then
    // 45 x slots by 50 and stops applying the global 2D scale.
    void SetEscapes();
    // A vehicle escaped from the point (gauge coordinates): the first slot not marked escaped
    // receives a red mark. Nothing when every slot is escaped.
    void SetEscapedIncreased(Vector2 from);
    // An ambulance escaped from the point: the last escaped slot receives a green mark and
    // empties. Nothing when no slot is escaped.
    void SetEscapedDecreased(Vector2 from);
    // A feature threshold was reached: the last escaped slot gives its escape back. Nothing when
    // no slot is escaped.
    void GiveEscapeBack();
    // The final clock has run more than 2 s.
    bool IsFinalEscapedAnimationFinished() const { return mfFinalTime > KF_FINAL_TIME; }

    const vystl::vector<ArcadeEscapedSegment*>& getSegments() const { return maSegments; }
    float getFinalTime() const { return mfFinalTime; }

protected:
    vystl::vector<ArcadeEscapedSegment*> maSegments;
    float mfFinalTime = -1.0f;
    bool mbFinalStarted = false;

private:
    void DeleteSegments();
    // The last slot marked escaped; null when none.
    ArcadeEscapedSegment* LastEscaped() const;
};

} // namespace ZarvoLib
