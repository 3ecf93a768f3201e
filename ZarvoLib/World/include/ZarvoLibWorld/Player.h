#pragma once
// The player's side of a running level, as the camera, the audio mixer, the vehicles and the
// smashbreaker read it so far: the player's vehicles and the one under control, the drive-in
// steering target, and the pushes another object's blast gives the player's vehicles. A least form
// until the player is built: it holds the vehicles it is given and owns none of them, and blasts
// push no player vehicle. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class Object;

// The drive-in touch path: where the held finger steers the player's vehicle before its first
// crash.
class DriveInTouchSplineManager {
public:
    // Degrees from the vehicle's heading to the target; 0 with nothing to steer for.
    float GetDirectionAngleRelativeToPlayer() const { return mfDirectionAngle; }

    // Stand-in: the angle to answer.
    float mfDirectionAngle = 0.0f;
};

class Player {
public:
    bool getHasAVehicle() const { return !maVehicles.empty(); }
    // The vehicle at the current index; there must be one (getHasAVehicle).
    Object* getCurrentPlayerVehicle() const { return maVehicles[static_cast<size_t>(miCurrentVehicle)]; }
    // Appends a vehicle and puts it under control (not owned).
    void AddVehicleObject(Object* vehicle)
    {
        maVehicles.push_back(vehicle);
        miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
    }
    // No vehicle.
    void Reset()
    {
        maVehicles.clear();
        miCurrentVehicle = -1;
    }
    // Another object's running blast (its inner and outer radius in metres and its force)
    // reaches the player's vehicles.
    void UpdateSmashbreaker(Object* /*source*/, float /*inner*/, float /*outer*/, float /*force*/)
    {
        ++miBlastUpdates;
    }

    // The per-vehicle queries the traffic's collision prediction reads, by index into the
    // player's vehicles: out of range a vehicle counts as not killed, with no size and the
    // identity matrix.
    int getCarCount() const { return static_cast<int>(maVehicles.size()); }
    bool IsKilled(int index) const;
    Microsoft::Xna::Framework::Vector2 CarDimensions(int index) const;
    // The vehicle's transform from its body (identity without one).
    Microsoft::Xna::Framework::Matrix CarMatrix(int index) const;

    DriveInTouchSplineManager mDriveInTouchSplineManager;
    // The blast updates counted.
    int miBlastUpdates = 0;

private:
    const Object* VehicleAt(int index) const
    {
        return index >= 0 && index < getCarCount() ? maVehicles[static_cast<size_t>(index)] : nullptr;
    }

    vystl::vector<Object*> maVehicles;
    int miCurrentVehicle = -1;
};

} // namespace ZarvoLib
