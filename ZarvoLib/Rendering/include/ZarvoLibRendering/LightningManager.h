#pragma once
// The lightning strikes in flight and the delayed thunder clap. The world screen owns one, clears
// it at each level start and stage unload, updates it while the level runs unpaused and draws it
// among the effects on top of the world; strikes come from the rain bonus's explosions and the
// finales' lightning, thunder from vehicles catching fire in the rain and the finales' lightning.
// The clap plays 0.2 s of simulation time after the last PlayThunder (a pending one is pushed
// back), through the sound-table mixer. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class Camera;
class Lightning;
class MixerInstance;

class LightningManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Seconds from PlayThunder to its clap.
    static constexpr float KF_THUNDER_DELAY = 0.2f;

    LightningManager() = default;
    LightningManager(const LightningManager&) = delete;
    LightningManager& operator=(const LightningManager&) = delete;
    // Takes the other's strikes, clap and pending delay; this manager's own are dropped first.
    LightningManager& operator=(LightningManager&& other) noexcept;
    ~LightningManager();

    // A strike at the world point (metres).
    void AddLightning(Vector3 position);
    // A clap 0.2 s from now; a pending one is pushed back to that.
    void PlayThunder() { mfThunderDelay = KF_THUNDER_DELAY; }
    void Update();
    // The camera is unused.
    void Draw(Camera& camera);
    // Every strike goes and the light with them, and the clap playing stops; a pending clap stays
    // pending.
    void Clear();

    int getNumStrikes() const { return static_cast<int>(maLightning.size()); }
    const Lightning& getStrike(int index) const { return *maLightning[index]; }
    // Seconds to the next clap; negative when none is pending.
    float getThunderDelay() const { return mfThunderDelay; }
    // Claps played since construction (a test aid).
    int getNumClaps() const { return miClaps; }

private:
    vystl::vector<Lightning*> maLightning;
    MixerInstance* mpThunderAudio = nullptr;
    float mfThunderDelay = -1.0f;
    // Strikes whose flash holds the shared point light on.
    int miLightHolders = 0;
    int miClaps = 0;
};

} // namespace ZarvoLib
