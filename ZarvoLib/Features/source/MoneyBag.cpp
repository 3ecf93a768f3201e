/*
 * Runs a money bag from its drop to its collection or expiry, almost wholly from timelines in
 * mBagAnimator. Construct claims a placement and calls SetupAnimations, which the limousine and
 * feature bags replace with their own way of arriving. Update then advances the timelines, picks
 * the model and ramps its scale, and Draw turns the timeline values into position, scale and
 * alpha. CanCollide lets nothing touch the bag until it has landed; Smash then collects it and
 * starts the closing animation. getIsFinished tells the owner when to call Unload, which frees the
 * placement again.
 */
#include "ZarvoLibFeatures/MoneyBag.h"

#include <box2d/box2d.h>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/IPlayEvents.h"

namespace ZarvoLib {

namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
using Vector3 = Microsoft::Xna::Framework::Vector3;

// Key names of the timelines.
constexpr const char* KS_DROPPED = "dropped";
// The number is the index of the model concerned: scale_out0 starts the shrinking of model 0, and
// scale_in1 starts the growth of model 1.
constexpr const char* KS_SCALE_OUT_0 = "scale_out0";
constexpr const char* KS_SCALE_OUT_1 = "scale_out1";
constexpr const char* KS_SCALE_IN_1 = "scale_in1";
constexpr const char* KS_SCALE_IN_2 = "scale_in2";

// The hop: it lands at 0.5 s, rising 6 m up the screen at its middle.
constexpr float KF_HOP_TIME = 0.5f;
constexpr float KF_HOP_RISE = 6.0f;
// The landing bounce ends, and the bag can be collected, at 0.9 s.
constexpr float KF_COLLECTABLE_TIME = 0.9f;
// A feature bag falls from this far up the screen.
constexpr float KF_FEATURE_DROP_HEIGHT = 100.0f;
// The collection's debris burst.
constexpr int KI_DEBRIS_SYSTEM = 1;
constexpr float KF_DEBRIS_SPREAD_START = 2.0f;
constexpr float KF_DEBRIS_SPREAD_GROWTH = 10.0f;
constexpr int KI_DEBRIS_COLOUR = 0;
constexpr int KI_DEBRIS_TYPE = 3;

// The hop from a to b: five keys a quarter of the way apart, lifted 3, 6 and 3 m up the screen.
void AddHop(Animator& animator, int timeline, Vector2 from, Vector2 along)
{
    // along is the whole displacement, not a unit direction. With from (0, 0) and along (8, 0) the
    // keys are (0, 0), (2, -3), (4, -6), (6, -3) and (8, 0) at 0, 0.125, 0.25, 0.375 and 0.5 s. A
    // zero along gives a hop on the spot.
    const float quarter = KF_HOP_TIME / 4.0f;
    animator.AddKey(timeline, 0.0f, from);
    animator.AddKey(timeline, quarter, from + along * 0.25f + Vector2(0.0f, -KF_HOP_RISE / 2.0f));
    animator.AddKey(timeline, 2.0f * quarter, from + along * 0.5f + Vector2(0.0f, -KF_HOP_RISE));
    animator.AddKey(timeline, 3.0f * quarter, from + along * 0.75f + Vector2(0.0f, -KF_HOP_RISE / 2.0f));
    animator.AddKey(timeline, KF_HOP_TIME, from + along, KS_DROPPED);
}

} // namespace

MoneyBag::~MoneyBag()
{
    AudioMixer::DestroyInstance(mpSound);
}

Vector2 MoneyBag::Home() const
{
    return {mPlacementPosition.X, mPlacementPosition.Y};
}

