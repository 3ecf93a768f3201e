// The world screen's frame: the world advanced in its fixed order, pausing and resuming by reason,
// the camera's target, and the course of a level from the event card to its end.
#include <box2d/b2_world.h>

#include <algorithm>

#include "GameUpCalls.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibFeatures/TimedFeatures.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDPause.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibView/IPlayScreen.h"
#include "ZarvoLibRendering/PerformanceMonitorScope.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

// Both colours are the same orange and differ only in alpha, 255 against 64, so the pulse changes
// in opacity and not in hue.
const Color WorldScreen::K_PULSE_ON_COLOUR(255, 165, 0, 255);
const Color WorldScreen::K_PULSE_OFF_COLOUR(255, 165, 0, 64);

namespace {

constexpr auto K_PAD = Microsoft::Xna::Framework::PlayerIndex::One;

// The vehicle test comes first because the pointer is followed only after it; a player without a
// vehicle counts as not crashing.
bool IsPlayerVehicleCrashing()
{
    return WorldScreen::mPlayer.getHasAVehicle() &&
           WorldScreen::mPlayer.getCurrentPlayerVehicle()->getIsCrashing();
}

} // namespace

// Builds the timeline once. An id of -1 stands for no timeline yet, and any other value returns
// early, so the keys are not added a second time.
void WorldScreen::AddPulseAnimation()
{
    if (mi_PulseColour_timeline_id != -1)
        return;
    Animator& animator = View::mSimAnimator;
    animator.CreateTimeline(mi_PulseColour_timeline_id);
    // Even entries are off and odd ones on, so the colour is off at 0.74, on at 0.84 and off again
    // at 1.44: a quick rise, a slow fall, and a new peak every 0.7. The list has fifteen entries,
    // so it starts and ends on off and can be replayed without a jump. Keep the count odd when
    // changing it.
    const float times[] = {0.1f,  0.14f, 0.74f, 0.84f, 1.44f, 1.54f, 2.14f, 2.24f,
                           2.84f, 2.94f, 3.54f, 3.64f, 4.24f, 4.34f, 4.94f};
    for (size_t i = 0; i < std::size(times); ++i)
        animator.AddKey(mi_PulseColour_timeline_id, times[i],
                        i % 2 == 0 ? K_PULSE_OFF_COLOUR : K_PULSE_ON_COLOUR);
}

// Rewinds and plays the pulse from its start. Update calls it whenever the timeline has finished,
// which makes the pulse loop, and the view can call it through PlayScreen. It does nothing until
// AddPulseAnimation has run.
void WorldScreen::OnResetSyncPulse()
{
    if (mi_PulseColour_timeline_id == -1)
        return;
    View::mSimAnimator.Reset(mi_PulseColour_timeline_id);
    View::mSimAnimator.Play(mi_PulseColour_timeline_id);
}

// Takes the view's two timesteps and its frame number once, so the systems that are handed the
// step all work with the same values.
void WorldScreen::Update()
{
    Update(StepTime{View::GetTimestep(), View::GetGameTimestep(), View::Frame});
}

