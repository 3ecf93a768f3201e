#pragma once
// The star phase of the rewards after a level: a row of five star slots, one per star award of
// the level, on the award block of the reward screen's layout. Stars held from earlier attempts
// simply show; each star won in this attempt pops into its slot with a sound, and for each of them
// a card describing the award slides in from the left, pops a star of its own and fades away, one
// card after another (the n-th card from 1.2 n s, its slot star from 1.2 n + 0.5 s).

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibProgression/EStarAwardType.h"
#include "ZarvoLibProgression/StarAwardParam.h"

namespace ZarvoLib {

class AnimationSetInstance;
class MixerInstance;

// The card of one newly won award: its text on a backing of the game mode's colour, with a star
// that pops once the card has slid in; then the card fades out and stays in the tree, transparent.
class RewardStarDescription : public CGt2dFrame {
public:
    enum EState : int {
        E_STATE_BUILT = 0,
        E_STATE_SLIDING_IN = 1,
        E_STATE_POPPING = 2,
        E_STATE_FADING_OUT = 3,
    };
    static constexpr float KF_BASE_X = 184.0f;
    static constexpr float KF_BASE_Y = 500.0f;
    static constexpr float KF_SLIDE_FROM = -1500.0f;
    static constexpr float KF_TEXT_HEIGHT = 36.0f;
    // Text measured wider than this at the measuring height sits higher on the card.
    static constexpr float KF_WIDE_TEXT = 500.0f;
    static constexpr float KF_MEASURE_HEIGHT = 40.0f;
    static constexpr float KF_BOX_WIDTH = 520.0f;

    RewardStarDescription() = default;
    ~RewardStarDescription() override = default;

    // The card for text, its slide starting delay seconds after Play.
    void Construct(const vystl::wstring& text, float delay);
    using CGt2dFrame::Construct;
    // Starts the slide.
    void Play();
    // The per-frame step with the game's time step.
    void Update();
    // Frees the text and every timeline.
    void Destruct();
    bool IsFadeFinished() const { return mAnimator.IsFinished(miFadeTimeline); }
    float getSlideOffset() { return mAnimator.GetFloat(miSlideTimeline); }
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int miState = E_STATE_BUILT;
    CGt2dObjectText mText;
    CGt2dObjectImage mBacking;
    CGt2dObjectImage mStar;
    float mfBaseX = KF_BASE_X;
    float mfBaseY = KF_BASE_Y;

private:
    Animator mAnimator;
    int miSlideTimeline = -1;
    int miFadeTimeline = -1;
    int miPopTimeline = -1;
};

class RewardStars : public CGt2dFrame {
public:
    static constexpr int KI_NUM_STARS = 5;
    static constexpr const char16_t* K_BLOCK_BACKING_LAYER = u"UI\\ios_style\\AWARDS_BLOCK_BACKING.png";
    static constexpr const char16_t* K_STAR_IMAGE = u"UI\\ios_style\\STAR";
    static constexpr const char16_t* K_BLACK_STAR_IMAGE = u"UI\\ios_style\\AWARDS_BLACK_STAR";
    static constexpr int KI_STAR_SOUND = AudioDictionary::E_REWARDS_STAR_HIGHLIGHT;
    // The slots' place on the block backing layer: the first at (125, 31), each next 51 further.
    static constexpr float KF_FIRST_SLOT_X = 125.0f;
    static constexpr float KF_SLOT_SPACING = 51.0f;
    static constexpr float KF_SLOT_Y = 31.0f;
    static constexpr float KF_STAR_REST_SCALE = 0.55f;
    // Each new star delays the next card by this, and the next slot star by as much again plus
    // the star's own delay.
    static constexpr float KF_CARD_STEP = 0.5f;
    static constexpr float KF_STAR_STEP = 0.7f;

    // One slot: a black star, with the gold star over it when the award is held. A star won now
    // grows from nothing past its rest size and settles, with a sound at its largest.
    class RewardStar : public CGt2dFrame {
    public:
        // layout may be null: the star then keeps its place.
        RewardStar(float delay, bool held, bool isNew, int index, AnimationSetInstance* layout);
        ~RewardStar() override;
        RewardStar(const RewardStar&) = delete;
        RewardStar& operator=(const RewardStar&) = delete;

        void Play();
        void Update();
        // Cuts the pop short: the star rests at its rest size and plays no sound.
        void SetToIdle();
        // The pop has run to its end, was cut short, or there is none.
        bool IsPopFinished() const;
        void OnAddToTree() override;
        void OnRemoveFromTree() override;

        bool mbAnimating = false;
        bool mbHasAward = false;
        int miIndex = 0;
        CGt2dObjectImage mStar;
        CGt2dObjectImage mBlackStar;
        MixerInstance* mpSound = nullptr;

    private:
        Animator mAnimator;
        int miTimeline = -1;
        AnimationSetInstance* mpLayout = nullptr;
    };

    RewardStars() = default;
    ~RewardStars() override;
    RewardStars(const RewardStars&) = delete;
    RewardStars& operator=(const RewardStars&) = delete;

    // Builds the slots and cards from the current level; the layout is the reward screen's current
    // one (may be null).
    void Construct(AnimationSetInstance* layout);
    using CGt2dFrame::Construct;
    void Play();
    void Update();
    void SetToIdle();
    void Destruct();
    // Every slot's pop is over and every card has faded out.
    bool IsFinished() const;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    static vystl::wstring FormatStarDescriptionString(StringId::EStringId text,
                                                      EStarAwardType::EStarAwardType type,
                                                      vystl::vector<StarAwardParam> params);

    // Null for a slot the level has no award for.
    RewardStar* maStars[KI_NUM_STARS] = {};
    vystl::vector<RewardStarDescription*> maDescriptions;
    int miNumNewStars = 0;
};

} // namespace ZarvoLib
