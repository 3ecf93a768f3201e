/*
 * Runs a bonus wheel that the player drags, swipes or clicks to spin, ending on one slice that
 * names a feature. Play pauses the simulation and starts the timelines; Update then carries the
 * wheel through fly-in, player control, timed spin and fade. SwipeHelper turns touch or stick
 * input into an angle and a speed for UpdateSpin to add to mfAngle, from which the disc's
 * rotation, the pointer's deflection and the highlighted slice are derived. SetWheel needs the
 * slices that LoadContent makes, and WheelOfFortuneFinish, Cancel or Reset lets the simulation run
 * again.
 */
#include "ZarvoLibHUD/WheelOfFortune.h"

#include <cmath>

#include "LayoutPoint.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The name of no chosen feature, made as the program starts: a static first used in play would
// register its destructor then, and the exit list's growth is a heap call.
const vystl::wstring gWheelOfFortuneNoFeature;

constexpr auto K_PAD = Microsoft::Xna::Framework::PlayerIndex::One;
constexpr float KF_WHEEL_PI = 3.1415927f;
constexpr float KF_TWO_PI = 6.2831855f;
constexpr float KF_WHEEL_DEGREES_PER_RADIAN = 57.29578f;
const Vector2 K_WHEEL_CENTRE_HANDLE(0.5f, 0.5f);
// The wheel grows from 0.4 at the van to 1.4 at its place.
constexpr float KF_FLY_IN_BASE_SCALE = 0.4f;
constexpr float KF_VEIL_ALPHA = 0.33f;
constexpr float KF_BEEP_VOLUME = 0.5f;
const Vector2 K_PROMPT_OFFSET(40.0f, -80.0f);
constexpr float KF_PROMPT_HEIGHT = 50.0f;
// The start message's place below the screen's middle.
const Vector2 K_MESSAGE_POSITION(0.0f, 190.0f);

// The angle brought into [0, 360).
float Wrap(float angle)
{
    // Both steps are needed: -30 becomes 330 here and 725 becomes 5 below. A tiny negative angle
    // can round up to exactly 360 when the turn is added, and fmod then brings it to 0.
    while (angle < 0.0f)
        angle += 360.0f;
    return static_cast<float>(std::fmod(angle, 360.0f));
}

// The hold point in virtual-screen coordinates.
Vector2 HoldPoint()
{
    // SwipeHelper measures angles around a pivot given in these same coordinates, so the raw hold
    // point has to be converted first.
    return HUDLayout::LayoutPoint(InputManager::mTouchInputState.GetHoldPoint());
}

Vector2 ConsoleSize()
{
    return Vector2(static_cast<float>(HostScreen::getConsoleWidth()),
                   static_cast<float>(HostScreen::getConsoleHeight()));
}

} // namespace

// Assigning a fresh object drops any tracking, leftover speed and pending swipe at once. The pivot
// is set afterwards because the assignment overwrites it too.
void SwipeHelper::Clear(Vector2 pivot)
{
    *this = SwipeHelper();
    mPivot = pivot;
}

