#pragma once
// The first screen after a level that ended normally. It plays the awards layout, labels it with
// the event mode's name in the mode's colour, runs the reward sequence and offers a continue
// button, shown exactly while the sequence waits for a tap and always once it is finished. A press
// of the pad's A button or a touch on the shown button moves the sequence on, and once it is
// finished leaves for the high scores (or the challenge results after a challenge). It posts the
// star total to the leaderboard on entry and ends the leaderboard session on leaving.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibRewards/Rewards.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class RewardScreen : public BaseScreen {
public:
    enum EPhase : int { E_PHASE_INTRO = 0, E_PHASE_REWARDS = 1, E_PHASE_CONTINUE = 2, E_PHASE_LEAVING = 3 };
    static constexpr int KI_BASE_LAYER = 15;
    static constexpr const char16_t* K_TINT_LAYER = u"UI\\ios_style\\AWARDS_TINT.png";

    RewardScreen();
    ~RewardScreen() override;

    void Construct() override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;
    using CGt2dFrame::UpdateAnimation;
    // The layout, the sequence, the title's place and the tint, once a frame.
    void UpdateAnimation();
    AnimationSetInstance* getCurrentAnimset() const { return mpAnimationSet; }

    int getPhase() const { return miPhase; }
    Rewards& getRewards() { return mRewards; }
    Button& getContinueButton() { return mContinueButton; }
    const CGt2dObjectText& getModeTitle() const { return mModeTitle; }

private:
    int miPhase = E_PHASE_INTRO;
    Rewards mRewards;
    CGt2dObjectText mModeTitle;
    Button mContinueButton;
    bool mbTitleFollows = false;
};

} // namespace ZarvoLib
