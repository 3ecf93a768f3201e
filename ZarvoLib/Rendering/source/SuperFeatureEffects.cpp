/*
 * Runs a timed show of screen overlays, rain, camera shake and lightning. Play copies the
 * timetable for a feature and power and starts the clock; each Update compares the clock before
 * and after its step with the record times and switches effects as those times are passed. The
 * overlays, the shake request and the lightning timer are then advanced from the state that this
 * leaves. FadeOut ends a run softly, while Reset, Abort and UnloadLevel cut it off and return to
 * idle.
 */
#include "ZarvoLibRendering/SuperFeatureEffects.h"

#include "EffectSprite.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/LightningManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using Overlay = SuperFeatureEffectOverlay;

// The overlays in the order they are updated and drawn, each with its timetable record and the
// heavy flag its start sets.
struct OverlaySlot {
    Overlay* mpOverlay;
    int miRecord;
    bool mbHeavy;
};

const OverlaySlot K_OVERLAYS[] = {
    {&SuperFeatureEffects::mVignette, SuperFeatureEffects::E_RECORD_VIGNETTE, false},
    {&SuperFeatureEffects::mLightRaindrops, SuperFeatureEffects::E_RECORD_LIGHT_RAINDROPS, false},
    {&SuperFeatureEffects::mHeavyRaindrops, SuperFeatureEffects::E_RECORD_HEAVY_RAINDROPS, true},
    {&SuperFeatureEffects::mLightCrackedGlass, SuperFeatureEffects::E_RECORD_LIGHT_CRACKED_GLASS, false},
    {&SuperFeatureEffects::mHeavyCrackedGlass, SuperFeatureEffects::E_RECORD_HEAVY_CRACKED_GLASS, true},
};

// The camera's jitter magnitude for shake types 1..3.
constexpr float KA_SHAKE_MAGNITUDES[] = {0.0f, 0.33f, 0.66f, 1.0f};
// Seconds a requested shake lasts unless stopped.
constexpr float KF_SHAKE_DURATION = 30.0f;

void SetImages(Overlay& overlay, ImageDictionary::EImage light, ImageDictionary::EImage heavy)
{
    overlay.mpLightTexture = ImageDictionary::GetTexture(light);
    overlay.mpHeavyTexture = ImageDictionary::GetTexture(heavy);
}

// The overlay's alpha goes into a white tint, so the image keeps its own colours.
void DrawOverlay(const Overlay& overlay)
{
    CGtTexture* texture = overlay.getTexture();
    if (texture == nullptr)
        return;
    Vector2 size = texture->getSize();
    HardwareInterface::AdjustSizeToCounteractBlackBars(size.X, size.Y);
    DrawScreenSprite(texture, Vector2::mZero, Color(1.0f, 1.0f, 1.0f, overlay.mfAlpha), 0.0f, Vector2::mZero,
                     size, 0.0f);
}

} // namespace

void SuperFeatureEffects::Construct()
{
    meRainingState = 0;
    mfRainAmount = 0.0f;
}

void SuperFeatureEffects::Destruct()
{
    meRainingState = 0;
    mfRainAmount = 0.0f;
}

void SuperFeatureEffects::LoadLevel()
{
    // The vignette has one image, held as both.
    SetImages(mVignette, ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_VIGNETTE,
              ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_VIGNETTE);
    for (Overlay* drops : {&mLightRaindrops, &mHeavyRaindrops})
        SetImages(*drops, ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_RAIN_LIGHT,
                  ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_RAIN_HEAVY);
    for (Overlay* glass : {&mLightCrackedGlass, &mHeavyCrackedGlass})
        SetImages(*glass, ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_CRACKS_LIGHT,
                  ImageDictionary::E_IMAGE_SUPERFEATURE_EFFECTS_CRACKS_HEAVY);
    for (const OverlaySlot& slot : K_OVERLAYS)
        slot.mpOverlay->mAnimator.ClearAllTimelines();
    ClearRun();
    SetIdle();
}

// Update still visits the overlays after this, but without images they stand still and stay off.
void SuperFeatureEffects::UnloadLevel()
{
    for (const OverlaySlot& slot : K_OVERLAYS) {
        slot.mpOverlay->mpLightTexture = nullptr;
        slot.mpOverlay->mpHeavyTexture = nullptr;
        slot.mpOverlay->meState = Overlay::E_OFF;
    }
    ClearRun();
    SetIdle();
}

