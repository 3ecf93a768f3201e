// The HUD's side of the world's scoring events, the aftermath's logic and the classic meter's
// questions, in the least form the level needs until the HUD's own displays are built.
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibFeatures/PropManager.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/CrashedSegment.h"
#include "ZarvoLibHUD/CrashedSegments.h"
#include "ZarvoLibHUD/HUDMessageData.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibView/SimSpeedManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

// The wreck of the player's vehicle counts as busy while it still moves faster than this (m/s).
constexpr float KF_WRECK_AT_REST_SPEED = 0.5f;

void Book(HUDOverlay& overlay, int points)
{
    ++overlay.miScoringEvents;
    if (points <= 0)
        return;
    overlay.miPointsBooked += points;
    WorldScreen::mPlayer.AddScore(points);
}

} // namespace

bool HUDOverlay::getIsInAftermath() const
{
    return mbInAftermath || mAftermath.IsInAftermath();
}

void HUDOverlay::OnVehicleCrashed(Vehicle* vehicle, Object* /*other*/, int points, int multiplier,
                                  Vector2 /*screenPosition*/, int /*bonusType*/)
{
    Book(*this, points * multiplier);
    // A traffic vehicle's crash fills a segment of the classic meter's bar.
    if (Progression::getCurrentGameMode() == Progression::E_GAME_MODE_CLASSIC && vehicle != nullptr &&
        (vehicle->getType() & Object::E_TYPE_TRAFFIC_VEHICLE) != 0)
        mClassicMeter.DisplayZudav();
}

void HUDOverlay::OnFeatureScore(Vector2 /*screenPosition*/, int points, int multiplier, Color /*colour*/,
                                int bonus, int /*bonusType*/, int /*name*/)
{
    Book(*this, points * multiplier + bonus);
}

void HUDOverlay::OnNonRainingVehicleExploded(VehicleType* /*type*/, int points, int /*chain*/, int multiplier,
                                             Vector2 /*screenPosition*/)
{
    Book(*this, points * multiplier);
}

void HUDOverlay::OnVehicleExplodedDuringSuperFeature(int points, Vector2 /*screenPosition*/,
                                                     const ObjectId* /*id*/, int /*bonusType*/, int /*name*/)
{
    Book(*this, points);
}

void HUDOverlay::OnVehicleExplodedDuringFeature(int points, int multiplier, Vector2 /*screenPosition*/,
                                                int /*bonusType*/, int /*name*/)
{
    Book(*this, points * multiplier);
}

void HUDOverlay::OnExplosionComboEnded(Vector3 /*position*/, int /*count*/, int points, int multiplier)
{
    ++miCombosEnded;
    Book(*this, points * multiplier);
}

void HUDOverlay::OnSkillShot(Vector3 /*position*/, int /*text*/, int points, int multiplier, int /*sound*/,
                             int /*bonusType*/)
{
    Book(*this, points * multiplier);
}

void HUDOverlay::OnScore(Vector2 /*screenPosition*/, int points, int multiplier, int /*bonusType*/,
                         Color /*colour*/, int /*name*/)
{
    Book(*this, points * multiplier);
}

void HUDOverlay::OnChainedPropScore(Vector2 /*screenPosition*/, int points, int /*chain*/, int multiplier,
                                    int /*name*/)
{
    Book(*this, points * multiplier);
}

void HUDOverlay::ShowChainBonusHUDText(int points, int /*chain*/, int multiplier, Vector2 /*screenPosition*/,
                                       Color /*colour*/, int /*text*/, bool /*chained*/)
{
    Book(*this, points * multiplier);
}

void HUDOverlay::OnTrafficEscaped(TrafficVehicle* vehicle)
{
    ++miScoringEvents;
    if (Progression::getCurrentGameMode() != Progression::E_GAME_MODE_CLASSIC)
        return;
    mAftermath.VechicleEscaped();
    mClassicMeter.DisplayEscaped(WorldScreen::WorldToScreenPosition(vehicle->getPosition(), true));
}

namespace {

// Whether a segment of the classic meter's bar, its end segment excepted, still waits for a vehicle.
bool MeterHasVehiclesToCome(const ClassicMeter& meter)
{
    const vystl::vector<CrashedSegment*>& segments = meter.mCrashedSegments.maSegments;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i]->IsEmpty())
            return true;
    }
    return false;
}

} // namespace

