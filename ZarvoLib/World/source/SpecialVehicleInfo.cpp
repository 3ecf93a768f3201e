#include "ZarvoLibWorld/SpecialVehicleInfo.h"

#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/TrafficManager.h"

namespace ZarvoLib {

SpecialVehicleInfo::SpecialVehicleInfo(const SpecialVehicleInfo& other)
{
    CopyAllButSounds(other);
}

SpecialVehicleInfo& SpecialVehicleInfo::operator=(const SpecialVehicleInfo& other)
{
    if (this == &other)
        return *this;
    StopAndDestroyAudio();
    CopyAllButSounds(other);
    return *this;
}

void SpecialVehicleInfo::CopyAllButSounds(const SpecialVehicleInfo& other)
{
    mKind = other.mKind;
    mTypeName = other.mTypeName;
    mSpline = other.mSpline;
    miSplineIndex = other.miSplineIndex;
    mfStartDistance = other.mfStartDistance;
    miRoad = other.miRoad;
    miLane = other.miLane;
    mArrowId = other.mArrowId;
    mfCallDelay = other.mfCallDelay;
    mfDelay = other.mfDelay;
    mfPreviousDelay = other.mfPreviousDelay;
    mfAudioDelay = other.mfAudioDelay;
    mfTimer = other.mfTimer;
    mfPreviousTimer = other.mfPreviousTimer;
    mId = other.mId;
    mfSpeed = other.mfSpeed;
    mbHasSpawned = other.mbHasSpawned;
    mbPlaysAudio = other.mbPlaysAudio;
    mbZudavCuePlayed = other.mbZudavCuePlayed;
}

void SpecialVehicleInfo::Update(StepTime step)
{
    mfPreviousDelay = mfDelay;
    mfPreviousTimer = mfTimer;
    if (mfDelay >= 0.0f)
        mfDelay -= step.mfSimTimestep;
    mfTimer += step.mfGameTimestep;
    const bool crashing = getIsCrashing();
    if (crashing)
        AudioMixer::DestroyInstance(mpCallAudio);
    if (mbPlaysAudio && crashing && !mbZudavCuePlayed) {
        AudioMixer::CreateInstance(mpZudavAudio, KE_ZUDAV_CUE);
        mpZudavAudio->Play();
        mbZudavCuePlayed = true;
    }
}

void SpecialVehicleInfo::Spawn()
{
    WorldScreenObjects::mTrafficManager.SpawnSpecialVehicle(mTypeName, mKind, &mSpline, miSplineIndex,
                                                            mfStartDistance, mfSpeed, mId, mArrowId);
    mbHasSpawned = true;
}

void SpecialVehicleInfo::UpdateAudioInstance(const Audio::Fade* fade)
{
    if (mpCallAudio == nullptr)
        return;
    mpCallAudio->setVolume(fade->getVolume());
    if (Object::Find(&mId) != nullptr) {
        mpCallAudio->SetObject(&mId);
    } else if (!mpCallAudio->getHasObjectId()) {
        const Microsoft::Xna::Framework::Vector3 point = mSpline.PositionAlongSpline(mfStartDistance);
        mpCallAudio->SetFixedObjectPosition(&point);
    }
    if (fade->IsFinished())
        AudioMixer::DestroyInstance(mpCallAudio);
}

void SpecialVehicleInfo::StopAndDestroyAudio()
{
    AudioMixer::DestroyInstance(mpCallAudio);
    AudioMixer::DestroyInstance(mpZudavAudio);
    mbZudavCuePlayed = false;
}

bool SpecialVehicleInfo::getIsValid() const
{
    return WorldScreenObjects::mTrafficManager.IsValid(&mId);
}

bool SpecialVehicleInfo::getIsCrashing() const
{
    return WorldScreenObjects::mTrafficManager.IsCrashing(&mId);
}

bool SpecialVehicleInfo::getIsPhysical() const
{
    const Object* object = Object::Find(&mId);
    return object != nullptr && object->getIsPhysical();
}

bool SpecialVehicleInfo::getIsActive() const
{
    if (getIsValid() && !getIsCrashing())
        return true;
    return mfDelay > 0.0f;
}

bool SpecialVehicleInfo::getIsCrashedOrEscaped() const
{
    if (!mbHasSpawned)
        return false;
    if (getIsCrashing())
        return true;
    if (getIsValid())
        return false;
    return mfDelay <= 0.0f;
}

} // namespace ZarvoLib
