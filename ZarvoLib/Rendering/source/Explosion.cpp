/*
 * Plays an explosion as a fireball of successive texture frames, a sound and six puffs of smoke
 * that follow a little later. LoadLevel fills the texture sets and sound pickers that all
 * explosions share, and has to run before Construct, which reads the frame size and picks a sound
 * from them. Construct can restart a used object. Update advances the fireball and smoke clocks,
 * and Draw works out the current frame from the elapsed time.
 */
#include "ZarvoLibRendering/Explosion.h"
#include <algorithm>
#include <cmath>
#include "EffectSprite.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

TextureSet Explosion::maExplosionSets[KI_NUM_STYLES];
RandomAudio Explosion::saRandomAudios[KI_NUM_AUDIO_SIZES];

namespace {

// One style's texture name prefix with its first and last frame numbers, both inclusive.
struct StyleRow {
    const char16_t* mPrefix;
    int miFirst;
    int miLast;
};

// Indexed by EStyle, so the rows must stay in the order of that enum.
constexpr StyleRow KA_STYLES[Explosion::KI_NUM_STYLES] = {
    {u"Effects/Explosion04/Explosion04_", 0, 31},
    {u"Effects/EXPLOSION_SUPERcrash/SUPERcrash_", 0, 50},
    {u"Effects/Building_Explosion/BUILDING_explosion_", 0, 30},
};

// The sound ids of each size's picker, first and last.
constexpr int KA_AUDIO_RANGES[Explosion::KI_NUM_AUDIO_SIZES][2] = {
    {AudioDictionary::E_EXPLOSION_SMALL_1, AudioDictionary::E_EXPLOSION_SMALL_3},
    {AudioDictionary::E_EXPLOSION_MEDIUM_1, AudioDictionary::E_EXPLOSION_MEDIUM_3},
    {AudioDictionary::E_EXPLOSION_LARGE_1, AudioDictionary::E_EXPLOSION_LARGE_2},
    {AudioDictionary::E_EXPLOSION_GAS_TANKER, AudioDictionary::E_EXPLOSION_GAS_TANKER},
    {AudioDictionary::E_EXPLOSION_PLAYER_1, AudioDictionary::E_EXPLOSION_PLAYER_3}};

// Metres from the centre. Construct also derives each puff's velocity from its offset, so the
// puffs spread outwards.
constexpr Vector2 KA_SMOKE_OFFSETS[6] = {{1.0f, 0.2f}, {-1.0f, -0.6f}, {-0.6f, 0.6f},
                                         {0.2f, 1.0f}, {-0.6f, -1.0f}, {0.6f, -0.6f}};

constexpr int KI_SMOKE_IMAGE = 198;

} // namespace

ExplosionSmoke::~ExplosionSmoke()
{
    Clear();
}

void ExplosionSmoke::Clear()
{
    for (ExplosionSmokeItem* item : maItems)
        delete item;
    maItems.clear();
}

void ExplosionSmoke::Construct(float depth)
{
    mDrift = Vector2(2.0f, -3.0f);
    mpTexture = ImageDictionary::GetTexture(KI_SMOKE_IMAGE);
    mfElapsed = 0.0f;
    // Drops the puffs of an earlier run, so a restart does not add six more to them.
    Clear();
    mfLifetime = 1.5f;
    for (const Vector2& offset : KA_SMOKE_OFFSETS) {
        auto* item = new ExplosionSmokeItem();
        item->mfLifetime = 1.5f;
        item->mfBaseSize = 64.0f;
        item->mfDepth = depth;
        item->mOffset = offset;
        // The shared drift plus an outward push: offset (1, 0.2) gives (3.5, -2.7) metres a
        // second.
        item->mVelocity = mDrift + offset * 1.5f;
        maItems.push_back(item);
    }
}

void ExplosionSmoke::ExplosionSmokeItem::Draw(CGtTexture* texture, Camera& /*camera*/, Vector3* centre) const
{
    // These bounds also keep t below from 0 up to 1.
    if (texture == nullptr || mfAge >= mfLifetime || mfAge < 0.0f)
        return;
    // Halfway through its life a puff has grown from 64 to 96 pixels and its alpha has dropped
    // from 0.9 to about 0.64.
    const float t = mfAge / mfLifetime;
    const float size = mfBaseSize + 64.0f * t;
    const float alpha = std::clamp(0.9f * std::cos(t * 3.14159265f / 2.0f), 0.0f, 1.0f);
    const float world = size / Ground::getGroundScale();
    DrawEffectSprite(texture, Vector3(centre->X + mOffset.X, centre->Y + mOffset.Y, 0.0f),
                     Vector2(world, world), Color(0.25f, 0.25f, 0.25f, alpha), 0.0f, Vector2(0.5f, 0.5f),
                     mfDepth);
}

Explosion::~Explosion()
{
    Destruct();
}

void Explosion::LoadLevel()
{
    for (int style = 0; style < KI_NUM_STYLES; ++style)
        maExplosionSets[style].Initialize(KA_STYLES[style].mPrefix, 2, KA_STYLES[style].miFirst,
                                          KA_STYLES[style].miLast);
    for (int size = 0; size < KI_NUM_AUDIO_SIZES; ++size)
        saRandomAudios[size] = RandomAudio(static_cast<AudioDictionary::EAudio>(KA_AUDIO_RANGES[size][0]),
                                           static_cast<AudioDictionary::EAudio>(KA_AUDIO_RANGES[size][1]));
}

void Explosion::UnloadLevel()
{
    for (TextureSet& set : maExplosionSets)
        set.Destruct();
}

