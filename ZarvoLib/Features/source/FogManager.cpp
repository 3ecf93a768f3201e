/*
 * Covers the screen with drifting fog sprites while the feature is active, and thins them out on a
 * smashbreaker or when the time runs down. LoadLevel builds a pool of particles that lasts until
 * UnloadLevel, and Update moves them and restarts spent ones elsewhere instead of allocating new
 * ones. Trigger touches no particle: it rearms the intro timer and the two once-per-fog flags that
 * Update reads. Particles live in screen coordinates, so world positions have to be converted
 * before they are compared with them.
 */
#include "ZarvoLibFeatures/FogManager.h"

#include <algorithm>

#include "FeatureMessages.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The pointer is taken by reference so that the manager's member holds the new sound; Update and
// the destructor reach it through that member. Creation can leave it null, in which case nothing
// plays.
void PlayFogSound(MixerInstance*& instance, AudioDictionary::EAudio id)
{
    AudioMixer::CreateInstance(instance, id);
    if (instance != nullptr)
        instance->Play();
}

float ConsoleWidth()
{
    return static_cast<float>(HostScreen::getConsoleWidth());
}

float ConsoleHeight()
{
    return static_cast<float>(HostScreen::getConsoleHeight());
}

} // namespace

FogManager::FogParticle::FogParticle(Vector2 position, float driftTime, Vector2 driftDirection,
                                     float driftSpeed, float life, float blowTime, float layerDepth)
    : mpTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_FOG)), mfLayerDepth(layerDepth),
      mPosition(position)
{
    mAnimator.CreateTimeline(miLifeTimeline);
    // Opacity over the particle's life: for a life of 6 s the keys stand at 0, 1.8, 4.2 and 6 s,
    // so it fades in, stays full and fades out.
    mAnimator.AddKey(miLifeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miLifeTimeline, 0.3f * life, 1.0f);
    mAnimator.AddKey(miLifeTimeline, 0.7f * life, 1.0f);
    mAnimator.AddKey(miLifeTimeline, life, 0.0f);
    mAnimator.CreateTimeline(miBlowTimeline);
    mAnimator.AddKey(miBlowTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miBlowTimeline, blowTime, 0.0f);
    mAnimator.CreateTimeline(miDriftTimeline);
    // The life and blow keys are set once here, but drift keys are replaced at each restart.
    // SetDrift needs its timeline to exist already.
    SetDrift(driftTime, driftDirection, driftSpeed);
    mAnimator.Play(miLifeTimeline);
}

void FogManager::FogParticle::SetDrift(float driftTime, Vector2 driftDirection, float driftSpeed)
{
    // Without the clearing, the keys of the previous drift would stay mixed with the new ones. The
    // drift then starts at rest and reaches direction times speed at driftTime; the direction is
    // not normalised, so a diagonal one is faster.
    mAnimator.ClearKeyframesSafe(miDriftTimeline);
    mAnimator.AddKey(miDriftTimeline, 0.0f, Vector2());
    mAnimator.AddKey(miDriftTimeline, driftTime, driftDirection * driftSpeed);
    mAnimator.Reset(miDriftTimeline);
    mAnimator.Play(miDriftTimeline);
}

// Reuses the particle with a new place and drift. Lifetime, blow time and layer depth stay as
// constructed, since their keys and value are not touched.
void FogManager::FogParticle::Reset(Vector2 position, float driftTime, Vector2 driftDirection,
                                    float driftSpeed)
{
    mPosition = position;
    mAnimator.Reset(miLifeTimeline);
    // The blow timeline is rewound but not played, so a particle that was blown away comes back on
    // its life curve.
    mAnimator.Reset(miBlowTimeline);
    mAnimator.Play(miLifeTimeline);
    mfAlpha = 0.0f;
    SetDrift(driftTime, driftDirection, driftSpeed);
}

void FogManager::FogParticle::BlowAway()
{
    // The life curve stops where it is; from here the blow curve drives the opacity down.
    mAnimator.Pause(miLifeTimeline);
    mAnimator.Reset(miBlowTimeline);
    mAnimator.Play(miBlowTimeline);
}

