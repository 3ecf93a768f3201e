/*
 * Supplies the play-event handler that is in place before a game installs its own, together with
 * the slot that holds the current one. The default handler ignores each event and answers the
 * queries with fixed neutral values. World code such as Player::Update can therefore ask
 * PlayEvents::Get() without checking whether a game is attached.
 */
#include "ZarvoLibWorld/IPlayEvents.h"

namespace ZarvoLib {

namespace {

// Stateless, so one shared instance is enough. A new method on IPlayEvents needs an answer here
// too if it is pure, or gNoPlayEvents can't be created.
class NoPlayEvents final : public IPlayEvents {
public:
    void OnVehicleCrashed(Vehicle*, Object*, Vector2, bool, bool, EBonusScoreType) override { }
    void OnVehicleExploded(VehicleType*, const ObjectId*, int, int, Vector3, EBonusScoreType) override { }
    void OnPunt(TrafficVehicle*) override { }
    void OnShunt(TrafficVehicle*) override { }
    void OnDunk(TrafficVehicle*) override { }
    void OnSnowPunt(TrafficVehicle*) override { }
    void OnSnowShunt(TrafficVehicle*) override { }
    bool OnSlide(TrafficVehicle*) override { return false; }
    void OnPropDamaged(Vector3, int, int, bool) override { }
    void OnPropDestroyed(const PropType*, Vector3, bool, bool) override { }
    void OnMoneyBagCollected(EBonusScoreType, int, Vector3) override { }
    void OnVehicleShattering(Vehicle*) override { }
    void OnVehicleFallingIntoQuakeHole(Vehicle*) override { }
    void OnPlayerVehicleFellOut() override { }
    void OnObjectSink(Object*, const vystl::wstring&) override { }
    void OnBarrierImpact(Vector3*, Vector2*, float) override { }
    void OnTrafficEscaped(TrafficVehicle*) override { }
    void OnAmbulanceEscaped(TrafficVehicle*) override { }
    void OnTrafficSwerveFinish(float) override { }
    void OnPlayerSmashbreaker(bool) override { }
    void AddImpactEffect(Vector3, float, bool, float, Vector2) override { }
    void AddScorchMark(Vector3, float, ImageDictionary::EImage) override { }
    void TriggerDriveInAgain(bool) override { }
    void GiveEscapeBack() override { }
    void TriggerWheelOfFortune() override { }
    void FinishedLevel() override { }
    void ShowTryAgainMessage() override { }
    bool getIsSnowing() const override { return false; }
    int getRainingState() const override { return 0; }
    bool getIsGroundWet() const override { return false; }
    // The one yes among the yes/no answers: with no game attached, nothing holds the steering
    // back.
    bool CanSteerYet() const override { return true; }
    bool IsZudavOverDetected() const override { return false; }
    bool getDriveInAgainPending() const override { return false; }
    // With false here a tap in Player::Update fires neither the smashbreaker nor the nudge, and
    // the flick reading is left as it is.
    bool IsSmashbreakerPossible() const override { return false; }
    bool IsInGame() const override { return false; }
};

NoPlayEvents gNoPlayEvents;

} // namespace

// The slot starts on the default object, which has static lifetime.
HandlerSlot<IPlayEvents> PlayEvents::sHandler{gNoPlayEvents};

IPlayEvents* PlayEvents::SetHandler(IPlayEvents* handler)
{
    return sHandler.Set(handler);
}

} // namespace ZarvoLib
