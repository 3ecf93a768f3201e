#pragma once
// The glows over traffic vehicles about to leave the junction, at most one per vehicle, in the
// order they were added. The traffic asks for them; the world screen updates the manager while the
// level runs unpaused, draws it among the effects over the objects, and gives the world it asks
// (SetWorld). A red glow queues one "a vehicle is getting away" voice-over line when it is added.
// The HUD starts its escape indicator at GetPosition. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class EscapeGlow;
class IEscapeGlowWorld;

class EscapeGlowManager {
public:
    // Seconds between two of the voice-over lines, and their priority.
    static constexpr float KF_VOICE_OVER_INTERVAL = 20.0f;
    static constexpr int KI_VOICE_OVER_PRIORITY = 6;

    EscapeGlowManager() = default;
    EscapeGlowManager(const EscapeGlowManager&) = delete;
    EscapeGlowManager& operator=(const EscapeGlowManager&) = delete;
    ~EscapeGlowManager();

    static void SetWorld(const IEscapeGlowWorld* world) { mpWorld = world; }

    // A glow over the vehicle unless it already has one (whatever its colour); green: the
    // ambulance's, which is silent.
    void AddEscapeGlow(const ObjectId* id, bool green);
    // The screen position of the vehicle's glow (pixels); zero without one.
    Microsoft::Xna::Framework::Vector2 GetPosition(const ObjectId* id) const;
    // Finished glows and those of crashing vehicles go.
    void Update();
    void Draw();
    // Every glow goes (stage load and unload, restart, try again); the list keeps room for a glow
    // per traffic vehicle, so that adding one during play makes no heap call.
    void Clear();

    const EscapeGlow* Find(const ObjectId* id) const;
    int getNumGlows() const { return static_cast<int>(maEscapeGlows.size()); }

private:
    vystl::vector<EscapeGlow*> maEscapeGlows;
    static inline const IEscapeGlowWorld* mpWorld = nullptr;
};

} // namespace ZarvoLib
