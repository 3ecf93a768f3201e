#pragma once
// The stage clock of the timed mode, registered with the overlay as "timer": a yellow read-out of
// the whole seconds left (plus one, three digits) in the top-left corner. The clock owns the time
// left: it counts it down by the simulation timestep in its per-frame animation, so it runs only
// while it is in the 2D tree and the simulation runs. Time bonuses fly in from a point as a "+"
// text and are added when they land; the read-out ticks each second, speaks at 90, 60, 30 and 0,
// starts the ten-second feature countdown at 10, and flashes red with a drumroll in the last ten
// seconds. In the timed mode it also moves the level music through four stages as time runs out.
//
// Before the first LoadStage the time left is the largest float: time is never up. Once time is up
// it stays up for the stage: no further second, bonus, colour or drumroll step runs, and a bonus
// still flying is never added. Main thread only.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class MixerInstance;

class TimerHUD : public HUDComponent {
public:
    // The time left after Construct: all the time there is.
    static constexpr float KF_ALL_THE_TIME = 3.402823466e38f;
    // Below this many seconds left the read-out flashes and the drumroll plays.
    static constexpr float KF_LAST_SECONDS = 10.0f;
    // The music stage in force before the first update picks one.
    static constexpr int KI_NO_MUSIC_STAGE = 4;

    TimerHUD() = default;
    ~TimerHUD() override;

    // Colours, time left (all the time there is), no music stage, no drumroll, nothing pending;
    // the five timelines.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // The timelines and the texts' laid-out lines.
    void Destruct() override;
    // Builds the read-out: image, time text, unit text, the hidden bonus text, the container.
    void LoadContent() override;
    // No drumroll; every sound freed.
    void UnloadContent() override;
    // The fade reset, then the time left becomes the current stage's time limit.
    void LoadStage() override;
    int getDepthFromParent() const override { return 1; }
    void Pause() override;
    void Resume() override;
    // Unpaused; the bonus stopped and hidden (nothing pending); no music stage; no drumroll. The
    // time left is not touched.
    void Reset() override;
    // The box of the read-out's children: the container.
    Vector4 getCollisionBox() const override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The clock's frame (see the header); always false.
    bool UpdateAnimation(float elapsedSeconds) override;

    // Starts a bonus of the seconds flying in from the point (layout pixels, kept inside the
    // screen by 40 pixels). A bonus started while another is flying adds to it: the text shows,
    // and the landing adds, the amounts of both.
    void AddTime(float seconds, Vector2 from);
    // At least the seconds are left.
    bool HasEnoughTimeRemaining(float seconds) const { return mfTimeRemaining >= seconds; }
    bool TimeUp() const { return mfTimeRemaining <= 0.0f; }

    float getTimeRemaining() const { return mfTimeRemaining; }
    void setTimeRemaining(float seconds) { mfTimeRemaining = seconds; }
    float getPendingBonus() const { return mfPendingBonus; }
    int getMusicStage() const { return miMusicStage; }
    int getDrumrollState() const { return miDrumrollState; }
    const CGt2dObjectText& getTimeText() const { return mTimeText; }
    const CGt2dObjectText& getUnitText() const { return mUnitText; }
    const CGt2dObjectText& getBonusText() const { return mBonusText; }
    const CGt2dFrame& getContainer() const { return mContainer; }
    // The sounds held now (null when none): the tick, the voices at 90, 60, 30 and 0 s, the
    // drumroll's intro and loop.
    const MixerInstance* getTick() const { return mpTick; }
    const MixerInstance* getVoice90() const { return mpVoice90; }
    const MixerInstance* getVoice60() const { return mpVoice60; }
    const MixerInstance* getVoice30() const { return mpVoice30; }
    const MixerInstance* getVoice0() const { return mpVoice0; }
    const MixerInstance* getDrumrollIntro() const { return mpDrumrollIntro; }
    const MixerInstance* getDrumrollLoop() const { return mpDrumrollLoop; }

protected:
    // The bonus move timeline from the clamped start point to the time text plus the target
    // offset, played.
    void SetAndPlayMoveAnimation(Vector2 from);
    // A landing bonus is added; the bonus text follows its timelines while they play.
    void UpdateTimeAddition();
    void UpdateDrumroll();
    void UpdateColourPulse();
    // What the read-out going down to shown plays or starts.
    void OnSecondShown(int shown);
    // The level music stage for the time left, in the timed mode only.
    void UpdateMusic();
    // Every sound freed and its handle cleared.
    void DestroySounds() override;

    Color mTextColour;
    Color mOutlineColour;
    Vector2 mTargetOffset;
    CGt2dObjectImage mTimerImage;
    CGt2dObjectText mTimeText;
    CGt2dObjectText mUnitText;
    CGt2dObjectText mBonusText;
    CGt2dFrame mContainer;
    float mfTimeRemaining = KF_ALL_THE_TIME;
    float mfPendingBonus = 0.0f;
    Animator mAnimator;
    MixerInstance* mpTick = nullptr;
    MixerInstance* mpVoice90 = nullptr;
    MixerInstance* mpVoice60 = nullptr;
    MixerInstance* mpVoice30 = nullptr;
    MixerInstance* mpVoice0 = nullptr;
    int miDrumrollState = 0;
    MixerInstance* mpDrumrollIntro = nullptr;
    MixerInstance* mpDrumrollLoop = nullptr;
    int miMusicStage = KI_NO_MUSIC_STAGE;
    int miBonusAlphaTimeline = -1;
    int miBonusScaleTimeline = -1;
    int miBounceTimeline = -1;
    int miDrumrollVolumeTimeline = -1;
    int miBonusMoveTimeline = -1;
};

} // namespace ZarvoLib
