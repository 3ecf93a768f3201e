// The world screen's life cycle: the one-time creation of the world, the level and stage loads one
// step per call, the level's play state, the unloads, restart and try-again.
#include <box2d/b2_world.h>

#include "GameUpCalls.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "WorldScreenEscapeGlowWorld.h"
#include "WorldScreenPromptsQuery.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "CollisionView.h"
#include "ZarvoLibLevel/EventOverlayScreen.h"
#include "IntroCameraScreen.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/LineBrush.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibRendering/ZoomManager.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Location.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/WorldScreenRequests.h"
#include "ZarvoLibTypes/PropType.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/PhysicsBlocks.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector3;

// Indexed by level state and handed to the overlay flow in Initialise together with
// KI_NUM_LEVEL_STATES. The order has to follow the state values. An entry left out would still
// compile and leave a null pointer at the end.
const char16_t* const WorldScreen::KAPC_ENUM_STRINGS[KI_NUM_LEVEL_STATES] = {u"E_NULL", u"E_EVENT_OVERLAY",
                                                                             u"E_INTRO_CAMERA", u"E_PLAYING"};

// RegisterMonitors walks this table by index and keeps the handle it gets in the same slot of
// maMonitors, which StartMonitor and StopMonitor then read by EMonitor value. A name added in the
// middle therefore needs its enum value at the same place. The leading spaces show which timing is
// nested in which.
const char* const WorldScreen::KAPC_MONITOR_NAMES[KI_NUM_MONITORS] = {"WorldScreen Update",
                                                                      "  Overlay Flow Update",
                                                                      "  Sprite Manager Clear",
                                                                      "  Weather Update",
                                                                      "  Backdrop Update",
                                                                      "  Ground Update",
                                                                      "  Player Update",
                                                                      "  PrkdVhcle Manager Update",
                                                                      "  Traffic Manager Update",
                                                                      "  Prop Manager Update",
                                                                      "  Physics Step",
                                                                      "  Miscellaneous",
                                                                      "WorldScreen Render",
                                                                      "  Render Shadowmap",
                                                                      "  Render Backdrop",
                                                                      "  Render World",
                                                                      "    Render Ground Effects",
                                                                      "    Render World Objects",
                                                                      "      Draw Traffic",
                                                                      "      Draw Parked Cars",
                                                                      "      Draw Ice Cube",
                                                                      "      Draw Features",
                                                                      "      Draw OverObjectsInWorld",
                                                                      "      Draw Props",
                                                                      "      Draw Player",
                                                                      "  Render World Effects",
                                                                      "  Render HUD",
                                                                      "  Render DEBUG Splines"};

