#pragma once
// The body of the reward screen after a finished level: the run's score, the sign of the
// intersection just played, a heading and the total-stars counter on the layers of the screen's
// layout; then two phases. The star phase runs when a star award was newly won: the counter counts
// the new stars up while the newly won stars pop into their slots, each with a card describing
// it. The reward phase shows the run's rewards one at a time (a new vehicle, a new
// paint job, the stars needed for the next vehicle when neither was unlocked, newly unlocked bonus
// events), each with its sound and voice-over line; the owner's tap sends one out and brings the
// next in. The last reward ends the sequence once it has come to rest.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibRewards/Reward.h"
#include "ZarvoLibRewards/RewardStars.h"
#include "ZarvoLibRewards/TotalStarAmount.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class AnimationSetInstance;
class MixerInstance;

class Rewards : public CGt2dFrame {
public:
    enum EState : int {
        E_STATE_NOT_STARTED = 0,
        E_STATE_STARS = 1,
        E_STATE_REWARDS = 2,
        E_STATE_FINISHED = 3,
    };
    static constexpr const char16_t* K_BLOCK_BACKING_LAYER = u"UI\\ios_style\\AWARDS_BLOCK_BACKING.png";
    static constexpr const char16_t* K_POST_LAYER = u"UI\\ios_style\\POST.png";
    static constexpr const char16_t* K_STAR_COLLECTION_LAYER = u"UI\\ios_style\\STAR_COLLECTION.png";
    static constexpr const char16_t* K_TEXTURE_PASS_LAYER = u"UI\\ios_style\\texturepass.png";
    static constexpr float KF_STAR_INTERVAL = 0.4f;
    static constexpr float KF_START_DELAY_PER_STAR = 1.4f;
    static constexpr float KF_END_DELAY = 0.5f;
    static constexpr int KI_REWARD_VO_PRIORITY = 1;
    // The queue's default priority.
    static constexpr int KI_STAR_VO_PRIORITY = 8;

    Rewards() = default;
    ~Rewards() override;

    // Builds every element and the reward list from the level just finished; the layout is the
    // reward screen's current one (may be null: nothing then follows a layer).
    void Construct(AnimationSetInstance* layout);
    using CGt2dFrame::Construct;
    void Play();
    // Once a frame, after the layout's own update.
    void Update();
    // The player's tap.
    void GoToNextReward();
    // True while the sequence waits for a tap.
    bool IsIdle() const;
    bool getIsFinished() const { return miState == E_STATE_FINISHED; }
    void Destruct();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    int miState = E_STATE_NOT_STARTED;
    int miNewStars = 0;
    int miCurrentReward = 0;
    vystl::vector<Reward*> maRewards;
    TotalStarAmount mTotalStarAmount;
    RewardStars mRewardStars;
    bool mbStarVoiceOverQueued = false;

    Button mHeading;
    CGt2dObjectImage mIntersectionSign;
    CGt2dObjectText mScoreText;
    MixerInstance* mpRewardSound = nullptr;

private:
    void SetupRewards();
    // The reward phase's start: the first display comes in, or the sequence ends without one.
    void StartRewardPhase();
    void PlayRewardAudio(Reward* reward);
    void UpdateVoiceOver();
    void UpdateOffsets();
    // Makes frame follow the named layer of the layout; false when the layout lacks it.
    bool Follow(CGt2dFrame* frame, const char16_t* layer);

    AnimationSetInstance* mpLayout = nullptr;
    bool mbHeadingFollows = false;
    bool mbSignFollows = false;
    bool mbScoreFollows = false;
    bool mbRewardsFollow = false;
};

} // namespace ZarvoLib