// A two-state tracker: 0 is idle or coasting, 1 is following a finger or the stick. Angles are in
// degrees, and since screen Y grows downwards a positive angle is a clockwise drag.
void SwipeHelper::Update(float /*dt*/)
{
    const float stick = InputManager::GetPadState(K_PAD).getThumbSticks().getLeft().X;
    const bool active = InputManager::mTouchInputState.IsHolding() || stick != 0.0f;
    if (miState == 0) {
        mfTime = 0.0f;
        mfAngleDelta = 0.0f;
        // The released speed decays by a fixed factor for each call, not by elapsed time. It snaps
        // to zero once it falls inside the band, as when 0.11 becomes 0.0968, so that the coasting
        // ends.
        if (mfAngularSpeed > 0.1f || mfAngularSpeed < -0.1f) {
            mfAngularSpeed *= 0.88f;
            if (mfAngularSpeed >= -0.1f && mfAngularSpeed <= 0.1f)
                mfAngularSpeed = 0.0f;
        }
        // The first active frame only records where the drag starts. Movement is counted from the
        // next call on, and a wheel that was still coasting is stopped by the touch.
        if (active) {
            miState = 1;
            mStartPoint = HoldPoint();
            mLastPoint = mStartPoint;
            mfTotalAngle = mfAngleDelta = mfAngularSpeed = 0.0f;
        }
        return;
    }
    // The step is added before the release is tested, so the frame of the release counts towards
    // the average speed although it adds no angle.
    mfTime += FrameClock::GetGameTimestep();
    if (active) {
        // A deflected stick takes precedence over touch, and its X value is used directly as this
        // frame's turn in degrees.
        float delta = stick;
        if (stick == 0.0f) {
            const Vector2 point = HoldPoint();
            delta = static_cast<float>(
                std::atan2(static_cast<double>(point.Y - mPivot.Y), point.X - mPivot.X) -
                std::atan2(static_cast<double>(mLastPoint.Y - mPivot.Y), mLastPoint.X - mPivot.X));
            // atan2 jumps by a full turn at the negative X axis. A drag from 179 to -179 degrees
            // gives a difference of -358, which this correction turns into the 2 degrees really
            // moved.
            if (delta > KF_WHEEL_PI)
                delta -= KF_TWO_PI;
            if (delta < -KF_WHEEL_PI)
                delta += KF_TWO_PI;
            delta *= KF_WHEEL_DEGREES_PER_RADIAN;
            mLastPoint = point;
        }
        mfAngleDelta = delta;
        mfTotalAngle += delta;
        return;
    }
    // The release speed is the average over the whole drag: 90 degrees in half a second gives 180
    // degrees a second. The total and the speed must both pass their limits in the same direction
    // to count as a swipe.
    miState = 0;
    // A release in the frame tracking began has no time to divide by: no speed, no swipe.
    mfAngularSpeed = mfTime > 0.0f ? mfTotalAngle / mfTime : 0.0f;
    if ((mfTotalAngle > KF_SWIPE_MIN_ANGLE && mfAngularSpeed > KF_SWIPE_MIN_SPEED) ||
        (mfTotalAngle < -KF_SWIPE_MIN_ANGLE && mfAngularSpeed < -KF_SWIPE_MIN_SPEED))
        mbSwiped = true;
}

// The timelines are made here as well as in Construct, so the timeline members hold created
// timelines from the start.
WheelOfFortune::WheelOfFortune()
{
    InitializeAnimation();
}

WheelOfFortune::~WheelOfFortune()
{
    DestroySounds();
}

void WheelOfFortune::DestroySounds()
{
    for (MixerInstance*& sound : maSounds)
        AudioMixer::DestroyInstance(sound);
    // The disc's appear sound too: the wheel lives as long as the process, the mixer that made
    // the sound may not.
    mPizza.DestroySounds();
}

void WheelOfFortune::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    // A 4:3 screen puts the centre lower: 1024 by 768 gives 3072 on both sides and selects 480,
    // while 1280 by 720 gives 2880 against 3840 and selects 430.
    mCentre = Vector2(640.0f, height * 4.0f == width * 3.0f ? 480.0f : 430.0f);
    mPointerHandle = Vector2(0.5f, 0.8125f);
    mPointerOffset = Vector2(0.0f, -60.0f);
    mPointerShadowOffset = Vector2(4.0f, 4.0f);
    mPointerShadowColour = Color(0, 0, 0, 192);
    mfPointerScale = 0.4f;
    // The pivot must be the wheel's centre, so this has to follow the computation of mCentre.
    mSwipeHelper.Clear(mCentre);
    setPosition(mCentre);
    setHandle(K_WHEEL_CENTRE_HANDLE);
    mbClicked = mbJustFinished = mbCanClick = false;
    miNextBeepSound = 0;
    mfAngle = mfPreviousPegAngle = 0.0f;
    // A negative time means that no run is in progress; Update then keeps the wheel fully
    // transparent.
    mfTime = -1.0f;
    mbSpinForward = true;
    mfPointerSwingTime = mfPointerSwingAmplitude = 0.0f;
    DestroySounds();
    const Vector2 console = ConsoleSize();
    setOriginalSize(console);
    setInnerSize(console * 2.0f);
    meCatchState = WheelOfFortunePointerData::E_CATCH_FORWARD;
    InitializeAnimation();
}

