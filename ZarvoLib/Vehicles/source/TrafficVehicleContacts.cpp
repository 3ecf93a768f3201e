// The traffic vehicle's contact handling (inside the physics step), its impacts and falls, and its
// collision prediction.
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/SkillShotGrades.h"
#include "Lanes.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

namespace {

// The explosion level and the countdown a contact gives when it crashes a vehicle.
constexpr int KI_CONTACT_EXPLOSION_LEVEL = 1;
constexpr float KF_CONTACT_TIME_TO_EXPLODE = 2.4f;
// A vehicle hit by the player's blast less than this long ago still counts as punted (s).
constexpr float KF_PUNT_WINDOW = 0.2f;
constexpr float KF_IMPACT_SOUND_VOLUME = 0.5f;
constexpr auto KE_IMPACT_MIXER = static_cast<AudioDictionary::EMixerType>(16);
constexpr auto KE_IMPACT_PROXIMITY = static_cast<MixerInstance::EProximityType>(3);
// A crashed vehicle brakes a collision's damage to a quarter unless the player's vehicle hit it.
constexpr float KF_CRASHED_DAMAGE_FACTOR = 0.25f;
// The prediction steps both objects forward this long at a time, up to 0.8 s.
constexpr float KF_PREDICTION_STEP = 0.2f;
constexpr int KI_PREDICTION_STEPS = 5;
// The predicted boxes are this much larger than the objects.
constexpr float KF_PREDICTION_BOX_SCALE = 1.2f;
// A swerve runs for this share of the two objects' combined reach.
constexpr float KF_SWERVE_DISTANCE_SHARE = 0.75f;

bool IsTrafficVehicle(const Object* object)
{
    return object != nullptr && (object->getType() & Object::E_TYPE_TRAFFIC_VEHICLE) != 0;
}

b2Vec2 PointVelocity(const b2Body* body, const b2Vec2& point)
{
    const b2Vec2 arm = point - body->GetWorldCenter();
    const float w = body->GetAngularVelocity();
    return body->GetLinearVelocity() + b2Vec2(-w * arm.y, w * arm.x);
}

float SquaredDistance(Microsoft::Xna::Framework::Vector3 a, Microsoft::Xna::Framework::Vector3 b)
{
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    return dx * dx + dy * dy;
}

} // namespace

// The traffic's broad-test shares, in list order, for one pass of the vehicles' updates: each
// vehicle's position (known once its matrix is cached this step; it then stays), the square of its
// travel over the look-ahead and of its diagonal, and whether it is unloaded (never a candidate).
// While the pass, the step, the look-ahead and the count of motion changes stay the same no share
// changes (the physics never steps within a pass, and the objects count every change they make to
// their bodies' motion, their size or their being loaded), so every vehicle's prediction reads
// them in place of the vehicles, four at a time. Room for the traffic vehicles' pool: a longer
// list is read from the vehicles.
struct TrafficVehicle::BroadTable {
    static constexpr std::size_t KU_CAPACITY = 64;
    int miPass = 0;
    int miStepKey = -1;
    int miMotionChanges = 0;
    float mfLookAhead = 0.0f;
    const void* mpList = nullptr;
    std::size_t muCount = 0;
    std::array<float, KU_CAPACITY> mafX{};
    std::array<float, KU_CAPACITY> mafY{};
    std::array<float, KU_CAPACITY> mafTravel{};
    std::array<float, KU_CAPACITY> mafReach{};
    // All bits set for yes, none for no (tested with the distances, four at a time).
    std::array<int, KU_CAPACITY> maiPlaced{};
    std::array<int, KU_CAPACITY> maiUnloaded{};
};

TrafficVehicle::BroadTable TrafficVehicle::smBroadTable;

