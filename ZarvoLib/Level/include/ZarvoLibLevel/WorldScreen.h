#pragma once
// The in-game screen: the screen of the main flow's world state. Nearly all of its state is static
// and lives for the process: the junction world (player, camera, ground, backdrop, traffic, parked
// vehicles, props, effect managers, the HUD overlay, the level's overlay flow and the physics
// world). The rest of the game reaches the one instance through FlowManager::mWorldScreen and the
// world through the statics.
//
// A level is loaded one step per LoadLevel call (the level load drives it every frame until it
// answers true), then the overlay flow opens with the event card (StartEventOverlay) and play
// starts (StartPlayingLevel). Every Update advances the world in a fixed order while the level runs;
// the world objects report what happens to the event handlers, which score it. The level ends by
// the rule of its game mode: the zudav-over message, then FinishedLevel leaves through the
// front-end load, whose screen calls UnloadLevel.
//
// Units: metres in the world, pixels on screen, seconds. Main thread only; the handlers may run
// inside the physics step, so they never create or destroy bodies.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibFeatures/MoneyBag.h"
#include "ZarvoLibTypes/WorldScreenCarSelect.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibWorld/HUDMessageID.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibRendering/LastVehicleZoom.h"
#include "ZarvoLibRendering/Backdrop.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/EscapeGlowManager.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/IceCubeManager.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/LightningManager.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibRendering/Weather.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibRendering/WipeManager.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibScreens/ScreenFlowManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/CollisionHandler.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/StepTime.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

class b2World;

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Graphics {
class BasicEffect;
} // namespace Graphics
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class HUDMessageData;
class MixerInstance;
class Object;
class PropType;
class TrafficVehicle;
class Vehicle;
class VehicleType;
class MixerInstance;