// The overlay flow, the weather, the scenery and the one-shot sounds advance in every frame. The
// game itself advances only in the block that needs an unpaused level, a playing overlay flow with
// a current screen, and a scene. A simulation paused for a message does not skip that block, which
// is how messages, countdowns and the end of a level can still move on while the cars stand still.
void WorldScreen::Update(StepTime step)
{
    Object::BeginStep(step.miStep);
    PerformanceMonitorScope whole(maMonitors[E_MON_UPDATE]);
    if (mpOverlayFlow != nullptr) {
        PerformanceMonitorScope scope(maMonitors[E_MON_OVERLAY_FLOW_UPDATE]);
        mpOverlayFlow->Update();
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_SPRITE_MANAGER_CLEAR]);
        mSpriteManager3d.Clear();
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_WEATHER_UPDATE]);
        mWeather.Update(mCamera,
                        Weather::Conditions{getRainingState(), getIsSnowing(), getIsShoweringTickerTape()});
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_BACKDROP_UPDATE]);
        mBackdrop.Update();
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_GROUND_UPDATE]);
        mGround.Update();
    }
    // The loop holds the addresses of the fields, so the call works on the members themselves and
    // not on copies. UpdateWarningSound relies on its member being null to know that the alarm has
    // to be created again.
    for (MixerInstance** sound :
         {&mZudavBackAudioInstance, &mWarningAudioInstance, &mZudavOverInstance, &mCarSelectedInstance})
        AudioMixer::UpdatePlayOnceThenDestroy(*sound);

    const float timestep = step.mfSimTimestep;
    // Read after the overlay flow has updated, so a change of state made there already counts in
    // this frame.
    const bool playing = mpOverlayFlow != nullptr && mpOverlayFlow->getCurrentState() == E_PLAYING &&
                         mpOverlayFlow->getCurrentScreen() != nullptr;
    if (!mbPauseLevel && playing && mbInScene) {
        {
            PerformanceMonitorScope scope(maMonitors[E_MON_PLAYER_UPDATE]);
            mPlayer.Update(step);
        }
        mfTimeSinceStartedPlaying += timestep;
        {
            PerformanceMonitorScope scope(maMonitors[E_MON_PARKED_UPDATE]);
            mParkedVehicleManager.Update(step);
        }
        {
            PerformanceMonitorScope scope(maMonitors[E_MON_TRAFFIC_UPDATE]);
            mTrafficManager.Update(step);
        }
        {
            PerformanceMonitorScope scope(maMonitors[E_MON_PROP_UPDATE]);
            mPropManager.Update(step);
        }
        // Box2D is stepped after the player, the traffic and the props, so what they did to their
        // bodies takes effect in the same frame. A zero timestep is skipped. The two ones are the
        // velocity and position iterations, the cheapest setting, which gives up some accuracy in
        // contacts.
        if (timestep > 0.0f && mPhysicsWorld != nullptr) {
            PerformanceMonitorScope scope(maMonitors[E_MON_PHYSICS_STEP]);
            mPhysicsWorld->Step(timestep, 1, 1);
        }
        PerformanceMonitorScope misc(maMonitors[E_MON_MISCELLANEOUS]);
        UpdateCountdownState();
        UpdateDriveInAgain(step);
        // The try-again message lets go when it has played out.
        if (mbShowingTryAgainMessage && HUDOverlay::mHUDMessageManager.IsFinished(&mTryAgainMessageId))
            setShowingTryAgainMessage(false);
        // Runs once the message flag is cleared, which the lines above may have just done, so the
        // stage restarts in the frame the message ends. The resume names the same reason that
        // ShowTryAgainMessage paused with.
        if (mbTryingAgain && !mbShowingTryAgainMessage) {
            mbTryingAgain = false;
            SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_TRY_AGAIN);
            FlowManager::StageTryAgain();
        }
        // Comes after the player's update and the physics step, so the camera aims at where the
        // car is now and not at where it was a frame ago.
        UpdateCamera();
        UpdateBiggestExplosion();
        LastHurrah::Update(step);
        mLastVehicleZoom.Update();
        SuperFeatureManager::Update(step);
        SuperFeatureEffects::Update();
        mImpactManager.Update();
        m3DImpactManager.Update();
        mLightningManager.Update();
        mWipeManager.Update(View::GetGameTimestep());
        mIceCubeManager.Update();
        mMoneyBagManager.Update();
        mEscapeGlowManager.Update();
        if (mPlayer.getHasAVehicle() && mPlayer.getCurrentPlayerVehicle()->getImpactingWithBarrier())
            mBarrierImpact.Update();
        UpdateWheels();
        // Falls in simulation time and has no floor; CanSteerYet only asks whether it is at or
        // below zero, so going far below does no harm.
        mfPlayerSteerTimeout -= timestep;
        FeatureManager::Update(step);
        Results::Update();
        LightingMixer::Update();
        if (mi_PulseColour_timeline_id != -1 && View::mSimAnimator.IsFinished(mi_PulseColour_timeline_id))
            OnResetSyncPulse();
        // Runs before the end-stage check, which asks IsZudavOverDetected and so does not start a
        // finale for a level already lost to escapes.
        UpdateZudavOver(step);
        UpdateEndStageSequence();
        // The pad's Y button uses up the escapes: a debug shortcut, built only with the
        // ZARVO_DEBUG_SHORTCUTS option, so that a player's controller never ends a level by it.
#ifdef ZARVO_DEBUG_SHORTCUTS
        if (InputManager::ButtonJustPressed(K_PAD, Microsoft::Xna::Framework::Input::Buttons::Y))
            mTrafficManager.setNumEscaped(KI_MAX_ESCAPED_VEHICLES);
#endif
    } else {
        // The debug camera is polled only in frames where play does not advance, so it does not
        // compete with UpdateCamera.
        mCamera.UpdateDEBUGControl();
    }
    // Can follow mPlayer.Update in the same frame, because a paused simulation alone does not skip
    // the block above.
    if (step.getIsPaused() && mbInScene)
        mPlayer.UpdatePaused();
    BaseScreen::Update();

    // The pause button shows, play time counts and a pause may start only while the level plays
    // with nothing in front of it.
    const bool pauseAllowed = IsPauseAllowed();
    HUDOverlay::mPauseButton.setVisible(pauseAllowed);
    const bool systemGesture = HardwareInterface::NaturalInputIsSystemGesture();
    if (pauseAllowed) {
        // Adds simulation time and not clock time, so slow motion counts for less. Classic mode
        // adds to neither total.
        if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ARCADE)
            Results::mfTimePlayingArcade += timestep;
        else if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ENDLESS)
            Results::mfTimePlayingEndless += timestep;
        const bool systemUI = HardwareInterface::SystemUIOpen();
        // Any of five triggers starts the pause, and mbPauseLevel keeps a second one from starting
        // on top of it. The request flag is cleared whichever trigger fired, so a request that
        // arrives together with a button press does not pause again after the resume.
        if (!mbPauseLevel &&
            (InputManager::ButtonJustPressed(K_PAD, Microsoft::Xna::Framework::Input::Buttons::Start) ||
             systemUI || systemGesture || HUDOverlay::mPauseButton.HasTouched() || mbDoPause)) {
            FlowManager::StartPause();
            mbDoPause = false;
        }
    } else if (playing && systemGesture) {
        // While the level plays but may not be paused, the system gesture opens the guide, so the
        // gesture still has an effect.
        HardwareInterface::NaturalInputShowGuideUi();
    }
}