void FogManager::FogParticle::Update(StepTime step)
{
    mAnimator.Update(step.mfSimTimestep);
    mPosition += mAnimator.GetVector2(miDriftTimeline);
    if (IsSpent())
        return;
    // Taking the smaller value keeps a faint particle from flashing up when it is blown away. At
    // opacity 0.4 with the blow curve at 0.9 it stays 0.4, and follows the curve once that drops
    // below 0.4.
    if (IsBlowing())
        mfAlpha = std::min(mfAlpha, mAnimator.GetFloat(miBlowTimeline));
    else
        mfAlpha = mAnimator.GetFloat(miLifeTimeline);
}

void FogManager::FogParticle::Draw()
{
    if (mpTexture == nullptr)
        return;
    // The sprite's size goes through the ground scale and the camera's metres-to-pixels
    // conversion, so it is worked out anew at each draw.
    const Vector2 size = WorldScreenCamera::MetresToPixels(
        Vector3(static_cast<float>(mpTexture->getWidth()), static_cast<float>(mpTexture->getHeight()), 0.0f) /
        Ground::getGroundScale());
    Vector2 scale(KF_SPRITE_SCALE * size.X, KF_SPRITE_SCALE * size.Y);
    Vector2 position = mPosition;
    Vector2 pivot(0.5f, 0.5f);
    // Clamped before the conversion to a byte value: 0.5 becomes 127, and anything above 1 stays
    // at 255.
    Color colour(255, 255, 255, static_cast<int>(std::clamp(mfAlpha, 0.0f, 1.0f) * 255.0f));
    HostGraphics::DrawSprite(mpTexture, &position, nullptr, &colour, 0.0f, &pivot, &scale,
                             Microsoft::Xna::Framework::Graphics::SpriteEffects::None, mfLayerDepth, true);
}

FogManager::~FogManager()
{
    AudioMixer::DestroyInstance(mpIntroAudio);
    AudioMixer::DestroyInstance(mpOutroAudio);
    AudioMixer::DestroyInstance(mpClearingAudio);
    DeleteParticles();
}

// The list owns its particles through raw pointers. It must be emptied after the deletes, because
// the destructor calls this again after UnloadLevel.
void FogManager::DeleteParticles()
{
    for (FogParticle* particle : maParticles)
        delete particle;
    maParticles.clear();
}

// Adds to the list without emptying it, so UnloadLevel has to run between two loads.
void FogManager::LoadLevel()
{
    for (int i = 0; i < miNumParticles; ++i) {
        const float w = ConsoleWidth();
        // The random numbers are drawn in separate statements because C++ leaves the evaluation
        // order of function arguments open; drawn inside the call, the same sequence could give
        // different particles.
        const float rA = Draw01();
        const float h = ConsoleHeight();
        const float rB = Draw01(), rC = Draw01(), rD = Draw01(), rE = Draw01(), rF = Draw01(), rG = Draw01(),
                    rH = Draw01();
        // Ranges, for draws between 0 and 1: drift time 0.5 to 2, direction -1 to 1 on each axis,
        // speed 0.1 to 0.5, life 5 to 7 and blow time 0.5 to 1. The index shifts the layer depth
        // so that overlapping sprites have a fixed order.
        maParticles.push_back(new FogParticle(
            Vector2(w * rA, h * rB), 0.5f + 1.5f * rC, Vector2(2.0f * rD - 1.0f, 2.0f * rE - 1.0f),
            0.1f + 0.4f * rF, 5.0f + 2.0f * rG, 0.5f + 0.5f * rH,
            LayerDepths::KF_FOG_LAYER_DEPTH - static_cast<float>(i) * LayerDepths::KF_FOG_DEPTH_OFFSET));
    }
}

void FogManager::UnloadLevel()
{
    DeleteParticles();
}

void FogManager::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_FEATURE_FOG, FeatureDefinition::E_BAD,
                          StringId::HUDMESSAGE_FOG_MAINLINE, StringId::HUDMESSAGE_FOG_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_NEGATIVE);
    // Starts the countdown to the intro sound, which Update runs; a negative value means none is
    // pending.
    mfIntroTimer = KF_INTRO_DELAY;
    mbVoiceOverPlayed = mbOutroPlayed = false;
    WorldEvents::Tell(&IWorldEventsListener::OnFogStart);
}

