#pragma once
// The super features' screen effects (overlays drawn over the whole world, and the finales' own
// rain). The world screen loads them with each level, resets them at each level start, updates
// them while the level runs and draws them last over the world; the super-feature manager starts
// them when a finale triggers, fades them out when it is over and stops them when the stage goes.
// In this form nothing is built: they draw nothing, the three calls of the manager are only
// counted, and their rain state (0 none, 1 light, 2 heavy) is what a test sets.

namespace ZarvoLib {

class Camera;

class SuperFeatureEffects {
public:
    static void LoadLevel() { }
    static void UnloadLevel() { }
    static void Reset() { meRainingState = 0; }
    static void Update() { }
    static void Draw(Camera& /*camera*/) { }
    static int getRainingState() { return meRainingState; }
    // The overlays of the finale of that type at the raw power (-1 to 4); fading out; stopped at
    // once.
    static void Play(int superFeature, int power)
    {
        ++miPlays;
        miPlayedSuperFeature = superFeature;
        miPlayedPower = power;
    }
    static void FadeOut() { ++miFadeOuts; }
    static void Abort() { ++miAborts; }

    static inline int meRainingState = 0;
    // Test aids: the calls since start, and the last Play's values.
    static inline int miPlays = 0;
    static inline int miFadeOuts = 0;
    static inline int miAborts = 0;
    static inline int miPlayedSuperFeature = -1;
    static inline int miPlayedPower = 0;
};

} // namespace ZarvoLib
