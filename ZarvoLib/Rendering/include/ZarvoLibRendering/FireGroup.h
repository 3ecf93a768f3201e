#pragma once
// The fires burning on one object (a vehicle's fire, a prop's flames). This form keeps how many
// fires were added and with what; nothing burns or draws.

#include "VySTL/vector.h"
#include "ZarvoLibWorld/ObjectId.h"

class b2Body;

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

    // The fires over a prop's body: drawn at the layer depth, following the prop of the id, spread
    // over a square of the size's half-width about the body.
    struct PropFire {
        const b2Body* mpBody = nullptr;
        float mfLayerDepth = 0.0f;
        ObjectId mProp;
        float mfSize = 0.0f;
    };
    void AddPropFire(const b2Body* body, float layerDepth, const ObjectId* prop, float size)
    {
        maPropFires.push_back({body, layerDepth, prop != nullptr ? *prop : ObjectId(), size});
    }

    vystl::vector<VehicleFire> maVehicleFires;
    vystl::vector<PropFire> maPropFires;
};

} // namespace ZarvoLib
