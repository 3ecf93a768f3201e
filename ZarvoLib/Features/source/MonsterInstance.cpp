/*
 * Poses, moves and draws a walking monster built from a tree of rigid parts, along with its
 * footprints, dust ring and the push of its feet. MonsterDefinition holds the fixed tree, and
 * MonsterInstance holds each part's present rotation and matrices. Each frame needs a set order:
 * UpdateAnimation turns timeline values into rotations, SetLocalMatrices turns those into
 * matrices, Flatten chains them from parent to child, and UpdateFootprints reads the resulting
 * feet. World matrices hold x negated, so the methods that give out positions negate it again.
 */
#include "ZarvoLibFeatures/MonsterInstance.h"

#include <algorithm>

#include "XnaFramework/MathHelper.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// The walk cycle's nine key times (seconds).
constexpr float KA_CYCLE_TIMES[9] = {0.0f, 0.19f, 0.38f, 0.57f, 0.76f, 0.95f, 1.14f, 1.33f, 1.52f};

// A walk-cycle part's keys: Vector3 keys (the body's translation, the legs' rotation in x) or
// float keys (degrees).
struct CyclePart {
    // mbVector tells which of the two arrays holds the part's nine keys; the other one is left at
    // zero.
    EBodyPart::EBodyPart mePart;
    bool mbVector;
    Vector3 maVectors[9];
    float maFloats[9];
};

// Key 8 falls at the end of the cycle and mostly repeats key 0, so that the loop closes: the left
// lower leg has 10.803 in both. The body's z is the deliberate exception, going from -8.161 to
// -39.701. That carries the monster 31.54 m forward in each cycle, after which it starts again
// from the first key.
const CyclePart KA_CYCLE[] = {
    {EBodyPart::E_BODY,
     true,
     {{1.281f, 45.801f, -8.161f},
      {-1.345f, 43.817f, -12.408f},
      {-3.925f, 44.636f, -16.037f},
      {-3.211f, 46.871f, -19.535f},
      {-1.292f, 45.773f, -23.931f},
      {-1.336f, 43.777f, -28.182f},
      {-3.556f, 44.841f, -31.81f},
      {-3.025f, 47.026f, -35.306f},
      {1.281f, 45.801f, -39.701f}},
     {}},
    {EBodyPart::E_LEG_TOP_L,
     true,
     {{17.228f, -2.821f, 2.905f},
      {21.827f, -2.615f, 0.073f},
      {13.001f, -3.253f, 7.866f},
      {-1.252f, -0.703f, 12.488f},
      {-3.777f, 0.723f, 4.358f},
      {-10.436f, 2.344f, -4.804f},
      {-3.595f, 0.458f, -8.231f},
      {29.768f, -0.603f, -10.019f},
      {15.801f, -2.457f, 1.327f}},
     {}},
    {EBodyPart::E_LEG_BOTTOM_L,
     true,
     {{10.803f, -2.557f, 7.673f},
      {-2.475f, 2.615f, 18.642f},
      {-7.462f, 2.461f, 22.849f},
      {-7.152f, 0.944f, 16.722f},
      {-16.066f, 5.703f, 12.956f},
      {-26.771f, 11.395f, 5.677f},
      {-24.31f, 11.35f, 5.559f},
      {2.227f, 3.732f, 12.099f},
      {10.803f, -2.557f, 7.673f}},
     {}},
    {EBodyPart::E_LEG_TOP_R,
     true,
     {{-1.438f, -0.124f, -4.059f},
      {-7.692f, -1.583f, 5.144f},
      {-3.622f, -0.176f, 11.577f},
      {28.719f, 0.572f, 11.142f},
      {16.675f, 2.613f, -1.891f},
      {20.094f, 2.554f, 0.118f},
      {10.358f, 2.802f, -7.724f},
      {-4.1f, -0.148f, -12.867f},
      {-1.438f, -0.124f, -4.059f}},
     {}},
    {EBodyPart::E_LEG_BOTTOM_R,
     true,
     {{-14.581f, -5.175f, -13.343f},
      {-25.514f, -11.19f, -6.493f},
      {-26.061f, -12.526f, -3.116f},
      {0.46f, -4.649f, -11.603f},
      {7.853f, 1.924f, -8.467f},
      {-4.85f, -3.68f, -18.873f},
      {-9.019f, -3.049f, -21.815f},
      {-8.152f, -1.341f, -15.769f},
      {-14.581f, -5.175f, -13.343f}},
     {}},
    // The feet's keys are replaced each frame by the level-foot rule.
    {EBodyPart::E_FOOT_L, true, {}, {}},
    {EBodyPart::E_FOOT_R, true, {}, {}},
    {EBodyPart::E_ARM_L, false, {}, {10.0f, 10.0f, -10.0f, -20.0f, -25.0f, -25.0f, -10.0f, 0.0f, 10.0f}},
    {EBodyPart::E_ARM_R, false, {}, {-25.0f, -25.0f, -10.0f, 0.0f, 10.0f, 10.0f, -10.0f, -20.0f, -25.0f}},
    {EBodyPart::E_CLAW_L, false, {}, {15.0f, 10.0f, 5.0f, 0.0f, -5.0f, -10.0f, -15.0f, 0.0f, 15.0f}},
    {EBodyPart::E_CLAW_R, false, {}, {0.0f, -7.0f, -10.0f, 0.0f, 5.0f, 3.0f, 1.0f, 0.0f, 0.0f}},
    {EBodyPart::E_TAIL, false, {}, {-15.0f, -10.0f, -7.0f, -3.0f, 0.0f, -3.0f, -7.0f, -10.0f, -15.0f}},
    {EBodyPart::E_TAIL_END, false, {}, {-9.0f, -4.0f, 0.0f, 4.0f, 9.0f, 4.0f, 0.0f, -4.0f, -9.0f}},
};

