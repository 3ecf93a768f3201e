#pragma once
// The thunderstorm's lightning and thunder. This form counts the thunder asked for.

namespace ZarvoLib {

class LightningManager {
public:
    void PlayThunder() { ++miThunders; }

    int miThunders = 0;
};

} // namespace ZarvoLib
