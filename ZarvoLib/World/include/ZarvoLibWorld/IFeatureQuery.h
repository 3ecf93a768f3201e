#pragma once
// What the world's objects, the traffic and the props ask of the features above them as play goes
// on: which finale plays and where it reaches (whether a position was hit, the landing UFO, the
// tornado and its layers, the finale's power), whether the quake, the manholes or the magnet are
// on, whether the last hurrah runs, whether a scoring feature runs, and which vehicle types the
// called special vehicles drive. Every question keeps the name of the feature managers' own
// (SuperFeatureManager::getIsPlayingTornado, FeatureManager::getIsQuaking, ...). The features give
// their answers (FeatureQuery::SetHandler); without them these defaults answer, as play with no
// feature: nothing plays, nothing is hit, every position is the origin, no vehicle type is called.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/ESuperFeature.h"

namespace ZarvoLib {

class ObjectId;
class VehicleType;

class IFeatureQuery {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    IFeatureQuery() = default;
    IFeatureQuery(const IFeatureQuery&) = delete;
    IFeatureQuery& operator=(const IFeatureQuery&) = delete;

    // The finale playing, by kind.
    virtual bool getIsPlayingTornado() const { return false; }
    virtual bool getIsPlayingUFO() const { return false; }
    virtual bool getIsPlayingPlane() const { return false; }
    virtual bool getIsPlayingMeteor() const { return false; }
    virtual bool getIsPlayingTidalWave() const { return false; }
    virtual bool getIsPlayingMonster() const { return false; }
    // Whether the finale of that kind reaches the position now.
    virtual bool HasHitPosition(const Vector3& /*position*/, ESuperFeature::ESuperFeature /*type*/) const
    {
        return false;
    }
    virtual bool getIsUFOLanding() const { return false; }
    virtual Vector3 getUFOPosition() const { return Vector3(); }
    // The tornado's foot at the height, and the layer an object is caught in (its centre, radius).
    virtual Vector3 GetTornadoPosition(float /*height*/) const { return Vector3(); }
    virtual Vector3 GetTornadoLayerPosition(const ObjectId* /*object*/) const { return Vector3(); }
    virtual float GetTornadoLayerRadius(const ObjectId* /*object*/) const { return 0.0f; }
    // The finale's power, 0 to 1.
    virtual float GetFeaturePower() const { return 0.0f; }

    // The features that move the world's objects, and the timed mode's last hurrah.
    virtual bool getIsQuaking() const { return false; }
    virtual bool getIsManholeActive() const { return false; }
    virtual bool getIsMagnetActive() const { return false; }
    virtual bool getInLastHurrah() const { return false; }

    // Whether a feature that shows its own score runs (the traffic's escapes do not count then).
    virtual bool AreScoringFeaturesActive() const { return false; }
    // The vehicle types the ambulance, the pizza van and the bank van drive (null: none loaded).
    virtual const VehicleType* GetAmbulanceType() const { return nullptr; }
    virtual const VehicleType* GetPizzaVanType() const { return nullptr; }
    virtual const VehicleType* GetBankVanType() const { return nullptr; }

protected:
    ~IFeatureQuery() = default;
};

} // namespace ZarvoLib