// The footstep timeline's keys; the right foot comes down half way through the cycle.
constexpr const char* KS_RIGHT_FOOT_DOWN = "right_foot_down";
// A null name marks a plain key that CreateTimelines adds without a name.
struct FootstepKey {
    float mfTime;
    const char* mpName;
};
// IsLeftFootOnGround asks for "right_foot_down" alone. The timeline ends at 1.52 s like the walk
// cycle, so both restart in the same frame and the prints stay in step with the legs.
constexpr FootstepKey KA_FOOTSTEP_KEYS[] = {
    {0.0f, nullptr},  {0.001f, "left_foot_down"},  {0.19f, nullptr}, {0.38f, nullptr}, {0.57f, nullptr},
    {0.76f, nullptr}, {0.76f, KS_RIGHT_FOOT_DOWN}, {0.95f, nullptr}, {1.14f, nullptr}, {1.33f, nullptr},
    {1.52f, nullptr}};

// Footprints are 0.85 to 1.15 of the model's size; the dust ring lies just over the ground.
constexpr float KF_FOOTPRINT_SCALE_MIN = 0.85f;
constexpr float KF_FOOTPRINT_SCALE_RANGE = 0.3f;
constexpr float KF_DUST_LIFT = 0.01f;
// Below this distance (metres) from the landing point a push is not turned into a direction.
constexpr float KF_NORMALISE_MIN = 0.001f;

// Loops a timeline by hand. One that is still running is left alone, so this can be called each
// frame before the values are read.
void Restart(Animator& animator, int timeline)
{
    if (animator.IsFinished(timeline)) {
        animator.Reset(timeline);
        animator.Play(timeline);
    }
}

} // namespace

// ---- Definition --------------------------------------------------------------------------------

void MonsterDefinition::Prepare()
{
    // Relies on maOrder naming each parent before its children, as a child multiplies by its
    // parent's finished matrix. The root's bind is the identity, so its own offset does not count.
    // The left antenna, for example, gets its offset plus the head's: (-4.756, -12.451 + 4.83,
    // -20.262 - 4.581), or (-4.756, -7.621, -24.843).
    for (int index : maOrder) {
        MonsterPartDefinition& part = maParts[index];
        part.mBind = part.miParent < 0 ? Matrix::getIdentity() : part.mLocal * maParts[part.miParent].mBind;
    }
}