// Rebuilds every timeline from nothing, so it can be called repeatedly. The named keys are what
// Update watches for, and their names must match the strings used there.
void WheelOfFortune::InitializeAnimation()
{
    mAnimator.ClearAllTimelines();
    miFlyInTimeline = miEventTimeline = miSpinTimeline = miResultTimeline = -1;
    miPromptInTimeline = miPromptOutTimeline = miBeepVolumeTimeline = -1;
    mAnimator.CreateTimeline(miFlyInTimeline);
    mAnimator.AddKey(miFlyInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFlyInTimeline, 1.2f, 1.0f);
    mAnimator.CreateTimeline(miEventTimeline);
    mAnimator.AddKey(miEventTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miEventTimeline, 0.3f, 0.0f);
    mAnimator.AddKey(miEventTimeline, KF_MESSAGE_TIME, 1.0f, "hud_message");
    mAnimator.AddKey(miEventTimeline, KF_CAN_CLICK_TIME, 1.0f, "can_click_start");
    // Left without keys, because SetClicked writes a new speed curve for each spin.
    mAnimator.CreateTimeline(miSpinTimeline);
    mAnimator.CreateTimeline(miResultTimeline);
    // This value is the wheel's opacity after a spin: fully visible for 2.5 seconds, then fading
    // until the key that ends the run.
    mAnimator.AddKey(miResultTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miResultTimeline, 2.5f, 1.0f);
    mAnimator.AddKey(miResultTimeline, KF_RESULT_TIME, 0.0f, "finished");
    mAnimator.CreateTimeline(miPromptInTimeline);
    mAnimator.AddKey(miPromptInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miPromptInTimeline, 0.3f, 1.0f);
    mAnimator.CreateTimeline(miPromptOutTimeline);
    mAnimator.AddKey(miPromptOutTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miPromptOutTimeline, 0.3f, 0.0f);
    mAnimator.CreateTimeline(miBeepVolumeTimeline);
    mAnimator.AddKey(miBeepVolumeTimeline, 0.0f, 0.5f);
    mAnimator.AddKey(miBeepVolumeTimeline, 0.5f, 1.0f);
}

void WheelOfFortune::Destruct()
{
    mAnimator.ClearAllTimelines();
    miFlyInTimeline = miEventTimeline = miSpinTimeline = miResultTimeline = -1;
    miPromptInTimeline = miPromptOutTimeline = miBeepVolumeTimeline = -1;
}

void WheelOfFortune::LoadContent()
{
    const Vector2 console = ConsoleSize();
    // The disc and the centre image are placed at half of this size. Construct and MeasureSizes
    // use twice the console size, which would put them elsewhere, so the plain size is set before
    // any placement.
    setInnerSize(console);

    mPizza.miHighlightedSegment = mPizza.miChosenSegment = -1;
    mPizza.mfVoiceOverDelay = 0.0f;
    // The disc's size has to be known before its LoadContent, which centres the disc image by it.
    mPizza.setOriginalSize(Vector2(WheelOfFortunePizza::KF_SIZE, WheelOfFortunePizza::KF_SIZE));
    mPizza.setInnerSize(Vector2(WheelOfFortunePizza::KF_SIZE, WheelOfFortunePizza::KF_SIZE));
    mPizza.AddSegments();
    mPizza.setPosition(getInnerSize() * 0.5f);
    mPizza.setHandle(K_WHEEL_CENTRE_HANDLE);
    mPizza.LoadContent();

    mCentreImage =
        CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_WHEEL_FORTUNE_CENTRE));
    mCentreImage.setPosition(getInnerSize() * 0.5f);
    mCentreImage.setHandle(K_WHEEL_CENTRE_HANDLE);

    mOverlayImage.setPosition(Vector2(0.0f, 0.0f));
    mOverlayImage.setHandle(Vector2(0.0f, 0.0f));
    mOverlayImage.setOriginalSize(console);
    mOverlayImage.setInnerSize(console);
    mOverlayImage.setBackgroundColour(Color(0.0f, 0.0f, 0.0f, KF_VEIL_ALPHA));

    mPointerImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_POINTER));
    mPointerImage.setHandle(mPointerHandle);
    // The pointer sits above the centre by the disc's radius and a further 60 units.
    mPointerImage.setPosition(getBoundingBoxSize() * 0.5f + Vector2(0.0f, -WheelOfFortunePizza::KF_RADIUS) +
                              mPointerOffset);
    mPointerImage.setScaleFloat(mfPointerScale);
    mPointerShadowImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_POINTER));
    mPointerShadowImage.setHandle(mPointerHandle);
    mPointerShadowImage.setPosition(mPointerImage.getPosition() + mPointerShadowOffset);
    mPointerShadowImage.setColour(mPointerShadowColour);
    mPointerShadowImage.setScaleFloat(mfPointerScale);
    SetPointerRotation(KF_POINTER_REST);

    mSelectPrompt.Construct(Fonts::m2dHelveticaStdMedCnItalic, StringId::TAP_TO_SPIN, KF_PROMPT_HEIGHT,
                            CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mSelectPrompt.setHandle(K_WHEEL_CENTRE_HANDLE);
    mSelectPrompt.setPosition(mCentre + K_PROMPT_OFFSET);
    mSelectPrompt.setVisible(false);
}

