#pragma once
// What tests set of an aftermath directly: its multiplier, which the game only counts down.

#include "ZarvoLibHUD/Aftermath.h"

namespace ZarvoLib {

class AftermathTestAccess {
public:
    static int& Multiplier(Aftermath& aftermath) { return aftermath.miMultiplier; }
};

} // namespace ZarvoLib
