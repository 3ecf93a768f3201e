#pragma once
// The in-game screen: the statics that the world objects, the stage and the effects use, and, in
// the least form the screen flow needs until the level play is built, the screen itself (a
// placeholder under the world state) with the level operations the flow's named moves call
// (pausing keeps its flag; the others are counted). The junction's managers (traffic, parked
// vehicles, the player, props, HUD, ground, ice cubes, lightning) are its statics; the weather
// and the smashbreaker switch come from the stand-in state, and the handlers that will score what
// the vehicles report only keep each report here (tests follow them).

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibFeatures/PropManager.h"
#include "ZarvoLibHUD/HUDMessageID.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/LastVehicleZoom.h"
#include "ZarvoLibRendering/Backdrop.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/EscapeGlowManager.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/IceCubeManager.h"
#include "ZarvoLibRendering/Impacts.h"
#include "ZarvoLibRendering/LightningManager.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibRendering/WipeManager.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResults/BonusScoreType.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"
#include "ZarvoLibView/SimSpeedManager.h"
#include "ZarvoLibWorld/ObjectId.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/TrafficManager.h"

class b2World;

namespace ZarvoLib {

class HUDMessageData;
class Object;
class TrafficVehicle;
class Vehicle;
class VehicleType;
class MixerInstance;

class WorldScreen : public PlaceholderScreen {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    WorldScreen() : PlaceholderScreen(FlowManager::E_SCREEN_WORLD) { }

    // Pauses all audio and the level's simulation.
    void PauseLevel() { mbPauseLevel = true; }
    // Resumes the level's simulation and all audio.
    void ResumeLevel() { mbPauseLevel = false; }
    // Starts the loaded level.
    void StartPlayingLevel() { ++mCounters.miStartPlayingLevel; }
    // The level's overlay flow opens with the event card.
    void StartEventOverlay() { ++mCounters.miStartEventOverlay; }
    // Starts playing the current stage.
    void StartPlayingStage(bool /*restart*/) { ++mCounters.miStartPlayingStage; }
    // Prepares a retry of the current stage.
    void OnStageTryAgain() override { ++mCounters.miOnStageTryAgain; }
    // Restarts the current level from its start.
    void RestartLevel() override { ++mCounters.miRestartLevel; }

    // The level is paused.
    static inline bool mbPauseLevel = false;
    // The looping ambience of the screens that show one (the start-load splash, the save-game
    // selection); created on entry and destroyed on leaving by those screens.
    static inline MixerInstance* mAmbienceAudioInstance = nullptr;

    // Speed 0 under the reason, then the simulation's sounds pause.
    static void PauseSimulation(SimSpeedManager::ESimSpeedReason reason);
    // Speed 1 under the reason, then the simulation's sounds resume.
    static void ResumeSimulation(SimSpeedManager::ESimSpeedReason reason);

    // Test aids: calls since construction.
    struct Counters {
        int miStartPlayingLevel = 0;
        int miStartEventOverlay = 0;
        int miStartPlayingStage = 0;
        int miOnStageTryAgain = 0;
        int miRestartLevel = 0;
        int miFinishedLevel = 0;
    };
    const Counters& GetCounters() const { return mCounters; }

    // The world point the camera looks at when nothing is followed, metres; feature and
    // special-vehicle zooms go there.
    static constexpr Vector3 K_SCREEN_CENTRE{80.0f, 85.0f, 0.0f};
    // The play area in metres (left, top, right, bottom).
    static constexpr Vector4 K_PLAY_RECTANGLE{-10.0f, 30.0f, 175.0f, 130.0f};
    // The y of the point where the player's vehicle leaves the junction at a stage's end, pixels.
    static constexpr int KI_PLAYER_LEAVING_Y_POSITION = 500;

