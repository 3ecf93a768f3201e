#pragma once
// The junction's props as the world screen drives them and the world's blasts reach them. The
// props themselves come with their own work; until then a stage has no live props: the stage load
// finishes at once, and a blast finds none.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class Camera;

class PropManager {
public:
    void LoadLevel() { }
    void UnloadLevel() { }
    // One step of the stage's prop load; true once the props exist.
    bool LoadStage(bool /*skipModelLoad*/) { return true; }
    void UnloadStage(bool /*keepModels*/) { }
    void RestartLevel() { }
    void OnStageTryAgain() { }
    void RemovePhysics() { }
    void Update() { }
    void Draw(Camera& /*camera*/) { }
    void DrawSmashbreakers(Camera& /*camera*/) { }
    void StopAudio() { }
    bool AreAnyPropsOnFire() const { return false; }

    // A running blast from the source (its id and centre, the inner and outer radius of its ring
    // in metres, its force, whether the player fired it) pushes the props in its ring.
    void UpdateSmashbreaker(const ObjectId* /*source*/, Microsoft::Xna::Framework::Vector3 /*centre*/,
                            float /*inner*/, float /*outer*/, float /*force*/, bool /*byPlayer*/)
    {
        ++miBlastUpdates;
    }

    int miBlastUpdates = 0;
};

} // namespace ZarvoLib
