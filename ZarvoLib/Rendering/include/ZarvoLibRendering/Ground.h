#pragma once
// The junction's floor. For the current stage it holds the layered ground models (normal, ambient
// occlusion, decals, the quake's holed ground and its decals, the decals under snow, sea and
// pools; see GroundResources), one static physics body per convex piece of the stage's ground
// polygons, the marks on the ground (skids, snow skids, trails, scorch marks, puddles), the quake
// chunks and the quake's dust ring, and three floor states the weather and the quake switch:
// wet, snow and quake. It also defines the ground scale, the stage pixels per metre with which
// the whole game turns pixel sizes (textures, stage data) into metres.
//
// The world screen owns the one instance (WorldScreen::mGround): Construct and LoadGlobal once,
// LoadLevel / UnloadLevel per level, LoadStage(false) / UnloadStage(false) per stage,
// RestartLevel and OnStageTryAgain (after RemovePhysics) between, Update every frame paused or
// not, Draw then DrawEffectsOnTheGround first in the world's drawing. Main thread only.
//
// Floor states. The effect phase f: while an effect fades in, the fade-in time left over the
// fade's length (falling from 1 to 0); 0 while it holds; while it ends, the time since the end
// began over the fade-out's length (rising from 0 past 1). a is f held to [0, 1]. Wet wins over
// snow and snow over quake: each drawn frame the ground is wet (the texture effect "wet" fades
// in and is drawn tiled over the screen), or else snowing (the decals give way to the ice
// decals over 1 s), or else quaking (over 0.3 s the normal ground fades out over the holed
// ground, and at the midpoint the decals switch off and the hole decals on), or else the state
// in force ends (over 1 s, 0.5 s for the quake).

#include <array>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/FloorPicture.h"
#include "ZarvoLibRendering/GroundResources.h"
#include "ZarvoLibRendering/PuddleManager.h"
#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibRendering/ScorchMarkManager.h"
#include "ZarvoLibRendering/SkidManager.h"
#include "ZarvoLibRendering/TrailManager.h"
#include "ZarvoLibResources/ImageDictionary.h"

class b2Body;

namespace ZarvoLib {

class Backdrop;
class Camera;
class QuakeChunks;
class TrafficSpline;

class Ground {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Pixels of the ground per metre of the world.
    static constexpr float KF_GROUND_SCALE = 8.0f;
    // The stage's size in pixels.
    static constexpr float KF_STAGE_WIDTH_PIXELS = 1280.0f;
    static constexpr float KF_STAGE_HEIGHT_PIXELS = 1845.0f;
    // Heights of the overlay layers above the ground, metres: the ambient occlusion and the
    // holed ground, then the decals.
    static constexpr float KF_Z_OVERLAY = 0.009f;
    static constexpr float KF_Z_DECALS = 0.014f;
    // The quake clears the scorch marks this far around its hole, metres.
    static constexpr float KF_QUAKE_SCORCH_CLEAR_RADIUS = 7.0f;
    // Fades of the floor states, seconds.
    static constexpr float KF_WET_FADE = 1.0f;
    static constexpr float KF_SNOW_FADE = 1.0f;
    static constexpr float KF_QUAKE_FADE_IN = 0.3f;
    static constexpr float KF_QUAKE_FADE_OUT = 0.5f;

    static float getGroundScale() { return KF_GROUND_SCALE; }
    static float getStageHeightInMetres() { return KF_STAGE_HEIGHT_PIXELS / KF_GROUND_SCALE; }
    // The current stage's traffic splines in the stage's order (not owned); empty at start-up.
    static inline vystl::vector<TrafficSpline*> mTrafficSplines;
    static vystl::vector<TrafficSpline*>* getTrafficLanes() { return &mTrafficSplines; }

    Ground();
    ~Ground();
    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;

    // Fresh resources and managers, the dust ring's timelines, the performance monitors.
    void Construct();
    // A new quake chunks object and a fresh puddle manager.
    void LoadGlobal();
    void UnloadGlobal() { }
    // The common textures and the models of every stage of the current level.
    void LoadLevel();
    // The textures and models dropped; the quake chunks and trails reset.
    void UnloadLevel();
    // keep: a restart or try-again of the same stage, whose models and splines stay picked.
    void LoadStage(bool keep);
    void UnloadStage(bool keep);
    // The stage again with its resources kept (the world screen removed the physics first).
    void RestartLevel();
    void OnStageTryAgain();
    // The ground models placed at the world origin.
    void StartPlayingStage();
    // Every ground body destroyed with its user data.
    void RemovePhysics();
    // The dust ring and the fades advance by the game's time step; the managers update.
    void Update();
    // Before the backdrop: how this frame draws the backdrop and the floor layers (see
    // FloorPicture). Drawing: the picture's framebuffer is bound, for the caller to clear as the
    // frame was and draw the backdrop into; Showing: the backdrop is not drawn, the picture stands
    // for it. Draw then finishes the frame's floor.
    FloorPicture::EMode BeginFloor(const Backdrop& backdrop, const Camera& camera);
    // At a stage's load, once the ground's and the backdrop's models are loaded: the floor's
    // picture is given what its frames need (FloorPicture::Prepare).
    void PrepareFloor(const Backdrop& backdrop);
    // The floor layers, inside the view's sprite batch (for the wet overlay).
    void Draw(Camera& camera);
    // Skids and trails, the wipe, the landing smoke, the features' ground drawing, the dust ring.
    void DrawEffectsOnTheGround();
    bool getHasOverlay() const { return mResources.getHasOverlay(); }
    // The current stage's "overlay" texture over the ground rectangle, into the view's sprite
    // batch, which the caller has begun.
    void DrawOverlay();