MonsterDefinition MonsterDefinition::MakeLobster()
{
    struct Row {
        ModelDictionary::EModel meModel;
        int miParent;
        Vector3 mOffset;
    };
    using MD = ModelDictionary;
    // By part number.
    const Row rows[EBodyPart::E_COUNT] = {
        {MD::E_MODEL_LOBSTER_ANTENNA_L, EBodyPart::E_HEAD, {-4.756f, -12.451f, -20.262f}},
        {MD::E_MODEL_LOBSTER_ANTENNA_R, EBodyPart::E_HEAD, {4.74f, -12.453f, -20.287f}},
        {MD::E_MODEL_LOBSTER_ANTENNA_SMALL, EBodyPart::E_HEAD, {0.009f, -3.698f, -16.139f}},
        {MD::E_MODEL_LOBSTER_ARM_L, EBodyPart::E_BODY, {-14.646f, 3.095f, -2.901f}},
        {MD::E_MODEL_LOBSTER_ARM_R, EBodyPart::E_BODY, {14.646f, 3.095f, -2.901f}},
        {MD::E_MODEL_LOBSTER_BODY, -1, {0.0f, 0.0f, -47.064f}},
        {MD::E_MODEL_LOBSTER_CLAW_L, EBodyPart::E_ARM_L, {-12.228f, -14.83f, -4.473f}},
        {MD::E_MODEL_LOBSTER_CLAW_R, EBodyPart::E_ARM_R, {12.271f, -14.873f, -4.204f}},
        {MD::E_MODEL_LOBSTER_FOOT_L, EBodyPart::E_LEG_BOTTOM_L, {-1.191f, -17.846f, 2.957f}},
        {MD::E_MODEL_LOBSTER_FOOT_R, EBodyPart::E_LEG_BOTTOM_R, {1.191f, -17.846f, 2.957f}},
        {MD::E_MODEL_LOBSTER_HEAD, EBodyPart::E_BODY, {0.0f, 4.83f, -4.581f}},
        {MD::E_MODEL_LOBSTER_LEG_BOTTOM_L, EBodyPart::E_LEG_TOP_L, {-5.107f, -11.828f, -3.877f}},
        {MD::E_MODEL_LOBSTER_LEG_BOTTOM_R, EBodyPart::E_LEG_TOP_R, {5.107f, -11.828f, -3.877f}},
        {MD::E_MODEL_LOBSTER_LEG_TOP_L, EBodyPart::E_BODY, {-6.893f, -13.857f, -0.664f}},
        {MD::E_MODEL_LOBSTER_LEG_TOP_R, EBodyPart::E_BODY, {6.893f, -13.857f, -0.664f}},
        {MD::E_MODEL_LOBSTER_TAIL, EBodyPart::E_BODY, {0.0f, -6.862f, 3.335f}},
        {MD::E_MODEL_LOBSTER_TAIL_END, EBodyPart::E_TAIL, {0.0f, -25.138f, 17.84f}},
        {MD::E_MODEL_LOBSTER_THUMB_L, EBodyPart::E_CLAW_L, {1.138f, -5.107f, -14.176f}},
        {MD::E_MODEL_LOBSTER_THUMB_R, EBodyPart::E_CLAW_R, {-1.009f, -5.258f, -14.131f}},
    };
    MonsterDefinition lobster(u"Lobster");
    // Row i becomes part i, and parents, states and timelines all use that number as an index. The
    // rows therefore have to stay in the order of EBodyPart.
    for (int i = 0; i < EBodyPart::E_COUNT; ++i) {
        MonsterPartDefinition part;
        part.meBodyPart = i;
        part.meModel = rows[i].meModel;
        part.miParent = rows[i].miParent;
        part.mLocal = Matrix::CreateTranslation(rows[i].mOffset);
        lobster.maParts.push_back(part);
    }
    // Parents come before children, and each of the 19 parts appears once: body 5, head 10, then
    // the antennae 0, 1 and 2, and so on out to thumb 18 behind claw 7. Prepare, Clear and Flatten
    // all walk this list, so a part left out would never be placed.
    lobster.maOrder = {5, 10, 0, 1, 2, 15, 16, 13, 14, 11, 12, 8, 9, 3, 6, 17, 4, 7, 18};
    lobster.Prepare();
    return lobster;
}