    // The junction's physics world (zero gravity, continuous physics off); objects create and
    // destroy their bodies in it. Null until the world screen makes it.
    static inline b2World* mPhysicsWorld = nullptr;
    // The physics editor switch: while set no pair collides. Nothing in the game sets it.
    static inline bool mbEDITORInEditor = false;
    // The debug-input switch (the pad moves the camera; zooms and clamps stand aside). Nothing in
    // the game sets it.
    static inline bool mbDEBUGAllowDebugInput = false;
    // The debug statistics view, toggled by the HUD on the pad's Back button while debug input is
    // allowed.
    static inline bool mbViewStats = false;
    // Whether the start countdown speaks its words; set from the start.
    static inline bool mbPlayCountdownAudio = true;
    // Set while the stage's end sequence (its super-feature finale) runs.
    static inline bool mbIsInEndStageSequence = false;
    // The world camera, whose matrices the effects draw with.
    static inline Camera mCamera;
    // The 3D sprite batches the effects append their quads to, for the whole process.
    static inline SpriteManager3d mSpriteManager3d;
    // The junction's floor, the land around it and the screen wipe.
    static inline Ground mGround;
    static inline Backdrop mBackdrop;
    static inline WipeManager mWipeManager;
    // Set while the world is drawn into a shadow map; no pass draws one, so only tests set it.
    static inline bool mbDrawingShadow = false;
    // The zoom on the last escaping vehicle.
    static inline LastVehicleZoom mLastVehicleZoom;
    // The player and the traffic of the junction.
    static inline Player mPlayer;
    static inline TrafficManager mTrafficManager;
    static inline ParkedVehicleManager mParkedVehicleManager;
    static inline PropManager mPropManager;
    static inline IceCubeManager mIceCubeManager;
    static inline LightningManager mLightningManager;
    static inline EscapeGlowManager mEscapeGlowManager;
    // While set, escapes count even while a scoring feature runs.
    static inline bool mbDEBUGEscapesCountDuringFeatures = false;
    // An impact by an object that does not crash players still crashes traffic.
    static inline bool mbDEBUGSmashablePropsZudavTraffic = true;
    // Debug labels over the traffic: health and punt distance.
    static inline bool mbViewHealth = true;
    static inline bool mbViewPuntDistance = true;
    // The in-game HUD, the screen of the playing state.
    static inline HUDOverlay mHUDOverlay;

    // The most vehicles that may escape in a level of the arcade mode.
    static constexpr int KI_MAX_ESCAPED_VEHICLES = 5;
    // Escapes the level allows, and the vehicles escaped so far in the stage. Until the level play
    // is built these are the stand-in values below (tests and tools set them).
    static int getMaxEscapingVehicles() { return miMaxEscapingVehiclesStandIn; }
    static int getNumEscaped() { return miNumEscapedStandIn; }
    static inline int miMaxEscapingVehiclesStandIn = KI_MAX_ESCAPED_VEHICLES;
    static inline int miNumEscapedStandIn = 0;
    // Seconds of game time since play of the current level started.
    static inline float mfTimeSinceStartedPlaying = 0.0f;
    // Crashed traffic vehicles of the level (crashed vehicles less crashed player vehicles). Until
    // the level play counts them this is the stand-in value below.
    static int getNumCrashedTraffic() { return miNumCrashedTrafficStandIn; }
    static inline int miNumCrashedTrafficStandIn = 0;

    // Hands the request (owned by the HUD from now on) to the HUD message queue; its id.
    static HUDMessageID RequestHUDMessage(HUDMessageData* request);
    // Frees every queued and shown HUD message.
    static void ClearHUDMessages() { HUDOverlay::ClearHUDMessages(); }
    // The level's end by zudav-over has been detected.
    static bool IsZudavOverDetected() { return mbZudavOverDetected; }
    // A reached feature threshold gives one escape back (stand-in: the escapes count one less).
    static void GiveEscapeBack()
    {
        if (miNumEscapedStandIn > 0)
            --miNumEscapedStandIn;
    }
    // The wheel of fortune of the timed mode: started, just finished, the key of the feature it
    // chose, and done with. Until the wheel is built these follow the stand-in state below.
    static void TriggerWheelOfFortune() { ++miWheelOfFortunesStarted; }
    static bool HasWheelOfFortuneJustFinished() { return mbWheelOfFortuneJustFinishedStandIn; }
    static vystl::wstring WheelOfFortuneChosenFeatureName() { return msWheelOfFortuneChoiceStandIn; }
    static void WheelOfFortuneFinish() { mbWheelOfFortuneJustFinishedStandIn = false; }
    static inline int miWheelOfFortunesStarted = 0;
    static inline bool mbWheelOfFortuneJustFinishedStandIn = false;
    static inline vystl::wstring msWheelOfFortuneChoiceStandIn;
    // Whether the point (metres) lies in the play area grown by the margins (negative margins
    // grow it, so a band of that width around it counts).
    static bool IsPointInPlayArea(Vector3 point, float marginX, float marginY)
    {
        const Vector4 area = GetPlayAreaRectangle(false);
        return point.X >= area.X + marginX && point.X <= area.Z - marginX && point.Y >= area.Y + marginY &&
               point.Y <= area.W - marginY;
    }
    // The ticker-tape shower over the end of the level's last stage.
    static void setIsShoweringTickerTape(bool showering) { mbShoweringTickerTape = showering; }
    static inline bool mbShoweringTickerTape = false;
    // The level is over: the flow moves on to its results (counted in this form).
    void FinishedLevel() { ++mCounters.miFinishedLevel; }

