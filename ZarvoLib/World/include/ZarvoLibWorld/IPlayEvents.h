#pragma once
// What the world's objects, the vehicles and the features report to the game that scores play as
// it goes on (crashes, explosions, traffic knocked about or escaping, props damaged, money bags,
// sinking objects, impacts and scorch marks), and what they ask of its state (the weather, whether
// the player may steer yet, the zudav-over, a drive-in again waiting, whether a smashbreaker may
// start), and what the features ask of the course of play (a drive-in again, an escape given back,
// the wheel of fortune, the level's end), and the try-again message the player's vehicle asks for.
// The world screen, above them, implements both and gives its own (through WorldUpCalls) when
// the program starts, so each event reaches the one handler it always reached
// (WorldScreen::OnPunt, ...). Calls may come from inside the physics step. Main thread only.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWorld/HandlerSlot.h"

namespace ZarvoLib {

class Object;
class ObjectId;
class PropType;
class TrafficVehicle;
class Vehicle;
class VehicleType;

class IPlayEvents {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Scoring events, as the world screen's handlers of the same names take them.
    virtual void OnVehicleCrashed(Vehicle* vehicle, Object* other, Vector2 screenPosition, bool special,
                                  bool isPlayer, EBonusScoreType bonus) = 0;
    virtual void OnVehicleExploded(VehicleType* type, const ObjectId* id, int score, int chain,
                                   Vector3 position, EBonusScoreType bonus) = 0;
    virtual void OnPunt(TrafficVehicle* vehicle) = 0;
    virtual void OnShunt(TrafficVehicle* vehicle) = 0;
    virtual void OnDunk(TrafficVehicle* vehicle) = 0;
    virtual void OnSnowPunt(TrafficVehicle* vehicle) = 0;
    virtual void OnSnowShunt(TrafficVehicle* vehicle) = 0;
    // Whether the vehicle's slide scored (it then slides).
    virtual bool OnSlide(TrafficVehicle* vehicle) = 0;
    virtual void OnPropDamaged(Vector3 position, int score, int name, bool dontCount) = 0;
    virtual void OnPropDestroyed(const PropType* type, Vector3 position, bool chained, bool dontCount) = 0;
    virtual void OnMoneyBagCollected(EBonusScoreType type, int size, Vector3 position) = 0;
    virtual void OnVehicleShattering(Vehicle* vehicle) = 0;
    virtual void OnVehicleFallingIntoQuakeHole(Vehicle* vehicle) = 0;
    // The player's car, under control and outside the last hurrah, has fallen out of the junction
    // through a hole: the fall counts in the level's results and stars, and the car drives in
    // again.
    virtual void OnPlayerVehicleFellOut() = 0;
    virtual void OnObjectSink(Object* object, const vystl::wstring& name) = 0;
    virtual void OnBarrierImpact(Vector3* position, Vector2* direction, float unused) = 0;
    virtual void OnTrafficEscaped(TrafficVehicle* vehicle) = 0;
    virtual void OnAmbulanceEscaped(TrafficVehicle* vehicle) = 0;
    virtual void OnTrafficSwerveFinish(float percentage) = 0;
    virtual void OnPlayerSmashbreaker(bool report) = 0;
    // A burst of sparks, and a scorch mark on the ground.
    virtual void AddImpactEffect(Vector3 position, float size, bool strong, float layerDepth,
                                 Vector2 velocity) = 0;
    virtual void AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image) = 0;

    // What the features ask of the course of play, as the world screen's of the same names: the
    // player's vehicle drives in again (with its message, when asked), an escape is given back, the
    // next wheel of fortune starts, and the level ends (the finale's data missing).
    virtual void TriggerDriveInAgain(bool showMessage) = 0;
    virtual void GiveEscapeBack() = 0;
    virtual void TriggerWheelOfFortune() = 0;
    virtual void FinishedLevel() = 0;
    // The player's vehicle crashed into no traffic: the try-again message shows and play pauses
    // for it.
    virtual void ShowTryAgainMessage() = 0;

    // The state of play the world objects ask.
    virtual bool getIsSnowing() const = 0;
    // 0 when dry; otherwise the rain's state (a finale's before the rain feature's).
    virtual int getRainingState() const = 0;
    bool getIsRaining() const { return getRainingState() != 0; }
    virtual bool getIsGroundWet() const = 0;
    virtual bool CanSteerYet() const = 0;
    virtual bool IsZudavOverDetected() const = 0;
    virtual bool getDriveInAgainPending() const = 0;
    virtual bool IsSmashbreakerPossible() const = 0;
    // Whether the game is in a level (the flow's in-game screens), not the front end.
    virtual bool IsInGame() const = 0;

protected:
    ~IPlayEvents() = default;
};

class PlayEvents {
public:
    // The handler told from now on, answering the one it replaces; null (the start) leaves none.
    // The handler outlives its use: the world screen's lasts the program.
    static IPlayEvents* SetHandler(IPlayEvents* handler);
    // The handler given; without one, one that does nothing and answers as play before a level:
    // no slide scores, dry weather, steering allowed, no zudav-over, no drive-in again, no
    // smashbreaker, not in a level; what is asked of the course of play (the try-again message
    // too) does nothing.
    static IPlayEvents& Get() { return sHandler.Get(); }

private:
    static HandlerSlot<IPlayEvents> sHandler;
};

} // namespace ZarvoLib
