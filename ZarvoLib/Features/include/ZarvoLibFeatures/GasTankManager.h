#pragma once
// The gas tanker feature (key "gas"): calls a gas tanker into the junction, which honks as it
// comes on the road. Any gas tanker that explodes, called or not, keeps the feature active for 6 s
// of simulated time, so the explosions it sets off score for the feature; a vehicle its blast hits
// ignites 0.5 s later. The call record is the class's static; one object lives for the process,
// made by the feature manager. Main thread only.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class MixerInstance;
class VehicleType;

// The delay every feature whose blast ignites what it hits gives (gas tanker, detonator, missile):
// a vehicle caught by its blast explodes 0.5 s later, wherever it stands.
constexpr float KF_FEATURE_EXPLOSION_TIME = 0.5f;

class GasTankManager : public Feature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_SPAWN_DELAY = 1.5f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    // Simulated seconds the feature stays active after a gas tanker exploded.
    static constexpr float KF_EXPLODED_TIME = 6.0f;

    // Takes the horn for the process and looks up the tanker's type.
    GasTankManager();
    ~GasTankManager() override;

    // The gas tanker's vehicle type ("gas_tanker"); null while the types have none.
    static VehicleType* GetGasTankerType() { return mpGasTankerType; }
    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_FEATURE_EXPLOSION_TIME; }

    void LoadLevel() override;
    void Reset() override;
    // The trigger's time, the tanker on the road, or the time after a tanker exploded.
    bool getIsActive() const override;
    // The score panel stays while the tanker is on the road.
    bool getShowFeatureScore() const override;
    void Update(StepTime step) override;
    // Calls the tanker (a call that finds no lane is not retried) and shows the good message.
    void Trigger() override;

    // Every exploding vehicle: true for a gas tanker, which starts the 6 s after its blast.
    bool CheckHasExploded(const VehicleType* type);

    float getExplodedTimeRemaining() const { return mfExplodedTimeRemaining; }
    const MixerInstance* getHorn() const { return mHornInstance; }

    // Found when the feature is made and at each level load; tests and tools may set it.
    static inline VehicleType* mpGasTankerType = nullptr;
    static inline SpecialVehicleInfo mGasTankerInfo;

private:
    MixerInstance* mHornInstance = nullptr;
    // Simulated seconds left of the time after a blast; -1 when idle.
    float mfExplodedTimeRemaining = -1.0f;
};

} // namespace ZarvoLib