void WheelOfFortune::UnloadContent()
{
    mPizza.Destruct();
    DestroySounds();
    mSelectPrompt.Destruct();
}

void WheelOfFortune::LoadStage()
{
    HUDComponent::LoadStage();
    // Any value from zero up counts as a pending voice-over, including the zero that LoadContent
    // leaves, so a negative one is needed to keep the disc silent until Play.
    mPizza.mfVoiceOverDelay = -1.0f;
    // The stage's names, taken now: its wheels in play write the same names over them.
    if (const StageData* stage = PlayedStages::getCurrentStage())
        maFeatures = stage->maWheelFeatures;
}

void WheelOfFortune::UnloadStage()
{
    // Only the disc's definition pointers are dropped here. The wheel's own list of names stays
    // until LoadStage or SetWheel replaces it.
    mPizza.maFeatures.clear();
    mPizza.mfVoiceOverDelay = -1.0f;
}

void WheelOfFortune::OnAddToTree()
{
    // The veil is a child of the parent rather than of the wheel, so it does not take part in the
    // wheel's fly-in movement and scaling. That is also why Update sets its opacity by hand and
    // OnRemoveFromTree removes it explicitly.
    if (CGt2dFrame* parent = getParentFrame())
        parent->AddChild(&mOverlayImage, 0);
    AddChild(&mPizza, 1);
    AddChild(&mCentreImage, 2);
    AddChild(&mPointerShadowImage, 3);
    AddChild(&mPointerImage, 3);
    AddChild(&mSelectPrompt, 3);
    MeasureSizes();
    Arrange();
}

void WheelOfFortune::OnRemoveFromTree()
{
    mOverlayImage.RemoveFromTree();
    mPizza.RemoveFromTree();
    mCentreImage.RemoveFromTree();
    mPointerShadowImage.RemoveFromTree();
    mPointerImage.RemoveFromTree();
    mSelectPrompt.RemoveFromTree();
}

void WheelOfFortune::MeasureSizes()
{
    MeasureChildren();
    const Vector2 console = ConsoleSize();
    // Set after the children are measured, so the frame's size is fixed by the console and not by
    // its contents.
    setOriginalSize(console);
    setInnerSize(console * 2.0f);
}

void WheelOfFortune::Pause()
{
    HUDComponent::Pause();
    for (MixerInstance*& sound : maSounds)
        AudioMixer::PauseSound(sound);
}

void WheelOfFortune::Resume()
{
    HUDComponent::Resume();
    for (MixerInstance*& sound : maSounds)
        AudioMixer::ResumeSound(sound);
}

// The argument is not used; the names come from the current stage. Without a stage the list is
// emptied and each slice is left without a feature.
void WheelOfFortune::SetWheel(int /*wheel*/)
{
    // Written over the last wheel's names, whose storage the same stage's names reuse.
    if (const StageData* stage = PlayedStages::getCurrentStage())
        maFeatures = stage->maWheelFeatures;
    else
        maFeatures.clear();
    mPizza.FillSegments(maFeatures);
}

