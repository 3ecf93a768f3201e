/*
 * Runs a stage's closing finale from its start message to its end message. The stage's finale name
 * chooses one of the six objects built in Construct; PlayStartHUDMessage pauses the simulation and
 * fixes the raw power, and TriggerSuperFeature starts the finale, its effects and its music.
 * Update then watches for the finale's end, fades the music, has the closing message shown and
 * sets mbFinished. The steps are linked by shared flags, which loading, retrying or restarting a
 * stage resets. A query object at the end passes other code's questions on to the feature
 * managers.
 */
#include "ZarvoLibFeatures/SuperFeatureManager.h"

#include <algorithm>
#include <cstdio>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibRendering/ZoomManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using EAudio = AudioDictionary::EAudio;
using AD = AudioDictionary;

// One finale: its type, score record, HUD image, start message line, title and comment lines.
struct FinaleRow {
    // Identifies the finale throughout: it picks the class in MakeFinale, indexes KA_KEYS and keys
    // the start message lines. Each row needs a type of its own, as FindByType and RowOfType stop
    // at the first match.
    ESuperFeature::ESuperFeature meType;
    EBonusScoreType meBonus;
    ImageDictionary::EImage meImage;
    StringId::EStringId meStartLine;
    EAudio miTitle;
    // First and last of the comment lines; MakeFinale passes the two as one Range.
    EAudio miCommentFirst;
    EAudio miCommentLast;
};

// In creation order: tornado, UFO, plane, super meteor, tidal wave, monster.
const FinaleRow KA_FINALES[] = {
    {ESuperFeature::E_TORNADO, E_BONUS_TORNADO, ImageDictionary::E_IMAGE_TOURISTTRAP_TORNADO,
     StringId::HUDMESSAGE_TORNADO_MAINLINE, AD::E_VO_TITLE_TORNADO, AD::E_VO_TORNADO1, AD::E_VO_TORNADO3},
    {ESuperFeature::E_UFO, E_BONUS_UFO, ImageDictionary::E_IMAGE_TOURISTTRAP_UFO,
     StringId::HUDMESSAGE_UFO_MAINLINE, AD::E_VO_TITLE_MARTIAN_MENACE, AD::E_VO_UFO1, AD::E_VO_UFO3},
    {ESuperFeature::E_PLANE, E_BONUS_PLANE, ImageDictionary::E_IMAGE_TOURISTTRAP_PLANE,
     StringId::HUDMESSAGE_PLANE_MAINLINE, AD::E_VO_TITLE_PLANE_CRAZY, AD::E_VO_PLANE1, AD::E_VO_PLANE4},
    {ESuperFeature::E_METEOR, E_BONUS_SUPER_METEOR, ImageDictionary::E_IMAGE_SUPERMETEOR,
     StringId::HUDMESSAGE_SUPERMETEOR_MAINLINE, AD::E_VO_TITLE_ASTEROID, AD::E_VO_SUPER_METEOR1,
     AD::E_VO_SUPER_METEOR4},
    {ESuperFeature::E_TIDAL_WAVE, E_BONUS_TIDAL_WAVE, ImageDictionary::E_IMAGE_TOURISTTRAP_TIDALWAVE,
     StringId::HUDMESSAGE_TIDALWAVE_MAINLINE, AD::E_VO_TITLE_TIDAL_WAVE, AD::E_VO_TIDAL_WAVE1,
     AD::E_VO_TIDAL_WAVE4},
    {ESuperFeature::E_MONSTER, E_BONUS_MONSTER, ImageDictionary::E_IMAGE_TOURISTTRAP_MONSTER,
     StringId::HUDMESSAGE_MONSTER_MAINLINE, AD::E_VO_TITLE_LOBSTER, AD::E_VO_MONSTER1, AD::E_VO_MONSTER4},
};

// Searches by type instead of indexing, so the table's order need not follow the enum's values.
// Null means that the type has no row, and GetSuperFeatureImage then falls back to a fixed image.
const FinaleRow* RowOfType(int type)
{
    for (const FinaleRow& row : KA_FINALES)
        if (row.meType == type)
            return &row;
    return nullptr;
}

// Shared by the start message and the end message.
constexpr int KI_PRIORITY = 3;