// A detected ending forbids pausing, with one exception: arcade mode also reports an ending for
// the whole finale, and the finale may be paused until its end message plays. A try-again message
// or a pop-up forbids it as well.
bool WorldScreen::IsPauseAllowed()
{
    const bool playing = mpOverlayFlow != nullptr && mpOverlayFlow->getCurrentState() == E_PLAYING;
    return (!IsZudavOverDetected() || SuperFeatureManager::IsPlayingEndSequence()) &&
           !SuperFeatureManager::getIsPlayingEndMessage() && playing &&
           HUDOverlay::mHUDMessageManager.GetCurrentHUDMessageType() != HUDMessageData::E_TRY_AGAIN &&
           !PopUpManager::getPopUpActive();
}

namespace {

// The view forwards the host's pause request and the pulse reset to the world screen, and asks it
// whether play runs (GameUpCalls::WorldScreenPlayScreen).
class PlayScreen final : public IPlayScreen {
public:
    // Without a world screen the request is dropped. The other answers come from static functions
    // and need no such test.
    void RequestPause() const override
    {
        if (FlowManager::mWorldScreen != nullptr)
            FlowManager::mWorldScreen->RequestPause();
    }
    void ResetSyncPulse() const override { WorldScreen::OnResetSyncPulse(); }
    bool IsDuringGameplay() const override { return WorldScreen::IsDuringGameplay(); }
    bool IsDuringGameplayOrZudavOver() const override { return WorldScreen::IsDuringGameplayOrZudavOver(); }
    std::uint64_t GetWorldStateHash() const override { return WorldScreen::GetWorldStateHash(); }
    bool getIsViewingSafeArea() const override { return WorldScreen::mbDEBUGViewSafeArea; }
};

const PlayScreen kPlayScreen;

} // namespace

// Hands out a reference to a static object without state, so the view can hold on to it.
const IPlayScreen& GameUpCalls::WorldScreenPlayScreen()
{
    return kPlayScreen;
}

// Only sets a flag; the pause itself starts in Update, after the world has finished its step. A
// request made while pausing is not allowed is dropped here and not kept for later.
void WorldScreen::RequestPause()
{
    if (IsPauseAllowed() && FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_WORLD)
        mbDoPause = true;
}

void WorldScreen::PauseSimulation(SimSpeedManager::ESimSpeedReason reason)
{
    SimSpeedManager::PauseSimulation(reason);
}

// Must be given the reason that the matching pause was made with; a resume under another reason
// does not answer that pause.
void WorldScreen::ResumeSimulation(SimSpeedManager::ESimSpeedReason reason)
{
    SimSpeedManager::ResumeSimulation(reason);
}

// Stops all audio before the level, and ResumeLevel undoes the two in the opposite order, so sound
// comes back only after the screens and the simulation.
void WorldScreen::PauseLevel()
{
    AudioMixer::PauseAllAudio();
    PauseSimulationForLevel();
}

void WorldScreen::ResumeLevel()
{
    ResumeSimulationForLevel();
    AudioMixer::ResumeAllAudio();
}

// Freezes the overlay screens and then hides them, sets the simulation speed to 0 and raises
// mbPauseLevel, which makes Update skip the play block. Without an overlay flow the simulation and
// its audio still stop.
void WorldScreen::PauseSimulationForLevel()
{
    if (mpOverlayFlow != nullptr) {
        mpOverlayFlow->setUpdateDisabled(true);
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Pause(); });
        mpOverlayFlow->setDrawDisabled(true);
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Hide(); });
    }
    // The level pause has a reason of its own. Resuming sets only this one back to 1, so a pause
    // held for a try-again, drive-in-again or zudav-over message is left as it was.
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_LEVEL_PAUSE, 0.0f);
    AudioMixer::PauseSimAudio();
    mbPauseLevel = true;
}

