#pragma once
// The player's side of a running level: the player's vehicles (normally one, the last added is
// under control; owned), the score, the smashbreaker availability and count, the busted timer and
// the inactivity timer, and the two touch helpers, the drive-in path and the afterflick flick.
// Taps after the crash fire the smashbreaker when it is charged, otherwise a nudge; the flick
// steers the wreck. The world screen owns one and updates it once per frame. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibWorld/AfterflickFlickManager.h"
#include "ZarvoLibWorld/DriveInTouchSplineManager.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class BasePlayerVehicle;
class Camera;
class Object;
class VehicleType;

class Player {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The busted period (s).
    static constexpr float KF_TIME_LENGTH_TO_DISABLE_PLAYER = 5.0f;

    Player() = default;
    explicit Player(Vector3 startPosition) : mStartPosition(startPosition) { }
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    // Moving hands the vehicles over.
    Player(Player&& other) noexcept;
    Player& operator=(Player&& other) noexcept;

    // Life cycle, as the world screen drives it.
    void Reset();
    void LoadStage();
    void RestartLevel();
    void OnStageTryAgain();
    void UnloadStage() { DeleteVehicles(); }
    void UnloadLevel() { DeleteVehicles(); }
    void StartLoadingPlayerVehicle();
    void StartPlayingStage();
    void RemovePhysics();

    // One step of play, by the step's times: the flick and touch steering, the smashbreaker tap,
    // the vehicles (when the simulation advances) and the disabled time.
    void Update(StepTime step);
    // In each step in which the simulation is paused: the vehicles are told.
    void UpdatePaused();

    // The player's own blast, with each vehicle's radius and force.
    void TriggerSmashbreaker(bool report);
    // A blast of the radius and force given (the detonator's).
    void TriggerSmashbreaker(float radius, float force, bool report);
    // Counts one fired smashbreaker.
    void AddSmashbreaker(bool report);
    // Another object's running blast (its inner and outer radius, metres, and force) pushes the
    // player's vehicles in its band.
    void UpdateSmashbreaker(Object* source, float innerRadius, float outerRadius, float force);
    // The voice-over range for a party crashbreak gesture.
    static AudioDictionary::Range GetCrashbreakFiredVoiceOver(int gesture);
    bool getSmashbreakerAvailable() const { return mbSmashbreakerAvailable; }
    void setSmashbreakerAvailable(bool available) { mbSmashbreakerAvailable = available; }
    int getSmashbreakersFired() const { return miSmashbreakersFired; }
    // Any value above -1 starts the busted period.
    void setTimeDisabled(float seconds) { mfDisabledTime = seconds; }
    bool getDisabled() const { return mbDisabled; }
    float getTimeDisabled() const { return mfDisabledTime; }

    // The flick as the player's vehicle reads it.
    Vector2 GetAfterflickDirection();
    float GetAfterflickVelocity() const { return mAfterflickFlickManager.mfVelocity; }
    float GetAfterflickVelocityModifiedByLength() const;
    float GetSteering();
    float GetBrake() const { return 0.0f; }
    float GetHandbrake() const { return 0.0f; }
    float getInactiveTime() const { return mfInactiveTime; }
    void ResetInactiveTime() { mfInactiveTime = 0.0f; }
    void setInactiveTime(float seconds) { mfInactiveTime = seconds; }
    Vector2 GetCameraFollowPosition();
    void ResetLastTouchPoint() { mAfterflickFlickManager.Reset(); }

    void AddScore(int points);
    int getScore() const { return miScore; }

    // Retires the current vehicle (its charge carries over, at most 100) and adds a new one under
    // control.
    void AddVehicle(VehicleType* type, Vector3 position);
    // Takes a vehicle that is already constructed and loaded, puts it under control and owns it.
    void AdoptVehicle(BasePlayerVehicle* vehicle);
    // The vehicle under control; there must be one (getHasAVehicle).
    BasePlayerVehicle* getCurrentPlayerVehicle() const
    {
        return maVehicles[static_cast<size_t>(miCurrentVehicle)];
    }
    bool getHasAVehicle() const { return !maVehicles.empty(); }
    // Whether there is a vehicle under control and it drives (is not crashing).
    bool getIsCurrentVehicleDriving() const;
    // The player's vehicle at the index (current or retired); null out of range.
    BasePlayerVehicle* GetVehicle(int index) const { return VehicleAt(index); }
    // False while the afterflick is disabled (the timed mode's finale disables it for the stage).
    bool getIsAfterflickActive() const;
    void setAfterflickDisabled(bool disabled) { mbAfterflickDisabled = disabled; }
    bool getIsSmashbreakerAfterflickActive() const;
    // Removes (unloads and deletes) the vehicles that have vanished; the current one stays current.
    void UpdateRemoveVehicles();

    // The per-vehicle queries the traffic's collision prediction reads, by index: out of range a
    // vehicle counts as not killed, with no size and the identity matrix.
    int getCarCount() const { return static_cast<int>(maVehicles.size()); }
    bool IsKilled(int index) const;
    Vector2 CarDimensions(int index) const;
    Microsoft::Xna::Framework::Matrix CarMatrix(int index) const;

    void Draw(Camera& camera);
    void AddBlobbyShadow();
    void DrawSmashbreaker(Camera& camera);

    VehicleType* getVehicleType() const { return mpVehicleType; }
    void setVehicleType(VehicleType* type) { mpVehicleType = type; }
    Vector3 getStartPosition() const { return mStartPosition; }

    AfterflickFlickManager mAfterflickFlickManager;
    DriveInTouchSplineManager mDriveInTouchSplineManager;

private:
    BasePlayerVehicle* VehicleAt(int index) const
    {
        return index >= 0 && index < getCarCount() ? maVehicles[static_cast<size_t>(index)] : nullptr;
    }
    void DeleteVehicles();
    void TriggerVehicles(float radius, float force, bool ownBlast, bool report);

    vystl::vector<BasePlayerVehicle*> maVehicles;
    int miCurrentVehicle = -1;
    int miScore = 0;
    VehicleType* mpVehicleType = nullptr;
    Vector3 mStartPosition;
    float mfInactiveTime = 0.0f;
    float mfDisabledTime = -1.0f;
    bool mbDisabled = false;
    bool mbAfterflickDisabled = false;
    bool mbSmashbreakerAvailable = false;
    int miSmashbreakersFired = 0;
};

} // namespace ZarvoLib
