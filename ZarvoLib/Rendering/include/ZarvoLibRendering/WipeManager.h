#pragma once
// The screen wipe the ground draws among its effects, in the least form the ground needs until it
// is built: nothing activates a wipe, so nothing is drawn.

namespace ZarvoLib {

class Camera;

class WipeManager {
public:
    // The masked draw while a wipe is active (never yet).
    void Draw(Camera& /*camera*/) { }
};

} // namespace ZarvoLib