void Aftermath::Reset()
{
    HUDComponent::Reset();
    mbCountingDown = mbInAftermath = mbOver = mbTriggered = false;
    miNumEscaped = 0;
    miMultiplier = KI_START_MULTIPLIER;
    mfAftermathTime = mfCountdownTime = 0.0f;
}

void Aftermath::TriggerAftermath()
{
    WorldScreen::RequestHUDMessage(new HUDMessageData(
        HUDMessageData::E_AFTERMATH, 3, ImageDictionary::E_IMAGE_TOURISTTRAP_HOLE,
        ImageDictionary::E_IMAGE_HUDMESSAGE_AFTERMATH_BACKING, 1.0f, StringId::HUDMESSAGE_AFTERMATH_TOPLINE,
        StringId::HUDMESSAGE_AFTERMATH_MAINLINE, StringId::HUDMESSAGE_AFTERMATH_BOTTOMLINE,
        Vector2(0.0f, 0.0f), AudioDictionary::E_MEDAL_HI));
    WorldScreen::mHUDOverlay.ShowHUDSet(u"hud_message");
    Results::miAftermathMultiplier = miMultiplier;
    mbTriggered = true;
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_AFTERMATH);
}

void Aftermath::Update()
{
    HUDComponent::Update();
    if (getIsPaused())
        return;
    const ClassicMeter& meter = HUDOverlay::mClassicMeter;
    if (!mbTriggered && meter.mbBarFilled && !MeterHasVehiclesToCome(meter))
        TriggerAftermath();
    if (!mbTriggered)
        return;
    mfAftermathTime += View::GetGameTimestep();
    Results::mfAftermathTimer = mfAftermathTime;
    if (mfAftermathTime > KF_TRIGGER_PAUSE && !mbInAftermath) {
        mbInAftermath = true;
        SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_AFTERMATH);
        WorldScreen::mHUDOverlay.ShowHUDSet(HUDOverlay::K_CURRENT_MODE);
        Show();
    }
    if (!mbInAftermath)
        return;
    UpdateShouldCountdown();
    // The countdown runs on the simulation clock until it is over.
    if (mbCountingDown && !mbOver) {
        mfCountdownTime += View::GetTimestep();
        if (mfCountdownTime >= KF_COUNTDOWN_LENGTH)
            mbOver = true;
    }
}

void Aftermath::UpdateShouldCountdown()
{
    Player& player = WorldScreen::mPlayer;
    bool busy = WorldScreen::getDriveInAgainPending() || player.getIsSmashbreakerAfterflickActive();
    if (!busy && player.getHasAVehicle()) {
        BasePlayerVehicle* vehicle = player.getCurrentPlayerVehicle();
        const Smashbreaker* smashbreaker = vehicle->getSmashbreaker();
        // A wreck that has come to rest no longer counts as crashing.
        const bool moving = vehicle->getVelocity().Length() > KF_WRECK_AT_REST_SPEED;
        busy = (vehicle->getIsCrashing() && moving) || vehicle->getJustCrashed() ||
               vehicle->getIsFallingOut() ||
               (smashbreaker != nullptr && smashbreaker->getSmashbreakerTriggered());
    }
    const bool burning = WorldScreen::mTrafficManager.AnyVehiclesOnFire() ||
                         WorldScreen::mParkedVehicleManager.AnyVehiclesOnFire() ||
                         WorldScreen::mPropManager.AreAnyPropsOnFire();
    const bool should = mfAftermathTime > KF_COUNTDOWN_GRACE_PERIOD && !busy && !burning;
    if (!mbCountingDown && should) {
        mfCountdownTime = 0.0f;
        mbCountingDown = true;
    } else if (mbCountingDown && !should) {
        mbCountingDown = false;
        mfCountdownTime = 0.0f;
    }
}

void Aftermath::VechicleEscaped()
{
    ++miNumEscaped;
    if (miNumEscaped >= 6)
        miMultiplier = 2;
    else if (miNumEscaped >= 3)
        miMultiplier = 3;
    else
        miMultiplier = 4;
}

} // namespace ZarvoLib
