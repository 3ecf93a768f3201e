#pragma once
// One vehicle of a stage's traffic schedule: which type drives along which spline, in which wave,
// when it is created (seconds of the traffic clock) and how long it takes to reach the play area,
// and whether it has spawned or crashed. The id of the vehicle it became is kept by value and
// cleared when the traffic manager removes that vehicle, so a lookup never reaches a deleted one.

#include "VySTL/string.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class VehicleType;

class PotentialTrafficVehicle {
public:
    // The speed (mph) is not kept.
    PotentialTrafficVehicle(const ObjectId* id, ArrowId arrow, int wave, float spawnTime,
                            float timeToOnscreen, float /*speedMPH*/, VehicleType* type,
                            vystl::wstring splineName, bool spawnOnEdge, bool spawned)
        : mArrow(arrow), miWave(wave), mfSpawnTime(spawnTime), mfTimeToOnscreen(timeToOnscreen), mpType(type),
          mSplineName(std::move(splineName)), mbHasSpawned(spawned), mbSpawnOnEdgeOfScreen(spawnOnEdge)
    {
        setId(id);
    }

    // The vehicle's id, or null before it spawned and after it was removed.
    const ObjectId* getId() const { return mId.IsValid() ? &mId : nullptr; }
    void setId(const ObjectId* id) { mId = id != nullptr ? *id : ObjectId(); }
    ArrowId getArrowId() const { return mArrow; }
    int getWaveIndex() const { return miWave; }
    float getSpawnTime() const { return mfSpawnTime; }
    void setSpawnTime(float time) { mfSpawnTime = time; }
    float getTimeToOnscreen() const { return mfTimeToOnscreen; }
    VehicleType* getVehicleType() const { return mpType; }
    bool getHasCrashed() const { return mbHasCrashed; }
    void setHasCrashed(bool crashed) { mbHasCrashed = crashed; }
    bool getHasSpawned() const { return mbHasSpawned; }
    void setHasSpawned(bool spawned) { mbHasSpawned = spawned; }
    bool getSpawnOnEdgeOfScreen() const { return mbSpawnOnEdgeOfScreen; }
    vystl::wstring getSplineName() const { return mSplineName; }
    const vystl::wstring& getSplineNameRef() const { return mSplineName; }

private:
    ObjectId mId;
    ArrowId mArrow;
    int miWave;
    float mfSpawnTime;
    float mfTimeToOnscreen;
    VehicleType* mpType;
    vystl::wstring mSplineName;
    bool mbHasCrashed = false;
    bool mbHasSpawned;
    bool mbSpawnOnEdgeOfScreen;
};

// One arrow the HUD announces at stage start: the spline's index, its lane, the wave and the
// arrow.
struct ArrowInitializationData {
    int miSplineIndex;
    int miLaneIndex;
    int miWave;
    ArrowId mArrow;
};

} // namespace ZarvoLib
