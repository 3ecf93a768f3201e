/*
 * Calls a single bank van, shows its message, starts its music after a delay and drops money bags
 * when it explodes. Trigger places the call with mCallInfo, which also holds the music, and Update
 * counts mfMusicDelay down. The mode decides who starts that delay: in endless mode Trigger shows
 * the message at once, while elsewhere either the first zoom shows it or OnSpawned sets the delay
 * directly.
 */
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/MoneyBag.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "SingleVehicleCall.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_BANK_VAN_TYPE = VehicleRows::KS_TRUCK_BANK;
const char16_t* const KS_BANK_VAN_KIND = u"bank";

bool BankVanEndless()
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS;
}

} // namespace

BankVanManager::BankVanManager() : SpecialVehicleFeature(true) { }

VehicleType* BankVanManager::GetBankVanType()
{
    return VehicleTypes::FindExactVehicle(KS_BANK_VAN_TYPE);
}

void BankVanManager::LoadLevel()
{
    mbHasZoomed = false;
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_BANK_VAN_TYPE);
}

void BankVanManager::UnloadStage()
{
    SpecialVehicleFeature::UnloadStage();
    Reset();
}

void BankVanManager::Reset()
{
    SpecialVehicleFeature::Reset();
    // Negative means no music is due, which also drops a countdown left from an earlier van.
    mfMusicDelay = -1.0f;
}

bool BankVanManager::getIsActive() const
{
    // A valid record is enough to keep the feature active, even with the timer negative.
    return mfTimeRemaining >= 0.0f || mCallInfo.getIsValid() || mCallInfo.getIsActive();
}

void BankVanManager::Trigger()
{
    RenewCallInfo();
    // When the call is refused nothing below runs, so no message announces a van that is not
    // coming.
    if (!WorldScreenObjects::mTrafficManager.CallSpecialVehicle(
            KS_BANK_VAN_KIND, KS_BANK_VAN_TYPE, KF_SPAWN_DELAY, KF_SPEED_MPH, false, 0.0f, &mCallInfo))
        return;
    // Cleared before the message below, because ShowHUDMessage sets the delay again.
    mfMusicDelay = -1.0f;
    SpecialVehicleFeature::Trigger();
    if (BankVanEndless())
        ShowHUDMessage();
}

void BankVanManager::Update(StepTime step)
{
    if (mfMusicDelay >= 0.0f) {
        mfMusicDelay -= step.mfSimTimestep;
        // With 0.01 left, a step of 0.016 gives -0.006: the music starts once and the outer test
        // then fails.
        if (mfMusicDelay < 0.0f) {
            AudioMixer::CreateInstance(mCallInfo.mpCallAudio, AudioDictionary::E_BANK_VAN_MUSIC);
            if (mCallInfo.mpCallAudio != nullptr)
                mCallInfo.mpCallAudio->Play();
        }
    }
    SpecialVehicleFeature::Update(step);
}

void BankVanManager::OnSpawned(bool zoomed)
{
    WorldEvents::Tell(&IWorldEventsListener::OnSpecialVehicleHealthShown, &mCallInfo.mId);
    // In endless mode the delay is already running since Trigger; setting it here would start the
    // count afresh.
    if (!zoomed && !BankVanEndless())
        mfMusicDelay = KF_MUSIC_DELAY;
}

bool BankVanManager::getShouldZoom() const
{
    // Endless mode is excluded because its message does not wait for a zoom.
    return !BankVanEndless() && !HUDRequests::Get().getHasSeenBankVanMessage();
}

void BankVanManager::TriggerZoom()
{
    SpecialVehicleFeature::TriggerZoom();
    ShowHUDMessage();
}

void BankVanManager::ShowHUDMessage()
{
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_BANK_VAN, ImageDictionary::E_IMAGE_VEHICLE_BANKVAN, FeatureDefinition::E_GOOD, 1.0f,
        StringId::HUDMESSAGE_BANKVAN_TOPLINE, StringId::HUDMESSAGE_BANKVAN_MAINLINE,
        StringId::HUDMESSAGE_BANKVAN_BOTTOMLINE, AudioDictionary::E_HUD_MESSAGE_POSITIVE, false));
    mfMusicDelay = KF_MUSIC_DELAY;
}

void BankVanManager::OnVehicleExploded(VehicleType* /*type*/, const ObjectId* id)
{
    // Only the serials are compared; a fresh record names no vehicle.
    if (id == nullptr || !mCallInfo.mId.IsValid() || id->miSerial != mCallInfo.mId.miSerial)
        return;
    // The bubble is hidden even for a van that is not physical; the bags need a physical one.
    HideHealthBubble(mCallInfo);
    if (!mCallInfo.getIsPhysical())
        return;
    for (int i = 0; i < KI_MONEY_BAGS; ++i)
        MoneyBagManager::mWorldMoneyBags.CreateNewMoneyBag(EMoneyBagType::E_MONEY_BAG_BANK_VAN, id);
}

} // namespace ZarvoLib