std::unique_ptr<SuperFeature> MakeFinale(const FinaleRow& row)
{
    const AudioDictionary::Range title(row.miTitle);
    const AudioDictionary::Range comment(row.miCommentFirst, row.miCommentLast);
    switch (row.meType) {
    case ESuperFeature::E_TORNADO:
        return std::make_unique<Tornado>(row.meType, row.meBonus, title, comment);
    case ESuperFeature::E_UFO:
        return std::make_unique<UFO>(row.meType, row.meBonus, title, comment);
    case ESuperFeature::E_PLANE:
        return std::make_unique<Plane>(row.meType, row.meBonus, title, comment);
    case ESuperFeature::E_METEOR:
        return std::make_unique<SuperMeteor>(row.meType, row.meBonus, title, comment);
    case ESuperFeature::E_TIDAL_WAVE:
        return std::make_unique<TidalWave>(row.meType, row.meBonus, title, comment);
    case ESuperFeature::E_MONSTER:
        return std::make_unique<Monster>(row.meType, row.meBonus, title, comment);
    default:
        // A type with a row but no class of its own still gets a finale object. It reports itself
        // on stderr when triggered and stops playing at its next Update, so the closing sequence
        // can follow as it does for the others.
        return std::make_unique<UnbuiltSuperFeature>(row.meType, row.meBonus, title, comment);
    }
}

} // namespace

// Fills the lookup tables from KA_FINALES but builds no finale, which is Construct's work.
// Clearing first lets a repeated call give the same tables. They must be filled before a stage is
// loaded, or SelectCurrent finds no name in them.
void SuperFeatureManager::Initialise()
{
    mSuperFeatureDefinitions.clear();
    mStartHUDMessageLine.clear();
    for (const FinaleRow& row : KA_FINALES) {
        mSuperFeatureDefinitions[KA_KEYS[row.meType]] = row.meType;
        mStartHUDMessageLine[row.meType] = row.meStartLine;
    }
    mbIsPlayingSuperFeature = false;
}

void SuperFeatureManager::Construct()
{
    mbFinished = mbPlayingStartHUD = mbPlayingEndHUD = mbFadingMusic = mbSuperFeatureWasReached = false;
    mfMusicFade = 0.0f;
    // maStore owns the finales, and maSuperFeature holds plain pointers to them in table order.
    // The pointers are emptied before their owners, so the list does not refer to destroyed
    // objects.
    maSuperFeature.clear();
    maStore.clear();
    for (const FinaleRow& row : KA_FINALES) {
        maStore.push_back(MakeFinale(row));
        maStore.back()->Initialize();
        maSuperFeature.push_back(maStore.back().get());
    }
    // These casts rely on MakeFinale building exactly these classes for these types. Without a row
    // for a type, FindByType gives null and the getters further down return their default values.
    mTornado = static_cast<Tornado*>(FindByType(ESuperFeature::E_TORNADO));
    mUFO = static_cast<UFO*>(FindByType(ESuperFeature::E_UFO));
    mPlane = static_cast<Plane*>(FindByType(ESuperFeature::E_PLANE));
    mMeteor = static_cast<SuperMeteor*>(FindByType(ESuperFeature::E_METEOR));
    mTidalWave = static_cast<TidalWave*>(FindByType(ESuperFeature::E_TIDAL_WAVE));
    mMonster = static_cast<Monster*>(FindByType(ESuperFeature::E_MONSTER));
    // A finale chosen before a repeated Construct was destroyed with the old store, so the pointer
    // to it must not survive. A stage has to be loaded again to choose one.
    mCurrentSuperFeature = nullptr;
    mbIsPlayingSuperFeature = false;
}

void SuperFeatureManager::Destroy()
{
    // This has to come first: it calls into the current finale, which clearing maStore destroys,
    // and then sets mCurrentSuperFeature to null.
    UnloadStage();
    maSuperFeature.clear();
    maStore.clear();
    mTornado = nullptr;
    mUFO = nullptr;
    mPlane = nullptr;
    mMeteor = nullptr;
    mTidalWave = nullptr;
    mMonster = nullptr;
}

SuperFeature* SuperFeatureManager::FindByType(int type)
{
    for (SuperFeature* feature : maSuperFeature)
        if (feature->meType == type)
            return feature;
    return nullptr;
}

void SuperFeatureManager::LoadGlobal()
{
    for (SuperFeature* feature : maSuperFeature)
        feature->LoadGlobal();
}

void SuperFeatureManager::UnloadGlobal()
{
    for (SuperFeature* feature : maSuperFeature)
        feature->UnloadGlobal();
}

