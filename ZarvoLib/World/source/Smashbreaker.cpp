#include "ZarvoLibWorld/Smashbreaker.h"

#include <algorithm>
#include <cmath>

#include "XnaGraphics/Color.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "ZarvoLibWorld/VehicleCalls.h"
#include "ZarvoLibWorld/WorldProps.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

// The ring fades out over the last tenth of a second of its growth.
constexpr float KF_RING_FADE_TIME = 0.1f;
// The two sprites of the ring: opacity (of 255) and size (times the radius).
constexpr float KF_OUTER_ALPHA = 255.0f;
constexpr float KF_OUTER_SCALE = 2.0f;
constexpr float KF_INNER_ALPHA = 90.0f;
constexpr float KF_INNER_SCALE = 1.5f;
// The refill multipliers a blast fired during the aftermath picks from.
constexpr float KF_AFTERMATH_REFILL_SLOW = 0.97f;
constexpr float KF_AFTERMATH_REFILL_FAST = 1.04f;

} // namespace

Smashbreaker::Smashbreaker(Object* owner)
    : miLevel(1), mfChargeDelay(KF_CHARGE_DELAY), mfRefillMultiplier(1.0f)
{
    mfSmashbreakerTime = -1.0f;
    if ((owner->getType() & Object::E_TYPE_VEHICLE) != 0)
        mpOwnerType = VehicleCalls::Get().getVehicleType(VehicleCalls::Get().AsVehicle(owner));
    mfLayerDepth = owner->getLayerDepth() + LayerDepths::KF_SMASHBREAKER_LAYER_DEPTH_OFFSET;
}

void Smashbreaker::LoadContent()
{
    mpRingTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SMASHBREAKER_SHOCKWAVE);
}

void Smashbreaker::Reset()
{
    mfPercentage = 0.0f;
    mbTriggered = false;
    mfRadius = 0.0f;
    miLevel = 1;
    mfSmashbreakerTime = -1.0f;
    mfFullTime = 0.0f;
    mfChargeDelay = KF_CHARGE_DELAY;
}

bool Smashbreaker::IsUsable() const
{
    return PlayEvents::Get().IsSmashbreakerPossible() && mfPercentage >= 100.0f;
}

bool Smashbreaker::getSmashbreakerTriggerable() const
{
    return IsUsable();
}

void Smashbreaker::Update(Object* owner, bool isCurrentPlayerVehicle, StepTime step)
{
    mfChargeDelay += step.mfGameTimestep;
    // Time-based charging is not clamped: while no blast is possible the charge may pass 100
    // (additions and triggering bring it back into range). Whether a blast is possible is a
    // question of the world's state, asked once for the charge and the full time: only this
    // charge changes between them.
    const bool possible = PlayEvents::Get().IsSmashbreakerPossible();
    const bool wasUsable = possible && mfPercentage >= 100.0f;
    if (!wasUsable && mfChargeDelay > KF_CHARGE_DELAY)
        mfPercentage += step.mfSimTimestep * 100.0f / KF_FILL_TIME * mfRefillMultiplier;

    const float dt = step.mfSimTimestep;
    if (!mbTriggered) {
        mfSmashbreakerTime = -1.0f;
        if (possible && mfPercentage >= 100.0f)
            mfFullTime += dt;
    } else {
        UpdateBlast(owner, dt);
    }

    if (!wasUsable && isCurrentPlayerVehicle && IsUsable())
        HUDRequests::Get().OnSmashbreakerAvailable();
}

