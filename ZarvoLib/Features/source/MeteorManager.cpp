/*
 * Runs a meteor shower: spawns meteors at intervals, updates and draws them, and deletes each when
 * it has finished. Trigger clears what is left of an earlier shower and switches spawning on;
 * Update then counts a timer up to a random interval and calls SpawnMeteor, which aims at the
 * player's vehicle or at a stage position. The list owns its meteors through raw pointers, so each
 * removal calls Unload and then delete. Spawning stops after KI_NUM_METEORS tries, but meteors
 * already falling are still updated to their end.
 */
#include "ZarvoLibFeatures/MeteorManager.h"

#include <cstddef>

#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/PlayedStages.h"

namespace ZarvoLib {

namespace {

// The two kinds of meteor: at the player's vehicle and at a stage position (crater scale, three
// unused values, shadow scale).
struct MeteorLook {
    float mfCrater;
    float ma[3];
    float mfShadow;
};
constexpr MeteorLook K_PLAYER_METEOR{0.3f, {0.5f, 0.75f, 1.0f}, 0.15f};
constexpr MeteorLook K_STAGE_METEOR{0.25f, {0.5f, 0.5f, 0.75f}, 0.1f};
// The fire's drawn size and alpha while a meteor falls.
constexpr float KF_FIRE_SIZE = 1.5f;

} // namespace

MeteorManager::MeteorManager()
{
    mfSpawnInterval = mfSpawnTimer = static_cast<float>(mRandom.NextDouble()) - 0.5f + KF_SPAWN_INTERVAL;
}

MeteorManager::~MeteorManager()
{
    DeleteMeteors();
}

const vystl::vector<Meteor*>& MeteorManager::GetMeteors()
{
    return FeatureManager::mMeteorManager.maMeteors;
}

void MeteorManager::DeleteMeteors()
{
    for (Meteor* meteor : maMeteors) {
        meteor->Unload();
        delete meteor;
    }
    maMeteors.clear();
}

void MeteorManager::Reset()
{
    Feature::Reset();
    miMeteorsSpawned = 0;
    // The timer starts at the mean interval, so the first meteor comes at once or within about
    // half a second: with a drawn interval 0.4 above the mean it comes 0.4 after the trigger.
    mfSpawnTimer = KF_SPAWN_INTERVAL;
    mbShowerActive = false;
    DeleteMeteors();
}

void MeteorManager::LoadStage()
{
    Feature::LoadStage();
}

void MeteorManager::UnloadStage()
{
    Feature::UnloadStage();
    Reset();
}

void MeteorManager::OnStageTryAgain()
{
    Reset();
}

void MeteorManager::RemovePhysics()
{
    // The meteors' bodies go with the physics world; the meteors stay without them.
    for (Meteor* meteor : maMeteors)
        meteor->RemovePhysics();
}

void MeteorManager::Trigger()
{
    // Reset comes first, as it would otherwise undo the feature's trigger and the active flag.
    Reset();
    Feature::Trigger();
    mbShowerActive = true;
    const StageData* stage = PlayedStages::getCurrentStage();
    maTargetPositions = stage != nullptr ? stage->maMeteorPositions : vystl::vector<Vector3>();
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_METEORSHOWER, FeatureDefinition::E_BAD, 1.0f,
        StringId::HUDMESSAGE_CRASHMETER_FILLED, StringId::HUDMESSAGE_METEOR_MAINLINE,
        StringId::HUDMESSAGE_METEOR_BOTTOMLINE));
}

bool MeteorManager::ChooseTarget(Vector3& target)
{
    const int count = static_cast<int>(maTargetPositions.size());
    if (count == 0)
        return false;
    for (int draw = 0; draw < KI_MAX_TARGET_DRAWS; ++draw) {
        const Vector3& candidate = maTargetPositions[mRandom.Next(0, count)];
        // Keeps two meteors in a row from landing close together, with a limited number of draws
        // so that the search ends even if no position qualifies.
        if (Vector3::Distance(candidate, mLastTarget) >= KF_MIN_TARGET_DISTANCE) {
            target = candidate;
            return true;
        }
    }
    // No draw lay far enough: the farthest position of all.
    float farthest = -1.0f;
    // Starting from -1 means that even a position at distance 0 is taken, so target is filled when
    // the stage has just one position and it was the last one hit.
    for (const Vector3& candidate : maTargetPositions) {
        const float distance = Vector3::Distance(candidate, mLastTarget);
        if (distance > farthest) {
            farthest = distance;
            target = candidate;
        }
    }
    return true;
}

void MeteorManager::SpawnMeteor()
{
    Player& player = WorldScreenObjects::mPlayer;
    // The count is 0 for the first meteor, so a shower opens at the player's vehicle if there is
    // one.
    const bool atPlayer = miMeteorsSpawned % KI_PLAYER_TARGET_EVERY == 0 && player.getHasAVehicle();
    Vector3 target;
    if (atPlayer)
        target = player.getCurrentPlayerVehicle()->getPosition();
    else if (!ChooseTarget(target))
        return;
    const MeteorLook& look = atPlayer ? K_PLAYER_METEOR : K_STAGE_METEOR;
    Meteor* meteor = new Meteor();
    meteor->Construct(target, look.mfCrater, look.ma[0], look.ma[1], look.ma[2], look.mfShadow);
    maMeteors.push_back(meteor);
    mLastTarget = atPlayer ? player.getCurrentPlayerVehicle()->getPosition() : target;
}

void MeteorManager::Update(StepTime step)
{
    for (size_t i = 0; i < maMeteors.size();) {
        Meteor* meteor = maMeteors[i];
        meteor->Update(step);
        if (meteor->IsFinished()) {
            meteor->Unload();
            delete meteor;
            // The next meteor moves into slot i, so the index stays put after an erase.
            maMeteors.erase(maMeteors.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (mbShowerActive) {
        mfSpawnTimer += step.mfSimTimestep;
        if (mfSpawnInterval <= mfSpawnTimer) {
            mfSpawnTimer = 0.0f;
            mfSpawnInterval = static_cast<float>(mRandom.NextDouble()) - 0.5f + KF_SPAWN_INTERVAL;
            SpawnMeteor();
            // Counted even when SpawnMeteor found no target, so a stage without positions still
            // ends its shower.
            ++miMeteorsSpawned;
            if (miMeteorsSpawned > KI_NUM_METEORS - 1)
                mbShowerActive = false;
        }
    }
    Feature::Update(step);
}

void MeteorManager::DrawOnGround(Camera& camera)
{
    for (Meteor* meteor : maMeteors) {
        meteor->DrawShadow();
        meteor->DrawMeteor3D(camera);
        if (meteor->getIsSmoking())
            meteor->mSmoke.Draw(camera);
        meteor->mSmokeTrail.Draw();
        if (meteor->getIsOnFire())
            meteor->mFire.Draw(camera, meteor->getFallingPosition(), KF_FIRE_SIZE, 1.0f);
    }
}

void MeteorManager::DrawOverObjectsInWorld(Camera& camera)
{
    for (Meteor* meteor : maMeteors) {
        meteor->DrawDustRing();
        if (meteor->getIsSmoking())
            meteor->mExplosion.Draw(camera, meteor->getPlayerHitPosition());
    }
}

} // namespace ZarvoLib
