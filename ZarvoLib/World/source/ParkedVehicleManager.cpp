/*
 * Loads, updates, draws and deletes the parked vehicles that a stage's records place. LoadLevel is
 * called repeatedly until it returns true and loads the models for all the level's stages;
 * LoadStage then creates the current stage's vehicles. The manager owns them through maVehicles,
 * and removal, whether in play or at unloading, goes through DeleteVehicleAt. The vehicle classes
 * stay opaque here: each call converts the stored pointer and goes through TrafficVehicles or
 * VehicleCalls.
 */
#include "ZarvoLibWorld/ParkedVehicleManager.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "ZarvoLibWorld/VehicleCalls.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;

namespace {

constexpr float KF_MONITOR_BUDGET = 50.0f;

// Negative ids are skipped, so timing code can run without a registered monitor.
void StartMonitor(int monitor)
{
    if (monitor >= 0)
        HardwareInterface::StartPerformanceMonitor(monitor);
}

void StopMonitor(int monitor)
{
    if (monitor >= 0)
        HardwareInterface::StopPerformanceMonitor(monitor);
}

// A parked vehicle as the traffic vehicle, the vehicle and the world object it is: its class sits
// with the vehicles, above the world, which asks it through their calls.
TrafficVehicle* AsTrafficVehicle(ParkedVehicle* parked)
{
    return TrafficVehicles::Get().GetTrafficVehicle(parked);
}

Vehicle* AsVehicle(ParkedVehicle* parked)
{
    return TrafficVehicles::Get().GetVehicle(AsTrafficVehicle(parked));
}

// Chains the conversions: parked to traffic vehicle, to vehicle, to world object. Use these
// helpers rather than casts, since the types' relation isn't visible here.
Object* AsObject(ParkedVehicle* parked)
{
    return VehicleCalls::Get().AsObject(AsVehicle(parked));
}

} // namespace

void ParkedVehicleManager::Construct()
{
    // The load step is 0 before loading, 1 when a load is to start, 2 while waiting for the
    // resources and 3 when done.
    miLoadStep = 0;
    // A page of -1 means none was added yet, so constructing again doesn't register the monitors
    // twice.
    if (mMonitorPage == -1) {
        mMonitorPage = HardwareInterface::AddPerformanceMonitorPage("Parked Vehicle Manager");
        mUpdateFadesMon = HardwareInterface::AddPerformanceMonitor("Update Parked Vehicle Fades",
                                                                   mMonitorPage, KF_MONITOR_BUDGET);
        mUpdateVehiclesMon = HardwareInterface::AddPerformanceMonitor("Update Parked Vehicles", mMonitorPage,
                                                                      KF_MONITOR_BUDGET);
        mRemoveVehiclesMon = HardwareInterface::AddPerformanceMonitor("Remove Parked Vehicles", mMonitorPage,
                                                                      KF_MONITOR_BUDGET);
    }
}

// Never blocks on the resources itself: the call that requests them returns false, and so do later
// ones until they are loaded. Going from step 0, the first call ends at step 2, and the call that
// finds everything loaded sets 3 and returns true. A call after that starts over, as 3 is neither
// 1 nor 2.
bool ParkedVehicleManager::LoadLevel()
{
    if (miLoadStep != 1 && miLoadStep != 2)
        miLoadStep = 1;
    if (miLoadStep == 1) {
        mResources.Unload();
        vystl::vector<vystl::wstring> paths;
        // Collects the models of every stage in the level, not just the current one, since
        // LoadStage requests no resources. Records whose name matches no vehicle type are skipped.
        for (int i = 0; i < PlayedStages::getLevelStageCount(); ++i) {
            for (const ParkedVehicleInstance& record :
                 PlayedStages::getLevelStage(i)->GetParkedVehicleDefinition().maVehicles) {
                if (const VehicleType* type = VehicleTypes::FindVehicle(record.mName))
                    TrafficManager::AddVehicleModelFilepathsToList(type->mName, paths);
            }
        }
        mResources.Load(paths);
        miLoadStep = 2;
        return false;
    }
    if (!mResources.IsLoaded())
        return false;
    miLoadStep = 3;
    return true;
}

void ParkedVehicleManager::UnloadLevel()
{
    // Releases only the resources; the vehicles themselves go in UnloadStage.
    mResources.Unload();
}

void ParkedVehicleManager::LoadStage()
{
    // Clears the old vehicles before the stage is checked, so without a current stage the list
    // ends up empty rather than stale.
    UnloadStage();
    StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    for (const ParkedVehicleInstance& record : stage->GetParkedVehicleDefinition().maVehicles) {
        VehicleType* type = VehicleTypes::FindVehicle(record.mName);
        if (type == nullptr)
            continue;
        ParkedVehicle* parked =
            TrafficVehicles::Get().NewParkedVehicle(type, false, record.mPosition, record.mfRotation);
        // A vehicle that couldn't be created is left out, so the list holds no null pointers and
        // the loops below needn't test for them.
        if (parked == nullptr)
            continue;
        maVehicles.push_back(parked);
        const IVehicleCalls& calls = VehicleCalls::Get();
        Vehicle* vehicle = AsVehicle(parked);
        // The tests are exclusive: a vehicle gets the first treatment that matches and no other.
        if (calls.IsGoldCar(vehicle)) {
            Object* object = calls.AsObject(vehicle);
            if (!object->getDoesTwinkle())
                object->setDoesTwinkle(true);
        } else if (calls.IsGasTanker(vehicle)) {
            calls.setQuickExplode(vehicle, true);
        } else if (calls.IsDumpster(vehicle)) {
            calls.setTreatLikeProp(vehicle, true);
        }
    }
}