void Smashbreaker::UpdateBlast(Object* owner, float dt)
{
    mfSmashbreakerTime += dt;
    mfRadius += KF_RING_GROWTH * dt;
    // The pushes below still run this frame, with radius 0, which reaches nothing.
    if (mfRadius > mfMaximumRadius) {
        mfRadius = 0.0f;
        mbTriggered = false;
    }
    Player& player = WorldScreenObjects::mPlayer;
    const bool isPlayer = player.getHasAVehicle() &&
                          PlayerVehicleCalls::Get().AsObject(player.getCurrentPlayerVehicle()) == owner;
    const bool doesDamage = owner->getDoesSmashbreakerDamage();
    const Vector3 position = owner->getPosition();
    const float inner = mfRadius - KF_PUSH_BAND;
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    const IVehicleCalls& calls = VehicleCalls::Get();
    const auto push = [&](Vehicle* vehicle) {
        if (!calls.AsObject(vehicle)->getIsUnloaded())
            calls.UpdateSmashbreakerForces(vehicle, position, inner, mfRadius, mfForce, miLevel, isPlayer,
                                           mpOwnerType, doesDamage, owner->getId());
    };
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    for (int i = 0; i < traffic.getCarCount(); ++i)
        push(vehicles.GetVehicle(traffic.GetVehicle(i)));
    ParkedVehicleManager& parked = WorldScreenObjects::mParkedVehicleManager;
    for (int i = 0; i < parked.getCarCount(); ++i)
        push(vehicles.GetVehicle(vehicles.GetTrafficVehicle(parked.GetVehicle(i))));
    player.UpdateSmashbreaker(owner, inner, mfRadius, mfForce);
    WorldProps::Get().UpdateSmashbreaker(owner->getId(), position, inner, mfRadius, mfForce, isPlayer);
}

void Smashbreaker::Trigger(Object* owner, float maximumRadius, float force, int level, bool start)
{
    if (!mbDEBUGInfiniteSmashbreaker)
        mfPercentage = std::max(mfPercentage - 100.0f, 0.0f);
    mbTriggered = start;
    mfRadius = 0.0f;
    mCentre = owner->getPosition();
    miLevel = level;
    mfMaximumRadius = maximumRadius;
    mfForce = force;
    mfSmashbreakerTime = 0.0f;
    mfFullTime = 0.0f;
}

void Smashbreaker::AddPercentage(float amount)
{
    if (amount > KF_LARGE_ADDITION)
        mfChargeDelay = 0.0f;
    const bool wasUsable = IsUsable();
    const float old = mfPercentage;
    mfPercentage = std::clamp(mfPercentage + amount, 0.0f, 100.0f);
    if (!wasUsable && IsUsable())
        HUDRequests::Get().OnSmashbreakerAvailable();
    HUDRequests::Get().AddSmashbreakerHighlight(old, mfPercentage);
}

void Smashbreaker::ResetRefillMultiplier()
{
    if (!HUDRequests::Get().getIsInAftermath())
        mfRefillMultiplier = 1.0f;
    else
        mfRefillMultiplier =
            GameRandom::Get().Next(0, 2) == 0 ? KF_AFTERMATH_REFILL_SLOW : KF_AFTERMATH_REFILL_FAST;
}

float Smashbreaker::GetSmashbreakerForceAndIntensity(Vector3 offset, float radius, float force, Vector3& push)
{
    const float length = offset.Length();
    const float intensity = 1.0f - (1.0f - KF_MIN_SMASHBREAKER_INTENSITY) * length / radius;
    push = Vector3::Normalize(offset) * intensity * force;
    return intensity;
}

void Smashbreaker::Draw(Camera& /*camera*/)
{
    if (!mbTriggered || mpRingTexture == nullptr)
        return;
    const float fade =
        std::clamp((mfMaximumRadius - mfRadius) / KF_RING_GROWTH / KF_RING_FADE_TIME, 0.0f, 1.0f);
    const float r = WorldScreenCamera::MetresToPixelsX(mfRadius);
    Vector2 position = WorldScreenCamera::WorldToScreenPosition(mCentre, true);
    Vector2 pivot(0.5f, 0.5f);
    Color outer(255, 255, 255, static_cast<int>(fade * KF_OUTER_ALPHA));
    Vector2 outerSize(KF_OUTER_SCALE * r, KF_OUTER_SCALE * r);
    HostGraphics::DrawSprite(mpRingTexture, &position, nullptr, &outer, 0.0f, &pivot, &outerSize,
                             Microsoft::Xna::Framework::Graphics::SpriteEffects::None, mfLayerDepth, true);
    Color inner(255, 255, 255, static_cast<int>(fade * KF_INNER_ALPHA));
    Vector2 innerSize(KF_INNER_SCALE * r, KF_INNER_SCALE * r);
    HostGraphics::DrawSprite(mpRingTexture, &position, nullptr, &inner, 0.0f, &pivot, &innerSize,
                             Microsoft::Xna::Framework::Graphics::SpriteEffects::None, mfLayerDepth, true);
}

} // namespace ZarvoLib