void SuperFeatureManager::LoadLevel()
{
    for (SuperFeature* feature : maSuperFeature)
        feature->LoadLevel();
}

void SuperFeatureManager::UnloadLevel()
{
    for (SuperFeature* feature : maSuperFeature)
        feature->UnloadLevel();
}

// Chooses the finale by name and loads its stage part. An empty or unknown name returns early and
// leaves the current choice as it was. After UnloadStage that choice is null, so a stage without a
// usable name reaches EndWithoutFinale when its finale is due.
void SuperFeatureManager::SelectCurrent(const vystl::wstring& name)
{
    if (name.empty())
        return;
    auto found = mSuperFeatureDefinitions.find(name);
    if (found == mSuperFeatureDefinitions.end())
        return;
    mCurrentSuperFeature = FindByType(found->second);
    if (mCurrentSuperFeature != nullptr)
        mCurrentSuperFeature->LoadStage();
}

void SuperFeatureManager::LoadStage()
{
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage != nullptr)
        SelectCurrent(stage->GetStageSuperFeature());
    mbFinished = mbFadingMusic = mbIsPlayingSuperFeature = mbSuperFeatureWasReached = false;
    mbPlayingStartHUD = mbPlayingEndHUD = false;
    mfMusicFade = 0.0f;
    mbEndedWithoutFinale = false;
    // The power of the last finale played (a play left during its finale keeps it) is not this
    // stage's: the finale's start message and power bar set it again.
    mfSuperFeaturePower = 0.0f;
    miSuperFeatureRawPower = 0;
}

void SuperFeatureManager::UnloadStage()
{
    if (mCurrentSuperFeature != nullptr)
        mCurrentSuperFeature->UnloadStage();
    mCurrentSuperFeature = nullptr;
    mbIsPlayingSuperFeature = mbPlayingStartHUD = mbPlayingEndHUD = false;
    SuperFeatureEffects::Abort();
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mMusicInstance);
}

void SuperFeatureManager::OnStageTryAgain()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mMusicInstance);
    // The same finale stays chosen and is told to start over, whereas RestartLevel unloads it and
    // selects by name again.
    if (mCurrentSuperFeature != nullptr)
        mCurrentSuperFeature->OnStageTryAgain();
    mbPlayingStartHUD = mbPlayingEndHUD = mbFinished = mbIsPlayingSuperFeature = mbSuperFeatureWasReached =
        false;
    SuperFeatureEffects::Abort();
    mbEndedWithoutFinale = false;
}

void SuperFeatureManager::RestartLevel()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mMusicInstance);
    if (mCurrentSuperFeature != nullptr) {
        mCurrentSuperFeature->UnloadStage();
        const StageData* stage = PlayedStages::getCurrentStage();
        if (stage != nullptr)
            SelectCurrent(stage->GetFinalThreholdLimitName());
    }
    mbPlayingStartHUD = mbPlayingEndHUD = mbFinished = mbFadingMusic = false;
    mbIsPlayingSuperFeature = mbSuperFeatureWasReached = false;
    mfMusicFade = 0.0f;
    SuperFeatureEffects::Abort();
    mbEndedWithoutFinale = false;
}

// Ends the level when no finale can play. Both PlayStartHUDMessage and TriggerSuperFeature may
// arrive here for the same stage, so mbEndedWithoutFinale lets FinishedLevel be called once.
// LoadStage, OnStageTryAgain and RestartLevel clear the flag for the next attempt.
void SuperFeatureManager::EndWithoutFinale(const char* step)
{
    if (mbEndedWithoutFinale)
        return;
    mbEndedWithoutFinale = true;
    std::fprintf(
        stderr,
        "Stage data error: %s with no super feature (the stage's last threshold names none); the level "
        "ends\n",
        step);
    mbIsPlayingSuperFeature = mbPlayingStartHUD = false;
    PlayEvents::Get().FinishedLevel();
}

