// The base object's answer to contacts inside the physics step, sinking, splashes, landing puffs,
// recent impacts and impact sounds.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

// The name of no contact polygon, made as the program starts: a static first used in play would
// register its destructor then, and the exit list's growth is a heap call.
const vystl::wstring gObjectContactsNoPolygonName;

bool StartsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.starts_with(prefix);
}

// Ages the recent impacts by dt and drops those whose time has run out, keeping the rest in order.
// Out of line: most objects have met nothing lately, and their update, twice a step, then keeps
// only the test for an empty list, without the registers and frame the walk and the resize need.
template <class Impacts>
[[gnu::noinline]] void AgeImpacts(Impacts& impacts, float dt)
{
    size_t kept = 0;
    for (auto& pair : impacts) {
        pair.mfTimeLeft -= dt;
        if (pair.mfTimeLeft >= 0.0f)
            impacts[kept++] = pair;
    }
    impacts.resize(kept);
}

} // namespace

void Object::LoadLevel()
{
    saRandomAudios[Audio::E_IMPACT_SMALL] =
        RandomAudio(AudioDictionary::E_AUDIO_SMALL_IMPACT_FIRST, AudioDictionary::E_AUDIO_SMALL_IMPACT_LAST);
    saRandomAudios[Audio::E_IMPACT_MEDIUM] = RandomAudio(AudioDictionary::E_AUDIO_MEDIUM_IMPACT_FIRST,
                                                         AudioDictionary::E_AUDIO_MEDIUM_IMPACT_LAST);
    saRandomAudios[Audio::E_IMPACT_LARGE] =
        RandomAudio(AudioDictionary::E_AUDIO_LARGE_IMPACT_FIRST, AudioDictionary::E_AUDIO_LARGE_IMPACT_LAST);
    saRandomAudios[Audio::E_IMPACT_HUGE] =
        RandomAudio(AudioDictionary::E_AUDIO_HUGE_IMPACT, AudioDictionary::E_AUDIO_HUGE_IMPACT);
}

bool Object::IsSinkPolygon(const vystl::wstring& name)
{
    return name.find(K_POLYGON_SINK_STRING) != vystl::wstring::npos;
}

bool Object::IsPolygonActive(const vystl::wstring& name)
{
    return FeatureQuery::Get().getIsQuaking() || name != K_QUAKE_POLY_NAME;
}

const vystl::wstring& Object::getContactPolygonName() const
{
    return mpContactPolygon != nullptr ? mpContactPolygon->getName() : gObjectContactsNoPolygonName;
}