namespace {

// The simulation-speed reasons that no pause or slow motion of a previous play may leave set.
constexpr SimSpeedManager::ESimSpeedReason KA_LEVEL_START_REASONS[] = {
    SimSpeedManager::E_SIM_SPEED_TRY_AGAIN,      SimSpeedManager::E_SIM_SPEED_AFTERMATH,
    SimSpeedManager::E_SIM_SPEED_SLOW_MOTION,    SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE,
    SimSpeedManager::E_SIM_SPEED_ZUDAV_OVER,     SimSpeedManager::E_SIM_SPEED_SPARE_8,
    SimSpeedManager::E_SIM_SPEED_DRIVE_IN_AGAIN, SimSpeedManager::E_SIM_SPEED_LEVEL_PAUSE};

// The front-end load asks the flow's world screen to unload its level; the flow manager's moves
// go to the same screen (GameUpCalls::WorldScreenRequestsAnswers). Without a world screen (a flow
// made with no level) nothing is asked.
class FlowWorldScreenRequests final : public IWorldScreenRequests {
public:
    // Written out instead of going through Ask because WorldScreen::UnloadLevel returns a bool,
    // which does not fit Ask's pointer type. The result is dropped; it is true on both of that
    // method's paths.
    void UnloadLevel() override
    {
        if (FlowManager::mWorldScreen)
            FlowManager::mWorldScreen->UnloadLevel();
    }
    void OnStageTryAgain() override { Ask(&WorldScreen::OnStageTryAgain); }
    void StartPlayingStage(bool showCurrentMode) override
    {
        if (FlowManager::mWorldScreen)
            FlowManager::mWorldScreen->StartPlayingStage(showCurrentMode);
    }
    void PauseLevel() override { Ask(&WorldScreen::PauseLevel); }
    void ResumeLevel() override { Ask(&WorldScreen::ResumeLevel); }
    // WorldScreen::RestartLevel takes a startPlaying flag, so its address does not fit Ask either.
    // The direct call leaves the flag at its default argument.
    void RestartLevel() override
    {
        if (FlowManager::mWorldScreen)
            FlowManager::mWorldScreen->RestartLevel();
    }
    void StartPlayingLevel() override { Ask(&WorldScreen::StartPlayingLevel); }
    void StartEventOverlay() override { Ask(&WorldScreen::StartEventOverlay); }

private:
    // Takes a pointer to a WorldScreen method with no arguments and no result, and calls it on the
    // flow's current screen. With no screen the request is dropped silently, so a caller gets no
    // sign that nothing happened.
    static void Ask(void (WorldScreen::*request)())
    {
        if (FlowManager::mWorldScreen)
            (FlowManager::mWorldScreen->*request)();
    }
};

// One shared object is enough, since the class holds no data: it looks up
// FlowManager::mWorldScreen afresh at each request, so a replaced world screen is picked up
// without handing out a new object.
FlowWorldScreenRequests gFlowWorldScreenRequests;

// LoadLevel's steps, one a call, in order (the screen's level-loading state, 0 before the first):
// the in-game texture sheets, the overlay screens built, the effects' and objects' level data, the
// ground, the props, the overlay screens' content and the player, the traffic, the parked
// vehicles, the features and the screen in the scene, the first stage (LoadStage's steps), the
// star awards and the level's own start, the HUD, the player's vehicle, and the wait for every
// resource asked for.
enum ELevelLoadStep : int {
    // Starts at 1 because 0 means that no load has begun. LoadLevel moves on by adding one, so the
    // order of the enumerators is the order of the load, and a new step goes in where it has to
    // run.
    E_LEVEL_TEXTURE_SHEETS = 1,
    E_LEVEL_OVERLAY_SCREENS,
    E_LEVEL_EFFECTS,
    E_LEVEL_GROUND,
    E_LEVEL_PROPS,
    E_LEVEL_OVERLAY_CONTENT,
    E_LEVEL_TRAFFIC,
    E_LEVEL_PARKED_VEHICLES,
    E_LEVEL_FEATURES,
    E_LEVEL_STAGE,
    E_LEVEL_AWARDS,
    E_LEVEL_HUD,
    E_LEVEL_PLAYER_VEHICLE,
    E_LEVEL_RESOURCES,
    E_LEVEL_LOADED_STEP,
};
// LoadLevel compares its state with the header's KI_LEVEL_LOADED. A step added here without
// raising that constant would end the load early, so the mismatch is stopped at compile time.
static_assert(E_LEVEL_LOADED_STEP == WorldScreen::KI_LEVEL_LOADED);

// LoadStage's steps, in order (the screen's stage-loading state): the ground and the wipes, the
// backdrop, the lighting, the camera, the feature thresholds, the traffic, the player, the HUD,
// the parked vehicles, the props, the features, the super features, the money bags, the escape
// glows, the last hurrah, and the play state cleared.
enum EStageLoadStep : int {
    // Numbered on the same plan as the level steps, with 0 for not begun and the last enumerator
    // one past the final step.
    E_STAGE_GROUND = 1,
    E_STAGE_BACKDROP,
    E_STAGE_LIGHTING,
    E_STAGE_CAMERA,
    E_STAGE_FEATURE_THRESHOLDS,
    E_STAGE_TRAFFIC,
    E_STAGE_PLAYER,
    E_STAGE_HUD,
    E_STAGE_PARKED_VEHICLES,
    E_STAGE_PROPS,
    E_STAGE_FEATURES,
    E_STAGE_SUPER_FEATURES,
    E_STAGE_MONEY_BAGS,
    E_STAGE_ESCAPE_GLOWS,
    E_STAGE_LAST_HURRAH,
    E_STAGE_PLAY_STATE,
    E_STAGE_LOADED_STEP,
};
// Keeps the header's constant in step with the list, as for the level: sixteen steps numbered 1 to
// 16, so the loaded value is 17.
static_assert(E_STAGE_LOADED_STEP == WorldScreen::KI_STAGE_LOADED);

} // namespace

IWorldScreenRequests& GameUpCalls::WorldScreenRequestsAnswers()
{
    return gFlowWorldScreenRequests;
}

// The two overlay screens are made here, but the flow that shows them is made in Initialise, which
// registers these pointers. The HUD is a member and needs no allocation.
WorldScreen::WorldScreen()
{
    if (!mpOverlayFlow) {
        mpEventOverlayScreen = new EventOverlayScreen();
        mpIntroCameraScreen = new IntroCameraScreen();
    }
}

