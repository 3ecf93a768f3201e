/*
 * Calls one ambulance through the traffic manager and follows it until it crashes or escapes.
 * Trigger places the call with mCallInfo, and the other methods read the vehicle's state from that
 * record. The music is a state machine stepped by Update: an intro, a wait, the main piece, and
 * after that a looping siren. The wait ends a fixed delay after the HUD message, or after the
 * spawn when no zoom brought the message up. A crash clears that delay, and an escape replaces the
 * siren with a cheer.
 */
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_AMBULANCE_TYPE = VehicleRows::KS_AMBULANCE;
const char16_t* const KS_AMBULANCE_KIND = u"ambulance";

bool Endless()
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS;
}

// A slot that is null afterwards is taken by UpdateVehicleMusic for a finished piece, so the music
// states move on even when a sound could not be made.
void CreateAndPlay(MixerInstance*& instance, AudioDictionary::EAudio sound)
{
    AudioMixer::CreateInstance(instance, sound);
    if (instance != nullptr)
        instance->Play();
}

} // namespace

AmbulanceManager::AmbulanceManager() : SpecialVehicleFeature(false) { }

AmbulanceManager::~AmbulanceManager()
{
    AudioMixer::DestroyInstance(mEscapeCheerInstance);
    AudioMixer::DestroyInstance(mZudavSoundInstance);
    AudioMixer::DestroyInstance(mSirenInstance);
}

VehicleType* AmbulanceManager::GetAmbulanceType()
{
    return VehicleTypes::FindExactVehicle(KS_AMBULANCE_TYPE);
}

void AmbulanceManager::LoadLevel()
{
    // This class clears the flag here and not in Reset. While it is set, UpdateHUDMessage leaves
    // the message timer alone.
    mbHasZoomed = false;
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_AMBULANCE_TYPE);
}

void AmbulanceManager::UnloadStage()
{
    SpecialVehicleFeature::UnloadStage();
    Reset();
}

void AmbulanceManager::Reset()
{
    SpecialVehicleFeature::Reset();
    mbCrashed = false;
    // A negative delay means no music is due; zero or more is a countdown in progress.
    mfMusicDelay = -1.0f;
    meMusicState = E_MUSIC_START;
}

// Zero still counts as running and -1 is idle. The call record keeps the feature active after the
// timer has gone negative.
bool AmbulanceManager::getIsActive() const
{
    return mfTimeRemaining >= 0.0f || mCallInfo.getIsActive();
}

void AmbulanceManager::Trigger()
{
    // A new call starts from a fresh record; an earlier ambulance's escape fade must not end the
    // new one's sounds.
    RenewCallInfo();
    mbEscaping = false;
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    // A refused call returns before the base Trigger, so the feature's timer and music state are
    // not restarted.
    if (!traffic.CallSpecialVehicle(KS_AMBULANCE_KIND, KS_AMBULANCE_TYPE,
                                    Endless() ? KF_ENDLESS_SPAWN_DELAY : KF_SPAWN_DELAY,
                                    traffic.getCurrentWaveSpeed(), false, KF_DISTANCE_BACK, &mCallInfo))
        return;
    SpecialVehicleFeature::Trigger();
    // The state must be back at E_MUSIC_START before the music update below, or a second call
    // would get no intro.
    mfMusicDelay = -1.0f;
    meMusicState = E_MUSIC_START;
    // The intro starts at once; no time passes in a trigger.
    UpdateVehicleMusic(StepTime());
}

void AmbulanceManager::OnSpawned(bool zoomed)
{
    mbCrashed = false;
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    traffic.DelayTraffic(KF_TRAFFIC_DELAY);
    traffic.RemoveTrafficWithinRadius(traffic.CarPosition(&mCallInfo.mId), KF_CLEAR_RADIUS, &mCallInfo.mId);
    // After a zoom the delay is set by ShowHUDMessage instead, which TriggerZoom calls.
    if (!zoomed)
        mfMusicDelay = KF_MUSIC_DELAY;
}

void AmbulanceManager::UpdateVehicleMusic(StepTime step)
{
    // A finished piece is recognised by its null slot, so the tidying comes before the switch. The
    // switch moves on by at most one state per call.
    AudioMixer::UpdatePlayOnceThenDestroy(mVehicleAudioInstance);
    switch (meMusicState) {
    case E_MUSIC_START:
        if (getIsActive()) {
            CreateAndPlay(mVehicleAudioInstance, AudioDictionary::E_AMBULANCE_INTRO_MUSIC);
            meMusicState = E_MUSIC_INTRO;
        }
        break;
    case E_MUSIC_INTRO:
        // Over, or stopped by a crash.
        if (mVehicleAudioInstance == nullptr)
            meMusicState = E_MUSIC_WAITING;
        break;
    case E_MUSIC_WAITING:
        // The delay is set by the message (or the spawn without one) and cleared by a crash.
        if (mfMusicDelay >= 0.0f) {
            // With 0.01 left, a step of 0.016 gives -0.006: the music starts, and the negative
            // value keeps it from starting again.
            mfMusicDelay -= step.mfSimTimestep;
            if (mfMusicDelay < 0.0f) {
                CreateAndPlay(mVehicleAudioInstance, AudioDictionary::E_AMBULANCE_MUSIC);
                meMusicState = E_MUSIC_MAIN;
            }
        }
        break;
    case E_MUSIC_MAIN:
        if (mVehicleAudioInstance == nullptr)
            meMusicState = E_MUSIC_OVER;
        break;
    case E_MUSIC_OVER:
        break;
    }
}