bool MoneyBag::Construct(PropType* type, Vector3 start, MoneyBagPosition* position)
{
    // On failure nothing below has run: the placement is not marked as occupied and mpPosition
    // does not point to it, so the caller still has both to itself.
    if (!Prop::Construct(type, position->mPosition, 0.0f, true, E_TYPE_MONEY_BAG))
        return false;
    AudioMixer::DestroyInstance(mpSound);
    miPositionTimeline = miLandTimeline = miLifeTimeline = miModelTimeline = miCollectScaleTimeline =
        miCollectAlphaTimeline = -1;
    position->mbOccupied = true;
    mpPosition = position;
    mbCollected = false;
    miModelIndex = 0;
    mStartPosition = start;
    mBagPosition = mPlacementPosition;
    mfScaleInAmount = 0.0f;
    mfScaleOutAmount = -1.0f;
    maModels[0] = ModelDictionary::GetModel(ModelDictionary::E_MODEL_MONEYBAG_LARGE);
    maModels[1] = ModelDictionary::GetModel(ModelDictionary::E_MODEL_MONEYBAG_MEDIUM);
    maModels[2] = ModelDictionary::GetModel(ModelDictionary::E_MODEL_MONEYBAG_SMALL);
    // Has to follow the start position and the placement, because the hop's keys are worked out
    // from them.
    SetupAnimations();
    SetModel(maModels[miModelIndex]);
    return true;
}

void MoneyBag::SetupBaseAnimations()
{
    Animator& a = mBagAnimator;
    const Vector2 start(mStartPosition.X, mStartPosition.Y);
    const Vector2 home = Home();
    // The flat direction to the placement, as long as the whole way (height included).
    Vector2 along = home - start;
    const float flat = along.Length();
    // For example, 3 m on the flat and 4 m of height give 5, and along is stretched from length 3
    // to length 5.
    const float whole = (Vector3(home.X, home.Y, mPlacementPosition.Z) - mStartPosition).Length();
    // A start straight above or on the placement has no flat direction; the zero vector avoids a
    // division by zero.
    along = flat > 0.0f ? along * (whole / flat) : Vector2();

    a.CreateTimeline(miPositionTimeline);
    AddHop(a, miPositionTimeline, start, along);
    a.Play(miPositionTimeline);

    a.CreateTimeline(miLandTimeline);
    // This timeline has its own "dropped" key, at 0.9 s, and that is the one getIsLanded asks for.
    // The key of the same name on the position timeline comes at 0.5 s and starts the landing
    // sound.
    a.AddKey(miLandTimeline, KF_HOP_TIME, 1.0f);
    a.AddKey(miLandTimeline, 0.7f, 0.5f);
    a.AddKey(miLandTimeline, KF_COLLECTABLE_TIME, 1.0f, KS_DROPPED);
    a.Play(miLandTimeline);

    a.CreateTimeline(miLifeTimeline);
    // Both values are zero because just the length matters: getIsFinished waits for this timeline
    // to end.
    a.AddKey(miLifeTimeline, 0.0f, 0.0f);
    a.AddKey(miLifeTimeline, KF_LIFE_TIME, 0.0f);
    a.Play(miLifeTimeline);

    // The size steps: each change is preceded by 0.2 s of shrinking to nothing.
    a.CreateTimeline(miModelTimeline);
    // Steps hold a value until the next key, so the index read in Update is a whole 0, 1 or 2. At
    // 12 s, for instance, it is 1, the medium bag.
    a.SetType(miModelTimeline, Timeline::E_STEP);
    a.AddKey(miModelTimeline, KF_HOP_TIME, 0.0f);
    a.AddKey(miModelTimeline, 10.3f, 0.0f, KS_SCALE_OUT_0);
    a.AddKey(miModelTimeline, 10.5f, 1.0f, KS_SCALE_IN_1);
    a.AddKey(miModelTimeline, 15.3f, 1.0f, KS_SCALE_OUT_1);
    a.AddKey(miModelTimeline, 15.5f, 2.0f, KS_SCALE_IN_2);
    a.Play(miModelTimeline);

    // The two collection timelines are only prepared here; AnimateOut plays them.
    a.CreateTimeline(miCollectScaleTimeline);
    a.AddKey(miCollectScaleTimeline, 0.0f, 1.0f);
    a.AddKey(miCollectScaleTimeline, KF_COLLECT_TIME, 2.5f);
    a.CreateTimeline(miCollectAlphaTimeline);
    a.AddKey(miCollectAlphaTimeline, 0.0f, 1.0f);
    a.AddKey(miCollectAlphaTimeline, KF_COLLECT_TIME, 0.0f);
}