// Order matters throughout. The level is unloaded first because that still uses the overlay flow,
// the screens, the HUD and the physics world, all of which are torn down further on.
WorldScreen::~WorldScreen()
{
    // A level still loaded when the game goes (the run ended during play) is unloaded while the
    // services it holds resources of still exist.
    UnloadLevel();
    // The feature models the level load loaded go while their device still exists; the finales
    // let go of theirs first. The features and finales themselves go while the mixer that holds
    // their sounds still exists; the next game's level load makes them again.
    SuperFeatureManager::UnloadGlobal();
    SuperFeatureManager::Destroy();
    FeatureManager::Destroy();
    ModelDictionary::Release();
    DestroySounds();
    mHUDOverlay.DestroySounds();
    mBarrierImpact.Release();
    // The flow goes before the screens because it was given pointers to them. It does not own
    // them: the two heap screens are deleted just below and the HUD is a member.
    delete mpOverlayFlow;
    mpOverlayFlow = nullptr;
    delete mpEventOverlayScreen;
    delete mpIntroCameraScreen;
    mpEventOverlayScreen = mpIntroCameraScreen = nullptr;
    // Usually null by now, since UnloadLevel deletes the world. It is still set when Initialise
    // ran but the load never reached the step that puts the screen in the scene, because
    // UnloadLevel then returns at once.
    delete mPhysicsWorld;
    mPhysicsWorld = nullptr;
    // The stages' debug brush was made on this game's device by the level load's preparation: it
    // goes with the game, and a later game prepares the stages again.
    delete Stage::mLineBrush;
    Stage::mLineBrush = nullptr;
    CollisionView::Release();
    // The frame's shared parameters write into this game's effects, which go with its device:
    // the next game's first drawn frame makes them again for its own effects.
    Rendering::ReleaseGlobalParameters();
    LevelLoadScreen::mbHasDoneGlobalLevelPrepare = false;
}

// Visits the event overlay, the intro camera and the HUD, in that order, and skips a null screen.
// The parameter is a plain function pointer, so a lambda passed here cannot capture anything. The
// cast gives the braced list a single element type, which the range-based loop needs.
void WorldScreen::ForEachOverlayScreen(void (*f)(BaseScreen& screen))
{
    for (BaseScreen* screen :
         {mpEventOverlayScreen, mpIntroCameraScreen, static_cast<BaseScreen*>(&mHUDOverlay)})
        if (screen != nullptr)
            f(*screen);
}

// Clearing mbInitialised makes the next LoadLevel run the whole of Initialise again, which is why
// Initialise has to cope with an overlay flow and a physics world that already exist.
void WorldScreen::Construct()
{
    BaseScreen::Construct();
    mbInitialised = false;
    // Mirrors across the plane x = 0: the point (2, 3, 4) becomes (-2, 3, 4). A mirror also
    // reverses the winding order of triangles drawn through it.
    mXReflection = Matrix::CreateScale(-1.0f, 1.0f, 1.0f);
    SuperFeatureManager::Initialise();
}

// Runs its work once per screen object: a page number of zero or more means the monitors are
// registered, and a second pass from a repeated Initialise returns early instead of adding them
// twice.
void WorldScreen::RegisterMonitors()
{
    if (miMonitorPage >= 0)
        return;
    miMonitorPage = HardwareInterface::AddPerformanceMonitorPage("WorldScreen");
    for (int i = 0; i < KI_NUM_MONITORS; ++i)
        maMonitors[i] = HardwareInterface::AddPerformanceMonitor(KAPC_MONITOR_NAMES[i], miMonitorPage, 50.0f);
}

// Does nothing until RegisterMonitors has set the page, because the handles in maMonitors mean
// nothing before that. StopMonitor has the same guard, so a pair stays balanced.
void WorldScreen::StartMonitor(EMonitor monitor) const
{
    if (miMonitorPage >= 0)
        HardwareInterface::StartPerformanceMonitor(maMonitors[monitor]);
}

void WorldScreen::StopMonitor(EMonitor monitor) const
{
    if (miMonitorPage >= 0)
        HardwareInterface::StopPerformanceMonitor(maMonitors[monitor]);
}

