#pragma once
// What the vehicles ask of the features whose blasts ignite what they hit (the gas tanker, the
// detonator, the last hurrah, the missile truck): the delay before a vehicle so hit explodes,
// which source counts as theirs, and whether the last hurrah runs. No feature runs yet: the
// stand-in state below says none does until a test or tool sets it.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class HUDMessageID;
class Object;
class VehicleType;

// The delay every one of these features gives: a vehicle caught by its blast explodes 0.5 s later,
// wherever it stands.
constexpr float KF_FEATURE_EXPLOSION_TIME = 0.5f;

class GasTankManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    // The gas tanker's vehicle type; null while the feature has none.
    static VehicleType* GetGasTankerType() { return mpGasTankerType; }
    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_FEATURE_EXPLOSION_TIME; }

    static inline VehicleType* mpGasTankerType = nullptr;
};

class Detonator {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_FEATURE_EXPLOSION_TIME; }
    // Whether the source's blast was fired by the detonator (a flag of the player's vehicle that
    // the player's vehicle sets when it is detonated); no vehicle is detonated yet.
    static bool getIsDetonatedSource(const Object* source)
    {
        return source != nullptr && source == mpDetonated;
    }

    // Stand-in: the one object whose blast counts as detonated.
    static inline const Object* mpDetonated = nullptr;
};

class MissileTruckManager {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    // The missile's id; an id of no object while there is none.
    static const ObjectId* GetMissileID() { return &mMissileId; }
    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_FEATURE_EXPLOSION_TIME; }

    static inline ObjectId mMissileId;
};

// The meteor shower's meteors: a meteor's physics body sits this far from where it lands
// (metres), so that its crater outline lies around the impact.
class Meteor {
public:
    static Microsoft::Xna::Framework::Vector3 K_PHYSICS_BODY_OFFSET;
};

} // namespace ZarvoLib