void MoneyBag::SetupAnimations()
{
    SetupBaseAnimations();
}

void MoneyBag::AnimateOut()
{
    // With the life timeline stopped, the bag cannot expire half way through its collection; the
    // end of the scale timeline decides instead.
    mBagAnimator.Stop(miLandTimeline);
    mBagAnimator.Stop(miLifeTimeline);
    mBagAnimator.Play(miCollectScaleTimeline);
    mBagAnimator.Play(miCollectAlphaTimeline);
}

bool MoneyBag::Unload()
{
    if (mpPosition != nullptr)
        mpPosition->mbOccupied = false;
    mfScaleOutAmount = -1.0f;
    mfScaleInAmount = 0.0f;
    return Object::Unload();
}

void MoneyBag::Update(StepTime step)
{
    AudioMixer::UpdatePlayOnceThenDestroy(mpSound);
    mBagAnimator.Update(step.mfSimTimestep);
    miModelIndex = std::clamp(static_cast<int>(mBagAnimator.GetFloat(miModelTimeline)), 0, KI_NUM_MODELS - 1);
    // The ramps run on game time, while the timelines above run on simulation time.
    const float ramp = step.mfGameTimestep / KF_SCALE_TIME;
    if (mBagAnimator.HasJustReachedKey(miModelTimeline, KS_SCALE_OUT_0) ||
        mBagAnimator.HasJustReachedKey(miModelTimeline, KS_SCALE_OUT_1)) {
        // A value of -1 switches a ramp off, so growing and shrinking never apply together.
        mfScaleOutAmount = 1.0f;
        mfScaleInAmount = -1.0f;
    } else if (mBagAnimator.HasJustReachedKey(miModelTimeline, KS_SCALE_IN_1) ||
               mBagAnimator.HasJustReachedKey(miModelTimeline, KS_SCALE_IN_2)) {
        mfScaleOutAmount = -1.0f;
        mfScaleInAmount = 0.0f;
    } else {
        if (mfScaleInAmount >= 0.0f && mfScaleInAmount < 1.0f)
            mfScaleInAmount = std::min(mfScaleInAmount + ramp, 1.0f);
        // The amount stops at 0 and stays there, which GetDrawScale still returns as a scale. The
        // bag therefore remains invisible until the scale_in key brings the next model, instead of
        // jumping back to full size.
        if (mfScaleOutAmount > 0.0f)
            mfScaleOutAmount = std::max(mfScaleOutAmount - ramp, 0.0f);
    }
    if (mBagAnimator.HasJustReachedKey(miPositionTimeline, KS_DROPPED)) {
        AudioMixer::CreateInstance(mpSound, AudioDictionary::E_CASH_MONEY_BAG);
        if (mpSound != nullptr)
            mpSound->Play();
    }
    SetModel(maModels[miModelIndex]);
    Prop::Update(step);
}

float MoneyBag::GetDrawScale()
{
    if (mbCollected)
        return mBagAnimator.GetFloat(miCollectScaleTimeline);
    if (mfScaleInAmount >= 0.0f && mfScaleInAmount < 1.0f)
        return mfScaleInAmount;
    if (mfScaleOutAmount >= 0.0f)
        return mfScaleOutAmount;
    return 1.0f;
}

void MoneyBag::Draw(Camera& camera)
{
    setPosition(mBagPosition);
    const Vector2 hop = mBagAnimator.GetVector2(miPositionTimeline);
    // X and Y follow the timeline; Z keeps the height of the placement.
    mBagPosition.X = hop.X;
    mBagPosition.Y = hop.Y;
    mfModelScale = GetDrawScale();
    if (mbCollected)
        SetAlphaMultiplier(mBagAnimator.GetFloat(miCollectAlphaTimeline));
    Prop::Draw(camera);
}

bool MoneyBag::getIsLanded() const
{
    return mBagAnimator.HasReachedKey(miLandTimeline, KS_DROPPED);
}