void SuperFeatureManager::PlayStartHUDMessage(const vystl::wstring& /*name*/)
{
    if (mCurrentSuperFeature == nullptr) {
        EndWithoutFinale("the finale's start");
        return;
    }
    mbIsPlayingSuperFeature = true;
    // The count is clamped, so the raw power runs from -1, when the maximum or more escaped, up to
    // the maximum less one, when none did. If the maximum were 10 and 3 had escaped, the raw power
    // would be 10 - 1 - 3 = 6, which getPowerPercentage gives as 70.
    const int escaped = std::min(std::max(WorldScreenObjects::getNumEscaped(), 0),
                                 WorldScreenObjects::KI_MAX_ESCAPED_VEHICLES);
    miSuperFeatureRawPower = WorldScreenObjects::KI_MAX_ESCAPED_VEHICLES - 1 - escaped;
    // Starts the finale's clock, so its title and comment lines come due from the start message
    // on, before the finale is triggered.
    mCurrentSuperFeature->mbStarted = true;
    const int type = mCurrentSuperFeature->meType;
    HUDMessageData* request = new HUDMessageData(
        HUDMessageData::E_SUPER_FEATURE_POWER, KI_PRIORITY, GetSuperFeatureImage(type),
        ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING_PINK, 1.0f,
        StringId::HUDMESSAGE_SUPERFEATURE_TOPLINE, mStartHUDMessageLine[type],
        StringId::HUDMESSAGE_SUPERFEATURE_BOTTOMLINE, Vector2(), AD::E_HUD_MESSAGE_NEGATIVE);
    // The id is kept because Update and IsStartHudMessageFinished ask with it whether the message
    // is over.
    mStartHUDMessageID = HUDRequests::Get().RequestHUDMessage(request);
    mbPlayingStartHUD = true;
    // Update ends this pause once the message has finished. It must resume with the same reason as
    // is given here.
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
    HUDRequests::Get().ShowHUDSet(u"super_feature_hud_message");
}

bool SuperFeatureManager::IsStartHudMessageFinished()
{
    return HUDRequests::Get().IsFinished(&mStartHUDMessageID);
}

void SuperFeatureManager::TriggerSuperFeature()
{
    if (mCurrentSuperFeature == nullptr) {
        EndWithoutFinale("the finale's trigger");
        return;
    }
    const bool userMusic = HI::IsSystemBackgroundMusicPlayingFunction();
    // Music the player has running through the system takes the place of the finale's own. The
    // fade in Update still runs as a timer without an instance, so the closing message comes
    // either way.
    if (!userMusic) {
        AudioMixer::CreateInstance(mMusicInstance, mCurrentSuperFeature->GetMusic());
        if (mMusicInstance != nullptr)
            mMusicInstance->Play();
    }
    mbSuperFeatureWasReached = true;
    SuperFeatureEffects::Play(mCurrentSuperFeature->meType, miSuperFeatureRawPower);
    mCurrentSuperFeature->Trigger();
    // E_AUDIO_COUNT is how a finale says that it has no sound of its own.
    if (mCurrentSuperFeature->GetAudio() != AD::E_AUDIO_COUNT) {
        AudioMixer::CreateInstance(mFeatureAudioInstance, mCurrentSuperFeature->GetAudio());
        if (mFeatureAudioInstance != nullptr)
            mFeatureAudioInstance->Play();
    }
    // Undone by UnDuckMusic when the end message is shown.
    MusicManager::DuckMusic();
    Network::TelemetryEvent event;
    event.Construct(Network::TelemetryEvent::E_EVENT_SUPER_FEATURE);
    event.AddIntParameter(u"type", mCurrentSuperFeature->meType);
    event.AddIntParameter(u"powr", getPowerPercentage());
    event.Send();
}