// The rules in order; the first that answers ends it. Ground polygons' roles were read from
// their names when the ground made their bodies (CollisionUserData).
bool Object::HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* /*contact*/)
{
    const CollisionUserData* otherData = CollisionUserData::FromBody(other->GetBody());
    const bool otherIsPolygon =
        otherData != nullptr && otherData->miKind == CollisionUserData::E_KIND_GROUND_POLYGON;
    mpContactPolygon = otherIsPolygon ? otherData : nullptr;

    if (mbFreeObjectIndicesInitialised && otherData != nullptr && !otherIsPolygon &&
        otherData->mpObject != nullptr) {
        const CollisionUserData* ownData = CollisionUserData::FromBody(own->GetBody());
        if (ownData != nullptr && ownData->miKind == CollisionUserData::E_KIND_OBJECT &&
            ownData->mpObject != nullptr) {
            Object* otherObject = otherData->mpObject;
            if (mpBody == nullptr || otherObject->mpBody == nullptr)
                return false;
            if (!CanCollide(other->GetBody()) || !otherObject->CanCollide(own->GetBody()))
                return false;
        }
    }

    // While the tornado plays nothing collides.
    if (FeatureQuery::Get().getIsPlayingTornado())
        return false;

    const vystl::wstring& name = getContactPolygonName();
    if (name.empty())
        return !getIsFallingOut() && getIsCollidableWithEnvironment();

    if (mpContactPolygon->mbIsQuakeHole && !FeatureQuery::Get().getIsQuaking())
        return false;

    if (miCollisionLayer == KI_LAYER_SUNK) {
        miGroundKind = mpContactPolygon->mbIsWater ? KI_GROUND_WATER : KI_GROUND_OTHER;
        if (mpContactPolygon->mbIsSinkArea)
            return false;
        // The walls of its own hole or pool hold it; other holes' walls do not.
        if (std::u16string_view(name) == std::u16string_view(mSunkPolygonName))
            return true;
        return !mpContactPolygon->mbIsSunkWall;
    }
    if (miCollisionLayer != KI_LAYER_GROUND)
        return false;

    if (mpContactPolygon->mbIsSunkWall)
        return false;
    miGroundKind = mpContactPolygon->mbIsWater ? KI_GROUND_WATER : KI_GROUND_OTHER;
    if (!mpContactPolygon->mbIsSinkArea)
        return true;

    // A sink area never blocks; an object with all four corners inside it sinks.
    if (getIsPlayerVehicle() && getInAir())
        return false;
    miSinkCornerCount = 0;
    mSinkCentre = Vector2::mZero;
    const StageData* stage = PlayedStages::getCurrentStage();
    const Polygon* polygon = stage != nullptr ? stage->FindPolygon(name) : nullptr;
    if (polygon == nullptr)
        return false;
    mSinkCentre = polygon->GetBoundingBoxCentre() / Ground::KF_GROUND_SCALE;

    const Vector3 position = getPosition();
    const Matrix matrix = getMatrix();
    const Vector3 right = matrix.getRight() * (mfWidth / 2.0f);
    const Vector3 at = matrix.getDown() * (mfLength / 2.0f);
    const Vector3 corners[4] = {position + right + at, position - right + at, position - right - at,
                                position + right - at};
    int inside = 0;
    for (const Vector3& corner : corners) {
        const Vector2 pixels(corner.X * Ground::KF_GROUND_SCALE, corner.Y * Ground::KF_GROUND_SCALE);
        if (polygon->PointInPolygon(&pixels))
            ++inside;
    }
    miSinkCornerCount = inside;
    // The area's walls' name was written as the ground made the area's body.
    if (inside == 4)
        PlayEvents::Get().OnObjectSink(this, mpContactPolygon->mSunkName);
    return false;
}

void Object::Sink(const vystl::wstring& name)
{
    if (StartsWith(name, u"hole_sunk") && !getIsFallingOut()) {
        mfFallingOutTime = 0.0f;
        OnStartFallingOut(name == u"hole_sunk");
        CancelLanding();
    }
    miCollisionLayer = KI_LAYER_SUNK;
    mSunkPolygonName.assign(name.data(), name.size());
    if (StartsWith(name, u"water_sunk")) {
        delete mpSplash;
        mpSplash = new Splash(KF_SPLASH_SIZE);
        OnStartFallingIntoWater();
    }
    if (getIsPlayerVehicle())
        WorldEvents::Tell(&IWorldEventsListener::OnHoleTriggered, name);
}

void Object::Unsink()
{
    miCollisionLayer = KI_LAYER_GROUND;
    mbSploshPlayed = false;
}

void Object::UpdateSplosh()
{
    if (!getIsSunk() || mbSploshPlayed || !StartsWith(mSunkPolygonName, u"water_sunk"))
        return;
    mbSploshPlayed = true;
    AudioMixer::CreateInstance(mpSplashSound, AudioDictionary::E_AUDIO_WATER_SPLASH, &mId,
                               MixerInstance::E_PROXIMITY_NONE);
    mpSplashSound->Play();
}

void Object::PlayLanding()
{
    delete mpLandingSmoke;
    mpLandingSmoke = new Smoke();
    const Vector3 position = getPosition();
    mpLandingSmoke->Construct(Vector2(position.X, position.Y), true, mfLayerDepth + 0.002f);
}

bool Object::CancelLanding()
{
    delete mpLandingSmoke;
    mpLandingSmoke = nullptr;
    return false;
}

