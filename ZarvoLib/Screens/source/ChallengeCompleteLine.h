#pragma once
// One result line of the challenge results screen: the player's trophy slot, a box with "you VS
// the rival" and both scores (or, on a static line, the event's junction sign in place of the
// rival's score), and the rival's trophy slot. The trophy goes with the winning streak. Once the
// screen has slid the line in and calls SlidInCompete, the line plays its trophy animation (a slide
// from one slot to the other, a fade-in with a pulse, or a pulse; each 1.5 s of game time) and then
// reports IsFinished. Before SlidInCompete nothing moves, however many updates pass.
//
// The line plays its result sound (the cheer or the alert the screen picks) once, when its trophy
// animation starts, and stops it in UnloadContent or the destructor. Positions are layout pixels
// relative to the line; times are seconds of game time (View::GetGameTimestep). Held by value by
// the screen and constructed again for each result. Main thread only.

#include "VySTL/string.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ChallengeOutcome.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class MixerInstance;

class ChallengeCompleteLine : public CGt2dFrame {
public:
    using EAnimType = ChallengeOutcome::EAnimType;
    using EScoreType = ChallengeOutcome::EScoreType;

    static constexpr const char16_t* K_NO_TROPHY = u"UI\\ios_style\\FERROBY_CHALLENGES_NOTROPHY";
    static constexpr const char16_t* K_TROPHY = u"UI\\ios_style\\FERROBY_CHALLENGES_TROPHY";
    static constexpr const char16_t* K_BOX = u"UI\\ios_style\\FERROBY_RECOMMENDS_BOX";
    static constexpr const char16_t* K_COLOUR_BOX = u"UI\\ios_style\\FERROBY_CHALLENGES_BOX_COLOUR2";
    // Every trophy animation lasts this long.
    static constexpr float KF_ANIMATION_TIME = 1.5f;
    static constexpr float KF_RIVAL_NAME_X = 336.48f;
    static constexpr float KF_RIVAL_NAME_WIDTH = 340.0f;

    // The four timelines are made here, empty; Construct gives them their keys.
    ChallengeCompleteLine();
    ~ChallengeCompleteLine() override;
    ChallengeCompleteLine(const ChallengeCompleteLine&) = delete;
    ChallengeCompleteLine& operator=(const ChallengeCompleteLine&) = delete;

    // Builds the line for one result. Negative scores (a forfeit or a cheat) show as 0; event id 0
    // is none (friends' green, no junction sign). The headline id, the previous streaks and the
    // score types are kept, not shown.
    void Construct(int yourScore, int theirScore, int yourStreak, int theirStreak, int yourPreviousStreak,
                   int theirPreviousStreak, const vystl::wstring& rivalName, StringId::EStringId headline,
                   EScoreType yourScoreType, EScoreType theirScoreType, EAnimType animation,
                   AudioDictionary::EAudio sound, int eventId);
    using CGt2dFrame::Construct;
    // Prepares an animation: the timelines rewound, the trophies as the animation starts them.
    void SetTrophyAnimation(EAnimType animation);
    // The line is in place: the trophy animation runs from the next Update.
    void SlidInCompete();
    // Once a frame.
    void Update();
    bool IsFinished() const { return mbFinished; }
    // Stops and releases the line's sound.
    void UnloadContent();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getTrophyLeft() const { return mTrophyLeft; }
    const CGt2dObjectImage& getTrophyRight() const { return mTrophyRight; }
    const CGt2dObjectImage& getNoTrophyRight() const { return mNoTrophyRight; }
    const CGt2dObjectImage& getColourBox() const { return mColourBox; }
    const CGt2dObjectImage& getJunctionSign() const { return mJunctionSign; }
    const CGt2dObjectText& getVsText() const { return mVsText; }
    const CGt2dObjectText& getRivalNameText() const { return mRivalNameText; }
    const CGt2dObjectText& getYourScoreText() const { return mYourScoreText; }
    const CGt2dObjectText& getTheirScoreText() const { return mTheirScoreText; }
    const CGt2dFrame* getAnimatedTrophy() const { return mpAnimatedTrophy; }
    bool getIsAnimating() const { return mbAnimating; }
    AudioDictionary::EAudio getSound() const { return meSound; }
    StringId::EStringId getHeadline() const { return meHeadline; }

private:
    void BuildText(CGt2dObjectText& text, const vystl::wstring& literal, float height);

    CGt2dObjectImage mNoTrophyLeft;
    CGt2dObjectImage mNoTrophyRight;
    CGt2dObjectImage mTrophyLeft;
    CGt2dObjectImage mTrophyRight;
    int miFadeTimeline = -1;
    int miPulseTimeline = -1;
    int miSlideRightTimeline = -1;
    int miSlideLeftTimeline = -1;
    Animator mAnimator;
    // Not owned: one of the trophies, or null.
    CGt2dFrame* mpAnimatedTrophy = nullptr;
    CGt2dObjectImage mColourBox;
    CGt2dObjectImage mBox;
    CGt2dObjectText mYouText;
    CGt2dObjectText mVsText;
    CGt2dObjectText mRivalNameText;
    CGt2dObjectText mYourScoreText;
    CGt2dObjectText mTheirScoreText;
    CGt2dObjectImage mJunctionSign;
    ButtonSheen mSheen;
    bool mbAnimating = false;
    bool mbFinished = false;
    MixerInstance* mpSound = nullptr;
    AudioDictionary::EAudio meSound = AudioDictionary::E_AUDIO_NONE;
    StringId::EStringId meHeadline = StringId::EMPTY_STRING;
    int miYourScore = 0;
    int miYourStreak = 0;
    int miTheirScore = 0;
    int miTheirStreak = 0;
    int miPreviousTheirStreak = 0;
    int miPreviousYourStreak = 0;
    vystl::wstring mRivalName;
    EScoreType meYourScoreType = ChallengeOutcome::E_SCORE_OLD;
    EScoreType meTheirScoreType = ChallengeOutcome::E_SCORE_OLD;
};

} // namespace ZarvoLib