// Shows the screens before it lets them update, the reverse of what the pause does, so no screen
// runs while still hidden.
void WorldScreen::ResumeSimulationForLevel()
{
    mbPauseLevel = false;
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_LEVEL_PAUSE, 1.0f);
    AudioMixer::ResumeSimAudio();
    if (mpOverlayFlow != nullptr) {
        mpOverlayFlow->setDrawDisabled(false);
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Show(); });
        mpOverlayFlow->setUpdateDisabled(false);
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Resume(); });
    }
}

// Steering is held back during the intro camera and for KF_PLAYER_STEER_TIMEOUT after
// TriggerDriveInAgain.
bool WorldScreen::CanSteerYet()
{
    const bool intro = mpOverlayFlow != nullptr && mpOverlayFlow->getCurrentState() == E_INTRO_CAMERA;
    return !intro && mfPlayerSteerTimeout <= 0.0f;
}

// Looks only at the level pause and the main screen, not at the overlay flow's state, so it is
// also true while the event card or the intro camera is on.
bool WorldScreen::IsDuringGameplayOrZudavOver()
{
    return !mbPauseLevel && FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_WORLD;
}

bool WorldScreen::IsDuringGameplay()
{
    return IsDuringGameplayOrZudavOver() && !IsZudavOverDetected();
}

// Takes X from the player's follow position and moves Y ahead along the car's heading. With
// getAt().Y at -1 the target lies a full KF_LOOK_AHEAD below the car; at 0, driving sideways, it
// is level with it. Without a car the stage's start position is used as if a car there faced -1,
// and without a stage Y is 0.
Vector3 WorldScreen::GetStandardCameraLookAtPosition()
{
    const Vector2 follow = mPlayer.GetCameraFollowPosition();
    float y = 0.0f;
    if (mPlayer.getHasAVehicle()) {
        BasePlayerVehicle* vehicle = mPlayer.getCurrentPlayerVehicle();
        y = vehicle->getPosition().Y + KF_LOOK_AHEAD * vehicle->getAt().Y;
    } else if (const Stage* stage = Progression::getCurrentStage()) {
        y = stage->mStartPosition.Y - KF_LOOK_AHEAD;
    }
    return Vector3(follow.X, y, 0.0f);
}

void WorldScreen::UpdateCamera()
{
    // An unlocked camera locks once clamping to the level's bounds would hardly move its look-at
    // point: a shift of 0.05 locks it, one of 0.5 does not. The drive-in-again zoom is left out,
    // so the camera stays unlocked until that zoom is over.
    if (mCamera.getLockingState() == CameraInstance::E_UNLOCKED &&
        mCamera.getGetCurrentZoomType() != ZoomManager::E_ZOOM_DRIVE_IN_AGAIN) {
        const Vector3 lookAt = mCamera.getLookAtPosition();
        if ((mCamera.ClampTo2dBoundaries(lookAt, true) - lookAt).Length() < 0.1f)
            mCamera.setLockingState(CameraInstance::E_LOCKED);
    }
    // During the finale no new target is set, which leaves the view to the zoom started in
    // UpdateEndStageSequence.
    if (!SuperFeatureManager::IsPlayingEndSequence()) {
        Vector3 target;
        // The state is read again, so a camera locked just above already uses the plain follow
        // position in this frame. Only an unlocked camera looks at a crashing car or ahead of a
        // driving one.
        if (mCamera.getLockingState() != CameraInstance::E_UNLOCKED) {
            const Vector2 follow = mPlayer.GetCameraFollowPosition();
            target = Vector3(follow.X, follow.Y, 0.0f);
        } else if (IsPlayerVehicleCrashing()) {
            target = mPlayer.getCurrentPlayerVehicle()->getPosition();
            // A car that has dropped to -3 is watched at height 0, while one thrown up to 2 is
            // followed at 2.
            target.Z = std::max(target.Z, 0.0f);
        } else {
            target = GetStandardCameraLookAtPosition();
        }
        mCamera.TranslateDesiredCameraToLookAt(target);
    }
    mCamera.Update();
}

// Once the level is over the wheel is cancelled in every frame, before any input is read, so a
// late press cannot click it.
void WorldScreen::UpdateWheels()
{
    WheelOfFortune& wheel = HUDOverlay::mWheelOfFortune;
    if (IsZudavOverDetected()) {
        wheel.Cancel();
        return;
    }
    if (!wheel.getCanClick())
        return;
    // The arm swipe counts only while natural input is in use; the button and a swipe on the wheel
    // itself work regardless.
    if (InputManager::ButtonJustPressed(K_PAD, Microsoft::Xna::Framework::Input::Buttons::A) ||
        (Progression::getIsUsingNaturalInput() &&
         InputManager::GetNaturalInputState().getIsRightArmSwipe()) ||
        wheel.HasSwiped())
        wheel.Click();
}