// Later entries move down by one, so a caller going forward must look at the same index again.
void ParkedVehicleManager::DeleteVehicleAt(size_t index)
{
    Vehicle* vehicle = AsVehicle(maVehicles[index]);
    Object* object = VehicleCalls::Get().AsObject(vehicle);
    object->Unload();
    // Has to come before the delete, or the traffic manager's list could keep a pointer to a freed
    // vehicle.
    WorldScreenObjects::mTrafficManager.RemoveVehicleFromAboutToExplodeList(vehicle);
    // The object's virtual destructor frees the parked vehicle.
    delete object;
    maVehicles.erase(maVehicles.begin() + static_cast<ptrdiff_t>(index));
}

void ParkedVehicleManager::UnloadStage()
{
    // Deletes from the back, so that erasing moves no other entries.
    while (!maVehicles.empty())
        DeleteVehicleAt(maVehicles.size() - 1);
}

// The vehicles stay in the list; only their physics goes.
void ParkedVehicleManager::RemovePhysics()
{
    for (ParkedVehicle* vehicle : maVehicles)
        AsObject(vehicle)->RemovePhysics();
}

// Fades run on game time, the rest on simulation time.
void ParkedVehicleManager::Update(StepTime step)
{
    StartMonitor(mUpdateFadesMon);
    const float gameDt = step.mfGameTimestep;
    for (ParkedVehicle* vehicle : maVehicles)
        AsObject(vehicle)->AdvanceFades(gameDt);
    StopMonitor(mUpdateFadesMon);
    // With the simulation stopped, fades still advance but nothing is removed: a vehicle that
    // fades out meanwhile stays in the list until a step with simulation time.
    if (step.mfSimTimestep <= 0.0f)
        return;

    StartMonitor(mUpdateVehiclesMon);
    const auto focalArea = WorldScreenObjects::getFocalArea();
    for (size_t i = 0; i < maVehicles.size(); ++i)
        TrafficVehicles::Get().Update(AsTrafficVehicle(maVehicles[i]), focalArea, step);
    StopMonitor(mUpdateVehiclesMon);

    StartMonitor(mRemoveVehiclesMon);
    UpdateRemoveOldVehicles();
    StopMonitor(mRemoveVehiclesMon);
}

void ParkedVehicleManager::UpdateRemoveOldVehicles()
{
    for (size_t i = 0; i < maVehicles.size();) {
        Vehicle* vehicle = AsVehicle(maVehicles[i]);
        Object* object = VehicleCalls::Get().AsObject(vehicle);
        if (object->getIsUnloaded() || VehicleCalls::Get().getIsUnloadable(vehicle) ||
            object->getIsFadedOut()) {
            DeleteVehicleAt(i);
            // The next vehicle now sits at this index, so i stays. Removing index 2 of 5 moves the
            // vehicle from 3 to 2, which would otherwise be missed.
            continue;
        }
        ++i;
    }
}

void ParkedVehicleManager::Draw(Camera& camera)
{
    for (ParkedVehicle* vehicle : maVehicles)
        VehicleCalls::Get().Draw(AsVehicle(vehicle), camera);
}

void ParkedVehicleManager::AddBlobbyShadows()
{
    for (ParkedVehicle* vehicle : maVehicles)
        VehicleCalls::Get().AddBlobbyShadow(AsVehicle(vehicle));
}

void ParkedVehicleManager::DrawSmashbreakers(Camera& camera)
{
    for (ParkedVehicle* vehicle : maVehicles)
        VehicleCalls::Get().DrawSmashbreaker(AsVehicle(vehicle), camera);
}

void ParkedVehicleManager::StopAllVehicleSnowSkids()
{
    for (ParkedVehicle* vehicle : maVehicles)
        TrafficVehicles::Get().StopSnowSkids(AsTrafficVehicle(vehicle));
}

void ParkedVehicleManager::RemoveSkidReference(Skid* skid)
{
    for (ParkedVehicle* vehicle : maVehicles)
        VehicleCalls::Get().RemoveSkidReference(AsVehicle(vehicle), skid);
}

void ParkedVehicleManager::PrepareVehiclesForEndSequence()
{
    for (ParkedVehicle* vehicle : maVehicles)
        VehicleCalls::Get().PrepareForEndSequence(AsVehicle(vehicle));
}

// Stops at the first burning vehicle; an empty list gives false.
bool ParkedVehicleManager::AnyVehiclesOnFire() const
{
    return std::any_of(maVehicles.begin(), maVehicles.end(), [](ParkedVehicle* vehicle) {
        return VehicleCalls::Get().getCurrentState(AsVehicle(vehicle)) ==
               VehicleStates::E_VEHICLE_STATE_BURNING;
    });
}

ParkedVehicle* ParkedVehicleManager::Find(const b2Body* body) const
{
    // Without this test, a null body would match the first vehicle that has no body.
    if (body == nullptr)
        return nullptr;
    for (ParkedVehicle* vehicle : maVehicles) {
        if (AsObject(vehicle)->getBody() == body)
            return vehicle;
    }
    return nullptr;
}

// An index outside the list gives null, so callers must check the result.
ParkedVehicle* ParkedVehicleManager::GetVehicle(int index) const
{
    return index >= 0 && index < getCarCount() ? maVehicles[static_cast<size_t>(index)] : nullptr;
}

} // namespace ZarvoLib
