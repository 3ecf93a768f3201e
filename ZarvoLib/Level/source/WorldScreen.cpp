#include "ZarvoLibLevel/WorldScreen.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;

void WorldScreen::OnObjectSink(Object* object, const vystl::wstring& name)
{
    if (object != nullptr && object->getCanBeSunk())
        object->Sink(name);
}

bool WorldScreen::getIsRaining()
{
    return FeatureManager::getIsRaining();
}

bool WorldScreen::getIsSnowing()
{
    return FeatureManager::getIsSnowing();
}

WorldScreen::Vector4 WorldScreen::getFocalArea()
{
    const Stage* stage = Progression::getCurrentStage();
    return stage != nullptr ? stage->mFocalArea : Vector4();
}

void WorldScreen::AddTrafficReport(ETrafficReport kind, TrafficVehicle* vehicle)
{
    maTrafficReports.push_back({kind, *vehicle->getId(), vehicle->getDistanceMoved()});
}

WorldScreen::Vector3 WorldScreen::getQuakePosition()
{
    return FeatureManager::getQuakePosition();
}

WorldScreen::Vector2 WorldScreen::WorldToScreenPosition(Vector3 position, bool layoutSpace)
{
    const Vector4 v = Vector4::Transform(Vector4(-position.X, position.Y, position.Z, 1.0f),
                                         mCamera.getViewProjectionMatrix());
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    float x = (v.X / (2.0f * v.W) + 0.5f) * width;
    float y = (0.5f - v.Y / (2.0f * v.W)) * height;
    if (layoutSpace)
        HardwareInterface::ApplyInverseGlobalScaleToPoint(x, y);
    return Vector2(x, y);
}

void WorldScreen::PauseSimulation(SimSpeedManager::ESimSpeedReason reason)
{
    SimSpeedManager::SetSimulationSpeed(reason, 0.0f);
    AudioMixer::PauseSimAudio();
}

void WorldScreen::ResumeSimulation(SimSpeedManager::ESimSpeedReason reason)
{
    SimSpeedManager::SetSimulationSpeed(reason, 1.0f);
    AudioMixer::ResumeSimAudio();
}

} // namespace ZarvoLib