    static bool getIsInEndStageSequence() { return mbIsInEndStageSequence; }
    // Whether the music is ducked while a vehicle is chosen: never.
    static bool getIsCarSelectDuckingNeeded() { return false; }
    static bool IsDrawingShadow() { return mbDrawingShadow; }
    // The weather: snow, rain (a raining state other than 0), and a wet ground (rain, or a super
    // feature that wets it).
    static bool getIsSnowing();
    static int getRainingState();
    static bool getIsRaining() { return getRainingState() != 0; }
    static bool getIsGroundWet();
    // An explosion's mark on the ground (metres), of that size and image: put on the ground and
    // kept in maScorchMarks.
    static void AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image);
    // The play area; with no player vehicle yet, the fixed rectangle.
    static Vector4 GetPlayAreaRectangle(bool /*fixed*/) { return K_PLAY_RECTANGLE; }
    // An object has driven wholly into a sink area: objects that can be sunk are sunk into the
    // area's walls called name ("..._sunk"); others are left alone.
    static void OnObjectSink(Object* object, const vystl::wstring& name);
    // Where the sinkhole quake opens, metres.
    static Vector3 getQuakePosition();
    // The screen position, in pixels, of a world position in metres seen through the camera. The
    // world's x axis is mirrored (the models' world matrices store x negated). With
    // layoutSpace the result is in the 2D layout's unscaled coordinates.
    static Vector2 WorldToScreenPosition(Vector3 position, bool layoutSpace);
    // The layout position of a box's centre and the layout size its corners span, seen through
    // the camera (metres in, layout pixels out).
    static void GetScreenSizeAndPosition(Vector3 centre, Vector3 size, Vector2& position,
                                         Vector2& screenSize);
    // The layout position of the centre; *size (metres) becomes its layout size across x: seen
    // through the camera when the ground is drawn in 3D, else at the camera's scale.
    static Vector2 WorldToScreenRect(Vector3* centre, Vector2* size);
    // Metres along the screen's x axis as pixels, at the camera's scale.
    static float MetresToPixelsX(float metres) { return metres * mCamera.getCameraScale().X; }
    // The current stage's focal area (left, top, right, bottom), metres; zero without a stage.
    static Vector4 getFocalArea();
    // Whether the player's smashbreaker may fire now: the player has it, the zudav-over and a
    // drive-in-again are not pending, and the current vehicle is crashing, not falling out, outside
    // the end sequence (or the stand-in switch says so).
    static bool IsSmashbreakerPossible();
    // The ground point (z = 1) under a point in console pixels, seen through the camera.
    static Vector3 ScreenToPickedWorldPosition(Vector2 screenPoint);
    // The player may steer (stand-in state, and not while a drive-in-again waits).
    static bool CanSteerYet() { return mbCanSteer && !mbDriveInAgainPending; }
    // The player's first crash missed the traffic: the try-again message (counted).
    static void ShowTryAgainMessage() { ++miTryAgainMessages; }
    // The player fired a smashbreaker.
    static void OnPlayerSmashbreaker(bool report);
    // The player's vehicle hit a force field at the point, pushed the way given.
    static void OnBarrierImpact(Vector3* position, Vector2* direction, float layerDepth);
    // The player's vehicle fell out of the junction: it drives in again.
    static void TriggerDriveInAgain(bool /*showMessage*/) { mbDriveInAgainPending = true; }
    static bool getDriveInAgainPending() { return mbDriveInAgainPending; }

    // Sparks thrown from a hit at position with the hit's velocity in the ground plane; the
    // record of the call is kept for the callers' tests.
    static void AddImpactEffect(Vector3 position, float size, bool strong, float layerDepth, Vector2 velocity)
    {
        maImpactEffects.push_back({position, size, strong, layerDepth, velocity});
        m3DImpactManager.AddNewImpact(position, velocity);
    }
    // The bursts of sparks alive, and the flat impact list nothing adds to.
    static inline ImpactManager3D m3DImpactManager;
    static inline ImpactManager mImpactManager;

