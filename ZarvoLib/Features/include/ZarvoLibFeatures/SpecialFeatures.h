#pragma once
// What the vehicles ask of the features whose blasts ignite what they hit (the gas tanker, the
// detonator, the last hurrah, the missile truck): the delay before a vehicle so hit explodes,
// which source counts as theirs, and whether the last hurrah runs.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/GasTankManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/Meteor.h"
#include "ZarvoLibFeatures/MissileTruckManager.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class HUDMessageID;
class Object;
class VehicleType;

// The detonator feature: a spoken 10.2 s countdown, then the player's vehicle blasts everything
// around it (the blast's victims explode 0.5 s later). Active from the trigger through the
// countdown and 6 s of simulated time after the blast.
class Detonator : public Feature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_COUNTDOWN_TIME = 10.2f;
    // Simulated seconds the feature stays active after the blast.
    static constexpr float KF_EXPLOSION_TIME = 6.0f;
    // The blast's radius and force.
    static constexpr float KF_BLAST_RADIUS = 25.0f;
    static constexpr float KF_BLAST_FORCE = 13000.0f;

    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_FEATURE_EXPLOSION_TIME; }
    // Whether the source's blast was fired by the detonator: the player's vehicle that blasted,
    // until the feature ends.
    static bool getIsDetonatedSource(const Object* source)
    {
        return source != nullptr && source == mpDetonated;
    }

    void Reset() override;
    bool getIsActive() const override;
    void Update(StepTime step) override;
    void Trigger() override;

    // The one object whose blast counts as detonated; null when none.
    static inline const Object* mpDetonated = nullptr;

    // Simulated seconds left of the time after the blast; -1 when none.
    float mfExplosionTime = -1.0f;
    // The countdown has fired (also while idle).
    bool mbHasDetonated = true;
};

} // namespace ZarvoLib
