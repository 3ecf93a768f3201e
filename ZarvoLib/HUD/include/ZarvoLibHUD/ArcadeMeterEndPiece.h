#pragma once
// The right end of the arcade meter: the icon of the feature the current threshold sets off, on a
// backing (ordinary, danger or super feature), with the feature's score beside it. Its timelines
// slide the score in, bank it (it moves off to the right while it fades, and its points go to the
// player), or carry the whole piece out at the super feature's end.
//
// Held by value by the arcade meter, which constructs it, adds it to the tree and updates it every
// frame. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/ArcadeMeterScore.h"
#include "ZarvoLibWorld/BonusScoreType.h"

namespace ZarvoLib {

class ArcadeMeterEndPiece : public CGt2dFrame {
public:
    // The gap between the backing and the score.
    static inline const Vector2 K_SCORE_OFFSET{5.0f, 0.0f};
    // The name of the banking and slide-out timelines' key at which the points go to the player.
    static constexpr const char* K_ADD_TO_TOTAL = "add_to_total";

    ArcadeMeterEndPiece() = default;
    ~ArcadeMeterEndPiece() override = default;
    ArcadeMeterEndPiece(const ArcadeMeterEndPiece&) = delete;
    ArcadeMeterEndPiece& operator=(const ArcadeMeterEndPiece&) = delete;

    // Builds the score, backing (for the current game mode) and an empty icon, places them, and
    // creates the six timelines.
    void Construct() override;
    // The score at layer 0, the backing and icon at layer 5.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Each frame: the timelines over the game timestep, then whichever of score-in, banking or
    // slide-out plays; the points go to the player at the banking's or slide-out's key.
    void Update();
    // Full alpha, the score reset, hidden and at home; the timelines rewound.
    void Reset();
    // With a bonus type: the score reset and shown, sliding in from the left while it fades in.
    void AnimateInScore();
    // The backing of the feature set off: super feature during an end sequence, else danger or
    // ordinary by the next feature's type.
    void ChangeBackingToFullImage();
    // The icon, backing and bonus type of the feature the current threshold sets off (or of the
    // stage's super feature at its last threshold).
    void SetEndImage();
    // The score banks from where it stands; the whole piece slides out from where it stands.
    void StartBanking();
    void StartSlideOut();
    bool getFinishedSlideOut() const { return mAnimator.IsFinished(miSlideOutTimeline); }

    CGt2dObjectImage mIcon;
    CGt2dObjectImage mBacking;
    ArcadeMeterScore mScore;
    Vector2 mIconScale;
    Vector2 mScorePosition;
    Vector2 mHomePosition;
    // The bonus score type of the feature shown; none (0) after Construct.
    EBonusScoreType meBonusType = static_cast<EBonusScoreType>(18);
    Animator mAnimator;
    int miScoreInTimeline = -1;
    int miScoreFadeInTimeline = -1;
    int miBankTimeline = -1;
    int miBankFadeTimeline = -1;
    int miSlideOutTimeline = -1;
    int miSlideOutFadeTimeline = -1;

private:
    // Full alpha; the score reset, hidden, opaque and at home.
    void ResetScore();
    // The backing shows the image at uniform scale 1.
    void SetBacking(int image);
};

} // namespace ZarvoLib