float Object::GetImpactInterval(bool /*smashbreaker*/)
{
    return KF_IMPACT_INTERVAL;
}

bool Object::ImpactedRecently(const ObjectId* other, bool smashbreaker)
{
    for (ImpactPair& pair : maRecentImpacts) {
        if (pair.mOther.miSerial == other->miSerial && pair.mbSmashbreaker == smashbreaker) {
            pair.mfTimeLeft = GetImpactInterval(smashbreaker);
            return true;
        }
    }
    maRecentImpacts.push_back({*other, smashbreaker, GetImpactInterval(smashbreaker)});
    return false;
}

void Object::UpdateRecentImpacts(StepTime step)
{
    const float dt = step.mfSimTimestep;
    // The world impact's time first, as the two are apart: the list's walk is then the last call.
    if (mfWorldImpactTime > 0.0f)
        mfWorldImpactTime -= dt;
    // Most objects have met nothing lately: their empty list is left alone.
    if (!maRecentImpacts.empty())
        AgeImpacts(maRecentImpacts, dt);
}

bool Object::ImpactedWithWorldRecently()
{
    const bool recent = mfWorldImpactTime > 0.0f;
    mfWorldImpactTime = GetImpactInterval(false);
    return recent;
}

void Object::PlayRandomImpactSound(Audio::EImpactSize size, float volume,
                                   AudioDictionary::EMixerType mixerType,
                                   MixerInstance::EProximityType proximity)
{
    if (mpImpactSound != nullptr && mpImpactSound->getState() == 0 &&
        mpImpactSound->getTimeSincePlayed() < KF_IMPACT_SOUND_REPEAT_TIME)
        return;
    AudioMixer::CreateInstance(mpImpactSound, saRandomAudios[size].getNext(), &mId, proximity);
    mpImpactSound->setVolume(volume);
    mpImpactSound->mMixerType = mixerType;
    mpImpactSound->Play();
}

void Object::GetCorners(Vector3& a, Vector3& b, Vector3& c, Vector3& d)
{
    float x[4];
    float y[4];
    GetCornersXY(x, y);
    // The heights as the whole vectors' sums give them: the position's height, and the axes'
    // height of 0 scaled by the size.
    const float z = mPosition.Z;
    const float rightZ = 0.0f * mfWidth;
    const float forwardZ = 0.0f * mfLength;
    a = Vector3(x[0], y[0], z + (rightZ + forwardZ) * mHandle.Y);
    b = Vector3(x[1], y[1], z + (forwardZ - rightZ) * mHandle.X);
    c = Vector3(x[2], y[2], z - (rightZ + forwardZ) * mHandle.Y);
    d = Vector3(x[3], y[3], z - (forwardZ - rightZ) * mHandle.X);
}

void Object::GetCornersXY(float (&x)[4], float (&y)[4])
{
    const Vector3 p = getPosition();
    // getRight and getAt from one matrix of the body's transform, scaled by the width and length.
    const Matrix& m = getBodyMatrix();
    const float rightX = m.M11 * mfWidth;
    const float rightY = m.M12 * mfWidth;
    const float forwardX = -m.M21 * mfLength;
    const float forwardY = -m.M22 * mfLength;
    x[0] = p.X + (rightX + forwardX) * mHandle.Y;
    y[0] = p.Y + (rightY + forwardY) * mHandle.Y;
    x[1] = p.X + (forwardX - rightX) * mHandle.X;
    y[1] = p.Y + (forwardY - rightY) * mHandle.X;
    x[2] = p.X - (rightX + forwardX) * mHandle.Y;
    y[2] = p.Y - (rightY + forwardY) * mHandle.Y;
    x[3] = p.X - (forwardX - rightX) * mHandle.X;
    y[3] = p.Y - (forwardY - rightY) * mHandle.X;
}

bool Object::IsMovingFasterThan(float speed) const
{
    if (mpBody == nullptr)
        return false;
    const b2Vec2& v = mpBody->GetLinearVelocity();
    return speed * speed < v.x * v.x + v.y * v.y;
}

} // namespace ZarvoLib