void SuperFeatureEffects::Reset()
{
    for (const OverlaySlot& slot : K_OVERLAYS) {
        slot.mpOverlay->meState = Overlay::E_OFF;
        slot.mpOverlay->mAnimator.ClearAllTimelines();
    }
    ClearRun();
    SetIdle();
}

void SuperFeatureEffects::Abort()
{
    ++miAborts;
    Reset();
}

// While a run is playing, a further call only updates the counter and the last requested values.
// After FadeOut or in idle it starts again from time 0.
void SuperFeatureEffects::Play(int superFeature, int power)
{
    ++miPlays;
    miPlayedSuperFeature = superFeature;
    miPlayedPower = power;
    if (meEffectsState == E_PLAYING)
        return;
    meEffectsState = E_PLAYING;
    mfTimeSinceStarted = 0.0f;
    // Indices outside the tables are not looked up. The run still starts, with mPercentageData as
    // it was.
    if (superFeature >= 0 && superFeature < KI_NUM_FEATURES && power >= 0 && power < KI_NUM_POWERS) {
        const Block& block = GetTimetable(superFeature)[power];
        for (int r = 0; r < KI_NUM_RECORDS; ++r)
            for (int i = 0; i < KI_NUM_FIELDS; ++i)
                mPercentageData[r][i] = block[r][i];
    }
}

// Only overlays that are fully on start to fade here. The clock goes on in E_FADED_OUT, so one
// still fading in can be ended later by its own record.
void SuperFeatureEffects::FadeOut()
{
    ++miFadeOuts;
    if (meEffectsState != E_PLAYING)
        return;
    for (const OverlaySlot& slot : K_OVERLAYS)
        if (slot.mpOverlay->meState == Overlay::E_ON)
            slot.mpOverlay->StartFadeOut(KF_DEFAULT_FADE_OUT);
    ClearRun();
    meEffectsState = E_FADED_OUT;
}

void SuperFeatureEffects::Update()
{
    if (meEffectsState != E_IDLE) {
        const float before = mfTimeSinceStarted;
        mfTimeSinceStarted += FrameClock::GetGameTimestep();
        const float now = mfTimeSinceStarted;
        // True when t lies from before up to but not including now, so one update alone catches
        // each time. A step from 0.48 to 0.52 crosses 0.5 and the next, from 0.52, does not. A
        // start at 0 is caught by the first update with a nonzero timestep.
        const auto crossed = [before, now](float t) { return before <= t && now > t; };

        for (const OverlaySlot& slot : K_OVERLAYS) {
            const float* record = mPercentageData[slot.miRecord];
            Overlay& overlay = *slot.mpOverlay;
            // An overlay starts only from E_OFF and ends only from E_ON, so an end time that
            // passes during its fade-in has no effect.
            if (crossed(record[E_START]) && overlay.meState == Overlay::E_OFF)
                overlay.StartFadeIn(record[E_FADE_IN], record[E_AMOUNT], slot.mbHeavy);
            else if (crossed(record[E_END]) && overlay.meState == Overlay::E_ON)
                overlay.StartFadeOut(record[E_FADE_OUT]);
        }

        // The start is tested before the end, so an empty record, whose times are both 0, leaves
        // the rain off. An amount of 0.1 gives state 1, and an amount of 1 gives state 2.
        const float* rain = mPercentageData[E_RECORD_RAIN];
        if (crossed(rain[E_START])) {
            const float amount = rain[E_AMOUNT];
            meRainingState = amount >= 0.5f ? 2 : amount > 0.0f ? 1 : 0;
            mfRainAmount = amount;
        }
        if (crossed(rain[E_END])) {
            meRainingState = 0;
            mfRainAmount = 0.0f;
        }

        const float* shake = mPercentageData[E_RECORD_CAMERA_SHAKE];
        if (crossed(shake[E_START])) {
            const float amount = shake[E_AMOUNT];
            // The timetables' amounts 0.2, 0.5 and 1 become types 1, 2 and 3.
            meShakeType = amount >= 0.66f ? 3 : amount >= 0.33f ? 2 : amount > 0.0f ? 1 : 0;
        }
        if (crossed(shake[E_END]))
            meShakeType = 0;

        const float* lightning = mPercentageData[E_RECORD_LIGHTNING];
        if (crossed(lightning[E_START])) {
            const float amount = lightning[E_AMOUNT];
            // The type holds until ClearRun sets it back to 0.
            meLightningType = amount >= 0.5f ? 2 : amount > 0.0f ? 1 : 0;
        }
    }

    for (const OverlaySlot& slot : K_OVERLAYS)
        slot.mpOverlay->Update();

    // The camera refuses a shake while a zoom runs or it is not locked, so the request is made
    // again every update until one runs.
    Camera& camera = WorldScreenCamera::mCamera;
    // The type indexes the magnitudes, so type 2 asks for 0.66. The test for a running shake keeps
    // it from being restarted on every update.
    if (meShakeType != 0 && !camera.getIsShaking())
        camera.StartShaking(KF_SHAKE_DURATION, KA_SHAKE_MAGNITUDES[meShakeType]);

    UpdateLightning();
}

