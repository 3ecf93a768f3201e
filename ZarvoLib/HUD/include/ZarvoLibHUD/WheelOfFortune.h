#pragma once
// The wheel of fortune of the timed mode, registered with the overlay as "wheel_of_fortune": a disc
// of 12 slices, each a feature of the current stage's wheel list, under a pointer at its top.
// One run: Play pauses the simulation (reason 10), turns the disc to a random multiple of 30
// degrees and flies the wheel in from the last pizza van (1.2 s); the start message is asked for at
// 0.8 s; from 4.2 s the player may turn the disc (a finger dragged around its centre, coasting after
// release) and spin it (Click, on a swipe or the pad's A button); the spin slows along a speed curve
// to a stop 0.9 T later, T random in [6, 8) s; the pegs between the slices catch and release the
// pointer on the way, and each change of the slice under the pointer beeps; the slice under the
// pointer at the stop is chosen (HasJustFinished for one update), shown enlarged for 2.5 s, and the
// wheel fades out by 3.25 s. A run cut short (Cancel, Reset) leaves nothing of its spin to the next.
//
// Angles in degrees, the wheel's in [0, 360) growing clockwise as seen; the 2D toolkit's rotations
// turn counter-clockwise, so the disc is given -angle. Times in game seconds (the frame clock's
// game timestep, which runs while the simulation is paused). Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/SwipeHelper.h"
#include "ZarvoLibHUD/WheelOfFortunePizza.h"
#include "ZarvoLibHUD/WheelOfFortunePointerData.h"

namespace ZarvoLib {

class MixerInstance;

class WheelOfFortune : public HUDComponent {
public:
    static constexpr int KI_NUM_SEGMENTS = WheelOfFortunePizza::KI_NUM_SEGMENTS;
    static constexpr float KF_SEGMENT_ANGLE = 30.0f;
    // Seconds after Play: the start message, then input.
    static constexpr float KF_MESSAGE_TIME = 0.8f;
    static constexpr float KF_CAN_CLICK_TIME = 4.2f;
    // Seconds the result stands before the run ends.
    static constexpr float KF_RESULT_TIME = 3.25f;
    // The spin speed (degrees per second) of a click with the disc at rest: the float just above 250.
    static constexpr float KF_CLICK_SPEED = 250.00002f;
    // Substeps of the spin per frame, each with its own catch test.
    static constexpr int KI_SPIN_SUBSTEPS = 15;
    // The pointer's rotation at rest (it hangs down from its pivot).
    static constexpr float KF_POINTER_REST = 180.0f;
    // Sound slots.
    enum ESound {
        E_SOUND_BEEP1 = 0,
        E_SOUND_BEEP2 = 1,
        E_SOUND_ACTIVATE = 2,
        E_SOUND_CLICK = 3,
        E_SOUND_CHOSEN = 4
    };
    static constexpr int KI_NUM_SOUNDS = 5;

    // Idle, with its timelines, so a wheel that no HUD frame was given still runs its course.
    WheelOfFortune();
    ~WheelOfFortune() override;

    int getDepthFromParent() const override { return 2; }
    // Clears the run (no input, no spin, the swipe idle, every sound slot empty), places the wheel
    // at its centre by the screen's shape and builds its timelines.
    void Construct(CGt2dFrame* parent) override;
    // Clears every timeline.
    void Destruct() override;
    void DestroySounds() override;
    // The disc with 12 empty slices, the centre cap, the veil, the pointer and its shadow, the prompt.
    void LoadContent() override;
    void UnloadContent() override;
    // The fade reset; no voice-over pending.
    void LoadStage() override;
    // The slices' features forgotten; no voice-over pending.
    void UnloadStage() override;
    // Showable while a run plays.
    bool getShowable() const override { return getIsPlaying(); }
    // The slices take the current stage's wheel features; which wheel is asked for is not used.
    void SetWheel(int wheel);
    // Starts a run; see the header comment.
    void Play();
    // One frame of the run; see the header comment. Paused, only the disc's own update runs (its
    // voice-over and slices), and that only while the wheel is in the tree.
    void Update() override;
    // The veil under the wheel, then the disc, the cap, the pointer's shadow, the pointer and the
    // prompt on the wheel.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The wheel's frame is the console's size, its inner size twice that.
    void MeasureSizes() override;
    // The wheel and its disc are driven by Update, not by the scene's pass.
    bool UpdateAnimation(float /*elapsedSeconds*/) override { return false; }
    // The paused flag, and the five sounds paused or resumed with it.
    void Pause() override;
    void Resume() override;
    bool getIsPlaying() const { return mfTime >= 0.0f; }
    bool getCanClick() const { return !mbClicked && mbCanClick; }
    bool HasSwiped() const { return mSwipeHelper.mbSwiped; }
    // Starts the spin-down at 1.5 times the swipe's speed (or the click speed); once a run.
    void Click();
    bool HasJustFinished() const { return mbJustFinished; }
    // The chosen slice's feature; empty before a slice is chosen. Valid until the wheel is set
    // again.
    const vystl::wstring& getChosenFeatureName() const;
    // The simulation runs again.
    void WheelOfFortuneFinish();
    // Ends the run at once: the simulation runs again, the wheel hides.
    void Cancel();
    // The run cleared, its spin included: no input, no spin, no sounds, the simulation runs again,
    // hidden, not playing. The angle, the slices and the swipe's state stay.
    void Reset() override;