// Replaces the world rather than emptying it. Deleting a b2World frees every body, fixture and
// contact in it, so each manager must have let go of its bodies before this is called;
// RestartLevel and OnStageTryAgain do that with their RemovePhysics calls. On the first call the
// pointer is null and the delete does nothing.
void WorldScreen::CreatePhysicsWorld()
{
    delete mPhysicsWorld;
    // Zero gravity: nothing pulls bodies along the simulated plane, so they move only by their
    // velocities and the forces and impulses given to them.
    mPhysicsWorld = new b2World(b2Vec2(0.0f, 0.0f));
    // The room its play takes in Box2D's own blocks, taken at the load.
    PhysicsBlocks::Reserve(*mPhysicsWorld);
    // Switches off Box2D's time-of-impact pass, so contacts are worked out from the positions
    // reached at whole steps and not from the path between them.
    mPhysicsWorld->SetContinuousPhysics(false);
    // A new world starts with Box2D's default listener and filter, so both are set again each
    // time. The world keeps bare pointers; the handler is a member and outlives the world, which
    // is deleted in the destructor's body.
    mPhysicsWorld->SetContactListener(&mCollisionHandler);
    mPhysicsWorld->SetContactFilter(&mCollisionHandler);
}

// Tells Results the names it may be asked about: all vehicle types, but of the props only those
// that count as buildings. It must follow Results::Construct, as it does in Initialise.
void WorldScreen::RegisterDestroyedNames()
{
    for (const VehicleType& type : *VehicleTypes::GetVehicleTypes())
        Results::RegisterVehicle(type.mName);
    vystl::vector<PropType*> props;
    PropTypes::GetAllPropTypes(props);
    for (const PropType* type : props)
        if (type->getIsBuilding())
            Results::RegisterBuilding(type->getCommonName());
}

// Called at the top of every LoadLevel call, but the flag lets the work through only once after
// each Construct. Per-level loading does not belong here, since a second level would not get it.
void WorldScreen::Initialise()
{
    if (mbInitialised)
        return;
    RegisterMonitors();
    CreatePhysicsWorld();
    mGround.Construct();
    mTrafficManager.Construct();
    mParkedVehicleManager.Construct();
    miExplosionCount = miBiggestExplosion = miBiggestExplosionScore = miNumCrashedSpecialVehicles = 0;
    mExplosionPosition = Vector3();
    mfComboTimer = 0.0f;
    mfPlayerSteerTimeout = -1.0f;
    mCamera.Reset();
    Results::Construct();
    RegisterDestroyedNames();
    LastHurrah::Construct();
    CollisionView::Construct();
    // UnloadLevel takes this flag as the sign that there is a level to unload; it stays false
    // until LoadLevel's features step.
    mbInScene = false;
    SuperFeatureManager::Construct();
    mHUDOverlay.Initialise();
    // The overlay-screens step of each level load constructs this screen again, so its Construct
    // has to bear repeated calls.
    if (mpEventOverlayScreen != nullptr)
        mpEventOverlayScreen->Construct();

    // A repeated Initialise finds the flow of the last one here. It is replaced, and the same
    // three screens are registered with the new one.
    delete mpOverlayFlow;
    mpOverlayFlow = new ScreenFlowManager<ELevelState>(KAPC_ENUM_STRINGS, KI_NUM_LEVEL_STATES);
    mpOverlayFlow->AddScreen(E_EVENT_OVERLAY, mpEventOverlayScreen);
    mpOverlayFlow->AddScreen(E_PLAYING, &mHUDOverlay);
    mpOverlayFlow->AddScreen(E_INTRO_CAMERA, mpIntroCameraScreen);

    mfTimeSinceStartedPlaying = -1.0f;
    mfTimeSinceLastChance = 0.0f;
    mfDriveInAgainTimeout = -1.0f;
    mbDriveInAgainPending = mbTickerTape = mbViewHealth = mbViewPuntDistance = false;
    mWipeManager.Reset();
    mBarrierImpact.Construct();
    mbTryingAgain = false;
    mGround.LoadGlobal();
    FeatureManager::LoadGlobal();
    SuperFeatureManager::LoadGlobal();
    mWipeManager.LoadGlobal();
    AddPulseAnimation();
    mbInitialised = true;
}

// Runs only when a new level load begins, not at a restart or try-again. The zoom's vehicle id is
// static and so outlives the level whose object it names; reset here, it cannot point into the
// previous level.
void WorldScreen::ForgetLastPlay()
{
    ZoomManager::mZoomTrafficId = ObjectId();
    mLastSpecialVehicleCall = SpecialVehicleCall{ArrowId(), 0.0f, -1, false};
    miSpecialVehicleCalls = 0;
}

