#pragma once
// The ice cubes that frozen vehicles stand in. This form keeps which vehicles have a cube and
// which cubes shattered; it draws nothing.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class IceCubeManager {
public:
    // A cube around the vehicle of the id, of the vehicle's size (width, height, length; metres).
    void AddIceCube(const ObjectId* vehicle, Microsoft::Xna::Framework::Vector3 dimensions)
    {
        maCubes.push_back({*vehicle, dimensions});
    }
    // The vehicle's cube breaks.
    void ShatterIceCube(const ObjectId* vehicle) { maShattered.push_back(*vehicle); }

    struct Cube {
        ObjectId mVehicle;
        Microsoft::Xna::Framework::Vector3 mDimensions;
    };
    vystl::vector<Cube> maCubes;
    vystl::vector<ObjectId> maShattered;
};

} // namespace ZarvoLib