    // The slice under the pointer at angle a: the slice whose sector [30k, 30k + 30) holds
    // (360 - a) mod 360.
    static int HighlightIndex(float angle);
    // The angle past the nearest border between slices, in [-15, 15).
    static float PegAngle(float angle);
    // The generator that draws the start angle starts again from seed.
    void SeedStartAngle(uint32_t seed) { mRandom = System::Random::FromSeed(seed); }
    float getAngle() const { return mfAngle; }
    void setAngle(float angle) { mfAngle = angle; }
    int getHighlightedSegment() const { return mPizza.miHighlightedSegment; }
    int getChosenSegment() const { return mPizza.miChosenSegment; }
    // The spin-down's speed now (degrees per second); 0 while none runs.
    float getSpinSpeed();
    float getPointerRotation() const { return mPointerImage.getRotation(); }
    WheelOfFortunePointerData::ECatchState getCatchState() const { return meCatchState; }
    const WheelOfFortunePointerData& getPointerData() const { return mPointerData; }
    const SwipeHelper& getSwipeHelper() const { return mSwipeHelper; }
    const WheelOfFortunePizza& getPizza() const { return mPizza; }
    const MixerInstance* getSound(int slot) const { return maSounds[slot]; }
    Microsoft::Xna::Framework::Vector2 getCentre() const { return mCentre; }

private:
    void InitializeAnimation();
    void SetClicked(bool forward, float speed);
    // One substep of the frame's turn.
    void UpdateSpin(int substeps);
    // The pegs on the pointer, and the slice under it.
    void UpdatePointerAngle(float dt);
    void UpdateSelectPrompt();
    void SetPointerRotation(float degrees);

    Microsoft::Xna::Framework::Vector2 mCentre{640.0f, 430.0f};
    Microsoft::Xna::Framework::Vector2 mPointerHandle{0.5f, 0.8125f};
    Microsoft::Xna::Framework::Vector2 mPointerOffset{0.0f, -60.0f};
    Microsoft::Xna::Framework::Vector2 mPointerShadowOffset{4.0f, 4.0f};
    Microsoft::Xna::Framework::Graphics::Color mPointerShadowColour{0, 0, 0, 192};
    float mfPointerScale = 0.4f;
    CGt2dObjectText mSelectPrompt;
    CGt2dObjectImage mPointerImage;
    CGt2dObjectImage mPointerShadowImage;
    CGt2dObjectImage mCentreImage;
    // The translucent black veil over the HUD below the wheel: a frame drawn in its background colour.
    CGt2dFrame mOverlayImage;
    WheelOfFortunePizza mPizza;
    WheelOfFortunePointerData mPointerData;
    WheelOfFortunePointerData::ECatchState meCatchState = WheelOfFortunePointerData::E_CATCH_FORWARD;
    SwipeHelper mSwipeHelper;
    Animator mAnimator;
    MixerInstance* maSounds[KI_NUM_SOUNDS] = {};
    int miNextBeepSound = 0;
    float mfTime = -1.0f;
    bool mbClicked = false;
    bool mbJustFinished = false;
    bool mbCanClick = false;
    bool mbSpinForward = true;
    float mfPointerSwingTime = 0.0f;
    float mfPointerSwingAmplitude = 0.0f;
    float mfAngle = 0.0f;
    float mfPreviousPegAngle = 0.0f;
    System::Random mRandom;
    // The stage's wheel list the slices were filled from, slice i the i-th name.
    vystl::vector<vystl::wstring> maFeatures;
    int miFlyInTimeline = -1;
    int miEventTimeline = -1;
    int miSpinTimeline = -1;
    int miResultTimeline = -1;
    int miPromptInTimeline = -1;
    int miPromptOutTimeline = -1;
    int miBeepVolumeTimeline = -1;
};

} // namespace ZarvoLib
