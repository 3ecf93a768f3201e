// Between the world (metres) and the screen (pixels), the play area, the wave-traffic queries the
// HUD's arrows read, the forwarding services, and the hash of the world's state.
#include <cfloat>
#include <cstring>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;

Vector2 WorldScreen::MetresToPixels(Vector3 metres)
{
    const Vector2 scale = mCamera.getCameraScale();
    return Vector2(metres.X * scale.X, metres.Y * scale.Y);
}

Vector3 WorldScreen::PixelsToMetres(Vector2 pixels)
{
    const Vector2 scale = mCamera.getCameraScale();
    return Vector3(pixels.X / scale.X, pixels.Y / scale.Y, 0.0f);
}

Matrix WorldScreen::WorldToScreenMatrix()
{
    const Vector2 scale = mCamera.getCameraScale();
    Matrix matrix = Matrix::CreateTranslation(-mCamera.getTopLeftPosition()) *
                    Matrix::CreateScale(scale.X, scale.Y, 1.0f);
    matrix.M43 = -1.0f;
    return matrix;
}

Vector3 WorldScreen::ScreenToWorldPosition(Vector2 screen)
{
    return Vector3::Transform(Vector3(screen.X, screen.Y, 0.0f), Matrix::Invert(WorldToScreenMatrix()));
}

Vector2 WorldScreen::WorldToScreenPosition(Vector3 position, bool layoutSpace)
{
    const Vector4 v = Vector4::Transform(Vector4(-position.X, position.Y, position.Z, 1.0f),
                                         mCamera.getViewProjectionMatrix());
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    float x = (v.X / (2.0f * v.W) + 0.5f) * width;
    float y = (0.5f - v.Y / (2.0f * v.W)) * height;
    if (layoutSpace)
        HardwareInterface::ApplyInverseGlobalScaleToPoint(x, y);
    return Vector2(x, y);
}

Vector3 WorldScreen::ScreenToPickedWorldPosition(Vector2 screenPoint)
{
    const float width = static_cast<float>(View::getConsoleWidth());
    const float height = static_cast<float>(View::getConsoleHeight());
    if (width <= 0.0f || height <= 0.0f)
        return Vector3(0.0f, 0.0f, 1.0f);
    const float x = 2.0f * screenPoint.X / width - 1.0f;
    const float y = 1.0f - 2.0f * screenPoint.Y / height;
    // The inverse of WorldToScreenPosition's transform on the near and far planes (the world's x
    // axis is mirrored in the camera's space), intersected with the ground.
    const Matrix inverse = Matrix::Invert(mCamera.getViewProjectionMatrix());
    const Vector4 nearPoint = Vector4::Transform(Vector4(x, y, 0.0f, 1.0f), inverse);
    const Vector4 farPoint = Vector4::Transform(Vector4(x, y, 1.0f, 1.0f), inverse);
    const Vector3 a(-nearPoint.X / nearPoint.W, nearPoint.Y / nearPoint.W, nearPoint.Z / nearPoint.W);
    const Vector3 b(-farPoint.X / farPoint.W, farPoint.Y / farPoint.W, farPoint.Z / farPoint.W);
    const float dz = b.Z - a.Z;
    if (dz == 0.0f)
        return Vector3(a.X, a.Y, 1.0f);
    const float t = -a.Z / dz;
    return Vector3(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, 1.0f);
}

void WorldScreen::GetScreenSizeAndPosition(Vector3 centre, Vector3 size, Vector2& position,
                                           Vector2& screenSize)
{
    position = WorldToScreenPosition(centre, true);
    screenSize =
        WorldToScreenPosition(centre + size / 2.0f, true) - WorldToScreenPosition(centre - size / 2.0f, true);
}

Vector2 WorldScreen::WorldToScreenRect(Vector3* centre, Vector2* size)
{
    const Vector2 position = WorldToScreenPosition(*centre, true);
    if (mGround.Is3D()) {
        const Vector3 half(size->X / 2.0f, size->Y / 2.0f, 0.0f);
        *size = WorldToScreenPosition(*centre + half, true) - WorldToScreenPosition(*centre - half, true);
    } else {
        *size = *size * mCamera.getCameraScale();
    }
    return position;
}

bool WorldScreen::IsPointInPlayArea(Vector3 point, float marginX, float marginY)
{
    const Vector4 r = K_PLAY_RECTANGLE;
    return r.X + marginX < point.X && point.X < r.Z - marginX && r.Y + marginY < point.Y &&
           point.Y < r.W - marginY;
}

Vector4 WorldScreen::GetPlayAreaRectangle(bool fixed)
{
    if (fixed || mCamera.getIsLocked() || !mPlayer.getHasAVehicle())
        return K_PLAY_RECTANGLE;
    Vector4 rectangle = K_PLAY_RECTANGLE;
    rectangle.W = mPlayer.getCurrentPlayerVehicle()->getPosition().Y + 50.0f;
    return rectangle;
}

Vector4 WorldScreen::getFocalArea()
{
    const Stage* stage = Progression::getCurrentStage();
    return stage != nullptr ? stage->mFocalArea : Vector4();
}

float WorldScreen::TimeToWaveTrafficVehicleOnScreen(int wave, ArrowId arrow)
{
    const ObjectId* id = mTrafficManager.GetObjectIdFromArrowId(wave, arrow);
    float distance = 0.0f;
    if (id == nullptr || !mCamera.GetDistanceTo2dRectOnGround(mTrafficManager.CarPosition(id), distance))
        return FLT_MAX;
    const float speed = mTrafficManager.CarVelocity(id).Length();
    return speed <= 0.0001f ? FLT_MAX : distance / speed;
}

bool WorldScreen::IsWaveTrafficVehicleOnScreen(int wave, ArrowId arrow)
{
    const ObjectId* id = mTrafficManager.GetObjectIdFromArrowId(wave, arrow);
    return id != nullptr && mCamera.IsPointOnscreen(mTrafficManager.CarPosition(id));
}

bool WorldScreen::IsTrafficVehicleCrashedOrEscaped(int wave, ArrowId arrow)
{
    return mTrafficManager.IsTrafficVehicleCrashedOrEscaped(wave, arrow);
}

void WorldScreen::AddImpactEffect(Vector3 position, float size, bool strong, float layerDepth,
                                  Vector2 velocity)
{
    maImpactEffects.push_back({position, size, strong, layerDepth, velocity});
    m3DImpactManager.AddNewImpact(position, velocity);
}

void WorldScreen::AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image)
{
    maScorchMarks.push_back({position, radius, image});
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
    template <class T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            muHash ^= byte;
            muHash *= 1099511628211ull;
        }
    }
    std::uint64_t Get() const { return muHash; }

private:
    std::uint64_t muHash = 14695981039346656037ull;
};

} // namespace

std::uint64_t WorldScreen::GetWorldStateHash()
{
    StateHash hash;
    for (int slot = 0; slot < Object::KI_NUM_OBJECTS; ++slot) {
        Object* object = Object::maObjects[slot];
        if (object == nullptr)
            continue;
        hash.Add(slot);
        hash.Add(object->getId()->miSerial);
        hash.Add(static_cast<int>(object->getType()));
        hash.Add(object->getIsUnloaded());
        if (object->getBody() == nullptr)
            continue;
        const Vector3 position = object->getPosition();
        hash.Add(position.X);
        hash.Add(position.Y);
        hash.Add(position.Z);
        hash.Add(object->getRotation());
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