void AmbulanceManager::Update(StepTime step)
{
    AudioMixer::UpdatePlayOnceThenDestroy(mEscapeCheerInstance);
    AudioMixer::UpdatePlayOnceThenDestroy(mZudavSoundInstance);
    // This branch runs on each update of a crash; mbCrashed limits the event and the sound to
    // once, until OnSpawned or Reset clears it.
    if (mCallInfo.getIsCrashing()) {
        AudioMixer::DestroyInstance(mSirenInstance);
        if (!mbCrashed) {
            WorldEvents::Tell(&IWorldEventsListener::OnAmbulanceCrashed);
            // Cleared before the music update below. A crash during the intro or the wait
            // therefore holds the states at E_MUSIC_WAITING, and the siren, which needs
            // E_MUSIC_OVER, is not made.
            mfMusicDelay = -1.0f;
            CreateAndPlay(mZudavSoundInstance, AudioDictionary::E_AMBULANCE_ZUDAV);
            mbCrashed = true;
        }
    } else if (mCallInfo.getIsActive() && mSirenInstance == nullptr && meMusicState == E_MUSIC_OVER) {
        // Both pieces of music are over: the siren follows the ambulance.
        AudioMixer::CreateInstance(mSirenInstance, AudioDictionary::E_AMBULANCE_SIREN, &mCallInfo.mId,
                                   MixerInstance::E_PROXIMITY_VEHICLES);
        if (mSirenInstance != nullptr) {
            // A looped sound does not end by itself; a crash, an escape,
            // StopAndDestroyFeatureAudio or the destructor has to destroy it.
            mSirenInstance->setIsLooped(true);
            mSirenInstance->Play();
        }
    }
    // Stepped after the siren test, so the siren starts one update after the end of the main music
    // was noticed.
    UpdateVehicleMusic(step);
    SpecialVehicleFeature::Update(step);
}

void AmbulanceManager::UpdateHUDMessage(StepTime step)
{
    if (!mbHasZoomed)
        SpecialVehicleFeature::UpdateHUDMessage(step);
}

void AmbulanceManager::StopAndDestroyFeatureAudio()
{
    SpecialVehicleFeature::StopAndDestroyFeatureAudio();
    AudioMixer::DestroyInstance(mEscapeCheerInstance);
    AudioMixer::DestroyInstance(mZudavSoundInstance);
    AudioMixer::DestroyInstance(mSirenInstance);
}

void AmbulanceManager::Escaped()
{
    mbEscaping = true;
    // The old cheer goes first because the new one is made in the same slot below.
    AudioMixer::DestroyInstance(mEscapeCheerInstance);
    AudioMixer::DestroyInstance(mZudavSoundInstance);
    AudioMixer::DestroyInstance(mSirenInstance);
    WorldEvents::Tell(&IWorldEventsListener::OnAmbulanceEscaped);
    CreateAndPlay(mEscapeCheerInstance, AudioDictionary::E_CHEERING);
}

bool AmbulanceManager::getShouldZoom() const
{
    // The zoom brings the message up, so it is wanted only until the player has seen that message.
    return !HUDRequests::Get().getHasSeenAmbulanceMessage();
}

void AmbulanceManager::TriggerZoom()
{
    SpecialVehicleFeature::TriggerZoom();
    ShowHUDMessage();
}

void AmbulanceManager::ShowHUDMessage()
{
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_AMBULANCE, ImageDictionary::E_IMAGE_VEHICLE_AMBULANCE, FeatureDefinition::E_GOOD,
        1.0f, StringId::HUDMESSAGE_AMBULANCE_TOPLINE, StringId::HUDMESSAGE_AMBULANCE_MAINLINE,
        Endless() ? StringId::HUDMESSAGE_AMBULANCE_BOTTOMLINE_ENDLESS
                  : StringId::HUDMESSAGE_AMBULANCE_BOTTOMLINE,
        AudioDictionary::E_HUD_MESSAGE_POSITIVE, false));
    // The delay starts here whether or not the request was put on screen.
    mfMusicDelay = KF_MUSIC_DELAY;
}

} // namespace ZarvoLib