// ---- Foot push ---------------------------------------------------------------------------------

MonsterFootSmashbreaker::Vector2 MonsterFootSmashbreaker::GetForce(Vector3 position) const
{
    // The push is switched on by a footstep and is not switched off when it runs out; from then on
    // the clamped time below makes it zero.
    if (!mbActive)
        return Vector2();
    Vector3 d = position - mPosition;
    // k is the push time still left, from KF_PUSH_TIME at the landing down to 0. The clamp keeps
    // it from turning negative, which would pull instead of push.
    const float k = KF_PUSH_TIME - std::min(std::max(mfTime, 0.0f), KF_PUSH_TIME);
    const float length = d.Length();
    // Capping the distance makes the last factor in the force zero at KF_REACH and beyond, instead
    // of negative.
    const float r = std::min(length, KF_REACH);
    // Almost on the landing point there is no usable direction. The tiny offset is then left as it
    // is, so the force stays close to zero and nothing is divided by zero.
    if (length > KF_NORMALISE_MIN)
        d = d / length * KF_PUSH;
    // The force falls off evenly with both time and distance. Half way through the push and at
    // half the reach, the factor is 2 * (KF_PUSH_TIME / 2) * 0.5, which is KF_PUSH_TIME / 2.
    d *= 2.0f * k * (KF_REACH - r) / KF_REACH;
    // Height is dropped only after the length has been taken in three dimensions, so a difference
    // in height weakens the flat push.
    return Vector2(d.X, d.Y);
}

// ---- Instance ----------------------------------------------------------------------------------

MonsterInstance::MonsterInstance(MonsterDefinition* definition) : mpDefinition(definition)
{
    for (MonsterPartDefinition& part : mpDefinition->maParts) {
        MonsterPartState state;
        // Each state points into the definition's vector. The definition has to outlive this
        // instance, and its part list must not grow or be reordered meanwhile.
        state.mpDefinition = &part;
        state.mLocal = state.mWorld = Matrix::getIdentity();
        maPartStates.push_back(state);
    }
    Flatten();
    CreateTimelines();
    mpDustTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_TORNADO01);
}

