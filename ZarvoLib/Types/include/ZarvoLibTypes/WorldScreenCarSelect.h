#pragma once
// The world screen's car-select sound: the slot of the vehicle select sound a vehicle type names,
// and its player. The world screen takes them as its own (WorldScreen::PlayCarSelectSound,
// WorldScreen::mCarSelectedInstance) and lets the sound go with its others; the rewards, which
// sit below it, play a won vehicle's sound here. Static; main thread only.

namespace ZarvoLib {

class MixerInstance;
class VehicleType;

class WorldScreenCarSelect {
public:
    // Plays the select sound of the vehicle type in the car-selected slot, at 0.65 of its volume
    // (the calls are counted for tests).
    static void PlayCarSelectSound(const VehicleType* type);
    static inline int miPlayCarSelectSoundCalls = 0;
    static inline const VehicleType* mpLastCarSelectSoundType = nullptr;
    static inline MixerInstance* mCarSelectedInstance = nullptr;
};

} // namespace ZarvoLib
