#pragma once
// The junction's traffic, as far as the camera reads it so far: finding a traffic vehicle by
// its id. A least form until the traffic is built: it holds the vehicles it is given and owns
// none of them. Main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class Object;

class TrafficManager {
public:
    // The traffic vehicle whose id has the serial of id, or null (also for a null or invalid id).
    Object* FindVehicle(const ObjectId* id) const;

    // The traffic vehicles (not owned).
    vystl::vector<Object*> maTrafficVehicles;
};

} // namespace ZarvoLib