void MonsterInstance::CreateTimelines()
{
    for (const CyclePart& row : KA_CYCLE) {
        // Looking the part up creates its map entry, and CreateTimeline fills in the id through
        // the reference. The parts with a row in KA_CYCLE are thus the ones the walk cycle moves.
        int& timeline = mPartTimelines[row.mePart];
        mAnimator.CreateTimeline(timeline);
        for (int i = 0; i < 9; ++i) {
            if (row.mbVector)
                mAnimator.AddKey(timeline, KA_CYCLE_TIMES[i], row.maVectors[i]);
            else
                mAnimator.AddKey(timeline, KA_CYCLE_TIMES[i], row.maFloats[i]);
        }
        // Splines round off the movement between the nine keys, which are 0.19 s apart.
        mAnimator.SetType(timeline, Timeline::E_SPLINE);
    }
    mAnimator.CreateTimeline(miFootstepTimeline);
    for (const FootstepKey& key : KA_FOOTSTEP_KEYS) {
        if (key.mpName != nullptr)
            mAnimator.AddKey(miFootstepTimeline, key.mfTime, 0.0f, key.mpName);
        else
            mAnimator.AddKey(miFootstepTimeline, key.mfTime, 0.0f);
    }
    struct Wobble {
        int* mpTimeline;
        vystl::vector<std::pair<float, float>> maKeys;
    };
    // Each row points at the member that receives the timeline's id. The swings last from 0.24 to
    // 1 s and restart on their own, so they are not tied to the 1.52 s of the walk.
    const Wobble wobbles[] = {
        {&miThumbLTimeline, {{0.0f, 0.0f}, {0.12f, -25.0f}, {0.24f, 0.0f}}},
        {&miThumbRTimeline, {{0.0f, 0.0f}, {0.12f, 15.0f}, {0.24f, 0.0f}}},
        {&miHeadTimeline, {{0.0f, 5.0f}, {0.5f, -5.0f}, {1.0f, 5.0f}}},
        {&miAntennaLTimeline, {{0.0f, 10.0f}, {0.4f, -10.0f}, {0.8f, 10.0f}}},
        {&miAntennaRTimeline, {{0.0f, 0.0f}, {0.2f, 10.0f}, {0.6f, -10.0f}, {1.0f, 10.0f}}},
        {&miAntennaSmallTimeline, {{0.0f, 14.0f}, {0.4f, -14.0f}, {0.8f, 14.0f}}},
    };
    for (const Wobble& wobble : wobbles) {
        mAnimator.CreateTimeline(*wobble.mpTimeline);
        for (const auto& [time, degrees] : wobble.maKeys)
            mAnimator.AddKey(*wobble.mpTimeline, time, degrees);
    }
    // The ring appears within 0.34 s, then fades while it goes on growing to three times that
    // size. Both timelines share their key times, so DrawDustring can take the end of the scale as
    // the end of the ring.
    mAnimator.CreateTimeline(miDustAlphaTimeline);
    mAnimator.AddKey(miDustAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miDustAlphaTimeline, 0.34f, 255.0f);
    mAnimator.AddKey(miDustAlphaTimeline, 3.0f, 0.0f);
    mAnimator.CreateTimeline(miDustScaleTimeline);
    mAnimator.AddKey(miDustScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miDustScaleTimeline, 0.34f, 1.0f);
    mAnimator.AddKey(miDustScaleTimeline, 3.0f, 3.0f);
}

vystl::vector<int> MonsterInstance::WobbleTimelines() const
{
    return {miThumbLTimeline,   miThumbRTimeline,   miHeadTimeline,
            miAntennaLTimeline, miAntennaRTimeline, miAntennaSmallTimeline};
}

// Starts from a cleared state. The dust timelines are not played here, because they wait for a
// foot to land in UpdateFootprints.
void MonsterInstance::Play()
{
    Clear();
    for (const auto& [part, timeline] : mPartTimelines)
        mAnimator.Play(timeline);
    mAnimator.Play(miFootstepTimeline);
    for (int timeline : WobbleTimelines())
        mAnimator.Play(timeline);
    // Clear has emptied the list already, but it leaves the alpha alone; this call also brings
    // that back to 1.
    ClearFootprints();
}

void MonsterInstance::Clear()
{
    for (int index : mpDefinition->maOrder) {
        maPartStates[index].mLocal = mpDefinition->maParts[index].mBind;
        maPartStates[index].mRotation = Vector3();
    }
    Flatten();
    maFootprints.clear();
    mFootSmashbreaker = MonsterFootSmashbreaker();
    // The footstep timeline starts with the left foot down, so the first UpdateFootprints sees a
    // change from this value and leaves a left print at once.
    mbLeftFootWasDown = false;
    StopAnimation();
    ResetAnimation();
}

void MonsterInstance::ClearFootprints()
{
    maFootprints.clear();
    mfFootprintAlpha = 1.0f;
}

void MonsterInstance::StopAnimation()
{
    for (const auto& [part, timeline] : mPartTimelines)
        mAnimator.Stop(timeline);
    for (int timeline : WobbleTimelines())
        mAnimator.Stop(timeline);
    for (int timeline : {miFootstepTimeline, miDustAlphaTimeline, miDustScaleTimeline})
        mAnimator.Stop(timeline);
}

