// Between the world (metres) and the screen (pixels), the play area, the wave-traffic queries the
// HUD's arrows read, the forwarding services, and the hash of the world's state.
#include <cfloat>
#include <cstring>

#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

void WorldScreen::AddImpactEffect(Vector3 position, float size, bool strong, float layerDepth,
                                  Vector2 velocity)
{
    KeepReport(maImpactEffects, ImpactEffect{position, size, strong, layerDepth, velocity});
    m3DImpactManager.AddNewImpact(position, velocity);
}

void WorldScreen::AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image)
{
    KeepReport(maScorchMarks, ScorchMark{position, radius, image});
    mGround.AddScorchMark(position, radius, image);
}

HUDMessageID WorldScreen::RequestHUDMessage(HUDMessageData* request)
{
    return HUDOverlay::RequestHUDMessage(request);
}

void WorldScreen::ClearHUDMessages()
{
    HUDOverlay::ClearHUDMessages();
}

int WorldScreen::getNumIncoming()
{
    return HUDOverlay::mArrowManager.getNumIncoming();
}

int WorldScreen::getNumCrashedTraffic()
{
    return Results::miNumCrashedVehicles;
}

Vector3 WorldScreen::getQuakePosition()
{
    return FeatureManager::getQuakePosition();
}

bool WorldScreen::getIsSnowing()
{
    return FeatureManager::getIsSnowing();
}

// A non-zero state from the finale hides the feature's: 2 over 1 gives 2, while 0 lets the 1
// through.
int WorldScreen::getRainingState()
{
    // A finale's rain comes before the rain feature's.
    const int finale = SuperFeatureEffects::getRainingState();
    return finale != 0 ? finale : FeatureManager::getRainingState();
}

bool WorldScreen::getIsGroundWet()
{
    return getIsRaining() || SuperFeatureManager::getIsGroundWet();
}

namespace {

// FNV-1a over the bytes of each value added.
class StateHash {
public:
    // Copies the value's raw bytes, so a type given here must be trivially copyable and free of
    // padding, whose bytes need not repeat from run to run. Floats are hashed by their bits: 0.0
    // and -0.0 compare equal but hash differently.
    template <class T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            // The xor comes before the multiply, which is what makes this FNV-1a; the product
            // wraps modulo 2^64, as unsigned arithmetic allows.
            muHash ^= byte;
            muHash *= 1099511628211ull;
        }
    }
    std::uint64_t Get() const { return muHash; }

private:
    std::uint64_t muHash = 14695981039346656037ull;
};

} // namespace

// Two worlds hash alike when the same values are added in the same order, so adding, dropping or
// moving an Add changes the result, and hashes from before cannot be compared with those after.
std::uint64_t WorldScreen::GetWorldStateHash()
{
    StateHash hash;
    for (int slot = 0; slot < Object::KI_NUM_OBJECTS; ++slot) {
        Object* object = Object::maObjects[slot];
        if (object == nullptr)
            continue;
        // An empty slot adds nothing, so the slot's number goes in first: the same object in slot
        // 3 and in slot 4 gives different bytes.
        hash.Add(slot);
        hash.Add(object->getId()->miSerial);
        hash.Add(static_cast<int>(object->getType()));
        hash.Add(object->getIsUnloaded());
        // Without a body, position, rotation and vehicle state are left out, though the slot,
        // serial, type and unloaded flag are already in.
        if (object->getBody() == nullptr)
            continue;
        const Vector3 position = object->getPosition();
        hash.Add(position.X);
        hash.Add(position.Y);
        hash.Add(position.Z);
        hash.Add(object->getRotation());
        // The type bit has to be tested before the cast, which checks nothing itself.
        if ((object->getType() & Object::E_TYPE_VEHICLE) != 0)
            hash.Add(static_cast<int>(static_cast<Vehicle*>(object)->getCurrentState()));
    }
    hash.Add(mPlayer.getScore());
    hash.Add(mTrafficManager.getNumEscaped());
    hash.Add(mTrafficManager.getNumCrashed());
    hash.Add(mTrafficManager.getCarCount());
    hash.Add(Results::miNumCrashedVehicles);
    hash.Add(Results::miNumExplodedVehicles);
    hash.Add(Results::miSmashbreakersFired);
    return hash.Get();
}

} // namespace ZarvoLib
