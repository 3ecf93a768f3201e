#pragma once
// A stage's traffic as its script describes it: the pre-roll, the waves in order, the speed rows
// by wave, the vehicle types traffic draws from and the turn percentages. The traffic manager
// reads it when a stage's traffic is set up.

#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class VehicleType;

// A speed range from a wave on: wave counted from 0, speeds in miles per hour.
class WaveSpeed {
public:
    WaveSpeed(int wave, float minimum, float maximum) : miWave(wave), mfMinSpeed(minimum), mfMaxSpeed(maximum)
    {
    }

    int miWave;
    float mfMinSpeed;
    float mfMaxSpeed;
};

// A road feeding a wave: the spawn interval range in seconds (the traffic manager picks a value
// between them and turns it into a distance at the wave's speed) and the road's vehicle count,
// -1 when the script gave none.
class RoadData {
public:
    RoadData(vystl::wstring road, float minimum, float maximum)
        : mRoadName(std::move(road)), mfMin(minimum), mfMax(maximum)
    {
    }
    RoadData(vystl::wstring road, float minimum, float maximum, int count)
        : mRoadName(std::move(road)), mfMin(minimum), mfMax(maximum), miCount(count)
    {
    }

    vystl::wstring mRoadName;
    float mfMin;
    float mfMax;
    int miCount = -1;
};

// A vehicle the stage author placed: its type (not owned), the time in seconds after the start
// of its wave at which it is to come on screen, and the spline it drives along.
class TrafficInstanceDef {
public:
    TrafficInstanceDef(VehicleType* type, float time, vystl::wstring road)
        : mpType(type), mfTime(time), mRoad(std::move(road))
    {
    }

    VehicleType* mpType;
    float mfTime;
    vystl::wstring mRoad;
};

// A vehicle type traffic draws from, with its weight.
class TrafficVehicleFrequency {
public:
    TrafficVehicleFrequency(vystl::wstring name, int weight) : mName(std::move(name)), miWeight(weight) { }

    vystl::wstring mName;
    int miWeight;
};

// A special vehicle that replaces the first scheduled vehicle due once more than a count of
// traffic has crashed, drawn at stage start between the lower and the upper count.
class SpecialVehicleSubstitution {
public:
    vystl::wstring mName;
    int miLowerZudavCount = 0;
    int miUpperZudavCount = 0;
};

class Wave {
public:
    // Specified when at least 0.
    bool getWaveSpecifiesNumberOfVehicles() const { return miNumVehicles >= 0; }
    // The wave's own number when specified; otherwise the sum of its roads' counts (a road
    // without a count adds -1).
    int getNumVehicles() const;

    vystl::vector<TrafficInstanceDef> maScriptedVehicles;
    int miNumVehicles = -1;
    vystl::vector<RoadData> maRoads;
    // Added by the traffic manager to the spacing of a road that already has vehicles.
    float mfMinExtraSpacing = 0.0f;
    float mfMaxExtraSpacing = 0.0f;
};

class TrafficDefinition {
public:
    // Nothing to prepare: the records are complete as the script leaves them.
    void Prepare() { }

    // The last effective wave (counted from 0, cycled repeats included) whose speed the rows set;
    // every later wave drives at its speed.
    static constexpr int KI_LAST_SPEED_WAVE = 199;

    // A wave's speed range in miles per hour. Speeds are linear between the waves the rows name
    // (in their stored order) and constant before the first and after the last; a wave beyond
    // KI_LAST_SPEED_WAVE takes that wave's speed. Of two rows in a row naming the same wave the
    // later one counts. Without rows: 0 (the stage logs that as a data error when it is prepared).
    float GetWaveMinSpeedMPH(int wave) const;
    float GetWaveMaxSpeedMPH(int wave) const;

    // Seconds of traffic simulated before play starts.
    float mfTrafficPreRoll = 0.0f;
    // The stage's waves in order; each made by Stage::StartWave and owned here.
    vystl::vector<std::unique_ptr<Wave>> maWaves;
    vystl::vector<WaveSpeed> maWaveSpeeds;
    vystl::vector<TrafficVehicleFrequency> maVehicleTypes;
    // Special substitutes, consumed front to back; read from the stage's props file.
    vystl::vector<SpecialVehicleSubstitution> maSpecialVehicles;
    float mfTurnPercentageA = 0.0f;
    float mfTurnPercentageB = 0.0f;

private:
    float GetWaveSpeed(int wave, float WaveSpeed::*column) const;
};

} // namespace ZarvoLib