void MonsterInstance::ResetAnimation()
{
    for (const auto& [part, timeline] : mPartTimelines)
        mAnimator.Reset(timeline);
    for (int timeline : WobbleTimelines())
        mAnimator.Reset(timeline);
    for (int timeline : {miFootstepTimeline, miDustAlphaTimeline, miDustScaleTimeline})
        mAnimator.Reset(timeline);
}

void MonsterInstance::UpdateAnimation(float gameTimestep)
{
    // The timelines have to advance before the two updates below read them. A foot's push ages by
    // the same game time; a step that lands later in this frame starts again from 0.
    mAnimator.Update(gameTimestep);
    UpdateWalkCycle();
    UpdateWobbleAppendages();
    if (mFootSmashbreaker.mbActive)
        mFootSmashbreaker.mfTime += gameTimestep;
}

void MonsterInstance::UpdateWalkCycle()
{
    // All the walk timelines have the same length and restart here together, before a value is
    // read. A row with a different length would drift out of step with the rest.
    for (const auto& [part, timeline] : mPartTimelines)
        Restart(mAnimator, timeline);
    Restart(mAnimator, miFootstepTimeline);
    // The map runs in ascending part number.
    for (const auto& [part, timeline] : mPartTimelines) {
        MonsterPartState& state = maPartStates[part];
        if (part == EBodyPart::E_TAIL || part == EBodyPart::E_TAIL_END) {
            state.mRotation.Y = mAnimator.GetFloat(timeline);
        } else if (part == EBodyPart::E_BODY) {
            const Vector3 v = mAnimator.GetVector3(timeline);
            // Swaps the model's axes for the world's: sideways becomes y, up becomes z, and the
            // forward walk along -z becomes x. The first key (1.281, 45.801, -8.161) turns into
            // (8.161, 1.281, 45.801). With mPosition.X at 200, Flatten makes x 8.161 - 200, and
            // GetBodyPosition returns 191.839.
            state.mLocal.setTranslation(Vector3(-v.Z, v.X, v.Y));
        } else if (part == EBodyPart::E_LEG_TOP_L || part == EBodyPart::E_LEG_TOP_R ||
                   part == EBodyPart::E_LEG_BOTTOM_L || part == EBodyPart::E_LEG_BOTTOM_R ||
                   part == EBodyPart::E_FOOT_L || part == EBodyPart::E_FOOT_R) {
            // Only the x turn of the leg keys is used; their y and z are dropped. That is why
            // adding up x turns is enough to level the feet below.
            state.mRotation = Vector3(mAnimator.GetVector3(timeline).X, 0.0f, 0.0f);
        } else {
            state.mRotation = Vector3(mAnimator.GetFloat(timeline), 0.0f, 0.0f);
        }
    }
    // The feet stay level with the ground: each undoes its leg's and the body's x turn.
    const float body = maPartStates[EBodyPart::E_BODY].mRotation.X;
    // Needs the leg rotations of this frame, so it follows the loop. At the first key the left leg
    // has 10.803 and 17.228 with the body at 0, and the foot gets -28.031, which cancels both.
    maPartStates[EBodyPart::E_FOOT_L].mRotation.X = -maPartStates[EBodyPart::E_LEG_BOTTOM_L].mRotation.X -
                                                    maPartStates[EBodyPart::E_LEG_TOP_L].mRotation.X - body;
    maPartStates[EBodyPart::E_FOOT_R].mRotation.X = -maPartStates[EBodyPart::E_LEG_BOTTOM_R].mRotation.X -
                                                    maPartStates[EBodyPart::E_LEG_TOP_R].mRotation.X - body;
}

