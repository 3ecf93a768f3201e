#pragma once
// The meteor shower feature: on its trigger nine meteors fall on the junction, 0.83 to 1.83 s of
// simulation time apart; the 1st, 4th and 7th aim at the player's vehicle, the others at the
// stage's meteor positions, each at least 10 m from the previous meteor's target. The manager
// owns the meteors, updates them, removes those that are finished and draws them; the traffic
// reads the list to steer around the craters. Main thread only.
//
// Choosing a stage position is bounded: a few random draws, and when none lies 10 m from the last
// target, the position farthest from it. A stage without positions makes no meteor for those
// turns (the shower still ends after nine turns).

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/Meteor.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MeteorManager : public Feature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_NUM_METEORS = 9;
    // Every this many meteors (from the first) one aims at the player's vehicle.
    static constexpr int KI_PLAYER_TARGET_EVERY = 3;
    // A stage position is taken only this far (metres) from the last target.
    static constexpr float KF_MIN_TARGET_DISTANCE = 10.0f;
    // Random draws of a stage position before the farthest one is taken.
    static constexpr int KI_MAX_TARGET_DRAWS = 16;
    // The spawn interval is this plus a random -0.5 ... 0.5 s; the first meteor comes this long
    // after a reset's timer start.
    static constexpr float KF_SPAWN_INTERVAL = 1.33f;

    MeteorManager();
    ~MeteorManager() override;

    void LoadStage() override;
    void UnloadStage() override;
    void OnStageTryAgain() override;
    // Back to idle: every meteor unloaded and deleted at once, no shower.
    void Reset() override;
    void Update(StepTime step) override;
    void RemovePhysics() override;
    void Trigger() override;
    void DrawOnGround(Camera& camera) override;
    void DrawOverObjectsInWorld(Camera& camera) override;

    // The game's meteors (those of the feature manager's meteor shower).
    static const vystl::vector<Meteor*>& GetMeteors();
    const vystl::vector<Meteor*>& getMeteors() const { return maMeteors; }
    bool getIsShowerActive() const { return mbShowerActive; }
    int getMeteorsSpawned() const { return miMeteorsSpawned; }

    // A stage position for the next meteor (see the top); false when the list is empty.
    bool ChooseTarget(Vector3& target);

    vystl::vector<Meteor*> maMeteors;
    vystl::vector<Vector3> maTargetPositions;
    // Runs on from one play to the next, as the level's own generator starts each play elsewhere;
    // FeatureManager::Destroy starts it again for the next game.
    System::Random mRandom;
    int miMeteorsSpawned = 0;
    float mfSpawnTimer = 0.0f;
    float mfSpawnInterval = 0.0f;
    Vector3 mLastTarget;
    bool mbShowerActive = false;

private:
    void DeleteMeteors();
    void SpawnMeteor();
};

} // namespace ZarvoLib
