#pragma once
// Shared by the special-vehicle feature tests: the stage's traffic script (one wave, plus the
// special vehicles' types), and the ways a level is started over while a called vehicle's zoom
// holds the simulation or its sounds play.

#include <initializer_list>

#include "VehicleScene.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace SpecialVehicleTest {

// One wave of "car_a" traffic on the east road (two cars unless said), and a vehicle type of each
// name.
inline void OneWaveWith(ZarvoLib::Stage& stage, std::initializer_list<const char16_t*> typeNames,
                        int cars = 2)
{
    stage.SetTrafficPreRoll(5.0);
    stage.SetWaveSpeed(1, 30, 30);
    stage.AddTrafficVehicleType(u"car_a", 50);
    stage.StartWave();
    stage.AddRoadData(u"east", 2.0, 2.0, cars);
    for (const char16_t* name : typeNames) {
        VehicleTest::TypeSettings settings;
        settings.mpName = name;
        ZarvoLib::VehicleTypes::maTypes.push_back(VehicleTest::MakeType(settings));
    }
}

struct ResetCase {
    const char* name;
    void (*reset)();
    // Started over during the zoom (else while the sounds play).
    bool duringZoom;
};

inline const ResetCase KA_RESET_CASES[] = {
    {"restart during the zoom", [] { ZarvoLib::FeatureManager::RestartLevel(); }, true},
    {"try again during the zoom", [] { ZarvoLib::FeatureManager::OnStageTryAgain(); }, true},
    {"try again, sounds playing", [] { ZarvoLib::FeatureManager::OnStageTryAgain(); }, false},
    {"restart, sounds playing", [] { ZarvoLib::FeatureManager::RestartLevel(); }, false},
};

} // namespace SpecialVehicleTest
