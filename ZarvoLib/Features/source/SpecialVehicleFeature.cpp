#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/IHUDRequests.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

// A new zoom may start only over a camera zoom of a lower priority than this type.
constexpr int KI_LEAST_ZOOM_TYPE_TO_REPLACE = 6;

// The escaping vans' feature keys, made as the program starts (a key made from a literal at each
// escape would be a text on the heap in play).
const vystl::wstring gEscapePizzaVanKey = u"pizza_van";
const vystl::wstring gEscapeBankVanKey = u"bank_van";

// The feature filed under the key hears that a vehicle of its type got away.
void TellSpecialVehicleFeatureEscaped(const vystl::wstring& key)
{
    if (auto* feature = dynamic_cast<SpecialVehicleFeature*>(FeatureManager::GetFeature(key)))
        feature->Escaped();
}

// The called vans' escapes, which the traffic tells as it removes them, reach their features.
class SpecialVehicleEscapes final : public IWorldEventsListener {
public:
    void OnPizzaVanEscaped() override { TellSpecialVehicleFeatureEscaped(gEscapePizzaVanKey); }
    void OnBankVanEscaped() override { TellSpecialVehicleFeatureEscaped(gEscapeBankVanKey); }
};

SpecialVehicleEscapes gSpecialVehicleEscapes;
[[maybe_unused]] const bool kbSpecialVehicleEscapesAdded =
    (WorldEvents::AddListener(&gSpecialVehicleEscapes), true);

} // namespace

SpecialVehicleFeature::SpecialVehicleFeature(bool playsCallAudio) : mbPlaysCallAudio(playsCallAudio)
{
    mCallInfo.Initialize(playsCallAudio);
}

SpecialVehicleFeature::~SpecialVehicleFeature()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    mCallInfo.StopAndDestroyAudio();
    AudioMixer::DestroyInstance(mVehicleAudioInstance);
}

bool SpecialVehicleFeature::getCanZoom() const
{
    return static_cast<int>(WorldScreenCamera::mCamera.getGetCurrentZoomType()) >
           KI_LEAST_ZOOM_TYPE_TO_REPLACE;
}

bool SpecialVehicleFeature::getShouldZoom() const
{
    return GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ENDLESS;
}

void SpecialVehicleFeature::TriggerZoom()
{
    WorldScreenCamera::mCamera.StartBaseSpecialVehicleZoom(&mCallInfo.mId, KF_ZOOM_IN_TIME, KF_ZOOM_HOLD_TIME,
                                                           KF_ZOOM_RETURN_TIME);
    SimSpeedManager::PauseSimulation(GetSimSpeedReason());
}

void SpecialVehicleFeature::RenewCallInfo()
{
    mCallInfo = SpecialVehicleInfo();
    mCallInfo.Initialize(mbPlaysCallAudio);
}

void SpecialVehicleFeature::CallThenTrigger(const char16_t* kind, const char16_t* typeName, float delay,
                                            float speed)
{
    RenewCallInfo();
    WorldScreenObjects::mTrafficManager.CallSpecialVehicle(kind, typeName, delay, speed, false, 0.0f,
                                                           &mCallInfo);
    SpecialVehicleFeature::Trigger();
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS)
        ShowHUDMessage();
}

void SpecialVehicleFeature::UnloadStage()
{
    RenewCallInfo();
}

void SpecialVehicleFeature::OnStageTryAgain()
{
    UnloadStage();
    LoadStage();
    mbHasZoomed = false;
}

void SpecialVehicleFeature::RestartLevel()
{
    UnloadStage();
    LoadStage();
    mbHasZoomed = false;
}

void SpecialVehicleFeature::Reset()
{
    // A message the feature showed holds the simulation until it times out; reset, it never
    // would, so its pause ends here with the zoom's.
    const bool messageShowing = mfTimeSinceHUDMessage >= 0.0f && mfHUDMessageTimeRemaining > 0.0f;
    Feature::Reset();
    if (messageShowing)
        SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
    mCallInfo.mfDelay = -1.0f;
    // Reset as the stage loads: a call in play writes into the room made here.
    WorldScreenObjects::mTrafficManager.ReserveCallRoom(mCallInfo);
    mbZoomPending = false;
    mfZoomTime = 0.0f;
    SimSpeedManager::ResumeSimulation(GetSimSpeedReason());
    StopAndDestroyFeatureAudio();
}

void SpecialVehicleFeature::Trigger()
{
    Feature::Trigger();
    mVehicleAudioFade.SetToFull();
}

void SpecialVehicleFeature::StopAndDestroyFeatureAudio()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    mCallInfo.StopAndDestroyAudio();
    AudioMixer::DestroyInstance(mVehicleAudioInstance);
}

void SpecialVehicleFeature::Update(StepTime step)
{
    Feature::Update(step);
    UpdateSpawn(step);
    UpdateZooming(step);
    AudioMixer::UpdatePlayOnceThenDestroy(mCallInfo.mpCallAudio);
    if (mVehicleAudioInstance != nullptr && mCallInfo.getIsCrashing())
        AudioMixer::DestroyInstance(mVehicleAudioInstance);
    mVehicleAudioFade.Update(!mbEscaping);
    mCallInfo.UpdateAudioInstance(&mVehicleAudioFade);
    if (mbEscaping && mVehicleAudioFade.IsFinished()) {
        StopAndDestroyFeatureAudio();
        mbEscaping = false;
    }
}

void SpecialVehicleFeature::UpdateSpawn(StepTime step)
{
    mCallInfo.Update(step);
    if (!mCallInfo.getIsReadyToSpawn())
        return;
    mCallInfo.Spawn();
    WorldScreenCamera::mCamera.StartSpecialVehicleZoom(&mCallInfo.mId);
    const bool zoom = getCanZoom() && getShouldZoom() && !mbHasZoomed;
    if (zoom)
        mbZoomPending = true;
    OnSpawned(zoom);
}

void SpecialVehicleFeature::UpdateZooming(StepTime step)
{
    if (!mbZoomPending)
        return;
    if (mfZoomTime > KF_ZOOM_END) {
        SimSpeedManager::ResumeSimulation(GetSimSpeedReason());
        mbZoomPending = false;
        mfZoomTime = 0.0f;
        HUDRequests::Get().ShowHUDSet(IHUDRequests::K_CURRENT_MODE);
    } else if (mfZoomTime > KF_ZOOM_START && !mbHasZoomed) {
        mbHasZoomed = true;
        // The vehicle went before its zoom: the zoom is abandoned and no pause starts.
        if (!mCallInfo.getIsActive()) {
            mbZoomPending = mbHasZoomed = false;
            mfZoomTime = 0.0f;
            return;
        }
        TriggerZoom();
    }
    mfZoomTime += mbHasZoomed ? step.mfGameTimestep : step.mfSimTimestep;
}

} // namespace ZarvoLib
