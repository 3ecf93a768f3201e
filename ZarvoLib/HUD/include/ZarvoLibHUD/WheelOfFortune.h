#pragma once
// The wheel of fortune of the timed mode, registered with the overlay as "wheel_of_fortune": it
// picks the next feature from the current stage's 12 wheel features. In this form it runs the
// wheel's course without drawing it: Play pauses the simulation (reason 10) and turns the disc to
// a random multiple of 30 degrees; the start message is asked for 0.8 s later; from 4.2 s the
// player may turn the disc (a finger dragged around the wheel's centre, coasting after release)
// and spin it (Click, on a swipe or the pad's A button); the spin slows along a speed curve over
// 0.9 T with T random in [6, 8) s; the slice under the pointer when it stops is chosen
// (HasJustFinished for one update); the result stands 3.25 s, then the run is over. The pegs that
// catch the pointer, the disc, the pointer, the prompt and the sounds are not built.
//
// Angles in degrees in [0, 360), growing clockwise as seen; times in game seconds
// (View::GetGameTimestep, which runs while the simulation is paused). Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/SwipeHelper.h"

namespace ZarvoLib {

class WheelOfFortune : public HUDComponent {
public:
    static constexpr int KI_NUM_SEGMENTS = 12;
    static constexpr float KF_SEGMENT_ANGLE = 30.0f;
    // Seconds after Play: the start message, then input.
    static constexpr float KF_MESSAGE_TIME = 0.8f;
    static constexpr float KF_CAN_CLICK_TIME = 4.2f;
    // Seconds the result stands before the run ends.
    static constexpr float KF_RESULT_TIME = 3.25f;
    // The spin speed (degrees per second) of a click with the disc at rest: the float just above 250.
    static constexpr float KF_CLICK_SPEED = 250.00002f;

    int getDepthFromParent() const override { return 2; }
    // Clears the run (as Reset) and sets the centre by the screen's shape.
    void Construct(CGt2dFrame* parent) override;
    // Showable while a run plays.
    bool getShowable() const override { return getIsPlaying(); }
    // The slices take the current stage's wheel features; which wheel is asked for is not used.
    void SetWheel(int wheel);
    // Starts a run; see the header comment.
    void Play();
    // One frame of the run while not paused.
    void Update() override;
    bool getIsPlaying() const { return mfTime >= 0.0f; }
    bool getCanClick() const { return !mbClicked && mbCanClick; }
    bool HasSwiped() const { return mSwipeHelper.mbSwiped; }
    // Starts the spin-down at 1.5 times the swipe's speed (or the click speed); once a run.
    void Click();
    bool HasJustFinished() const { return mbJustFinished; }
    // The chosen slice's feature; empty before a slice is chosen.
    vystl::wstring getChosenFeatureName() const;
    // The simulation runs again.
    void WheelOfFortuneFinish();
    // Ends the run at once: the simulation runs again, the wheel hides.
    void Cancel();
    // The run cleared: no input, no spin, the simulation runs again, hidden, not playing. The
    // angle, the slices and the swipe's state stay.
    void Reset() override;

    // The slice under the pointer at angle a: the slice whose sector [30k, 30k + 30) holds
    // (360 - a) mod 360.
    static int HighlightIndex(float angle);
    float getAngle() const { return mfAngle; }
    void setAngle(float angle) { mfAngle = angle; }
    int getHighlightedSegment() const { return miHighlightedSegment; }
    int getChosenSegment() const { return miChosenSegment; }
    const SwipeHelper& getSwipeHelper() const { return mSwipeHelper; }
    Microsoft::Xna::Framework::Vector2 getCentre() const { return mCentre; }

private:
    void SetClicked(bool forward, float speed);
    // The spin-down's speed at its time; 0 once it has ended.
    float SpinSpeed() const;
    void UpdateSpin(float dt);

    Microsoft::Xna::Framework::Vector2 mCentre{640.0f, 430.0f};
    SwipeHelper mSwipeHelper;
    System::Random mRandom;
    vystl::vector<vystl::wstring> maFeatures;
    float mfTime = -1.0f;
    bool mbClicked = false;
    bool mbJustFinished = false;
    bool mbCanClick = false;
    bool mbSpinForward = true;
    float mfAngle = 0.0f;
    int miHighlightedSegment = -1;
    int miChosenSegment = -1;
    // The spin-down: its period T (it ends at 0.9 T), its speed v (the curve starts at 1.5 v) and
    // its time; -1 while none runs.
    float mfSpinPeriod = 0.0f;
    float mfSpinSpeed = 0.0f;
    float mfSpinTime = -1.0f;
    // Seconds the result has stood; -1 before a slice is chosen.
    float mfResultTime = -1.0f;
};

} // namespace ZarvoLib