// Moves the finale through its stages. The start and end messages are waited for in one chain, and
// the music fade is handled after it. The finales themselves are updated last, so a finale that
// stops playing during this call is noticed at the next one.
void SuperFeatureManager::Update(StepTime step)
{
    if (mbIsPlayingSuperFeature)
        WorldScreenCamera::mCamera.setLockingState(CameraInstance::E_UNLOCKED);
    if (mbPlayingStartHUD) {
        if (HUDRequests::Get().IsFinished(&mStartHUDMessageID)) {
            mbPlayingStartHUD = false;
            SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
            HUDRequests::Get().ShowHUDSet(u"super_feature");
            // The power is told as a whole percentage, with the fraction cut off: 0.756 is told as
            // 75.
            WorldEvents::Tell(&IWorldEventsListener::OnSuperFeaturePowerBar,
                              static_cast<int>(mfSuperFeaturePower * 100.0f));
        }
    } else if (mbPlayingEndHUD) {
        if (HUDRequests::Get().IsFinished(&mEndHUDMessageID)) {
            mbPlayingEndHUD = mbIsPlayingSuperFeature = false;
            SuperFeatureEffects::FadeOut();
            SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
            mbFinished = true;
        }
    }
    // The volume falls in a straight line, so with half of KF_MUSIC_FADE_TIME left it is 0.5.
    // Stopping at zero keeps the volume from going negative, and reaching zero is what lets
    // UpdateEndHUDMessage go ahead.
    if (mbFadingMusic) {
        mfMusicFade = std::max(mfMusicFade - step.mfGameTimestep, 0.0f);
        if (mMusicInstance != nullptr)
            mMusicInstance->setVolume(mfMusicFade / KF_MUSIC_FADE_TIME);
    } else if (!mbPlayingEndHUD && mCurrentSuperFeature != nullptr) {
        // A finale that has not been triggered is not playing either, so both flags are needed to
        // tell that it has ended. The end message is excluded above because the finale still
        // counts as over while it shows, and the fade would start again.
        const bool over = !mCurrentSuperFeature->getIsPlaying() && mCurrentSuperFeature->getHasTriggered();
        if (over)
            SuperFeatureEffects::FadeOut();
        // The music fade also waits for the score's animation to leave the screen. Until then
        // FadeOut is called again at each update.
        if (over && HUDRequests::Get().getFinishedSuperFeatureScoreAnimationOut()) {
            mfMusicFade = KF_MUSIC_FADE_TIME;
            mbFadingMusic = true;
        }
    }
    if (mbFinished)
        AudioMixer::DestroyInstance(mMusicInstance);
    // Called after the fade step, so the end message is requested in the same update in which the
    // fade reaches zero.
    UpdateEndHUDMessage();
    for (SuperFeature* feature : maSuperFeature)
        feature->Update(step);
}

void SuperFeatureManager::UpdateEndHUDMessage()
{
    // Goes on only when a fade has run out. Setting mbPlayingEndHUD and clearing mbFadingMusic
    // below makes one fade give one message; without that, a new request and a new pause would
    // follow at each update.
    if (!mbFadingMusic || mfMusicFade > 0.0f || mbPlayingEndHUD)
        return;
    mbPlayingEndHUD = true;
    mbFadingMusic = false;
    // Ended in Update when the end message has finished, with the same reason.
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
    const ImageDictionary::EImage image =
        mCurrentSuperFeature != nullptr
            ? GetSuperFeatureImage(mCurrentSuperFeature->meType)
            : static_cast<ImageDictionary::EImage>(ImageDictionary::KI_NUM_IMAGES);
    HUDMessageData* request =
        new HUDMessageData(HUDMessageData::E_ZERU_REZI_COMPLETE, KI_PRIORITY, image,
                           ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING_PINK, 1.0f,
                           StringId::HUDMESSAGE_ENDSTAGE_TOPLINE, StringId::HUDMESSAGE_LEVELCOMPLETE,
                           StringId::EMPTY_STRING, Vector2(), AD::E_SUPER_FEATURE_HUD_MESSAGE);
    mEndHUDMessageID = HUDRequests::Get().RequestHUDMessage(request);
    HUDRequests::Get().ShowHUDSet(u"hud_message");
    if (PlayedStages::getIsLastStage())
        WorldScreenObjects::setIsShoweringTickerTape(true);
    MusicManager::UnDuckMusic();
}

bool SuperFeatureManager::getPlayingCurrentSuperFeature()
{
    return mCurrentSuperFeature != nullptr && mCurrentSuperFeature->getIsPlaying();
}

EBonusScoreType SuperFeatureManager::GetCurrentBonusType()
{
    return mCurrentSuperFeature != nullptr ? mCurrentSuperFeature->getBonusType() : E_BONUS_NONE;
}

bool SuperFeatureManager::ShouldShowFeatureScore()
{
    return mCurrentSuperFeature != nullptr && mCurrentSuperFeature->ShouldShowFeatureScore();
}

// Asks about the finale of this type whether or not it is the stage's current one, so a finale
// marked by SetPlaying counts too.
bool SuperFeatureManager::IsTypePlaying(ESuperFeature::ESuperFeature type)
{
    const SuperFeature* feature = FindByType(type);
    return feature != nullptr && feature->getIsPlaying();
}

bool SuperFeatureManager::getIsPlayingAny()
{
    for (const SuperFeature* feature : maSuperFeature)
        if (feature->getIsPlaying())
            return true;
    return false;
}