// Does one step and returns whether the load is finished, so the caller repeats it until it gets
// true. The stage step alone takes at least 16 calls, one for each stage step, so with the other
// 13 steps a load needs at least 29. Calling again after true starts a new load from the first
// step.
bool WorldScreen::LoadLevel()
{
    Initialise();
    // True for the first load and for one that follows a finished load. The random start, the
    // report reserve and the reset of the last play are thus done once per load and not on each
    // call.
    if (meLoadingLevelState == 0 || meLoadingLevelState >= KI_LEVEL_LOADED) {
        meLoadingLevelState = E_LEVEL_TEXTURE_SHEETS;
        View::StartLevelRandom();
        ReserveReports();
        ForgetLastPlay();
    }
    // Steps that finish in one call leave this true. A step that sets it to false is entered again
    // on the next call, so it must be able to carry on from where it stopped.
    bool stepDone = true;
    switch (meLoadingLevelState) {
    case E_LEVEL_TEXTURE_SHEETS:
        // The switch deletes the front end's cells, which the layouts made ready for the end
        // screens show.
        AnimationDictionary::DropReadyInstances();
        stepDone = TextureSheetManager::LoadInGameTextureSheets();
        break;
    case E_LEVEL_OVERLAY_SCREENS:
        ForEachOverlayScreen([](BaseScreen& screen) { screen.Construct(); });
        break;
    case E_LEVEL_EFFECTS:
        Explosion::LoadLevel();
        Fire::LoadLevel();
        Splash::LoadLevel();
        Object::LoadLevel();
        mBarrierImpact.LoadLevel();
        mWeather.LoadLevel();
        SuperFeatureManager::LoadLevel();
        // Set before SuperFeatureEffects::LoadLevel on the next line. The pointer is to a member
        // of this screen, so it is good only as long as the screen lives.
        SuperFeatureEffects::SetLightningManager(&mLightningManager);
        SuperFeatureEffects::LoadLevel();
        mSpriteManager3d.LoadLevel();
        break;
    case E_LEVEL_GROUND:
        mGround.LoadLevel();
        break;
    case E_LEVEL_PROPS:
        mPropManager.LoadLevel();
        break;
    // Loads content into screens constructed four steps earlier. The player is replaced by a fresh
    // one at the stage's start position, or at the origin when there is no current stage, and this
    // has to come before the stage step, which loads the player's stage data into it.
    case E_LEVEL_OVERLAY_CONTENT: {
        ForEachOverlayScreen([](BaseScreen& screen) { screen.LoadContent(); });
        const Stage* stage = Progression::getCurrentStage();
        mPlayer = Player(stage != nullptr ? stage->mStartPosition : Vector3());
        break;
    }
    case E_LEVEL_TRAFFIC:
        stepDone = mTrafficManager.LoadLevel();
        break;
    case E_LEVEL_PARKED_VEHICLES:
        stepDone = mParkedVehicleManager.LoadLevel();
        break;
    case E_LEVEL_FEATURES:
        FeatureManager::LoadLevel();
        // The flag keeps the screen from being added to the scene twice. It is set even when there
        // is no 2D scene, because it also tells UnloadLevel, RestartLevel and OnStageTryAgain that
        // a level is there to act on.
        if (!mbInScene && View::m2DScene != nullptr)
            View::m2DScene->AddChild(this, 0);
        mbInScene = true;
        break;
    // LoadStage keeps its own step counter, so this step repeats, one stage step a call, until the
    // stage reports that it is loaded.
    case E_LEVEL_STAGE:
        stepDone = LoadStage();
        break;
    // Comes after the stage because InitializeLevel resets the player, the camera and the features
    // that the stage steps have just loaded, and starts the ambience.
    case E_LEVEL_AWARDS:
        StarAwardManager::Reset();
        InitializeLevel();
        break;
    case E_LEVEL_HUD:
        mHUDOverlay.LoadLevel();
        break;
    case E_LEVEL_PLAYER_VEHICLE:
        mPlayer.StartLoadingPlayerVehicle();
        break;
    // The vehicle load begun in the step before, and whatever else earlier steps left loading, is
    // waited for here. While anything is still loading the state stays put and LoadLevel returns
    // false.
    case E_LEVEL_RESOURCES:
        stepDone = !ResourceManager::getIsLoading();
        break;
    default:
        break;
    }
    if (stepDone)
        ++meLoadingLevelState;
    return meLoadingLevelState >= KI_LEVEL_LOADED;
}

