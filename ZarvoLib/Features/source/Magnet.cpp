/*
 * Draws a pulsing glow at the player's vehicle and plays a sound with each pulse while the magnet
 * feature runs. LoadLevel builds two timelines of the same length, one for the glow's scale and
 * one for its alpha. Trigger starts the first pulse, Update advances the timelines and starts the
 * next pulse when the scale has run out, and DrawGlow, called from Update, turns the current
 * values into one sprite. A timeline index of -1 marks an unloaded level, and the pulse and
 * drawing code check for it.
 */
#include "ZarvoLibFeatures/Magnet.h"

#include "FeatureMessages.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr float KF_GLOW_START_SCALE = 3.0f;
constexpr float KF_GLOW_ALPHA = 0.25f;

} // namespace

Magnet::~Magnet()
{
    AudioMixer::DestroyInstance(mMagnetAudioInstance);
}

void Magnet::LoadLevel()
{
    mAnimator.CreateTimeline(miPulseScaleTimeline);
    mAnimator.AddKey(miPulseScaleTimeline, 0.0f, KF_GLOW_START_SCALE);
    mAnimator.AddKey(miPulseScaleTimeline, KF_PULSE_TIME, 0.0f);
    // The alpha rises to KF_GLOW_ALPHA in the first fifth of the pulse, holds until three fifths
    // and is back at 0 when the scale reaches 0, so the jump back to the start scale can't be
    // seen.
    mAnimator.CreateTimeline(miPulseAlphaTimeline);
    mAnimator.AddKey(miPulseAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miPulseAlphaTimeline, KF_PULSE_TIME / 5.0f, KF_GLOW_ALPHA);
    mAnimator.AddKey(miPulseAlphaTimeline, KF_PULSE_TIME * 3.0f / 5.0f, KF_GLOW_ALPHA);
    mAnimator.AddKey(miPulseAlphaTimeline, KF_PULSE_TIME, 0.0f);
    mpGlowTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_GLOW);
}

void Magnet::UnloadLevel()
{
    mAnimator.ClearAllTimelines();
    miPulseScaleTimeline = miPulseAlphaTimeline = -1;
    AudioMixer::DestroyInstance(mMagnetAudioInstance);
    mpGlowTexture = nullptr;
}

void Magnet::Reset()
{
    Feature::Reset();
    mfSmashbreakerOffTime = -1.0f;
}

void Magnet::RestartPulse()
{
    if (miPulseScaleTimeline >= 0) {
        mAnimator.Reset(miPulseScaleTimeline);
        mAnimator.Reset(miPulseAlphaTimeline);
        mAnimator.Play(miPulseScaleTimeline);
        mAnimator.Play(miPulseAlphaTimeline);
    }
    AudioMixer::CreateInstance(mMagnetAudioInstance, AudioDictionary::E_MAGNET);
    if (mMagnetAudioInstance != nullptr)
        mMagnetAudioInstance->Play();
}

void Magnet::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_FEATURE_MAGNET, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_MAGNET_MAINLINE, StringId::HUDMESSAGE_MAGNET_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    RestartPulse();
    mfSmashbreakerOffTime = -1.0f;
}

void Magnet::Update(StepTime step)
{
    Feature::Update(step);
    const float dt = step.mfSimTimestep;
    // While this time is positive it counts down and the pulse stands still at its last values.
    if (mfSmashbreakerOffTime > 0.0f) {
        mfSmashbreakerOffTime -= dt;
    } else if (mfTimeRemaining >= 0.0f && miPulseScaleTimeline >= 0) {
        mAnimator.Update(dt);
        // Both timelines end at KF_PULSE_TIME, so the scale's end stands for both.
        if (mAnimator.IsFinished(miPulseScaleTimeline))
            RestartPulse();
    }
    // Once the feature is inactive, a sound still playing is cut off here rather than left to run
    // out.
    if (!getIsActive() && mMagnetAudioInstance != nullptr &&
        mMagnetAudioInstance->getState() == MixerInstance::E_STATE_PLAYING)
        AudioMixer::DestroyInstance(mMagnetAudioInstance);
    if (getIsActive())
        DrawGlow();
}

void Magnet::DrawGlow()
{
    if (mpGlowTexture == nullptr || miPulseScaleTimeline < 0 || !WorldScreenObjects::mPlayer.getHasAVehicle())
        return;
    const float scale = mAnimator.GetFloat(miPulseScaleTimeline) / Ground::getGroundScale();
    const float width = static_cast<float>(mpGlowTexture->getWidth()) * scale;
    const float height = static_cast<float>(mpGlowTexture->getHeight()) * scale;
    const float alpha = mAnimator.GetFloat(miPulseAlphaTimeline);
    // At full glow this is 0.25 * 255 = 63.75, cut to 63.
    const Color colour(255, 255, 255, static_cast<int>(alpha * 255.0f));
    const Vector3 centre = WorldScreenObjects::mPlayer.getCurrentPlayerVehicle()->getPosition() +
                           Vector3::getUnitZ() * LayerDepths::KF_Z_MAGNET;
    WorldScreenCamera::mSpriteManager3d.AddSprite(SpriteManager3d::E_BATCH_MAGNET_GLOW, centre,
                                                  Vector3::getUnitX() * width, Vector3::getUnitY() * height,
                                                  colour);
}

} // namespace ZarvoLib