void FogManager::StopAndDestroyFeatureAudio()
{
    Feature::StopAndDestroyFeatureAudio();
    AudioMixer::DestroyInstance(mpIntroAudio);
    AudioMixer::DestroyInstance(mpOutroAudio);
    AudioMixer::DestroyInstance(mpClearingAudio);
}

void FogManager::Update(StepTime step)
{
    Feature::Update(step);
    AudioMixer::UpdatePlayOnceThenDestroy(mpIntroAudio);
    AudioMixer::UpdatePlayOnceThenDestroy(mpOutroAudio);
    AudioMixer::UpdatePlayOnceThenDestroy(mpClearingAudio);
    // Runs ahead of the active test, so the countdown does not depend on it. The sound starts in
    // the one update that crosses zero: 0.01 left less a step of 0.016 gives -0.006, and later
    // updates skip the block.
    if (mfIntroTimer >= 0.0f) {
        mfIntroTimer -= step.mfSimTimestep;
        if (mfIntroTimer < 0.0f)
            PlayFogSound(mpIntroAudio, AudioDictionary::E_FOG_INTRO);
    }
    if (!getIsActive())
        return;
    // With no definition the duration counts as 0, so the comment below waits until the remaining
    // time is negative.
    const float duration = mpDefinition != nullptr ? mpDefinition->mfDuration : 0.0f;
    if (!mbVoiceOverPlayed && mfTimeRemaining < KF_VOICE_OVER_SHARE * duration) {
        mbVoiceOverPlayed = true;
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(AudioDictionary::Range(
            AudioDictionary::E_VO_FOG_COMMENT_1, AudioDictionary::E_VO_FOG_COMMENT_2)));
    }
    const bool ending = mfTimeRemaining <= KF_OUTRO_TIME;
    if (ending && !mbOutroPlayed) {
        mbOutroPlayed = true;
        PlayFogSound(mpOutroAudio, AudioDictionary::E_FOG_OUTRO);
    }
    const float w = ConsoleWidth();
    const float h = ConsoleHeight();
    for (FogParticle* particle : maParticles) {
        particle->Update(step);
        // Tested before the spent case, so that no particle is restarted during the outro.
        if (ending) {
            if (!particle->IsBlowing())
                particle->BlowAway();
        } else if (particle->IsSpent()) {
            // Same draws and ranges as in LoadLevel, less the two for life and blow time, which a
            // restarted particle keeps.
            const float rA = Draw01();
            const float rB = Draw01(), rC = Draw01(), rD = Draw01(), rE = Draw01(), rF = Draw01();
            particle->Reset(Vector2(w * rA, h * rB), 0.5f + 1.5f * rC,
                            Vector2(2.0f * rD - 1.0f, 2.0f * rE - 1.0f), 0.1f + 0.4f * rF);
        }
    }
    // The first particle is pinned to the middle of the screen, after the loop so that this
    // overrides its drift and any restart. front() on an empty list is undefined, hence the test.
    if (!maParticles.empty())
        maParticles.front()->mPosition = Vector2(w / 2.0f, h / 2.0f);
}

void FogManager::DrawOverObjectsInWorld(Camera& /*camera*/)
{
    if (!getIsActive())
        return;
    for (FogParticle* particle : maParticles)
        particle->Draw();
}

// Blows a hole in the fog around the player's vehicle. The sound plays even without a vehicle, but
// then there is no centre and the particles stay.
void FogManager::OnSmashbreaker()
{
    if (!getIsActive())
        return;
    PlayFogSound(mpClearingAudio, AudioDictionary::E_FOG_CLEARING);
    const Player& player = WorldScreenObjects::mPlayer;
    if (!player.getHasAVehicle())
        return;
    const Vector2 centre =
        WorldScreenCamera::WorldToScreenPosition(player.getCurrentPlayerVehicle()->getPosition(), true);
    // Particles already blowing are left out, since BlowAway would rewind their fade to the start.
    for (FogParticle* particle : maParticles)
        if ((particle->mPosition - centre).Length() < KF_BLOW_AWAY_RADIUS && !particle->IsBlowing())
            particle->BlowAway();
}

} // namespace ZarvoLib