bool TrafficVehicle::HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact)
{
    if (!Object::HandleContact(own, other, contact))
        return false;

    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    mLastContactPoint = Vector3(manifold.points[0].x, manifold.points[0].y, 0.0f);

    Object* self = Object::Find(own->GetBody());
    Object* that = Object::Find(other->GetBody());
    if (that != nullptr ? ImpactedRecently(that->getId(), false) : ImpactedWithWorldRecently())
        return true;

    auto* me = IsTrafficVehicle(self) ? static_cast<TrafficVehicle*>(self) : nullptr;
    auto* otherVehicle = IsTrafficVehicle(that) ? static_cast<TrafficVehicle*>(that) : nullptr;

    const b2Body* myBody = own->GetBody();
    const b2Body* otherBody = other->GetBody();
    const b2Vec2 point = manifold.points[0];
    const b2Vec2 relative = PointVelocity(myBody, point) - PointVelocity(otherBody, point);
    const Vector2 velocity(relative.x, relative.y);

    if (me == nullptr)
        return true;
    float factor = 0.0f;
    if (velocity.Length() > KF_IMPACT_SPEED) {
        factor = 1.0f;
        if (me->meState == E_VEHICLE_STATE_DRIVING)
            me->PlayRandomImpactSound(me->mpType->meImpactSize, KF_IMPACT_SOUND_VOLUME, KE_IMPACT_MIXER,
                                      KE_IMPACT_PROXIMITY);
    }

    Player& player = WorldScreenObjects::mPlayer;
    Object* playerVehicle = player.getHasAVehicle() ? player.getCurrentPlayerVehicle() : nullptr;
    const b2Body* playerBody = playerVehicle != nullptr ? playerVehicle->getBody() : nullptr;
    if (FeatureQuery::Get().getIsMagnetTurnedOn() && playerVehicle != nullptr)
        factor = std::min(1.0f, (playerVehicle->getPosition() - me->getPosition()).Length() /
                                    KF_MAGNET_DAMAGE_DISTANCE);
    if (otherBody != playerBody && me->meState != E_VEHICLE_STATE_DRIVING)
        factor *= KF_CRASHED_DAMAGE_FACTOR;

    // Punts and shunts are judged on the vehicle touched and reported for this one.
    bool punt = false;
    const bool snowing = PlayEvents::Get().getIsSnowing();
    if (otherVehicle == nullptr || otherVehicle->getTreatLikeProp()) {
        punt = false;
    } else if ((otherVehicle->getType() & E_TYPE_PARKED_VEHICLE) != 0 && !snowing &&
               (otherVehicle->getJustCrashed() || otherVehicle->meState == E_VEHICLE_STATE_DRIVING)) {
        PlayEvents::Get().OnShunt(me);
        punt = me->getDistanceMoved() > SkillShotGrades::KF_PUNT_1_DISTANCE;
    } else if (otherVehicle->getJustCrashed() || otherVehicle->meState == E_VEHICLE_STATE_DRIVING ||
               (otherVehicle->mbHitByPlayerSmashbreaker &&
                otherVehicle->mfTimeSinceSmashbreakerHit < KF_PUNT_WINDOW)) {
        if (snowing)
            PlayEvents::Get().OnSnowPunt(me);
        else
            PlayEvents::Get().OnPunt(me);
        punt = me->getDistanceMoved() > SkillShotGrades::KF_PUNT_1_DISTANCE;
    } else if (snowing && !otherVehicle->getIsUnloaded()) {
        PlayEvents::Get().OnSnowShunt(me);
        punt = false;
    }

    float damage = static_cast<float>(me->mpType->miImpactDamage) * factor;
    if (myBody != playerBody)
        damage *= VehicleTypes::KF_TRAFFIC_IMPACT_HEALTH_AMOUNT;
    me->ImpactVehicle(E_IMPACT_REASON_COLLISION, static_cast<int>(damage), me->mLastContactPoint,
                      KI_CONTACT_EXPLOSION_LEVEL, KF_CONTACT_TIME_TO_EXPLODE, that, myBody == playerBody,
                      punt, velocity);
    return true;
}

