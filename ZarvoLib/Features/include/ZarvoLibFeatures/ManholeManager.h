#pragma once
// The manhole feature: one manhole effect per manhole position of the current stage, made at
// level and stage load and made anew at every try-again (a cover blown in a failed attempt is
// closed again). A trigger blows every cover after its own random delay of 0.2 s to 1 s; the
// manholes' water towers then push the vehicles around them (the vehicles read the list).

#include "VySTL/vector.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibRendering/Manhole.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class ManholeManager : public Feature {
public:
    // The covers open this long (simulated seconds) after the trigger at the earliest, and at the
    // latest.
    static constexpr float KF_MIN_START_DELAY = 0.2f;
    static constexpr float KF_MAX_START_DELAY = 1.0f;

    ManholeManager() = default;
    ~ManholeManager() override;

    void LoadLevel() override;
    void LoadStage() override;
    void UnloadStage() override;
    void OnStageTryAgain() override;
    void Update(StepTime step) override;
    void Trigger() override;
    void DrawOnGround(Camera& camera) override;

    // The stage's manholes anew, the old ones deleted.
    void SetUpManholes();
    // Every manhole deleted.
    void DeleteManholes();
    // The manholes (owned).
    const vystl::vector<Manhole*>& getManholes() const { return maManholes; }

    vystl::vector<Manhole*> maManholes;
    // Runs on from one play to the next, as the level's own generator starts each play elsewhere;
    // FeatureManager::Destroy starts it again for the next game.
    System::Random mRandom;
};

} // namespace ZarvoLib
