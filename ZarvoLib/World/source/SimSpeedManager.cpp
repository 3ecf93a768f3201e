#include "ZarvoLibWorld/SimSpeedManager.h"

#include "ZarvoLibAudio/AudioMixer.h"

namespace ZarvoLib {

vystl::map<SimSpeedManager::ESimSpeedReason, float> SimSpeedManager::maSimSpeedRequests;
float SimSpeedManager::mfSimulationScale = 1.0f;
SimSpeedManager::ESimSpeedReason SimSpeedManager::meSimulationSpeedReason = E_SIM_SPEED_NONE;
float SimSpeedManager::mfSimTimestep = 0.0f;
float SimSpeedManager::mfSimTime = 0.0f;

void SimSpeedManager::SetSimulationSpeed(ESimSpeedReason reason, float speed)
{
    maSimSpeedRequests[reason] = speed;
    float lowest = 1.0f;
    ESimSpeedReason lowestReason = E_SIM_SPEED_NONE;
    // Ascending reason order, and only a strictly lower speed replaces: ties keep the lower number.
    for (const auto& [requestReason, requestSpeed] : maSimSpeedRequests) {
        if (requestSpeed < lowest) {
            lowest = requestSpeed;
            lowestReason = requestReason;
        }
    }
    mfSimulationScale = lowest;
    meSimulationSpeedReason = lowestReason;
}

void SimSpeedManager::Reset()
{
    maSimSpeedRequests.clear();
    mfSimulationScale = 1.0f;
    meSimulationSpeedReason = E_SIM_SPEED_NONE;
    mfSimTimestep = 0.0f;
    mfSimTime = 0.0f;
}

void SimSpeedManager::PauseSimulation(ESimSpeedReason reason)
{
    SetSimulationSpeed(reason, 0.0f);
    AudioMixer::PauseSimAudio();
}

void SimSpeedManager::ResumeSimulation(ESimSpeedReason reason)
{
    SetSimulationSpeed(reason, 1.0f);
    AudioMixer::ResumeSimAudio();
}

} // namespace ZarvoLib
