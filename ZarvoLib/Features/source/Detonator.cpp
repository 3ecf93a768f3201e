/*
 * Blows up the player's vehicle when a HUD countdown ends. Trigger arms it by clearing
 * mbHasDetonated and adding the countdown; Update fires once the countdown has finished and then
 * keeps mpDetonated for KF_EXPLOSION_TIME.
 */
#include "FeatureMessages.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

bool CountdownRunning()
{
    return !HUDRequests::Get().CountdownFinished(CountdownType::E_COUNTDOWN_DETONATOR);
}

} // namespace

void Detonator::Reset()
{
    Feature::Reset();
    // True means nothing is armed; otherwise Update would fire as soon as it found no countdown
    // running.
    mbHasDetonated = true;
    mfExplosionTime = -1.0f;
    mpDetonated = nullptr;
}

bool Detonator::getIsActive() const
{
    return mfTimeRemaining >= 0.0f || CountdownRunning() || mfExplosionTime >= 0.0f;
}

void Detonator::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, DefinitionIcon(*this), FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_DETONATOR_MAINLINE, StringId::HUDMESSAGE_DETONATOR_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    mbHasDetonated = false;
    HUDRequests::Get().AddCountdown(KF_COUNTDOWN_TIME, true, CountdownType::E_COUNTDOWN_DETONATOR);
}

void Detonator::Update(StepTime step)
{
    Feature::Update(step);
    // Counted before the blast below, so a new explosion time is not shortened in the step that
    // sets it.
    if (mfExplosionTime >= 0.0f) {
        mfExplosionTime -= step.mfSimTimestep;
        if (mfExplosionTime < 0.0f)
            mpDetonated = nullptr;
    }
    if (!mbHasDetonated && !CountdownRunning()) {
        mbHasDetonated = true;
        mfExplosionTime = KF_EXPLOSION_TIME;
        Player& player = WorldScreenObjects::mPlayer;
        // Without a vehicle the blast still goes off; just the record of what was detonated is not
        // set.
        if (player.getHasAVehicle())
            mpDetonated = player.getCurrentPlayerVehicle();
        player.TriggerSmashbreaker(KF_BLAST_RADIUS, KF_BLAST_FORCE, true);
    }
}

} // namespace ZarvoLib