bool MoneyBag::CanCollide(b2Body* other)
{
    if (!getIsLanded())
        return false;
    const CollisionUserData* data = CollisionUserData::FromBody(other);
    if (data == nullptr || data->miKind != CollisionUserData::E_KIND_OBJECT || data->mpObject == nullptr ||
        (data->mpObject->getType() & E_TYPE_VEHICLE) == 0)
        return false;
    auto* vehicle = dynamic_cast<Vehicle*>(data->mpObject);
    if (vehicle == nullptr)
        return false;
    // The player's vehicle may take a landed bag at any time. Another vehicle has to be crashing,
    // last hit by the player's smashbreaker, and moved by more than the least distance.
    if (vehicle->getIsPlayer())
        return true;
    return vehicle->getIsCrashing() && vehicle->getPreviousImpactByPlayerSmashbreaker() &&
           vehicle->getDistanceMoved() > KF_LEAST_DISTANCE_MOVED;
}

Model3D* MoneyBag::GetPropModel(PropType::EPropImage /*image*/)
{
    return maModels[miModelIndex];
}

void MoneyBag::Smash(bool bySmashbreaker)
{
    if (mbCollected || bySmashbreaker)
        return;
    // Set before the listeners are told, so a further Smash from one of them returns at the check
    // above.
    mbCollected = true;
    AnimateOut();
    WorldEvents::Tell(&IWorldEventsListener::OnMoneyBagCollected);
    AudioMixer::CreateInstance(mpSound, AudioDictionary::E_CASH_MONEY_BAG);
    if (mpSound != nullptr)
        mpSound->Play();
    delete mpDebris;
    mpDebris = new Debris(KI_DEBRIS_SYSTEM, getPosition(), KF_DEBRIS_SPREAD_START, KF_DEBRIS_SPREAD_GROWTH,
                          getLayerDepth(), KI_DEBRIS_COLOUR, KI_DEBRIS_TYPE);
    PlayEvents::Get().OnMoneyBagCollected(GetBonusType(), miModelIndex, mBagPosition);
}

bool MoneyBag::getIsFinished() const
{
    return mBagAnimator.IsFinished(miLifeTimeline) || mBagAnimator.IsFinished(miCollectScaleTimeline);
}

LimoMoneyBag::~LimoMoneyBag()
{
    delete mpPosition;
    mpPosition = nullptr;
}

bool LimoMoneyBag::Construct(PropType* type, Vector2 position, Vector3 direction)
{
    // This bag brings its own placement instead of one from the manager's list. It is deleted here
    // if construction fails, and by the destructor otherwise.
    auto* own = new MoneyBagPosition{false, position};
    // The zero start only feeds the base hop, whose keys SetupAnimations below replaces.
    if (!MoneyBag::Construct(type, Vector3(), own)) {
        delete own;
        return false;
    }
    // SetupAnimations has already run by now, so the timelines cannot depend on mDirection.
    mDirection = Vector2(direction.X, direction.Y);
    return true;
}

void LimoMoneyBag::SetupAnimations()
{
    // The bag hops in place where the limousine was, the limousine driving on.
    SetupBaseAnimations();
    mBagAnimator.ClearKeyframesSafe(miPositionTimeline);
    AddHop(mBagAnimator, miPositionTimeline, Home(), Vector2());
    mBagAnimator.Play(miPositionTimeline);
}

void FeatureMoneyBag::SetupAnimations()
{
    SetupBaseAnimations();
    const Vector2 home = Home();
    // Replaces the base hop with a straight fall: with home at y 80 the bag starts at y -20. The
    // last key keeps both the name and the time of the hop's end, since the landing sound and the
    // bounce rely on them.
    mBagAnimator.CreateOrClearTimeline(miPositionTimeline);
    mBagAnimator.AddKey(miPositionTimeline, 0.0f, Vector2(home.X, home.Y - KF_FEATURE_DROP_HEIGHT));
    mBagAnimator.AddKey(miPositionTimeline, KF_HOP_TIME, home, KS_DROPPED);
    mBagAnimator.Play(miPositionTimeline);
}

} // namespace ZarvoLib