// Sounds the alarm in arcade mode while exactly one more escape would end the level. Any other
// count resets the timer, so if GiveEscapeBack lifts the danger and it then returns, the alarm is
// back at full volume.
void WorldScreen::UpdateWarningSound(StepTime step)
{
    if (Progression::getCurrentGameMode() != Progression::E_GAME_MODE_ARCADE)
        return;
    if (mTrafficManager.getNumEscaped() != KI_MAX_ESCAPED_VEHICLES - 1) {
        mfTimeSinceLastChance = 0.0f;
        return;
    }
    mfTimeSinceLastChance += step.mfSimTimestep;
    // A null member means no alarm exists at the moment, so a new one is started for as long as
    // the last chance lasts.
    if (mWarningAudioInstance == nullptr) {
        AudioMixer::CreateInstance(mWarningAudioInstance, AudioDictionary::E_WARNING_ALARM);
        mWarningAudioInstance->Play();
    }
    float volume = 1.0f;
    // Full volume for two seconds, then a steady fall over the next two: 0.65 after three seconds
    // and 0.3 from four on. While the last-vehicle zoom is triggered the volume stays at 1.
    if (!mLastVehicleZoom.getIsTriggered() && mfTimeSinceLastChance > 2.0f)
        volume = 1.0f - 0.7f * std::clamp((mfTimeSinceLastChance - 2.0f) * 0.5f, 0.0f, 1.0f);
    mWarningAudioInstance->setVolume(volume);
}

void WorldScreen::SnapOverlayFlow(ELevelState state)
{
    if (mpOverlayFlow != nullptr)
        mpOverlayFlow->SnapToScreen(state);
}

void WorldScreen::StartEventOverlay()
{
    ++mCounters.miStartEventOverlay;
    SnapOverlayFlow(E_EVENT_OVERLAY);
}

// Begins the level with its first stage under the countdown. Outside the scene only the call
// counter changes, and no attempt is recorded.
void WorldScreen::StartPlayingLevel()
{
    ++mCounters.miStartPlayingLevel;
    if (!mbInScene)
        return;
    mfTimeSinceStartedPlaying = 0.0f;
    StartPlayingStage(false);
    HUDOverlay::mPauseButton.setVisible(true);
    // A play without a profile player (the menus skipped) records no attempt.
    PlayerLevelData* data =
        Profile::CurrentPlayerIsAProfilePlayer()
            ? Profile::GetCurrentProfilePlayerLevelData(Progression::getCurrentLevelName())
            : nullptr;
    // The attempt is saved as play begins and not at the end, so a level that is abandoned halfway
    // still counts.
    if (data != nullptr) {
        data->CountAttempt();
        data->meScoreSyncState = 0;
        Profile::SavePlayerProfiles();
    }
    TutorialPopUpManager::OnDriveIn();
}

// Starts a stage, either with the countdown HUD or, when showCurrentMode is true, directly with
// the HUD of the mode. The first case depends on UpdateCountdownState to change the HUD later.
void WorldScreen::StartPlayingStage(bool showCurrentMode)
{
    ++mCounters.miStartPlayingStage;
    if (!mbInScene)
        return;
    SnapOverlayFlow(E_PLAYING);
    mGround.StartPlayingStage();
    mPlayer.StartPlayingStage();
    mHUDOverlay.ShowHUDSet(showCurrentMode ? HUDOverlay::K_CURRENT_MODE : u"countdown");
    // The ground and the player have started by now, because the look-at position is computed from
    // the player. The camera snaps, so it does not glide over from where it was before.
    mCamera.ResetToOriginalAngles();
    mCamera.SnapCameraToLookAt(GetStandardCameraLookAtPosition());
    if (mPlayer.getHasAVehicle())
        mPlayer.getCurrentPlayerVehicle()->StartPlayingStage();
}

void WorldScreen::UpdateCountdownState()
{
    // The flag lets the change of HUD happen once. Without it every later frame would show the
    // mode's HUD again and replace the message HUD as soon as it came up.
    if (mbPlayCountdownAudio && HUDOverlay::mCountdown.HasReachedGo()) {
        mbPlayCountdownAudio = false;
        mHUDOverlay.ShowHUDSet(HUDOverlay::K_CURRENT_MODE);
    }
}

// mbZudavOverDetected forces a yes in any mode; otherwise each mode has its own ending. In arcade
// mode the test is the same as reaching KI_MAX_ESCAPED_VEHICLES, and the finale counts as an
// ending too. A mode not listed here ends only through the flag.
bool WorldScreen::IsZudavOverDetected()
{
    if (mbZudavOverDetected)
        return true;
    switch (Progression::getCurrentGameMode()) {
    case Progression::E_GAME_MODE_ARCADE:
        return mTrafficManager.getNumEscaped() > KI_MAX_ESCAPED_VEHICLES - 1 ||
               SuperFeatureManager::IsPlayingEndSequence();
    case Progression::E_GAME_MODE_ENDLESS:
        return LastHurrah::IsFinished();
    case Progression::E_GAME_MODE_CLASSIC:
        return HUDOverlay::mAftermath.IsOver();
    default:
        return false;
    }
}

