#pragma once
// The thunderstorm's lightning and thunder. This form keeps the strikes asked for (until cleared)
// and counts the thunder; it draws nothing.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class Camera;

class LightningManager {
public:
    void PlayThunder() { ++miThunders; }
    // A strike at the world position (metres).
    void AddLightning(Microsoft::Xna::Framework::Vector3 position) { maStrikes.push_back(position); }
    void Update() { }
    void Draw(Camera& /*camera*/) { }
    // No strike left.
    void Clear() { maStrikes.clear(); }

    int miThunders = 0;
    vystl::vector<Microsoft::Xna::Framework::Vector3> maStrikes;
};

} // namespace ZarvoLib