// The slice under the pointer for an angle in [0, 360). Slices pass the pointer in falling order
// as the angle grows, hence the subtraction; 720 keeps the value positive. With twelve slices, 45
// degrees gives 675, then 22.5, floored to 22, and the remainder is slice 10.
int WheelOfFortune::HighlightIndex(float angle)
{
    const float w = angle > 0.0f ? 720.0f - angle : 0.0f;
    return static_cast<int>(std::floor(w * KI_NUM_SEGMENTS / 360.0f)) % KI_NUM_SEGMENTS;
}

// The signed distance from the nearest slice boundary, where the pegs are. For 30-degree slices
// the result lies in [-15, 15): 40 gives 10, just past a boundary, and 20 gives -10, still short
// of one. The angle must not be negative, as fmod keeps the sign.
float WheelOfFortune::PegAngle(float angle)
{
    return std::fmod(angle + 15.0f, KF_SEGMENT_ANGLE) - 15.0f;
}

void WheelOfFortune::Play()
{
    // This has to come first: Reset makes mfTime negative and resumes the simulation, which would
    // undo the assignments and the pause made below.
    Reset();
    // The veil covers the black bars too.
    Vector2 veil = ConsoleSize();
    HardwareInterface::AdjustSizeToCounteractBlackBars(veil.X, veil.Y);
    mOverlayImage.setInnerSize(veil);
    mfTime = 0.0f;
    mbJustFinished = false;
    mbCanClick = false;
    mPizza.Play();
    // Starts on a random slice boundary. With twelve slices of 30 degrees, a draw of 0.4 gives
    // 4.8, floored to 4, so the angle is 120 and the highlighted slice is 8.
    mfAngle = Wrap(static_cast<float>(std::floor(mRandom.NextDouble() * KI_NUM_SEGMENTS)) * KF_SEGMENT_ANGLE);
    mPizza.miHighlightedSegment = HighlightIndex(mfAngle);
    mPizza.setRotation(-mfAngle);
    mfPointerSwingTime = mfPointerSwingAmplitude = 0.0f;
    mAnimator.Play(miEventTimeline);
    mAnimator.Play(miFlyInTimeline);
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
}

