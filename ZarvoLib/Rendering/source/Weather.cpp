/*
 * Runs the rain, the snow and the ticker tape. Update takes the frame's conditions, scrolls two
 * rain layers, keeps the fade timers and the storm sound, and passes the particle systems their on
 * or off flag. The draw calls then read that state: the rain is tiled over the screen, while snow
 * and tape are drawn as particle quads. LoadLevel fetches the textures, Reset sets the starting
 * motion, and UnloadLevel drops the textures again.
 */
#include "ZarvoLibRendering/Weather.h"

#include <algorithm>

#include "EffectSprite.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

// The far layer scrolls at this share of the near layer's speed and draws at this share of its
// alpha.
constexpr float KF_FAR_SHARE = 0.7f;

// The starting values of one particle system, which Build copies into it. The load direction holds
// just until Reset gives both systems K_RESET_DIRECTION.
struct ParticleSettings {
    ImageDictionary::EImage meImage;
    Vector3 mLoadDirection;
    float mfSpeed;
    int miMaxCount;
    float mfSizeScale;
    float mfWidth;
    float mfHeight;
    // Stored as given: the first end, then the second.
    float mfSpinFirst;
    float mfSpinSecond;
    bool mbColoured;
};

constexpr ParticleSettings K_SNOW = {ImageDictionary::E_IMAGE_SNOWFLAKE,
                                     Vector3(0.0f, 0.0f, 0.0f),
                                     30.0f,
                                     120,
                                     1.0f,
                                     6.0f,
                                     6.0f,
                                     0.1f,
                                     -0.1f,
                                     false};
constexpr ParticleSettings K_TICKER_TAPE = {ImageDictionary::E_IMAGE_DOLLARBILL01,
                                            Vector3(0.0f, 1.0f, 0.0f),
                                            50.0f,
                                            200,
                                            0.333f,
                                            20.0f,
                                            10.0f,
                                            0.3f,
                                            -0.3f,
                                            true};
// Both systems fall this way from each level's start.
const Vector3 K_RESET_DIRECTION(0.5f, 1.0f, 0.0f);

// Also empties the system, so particles from an earlier level do not carry over.
void Build(Particles& particles, const ParticleSettings& settings)
{
    particles.mpTexture = ImageDictionary::GetTexture(settings.meImage);
    particles.mDirection = settings.mLoadDirection;
    particles.mfSpeed = settings.mfSpeed;
    particles.miMaxCount = settings.miMaxCount;
    particles.mfSizeScale = settings.mfSizeScale;
    particles.mfParticleWidth = settings.mfWidth;
    particles.mfParticleHeight = settings.mfHeight;
    particles.mfSpinMin = settings.mfSpinFirst;
    particles.mfSpinMax = settings.mfSpinSecond;
    particles.mbColoured = settings.mbColoured;
    particles.mRandom = System::Random();
    particles.maParticles.clear();
}

} // namespace

Weather::~Weather()
{
    StopRainAudio();
}

void Weather::LoadLevel()
{
    mpRainTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_RAIN);
    Build(mSnow, K_SNOW);
    Build(mTickerTape, K_TICKER_TAPE);
    // A timer at KF_FADE_TIME means the fade is already over. Starting from 0 would show rain and
    // snow fading out at the start of the level.
    mfTimeSinceRaining = KF_FADE_TIME;
    mfTimeSinceSnowing = KF_FADE_TIME;
    StopRainAudio();
}

void Weather::Reset()
{
    mRainDirection = Vector2(-1.0f, 1.0f);
    mFarRainOffset = Vector2::mZero;
    // The near layer starts a different distance along than the far one, so that the two do not
    // begin lined up.
    mNearRainOffset = Vector2(256.0f, 0.0f);
    mfRainSpeed = 60.0f;
    mfTimeSinceRaining = KF_FADE_TIME;
    mfTimeSinceSnowing = KF_FADE_TIME;
    mConditions = Conditions();
    // The particles share one fall direction: the ticker tape's, set last.
    for (Particles* particles : {&mSnow, &mTickerTape}) {
        particles->mDirection = K_RESET_DIRECTION;
        particles->maParticles.clear();
        Particle::mVelocityDirection = particles->mDirection;
    }
    StopRainAudio();
}

void Weather::UnloadLevel()
{
    // The pointers are dropped without deleting the textures. A null mpRainTexture also makes
    // UpdateRain and Draw2d return early.
    mpRainTexture = nullptr;
    mSnow.mpTexture = nullptr;
    mTickerTape.mpTexture = nullptr;
    mSnow.maParticles.clear();
    mTickerTape.maParticles.clear();
    mfTimeSinceRaining = KF_FADE_TIME;
    mfTimeSinceSnowing = KF_FADE_TIME;
    StopRainAudio();
}

void Weather::Update(Camera& camera, const Conditions& conditions)
{
    // Stored first, because UpdateRain and the later draw calls read mConditions.
    mConditions = conditions;
    UpdateRain();
    mSnow.Update(camera, conditions.mbSnowing);
    mTickerTape.Update(camera, conditions.mbTickerTape);
}

