#pragma once
// The arcade (Zeru Rezi) mode's progress gauge, registered with the overlay as "arcade_meter": the
// start piece with the crashes still needed in the whole stage, a bar with a segment for each crash
// the current feature threshold needs, and the end piece with the icon of the feature the threshold
// sets off. During the last five crashes before a threshold a drumroll plays and a glow scrolls
// along the filled segments. At the threshold the end piece pulses three times with a bell, travels
// to the start piece while the bar collapses, and the feature's score comes up; once the feature is
// over the next threshold's bar grows back in and the score is banked into the player's score. At
// the super feature's end the whole end piece slides out with its score instead.
//
// One static object (HUDOverlay::mArcadeMeter) for the process; shown only in the arcade mode. The
// thresholds and features are read through MeterGameState. Main thread only.

#include "Z4Animator/Animator.h"
#include "ZarvoLibHUD/ArcadeMeterEndPiece.h"
#include "ZarvoLibHUD/CrashedSegments.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/MeterStartPiece.h"
#include "ZarvoLibWorld/BonusScoreType.h"

namespace ZarvoLib {

class MixerInstance;

class ArcadeMeter : public HUDComponent {
public:
    // Where the meter is in the threshold cycle.
    enum EThresholdState : int {
        // Crashes fill the bar and count toward the threshold.
        E_COUNTING = 0,
        // The threshold is reached: pulse, the end piece travels, the bar collapses, the score shows.
        E_REACHED = 1,
        // The next threshold's bar animates in.
        E_ANIMATING_IN = 3,
        // The super feature's score slides out.
        E_SLIDING_OUT = 4,
    };
    // The start piece's position in the meter.
    static inline const Vector2 K_START_PIECE_POSITION{0.0f, 0.0f};
    // Crashes before the threshold during which the drumroll plays.
    static constexpr int KI_DRUMROLL_CRASHES = 5;

    ArcadeMeter() = default;
    // Silences the meter.
    ~ArcadeMeter() override;

    void Construct(CGt2dFrame* parent) override;
    void DestroySounds() override { Silence(); }
    using HUDComponent::Construct;
    void Destruct() override;
    void LoadContent() override;
    void UnloadContent() override;
    // The fade reset; on a stage with thresholds the bar for the first one.
    void LoadStage() override;
    void UnloadStage() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // In the arcade mode.
    bool getShowable() const override;
    int getDepthFromParent() const override { return 14; }
    Vector4 getCollisionBox() const override { return getBoundingBoxOfChildren(); }
    void Pause() override;
    void Resume() override;
    void Reset() override;
    void OnZudavOverStart() override;
    // The fade; in the arcade mode the end of the intro and the bell, the tab slide.
    void Update() override;
    // In the arcade mode: the timelines, the threshold animations, the drumroll and glow, the
    // segments, the bar's in/out animation and the end piece; the fade is not run again.
    bool UpdateAnimation(float elapsedSeconds) override;

    // A crash to show: the lowest empty segment fills (only while counting).
    void DisplayZudav();
    // The current threshold is reached (also when the stage's end sequence starts).
    void ReachedThreshold();
    // The stage's last threshold is reached: the drumroll stops.
    void ReachedFinalThreshold();
    // Crashes count toward thresholds only while the meter is counting.
    bool getCanUpdateThresholds() const { return miThresholdState == E_COUNTING; }
    EBonusScoreType getCurrentFeatureBonusType() const { return mEndPiece.meBonusType; }
    // Points of the current feature, counted up on the end piece's score.
    void AddFeatureScore(int points);
    // The end piece's slide-out at the super feature's end is over.
    bool getFinishedSuperFeatureScoreAnimationOut() const { return mEndPiece.getFinishedSlideOut(); }

    int miThresholdState = E_COUNTING;
    CrashedSegments mCrashedSegments;
    ArcadeMeterEndPiece mEndPiece;
    MeterStartPiece mStartPiece;
    bool mbSuperFeatureSeen = false;
    bool mbFeatureSeen = false;
    int miDrumrollState = 0;
    MixerInstance* mpDrumrollIntro = nullptr;
    MixerInstance* mpDrumrollLoop = nullptr;
    MixerInstance* mpBell = nullptr;
    Animator mAnimator;
    int miEndScoreTimeline = -1;
    int miStartPieceInTimeline = -1;
    int miMoveEndPieceTimeline = -1;
    int miEndPieceInTimeline = -1;
    int miPulseTimeline = -1;

private:
    void FillBar();
    void AnimateInThresholds();
    void UpdateFeatureAnimations();
    void UpdateBarScrollingGlow();
    // The bar detached, made anew for count segments, and added back while the meter is in a tree.
    void RebuildBar(bool visible, int count);
    // The start piece's count: the crashes still needed in the whole stage.
    void ShowCrashesLeft();
    // The drumroll loop, the intro and the bell, destroyed in that order.
    void Silence();
};

} // namespace ZarvoLib