void TrafficVehicle::ImpactVehicle(EImpactReason reason, int damage, Vector3 position, int level,
                                   float timeToExplode, Object* other, bool byPlayer, bool strong,
                                   Vector2 velocity)
{
    Vehicle::ImpactVehicle(reason, damage, position, level, timeToExplode, other, byPlayer, strong, velocity);
    if (other == nullptr && getIsNonPlayerVehicle() && !getIsDunked() && !mbSliding)
        mbSliding = PlayEvents::Get().OnSlide(this);
    if (reason == E_IMPACT_REASON_SMASHBREAKER) {
        if (PlayEvents::Get().getIsSnowing()) {
            AddSnowSkidPoints();
            mbSnowSkidsActive = true;
        }
        if (byPlayer)
            mbHitByPlayerSmashbreaker = true;
    }
}

void TrafficVehicle::OnStartFallingOut(bool quake)
{
    Vehicle::OnStartFallingOut(quake);
    PlayEvents::Get().OnDunk(this);
}

void TrafficVehicle::OnStartFallingIntoWater()
{
    Object::OnStartFallingIntoWater();
    if (!getIsPlayer() && mbHitByPlayerSmashbreaker)
        PlayEvents::Get().OnDunk(this);
}

void TrafficVehicle::GetCollisionPrediction(float lookAhead, float& time, bool& left, float& distance,
                                            float& extent)
{
    time = FLT_MAX;
    left = false;
    distance = extent = 0.0f;
    const Vector3 centre = getPosition();
    const Vector3 ownVelocity = getVelocity();
    const Vector2 ownSize = getDimensions2D();
    const float ownReach = ownSize.X * ownSize.X + ownSize.Y * ownSize.Y;
    const float ownTravel = (ownVelocity * lookAhead).LengthSquared();
    // This vehicle's side of every pair's test, the same for all of them.
    PredictionSelf self = GetPredictionSelf();

    // Whether an object at that position, of that velocity and size is too far to meet this one
    // within the look-ahead, even both driving straight at each other: the square of its travel
    // over the look-ahead and of its diagonal (travelOf and reachOf) against the distance.
    auto travelOf = [lookAhead](Vector3 velocity) { return (velocity * lookAhead).LengthSquared(); };
    auto reachOf = [](Vector2 size) { return size.X * size.X + size.Y * size.Y; };
    auto farBy = [centre, ownTravel, ownReach](Vector3 position, float travel, float reach) {
        return SquaredDistance(centre, position) > travel + ownTravel + ownReach + reach;
    };
    auto far = [&](Vector3 position, Vector3 velocity, Vector2 size) {
        return farBy(position, travelOf(velocity), reachOf(size));
    };
    auto consider = [&](const Matrix& matrix, Vector3 velocity, Vector2 size, bool broad) {
        if (broad && far(matrix.getTranslation(), velocity, size))
            return;
        bool candidateLeft = false;
        float candidateDistance = 0.0f;
        float candidateExtent = 0.0f;
        const float t = GetObjectCollisionTime(self, matrix, velocity, size, candidateLeft, candidateDistance,
                                               candidateExtent);
        if (t < time) {
            time = t;
            left = candidateLeft;
            distance = candidateDistance;
            extent = candidateExtent;
        }
    };
    // Every traffic and parked vehicle is asked directly, as the object it is: this runs for every
    // pair of driving vehicles each step and most pairs are far apart, so the broad test comes
    // first, on the step's cached matrix read in place, and only a near vehicle is asked whether it
    // follows its path, which costs a point on its spline. Neither question changes what the other
    // answers.
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    const vystl::vector<TrafficVehicle*>& vehicles = traffic.getVehicles();
    const bool preRolling = traffic.getPreRollRemaining() > 0.0f;
    // The matrix the broad test reads: the step's cached one in place, taken when not yet cached
    // (an object without a body stands at the origin).
    auto matrixOf = [preRolling](Object& other) -> const Matrix& {
        if (other.getBody() == nullptr)
            return Matrix::_identity;
        if (const Matrix* cached = other.TryGetStepMatrix(preRolling)) [[likely]]
            return *cached;
        return other.getMatrix();
    };
    auto nearVehicle = [&](Object& other, const Matrix*& matrix, Vector3& velocity) {
        matrix = &matrixOf(other);
        velocity = other.getVelocity();
        return !far(matrix->getTranslation(), velocity, other.getDimensions2D());
    };

    // The pass's entries, made again when anything they hold may have changed. A vehicle whose
    // matrix is not cached yet is placed once a pair takes it (taking it first would change when
    // its step's matrix is taken).
    BroadTable& table = smBroadTable;
    const int pass = traffic.getVehiclePass();
    const bool tabled = pass != 0 && !preRolling && vehicles.size() <= BroadTable::KU_CAPACITY;
    if (tabled &&
        (table.miPass != pass || table.miStepKey != smiStepKey || table.miMotionChanges != smiMotionChanges ||
         std::memcmp(&table.mfLookAhead, &lookAhead, sizeof(float)) != 0 || table.mpList != vehicles.data() ||
         table.muCount != vehicles.size())) {
        table.miPass = pass;
        table.miStepKey = smiStepKey;
        table.miMotionChanges = smiMotionChanges;
        table.mfLookAhead = lookAhead;
        table.mpList = vehicles.data();
        table.muCount = vehicles.size();
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            const TrafficVehicle& other = *vehicles[i];
            table.maiUnloaded[i] = other.getIsUnloaded() ? -1 : 0;
            const Matrix* placed =
                other.getBody() == nullptr ? &Matrix::_identity : other.TryGetStepMatrix(false);
            table.maiPlaced[i] = placed != nullptr ? -1 : 0;
            if (placed != nullptr) {
                table.mafX[i] = placed->M41;
                table.mafY[i] = placed->M42;
            }
            table.mafTravel[i] = travelOf(other.getVelocity());
            table.mafReach[i] = reachOf(other.getDimensions2D());
        }
    }
    // Every share's broad test first, four lanes at a time (the count rounded up stays within the
    // room), and from it the vehicles the shares leave open, in list order: not unloaded, and not
    // placed and far. Each lane works out farBy's sums in farBy's order. A lane's bits gather 32
    // entries' worth before they are joined into the mask; the bits past the list's end (the
    // rounded-up entries) are cleared.
    std::uint64_t open = 0;
    if (tabled) {
        const std::size_t count = (vehicles.size() + 3) & ~std::size_t{3};
        const Floats4 centreX = {centre.X, centre.X, centre.X, centre.X};
        const Floats4 centreY = {centre.Y, centre.Y, centre.Y, centre.Y};
        const Floats4 ownTravels = {ownTravel, ownTravel, ownTravel, ownTravel};
        const Floats4 ownReaches = {ownReach, ownReach, ownReach, ownReach};
        for (std::size_t first = 0; first < count; first += 32) {
            Bits4 bits = {};
            Bits4 laneBits = {1U, 2U, 4U, 8U};
            for (std::size_t i = first; i < std::min(count, first + 32); i += 4) {
                const Floats4 dx = centreX - LoadFour<Floats4>(&table.mafX[i]);
                const Floats4 dy = centreY - LoadFour<Floats4>(&table.mafY[i]);
                const Ints4 farShare = dx * dx + dy * dy > LoadFour<Floats4>(&table.mafTravel[i]) +
                                                               ownTravels + ownReaches +
                                                               LoadFour<Floats4>(&table.mafReach[i]);
                const Ints4 settled = LoadFour<Ints4>(&table.maiUnloaded[i]) |
                                      (LoadFour<Ints4>(&table.maiPlaced[i]) & farShare);
                bits |= std::bit_cast<Bits4>(settled == 0) & laneBits;
                laneBits <<= 4U;
            }
            open |= static_cast<std::uint64_t>(bits[0] | bits[1] | bits[2] | bits[3]) << first;
        }
        if (vehicles.size() < BroadTable::KU_CAPACITY)
            open &= (std::uint64_t{1} << vehicles.size()) - 1U;
    }

    const bool following = getIsCurrentlyFollowingPath();
    const Matrix* matrix = nullptr;
    Vector3 velocity;
    // Asks one traffic vehicle, the i-th of the list, as without the shares (placing it). An
    // entry placed when the mask was made is open only when near: its share's test is farBy's on
    // the values nearVehicle would read (none of them changes within the pass without a counted
    // change, which makes the table again), so only an entry placed now is tested here.
    auto ask = [&](std::size_t i) {
        TrafficVehicle* other = vehicles[i];
        if (other == this)
            return;
        if (tabled) {
            if (table.maiPlaced[i] != 0) {
                matrix = &matrixOf(*other);
                velocity = other->getVelocity();
            } else {
                const bool near = nearVehicle(*other, matrix, velocity);
                table.maiPlaced[i] = -1;
                table.mafX[i] = matrix->M41;
                table.mafY[i] = matrix->M42;
                if (!near)
                    return;
            }
        } else if (other->getIsUnloaded() || !nearVehicle(*other, matrix, velocity)) {
            return;
        }
        if (!following && !other->getIsCurrentlyFollowingPath())
            return;
        consider(*matrix, velocity, other->getDimensions2D(), false);
    };
    if (tabled) {
        for (std::uint64_t rest = open; rest != 0; rest &= rest - 1)
            ask(static_cast<std::size_t>(std::countr_zero(rest)));
    } else {
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            ask(i);
    }
    if (following) {
        for (ParkedVehicle* parked : WorldScreenObjects::mParkedVehicleManager.getVehicles()) {
            if (!parked->getIsUnloaded() && parked->getIsCrashing() && nearVehicle(*parked, matrix, velocity))
                consider(*matrix, velocity, parked->getDimensions2D(), false);
        }
    }
    if (getShouldSwerveToAvoidPlayer()) {
        Player& player = WorldScreenObjects::mPlayer;
        const int count = player.getCarCount();
        for (int i = 0; i < count; ++i) {
            if (!player.IsKilled(i))
                consider(player.CarMatrix(i), Vector3(), player.CarDimensions(i), true);
        }
    }
    const IFeatureQuery& features = FeatureQuery::Get();
    for (int i = 0; i < features.GetMeteorCount(); ++i) {
        Object* meteor = features.GetMeteor(i);
        if (meteor != nullptr && meteor->getIsPhysical())
            consider(meteor->getMatrix(), Vector3(), meteor->getDimensions2D(), false);
    }
}

