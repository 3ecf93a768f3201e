#pragma once
// The good cops (key "good_cops", a good feature): one police car on every lane of the clearest
// road, all called at once and on the road 1.5 s later, their sirens from 2.0 s after the call,
// 0.15 s apart; the camera zooms onto the second car (a road of one lane gets no zoom). The
// feature is active for its definition's time only; the cars drive on. The list of calls is the
// class's static (records owned, deleted when their car has gone); one object lives for the
// process, made by the feature manager. Main thread only.

#include <memory>

#include "VySTL/vector.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class GoodCopCarManager : public Feature {
public:
    static constexpr int KI_MIN_LANES = 3;
    static constexpr float KF_SPAWN_DELAY = 1.5f;
    static constexpr float KF_SPEED_MPH = 40.0f;
    // The first siren's time after the call, and the step between sirens (game seconds of the
    // records' timers).
    static constexpr float KF_FIRST_SIREN_TIME = 2.0f;
    static constexpr float KF_SIREN_STEP = 0.15f;

    ~GoodCopCarManager() override;

    void LoadLevel() override;
    // Also what a stage load or unload does (through the base).
    void Reset() override;
    // The zoom is the second car's, not the base feature's.
    bool getShouldBaseFeatureHandleZoom() const override { return false; }
    void Update(StepTime step) override;
    // Calls a car on every lane of the clearest road and shows the good message.
    void Trigger() override;

    bool getHasZoomed() const { return mbHasZoomed; }

    static inline vystl::vector<std::unique_ptr<SpecialVehicleInfo>> maGoodCopsInfo;

private:
    bool mbHasZoomed = false;
};

} // namespace ZarvoLib