void MonsterInstance::UpdateWobbleAppendages()
{
    // These six parts have no row in KA_CYCLE, so the walk cycle and the wobbles never write to
    // the same part.
    for (int timeline : WobbleTimelines())
        Restart(mAnimator, timeline);
    maPartStates[EBodyPart::E_THUMB_L].mRotation.Y = mAnimator.GetFloat(miThumbLTimeline);
    maPartStates[EBodyPart::E_THUMB_R].mRotation.Y = mAnimator.GetFloat(miThumbRTimeline);
    maPartStates[EBodyPart::E_HEAD].mRotation.Y = mAnimator.GetFloat(miHeadTimeline);
    maPartStates[EBodyPart::E_ANTENNA_L].mRotation.X = mAnimator.GetFloat(miAntennaLTimeline);
    maPartStates[EBodyPart::E_ANTENNA_R].mRotation.X = mAnimator.GetFloat(miAntennaRTimeline);
    maPartStates[EBodyPart::E_ANTENNA_SMALL].mRotation.X = mAnimator.GetFloat(miAntennaSmallTimeline);
}

void MonsterInstance::SetLocalMatrices()
{
    for (MonsterPartState& state : maPartStates) {
        // The root's local matrix holds the walk's translation, set in UpdateWalkCycle. Rebuilding
        // it from rotations would lose that and leave the body standing still.
        if (state.mpDefinition->miParent < 0)
            continue;
        // Rotations are kept in degrees and applied about x, then y, then z. The part's offset
        // from its parent is not included, as Flatten adds it.
        state.mLocal = Matrix::CreateRotationX(MathHelper::ToRadians(state.mRotation.X)) *
                       Matrix::CreateRotationY(MathHelper::ToRadians(state.mRotation.Y)) *
                       Matrix::CreateRotationZ(MathHelper::ToRadians(state.mRotation.Z));
    }
}

void MonsterInstance::Flatten()
{
    // One pass is enough because maOrder puts parents first: a child always finds its parent's
    // matrix of this frame, not of the last.
    for (int index : mpDefinition->maOrder) {
        MonsterPartState& state = maPartStates[index];
        const MonsterPartDefinition& part = *state.mpDefinition;
        if (part.miParent < 0) {
            // The root turns model y (up) into the world's z.
            state.mWorld = Matrix::CreateRotationX(MathHelper::ToRadians(270.0f)) *
                           Matrix::CreateRotationY(MathHelper::ToRadians(180.0f)) *
                           Matrix::CreateRotationZ(MathHelper::ToRadians(90.0f)) * state.mLocal *
                           Matrix::CreateTranslation(Vector3(-mPosition.X, mPosition.Y, mPosition.Z));
        } else {
            // Read from left to right: the part turns about its own joint, moves out by its
            // offset, then follows its parent. With the first two swapped, it would swing round
            // the parent's joint instead.
            state.mWorld = state.mLocal * part.mLocal * maPartStates[part.miParent].mWorld;
        }
    }
}

// Has to run after Flatten, since the print is placed from the foot's world matrix.
void MonsterInstance::UpdateFootprints(float /*gameTimestep*/)
{
    const bool leftDown = IsLeftFootOnGround();
    // One remembered flag serves both feet, as one is down whenever the other is up. A change to
    // true means that the left foot has landed, and a change to false the right, which makes two
    // prints per cycle.
    if (leftDown != mbLeftFootWasDown) {
        const EBodyPart::EBodyPart foot = leftDown ? EBodyPart::E_FOOT_L : EBodyPart::E_FOOT_R;
        Footprint print;
        print.mPosition = GetFootPosition(foot, 0.0f, 0.0f);
        print.mbLeft = leftDown;
        // A draw of 0.5 gives 0.5 * 0.3 + 0.85, which is 1.0.
        print.mfScale = static_cast<float>(GameRandom::Get().NextDouble()) * KF_FOOTPRINT_SCALE_RANGE +
                        KF_FOOTPRINT_SCALE_MIN;
        maFootprints.push_back(print);
        // There is a single push, so each landing takes over from the one before, with a new
        // centre and a new clock.
        mFootSmashbreaker.mbActive = true;
        mFootSmashbreaker.mPosition = print.mPosition;
        mFootSmashbreaker.mfTime = 0.0f;
        // Steps are 0.76 s apart but the dust takes 3 s, so while the monster walks the ring is
        // usually cut short and started again under the new foot.
        for (int timeline : {miDustAlphaTimeline, miDustScaleTimeline}) {
            mAnimator.Reset(timeline);
            mAnimator.Play(timeline);
        }
    }
    mbLeftFootWasDown = leftDown;
}

