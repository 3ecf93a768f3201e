#pragma once
// The fires burning on one world object: one fire centred on a vehicle that ignites, one to five
// fires scattered over a prop's collision shape (more for a larger prop). The object owns its
// group (made empty on its first ignition); its own update and draw run the fires. The group, its
// fires and its list come from the small-block pools, so an ignition during play makes no heap
// call.

#include "VySTL/small_block.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/Fire.h"

class b2Body;

class b2Body;

namespace ZarvoLib {

class Camera;
class ObjectId;

class FireGroup : public vystl::small_block_object {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Tries per column to find a point inside the prop's shape.
    static constexpr int KI_FIRE_PLACEMENT_ATTEMPTS = 20;
    // A vehicle's fire: its scale, and its layer depth below the depth given.
    static constexpr float KF_VEHICLE_FIRE_SCALE = 0.6f;
    static constexpr float KF_FIRE_DEPTH_OFFSET = -0.005f;
    // Frame offset between two fires of a group.
    static constexpr int KI_FRAME_OFFSET_STEP = 10;

    FireGroup() = default;
    ~FireGroup();
    FireGroup(const FireGroup&) = delete;
    FireGroup& operator=(const FireGroup&) = delete;

    // A fire centred on the vehicle, at the layer depth given less 0.005, its sound following the
    // vehicle of the id.
    void AddVehicleFire(float layerDepth, const ObjectId* vehicle);
    // Fires in size-wide columns over the body's fixtures, from -size to +size around the body
    // (metres); random points from the view's generator.
    void AddPropFire(b2Body* body, float layerDepth, const ObjectId* prop, float size);

    // Every fire's step, and its drawing around the owner's position (metres).
    void Update();
    void Draw(Camera& camera, Vector3 position);
    // The fires' sounds released.
    void StopAndDestroyAudio();

    // How many fires a prop of the size gets: 1 to 5.
    static int GetNumPropFires(float size);

    // The fires, in the order added; owned.
    vystl::small_block_vector<Fire*> maFires;
    // The body being covered, only during AddPropFire.
    b2Body* mpBody = nullptr;
};

} // namespace ZarvoLib