    // A texture floor effect: the stage texture of that name fades in over fadeIn seconds (and
    // later out over fadeOut), tiled over the screen or drawn once at the effect's position.
    void ShowEffect(vystl::wstring name, float fadeIn, float fadeOut, bool tiled);
    // The wet floor, unless a texture effect is already shown.
    void OnRain();
    // The floor effect in force begins to end.
    void OnEffectEnd();
    // The scorch marks near the sinkhole go and the chunks fall.
    void PlayQuakeChunks();
    void AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image);
    // The current stage's ground is drawn in 3D (its "normal" model exists and is loaded).
    bool Is3D() const;
    CGtTexture* GetStageTexture(const vystl::wstring& name) const { return mResources.GetStageTexture(name); }
    // The floor's size in metres: 160 x 230.625 once a stage is loaded, 0 before.
    float getWidth() const { return mfWidth; }
    float getHeight() const { return mfHeight; }

    // What the world screen hands to vehicles and features.
    SkidManager& getSkidManager() { return mSkidManager; }
    SkidManager& getSnowSkidManager() { return mSnowSkidManager; }
    TrailManager& getTrailManager() { return mTrailManager; }
    ScorchMarkManager& getScorchMarkManager() { return mScorchMarkManager; }
    QuakeChunks* getQuakeChunks() const { return mpQuakeChunks; }
    GroundResources& getResources() { return mResources; }
    const vystl::vector<b2Body*>& getPhysicsBodies() const { return maPhysicsBodies; }
    // The floor states and the effect phase f.
    bool getIsEffectShown() const { return mbEffectShown; }
    bool getIsEffectEnding() const { return mbEffectEnding; }
    bool getIsQuake() const { return mbQuake; }
    bool getIsSnow() const { return mbSnow; }
    float GetEffectPhase() const;

    // The melted-ice puddles; default-constructed at start-up.
    static inline PuddleManager mPuddleManager;
    // Tyre skids and snow tracks, which vehicles leave their marks in.
    SkidManager mSkidManager;
    SkidManager mSnowSkidManager;

private:
    void DrawGround(Camera& camera);
    // Picks the floor state of the frame.
    void DrawPreGroundEffect();
    // The floor layers as BeginFloor chose: drawn, kept or shown, with their depth.
    void Draw3dEffects(Camera& camera);
    void DrawFloorLayers(Camera& camera);
    // The floor's models in their drawing order: the backdrop's, then the ground's layers.
    using FloorModels = std::array<const Model3D*, 9>;
    FloorModels GetFloorModels(const Backdrop& backdrop) const;
    // The depth the floor layers leave, without colour: the layers that write depth drawn again.
    void DrawFloorDepth(Camera& camera);
    void DrawPostGroundEffect(float phase);
    void DrawTiledSprite(CGtTexture* texture, float alpha);
    void DrawSkidsAndTrails();
    void DrawDustRing();
    // The layers' alphas from the floor state.
    void Update3dEffects();
    void BeginEnding();
    // A floor effect starts fading in (not ending), over fadeIn seconds, to end over fadeOut.
    void StartFade(float fadeIn, float fadeOut);
    // Steps 5 and 6 of a stage load: the floor effect off, the marks cleared.
    void ResetFloorAndMarks();
    void MakeBodies();

    GroundResources mResources;
    FloorPicture mFloorPicture;
    bool mbEffectTiled = false;
    bool mbEffectEnding = false;
    bool mbEffectShown = false;
    bool mbQuake = false;
    // The quake's dust ring's texture name and the stage whose sinkhole it rings (and whose
    // sinkhole the quake's chunks clear), kept from frame to frame: a quake's frames look them up
    // with no heap call (the scenery keeps the room of its list of splines).
    vystl::wstring mDustRingName = u"dustring";
    SceneryStages::Scenery mDustRingStage;
    bool mbSnow = false;
    float mfFadeDuration = -1.0f;
    float mfFadeInTimeLeft = -1.0f;
    float mfFadeOutTime = -1.0f;
    float mfFadeOutDuration = -1.0f;
    Vector3 mEffectPosition;
    float mfWidth = 0.0f;
    float mfHeight = 0.0f;
    vystl::vector<b2Body*> maPhysicsBodies;
    TrailManager mTrailManager;
    ScorchMarkManager mScorchMarkManager;
    QuakeChunks* mpQuakeChunks = nullptr;
    int miMonitorPage = -1;
    int miScorchMarksMonitor = -1;
    int miSkidManagerMonitor = -1;
    int miTrailManagerMonitor = -1;
    int miSnowSkidManagerMonitor = -1;
    int miQuakeChunksMonitor = -1;
    int miPuddleManagerMonitor = -1;
    int miUpdate3dEffectsMonitor = -1;
    Animator mDustRingAnimator;
    int miDustRingAlphaTimeline = -1;
    int miDustRingScaleTimeline = -1;
    bool mbLowPerformanceHardware = false;
};

} // namespace ZarvoLib