void WheelOfFortune::Update()
{
    // Cleared at each call, even while paused, so the flag is true only from the update that ends
    // a spin until the next one.
    mbJustFinished = false;
    const float dt = FrameClock::GetGameTimestep();
    if (!mbIsPaused) {
        // Input is read before the spin steps below, so that they use this frame's movement.
        if (getCanClick())
            mSwipeHelper.Update(0.0f);
        if (mfTime < 0.0f) {
            setAlpha(0.0f);
        } else {
            setAlpha(mAnimator.IsPlaying(miResultTimeline) ? mAnimator.GetFloat(miResultTimeline) : 1.0f);
            // The fly-in from the van that was wrecked last.
            const float z = mAnimator.IsPlaying(miFlyInTimeline) ? mAnimator.GetFloat(miFlyInTimeline) : 1.0f;
            // Without a van manager the start and the end of the flight are the same point, and
            // the wheel only grows in place.
            Vector2 from = mCentre;
            if (FeatureManager::mPizzaVanManager != nullptr)
                from = WorldScreenCamera::WorldToScreenPosition(
                    FeatureManager::mPizzaVanManager->GetLastVanPosition(), true);
            // At z = 0.5 the wheel is halfway between the van and its centre, at a scale of 0.9.
            setPosition(from * (1.0f - z) + mCentre * z);
            setScaleFloat(z + KF_FLY_IN_BASE_SCALE);

            if (mAnimator.HasJustReachedKey(miEventTimeline, "hud_message"))
                HUDOverlay::RequestHUDMessage(new HUDMessageData(
                    HUDMessageData::E_FEATURE, 3, ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN,
                    ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f,
                    StringId::HUDMESSAGE_PIZZAOFFORTUNE_STARTTOPLINE,
                    StringId::HUDMESSAGE_PIZZAOFFORTUNE_STARTMIDLINE,
                    StringId::HUDMESSAGE_PIZZAOFFORTUNE_STARTBOTLINE, K_MESSAGE_POSITION,
                    AudioDictionary::E_HUD_MESSAGE_POSITIVE));
            // From this key on the player has control. The looping sound started here runs until
            // SetClicked stops it or DestroySounds removes it.
            if (mAnimator.HasJustReachedKey(miEventTimeline, "can_click_start")) {
                mbCanClick = true;
                mAnimator.Play(miBeepVolumeTimeline);
                mSelectPrompt.setVisible(true);
                mAnimator.Play(miPromptInTimeline);
                AudioMixer::CreateInstance(maSounds[E_SOUND_ACTIVATE],
                                           AudioDictionary::E_WHEEL_OF_FORTUNE_ACTIVATE);
                maSounds[E_SOUND_ACTIVATE]->setIsLooped(true);
                maSounds[E_SOUND_ACTIVATE]->Play();
            }

            mAnimator.Update(dt);
            // Remembered before the steps below, which may change the slice several times, so that
            // the beep depends on the net change over the frame.
            const int highlighted = mPizza.miHighlightedSegment;
            UpdateSelectPrompt();
            // The count is also passed as the divisor, so the steps together cover exactly one
            // frame. Small steps matter for the pegs: at 900 degrees a second a sixtieth of a
            // second is 15 degrees, half of a 30-degree slice, and a peg's contact could be
            // stepped over.
            for (int i = 0; i < KI_SPIN_SUBSTEPS; ++i)
                UpdateSpin(KI_SPIN_SUBSTEPS);

            // One beep a frame, however many slices passed, alternating between the two beeps.
            if (mPizza.miHighlightedSegment != highlighted) {
                MixerInstance*& beep = maSounds[miNextBeepSound];
                AudioMixer::CreateInstance(beep, miNextBeepSound == 0
                                                     ? AudioDictionary::E_WHEEL_OF_FORTUNE_BEEP1
                                                     : AudioDictionary::E_WHEEL_OF_FORTUNE_BEEP2);
                beep->setVolume(KF_BEEP_VOLUME);
                beep->Play();
                miNextBeepSound = (miNextBeepSound + 1) % 2;
            }
            // Applied to both beep slots at each update, so it replaces the volume a new beep was
            // given just above.
            const float beepVolume = mAnimator.GetFloat(miBeepVolumeTimeline);
            for (int slot : {E_SOUND_BEEP1, E_SOUND_BEEP2})
                if (maSounds[slot] != nullptr)
                    maSounds[slot]->setVolume(beepVolume);
        }

        mOverlayImage.setAlpha(getAlpha() * KF_VEIL_ALPHA);
        if (mfTime >= 0.0f)
            mfTime += dt;
        // Checked after the animator and the spin steps have run, so the highlighted slice is
        // already the one for the final angle.
        if (mAnimator.HasJustReachedKey(miSpinTimeline, "finished")) {
            // The spin has ended: the slice under the pointer is the result.
            mPizza.miChosenSegment = mPizza.miHighlightedSegment;
            // The range check covers a disc without slices. The state set here lasts because the
            // disc's own update leaves the chosen slice alone.
            if (mPizza.miChosenSegment >= 0 &&
                mPizza.miChosenSegment < static_cast<int>(mPizza.maSegments.size()))
                mPizza.maSegments[static_cast<size_t>(mPizza.miChosenSegment)]->miState =
                    WheelOfFortuneSegment::E_CHOSEN;
            mbJustFinished = true;
            mAnimator.Reset(miResultTimeline);
            mAnimator.Play(miResultTimeline);
            AudioMixer::CreateInstance(maSounds[E_SOUND_CHOSEN], AudioDictionary::E_WHEEL_OF_FORTUNE_CHOSEN);
            maSounds[E_SOUND_CHOSEN]->Play();
        }
        // The fade is over; the negative time makes the following updates keep the wheel
        // transparent.
        if (mAnimator.HasJustReachedKey(miResultTimeline, "finished"))
            mfTime = -1.0f;
    }
    // The disc's own update (its voice-over and its slices) runs while the wheel is in the tree.
    if (IsInTree())
        mPizza.UpdateAnimation(dt);
}

// When neither prompt timeline is playing, the prompt keeps its last scale.
void WheelOfFortune::UpdateSelectPrompt()
{
    float scale = mSelectPrompt.getScale().X;
    if (mAnimator.IsPlaying(miPromptInTimeline))
        scale = mAnimator.GetFloat(miPromptInTimeline);
    else if (mAnimator.IsPlaying(miPromptOutTimeline))
        scale = mAnimator.GetFloat(miPromptOutTimeline);
    mSelectPrompt.setScaleFloat(scale);
}