TrafficVehicle::PredictionSelf TrafficVehicle::GetPredictionSelf()
{
    PredictionSelf self;
    self.mpVehicle = this;
    self.mCentre = getPosition();
    self.mCentre.Z = 0.0f;
    self.mSize = getDimensions2D();
    self.mVelocity = getVelocity();
    self.mfAngle = mpBody != nullptr ? mpBody->GetAngle() : 0.0f;
    self.mfHalfNarrowSide = std::min(self.mSize.X, self.mSize.Y) / 2.0f;
    return self;
}

const TrafficVehicle::Vector3& TrafficVehicle::ForwardOfAngle(float angle)
{
    if (!mbForwardKnown || std::memcmp(&mfForwardAngle, &angle, sizeof(float)) != 0) {
        mForwardOfAngle = Vector3(std::sin(angle), -std::cos(angle), 0.0f);
        mfForwardAngle = angle;
        mbForwardKnown = true;
    }
    return mForwardOfAngle;
}

float TrafficVehicle::GetObjectCollisionTime(const Matrix& other, Vector3 velocity, float /*angularVelocity*/,
                                             Vector2 size, bool& left, float& distance, float& extent)
{
    PredictionSelf self = GetPredictionSelf();
    const float t = GetObjectCollisionTime(self, other, velocity, size, left, distance, extent);
    if (t == FLT_MAX)
        left = IsOnLeft(self, other.getTranslation());
    return t;
}

