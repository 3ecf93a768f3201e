#pragma once
// The junction's traffic as the camera, the vehicles and the smashbreaker reach it: finding a
// traffic vehicle by its id, the traffic vehicles a blast pushes, the queue of burning vehicles
// that explode one at a time, the model look-up by name and the speed conversion. A least form
// until the traffic (its schedule, spawning, steering and escapes) is built: it holds the
// vehicles it is given and owns none of them. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class Model3D;
class Object;
class Vehicle;

class TrafficManager {
public:
    // Queued explosions fire more than this many seconds of simulation time apart.
    static constexpr float KF_TIME_BETWEEN_EXPLOSIONS = 0.18f;

    // Miles per hour to metres per second: x 1609.344 / 3600.
    static float MPHToMPS(float mph) { return mph * 1609.344f / 3600.0f; }
    // The loaded traffic model of a model name; null when none is loaded.
    static Model3D* GetModel(const vystl::wstring& name);

    // The traffic vehicle whose id has the serial of id, or null (also for a null or invalid id).
    Object* FindVehicle(const ObjectId* id) const;

    // Queues a burning vehicle to explode; a vehicle already queued stays where it is.
    void AddVehicleAboutToExplode(Vehicle* vehicle);
    // Takes the vehicle out of the queue, if it is in it.
    void RemoveVehicleFromAboutToExplodeList(const Vehicle* vehicle);
    // One step of the queue (after the vehicles' updates, outside the physics step): a queued
    // vehicle without a body leaves the queue; the first queued vehicle whose countdown has run
    // out explodes and leaves the queue when more than 0.18 s passed since the last explosion;
    // the others wait.
    void UpdateVehiclesAboutToExplode();

    // The traffic vehicles, in order (not owned).
    vystl::vector<Object*> maTrafficVehicles;
    // The explosion queue (not owned), no duplicates.
    vystl::vector<Vehicle*> maVehiclesAboutToExplode;
    float mfTimeSinceLastExplosion = 0.0f;
};

} // namespace ZarvoLib