// Works like LoadLevel, with its own state: one step a call, true once the last is done, and a
// fresh start if called after that.
bool WorldScreen::LoadStage()
{
    if (meLoadingStageState == 0 || meLoadingStageState >= KI_STAGE_LOADED) {
        meLoadingStageState = E_STAGE_GROUND;
        // The stage's objects get a new, empty world before the first of them is loaded. It also
        // stands in for the world that UnloadLevel deleted, since Initialise makes one only the
        // first time.
        CreatePhysicsWorld();
    }
    bool stepDone = true;
    switch (meLoadingStageState) {
    case E_STAGE_GROUND:
        mGround.LoadStage(false);
        break;
    case E_STAGE_BACKDROP:
        mBackdrop.LoadStage();
        // The ground's and the backdrop's models are loaded: the floor's picture takes its room.
        mGround.PrepareFloor(mBackdrop);
        break;
    case E_STAGE_LIGHTING:
        LightingMixer::LoadStage();
        break;
    case E_STAGE_CAMERA:
        mCamera.LoadStage();
        break;
    case E_STAGE_FEATURE_THRESHOLDS:
        FeatureThresholdManager::LoadStage();
        break;
    // The traffic here and the props below may need several calls; the other stage steps finish in
    // one.
    case E_STAGE_TRAFFIC:
        stepDone = mTrafficManager.LoadStage();
        break;
    case E_STAGE_PLAYER:
        mPlayer.LoadStage();
        mfPlayerSteerTimeout = KF_PLAYER_STEER_TIMEOUT;
        break;
    case E_STAGE_HUD:
        mHUDOverlay.LoadStage();
        break;
    case E_STAGE_PARKED_VEHICLES:
        mParkedVehicleManager.LoadStage();
        break;
    case E_STAGE_PROPS:
        stepDone = mPropManager.LoadStage(false);
        break;
    case E_STAGE_FEATURES:
        FeatureManager::LoadStage();
        break;
    case E_STAGE_SUPER_FEATURES:
        SuperFeatureManager::LoadStage();
        break;
    case E_STAGE_MONEY_BAGS:
        mMoneyBagManager.LoadStage();
        break;
    case E_STAGE_ESCAPE_GLOWS:
        mEscapeGlowManager.Clear();
        break;
    case E_STAGE_LAST_HURRAH:
        LastHurrah::LoadStage();
        break;
    // Cleared last, after all the loads, so the timers and the wipes start from rest whatever the
    // steps above did to them.
    case E_STAGE_PLAY_STATE:
        mfTimeSinceStartedPlaying = -1.0f;
        mfComboTimer = 0.0f;
        mbDriveInAgainPending = false;
        mfDriveInAgainTimeout = -1.0f;
        mCamera.setLockingState(CameraInstance::E_UNLOCKED);
        mWipeManager.Reset();
        meNextWheelOfFortune = 0;
        break;
    default:
        break;
    }
    if (stepDone)
        ++meLoadingStageState;
    return meLoadingStageState >= KI_STAGE_LOADED;
}

// The common tail of a level load, a restart and a try-again: it puts the play state back to the
// start of a level without loading models. It expects the stage to be loaded and, after a restart,
// the managers to be back in the new physics world.
void WorldScreen::InitializeLevel()
{
    miMaxNumOfEscapingVehicles = KI_MAX_ESCAPED_VEHICLES;
    mbIsInEndStageSequence = false;
    mWeather.Reset();
    mPlayer.Reset();
    mCamera.Reset();
    mCamera.ResetToOriginalAngles();
    // Follows both camera resets, which would otherwise undo the view it sets.
    mCamera.SnapCameraToLookAt(GetStandardCameraLookAtPosition());
    SuperFeatureEffects::Reset();
    m3DImpactManager.Clear();
    miExplosionCount = miBiggestExplosion = miBiggestExplosionScore = miNumCrashedSpecialVehicles = 0;
    mExplosionPosition = Vector3();
    mfComboTimer = 0.0f;
    mZudavOverMessageId = HUDMessageID();
    mfTimeSinceStartedPlaying = -1.0f;
    mfPlayerSteerTimeout = KF_PLAYER_STEER_TIMEOUT;
    mbDriveInAgainPending = false;
    mfDriveInAgainTimeout = -1.0f;
    mLightningManager.Clear();
    mLastVehicleZoom = LastVehicleZoom();
    // Without a current location no ambience is created, and the calls on the instance are skipped
    // with it.
    if (const Location* location = Progression::getCurrentLocation()) {
        AudioMixer::CreateInstance(mAmbienceAudioInstance, location->meAmbience);
        mAmbienceAudioInstance->setVolume(0.5f);
        mAmbienceAudioInstance->setIsLooped(true);
        mAmbienceAudioInstance->setPanOption(
            static_cast<Microsoft::Xna::Framework::Audio::PanOption::EPanOption>(2));
        mAmbienceAudioInstance->Play();
    }
    mbTickerTape = false;
    FeatureManager::Reset();
    mWipeManager.Reset();
    Prompts::SetQuery(WorldScreenPromptsQuery());
    EscapeGlowManager::SetWorld(WorldScreenEscapeGlowWorld());
    Results::InitializeLevel();
    AchievementManager::OnEventStart();
    mbPlayCountdownAudio = true;
    // Each reason holds its own speed factor, so each is put back to 1 by itself. This is also
    // where a try-again lifts the level pause's factor, which a restart has already done at its
    // start.
    for (SimSpeedManager::ESimSpeedReason reason : KA_LEVEL_START_REASONS)
        SimSpeedManager::SetSimulationSpeed(reason, 1.0f);
}

