#pragma once
// The super features' screen effects (overlays drawn over the whole world, and the finales' own
// rain). The world screen loads them with each level, resets them at each level start, updates
// them while the level runs and draws them last over the world. In this form nothing is built:
// they draw nothing, and their rain state (0 none, 1 light, 2 heavy) is what a test sets.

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

    static inline int meRainingState = 0;
};

} // namespace ZarvoLib
