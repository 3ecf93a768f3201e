#pragma once
// The classic (Vova Ra) mode's traffic gauge, registered with the overlay as "classic_meter": the
// start piece with the count of vehicles neither crashed nor escaped, a bar with a segment for every
// traffic vehicle of the level, and the end image with the aftermath multiplier ("x5"). Crashes fill
// the bar from the left, escapes mark it from the right (red 1 s later) and launch an icon that flies
// to the end image. With fewer than five vehicles left a drumroll plays and a glow scrolls along the
// filled segments. When the multiplier changes, 1 s later the old value drops and fades, a sound
// plays, and the new value pops in.
//
// One static object (HUDOverlay::mClassicMeter) for the process; shown only in the classic mode
// outside the aftermath. It owns its escape icons. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/CrashedSegments.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/MeterStartPiece.h"

namespace ZarvoLib {

class ClassicEscapedSegment;
class MixerInstance;

class ClassicMeter : public HUDComponent {
public:
    // The vehicles left below which the drumroll plays; the drumroll loop's volume.
    static constexpr int KI_DRUMROLL_VEHICLES = 5;
    static constexpr float KF_DRUMROLL_LOOP_VOLUME = 0.5f;
    // Escape icons in flight at once that the list holds without growing.
    static constexpr size_t KI_RESERVED_ESCAPE_ICONS = 32;

    ClassicMeter() = default;
    // Silences the meter and deletes its escape icons.
    ~ClassicMeter() override;

    void Construct(CGt2dFrame* parent) override;
    void DestroySounds() override { Silence(); }
    using HUDComponent::Construct;
    void LoadContent() override;
    void UnloadContent() override;
    // In the classic mode, makes the segments of the stage's bar ahead (one per traffic vehicle of
    // the stage, whose traffic has loaded), so that filling it during play makes no heap call.
    void LoadStage() override;
    void UnloadStage() override;
    // Fills the bar the first time the meter is shown with traffic incoming; then the pieces.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // In the classic mode outside the aftermath.
    bool getShowable() const override;
    int getDepthFromParent() const override { return 1; }
    Vector4 getCollisionBox() const override { return getBoundingBoxOfChildren(); }
    void Pause() override;
    void Resume() override;
    void Reset() override;
    void OnZudavOverStart() override;
    // The fade, the end of the drumroll intro and the drop sound, the tab slide.
    void Update() override;
    // The escape icons, the drumroll, the segments and the multiplier; the fade is not run again.
    bool UpdateAnimation(float elapsedSeconds) override;

    // A traffic vehicle crashed: the lowest empty segment fills, the count drops.
    void DisplayZudav();
    // A traffic vehicle escaped at the position (the meter's coordinates): an icon flies from it to
    // the end image while the meter is shown, the highest empty segment turns red 1 s later, the
    // count drops.
    void DisplayEscaped(Vector2 position);

    vystl::vector<ClassicEscapedSegment*> maEscapedSegments;
    CrashedSegments mCrashedSegments;
    int miTotalVehicles = 0;
    bool mbBarFilled = false;
    int miVehiclesLeft = 0;
    int miCrashedCount = 0;
    MeterStartPiece mStartPiece;
    CGt2dObjectImage mEndImage;
    CGt2dObjectText mMultiplierText;
    float mfMultiplierDelay = -1.0f;
    bool mbMultiplierAnimating = false;
    int miMultiplier = 5;
    Vector2 mMultiplierTextPosition;
    int miDrumrollState = 0;
    MixerInstance* mpDrumrollIntro = nullptr;
    MixerInstance* mpDrumrollLoop = nullptr;
    MixerInstance* mpDropSound = nullptr;
    Animator mAnimator;
    int miFadeTimeline = 0;
    int miDropTimeline = 0;
    int miPopTimeline = 0;

private:
    void FillBar();
    void UpdateEscapeSegments();
    void UpdateMultiplier();
    void UpdateDrumroll();
    void DeleteEscapeSegments();
    // The drumroll loop, the intro and the drop sound, destroyed in that order.
    void Silence();
};

} // namespace ZarvoLib