// The list holds the addresses of the members, so DestroyInstance is given the members themselves
// and not copies. UnloadLevel gets here twice, once directly and once through UnloadStage, so an
// instance that is already gone must be accepted.
void WorldScreen::DestroySounds()
{
    for (MixerInstance** sound : {&mAmbienceAudioInstance, &mZudavBackAudioInstance, &mWarningAudioInstance,
                                  &mZudavOverInstance, &mCarSelectedInstance})
        AudioMixer::DestroyInstance(*sound);
}

// Leaves the physics world standing: the managers unload while their bodies' world still exists,
// and UnloadLevel deletes it only after they are done.
void WorldScreen::UnloadStage()
{
    ClearHUDMessages();
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_LEVEL_PAUSE, 1.0f);
    mbPauseLevel = false;
    mGround.UnloadStage(false);
    mBackdrop.UnloadStage();
    LightingMixer::UnloadStage();
    mCamera.UnloadStage();
    mImpactManager.Clear();
    m3DImpactManager.Clear();
    DestroySounds();
    FeatureManager::UnloadStage();
    FeatureThresholdManager::UnloadStage();
    SuperFeatureManager::UnloadStage();
    mPlayer.UnloadStage();
    mParkedVehicleManager.UnloadStage();
    mTrafficManager.UnloadStage();
    mPropManager.UnloadStage(false);
    mLightningManager.Clear();
    mHUDOverlay.UnloadStage();
    mMoneyBagManager.UnloadStage();
    mEscapeGlowManager.Clear();
    mIceCubeManager.UnloadStage();
    LastHurrah::UnloadStage();
    mbDriveInAgainPending = false;
    mfTimeSinceStartedPlaying = -1.0f;
    mfDriveInAgainTimeout = -1.0f;
}

// Returns true whether or not there was anything to do, so it may be called at any time, as the
// destructor does. The stage goes before the level data that it was built on.
bool WorldScreen::UnloadLevel()
{
    if (!mbInScene)
        return true;
    ClearHUDMessages();
    DestroySounds();
    UnloadStage();
    // The records of the level's events name its objects, which go with it.
    ClearReports();
    mCamera.Reset();
    mWeather.UnloadLevel();
    mGround.UnloadLevel();
    mTrafficManager.UnloadLevel();
    mParkedVehicleManager.UnloadLevel();
    mPropManager.UnloadLevel();
    mPlayer.UnloadLevel();
    mHUDOverlay.UnloadLevel();
    FeatureManager::UnloadLevel();
    VoiceOverQueue::UnloadLevel();
    SuperFeatureManager::UnloadLevel();
    SuperFeatureEffects::UnloadLevel();
    mSpriteManager3d.UnloadLevel();
    Explosion::UnloadLevel();
    Fire::UnloadLevel();
    Splash::UnloadLevel();
    MusicManager::mDynamicMusicPlayer.UnloadLevel();
    ForEachOverlayScreen([](BaseScreen& screen) { screen.Destruct(); });
    // The current screen is told that it is being left, and the flow forgets it, before the
    // screens are released and their content unloaded, so the flow does not hold on to a screen in
    // that state.
    if (mpOverlayFlow != nullptr) {
        if (mpOverlayFlow->getCurrentScreen() != nullptr)
            mpOverlayFlow->getCurrentScreen()->OnLeave();
        mpOverlayFlow->Forget();
    }
    ForEachOverlayScreen([](BaseScreen& screen) { screen.Release(); });
    if (mpOverlayFlow != nullptr) {
        // Whatever disabled the flow during play must not carry over: the flow object is kept for
        // the next level, since Initialise does not make a new one.
        mpOverlayFlow->setUpdateDisabled(false);
        mpOverlayFlow->setDrawDisabled(false);
    }
    ForEachOverlayScreen([](BaseScreen& screen) { screen.UnloadContent(); });
    // Undoes the AddChild of the features step. With the flag cleared below, the next load adds
    // the screen again.
    RemoveFromTree();
    delete mPhysicsWorld;
    mPhysicsWorld = nullptr;
    mbInScene = false;
    return true;
}