// An unknown name gives -1. IsSuperFeaturePlaying tests for it, while GetSuperFeatureBonusType
// lets FindByType find nothing and answers E_BONUS_NONE.
int SuperFeatureManager::GetSuperFeatureType(const vystl::wstring& name)
{
    auto found = mSuperFeatureDefinitions.find(name);
    return found != mSuperFeatureDefinitions.end() ? found->second : -1;
}

EBonusScoreType SuperFeatureManager::GetSuperFeatureBonusType(const vystl::wstring& name)
{
    const SuperFeature* feature = FindByType(GetSuperFeatureType(name));
    return feature != nullptr ? feature->getBonusType() : E_BONUS_NONE;
}

bool SuperFeatureManager::IsSuperFeaturePlaying(const vystl::wstring& name)
{
    const int type = GetSuperFeatureType(name);
    return type >= 0 && IsTypePlaying(static_cast<ESuperFeature::ESuperFeature>(type));
}

ImageDictionary::EImage SuperFeatureManager::GetSuperFeatureImage(int type)
{
    const FinaleRow* row = RowOfType(type);
    return row != nullptr ? row->meImage : ImageDictionary::E_IMAGE_VEHICLE_BULLDOZER;
}

// The play area, with its margin, is tested first, so a point well outside is refused without
// asking a finale. Whether the finale is playing is not tested here; that is left to its own
// HasHitPosition.
bool SuperFeatureManager::HasHitPosition(const Vector3& position, ESuperFeature::ESuperFeature type)
{
    if (!WorldScreenObjects::IsPointInPlayArea(position, KF_HIT_MARGIN, KF_HIT_MARGIN))
        return false;
    for (const SuperFeature* feature : maSuperFeature)
        if (feature->meType == type && feature->HasHitPosition(position))
            return true;
    return false;
}

bool SuperFeatureManager::getIsUFOLanding()
{
    return mUFO != nullptr && mUFO->getIsLanding();
}

// Without a UFO object the answer is a default Vector3, which a caller cannot tell from a real
// position. The tornado getters below answer in the same way.
SuperFeatureManager::Vector3 SuperFeatureManager::getUFOPosition()
{
    return mUFO != nullptr ? mUFO->getGroundPoint() : Vector3();
}

SuperFeatureManager::Vector3 SuperFeatureManager::GetTornadoPosition(float height)
{
    return mTornado != nullptr ? mTornado->GetTornadoPosition(height) : Vector3();
}

SuperFeatureManager::Vector3 SuperFeatureManager::GetTornadoLayerPosition(const ObjectId* object)
{
    return mTornado != nullptr ? mTornado->GetTornadoLayerPosition(object) : Vector3();
}

float SuperFeatureManager::GetTornadoLayerRadius(const ObjectId* object)
{
    return mTornado != nullptr ? mTornado->GetTornadoLayerRadius(object) : 0.0f;
}

SuperFeatureManager::Vector2 SuperFeatureManager::GetTidalWaveForce(const Vector3& position)
{
    return mTidalWave != nullptr ? mTidalWave->GetForce(position) : Vector2();
}

SuperFeatureManager::Vector2 SuperFeatureManager::GetMonsterFootForce(const Vector3& position)
{
    return mMonster != nullptr ? mMonster->GetFootForce(position) : Vector2();
}

void SuperFeatureManager::ClearMonsterFootprints()
{
    if (mMonster != nullptr)
        mMonster->ClearFootprints();
}

bool SuperFeatureManager::getIsGroundWet()
{
    return mTidalWave != nullptr && mTidalWave->getIsGroundWet();
}

// The added 100 makes up for the one taken off in PlayStartHUDMessage, so the result is the share
// of the maximum that did not escape. A raw power of -1 gives 0, and the maximum less one gives
// 100. Integer division drops any fraction.
int SuperFeatureManager::getPowerPercentage()
{
    return (miSuperFeatureRawPower * 100 + 100) / WorldScreenObjects::KI_MAX_ESCAPED_VEHICLES;
}

// With no finale chosen, the camera's present target is returned, so following this answer leaves
// the view where it is.
SuperFeatureManager::Vector3 SuperFeatureManager::GetDesiredCameraLookAtPosition()
{
    return mCurrentSuperFeature != nullptr ? mCurrentSuperFeature->GetDesiredCameraLookAtPosition()
                                           : WorldScreenCamera::mCamera.getLookAtPosition();
}

float SuperFeatureManager::GetDesiredCameraElevation()
{
    return mCurrentSuperFeature != nullptr ? mCurrentSuperFeature->GetDesiredCameraElevation()
                                           : ZoomManager::KF_ZOOMED_OUT_ELEVATION;
}