    // What the vehicles report for scoring.
    static void OnVehicleCrashed(Vehicle* vehicle, Object* other, Vector2 screenPosition, bool report,
                                 bool isPlayer, EBonusScoreType bonus)
    {
        maCrashReports.push_back({vehicle, other, screenPosition, report, isPlayer, bonus});
    }
    static void OnVehicleExploded(VehicleType* type, const ObjectId* id, int score, int level,
                                  Vector3 position, EBonusScoreType bonus)
    {
        maExplosionReports.push_back({type, *id, score, level, position, bonus});
    }
    static void OnVehicleShattering(Vehicle* vehicle) { maShatterReports.push_back(vehicle); }
    static void OnVehicleFallingIntoQuakeHole(Vehicle* vehicle) { maQuakeHoleReports.push_back(vehicle); }

    // What the traffic reports for scoring: skill shots (judged on the vehicle's distance moved
    // since the player's blast sent it flying), dunks, slides, escapes and finished swerves.
    static void OnPunt(TrafficVehicle* vehicle) { AddTrafficReport(E_REPORT_PUNT, vehicle); }
    static void OnShunt(TrafficVehicle* vehicle) { AddTrafficReport(E_REPORT_SHUNT, vehicle); }
    static void OnSnowPunt(TrafficVehicle* vehicle) { AddTrafficReport(E_REPORT_SNOW_PUNT, vehicle); }
    static void OnSnowShunt(TrafficVehicle* vehicle) { AddTrafficReport(E_REPORT_SNOW_SHUNT, vehicle); }
    static void OnDunk(TrafficVehicle* vehicle) { AddTrafficReport(E_REPORT_DUNK, vehicle); }
    // Whether a snow slide scored (stand-in: mbSlidesScore).
    static bool OnSlide(TrafficVehicle* vehicle)
    {
        AddTrafficReport(E_REPORT_SLIDE, vehicle);
        return mbSlidesScore;
    }
    // A counted escape and an ambulance that got away; both before the vehicle is deleted.
    static void OnTrafficEscaped(TrafficVehicle* vehicle) { AddTrafficReport(E_REPORT_ESCAPED, vehicle); }
    static void OnAmbulanceEscaped(TrafficVehicle* vehicle)
    {
        AddTrafficReport(E_REPORT_AMBULANCE_ESCAPED, vehicle);
    }
    // A traffic vehicle's swerve ended: the percentage for the player's smashbreaker.
    static void OnTrafficSwerveFinish(float percentage) { mafSwerveFinishes.push_back(percentage); }

    // Stand-in state.
    static inline bool mbSmashbreakerPossible = false;
    static inline bool mbZudavOverDetected = false;
    static inline bool mbCanSteer = true;
    static inline bool mbDriveInAgainPending = false;
    static inline int miTryAgainMessages = 0;
    static inline bool mbSlidesScore = false;

    // The reports and effects kept, in order.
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
    static inline vystl::vector<ScorchMark> maScorchMarks;
    static inline vystl::vector<ImpactEffect> maImpactEffects;
    static inline vystl::vector<CrashReport> maCrashReports;
    static inline vystl::vector<ExplosionReport> maExplosionReports;
    static inline vystl::vector<Vehicle*> maShatterReports;
    static inline vystl::vector<Vehicle*> maQuakeHoleReports;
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
    // The vehicle by its id (it may be deleted since), with its distance moved when reported.
    struct TrafficReport {
        ETrafficReport meKind;
        ObjectId mId;
        float mfDistanceMoved;
    };
    static inline vystl::vector<TrafficReport> maTrafficReports;
    static inline vystl::vector<float> mafSwerveFinishes;
    // How many reports of the kind were kept.
    static int CountTrafficReports(ETrafficReport kind)
    {
        int count = 0;
        for (const TrafficReport& report : maTrafficReports)
            count += report.meKind == kind;
        return count;
    }
    // Forgets every report and effect kept.
    static void ClearReports()
    {
        maScorchMarks.clear();
        maImpactEffects.clear();
        m3DImpactManager.Clear();
        maCrashReports.clear();
        maExplosionReports.clear();
        maShatterReports.clear();
        maQuakeHoleReports.clear();
        maTrafficReports.clear();
        mafSwerveFinishes.clear();
    }

private:
    static void AddTrafficReport(ETrafficReport kind, TrafficVehicle* vehicle);

    Counters mCounters;
};

} // namespace ZarvoLib
