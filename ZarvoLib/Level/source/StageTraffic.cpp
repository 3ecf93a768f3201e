// The stage's traffic as the catalogue describes it: the wave speeds and vehicle types, then wave
// by wave the roads, vehicle counts, scripted vehicles and spacing. Apart from Stage.cpp, so that
// the stage's files need nothing of the vehicle types.
#include <cassert>
#include <cstdio>
#include <memory>

#include "ZarvoLibLevel/StageFileReader.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

void Stage::SetWaveSpeed(int wave, double minimum, double maximum)
{
    mTraffic.maWaveSpeeds.emplace_back(wave - 1, static_cast<float>(minimum), static_cast<float>(maximum));
}

void Stage::AddTrafficVehicleType(const vystl::wstring& name, int weight)
{
    mTraffic.maVehicleTypes.emplace_back(name, weight);
}

void Stage::SetTurnPercentage(double a, double b)
{
    mTraffic.mfTurnPercentageA = static_cast<float>(a);
    mTraffic.mfTurnPercentageB = static_cast<float>(b);
}

void Stage::StartWave()
{
    mTraffic.maWaves.push_back(std::make_unique<Wave>());
}

Wave* Stage::CurrentWave(const char* setter)
{
    if (mTraffic.maWaves.empty()) {
        std::fprintf(stderr, "Stage data error: %s before StartWave in the stage of '%s'; ignored\n", setter,
                     Narrow(mPathsFile).c_str());
        // A script that writes a wave before opening one is broken: stop a checked build there.
        assert(!"a wave setter ran before StartWave");
        return nullptr;
    }
    return mTraffic.maWaves.back().get();
}

void Stage::AddRoadData(const vystl::wstring& road, double minimum, double maximum)
{
    if (Wave* wave = CurrentWave("AddRoadData"))
        wave->maRoads.emplace_back(road, static_cast<float>(minimum), static_cast<float>(maximum));
}

void Stage::AddRoadData(const vystl::wstring& road, double minimum, double maximum, int count)
{
    if (Wave* wave = CurrentWave("AddRoadData"))
        wave->maRoads.emplace_back(road, static_cast<float>(minimum), static_cast<float>(maximum), count);
}

void Stage::SetNumberOfVehicles(int count)
{
    if (Wave* wave = CurrentWave("SetNumberOfVehicles"))
        wave->miNumVehicles = count;
}

void Stage::AddVehicle(const vystl::wstring& typeName, double time, const vystl::wstring& road)
{
    if (Wave* wave = CurrentWave("AddVehicle"))
        wave->maScriptedVehicles.emplace_back(VehicleTypes::FindVehicle(typeName), static_cast<float>(time),
                                              road);
}

void Stage::SetDistanceBetweenCars(double minimum, double maximum)
{
    if (Wave* wave = CurrentWave("SetDistanceBetweenCars")) {
        wave->mfMinExtraSpacing = static_cast<float>(minimum);
        wave->mfMaxExtraSpacing = static_cast<float>(maximum);
    }
}

} // namespace ZarvoLib
