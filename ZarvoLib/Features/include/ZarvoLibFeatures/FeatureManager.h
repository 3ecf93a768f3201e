#pragma once
// The gameplay features' states that world objects read.

namespace ZarvoLib {

class FeatureManager {
public:
    // An earthquake is in progress (the quake hole acts only then). No feature runs yet: false.
    static bool getIsQuaking() { return false; }
};

} // namespace ZarvoLib
