#pragma once
// What the camera, the ground and the effects (below the world) read of the world being played
// and ask of it: the player's vehicle (where it is, how fast it goes, its landing smoke), where a
// traffic vehicle is, the weather on the ground, the quake and the manhole spray, the features'
// drawing on the ground and their monster footprints, and the ground's physics bodies (made from
// the stage's ground outlines in the physics world, and removed). The world screen's answers are
// given once, when the program starts, by the game's binding of the drawing layer's up-calls
// (RenderingUpCalls). Without a source there is no player, no traffic, no weather and no feature,
// and the ground makes no body. Static; main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

class b2Body;

namespace ZarvoLib {

class Camera;
class ObjectId;
class Smoke;

class RenderedWorld {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // What answers each question (every one given).
    struct Source {
        // Whether the player has a vehicle; fills where it is and its velocity.
        bool (*mpPlayerVehicle)(Vector3& position, Vector3& velocity);
        // The player's vehicle's landing smoke; null without a vehicle or a landing.
        Smoke* (*mpPlayerLandingSmoke)();
        // Whether a traffic vehicle has that id; fills where it is.
        bool (*mpTrafficVehicle)(const ObjectId* id, Vector3& position);
        bool (*mpIsGroundWet)();
        bool (*mpIsSnowing)();
        bool (*mpIsQuaking)();
        bool (*mpIsFadingOutQuake)();
        bool (*mpIsManholeActive)();
        // The features' drawing on the ground, inside the ground's sprite batch.
        void (*mpDrawFeaturesOnGround)(Camera& camera);
        void (*mpClearMonsterFootprints)();
        // The stage being played's ground bodies, added to the list; then each removed.
        void (*mpMakeGroundBodies)(vystl::vector<b2Body*>& bodies);
        void (*mpRemoveGroundBody)(b2Body* body);
    };

    // Given through RenderingUpCalls::Bind.
    static void SetSource(const Source& source) { mSource = source; }
    static const Source& getSource() { return mSource; }

    static bool getPlayerVehicle(Vector3& position, Vector3& velocity)
    {
        return mSource.mpPlayerVehicle != nullptr && mSource.mpPlayerVehicle(position, velocity);
    }
    static Smoke* getPlayerLandingSmoke()
    {
        return mSource.mpPlayerLandingSmoke != nullptr ? mSource.mpPlayerLandingSmoke() : nullptr;
    }
    static bool getTrafficVehicle(const ObjectId* id, Vector3& position)
    {
        return mSource.mpTrafficVehicle != nullptr && mSource.mpTrafficVehicle(id, position);
    }
    static bool getIsGroundWet() { return Ask(mSource.mpIsGroundWet); }
    static bool getIsSnowing() { return Ask(mSource.mpIsSnowing); }
    static bool getIsQuaking() { return Ask(mSource.mpIsQuaking); }
    static bool getIsFadingOutQuake() { return Ask(mSource.mpIsFadingOutQuake); }
    static bool getIsManholeActive() { return Ask(mSource.mpIsManholeActive); }
    static void DrawFeaturesOnGround(Camera& camera)
    {
        if (mSource.mpDrawFeaturesOnGround != nullptr)
            mSource.mpDrawFeaturesOnGround(camera);
    }
    static void ClearMonsterFootprints()
    {
        if (mSource.mpClearMonsterFootprints != nullptr)
            mSource.mpClearMonsterFootprints();
    }
    static void MakeGroundBodies(vystl::vector<b2Body*>& bodies)
    {
        if (mSource.mpMakeGroundBodies != nullptr)
            mSource.mpMakeGroundBodies(bodies);
    }
    static void RemoveGroundBody(b2Body* body)
    {
        if (mSource.mpRemoveGroundBody != nullptr)
            mSource.mpRemoveGroundBody(body);
    }

private:
    static inline Source mSource{};

    static bool Ask(bool (*answer)()) { return answer != nullptr && answer(); }
};

} // namespace ZarvoLib