// The camera, the 3D sprites, the last-vehicle zoom, the play area, the screen centre, the debug
// switches the lower areas read and the conversions through the camera are WorldScreenCamera's;
// the ground, the backdrop, the weather and the effect managers are WorldScreenScenery's; the
// player, the traffic, the parked vehicles, the play area's tests, the focal area, the
// wave-traffic queries, the escapes allowed, the special-vehicle calls and the flags the HUD and
// the front end read are WorldScreenObjects'; the prop manager is WorldScreenProps'; the
// car-select sound is WorldScreenCarSelect's; so the areas below the world screen reach them there.
// What the world objects report and ask reaches the world screen through IPlayEvents.
class WorldScreen : public BaseScreen,
                    public WorldScreenCamera,
                    public WorldScreenScenery,
                    public WorldScreenObjects,
                    public WorldScreenProps,
                    public WorldScreenCarSelect {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;
    using Matrix = Microsoft::Xna::Framework::Matrix;

    // The world's own sounds go (the ambience, the warnings, the zudav cues, the car select).
    static void DestroySounds();

    // The states of the level's own overlay flow.
    enum ELevelState : int {
        E_NULL = 0,
        E_EVENT_OVERLAY = 1,
        E_INTRO_CAMERA = 2,
        E_PLAYING = 3,
    };
    static constexpr int KI_NUM_LEVEL_STATES = 4;
    static const char16_t* const KAPC_ENUM_STRINGS[KI_NUM_LEVEL_STATES];

    // The last step of LoadLevel and of LoadStage.
    static constexpr int KI_LEVEL_LOADED = 15;
    static constexpr int KI_STAGE_LOADED = 17;
    // The performance monitors: one page and 28 monitors.
    static constexpr int KI_NUM_MONITORS = 28;
    enum EMonitor : int {
        E_MON_UPDATE,
        E_MON_OVERLAY_FLOW_UPDATE,
        E_MON_SPRITE_MANAGER_CLEAR,
        E_MON_WEATHER_UPDATE,
        E_MON_BACKDROP_UPDATE,
        E_MON_GROUND_UPDATE,
        E_MON_PLAYER_UPDATE,
        E_MON_PARKED_UPDATE,
        E_MON_TRAFFIC_UPDATE,
        E_MON_PROP_UPDATE,
        E_MON_PHYSICS_STEP,
        E_MON_MISCELLANEOUS,
        E_MON_RENDER,
        E_MON_RENDER_SHADOWMAP,
        E_MON_RENDER_BACKDROP,
        E_MON_RENDER_WORLD,
        E_MON_RENDER_GROUND_EFFECTS,
        E_MON_RENDER_WORLD_OBJECTS,
        E_MON_DRAW_TRAFFIC,
        E_MON_DRAW_PARKED,
        E_MON_DRAW_ICE_CUBE,
        E_MON_DRAW_FEATURES,
        E_MON_DRAW_OVER_OBJECTS,
        E_MON_DRAW_PROPS,
        E_MON_DRAW_PLAYER,
        E_MON_RENDER_WORLD_EFFECTS,
        E_MON_RENDER_HUD,
        E_MON_RENDER_DEBUG_SPLINES,
    };
    static const char* const KAPC_MONITOR_NAMES[KI_NUM_MONITORS];

    // The pulse colours the HUD samples.
    static const Microsoft::Xna::Framework::Graphics::Color K_PULSE_ON_COLOUR;
    static const Microsoft::Xna::Framework::Graphics::Color K_PULSE_OFF_COLOUR;
    // The standard look-at point lies this far ahead of the player's vehicle (metres).
    static constexpr float KF_LOOK_AHEAD = 27.0f;
    // Seconds before the player may steer after a stage start or a drive-in again.
    static constexpr float KF_PLAYER_STEER_TIMEOUT = 1.0f;
    // A money bag's points by size: 0, 1, and any other.
    static constexpr int KA_MONEY_BAG_POINTS[3] = {3000000, 2000000, 1000000};
    // The manhole's explosion bonus.
    static constexpr int KI_MANHOLE_BONUS = 1500000;

    WorldScreen();
    ~WorldScreen() override;

    // Screen slots.
    void Construct() override;
    void Destruct() override;
    void OnStageTryAgain() override;
    // The screen's frame: the world advanced by the step's times read from the view's clock.
    void Update() override;
    // The world advanced by the step's times, which it hands to everything it advances (the
    // player, the traffic, the props, the features and the physics step); tests step the world
    // with the times they choose.
    void Update(StepTime step);
    void Draw() override;
    // After the frame's grey clear: the backdrop, or the floor's picture standing for it (see
    // Ground::BeginFloor); the ground's Draw then finishes the floor.
    static void DrawBackdrop();
    // Restarts the level and starts playing.
    void RestartLevel() override { RestartLevel(true); }
    void RestartLevel(bool startPlaying);

    // Life cycle (see the source for the steps).
    void Initialise();
    bool LoadLevel();
    bool LoadStage();
    void InitializeLevel();
    void UnloadStage();
    bool UnloadLevel();
    static void CreatePhysicsWorld();
    // Gives the results a destruction counter for every vehicle type's name and every building prop
    // type's common name (each once), the names the destruction star awards count; an explosion of a
    // name without a counter is not counted. Run by Initialise, once the type tables are built.
    static void RegisterDestroyedNames();

    // Pausing and resuming.
    static void PauseSimulation(SimSpeedManager::ESimSpeedReason reason);
    static void ResumeSimulation(SimSpeedManager::ESimSpeedReason reason);
    void PauseLevel();
    void ResumeLevel();
    void PauseSimulationForLevel();
    void ResumeSimulationForLevel();
    // Asks for a pause at the next Update, when a pause may start now.
    void RequestPause();
    // A pause may start, the pause button shows and play time counts: the level plays (overlay
    // in its playing state, no zudav-over unless a finale plays, no finale end message), no
    // try-again message shows and no pop-up is open.
    static bool IsPauseAllowed();
    static bool CanSteerYet();
    static bool IsDuringGameplay();
    static bool IsDuringGameplayOrZudavOver();
    static void OnResetSyncPulse();
    static Vector3 GetStandardCameraLookAtPosition();

    // The course of a level.
    void StartEventOverlay();
    void StartPlayingLevel();
    void StartPlayingStage(bool showCurrentMode);
    static bool IsZudavOverDetected();
    void StartZudavOver();
    void FinishedLevel();
    void StartEndStageSequence(const vystl::wstring& superFeature);
    static void TryToUploadGameReport();
    // The player lost its vehicle: the try-again message pauses the simulation until it goes.
    static void ShowTryAgainMessage();
    static void TriggerDriveInAgain(bool showMessage);
    static bool getDriveInAgainPending() { return mbDriveInAgainPending; }
    static bool IsSmashbreakerPossible();
    static void GiveEscapeBack();
    // Starts the next of the three wheels in turn.
    static void TriggerWheelOfFortune();
    // The wheel of fortune's answers (the HUD's): it has just finished, the feature it chose, and
    // done with it.
    static bool HasWheelOfFortuneJustFinished() { return HUDOverlay::HasWheelOfFortuneJustFinished(); }
    static const vystl::wstring& WheelOfFortuneChosenFeatureName()
    {
        return HUDOverlay::WheelOfFortuneChosenFeatureName();
    }
    static void WheelOfFortuneFinish() { HUDOverlay::WheelOfFortuneFinish(); }

    // World events and scoring (called by the world objects).
    static void OnVehicleCrashed(Vehicle* vehicle, Object* other, Vector2 screenPosition, bool special,
                                 bool isPlayer, EBonusScoreType bonus);
    static void OnVehicleExploded(VehicleType* type, const ObjectId* id, int score, int chain,
                                  Vector3 position, EBonusScoreType bonus);
    static void OnPunt(TrafficVehicle* vehicle);
    static void OnShunt(TrafficVehicle* vehicle);
    static void OnDunk(TrafficVehicle* vehicle);
    static void OnSnowPunt(TrafficVehicle* vehicle);
    static void OnSnowShunt(TrafficVehicle* vehicle);
    static bool OnSlide(TrafficVehicle* vehicle);
    static void OnPropDamaged(Vector3 position, int score, int name, bool dontCount);
    static void OnPropDestroyed(const PropType* type, Vector3 position, bool chained, bool dontCount);
    static void OnPropChain(int bonus);
    static void OnMoneyBagCollected(EBonusScoreType type, int size, Vector3 position);
    static void OnVehicleShattering(Vehicle* vehicle);
    static void OnVehicleFallingIntoQuakeHole(Vehicle* vehicle);
    // The player's car fell out through a hole: counted in the results and the stars, the player's
    // last touch forgotten, and the car sent to drive in again with its message.
    static void OnPlayerVehicleFellOut();
    static void OnObjectSink(Object* object, const vystl::wstring& name);
    static void OnBarrierImpact(Vector3* position, Vector2* direction, float unused);
    static void OnTrafficEscaped(TrafficVehicle* vehicle);
    static void OnAmbulanceEscaped(TrafficVehicle* vehicle);
    static void OnTrafficSwerveFinish(float percentage);
    static void OnPlayerSmashbreaker(bool report);
    void UpdateBiggestExplosion();

    // Coordinates and queries (the conversions through the camera are WorldScreenCamera's, a
    // world rectangle's WorldScreenScenery's).
    // A burst of sparks at the position; the three middle values carry nothing it uses.
    static void AddImpactEffect(Vector3 position, float size, bool strong, float layerDepth,
                                Vector2 velocity);
    static void AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image);
    // Every vehicle that lays marks (the traffic, the parked vehicles, the player's) forgets the
    // skid, which is about to be removed.
    static void RemoveSkidReference(Skid* skid);
    static HUDMessageID RequestHUDMessage(HUDMessageData* request);
    static void ClearHUDMessages();
    static bool getIsShoweringBanknotes() { return false; }
    static int getExplosionCount() { return miExplosionCount; }
    // The wave vehicles the HUD's arrows show as on their way.
    static int getNumIncoming();
    static int getNumCrashedTraffic();
    static Vector3 getQuakePosition();
    static bool getIsSnowing();
    static int getRainingState();
    static bool getIsRaining() { return getRainingState() != 0; }
    static bool getIsGroundWet();

    // A hash of every world object's position and state, the player's score, the traffic's counts
    // and the level's results: two runs that played alike give the same value.
    static std::uint64_t GetWorldStateHash();

    // Whether the screen is in the 2D scene (a level is loaded).
    bool getIsInScene() const { return mbInScene; }
    int getLoadingLevelState() const { return meLoadingLevelState; }
    int getLoadingStageState() const { return meLoadingStageState; }
    float getComboTimer() const { return mfComboTimer; }
    const HUDMessageID& getZudavOverMessageId() const { return mZudavOverMessageId; }

    // The world, for the process.
    static inline MoneyBagManager& mMoneyBagManager = MoneyBagManager::mWorldMoneyBags;
    static inline HUDOverlay mHUDOverlay;
    static inline ScreenFlowManager<ELevelState>* mpOverlayFlow = nullptr;
    static inline BaseScreen* mpEventOverlayScreen = nullptr;
    static inline BaseScreen* mpIntroCameraScreen = nullptr;
    // The physics world's contact listener and filter.
    static inline CollisionHandler mCollisionHandler;
    static inline Matrix mXReflection;
    static inline Vector3 mExplosionPosition;
    static inline MixerInstance* mZudavBackAudioInstance = nullptr;
    // Debug switch: the view outlines the title-safe area over every frame.
    static inline bool mbDEBUGViewSafeArea = false;
    static inline MixerInstance* mWarningAudioInstance = nullptr;
    static inline MixerInstance* mZudavOverInstance = nullptr;
    static inline int miExplosionCount = 0;
    static inline int miBiggestExplosion = 0;
    static inline int miBiggestExplosionScore = 0;
    static inline int miNumCrashedSpecialVehicles = 0;
    static inline bool mbTryingAgain = false;
    static inline bool mbDriveInAgainPending = false;
    static inline bool mbPauseLevel = false;
    static inline bool mbDoPause = false;
    static inline float mfPlayerSteerTimeout = -1.0f;
    static inline float mfDriveInAgainTimeout = -1.0f;
    static inline float mfTimeSinceLastChance = 0.0f;
    static inline int meNextWheelOfFortune = 0;
    static inline int mi_PulseColour_timeline_id = -1;
    // The try-again message on show.
    static inline HUDMessageID mTryAgainMessageId;

    // Debug switches, all off in the game (the editor, debug-input, statistics, escapes-during-features
    // and smashable-props ones are WorldScreenCamera's).
    static inline bool mbViewHealth = false;
    static inline bool mbViewPuntDistance = false;
    static inline bool mbDebugShowSplines = false;
    static inline bool mbDebugShowPhysics = false;
    // Forces IsSmashbreakerPossible true (tests).
    static inline bool mbSmashbreakerPossible = false;

    // Test aids: calls of the flow's named moves since construction, and the try-again messages
    // shown.
    struct Counters {
        int miStartPlayingLevel = 0;
        int miStartEventOverlay = 0;
        int miStartPlayingStage = 0;
        int miOnStageTryAgain = 0;
        int miRestartLevel = 0;
        int miFinishedLevel = 0;
    };
    const Counters& GetCounters() const { return mCounters; }
    static inline int miTryAgainMessages = 0;

    // What the world reported, kept in order for the world objects' tests.
    struct ScorchMark {
        Vector3 mPosition;
        float mfRadius;
        ImageDictionary::EImage meImage;
    };
    struct ImpactEffect {
        Vector3 mPosition;
        float mfSize;
        bool mbStrong;
        float mfLayerDepth;
        Vector2 mDirection;
    };
    struct CrashReport {
        Vehicle* mpVehicle;
        Object* mpOther;
        Vector2 mScreenPosition;
        bool mbReport;
        bool mbIsPlayer;
        EBonusScoreType meBonus;
    };
    struct ExplosionReport {
        VehicleType* mpType;
        ObjectId mId;
        int miScore;
        int miLevel;
        Vector3 mPosition;
        EBonusScoreType meBonus;
    };
    enum ETrafficReport : int {
        E_REPORT_PUNT,
        E_REPORT_SHUNT,
        E_REPORT_SNOW_PUNT,
        E_REPORT_SNOW_SHUNT,
        E_REPORT_DUNK,
        E_REPORT_SLIDE,
        E_REPORT_ESCAPED,
        E_REPORT_AMBULANCE_ESCAPED,
    };
    struct TrafficReport {
        ETrafficReport meKind;
        ObjectId mId;
        float mfDistanceMoved;
    };
    static inline vystl::vector<ScorchMark> maScorchMarks;
    static inline vystl::vector<ImpactEffect> maImpactEffects;
    static inline vystl::vector<CrashReport> maCrashReports;
    static inline vystl::vector<ExplosionReport> maExplosionReports;
    static inline vystl::vector<Vehicle*> maShatterReports;
    static inline vystl::vector<Vehicle*> maQuakeHoleReports;
    // The traffic's log is only counted, never read in order: once full, a report takes the
    // oldest one's place (a parked car off the play area reports a slide every step).
    static inline vystl::vector<TrafficReport> maTrafficReports;
    static inline size_t miOldestTrafficReport = 0;
    static inline vystl::vector<float> mafSwerveFinishes;
    static int CountTrafficReports(ETrafficReport kind);
    // Each log keeps its latest KI_MAX_KEPT_REPORTS reports, in storage reserved when a level
    // starts loading and when the reports are cleared: a report made during play costs no heap
    // call.
    static constexpr size_t KI_MAX_KEPT_REPORTS = 256;
    // Forgets every report kept.
    static void ClearReports();

