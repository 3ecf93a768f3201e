#pragma once
// The fires burning on one object (a vehicle's fire, a prop's flames). This form keeps how many
// fires were added and with what; nothing burns or draws.

#include "VySTL/vector.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class FireGroup {
public:
    struct VehicleFire {
        float mfLayerDepth = 0.0f;
        ObjectId mVehicle;
    };

    // A fire on a vehicle: drawn at the layer depth, following the vehicle of the id.
    void AddVehicleFire(float layerDepth, const ObjectId* vehicle)
    {
        maVehicleFires.push_back({layerDepth, vehicle != nullptr ? *vehicle : ObjectId()});
    }

    vystl::vector<VehicleFire> maVehicleFires;
};

} // namespace ZarvoLib
