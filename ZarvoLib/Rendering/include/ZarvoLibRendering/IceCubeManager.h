#pragma once
// The blocks of ice that frozen vehicles stand in. Each cube follows its vehicle, scaled to it, with
// one sparkle glinting on it; it holds for the vehicle's whole freeze, then melts (flattening while
// it spreads) and is gone 11 s after it was added, or, shattered, grows to twice its size, fades
// and is gone 0.5 s after the shatter. A cube whose vehicle has left the world is neither updated
// nor drawn but still goes on time. Owned by the world screen; simulation time; main thread only.
//
// The cubes learn where their vehicles are through a query the world's objects give (SetObjectQuery,
// bound through EffectUpCalls), so this drawing layer needs nothing of the objects themselves.

#include <memory>

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibRendering/Twinkles.h"

namespace ZarvoLib {

class Camera;
class Model3D;

// Where a frozen object is now; the world's objects answer it.
class IIceCubeObjectQuery {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    struct Frame {
        Vector3 mPosition;
        Vector3 mDimensions;
        Vector3 mForward;
        Vector3 mRight;
        float mfRotation = 0.0f; // radians
    };
    // False when the object is gone or has no physics body.
    virtual bool Find(const ObjectId& id, Frame& frame) const = 0;

protected:
    ~IIceCubeObjectQuery() = default;
};

class IceCubeManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The vehicle's freeze (s): the cube holds this long, then melts until KF_MELT_END and is
    // deleted there; the melt's flattening runs on to KF_MELT_FLAT.
    static constexpr float KF_FROZEN_TIME = 10.0f;
    static constexpr float KF_MELT_END = 11.0f;
    static constexpr float KF_MELT_FLAT = 12.0f;
    // A shattered cube holds its alpha until the first time and is deleted at the second.
    static constexpr float KF_SHATTER_FADE = 0.375f;
    static constexpr float KF_SHATTER_END = 0.5f;
    // The cube is this much larger than its vehicle.
    static constexpr float KF_CUBE_SCALE = 1.2f;

    class IceCube {
    public:
        // A cube for the object of the id, of its 3D dimensions (width, height, length).
        IceCube(const ObjectId& id, Vector3 dimensions);
        // Advances the timelines; the sparkle follows the vehicle while it is in the world.
        void Update();
        void Draw(Camera& camera);
        void Shatter();
        bool IsDone() const;
        float GetAlpha();
        Vector3 GetScale();

        std::unique_ptr<Twinkles> mpTwinkles;
        Animator mAnimator;
        Model3D* mpModel = nullptr;
        ObjectId mId;
        bool mbIsShattered = false;
        int miAlphaTimeline = -1;
        int miScaleTimeline = -1;
        int miShatterAlphaTimeline = -1;
        int miShatterScaleTimeline = -1;
    };

    // A cube around the object of the id; a second one for the same object is not refused.
    void AddIceCube(const ObjectId* id, Vector3 dimensions);
    // Every cube of the object breaks.
    void ShatterIceCube(const ObjectId* id);
    // Per update while the level runs: every cube advances; those that have melted or shattered
    // away are deleted.
    void Update();
    // The cubes' models, into the open batch of the world's objects.
    void Draw(Camera& camera);
    // Every cube deleted (stage unload, level restart, stage try-again).
    void Clear() { maIceCubes.clear(); }
    void UnloadStage() { Clear(); }
    void RestartLevel() { Clear(); }
    void OnStageTryAgain() { Clear(); }

    const vystl::vector<std::unique_ptr<IceCube>>& getIceCubes() const { return maIceCubes; }

    // The query the cubes ask; returns the one it replaces. Without one every object counts as
    // gone.
    static const IIceCubeObjectQuery* SetObjectQuery(const IIceCubeObjectQuery* query);
    static bool FindObject(const ObjectId& id, IIceCubeObjectQuery::Frame& frame);

private:
    vystl::vector<std::unique_ptr<IceCube>> maIceCubes;
    static inline const IIceCubeObjectQuery* mpObjectQuery = nullptr;
};

} // namespace ZarvoLib