void WorldScreen::UpdateZudavOver(StepTime step)
{
    // The return matters: FinishedLevel has just cleared the message id, and going on could let
    // StartZudavOver put up a second message for the same ending.
    if (mZudavOverMessageId.IsValid() && HUDOverlay::mHUDMessageManager.IsFinished(&mZudavOverMessageId)) {
        FinishedLevel();
        return;
    }
    UpdateWarningSound(step);
    const Progression::EGameMode mode = Progression::getCurrentGameMode();
    if (mode == Progression::E_GAME_MODE_ARCADE) {
        // Arcade mode counts the escapes itself, because IsZudavOverDetected is also true during
        // the finale, which ends by its own route. The message waits until the last escape has
        // been shown on the HUD.
        if (mTrafficManager.getNumEscaped() >= KI_MAX_ESCAPED_VEHICLES &&
            mHUDOverlay.IsFinalEscapedAnimationFinished())
            StartZudavOver();
    } else if (mode == Progression::E_GAME_MODE_CLASSIC || mode == Progression::E_GAME_MODE_ENDLESS) {
        if (IsZudavOverDetected())
            StartZudavOver();
    }
}

// UpdateZudavOver calls this in every frame while the ending holds; the valid message id makes all
// calls but the first return at once. The simulation is paused while the message plays, and the
// level ends when it has finished.
void WorldScreen::StartZudavOver()
{
    if (mZudavOverMessageId.IsValid())
        return;
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_ZUDAV_OVER);
    AudioMixer::CreateInstance(mZudavOverInstance, AudioDictionary::E_ZUDAV_OVER);
    mZudavOverInstance->Play();
    mZudavOverMessageId = RequestHUDMessage(
        new HUDMessageData(HUDMessageData::E_ZUDAV_OVER, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
                           ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
                           StringId::HUDMESSAGE_CRASHOVER, StringId::EMPTY_STRING, Vector2(0.0f, 0.0f),
                           AudioDictionary::E_AUDIO_COUNT));
    mHUDOverlay.ShowHUDSet(u"hud_message");
    mHUDOverlay.OnZudavOverStart();
    VoiceOverQueue::OnZudavOverStart();
    HUDOverlay::mPauseButton.setVisible(false);
}

// Ends the level from either of two routes, the finished zudav-over message or the finished
// finale. Loading the front end comes last, after the score has been reported and the profile
// updated.
void WorldScreen::FinishedLevel()
{
    ++mCounters.miFinishedLevel;
    FeatureManager::StopAndDestroyFeatureAudio();
    mTrafficManager.StopAudio();
    mParkedVehicleManager.StopAudio();
    mPropManager.StopAudio();
    Results::ReportScoreBreakdown(Progression::getCurrentLevelName(), mPlayer.getScore());
    Profile::FinishedLevel();
    TryToUploadGameReport();
    if (mPlayer.getHasAVehicle())
        mPlayer.getCurrentPlayerVehicle()->StopPlayingLevel();
    // The same freeze of the overlay screens as in PauseSimulationForLevel, but mbPauseLevel and
    // the simulation speed are left alone.
    if (mpOverlayFlow != nullptr) {
        mpOverlayFlow->setUpdateDisabled(true);
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Pause(); });
        mpOverlayFlow->setDrawDisabled(true);
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Hide(); });
    }
    // The zudav-over message is done with: a later frame must not end the level again.
    mZudavOverMessageId = HUDMessageID();
    FlowManager::StartFrontEndLoad();
}

// Uploading is optional: without a network manager, a current level or a login it returns quietly
// and the end of the level goes on.
void WorldScreen::TryToUploadGameReport()
{
    Network::NetworkManager* network = View::mNetworkManager;
    const Level* level = Progression::getCurrentLevel();
    if (network == nullptr || level == nullptr || !network->GetNetworkManagerState()->IsLoggedInToCorva())
        return;
    const int score = mPlayer.getScore();
    const PlayerLevelData* data =
        Profile::CurrentPlayerIsAProfilePlayer()
            ? Profile::GetCurrentProfilePlayerLevelData(Progression::getCurrentLevelName())
            : nullptr;
    // Without profile data the pending attempts go out as 0. The comparison is strict, so with 500
    // before, a score of 500 is no improvement and 501 is.
    network->GetNetworkHTTPRequestManager()->UploadGameReport(
        level->getGameModeTypeID(), level->getGameModeLevelID(), score, Profile::PackedSessionVehicle(),
        data != nullptr ? data->miAttemptsPendingUpload : 0,
        score > Progression::getCurrentSession()->getPlayerScoreBefore(), level->mName);
}

