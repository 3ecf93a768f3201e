#pragma once
// The feature filed under a key whose feature class is not built yet. A trigger is counted and
// logged, and the feature is active only until the next simulated step, so nothing in the world
// changes (no weather, no pause) while those waiting for a triggered feature to end still see it.

#include "VySTL/string.h"
#include "ZarvoLibFeatures/Feature.h"

namespace ZarvoLib {

class UnbuiltFeature : public Feature {
public:
    explicit UnbuiltFeature(vystl::wstring key) : mKey(static_cast<vystl::wstring&&>(key)) { }

    void Trigger() override;

    const vystl::wstring& getKey() const { return mKey; }
    // Triggers since the process started.
    int getTriggerCount() const { return miTriggers; }

private:
    vystl::wstring mKey;
    int miTriggers = 0;
};

} // namespace ZarvoLib