float SuperFeatureManager::GetDesiredCameraDistance()
{
    return mCurrentSuperFeature != nullptr ? mCurrentSuperFeature->GetDesiredCameraDistance()
                                           : ZoomManager::KF_ZOOMED_OUT_DISTANCE;
}

// The finales are all asked to draw, whether playing or not, here and in the two methods below.
// Each must decide for itself whether it has anything to show.
void SuperFeatureManager::DrawObjectsInWorld(Camera& camera)
{
    for (SuperFeature* feature : maSuperFeature)
        feature->DrawObjectsInWorld(camera);
}

void SuperFeatureManager::Draw(Camera& camera)
{
    for (SuperFeature* feature : maSuperFeature)
        feature->Draw(camera);
}

void SuperFeatureManager::DrawOverObjectsInWorld(Camera& camera)
{
    for (SuperFeature* feature : maSuperFeature)
        feature->DrawOverObjectsInWorld(camera);
}

// Marks one finale as playing without going through Trigger: no music, effects or message start,
// and mbHasTriggered stays as it was. The tables and finales are built on demand, so this also
// works before Construct has run.
void SuperFeatureManager::SetPlaying(ESuperFeature::ESuperFeature type)
{
    if (maSuperFeature.empty()) {
        Initialise();
        Construct();
    }
    // The comparison also switches the other finales off, so at most one is left playing.
    for (SuperFeature* feature : maSuperFeature)
        feature->mbIsPlaying = feature->meType == type;
}

// An unknown or empty name stops all the finales instead of leaving the last one playing. Here
// only the name table is filled on demand; the overload that takes a type builds the finales.
void SuperFeatureManager::SetPlaying(const vystl::wstring& name)
{
    if (mSuperFeatureDefinitions.empty())
        Initialise();
    const int type = GetSuperFeatureType(name);
    if (type >= 0) {
        SetPlaying(static_cast<ESuperFeature::ESuperFeature>(type));
        return;
    }
    for (SuperFeature* feature : maSuperFeature)
        feature->mbIsPlaying = false;
}

// Undoes what SetPlaying leaves behind, along with the shared hit flag and the power. The finales
// stay built and the current choice is kept.
void SuperFeatureManager::ResetStandIn()
{
    for (SuperFeature* feature : maSuperFeature)
        feature->Clear();
    mbSuperFeatureWasReached = mbIsPlayingSuperFeature = false;
    UnbuiltSuperFeature::mbHitsEverywhere = false;
    mfSuperFeaturePower = 0.0f;
}