// Brings each axis into the range from -tile to 0, so that tiling from the offset leaves no gap at
// the left or top edge. On a 256 tile, 196 becomes -60 and -300 becomes -44. The caller must have
// checked that mpRainTexture is not null.
void Weather::WrapOffset(Vector2& offset) const
{
    const Vector2 tile = mpRainTexture->getSize();
    // A tile of no size cannot wrap; the offset is left where it is.
    if (tile.X <= 0.0f || tile.Y <= 0.0f)
        return;
    while (offset.X > 0.0f)
        offset.X -= tile.X;
    while (offset.Y > 0.0f)
        offset.Y -= tile.Y;
    while (offset.X < -tile.X)
        offset.X += tile.X;
    while (offset.Y < -tile.Y)
        offset.Y += tile.Y;
}

void Weather::UpdateRain()
{
    // Without a texture the fade timers and the sound stand still too.
    if (mpRainTexture == nullptr)
        return;
    // The scroll is a fixed amount for each update, not scaled by the timestep. After Reset the
    // near layer moves by (-60, 60) and the far one by (-42, 42), which gives the look of depth.
    mNearRainOffset += mRainDirection * mfRainSpeed;
    WrapOffset(mNearRainOffset);
    mFarRainOffset += mRainDirection * (mfRainSpeed * KF_FAR_SHARE);
    WrapOffset(mFarRainOffset);

    const float dt = FrameClock::GetGameTimestep();
    // Each timer is held at 0 while its weather lasts and then counts the time since it stopped,
    // which the alpha getters turn into a fade.
    mfTimeSinceRaining = mConditions.meRainingState != 0 ? 0.0f : mfTimeSinceRaining + dt;
    mfTimeSinceSnowing = mConditions.mbSnowing ? 0.0f : mfTimeSinceSnowing + dt;

    // Only a finale's rain has a sound; the rain feature's own rain is silent here.
    if (SuperFeatureEffects::meRainingState != 0) {
        // The sound is created once, at the start of the rain; after that just its volume follows
        // the finale.
        if (mpRainAudio == nullptr) {
            AudioMixer::CreateInstance(mpRainAudio, AudioDictionary::E_RAIN_STORM);
            mpRainAudio->Play();
        }
        mpRainAudio->setVolume(SuperFeatureEffects::mfRainAmount);
    } else {
        StopRainAudio();
    }
}

// Called whether or not a sound is playing, even on each update without finale rain. UpdateRain
// starts a new sound only when mpRainAudio is null, so it relies on the pointer being null after
// this.
void Weather::StopRainAudio()
{
    AudioMixer::DestroyInstance(mpRainAudio);
}

// Rain is at full strength from its first update and fades linearly once it stops: with a fade
// time of 2, it is at 0.75 half a second later. State 1 rains at half strength.
float Weather::GetRainAlpha() const
{
    float alpha =
        mfTimeSinceRaining < KF_FADE_TIME ? (KF_FADE_TIME - mfTimeSinceRaining) / KF_FADE_TIME : 0.0f;
    if (mConditions.meRainingState == 1)
        alpha *= 0.5f;
    return alpha;
}

// The timer goes on counting after the fade, so the clamp keeps the result from turning negative.
float Weather::getSnowAlpha() const
{
    return std::clamp(1.0f - mfTimeSinceSnowing / KF_FADE_TIME, 0.0f, 1.0f);
}

Microsoft::Xna::Framework::Graphics::Texture2D* Weather::getSnowTexture() const
{
    // mpTexture holds an index into CGtTextureArray, not the device texture itself. The result is
    // null until a level is loaded and again after it is unloaded.
    return mSnow.mpTexture != nullptr ? CGtTextureArray::GetTexture(mSnow.mpTexture->getTextureIndex())
                                      : nullptr;
}

void Weather::Draw2d()
{
    if (mpRainTexture == nullptr || (mConditions.meRainingState == 0 && mfTimeSinceRaining >= KF_FADE_TIME))
        return;
    const float alpha = GetRainAlpha();
    // The far layer goes first so that the near one covers it. Low performance hardware gets the
    // far layer alone, which saves a full screen of blended tiles.
    DrawRainLayer(mFarRainOffset, alpha * KF_FAR_SHARE);
    if (!HostScreen::IsLowPerformanceHardware())
        DrawRainLayer(mNearRainOffset, alpha);
}

void Weather::DrawRainLayer(Vector2 offset, float alpha) const
{
    const Vector2 tile = mpRainTexture->getSize();
    // A tile of no size would keep the loops below from advancing, and they would not end.
    if (tile.X <= 0.0f || tile.Y <= 0.0f)
        return;
    const float width = static_cast<float>(HostScreen::getConsoleWidth());
    const float height = static_cast<float>(HostScreen::getConsoleHeight());
    const Color colour(1.0f, 1.0f, 1.0f, alpha);
    // The wrapped offset is at or before the screen's edge. With 256 wide tiles, an offset of -60
    // and a width of 1280, the columns run from -60 to 1220, six in all.
    for (float y = offset.Y; y < height; y += tile.Y)
        for (float x = offset.X; x < width; x += tile.X)
            DrawScreenSprite(mpRainTexture, Vector2(x, y), colour, 0.0f, Vector2::mZero, tile, 0.0f);
}

void Weather::DrawSnow()
{
    DrawParticleQuads(mSnow.maParticles);
}

void Weather::DrawTickerTape()
{
    DrawParticleQuads(mTickerTape.maParticles);
}

} // namespace ZarvoLib
