#pragma once
// The finales' screen effects: a vignette, light and heavy raindrops and light and heavy cracked
// glass laid over the finished picture, plus the finale's own rain, camera shake and lightning.
// Each finale (UFO, tornado, plane, super meteor, tidal wave, monster) has one timetable per power
// level 0..4; a timetable block gives, for each of its eight effects, a start time, fade-in time,
// amount (0..1), end time and fade-out time, in seconds since Play.
//
// Static only, never instantiated. The view constructs and destructs it; the world screen loads,
// resets, updates (game timestep) and draws it last over the world; the super-feature manager
// starts it (Play), fades it when the finale is over (FadeOut) and stops it with the stage
// (Abort). The lightning's strikes and thunder go to the lightning manager it is given
// (SetLightningManager; the world screen gives its own); the shake goes to the world camera.
// Main thread only.

#include "ZarvoLibRendering/SuperFeatureEffectOverlay.h"

namespace ZarvoLib {

class Camera;
class LightningManager;

class SuperFeatureEffects {
public:
    static constexpr int KI_NUM_FEATURES = 6;
    static constexpr int KI_NUM_POWERS = 5;
    static constexpr int KI_NUM_RECORDS = 8;
    static constexpr int KI_NUM_FIELDS = 5;

    enum ERecord : int {
        E_RECORD_VIGNETTE = 0,
        E_RECORD_LIGHT_CRACKED_GLASS = 1,
        E_RECORD_HEAVY_CRACKED_GLASS = 2,
        E_RECORD_LIGHT_RAINDROPS = 3,
        E_RECORD_HEAVY_RAINDROPS = 4,
        E_RECORD_RAIN = 5,
        E_RECORD_CAMERA_SHAKE = 6,
        E_RECORD_LIGHTNING = 7,
    };
    enum EField : int { E_START = 0, E_FADE_IN = 1, E_AMOUNT = 2, E_END = 3, E_FADE_OUT = 4 };
    enum EEffectsState : int { E_IDLE = 0, E_PLAYING = 1, E_FADED_OUT = 2 };

    using Block = float[KI_NUM_RECORDS][KI_NUM_FIELDS];
    using Timetable = Block[KI_NUM_POWERS];

    // Seconds.
    static constexpr float KF_DEFAULT_FADE_OUT = 0.5f;
    // Strikes fall at x in [40, 160) and y in [40, 120), metres.
    static constexpr float KF_MIN_LIGHTNING_X = 40.0f;
    static constexpr float KF_LIGHTNING_WIDTH = 120.0f;
    static constexpr float KF_MIN_LIGHTNING_Y = 40.0f;
    static constexpr float KF_LIGHTNING_HEIGHT = 80.0f;

    static void Construct();
    static void Destruct();
    static void LoadLevel();
    static void UnloadLevel();
    static void Reset();
    // Stops every effect at once (the stage restarts, is tried again or goes).
    static void Abort();
    // Starts the timetable of the finale (0..5) at the power (0..4); ignored while one plays. An
    // unknown finale or power plays the block already held.
    static void Play(int superFeature, int power);
    // Fades the overlays that are on and stops rain, shake and lightning; the clock runs on.
    static void FadeOut();
    static void Update();
    static void UpdateLightning();
    // The overlays over the whole screen, into the view's open sprite batch; the camera is unused.
    static void Draw(Camera& camera);
    // The overlays Draw draws now, in drawing order, into drawn; returns how many (0..5). Slow
    // devices draw one cracked glass at most and never the vignette or raindrops.
    static int GetDrawnOverlays(const SuperFeatureEffectOverlay* drawn[5]);
    // 0 none, 1 light, 2 heavy.
    static int getRainingState() { return meRainingState; }
    static void SetLightningManager(LightningManager* manager) { mpLightningManager = manager; }
    // The timetable of the finale (0..5).
    static const Timetable& GetTimetable(int superFeature);

    static inline SuperFeatureEffectVignette mVignette;
    static inline SuperFeatureEffectRainDrops mLightRaindrops;
    static inline SuperFeatureEffectRainDrops mHeavyRaindrops;
    static inline SuperFeatureEffectCrackedGlass mLightCrackedGlass;
    static inline SuperFeatureEffectCrackedGlass mHeavyCrackedGlass;

    static inline Block mPercentageData = {};
    static inline int meEffectsState = E_IDLE;
    // Seconds since Play; -1 while idle.
    static inline float mfTimeSinceStarted = -1.0f;
    static inline int meRainingState = 0;
    // The rain record's amount while its rain is on, else 0: the rain sound's volume.
    static inline float mfRainAmount = 0.0f;
    // 0 none, 1 light, 2 medium, 3 strong.
    static inline int meShakeType = 0;
    // 0 none, 1 light, 2 heavy.
    static inline int meLightningType = 0;
    // Seconds to the next strike; -1 when none is pending.
    static inline float mfTimeToNextLightning = -1.0f;
    static inline LightningManager* mpLightningManager = nullptr;

    // Test aids: the calls of the super-feature manager since start, and the last Play's values.
    static inline int miPlays = 0;
    static inline int miFadeOuts = 0;
    static inline int miAborts = 0;
    static inline int miPlayedSuperFeature = -1;
    static inline int miPlayedPower = 0;

private:
    static void ClearRun();
    static void SetIdle();
};

} // namespace ZarvoLib