MonsterInstance::Vector3 MonsterInstance::GetFootPosition(EBodyPart::EBodyPart part, float right,
                                                          float up) const
{
    const Matrix& m = maPartStates[part].mWorld;
    const float g = Ground::getGroundScale();
    // The offsets are divided by the ground scale before they are laid along the foot's own axes.
    // With a scale of 2, a right of 3 moves the point by 1.5.
    const Vector3 p = m.getTranslation() + m.getRight() * (right / g) + m.getUp() * (up / g);
    // Turns the negated x back and lowers the point from the foot's origin by KF_FOOT_DEPTH.
    return Vector3(-p.X, p.Y, p.Z - KF_FOOT_DEPTH);
}

bool MonsterInstance::IsLeftFootOnGround() const
{
    // The left foot counts as down from 0 to 0.76 s and the right one from there to 1.52 s.
    // Restarting the timeline makes the key unreached again, which brings the left foot back down.
    return !mAnimator.HasReachedKey(miFootstepTimeline, KS_RIGHT_FOOT_DOWN);
}

MonsterInstance::Vector3 MonsterInstance::GetBodyPosition() const
{
    const Vector3 t = maPartStates[EBodyPart::E_BODY].mWorld.getTranslation();
    return Vector3(-t.X, t.Y, t.Z);
}

void MonsterInstance::Draw(Camera& camera, bool playing)
{
    // The body is drawn only while the monster plays, but the footprints below are drawn
    // regardless, so its tracks stay after it has gone.
    if (playing) {
        for (MonsterPartState& state : maPartStates) {
            Model3D* model = state.mpDefinition->mpModel;
            // Models are attached to the definition from outside, and a part without one is simply
            // skipped.
            if (model == nullptr)
                continue;
            model->setWorldMatrix(state.mWorld);
            model->Draw(camera);
        }
    }
    DrawFootprints(camera);
    if (playing)
        DrawDustring();
}

void MonsterInstance::DrawFootprints(Camera& camera)
{
    Model3D* model = ModelDictionary::GetModel(ModelDictionary::E_MODEL_LOBSTER_FOOTPRINT);
    if (model == nullptr)
        return;
    model->mbAlphaBlendEnable = true;
    for (const Footprint& print : maFootprints) {
        // One model draws all the prints, so rotation, position, scale and alpha are set anew for
        // each, and UpdateWorldMatrix has to follow them before the draw.
        model->SetRotationMatrix(Matrix::CreateRotationZ(MathHelper::ToRadians(90.0f)));
        model->SetPosition(print.mPosition);
        model->SetScaleFloat(print.mfScale);
        model->setAlpha(mfFootprintAlpha);
        model->UpdateWorldMatrix();
        model->Draw(camera);
    }
}

void MonsterInstance::DrawDustring()
{
    // The push stays marked as active after its time is up, so the running scale timeline is what
    // ends the ring.
    if (!mFootSmashbreaker.mbActive || !mAnimator.IsPlaying(miDustScaleTimeline) || mpDustTexture == nullptr)
        return;
    // Gives the size of one texture pixel on the ground. With a timeline value of 2 and a ground
    // scale of 4 it is 0.5, and a texture 64 pixels wide is drawn 32 wide.
    const float size = mAnimator.GetFloat(miDustScaleTimeline) / Ground::getGroundScale();
    const Color colour(255, 255, 255, static_cast<int>(mAnimator.GetFloat(miDustAlphaTimeline)));
    WorldScreenCamera::mSpriteManager3d.AddCameraSprite(
        SpriteManager3d::E_BATCH_DUST_RING, mFootSmashbreaker.mPosition + Vector3(0.0f, 0.0f, KF_DUST_LIFT),
        Vector2(static_cast<float>(mpDustTexture->getWidth()) * size,
                static_cast<float>(mpDustTexture->getHeight()) * size),
        0.0f, colour);
}

} // namespace ZarvoLib
