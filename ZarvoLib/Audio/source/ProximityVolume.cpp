// A positioned sound's distance attenuation from the mix file's radii and fall-offs: the pure
// part of an instance's proximity volume, apart from the instances so that the mix file's reader
// and its use need nothing of the world.
#include <algorithm>
#include <cmath>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"

namespace ZarvoLib {

namespace {

struct Proximity {
    float mfRadius;
    float mfFallOff; // percent
};

Proximity ProximityOf(MixerInstance::EProximityType type)
{
    switch (type) {
    case MixerInstance::E_PROXIMITY_BUILDINGS:
        return {AudioMixer::mfBuildingsRadius, AudioMixer::mfBuildingsFallOff};
    case MixerInstance::E_PROXIMITY_VEHICLE_EXPLOSIONS:
        return {AudioMixer::mfVehicleExplosionsRadius, AudioMixer::mfVehicleExplosionsFallOff};
    case MixerInstance::E_PROXIMITY_VEHICLE_IMPACTS:
        return {AudioMixer::mfVehicleImpactsRadius, AudioMixer::mfVehicleImpactsFallOff};
    case MixerInstance::E_PROXIMITY_VEHICLES:
        return {AudioMixer::mfVehicleRadius, AudioMixer::mfVehicleFallOff};
    case MixerInstance::E_PROXIMITY_PROPS:
        return {AudioMixer::mfPropsRadius, AudioMixer::mfPropsFallOff};
    default:
        return {100.0f, 5.0f};
    }
}

} // namespace

float MixerInstance::ProximityVolume(EProximityType type, float distance, float still)
{
    const Proximity proximity = ProximityOf(type);
    float radius = proximity.mfRadius;
    float fallOff = proximity.mfFallOff / 100.0f;
    // A player vehicle that has been on the ground, out of afterflick, for up to half a second
    // widens the full-volume zone and steepens the fall beyond it.
    if (still >= 0.0f) {
        const float m = std::min(0.5f, still);
        if (m > 0.0f) {
            const float k = 1.0f + m;
            radius *= k;
            fallOff = 1.0f - (1.0f - fallOff) * k;
        }
    }
    fallOff = std::clamp(fallOff, 0.001f, 0.999f);
    const float half = radius / 2.0f;
    if (half < 1.0f)
        return 0.0f;
    if (distance <= half)
        return 1.0f;
    const float falling = 1.0f + (distance - half) * (std::sqrt(1.0f / fallOff) - 1.0f) / (radius - half);
    const float volume = 1.0f / (falling * falling);
    return volume < 0.0f ? 0.0f : std::min(1.0f, volume);
}

} // namespace ZarvoLib
