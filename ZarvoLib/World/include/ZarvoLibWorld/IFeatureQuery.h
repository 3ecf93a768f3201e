#pragma once
// What the world's objects, the traffic, the vehicles and the props ask of the features above them
// as play goes on: which finale plays and where it reaches (whether a position was hit, the landing
// UFO, the tornado and its layers, the finale's power and pushes), which features run (the quake,
// the manholes, the magnet, the rain, the traffic's speed, the ice cream van's freeze, the last
// hurrah, a scoring feature), which vehicle types the called special vehicles drive, and the
// features' blasts and meteors the vehicles meet. Every question keeps the name of the feature
// managers' own (SuperFeatureManager::getIsPlayingTornado, FeatureManager::getIsQuaking, ...); where
// several managers use one name, the manager's name is added to it (GetTaxiIndex,
// GetGasTankerExplosionTime). The features give their answers (FeatureQuery::SetHandler); without
// them these defaults answer, as play with no feature: nothing plays, runs or is hit, every
// position is the origin, no force pushes, no vehicle type is called.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/ESuperFeature.h"

namespace ZarvoLib {

class Manhole;
class Object;
class ObjectId;
class RandomAudio;
class VehicleType;

class IFeatureQuery {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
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
    // False only when none of the six above plays (asked first by every object each step, so that
    // the six are asked only while a finale plays); these answers give it unless it is overridden.
    virtual bool getIsPlayingAnyFinale() const
    {
        return getIsPlayingTornado() || getIsPlayingUFO() || getIsPlayingPlane() || getIsPlayingMeteor() ||
               getIsPlayingTidalWave() || getIsPlayingMonster();
    }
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
    // The push of the monster's feet and of the tidal wave on a vehicle at the position.
    virtual Vector2 GetMonsterFootForce(const Vector3& /*position*/) const { return Vector2(); }
    virtual Vector2 GetTidalWaveForce(const Vector3& /*position*/) const { return Vector2(); }

    // The features that move the world's objects, and the timed mode's last hurrah.
    virtual bool getIsQuaking() const { return false; }
    virtual bool getIsManholeActive() const { return false; }
    virtual bool getIsMagnetActive() const { return false; }
    virtual bool getInLastHurrah() const { return false; }

    // Whether the feature filed under the key runs, and the features the vehicles react to: the
    // super multiplier, the traffic sped up or slowed, the rain.
    virtual bool IsFeatureActive(const vystl::wstring& /*key*/) const { return false; }
    virtual bool getIsInSuperMultiplier() const { return false; }
    virtual bool getIsTrafficSpedUp() const { return false; }
    virtual bool getIsTrafficSlowed() const { return false; }
    virtual bool getIsRaining() const { return false; }
    // Whether the magnet pulls now (its smashbreaker pause over), the manholes that push, and
    // whether the ice cream van freezes the traffic, and within its radius of the position.
    virtual bool getIsMagnetTurnedOn() const { return false; }
    virtual const vystl::vector<Manhole*>& getManholes() const;
    virtual bool getIsFreezingTraffic() const { return false; }
    virtual bool InsideFreezingRadius(Vector3 /*position*/) const { return false; }
    // The features' blasts: the gas tanker's type, the missile in flight (null: none), whether an
    // object's blast was the detonator's, and how long after each feature's blast its victims
    // explode.
    virtual const VehicleType* GetGasTankerType() const { return nullptr; }
    virtual const ObjectId* GetMissileID() const { return nullptr; }
    virtual bool getIsDetonatedSource(const Object* /*source*/) const { return false; }
    virtual float GetGasTankerExplosionTime(Vector3 /*from*/, Vector3 /*to*/) const { return 0.0f; }
    virtual float GetDetonatorExplosionTime(Vector3 /*from*/, Vector3 /*to*/) const { return 0.0f; }
    virtual float GetMissileExplosionTime(Vector3 /*from*/, Vector3 /*to*/) const { return 0.0f; }
    virtual float GetLastHurrahExplosionTime(Vector3 /*from*/, Vector3 /*to*/) const { return 0.0f; }
    // The meteors lying in the junction, by index (each may be null).
    virtual int GetMeteorCount() const { return 0; }
    virtual Object* GetMeteor(int /*index*/) const { return nullptr; }
    // The called taxi's place among the fleet (0 for any other), and the picker of the drivers'
    // lines (null without the taxi feature).
    virtual int GetTaxiIndex(const ObjectId* /*id*/) const { return 0; }
    virtual RandomAudio* getTaxiVoRandomAudio() const { return nullptr; }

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
