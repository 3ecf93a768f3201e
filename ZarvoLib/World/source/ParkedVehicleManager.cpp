#include "ZarvoLibWorld/ParkedVehicleManager.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;

namespace {

constexpr float KF_MONITOR_BUDGET = 50.0f;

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

} // namespace

void ParkedVehicleManager::Construct()
{
    miLoadStep = 0;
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

bool ParkedVehicleManager::LoadLevel()
{
    if (miLoadStep != 1 && miLoadStep != 2)
        miLoadStep = 1;
    if (miLoadStep == 1) {
        mResources.Unload();
        vystl::vector<vystl::wstring> paths;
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
    mResources.Unload();
}

void ParkedVehicleManager::LoadStage()
{
    UnloadStage();
    StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    for (const ParkedVehicleInstance& record : stage->GetParkedVehicleDefinition().maVehicles) {
        VehicleType* type = VehicleTypes::FindVehicle(record.mName);
        if (type == nullptr)
            continue;
        auto* vehicle = new ParkedVehicle();
        vehicle->Construct(type, false, record.mPosition, record.mfRotation);
        maVehicles.push_back(vehicle);
        if (vehicle->IsGoldCar()) {
            if (!vehicle->getDoesTwinkle())
                vehicle->setDoesTwinkle(true);
        } else if (vehicle->IsGasTanker()) {
            vehicle->setQuickExplode(true);
        } else if (vehicle->IsDumpster()) {
            vehicle->setTreatLikeProp(true);
        }
    }
}

void ParkedVehicleManager::DeleteVehicleAt(size_t index)
{
    ParkedVehicle* vehicle = maVehicles[index];
    vehicle->Unload();
    WorldScreenObjects::mTrafficManager.RemoveVehicleFromAboutToExplodeList(vehicle);
    delete vehicle;
    maVehicles.erase(maVehicles.begin() + static_cast<ptrdiff_t>(index));
}

void ParkedVehicleManager::UnloadStage()
{
    while (!maVehicles.empty())
        DeleteVehicleAt(maVehicles.size() - 1);
}

void ParkedVehicleManager::RemovePhysics()
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->RemovePhysics();
}

void ParkedVehicleManager::Update(StepTime step)
{
    StartMonitor(mUpdateFadesMon);
    const float gameDt = step.mfGameTimestep;
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->AdvanceFades(gameDt);
    StopMonitor(mUpdateFadesMon);
    if (step.mfSimTimestep <= 0.0f)
        return;

    StartMonitor(mUpdateVehiclesMon);
    const auto focalArea = WorldScreenObjects::getFocalArea();
    for (size_t i = 0; i < maVehicles.size(); ++i)
        maVehicles[i]->Update(focalArea, step);
    StopMonitor(mUpdateVehiclesMon);

    StartMonitor(mRemoveVehiclesMon);
    UpdateRemoveOldVehicles();
    StopMonitor(mRemoveVehiclesMon);
}

void ParkedVehicleManager::UpdateRemoveOldVehicles()
{
    for (size_t i = 0; i < maVehicles.size();) {
        ParkedVehicle* vehicle = maVehicles[i];
        if (vehicle->getIsUnloaded() || vehicle->getIsUnloadable() || vehicle->getIsFadedOut()) {
            DeleteVehicleAt(i);
            continue;
        }
        ++i;
    }
}

void ParkedVehicleManager::Draw(Camera& camera)
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->Draw(camera);
}

void ParkedVehicleManager::AddBlobbyShadows()
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->AddBlobbyShadow();
}

void ParkedVehicleManager::DrawSmashbreakers(Camera& camera)
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->DrawSmashbreaker(camera);
}

void ParkedVehicleManager::StopAllVehicleSnowSkids()
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->StopSnowSkids();
}

void ParkedVehicleManager::RemoveSkidReference(Skid* skid)
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->RemoveSkidReference(skid);
}

void ParkedVehicleManager::PrepareVehiclesForEndSequence()
{
    for (ParkedVehicle* vehicle : maVehicles)
        vehicle->PrepareForEndSequence();
}

bool ParkedVehicleManager::AnyVehiclesOnFire() const
{
    return std::any_of(maVehicles.begin(), maVehicles.end(), [](const ParkedVehicle* vehicle) {
        return vehicle->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING;
    });
}

ParkedVehicle* ParkedVehicleManager::Find(const b2Body* body) const
{
    if (body == nullptr)
        return nullptr;
    for (ParkedVehicle* vehicle : maVehicles) {
        if (vehicle->getBody() == body)
            return vehicle;
    }
    return nullptr;
}

ParkedVehicle* ParkedVehicleManager::GetVehicle(int index) const
{
    return index >= 0 && index < getCarCount() ? maVehicles[static_cast<size_t>(index)] : nullptr;
}

bool ParkedVehicleManager::IsKilled(int index) const
{
    const ParkedVehicle* vehicle = GetVehicle(index);
    return vehicle != nullptr && vehicle->getIsUnloaded();
}

bool ParkedVehicleManager::IsCrashed(int index) const
{
    const ParkedVehicle* vehicle = GetVehicle(index);
    return vehicle != nullptr && vehicle->getIsCrashing();
}

ParkedVehicleManager::Vector2 ParkedVehicleManager::CarDimensions(int index) const
{
    const ParkedVehicle* vehicle = GetVehicle(index);
    return vehicle != nullptr && !vehicle->getIsUnloaded() ? vehicle->getDimensions2D() : Vector2();
}

ParkedVehicleManager::Vector3 ParkedVehicleManager::CarVelocity(int index) const
{
    const ParkedVehicle* vehicle = GetVehicle(index);
    if (vehicle == nullptr || vehicle->getIsUnloaded() || vehicle->getBody() == nullptr)
        return Vector3();
    const b2Vec2 v = vehicle->getBody()->GetLinearVelocity();
    return Vector3(v.x, v.y, 0.0f);
}

ParkedVehicleManager::Matrix ParkedVehicleManager::CarMatrix(int index) const
{
    ParkedVehicle* vehicle = GetVehicle(index);
    if (vehicle == nullptr || vehicle->getIsUnloaded() || vehicle->getBody() == nullptr)
        return Matrix::getIdentity();
    return vehicle->getMatrix();
}

} // namespace ZarvoLib