// Runs the finale in three steps over many frames: reaching the final threshold sends the car off,
// the car's departure triggers the super feature, and its end finishes the level.
void WorldScreen::UpdateEndStageSequence()
{
    if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_ARCADE &&
        FeatureThresholdManager::getIsFinalThreshold() && FeatureThresholdManager::HasReachedThreshold() &&
        !FeatureThresholdManager::getIsFinished() && !IsZudavOverDetected()) {
        SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_SLOW_MOTION, 1.0f);
        FeatureThresholdManager::StartNextThreshold();
        const Stage* stage = Progression::getCurrentStage();
        StartEndStageSequence(stage != nullptr ? stage->GetStageSuperFeature() : vystl::wstring());
    }
    if (!mbIsInEndStageSequence)
        return;
    if (mPlayer.getHasAVehicle()) {
        BasePlayerVehicle* vehicle = mPlayer.getCurrentPlayerVehicle();
        // Waits for both the car's departure and the end of the start message, whichever comes
        // later. Clearing the leaving flag inside makes the test fail from the next frame on, so
        // the super feature and its zoom are triggered once.
        if (vehicle->getIsLeaving() && vehicle->getHasJustLeft() &&
            SuperFeatureManager::IsStartHudMessageFinished()) {
            SuperFeatureManager::TriggerSuperFeature();
            mCamera.StartZoom(SuperFeatureManager::GetDesiredCameraDistance(),
                              SuperFeatureManager::GetDesiredCameraLookAtPosition(),
                              SuperFeatureManager::GetDesiredCameraElevation(), 1.0f,
                              ZoomManager::E_ZOOM_END_STAGE);
            // The car that drove off makes way for the finale: it fades out where it stopped.
            vehicle->setIsLeaving(false);
            vehicle->StartFadeOut();
            mCamera.setLockingState(CameraInstance::E_UNLOCKED);
        }
    }
    // The flag is cleared as soon as it is seen, or the next frame would finish the level again.
    if (SuperFeatureManager::getIsFinished()) {
        SuperFeatureManager::setIsFinished(false);
        FinishedLevel();
    }
}

// Clears the stage for the finale: the wheel is no longer offered, the running feature is
// cancelled, and the parked cars and traffic are made ready. Without a stage the car leaves
// towards the origin.
void WorldScreen::StartEndStageSequence(const vystl::wstring& superFeature)
{
    FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(false);
    FeatureManager::CancelCurrentFeature();
    SuperFeatureManager::PlayStartHUDMessage(superFeature);
    HUDOverlay::mArcadeMeter.ReachedThreshold();
    HUDOverlay::mArcadeEscapes.SetEscapes();
    if (mPlayer.getHasAVehicle()) {
        const Stage* stage = Progression::getCurrentStage();
        mPlayer.getCurrentPlayerVehicle()->StartLeaving(stage != nullptr ? stage->GetLeavingPosition()
                                                                         : Vector3());
    }
    mParkedVehicleManager.PrepareVehiclesForEndSequence();
    mTrafficManager.PrepareVehiclesForEndSequence();
    // Set before control returns to UpdateEndStageSequence, so the rest of that function already
    // runs in this frame.
    mbIsInEndStageSequence = true;
}

void WorldScreen::ShowTryAgainMessage()
{
    ++miTryAgainMessages;
    mTryAgainMessageId = RequestHUDMessage(new HUDMessageData(
        HUDMessageData::E_TRY_AGAIN, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
        ImageDictionary::E_IMAGE_HUDMESSAGE_BAD_BACKING, 1.0f, StringId::HUDMESSAGE_TRYAGAIN_TOPLINE,
        StringId::HUDMESSAGE_TRYAGAIN_MAINLINE, StringId::HUDMESSAGE_TRYAGAIN_BOTTOMLINE_IOS,
        Vector2(0.0f, 0.0f), AudioDictionary::E_HUD_MESSAGE_NEGATIVE));
    mHUDOverlay.ShowHUDSet(u"hud_message");
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_TRY_AGAIN);
    // Two flags, because they end one after the other in Update: the first drops when the message
    // has played out, and that in turn lets the restart go ahead and drop the second.
    mbTryingAgain = mbShowingTryAgainMessage = true;
}

// Only marks the drive-in as pending and blocks steering; UpdateDriveInAgain replaces the car
// later. The message is shown only if asked for, outside the last-vehicle zoom, and if it has not
// been seen before.
void WorldScreen::TriggerDriveInAgain(bool showMessage)
{
    mbDriveInAgainPending = true;
    mfPlayerSteerTimeout = KF_PLAYER_STEER_TIMEOUT;
    if (showMessage && !mLastVehicleZoom.getIsTriggered() &&
        !HUDMessageManager::getHasSeenDriveDownHoleMessage()) {
        mfDriveInAgainTimeout = 3.0f;
        RequestHUDMessage(new HUDMessageData(
            HUDMessageData::E_DRIVE_DOWN_HOLE, 3, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
            ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f,
            StringId::HUDMESSAGE_DRIVEINAGAIN_TOP_LINE, StringId::HUDMESSAGE_DRIVEINAGAIN_MAINLINE,
            StringId::HUDMESSAGE_DRIVEINAGAIN_BOTTOMLINE, Vector2(0.0f, 0.0f),
            AudioDictionary::E_HUD_MESSAGE_POSITIVE));
        mHUDOverlay.ShowHUDSet(u"hud_message");
        SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_DRIVE_IN_AGAIN);
    }
}