float WheelOfFortune::getSpinSpeed()
{
    return mAnimator.IsPlaying(miSpinTimeline) ? mAnimator.GetFloat(miSpinTimeline) : 0.0f;
}

// Advances the wheel by one of the given number of equal parts of a frame. The angle comes from
// the drag, the coasting speed or the spin timeline, depending on who controls the wheel.
void WheelOfFortune::UpdateSpin(int substeps)
{
    const float dt = FrameClock::GetGameTimestep() / static_cast<float>(substeps);
    if (getCanClick()) {
        // The player has the wheel: it follows the finger, or coasts with the released speed.
        if (mSwipeHelper.getIsTracking()) {
            // The drag angle is already the whole frame's movement, so it is divided by the step
            // count and not multiplied by time: with 4 steps, a drag of 6 degrees adds 1.5 in
            // each.
            const float d = mSwipeHelper.mfAngleDelta;
            // A finger held still leaves the pointer's direction as it was.
            if (d != 0.0f) {
                mPointerData.mbForward = d > 0.0f;
                mfAngle += d / static_cast<float>(substeps);
            }
        } else {
            const float v = mSwipeHelper.mfAngularSpeed;
            if (v != 0.0f) {
                mPointerData.mbForward = v > 0.0f;
                mfAngle += v * dt;
            }
        }
    } else if (mAnimator.IsPlaying(miSpinTimeline)) {
        const float v = mAnimator.GetFloat(miSpinTimeline);
        // The timeline holds a speed without sign; the direction is kept separately in
        // mbSpinForward.
        mfAngle += mbSpinForward ? v * dt : -v * dt;
    }
    // Wrapping must precede the pointer update, since PegAngle and HighlightIndex rely on an angle
    // in [0, 360).
    mfAngle = Wrap(mfAngle);
    mPizza.setRotation(-mfAngle);
    UpdatePointerAngle(dt);
}

void WheelOfFortune::UpdatePointerAngle(float dt)
{
    const float b = PegAngle(mfAngle);
    // The catch test compares this step's peg distance with the last one, so the stored value may
    // only be replaced afterwards.
    mPointerData.IsCatching(b, mfPreviousPegAngle, &meCatchState);
    mfPreviousPegAngle = b;
    int k = HighlightIndex(mfAngle);
    if (meCatchState == WheelOfFortunePointerData::E_CATCH_NONE) {
        // Free, the pointer swings back to rest from the deflection it was released at.
        const double t = mfPointerSwingTime;
        // A damped swing that starts exactly at the released deflection, so the pointer does not
        // jump. A deflection of 20 degrees has swung to about -3 after 0.1 seconds.
        SetPointerRotation(static_cast<float>(
            KF_POINTER_REST + mfPointerSwingAmplitude * std::exp(-10.0 * t) * std::cos(20.0 * t)));
        mfPointerSwingTime += dt;
    } else {
        // A peg pushes the pointer; the pointer still marks the slice it was in until let go.
        const float r = mPointerData.GetPointerAngle(b, meCatchState);
        SetPointerRotation(r);
        // Rewritten in each step while a peg pushes, so at the moment of release the swing starts
        // at time zero from the last deflection.
        mfPointerSwingTime = 0.0f;
        mfPointerSwingAmplitude = r - KF_POINTER_REST;
        // The boundary has passed but the peg still holds the pointer, so the index goes back by
        // one slice. Going forward from 29 to 31 degrees changes the computed slice from 11 to 10,
        // and adding 1 restores 11; the backward case mirrors this.
        if (meCatchState == WheelOfFortunePointerData::E_CATCH_FORWARD && b > 0.0f)
            k = (k + 1) % KI_NUM_SEGMENTS;
        else if (meCatchState == WheelOfFortunePointerData::E_CATCH_BACKWARD && b < 0.0f)
            k = k == 0 ? KI_NUM_SEGMENTS - 1 : k - 1;
    }
    mPizza.miHighlightedSegment = k;
}

void WheelOfFortune::SetPointerRotation(float degrees)
{
    mPointerImage.setRotation(degrees);
    mPointerShadowImage.setRotation(degrees);
}