private:
    static void ReserveReports();
    // What the last play left that no unload puts back: the traffic vehicle the camera last
    // framed and the last special-vehicle call. Run as a level starts loading.
    static void ForgetLastPlay();
    template <class T>
    static void KeepReport(vystl::vector<T>& log, const T& report)
    {
        if (log.size() >= KI_MAX_KEPT_REPORTS)
            log.erase(log.begin());
        log.push_back(report);
    }
    static void AddTrafficReport(ETrafficReport kind, TrafficVehicle* vehicle);
    // Every overlay screen, in the order of their states.
    static void ForEachOverlayScreen(void (*f)(BaseScreen& screen));
    void RegisterMonitors();
    void StartMonitor(EMonitor monitor) const;
    void StopMonitor(EMonitor monitor) const;
    static void AddPulseAnimation();
    void UpdateCamera();
    // The wheel of fortune's input: cancelled at the zudav-over; otherwise, while it may be
    // clicked, the pad's A button, a right-arm swipe of natural input or a swipe on it clicks it.
    static void UpdateWheels();
    static void UpdateWarningSound(StepTime step);
    void UpdateCountdownState();
    void UpdateDriveInAgain(StepTime step);
    void UpdateZudavOver(StepTime step);
    void UpdateEndStageSequence();
    static void SnapOverlayFlow(ELevelState state);
    // The multiplier rule: the multiplier for points, with the aftermath and last-hurrah scores.
    static int ApplyMultiplier(int points);
    static void ChargePlayerSmashbreaker(float percent);
    static Vector2 HUDPosition(Vector3 position) { return WorldToScreenPosition(position, true); }
    void DrawWorld();
    void DrawObjectsInWorld();
    void DrawEffectsOverObjects();
    void DrawEffectsOnTopOfWorld();
    void DrawWeather();
    // One effect's passes over the weather's draw, with the alpha, the mirrored world and the
    // camera's view and projection.
    static void DrawWeatherPasses(Microsoft::Xna::Framework::Graphics::BasicEffect& effect, float alpha,
                                  void (*draw)());

    bool mbInitialised = false;
    bool mbInScene = false;
    float mfComboTimer = 0.0f;
    HUDMessageID mZudavOverMessageId;
    int miMonitorPage = -1;
    int maMonitors[KI_NUM_MONITORS] = {};
    int meLoadingLevelState = 0;
    int meLoadingStageState = 0;
    Counters mCounters;
};

} // namespace ZarvoLib