void WorldScreen::UpdateDriveInAgain(StepTime step)
{
    if (IsZudavOverDetected())
        return;
    // Counts in game time because the simulation is paused while the message shows. At 60 frames a
    // second the 3 seconds take about 180 frames. The inner test is reached only in the frame that
    // crosses zero, so the HUD and the simulation are restored once.
    if (mfDriveInAgainTimeout > 0.0f) {
        mfDriveInAgainTimeout -= step.mfGameTimestep;
        if (mfDriveInAgainTimeout <= 0.0f) {
            mHUDOverlay.ShowHUDSet(HUDOverlay::K_CURRENT_MODE);
            SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_DRIVE_IN_AGAIN);
        }
    }
    // If the last-vehicle zoom is running or there is no car, the request stays pending and is
    // tried again in the next frame.
    if (mfDriveInAgainTimeout <= 0.0f && mbDriveInAgainPending && !mLastVehicleZoom.getIsTriggered() &&
        mPlayer.getHasAVehicle()) {
        mbDriveInAgainPending = false;
        BasePlayerVehicle* vehicle = mPlayer.getCurrentPlayerVehicle();
        if (const Stage* stage = Progression::getCurrentStage())
            vehicle->setStartPosition(stage->mStartPosition);
        vehicle->Reset();
        mPlayer.mDriveInTouchSplineManager.OnDriveInAgain();
        mCamera.setLockingState(CameraInstance::E_UNLOCKED);
        // Read after the car's reset, so the zoom goes to the new position and not to the wreck.
        const Vector2 follow = mPlayer.GetCameraFollowPosition();
        mCamera.StartZoom(ZoomManager::KF_STANDARD_DISTANCE,
                          mCamera.GetClampedPosition(Vector3(follow.X, mGround.getHeight(), 0.0f),
                                                     ZoomManager::KF_STANDARD_DISTANCE),
                          ZoomManager::KF_ZOOMED_IN_ELEVATION, 1.0f, ZoomManager::E_ZOOM_DRIVE_IN_AGAIN);
        mHUDOverlay.OnDriveInAgain();
        AudioMixer::CreateInstance(mZudavBackAudioInstance, AudioDictionary::E_ZUDAV_BACK);
        mZudavBackAudioInstance->setVolume(1.0f);
        mZudavBackAudioInstance->Play();
        mCamera.setLockingState(CameraInstance::E_UNLOCKED);
        vehicle->StartEngineAudio();
    }
}

// mbSmashbreakerPossible answers yes before any other test. Otherwise the player needs an
// available smashbreaker and a car that is crashing but not falling out.
bool WorldScreen::IsSmashbreakerPossible()
{
    if (mbSmashbreakerPossible)
        return true;
    // Not while the drive-in-again feature waits to bring a new car, nor while any drive-in again
    // is pending: the car is about to be replaced, and a charge spent on it would be lost.
    const bool driveInFeature = FeatureManager::mDriveInAgainManager != nullptr &&
                                FeatureManager::mDriveInAgainManager->getIsActive();
    if (!mPlayer.getSmashbreakerAvailable() || IsZudavOverDetected() || driveInFeature ||
        mbDriveInAgainPending || !mPlayer.getHasAVehicle() || SuperFeatureManager::IsPlayingEndSequence())
        return false;
    BasePlayerVehicle* vehicle = mPlayer.getCurrentPlayerVehicle();
    return !vehicle->getIsFallingOut() && vehicle->getIsCrashing();
}

// Takes one escape off the count, so 2 becomes 1 and 0 stays 0. Nothing is given back once the
// final threshold is the current one.
void WorldScreen::GiveEscapeBack()
{
    if (FeatureThresholdManager::getIsFinalThreshold())
        return;
    if (mTrafficManager.getNumEscaped() > 0)
        mTrafficManager.setNumEscaped(mTrafficManager.getNumEscaped() - 1);
}

// Uses the stored choice and then moves it on, so calls in a row go through 0, 1, 2 and back to 0.
void WorldScreen::TriggerWheelOfFortune()
{
    mHUDOverlay.TriggerWheelOfFortune(meNextWheelOfFortune);
    meNextWheelOfFortune = (meNextWheelOfFortune + 1) % 3;
}

} // namespace ZarvoLib