int Explosion::GetFrameCount(EStyle style)
{
    if (style < 0 || style >= KI_NUM_STYLES)
        return 0;
    // Both ends count: 0 to 31 is 32 frames.
    return KA_STYLES[style].miLast - KA_STYLES[style].miFirst + 1;
}

bool Explosion::Construct(float layerDepth, EStyle style, Vector3 position, const AudioParams* audio)
{
    // A start without a sound request, or of a style with no frames, is refused: the explosion
    // stays as it was.
    if (audio == nullptr || style < 0 || style >= KI_NUM_STYLES)
        return false;
    // Comes after the refusal test, so a refused start leaves a sound that is still playing alone.
    AudioMixer::DestroyInstance(mpAudio);
    mPosition = position;
    meStyle = style;
    mfElapsed = 0.0f;
    mfRotation = 0.0f;
    const int frames = GetFrameCount(style);
    // One frame per game step at the start; with the game step at 0 (everything frozen) the
    // fireball plays at 30 frames a second instead of lasting no time at all.
    const float step = FrameClock::GetGameTimestep();
    // 32 frames at a step of 1/60 s last about 0.53 s; with the step at 0 they last about 1.07 s.
    mfDuration = step > 0.0f ? static_cast<float>(frames) * step
                             : static_cast<float>(frames) / KF_FALLBACK_FRAMES_PER_SECOND;
    mfDepth = layerDepth;
    mSmoke.Construct(layerDepth);

    // Cleared first, so a style whose textures are not loaded does not keep the size of the
    // previous explosion.
    mfWidth = 0.0f;
    mfHeight = 0.0f;
    const TextureSet& set = maExplosionSets[style];
    if (set.mpFrames != nullptr && set.miCount > 0 && set.mpFrames[0] != nullptr) {
        // Pixels to metres. The first frame sets the size for the whole run.
        mfWidth = static_cast<float>(set.mpFrames[0]->getWidth()) / Ground::getGroundScale();
        mfHeight = static_cast<float>(set.mpFrames[0]->getHeight()) / Ground::getGroundScale();
    }
    float factor = 1.2f;
    if (style == E_STYLE_GAS_TANKER)
        factor = HostScreen::IsLowPerformanceHardware() ? 2.0f : 2.4f;
    mfWidth *= factor;
    mfHeight *= factor;

    // The size indexes the picker array, so a value outside the range is pulled to the nearest
    // end.
    const int size = std::clamp(static_cast<int>(audio->meSize), 0, KI_NUM_AUDIO_SIZES - 1);
    const AudioDictionary::EAudio id = saRandomAudios[size].getNext();
    AudioMixer::CreateInstance(mpAudio, id, audio->mbHasObject ? &audio->mObject : nullptr,
                               static_cast<MixerInstance::EProximityType>(audio->miProximity));
    if (mpAudio != nullptr)
        mpAudio->Play();
    return true;
}

void Explosion::Update()
{
    const float dt = FrameClock::GetTimestep();
    mfElapsed += dt;
    AudioMixer::UpdatePlayOnceThenDestroy(mpAudio);
    // Smoke runs on its own clock, which stands still until this moment. Once that clock passes
    // the smoke's lifetime the puffs are no longer moved or drawn.
    if (mfElapsed > KF_SMOKE_START) {
        mSmoke.mfElapsed += dt;
        if (mSmoke.mfElapsed <= mSmoke.mfLifetime) {
            for (ExplosionSmoke::ExplosionSmokeItem* item : mSmoke.maItems) {
                item->mfAge += dt;
                item->mOffset += item->mVelocity * dt;
            }
        }
    }
}

int Explosion::GetFrame() const
{
    // -1 means there is no fireball to show. The duration test also guards the division below.
    if (meStyle < 0 || meStyle >= KI_NUM_STYLES || mfElapsed >= mfDuration || mfDuration <= 0.0f)
        return -1;
    const int frames = GetFrameCount(meStyle);
    // Elapsed time maps evenly onto the frames: 0.8 s into 1.6 s of 32 frames is frame 16.
    const int frame = static_cast<int>(mfElapsed * static_cast<float>(frames) / mfDuration);
    // Guards against rounding up to one past the last frame just before the end.
    return std::min(frame, frames - 1);
}

void Explosion::Draw(Camera& camera, Vector3 position)
{
    // The smoke follows the caller's position for the first 66% of the fireball's duration and
    // then stays put. The fireball itself is drawn at the position given to Construct.
    if (mfDuration > 0.0f && mfElapsed / mfDuration < 0.66f)
        mSmoke.mPosition = position;
    if (mfElapsed > KF_SMOKE_START && mSmoke.mfElapsed <= mSmoke.mfLifetime) {
        for (ExplosionSmoke::ExplosionSmokeItem* item : mSmoke.maItems)
            item->Draw(mSmoke.mpTexture, camera, &mSmoke.mPosition);
    }
    // Looked up after the smoke is drawn, because smoke can outlast the fireball and must not be
    // cut off by this return.
    const int frame = GetFrame();
    if (frame < 0)
        return;
    const TextureSet& set = maExplosionSets[meStyle];
    // The frame number comes from the style table, so it is checked against what the set really
    // holds.
    if (set.mpFrames == nullptr || frame >= set.miCount)
        return;
    DrawEffectSprite(set.mpFrames[frame], mPosition, Vector2(mfWidth, mfHeight), Color::getWhite(),
                     mfRotation, Vector2(0.5f, 0.5f), mfDepth);
}

// Only the sound is released here; the puffs go with the destructor of mSmoke.
void Explosion::Destruct()
{
    AudioMixer::DestroyInstance(mpAudio);
}

} // namespace ZarvoLib