namespace {

// What the world's objects, the traffic and the props ask of the features: the managers' answers
// of the same names. Given when the program starts, as the managers' statics last the program.
class FeatureManagersQuery final : public IFeatureQuery {
public:
    bool getIsPlayingTornado() const override { return SuperFeatureManager::getIsPlayingTornado(); }
    bool getIsPlayingUFO() const override { return SuperFeatureManager::getIsPlayingUFO(); }
    bool getIsPlayingPlane() const override { return SuperFeatureManager::getIsPlayingPlane(); }
    bool getIsPlayingMeteor() const override { return SuperFeatureManager::getIsPlayingMeteor(); }
    bool getIsPlayingTidalWave() const override { return SuperFeatureManager::getIsPlayingTidalWave(); }
    bool getIsPlayingMonster() const override { return SuperFeatureManager::getIsPlayingMonster(); }
    bool getIsPlayingAnyFinale() const override { return SuperFeatureManager::getIsPlayingAny(); }
    bool HasHitPosition(const Vector3& position, ESuperFeature::ESuperFeature type) const override
    {
        return SuperFeatureManager::HasHitPosition(position, type);
    }
    bool getIsUFOLanding() const override { return SuperFeatureManager::getIsUFOLanding(); }
    Vector3 getUFOPosition() const override { return SuperFeatureManager::getUFOPosition(); }
    Vector3 GetTornadoPosition(float height) const override
    {
        return SuperFeatureManager::GetTornadoPosition(height);
    }
    Vector3 GetTornadoLayerPosition(const ObjectId* object) const override
    {
        return SuperFeatureManager::GetTornadoLayerPosition(object);
    }
    float GetTornadoLayerRadius(const ObjectId* object) const override
    {
        return SuperFeatureManager::GetTornadoLayerRadius(object);
    }
    float GetFeaturePower() const override { return SuperFeatureManager::GetFeaturePower(); }
    Vector2 GetMonsterFootForce(const Vector3& position) const override
    {
        return SuperFeatureManager::GetMonsterFootForce(position);
    }
    Vector2 GetTidalWaveForce(const Vector3& position) const override
    {
        return SuperFeatureManager::GetTidalWaveForce(position);
    }
    // From here on most answers come from FeatureManager and the single features' managers instead
    // of the finales.
    bool getIsQuaking() const override { return FeatureManager::getIsQuaking(); }
    bool getIsManholeActive() const override { return FeatureManager::mManholeManager.getIsActive(); }
    bool getIsMagnetActive() const override { return FeatureManager::mMagnetManager.getIsActive(); }
    bool getInLastHurrah() const override { return LastHurrah::getInLastHurrah(); }
    bool AreScoringFeaturesActive() const override { return FeatureManager::AreScoringFeaturesActive(); }
    const VehicleType* GetAmbulanceType() const override { return AmbulanceManager::GetAmbulanceType(); }
    const VehicleType* GetPizzaVanType() const override { return PizzaVanManager::GetPizzaVanType(); }
    const VehicleType* GetBankVanType() const override { return BankVanManager::GetBankVanType(); }
    bool IsFeatureActive(const vystl::wstring& key) const override
    {
        return FeatureManager::IsFeatureActive(key);
    }
    bool getIsInSuperMultiplier() const override { return FeatureManager::getIsInSuperMultiplier(); }
    bool getIsTrafficSpedUp() const override { return FeatureManager::getIsTrafficSpedUp(); }
    bool getIsTrafficSlowed() const override { return FeatureManager::getIsTrafficSlowed(); }
    bool getIsRaining() const override { return FeatureManager::getIsRaining(); }
    bool getIsMagnetTurnedOn() const override { return FeatureManager::mMagnetManager.getIsMagnetTurnedOn(); }
    const vystl::vector<Manhole*>& getManholes() const override
    {
        return FeatureManager::mManholeManager.getManholes();
    }
    bool getIsFreezingTraffic() const override
    {
        return FeatureManager::mIceCreamVanManager.getIsFreezingTraffic();
    }
    bool InsideFreezingRadius(Vector3 position) const override
    {
        return FeatureManager::mIceCreamVanManager.InsideFreezingRadius(position);
    }
    const VehicleType* GetGasTankerType() const override { return GasTankManager::GetGasTankerType(); }
    const ObjectId* GetMissileID() const override { return MissileTruckManager::GetMissileID(); }
    bool getIsDetonatedSource(const Object* source) const override
    {
        return Detonator::getIsDetonatedSource(source);
    }
    float GetGasTankerExplosionTime(Vector3 from, Vector3 to) const override
    {
        return GasTankManager::GetExplosionTime(from, to);
    }
    float GetDetonatorExplosionTime(Vector3 from, Vector3 to) const override
    {
        return Detonator::GetExplosionTime(from, to);
    }
    float GetMissileExplosionTime(Vector3 from, Vector3 to) const override
    {
        return MissileTruckManager::GetExplosionTime(from, to);
    }
    float GetLastHurrahExplosionTime(Vector3 from, Vector3 to) const override
    {
        return LastHurrah::GetExplosionTime(from, to);
    }
    int GetMeteorCount() const override { return static_cast<int>(MeteorManager::GetMeteors().size()); }
    Object* GetMeteor(int index) const override
    {
        // The index must be from 0 to GetMeteorCount() - 1. It is not checked, and a negative one
        // would turn into a huge unsigned value. The count should be read afresh, since the list
        // can change between calls.
        return MeteorManager::GetMeteors()[static_cast<size_t>(index)];
    }
    int GetTaxiIndex(const ObjectId* id) const override { return TaxiManager::GetTaxiIndex(id); }
    RandomAudio* getTaxiVoRandomAudio() const override
    {
        return FeatureManager::mTaxiManager.getVoRandomAudio();
    }
};

// Must stay above the line that registers it: variables in one file are initialised in the order
// they are defined, so the object exists before its address is handed over.
const FeatureManagersQuery gFeatureManagersQuery;
// The bool exists to run SetHandler during static initialisation; the comma expression discards
// the call's result and yields true.
[[maybe_unused]] const bool kbFeatureQueryGiven = (FeatureQuery::SetHandler(&gFeatureManagersQuery), true);

} // namespace

} // namespace ZarvoLib
