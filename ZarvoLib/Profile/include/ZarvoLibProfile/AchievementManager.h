#pragma once
// The achievements' hooks that world events call.

#include "VySTL/string.h"

namespace ZarvoLib {

class AchievementManager {
public:
    // The player's vehicle sank into the named hole or pool ("..._sunk"). No achievement counts
    // holes yet.
    static void OnHoleTriggered(const vystl::wstring& /*name*/) { }
};

} // namespace ZarvoLib