// Starts the level over without loading it again. The call is counted even when no level is in the
// scene, but then nothing else happens. The sequence is fixed: all bodies let go, a new world
// made, each part restarted in it, then InitializeLevel, and play last if asked for.
void WorldScreen::RestartLevel(bool startPlaying)
{
    ++mCounters.miRestartLevel;
    if (!mbInScene)
        return;
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_LEVEL_PAUSE, 1.0f);
    mbPauseLevel = false;
    View::StartLevelRandom();
    StarAwardManager::Reset();
    // From here to the new world, each owner of bodies drops them while the old world still
    // exists. A manager missed here would keep pointers to bodies freed with that world.
    mGround.RemovePhysics();
    mPlayer.RemovePhysics();
    mTrafficManager.RemovePhysics();
    mParkedVehicleManager.RemovePhysics();
    mPropManager.RemovePhysics();
    mMoneyBagManager.RemovePhysics();
    FeatureManager::RemovePhysics();
    CreatePhysicsWorld();
    mCamera.Reset();
    m3DImpactManager.Clear();
    FeatureThresholdManager::RestartLevel();
    MusicManager::mDynamicMusicPlayer.RestartLevel();
    LightingMixer::RestartLevel();
    LastHurrah::RestartLevel();
    mGround.RestartLevel();
    mIceCubeManager.RestartLevel();
    mPlayer.RestartLevel();
    mParkedVehicleManager.RestartLevel();
    mTrafficManager.RestartLevel();
    // Used without a null check: being in the scene means that Initialise has run and made the
    // flow.
    mpOverlayFlow->setUpdateDisabled(false);
    ForEachOverlayScreen([](BaseScreen& screen) { screen.RestartLevel(); });
    FeatureManager::RestartLevel();
    SuperFeatureManager::RestartLevel();
    mEscapeGlowManager.Clear();
    mPropManager.RestartLevel();
    mMoneyBagManager.RestartLevel();
    InitializeLevel();
    if (startPlaying)
        StartPlayingLevel();
}

// Follows the same sequence as RestartLevel, but calls the parts' try-again methods, so each can
// decide what to keep, and it has Results handle the try-again too.
void WorldScreen::OnStageTryAgain()
{
    ++mCounters.miOnStageTryAgain;
    if (!mbInScene)
        return;
    View::StartLevelRandom();
    StarAwardManager::Reset();
    mGround.RemovePhysics();
    mPlayer.RemovePhysics();
    mTrafficManager.RemovePhysics();
    mParkedVehicleManager.RemovePhysics();
    mPropManager.RemovePhysics();
    // The features' bodies (the meteors' craters) go with the old world too, as at a restart: left
    // to the features' own try-again, they were destroyed a second time in the new world.
    FeatureManager::RemovePhysics();
    mMoneyBagManager.RemovePhysics();
    CreatePhysicsWorld();
    Results::OnStageTryAgain();
    mIceCubeManager.OnStageTryAgain();
    mCamera.Reset();
    m3DImpactManager.Clear();
    FeatureThresholdManager::OnStageTryAgain();
    MusicManager::mDynamicMusicPlayer.OnStageTryAgain();
    LightingMixer::OnStageTryAgain();
    LastHurrah::OnStageTryAgain();
    mGround.OnStageTryAgain();
    mPlayer.OnStageTryAgain();
    mTrafficManager.OnStageTryAgain();
    mpOverlayFlow->setUpdateDisabled(false);
    ForEachOverlayScreen([](BaseScreen& screen) { screen.OnStageTryAgain(); });
    FeatureManager::OnStageTryAgain();
    SuperFeatureManager::OnStageTryAgain();
    mParkedVehicleManager.OnStageTryAgain();
    mEscapeGlowManager.Clear();
    mPropManager.OnStageTryAgain();
    mMoneyBagManager.OnStageTryAgain();
    InitializeLevel();
    // Must follow InitializeLevel, which sets this to -1. From 0 the level counts as already being
    // played, so no separate StartPlayingLevel call is made here.
    mfTimeSinceStartedPlaying = 0.0f;
}

// Lets go of the global data taken in Initialise and of what the stage's managers hold. The
// physics world, the overlay flow and the screens are left for the destructor.
void WorldScreen::Destruct()
{
    SuperFeatureManager::UnloadGlobal();
    FeatureManager::UnloadGlobal();
    mGround.UnloadGlobal();
    mBackdrop.UnloadGlobal();
    DestroySounds();
    mParkedVehicleManager.UnloadStage();
    mTrafficManager.UnloadStage();
    mPropManager.UnloadStage(false);
    mMoneyBagManager.UnloadStage();
}

} // namespace ZarvoLib
