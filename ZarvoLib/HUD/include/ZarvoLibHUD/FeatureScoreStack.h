#pragma once
// The feature scores stacked near the bottom right of the screen, registered with the overlay as
// "feature_scores": while a scoring feature runs, one panel for it (the feature's icon on a backing
// beside a yellow score plate whose number counts up as the feature scores). Points reach a panel
// by its bonus type; once its feature stops reporting that its score is to be shown, the panel
// holds for 2 s, slides 50 pixels and fades out, and its points then go to the player's score.
// A panel with no points leaves downward and banks nothing. The stack owns its panels, oldest
// first. A panel is made in play, as its feature starts: it takes its storage from a pool of
// KI_PANELS (FeatureScorePool.cpp) and its number's text storage from the caption buffers, so that
// making one makes no heap call. Main thread only.

#include <cstddef>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/CaptionBuffers.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"

namespace ZarvoLib {

class MixerInstance;

// One feature's panel.
class FeatureScore : public CGt2dFrame {
public:
    enum EState : int { E_APPEARING = 0, E_SHOWING = 1, E_HOLDING = 2, E_LEAVING = 3 };

    // Where the number stands on the plate.
    static inline const Vector2 K_OFFSET{37.5f, 6.0f};
    // Seconds a panel holds once its feature stopped reporting its score.
    static constexpr float KF_HOLD_TIME = 2.0f;
    // Panels shown at once, one for each scoring feature running (the bonus types): the pool's
    // slots and the stack's list hold as many without a heap call (more come from the heap).
    static constexpr int KI_PANELS = 18;

    // Storage from the panels' pool (the heap once it is full).
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    // Pool slots in use (panels alive).
    static std::size_t PooledPanels();

    // The panel for the bonus type showing the image at the icon scale; its appear animation
    // starts at once or after 1 s. Invisible until its first update.
    FeatureScore(EBonusScoreType type, ImageDictionary::EImage image, float iconScale, bool appearAtOnce);
    // Destroys both sounds.
    ~FeatureScore() override;
    FeatureScore(const FeatureScore&) = delete;
    FeatureScore& operator=(const FeatureScore&) = delete;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The panel takes the score plate's size.
    void MeasureSizes() override;

    // One frame, unless paused.
    void Update();
    // One step of the counting number.
    void UpdateScore();
    // Starts leaving: up with the cash sound when it shows points, else down with the other sound.
    void AnimateOut();
    // One frame of leaving.
    void UpdateAnimationOut();
    // Points pulsed in: the number counts towards the new total.
    void AddPoints(int points);
    // The timeline the panel leaves by: up when it shows points, else down.
    int getExitTimeline() const { return miShownScore >= 1 ? miLeaveUpTimeline : miLeaveDownTimeline; }
    bool IsExitFinished() const { return mAnimator.IsFinished(getExitTimeline()); }

    EBonusScoreType getBonusType() const { return meBonusType; }
    EState getState() const { return meState; }
    int getShownScore() const { return miShownScore; }
    int getTargetScore() const { return miTargetScore; }
    void setPaused(bool paused) { mbPaused = paused; }
    const CGt2dObjectText& getScoreText() const { return mScoreText; }
    const CGt2dObjectImage& getIcon() const { return mIcon; }
    MixerInstance* getCashSound() const { return mpCashSound; }
    MixerInstance* getNoCashSound() const { return mpNoCashSound; }
    Animator& getAnimator() { return mAnimator; }

private:
    EState meState = E_APPEARING;
    CGt2dObjectImage mScorePlate;
    CGt2dObjectText mScoreText;
    // The number's text and layout scratch, borrowed from the caption buffers for the panel's life.
    CaptionLoan mScoreTextLoan{mScoreText};
    CGt2dObjectImage mIconBacking;
    CGt2dObjectImage mIcon;
    Animator mAnimator;
    EBonusScoreType meBonusType;
    Vector2 mStartPosition;
    float mfIconScale;
    bool mbPaused = false;
    MixerInstance* mpCashSound = nullptr;
    MixerInstance* mpNoCashSound = nullptr;
    int miShownScore = 0;
    int miTargetScore = 0;
    int miCountUpSpan = 0;
    // The score the number's text shows (0 as built); the text is formatted in place into a line
    // kept for every panel (FeatureScoreStack.cpp) and copied into the borrowed storage.
    int miScoreTextValue = 0;
    float mfHoldTimer = KF_HOLD_TIME;
    bool mbWasReported = false;
    int miAppearTimeline = -1;
    int miLeaveUpTimeline = -1;
    int miLeaveDownTimeline = -1;
    int miFadeTimeline = -1;
};

class FeatureScoreStack : public HUDComponent {
public:
    FeatureScoreStack() { maFeatureScores.reserve(FeatureScore::KI_PANELS); }
    // Frees the panels still listed.
    ~FeatureScoreStack() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Empties the list (the panels are freed).
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Every panel's shown points go to the player; the panels are freed.
    void UnloadStage() override;
    // Unpaused; the panels freed without banking.
    void Reset() override;
    // The fade, then every panel's frame, oldest first; a panel whose exit has finished banks its
    // points and is freed.
    void Update() override;
    // From the first panel's top-left to the last panel's bottom-right; zero without panels.
    Vector4 getCollisionBox() const override;

    // A new panel for the feature, placed below those listed.
    void AddFeature(EBonusScoreType type, ImageDictionary::EImage image, float iconScale, bool appearAtOnce);
    // The oldest panel of the type counts the points up; nothing without one.
    void PulseFeatureScore(EBonusScoreType type, int points);
    bool DoesFeatureScoreExist(EBonusScoreType type) const;
    // The newest panel of the type banks its shown points and is freed; nothing without one.
    void CancelFeatureScore(EBonusScoreType type);

    const vystl::vector<FeatureScore*>& getFeatureScores() const { return maFeatureScores; }

private:
    // Out of the tree, freed and erased; the next panel then stands at the index.
    void Free(size_t index);
    void FreeAll();
    static void Bank(const FeatureScore& panel);

    vystl::vector<FeatureScore*> maFeatureScores;
};

} // namespace ZarvoLib
