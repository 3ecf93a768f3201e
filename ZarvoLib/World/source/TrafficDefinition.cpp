#include "ZarvoLibWorld/TrafficDefinition.h"

#include <algorithm>

namespace ZarvoLib {

int Wave::getNumVehicles() const
{
    if (getWaveSpecifiesNumberOfVehicles())
        return miNumVehicles;
    int count = 0;
    for (const RoadData& road : maRoads)
        count += road.miCount;
    return count;
}

float TrafficDefinition::GetWaveMinSpeedMPH(int wave) const
{
    return GetWaveSpeed(wave, &WaveSpeed::mfMinSpeed);
}

float TrafficDefinition::GetWaveMaxSpeedMPH(int wave) const
{
    return GetWaveSpeed(wave, &WaveSpeed::mfMaxSpeed);
}

float TrafficDefinition::GetWaveSpeed(int wave, float WaveSpeed::*column) const
{
    const vystl::vector<WaveSpeed>& rows = maWaveSpeeds;
    if (rows.empty())
        return 0.0f;
    // Cycling keeps counting waves up without end; the speeds stop growing at the last wave the
    // timetable defines.
    wave = std::min(wave, KI_LAST_SPEED_WAVE);
    // A row followed by another of the same wave is passed over: the later row stands for that
    // wave, and no pair of rows spans a zero-wide interval.
    auto next = [&rows](size_t i) {
        ++i;
        while (i + 1 < rows.size() && rows[i + 1].miWave == rows[i].miWave)
            ++i;
        return i;
    };
    size_t previous = next(size_t(-1));
    if (wave < rows[previous].miWave)
        return rows[previous].*column;
    for (size_t i = next(previous); i < rows.size(); previous = i, i = next(i)) {
        const WaveSpeed& a = rows[previous];
        const WaveSpeed& b = rows[i];
        if (a.miWave <= wave && wave <= b.miWave) {
            const float t = (static_cast<float>(wave) - static_cast<float>(a.miWave)) /
                            (static_cast<float>(b.miWave) - static_cast<float>(a.miWave));
            return a.*column + t * (b.*column - a.*column);
        }
    }
    return rows.back().*column;
}

} // namespace ZarvoLib