void WheelOfFortune::Click()
{
    if (!getCanClick())
        return;
    mSwipeHelper.mbSwiped = false;
    // A wheel that is still coasting is launched with its current speed and direction; a resting
    // one gets the default speed.
    const float speed = mSwipeHelper.mfAngularSpeed != 0.0f ? mSwipeHelper.mfAngularSpeed : KF_CLICK_SPEED;
    SetClicked(speed >= 0.0f, std::fabs(speed));
    AudioMixer::CreateInstance(maSounds[E_SOUND_CLICK], AudioDictionary::E_WHEEL_OF_FORTUNE_CLICKED);
    maSounds[E_SOUND_CLICK]->Play();
}

void WheelOfFortune::SetClicked(bool forward, float speed)
{
    mAnimator.ClearKeyframesSafe(miSpinTimeline);
    // Between 6 and 8 seconds. As the curve is stretched by this period, it also changes how far
    // the wheel turns and so where it stops: a period of 7 ends the spin after 6.3 seconds.
    const float period = 6.0f + 2.0f * static_cast<float>(GameRandom::Get().NextDouble());
    // The speed curve: 1.5 v at once, then slowing to a stop at 0.9 T.
    mAnimator.AddKey(miSpinTimeline, 0.0f, 1.5f * speed);
    mAnimator.AddKey(miSpinTimeline, 0.3f * period, speed);
    mAnimator.AddKey(miSpinTimeline, 0.5f * period, 0.5f * speed);
    mAnimator.AddKey(miSpinTimeline, 0.7f * period, 0.1f * speed);
    mAnimator.AddKey(miSpinTimeline, 0.9f * period, 0.0f, "finished");
    mPointerData.mbForward = forward;
    mAnimator.Play(miPromptOutTimeline);
    // This ends player control: UpdateSpin switches to the timeline, and further clicks are
    // ignored.
    mbCanClick = false;
    mbClicked = true;
    mbSpinForward = forward;
    // Stopped so that a start key still to come cannot hand the wheel back to the player during
    // the spin.
    mAnimator.Stop(miEventTimeline);
    mAnimator.Reset(miSpinTimeline);
    mAnimator.Play(miSpinTimeline);
    mSelectPrompt.setVisible(false);
    if (maSounds[E_SOUND_ACTIVATE] != nullptr)
        maSounds[E_SOUND_ACTIVATE]->Stop();
    // Drops the released speed and the swipe flag, which the timeline now replaces.
    mSwipeHelper.Clear(mCentre);
}

// Returns a reference, either into the wheel's list or to the shared empty name, so it should not
// be held across a SetWheel or LoadStage. The bound is the number of names, because the list can
// be shorter than the disc.
const vystl::wstring& WheelOfFortune::getChosenFeatureName() const
{
    const int chosen = mPizza.miChosenSegment;
    if (chosen < 0 || chosen >= static_cast<int>(maFeatures.size()))
        return gWheelOfFortuneNoFeature;
    return maFeatures[static_cast<size_t>(chosen)];
}

void WheelOfFortune::WheelOfFortuneFinish()
{
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
}

// Ends a run early without touching the timelines or sounds; the Reset at the start of the next
// Play takes care of those.
void WheelOfFortune::Cancel()
{
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
    mPizza.RemoveFromTree();
    Hide();
    mfTime = -1.0f;
}

void WheelOfFortune::Reset()
{
    HUDComponent::Reset();
    mbCanClick = false;
    mbClicked = false;
    miNextBeepSound = 0;
    for (int timeline : {miEventTimeline, miResultTimeline, miFlyInTimeline, miPromptInTimeline,
                         miPromptOutTimeline, miBeepVolumeTimeline})
        mAnimator.Reset(timeline);
    // A spin cut short stays cut short: the next run must not finish it without input.
    mAnimator.Reset(miSpinTimeline);
    DestroySounds();
    mSelectPrompt.setVisible(false);
    meCatchState = WheelOfFortunePointerData::E_CATCH_FORWARD;
    // Releases the pause that Play may have left in force, so a run that is abandoned midway does
    // not keep the simulation stopped.
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
    mPizza.RemoveFromTree();
    Hide();
    mfTime = -1.0f;
}

} // namespace ZarvoLib