bool TrafficVehicle::IsOnLeft(PredictionSelf& self, Vector3 otherCentre)
{
    otherCentre.Z = 0.0f;
    Vector3 d = otherCentre - self.mCentre;
    const float length = d.Length();
    if (length > 0.001f)
        d = d / length;
    const Vector3& forward = self.Forward();
    float degrees = MathHelper::ToDegrees(std::atan2(d.Y, d.X) - std::atan2(forward.Y, forward.X));
    if (degrees >= 180.0f)
        degrees -= 360.0f;
    return degrees + GetVehicleDirectionBias() < 0.0f;
}

float TrafficVehicle::GetObjectCollisionTime(PredictionSelf& self, const Matrix& other, Vector3 velocity,
                                             Vector2 size, bool& left, float& distance, float& extent)
{
    Vector3 ownCentre = self.mCentre;
    Vector3 otherCentre = other.getTranslation();
    otherCentre.Z = 0.0f;
    const Vector2 ownSize = self.mSize;
    const float length = (otherCentre - ownCentre).Length();

    // The side and the swerve's reach matter only for a collision: most near pairs have none, so
    // they are worked out on the way out of one.
    auto collides = [&](float t) {
        left = IsOnLeft(self, other.getTranslation());
        const float reach = std::sqrt(size.X * size.X + size.Y * size.Y) +
                            std::sqrt(ownSize.X * ownSize.X + ownSize.Y * ownSize.Y);
        distance = KF_SWERVE_DISTANCE_SHARE * reach;
        extent = reach;
        return t;
    };
    if (length < std::min(size.X, size.Y) / 2.0f + self.mfHalfNarrowSide + 1.0f)
        return collides(0.0f);

    const Vector3 ownVelocity = self.mVelocity;
    const Vector3 otherForward = other.getDown();
    const float near =
        (size.X + ownSize.X) * (size.X + ownSize.X) + (size.Y + ownSize.Y) * (size.Y + ownSize.Y);
    for (int k = 0; k < KI_PREDICTION_STEPS; ++k) {
        if (SquaredDistance(ownCentre, otherCentre) < near) {
            const Vector3& forward = self.Forward();
            const CollisionTest::BoxPlacement otherBox{otherCentre.X,
                                                       otherCentre.Y,
                                                       KF_PREDICTION_BOX_SCALE * size.X,
                                                       KF_PREDICTION_BOX_SCALE * size.Y,
                                                       otherForward.X,
                                                       otherForward.Y};
            const CollisionTest::BoxPlacement ownBox{ownCentre.X,
                                                     ownCentre.Y,
                                                     KF_PREDICTION_BOX_SCALE * ownSize.X,
                                                     KF_PREDICTION_BOX_SCALE * ownSize.Y,
                                                     forward.X,
                                                     forward.Y};
            // Near pairs are nearly always clearly apart (a lane's next vehicle, the oncoming
            // lane's): the exact test is only set up for the others.
            if (!CollisionTest::AreApart(otherBox, ownBox)) {
                mObject1.Set(otherBox.x, otherBox.y, otherBox.sizeA, otherBox.sizeB, otherBox.dirX,
                             otherBox.dirY);
                mObject2.Set(ownBox.x, ownBox.y, ownBox.sizeA, ownBox.sizeB, ownBox.dirX, ownBox.dirY);
                if (mObject1.Overlaps(&mObject2))
                    return collides(static_cast<float>(k) * KF_PREDICTION_STEP);
            }
        }
        ownCentre += ownVelocity * KF_PREDICTION_STEP;
        otherCentre += velocity * KF_PREDICTION_STEP;
    }
    distance = extent = 0.0f;
    return FLT_MAX;
}

} // namespace ZarvoLib