// Counts down to the next bolt. ClearRun leaves the timer at -1, so the first call strikes nothing
// and only draws a waiting time; a strike needs the timer to go from above zero to zero or below.
void SuperFeatureEffects::UpdateLightning()
{
    if (meLightningType == 0)
        return;
    System::Random& random = GameRandom::Get();
    if (mfTimeToNextLightning > 0.0f) {
        mfTimeToNextLightning -= FrameClock::GetGameTimestep();
        if (mfTimeToNextLightning <= 0.0f) {
            // NextDouble gives 0 up to but not including 1, so the bolt falls at random within the
            // rectangle set by the minimum and the size.
            const float x = KF_MIN_LIGHTNING_X + KF_LIGHTNING_WIDTH * static_cast<float>(random.NextDouble());
            const float y =
                KF_MIN_LIGHTNING_Y + KF_LIGHTNING_HEIGHT * static_cast<float>(random.NextDouble());
            // Without a manager the bolt is left out, but the random draws and the timer go on as
            // before.
            if (mpLightningManager != nullptr) {
                mpLightningManager->AddLightning(Vector3(x, y, 0.0f));
                mpLightningManager->PlayThunder();
            }
        }
    }
    // Runs both on the first call and right after a strike. Type 1 waits 0.5 to 1.5 s and type 2
    // waits 0.25 to 1 s; r = 0.4 gives 0.9 s and 0.55 s.
    if (mfTimeToNextLightning <= 0.0f) {
        const float r = static_cast<float>(random.NextDouble());
        mfTimeToNextLightning = meLightningType == 1 ? 0.5f + r : 0.25f + 0.75f * r;
    }
}

// Fills the caller's array from the front and returns how many entries are valid. Low-performance
// hardware gets at most one overlay, the heavy cracked glass before the light one.
int SuperFeatureEffects::GetDrawnOverlays(const SuperFeatureEffectOverlay* drawn[5])
{
    int count = 0;
    if (!HostScreen::IsLowPerformanceHardware()) {
        for (const OverlaySlot& slot : K_OVERLAYS)
            if (slot.mpOverlay->meState != Overlay::E_OFF)
                drawn[count++] = slot.mpOverlay;
    } else if (mHeavyCrackedGlass.meState != Overlay::E_OFF) {
        drawn[count++] = &mHeavyCrackedGlass;
    } else if (mLightCrackedGlass.meState != Overlay::E_OFF) {
        drawn[count++] = &mLightCrackedGlass;
    }
    return count;
}

void SuperFeatureEffects::Draw(Camera& /*camera*/)
{
    const Overlay* drawn[5];
    const int count = GetDrawnOverlays(drawn);
    for (int i = 0; i < count; ++i)
        DrawOverlay(*drawn[i]);
}

// Stops the rain, shake and lightning but leaves the overlays alone, because FadeOut calls this
// while they are still fading.
void SuperFeatureEffects::ClearRun()
{
    meRainingState = 0;
    mfRainAmount = 0.0f;
    meShakeType = 0;
    WorldScreenCamera::mCamera.StopShaking();
    // A value that is not positive makes UpdateLightning draw a fresh wait before the first bolt
    // of the next run.
    mfTimeToNextLightning = -1.0f;
    meLightningType = 0;
}

// Update leaves the timetable alone in this state. The -1 marks a clock that is not running, and
// Play sets it to 0.
void SuperFeatureEffects::SetIdle()
{
    meEffectsState = E_IDLE;
    mfTimeSinceStarted = -1.0f;
}

} // namespace ZarvoLib
