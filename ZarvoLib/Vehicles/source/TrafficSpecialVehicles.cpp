/*
 * Builds and runs the traffic vehicles that behave differently from ordinary traffic, most of them
 * on a shared base which reads a constant settings record. Construction runs from the splined
 * base, through the settings switches, to the subclass's own state, so each subclass calls its
 * parent's Construct before setting its own fields. Behaviour is then added around the base Update
 * and drawing calls. The ambulance and both cops share one roof light routine, which keeps no
 * state and works out the flash from the vehicle's age. The bad cop stands apart, as it is placed
 * by position and heading instead of on a spline.
 */
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

#include <cassert>
#include <cfloat>
#include <cmath>

#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/TrafficSpline.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

// The construction settings of each class.
//                                                  kind                      evasive twinkles burning quick
constexpr SpecialVehicleSettings KS_SUBSTITUTE{Object::E_TYPE_NONE, true, true, false, false};
constexpr SpecialVehicleSettings KS_AMBULANCE{Object::E_TYPE_NONE, true, false, false, false};
constexpr SpecialVehicleSettings KS_BANK_VAN{Object::E_TYPE_NONE, true, false, true, false};
constexpr SpecialVehicleSettings KS_PIZZA_VAN{Object::E_TYPE_NONE, true, false, true, false};
constexpr SpecialVehicleSettings KS_LIMO{Object::E_TYPE_LIMO, true, true, false, false};
// The one record with the quick flag set, which Construct turns into setQuickExplode(true).
constexpr SpecialVehicleSettings KS_GAS_TANKER{Object::E_TYPE_GAS_TANKER, false, false, false, true};
constexpr SpecialVehicleSettings KS_MISSILE_TRUCK{Object::E_TYPE_NONE, false, false, true, false};
// Burning is off here because the bulldozer's own Update turns the health drain on later, after
// its time on the road runs out.
constexpr SpecialVehicleSettings KS_BULLDOZER{Object::E_TYPE_BULLDOZER, false, false, false, false};
constexpr SpecialVehicleSettings KS_GOOD_COP{Object::E_TYPE_GOOD_COP, false, false, false, false};
constexpr SpecialVehicleSettings KS_ICE_CREAM_VAN{Object::E_TYPE_NONE, false, false, true, false};
constexpr SpecialVehicleSettings KS_TAXI{Object::E_TYPE_TAXI, true, false, false, false};

// The roof lights' flare.
constexpr ImageDictionary::EImage KE_LIGHT_IMAGE = ImageDictionary::E_IMAGE_COPLIGHTFLARE;
// Drawn just in front of the vehicle, behind its impact effects.
constexpr float KF_LIGHTS_ON_ROOF_LAYER_DEPTH_OFFSET = LayerDepths::KF_LIGHTS_ON_ROOF_LAYER_DEPTH_OFFSET;
// The ambulance's light sits 0.6 m towards the front (down the screen's matrix), 2.5 m high; the
// cops' 2.8 m back, 1.5 m high.
constexpr float KF_AMBULANCE_LIGHT_OFFSET = 0.6f;
// Heights are absolute world Z values, not offsets from the vehicle, because GetLightPosition
// overwrites Z with them.
constexpr float KF_AMBULANCE_LIGHT_HEIGHT = 2.5f;
constexpr float KF_COP_LIGHT_OFFSET = 2.8f;
constexpr float KF_COP_LIGHT_HEIGHT = 1.5f;
// Within a cycle: right until 0.3, dark until 0.5, left until 0.8, then dark.
constexpr float KF_RIGHT_END = 0.3f;
constexpr float KF_LEFT_START = 0.5f;
constexpr float KF_LEFT_END = 0.8f;

// The bulldozer's damage: blasts one and a half times, collisions half.
constexpr float KF_BULLDOZER_BLAST_DAMAGE = 1.5f;
constexpr float KF_BULLDOZER_COLLISION_DAMAGE = 0.5f;

// The ice-cream van's white scorch mark is twice the explosion's.
constexpr float KF_ICE_SCORCH_SCALE = 2.0f;

// Taken from the vehicle's matrix so that the light turns with the vehicle. The result is
// relative, and GetLightPosition adds it to the position.
Vector3 AmbulanceLightOffset(Vehicle& vehicle)
{
    return vehicle.getMatrix().getDown() * KF_AMBULANCE_LIGHT_OFFSET;
}

Vector3 CopLightOffset(Vehicle& vehicle)
{
    return vehicle.getMatrix().getBackward() * KF_COP_LIGHT_OFFSET;
}

} // namespace

// Returns false, leaving the output untouched, when the vehicle is not driving or the cycle is in
// a dark part, so callers must test the result before using the position.
bool RoofLights::GetLightPosition(Vehicle& vehicle, Vector3 along, float height, Vector3* position)
{
    if (vehicle.getCurrentState() != Vehicle::E_VEHICLE_STATE_DRIVING)
        return false;
    const float t = vehicle.getTimeSinceSpawned() / KF_CYCLE;
    // Dropping the whole cycles leaves a phase from 0 up to 1. For example, 2.6 cycles since
    // spawning gives 0.6, which falls in the left part, while 2.4 gives 0.4, which is dark.
    const float phase = t - std::floor(t);
    float side = 0.0f;
    if (phase < KF_RIGHT_END)
        side = KF_SIDE;
    else if (phase >= KF_LEFT_START && phase < KF_LEFT_END)
        side = -KF_SIDE;
    else
        return false;
    *position = vehicle.getPosition() + vehicle.getMatrix().getRight() * side + along;
    // Replaces Z after the sum, so neither the vehicle's own height nor any Z in the offset along
    // it reaches the light.
    position->Z = height;
    return true;
}

// A null texture is tested first and simply leaves the light undrawn. The flare's depth is taken
// from the vehicle's, so it keeps its place in front when the vehicle changes layer.
void RoofLights::Draw(Vehicle& vehicle, CGtTexture* light, Vector3 along, float height)
{
    Vector3 point;
    if (light == nullptr || !GetLightPosition(vehicle, along, height, &point))
        return;
    Vector2 screen = WorldScreenCamera::WorldToScreenPosition(point, true);
    Vector2 origin(0.5f, 0.5f);
    Vector2 size(static_cast<float>(light->getWidth()), static_cast<float>(light->getHeight()));
    Color white = Color::getWhite();
    HostGraphics::DrawSprite(light, &screen, nullptr, &white, 0.0f, &origin, &size,
                             HostGraphics::SpriteEffects::None,
                             vehicle.getLayerDepth() + KF_LIGHTS_ON_ROOF_LAYER_DEPTH_OFFSET, true);
}

// The switches only ever turn things on: a false setting leaves whatever the splined Construct
// chose. They come after that call so that its set-up cannot overwrite them.
void TrafficSpecialVehicle::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                      float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     mSettings.meKind);
    // Hold, side and steer are set as a group. A class without this flag that wants to swerve has
    // to supply its own values, as the good cop does in its Update.
    if (mSettings.mbEvasive) {
        mfSwerveHold = KF_EVASIVE_SWERVE_HOLD;
        mbKeepObstacleSide = true;
        mfSwerveSteer = KF_EVASIVE_SWERVE_STEER;
    }
    if (mSettings.mbTwinkles)
        setDoesTwinkle(true);
    if (mSettings.mbBurning)
        mbHealthDrain = true;
    if (mSettings.mbQuickExplode)
        setQuickExplode(true);
}

TrafficSpecial::TrafficSpecial() : TrafficSpecialVehicle(KS_SUBSTITUTE) { }
TrafficBankVan::TrafficBankVan() : TrafficSpecialVehicle(KS_BANK_VAN) { }
TrafficLimo::TrafficLimo() : TrafficSpecialVehicle(KS_LIMO) { }
TrafficGasTanker::TrafficGasTanker() : TrafficSpecialVehicle(KS_GAS_TANKER) { }
TrafficMissileTruck::TrafficMissileTruck() : TrafficSpecialVehicle(KS_MISSILE_TRUCK) { }

// Ambulance.

TrafficAmbulance::TrafficAmbulance() : TrafficSpecialVehicle(KS_AMBULANCE) { }

void TrafficAmbulance::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                 float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficSpecialVehicle::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
    mpLightTexture = ImageDictionary::GetTexture(KE_LIGHT_IMAGE);
}

void TrafficAmbulance::DrawLights(Camera& /*camera*/)
{
    RoofLights::Draw(*this, mpLightTexture, AmbulanceLightOffset(*this), KF_AMBULANCE_LIGHT_HEIGHT);
}

// Pizza van.

TrafficPizzaVan::TrafficPizzaVan() : TrafficSpecialVehicle(KS_PIZZA_VAN) { }

void TrafficPizzaVan::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficSpecialVehicle::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
    // Assigned after the base Construct so that the pizza slice is the image left in place,
    // whatever the vehicle type set up.
    mpTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_PIZZA_SLICE);
}

// Bulldozer.

TrafficBulldozer::TrafficBulldozer() : TrafficSpecialVehicle(KS_BULLDOZER) { }

void TrafficBulldozer::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                 float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficSpecialVehicle::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
    mbCanZudavOnImpact = false;
    // The clock restarts with each Construct, so an object constructed again does not carry over
    // its earlier time.
    mfTimeOnRoad = 0.0f;
}

// Every reason other than a smashbreaker takes the half share, not just collisions. Damage of 100
// becomes 150 from a smashbreaker and 50 otherwise.
int TrafficBulldozer::ModifyHealthDamage(EImpactReason reason, int damage)
{
    const float share =
        reason == E_IMPACT_REASON_SMASHBREAKER ? KF_BULLDOZER_BLAST_DAMAGE : KF_BULLDOZER_COLLISION_DAMAGE;
    // The cast drops the fraction, so a collision of 25 costs 12 and a collision of 1 costs
    // nothing.
    return static_cast<int>(static_cast<float>(damage) * share);
}

void TrafficBulldozer::Update(Vector4 focalArea, StepTime step)
{
    TrafficSpecialVehicle::Update(focalArea, step);
    // Counts simulation time in every vehicle state, since nothing here checks for driving.
    mfTimeOnRoad += step.mfSimTimestep;
    if (mfTimeOnRoad > KF_TIME_BEFORE_BURNING)
        mbHealthDrain = true;
}

// Good cop.

TrafficGoodCop::TrafficGoodCop() : TrafficSpecialVehicle(KS_GOOD_COP) { }

// The spline must not be null, as it is read here directly. Its info may be null, in which case
// the east-west distance is used.
void TrafficGoodCop::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                               float speedMPH, bool report, ArrowId arrow)
{
    TrafficSpecialVehicle::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
    mbAllowedEscape = false;
    mbHasSwerved = false;
    // Kept because a vehicle can start part way along its spline, and the swerve is triggered by
    // distance travelled, not by the position on the spline.
    mfStartDistance = startDistance;
    const SplineInfo* info = spline->mpSplineInfo;
    const bool northSouth = info != nullptr && (info->getFromNorth() || info->getFromSouth());
    mfSwerveDistance = northSouth ? KF_NORTH_SOUTH_SWERVE_DISTANCE : KF_EAST_WEST_SWERVE_DISTANCE;
    mpLightTexture = ImageDictionary::GetTexture(KE_LIGHT_IMAGE);
}

void TrafficGoodCop::DrawLights(Camera& /*camera*/)
{
    RoofLights::Draw(*this, mpLightTexture, CopLightOffset(*this), KF_COP_LIGHT_HEIGHT);
}

void TrafficGoodCop::Update(Vector4 focalArea, StepTime step)
{
    // With a start at 40 and a swerve distance of 30, say, this fires on the first update that
    // finds the cop beyond 70. The flag limits the swerve and its voice line to once per
    // Construct.
    if (mfSplineDistance - mfStartDistance > mfSwerveDistance && !mbHasSwerved) {
        // Hold and steer are in place before the swerve starts, and all of this comes before the
        // base Update, so the same step already runs with the blocking state.
        mfSwerveHold = KF_BLOCK_SWERVE_HOLD;
        mfSwerveSteer = KF_BLOCK_SWERVE_STEER;
        StartSwerving(true, 1.0f, 1.0f);
        mbHasSwerved = true;
        mfStopBrake = 1.0f;
        VoiceOverQueue::AddToQueue(
            new VoiceOverRequest(AudioDictionary::Range(AudioDictionary::E_VO_GOOD_COPS4),
                                 KF_VOICE_SEPARATION, KI_VOICE_PRIORITY));
    }
    TrafficSpecialVehicle::Update(focalArea, step);
}

// Once the swerve has begun, normal driving is skipped for good, until Construct clears the flag,
// so that it cannot work against the block.
void TrafficGoodCop::UpdateDriving()
{
    if (!mbHasSwerved)
        TrafficSpecialVehicle::UpdateDriving();
}

// Ice-cream van.

TrafficIceCreamVan::TrafficIceCreamVan() : TrafficSpecialVehicle(KS_ICE_CREAM_VAN) { }

// Replaces the inherited smashbreaker outright: the level is ignored and the base version is not
// called. The flag is what lets Update and Draw touch the ring.
void TrafficIceCreamVan::TriggerSmashbreaker(int /*level*/)
{
    mIceRing.Trigger(getPosition(), mfLayerDepth + LayerDepths::KF_SMASHBREAKER_LAYER_DEPTH_OFFSET);
    mbIceRingActive = true;
}

void TrafficIceCreamVan::StartExplosion(float scorchRadius, Explosion::AudioParams* audio,
                                        Explosion::EStyle style)
{
    // Only the white mark is enlarged. A radius of 3 gives a white mark of 6, while the base
    // explosion still receives 3.
    PlayEvents::Get().AddScorchMark(getPosition(), KF_ICE_SCORCH_SCALE * scorchRadius,
                                    ImageDictionary::E_IMAGE_WHITE_SCORCHMARK);
    TrafficSpecialVehicle::StartExplosion(scorchRadius, audio, style);
}

void TrafficIceCreamVan::Update(Vector4 focalArea, StepTime step)
{
    TrafficSpecialVehicle::Update(focalArea, step);
    if (mbIceRingActive)
        mIceRing.Update();
}

// Wheel spin goes down before the body and the ice ring after it. The shadow pass draws the body
// alone, so neither effect casts a shadow. The body is drawn by calling Object::Draw directly, in
// plain white.
void TrafficIceCreamVan::Draw(Camera& camera)
{
    const bool shadow = WorldScreenCamera::IsDrawingShadow();
    if (!shadow)
        DrawWheelSpin(camera);
    Object::Draw(camera, Color::getWhite());
    if (!shadow && mbIceRingActive)
        mIceRing.Draw();
}

// Taxi.

TrafficTaxi::TrafficTaxi() : TrafficSpecialVehicle(KS_TAXI) { }

TrafficTaxi::~TrafficTaxi()
{
    DestroySounds();
}

void TrafficTaxi::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                            float speedMPH, bool report, ArrowId arrow)
{
    TrafficSpecialVehicle::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
    mfHornTimer = Rand(KF_MIN_HORN_TIME, KF_MAX_HORN_TIME);
    mbVoicePlayed = false;
    // A negative value parks the voice timer, since Update counts down only from zero or above. It
    // is armed when the sounds are created.
    mfVoiceTimer = -1.0f;
    DestroySounds();
}

void TrafficTaxi::Update(Vector4 focalArea, StepTime step)
{
    TrafficSpecialVehicle::Update(focalArea, step);
    // Sounds are created on the first Update after Construct or Unload has released them, and only
    // while both pointers are null.
    if (mpHornSound == nullptr && mpVoiceSound == nullptr) {
        const IFeatureQuery& features = FeatureQuery::Get();
        const int index = features.GetTaxiIndex(getId());
        AudioMixer::CreateInstance(mpHornSound,
                                   static_cast<AudioDictionary::EAudio>(AudioDictionary::E_HORN1 + index),
                                   getId(), MixerInstance::E_PROXIMITY_VEHICLES);
        AudioMixer::CreateLocalisedInstance(mpVoiceSound, features.getTaxiVoRandomAudio()->getNext());
        // Staggers the voices between taxis: index 0 draws its delay from a window starting at 0,
        // and index 2 from one starting at twice the stagger.
        const float first = KF_VOICE_STAGGER * static_cast<float>(index);
        mfVoiceTimer = Rand(first, first + KF_VOICE_SPREAD);
    }
    // Both timers stand still outside the driving state, so a wrecked taxi neither hoots nor
    // speaks.
    if (meState != E_VEHICLE_STATE_DRIVING)
        return;
    const float dt = step.mfSimTimestep;
    if (mfHornTimer >= 0.0f) {
        mfHornTimer -= dt;
        if (mfHornTimer < 0.0f) {
            // Picks a new random wait at once, so the horn keeps repeating, unlike the voice
            // below, which its flag limits to one play.
            mfHornTimer = Rand(KF_MIN_HORN_TIME, KF_MAX_HORN_TIME);
            if (mpHornSound != nullptr)
                mpHornSound->Play();
        }
    }
    if (mfVoiceTimer >= 0.0f && !mbVoicePlayed) {
        mfVoiceTimer -= dt;
        if (mfVoiceTimer < 0.0f) {
            mbVoicePlayed = true;
            if (mpVoiceSound != nullptr)
                mpVoiceSound->Play();
        }
    }
}

bool TrafficTaxi::Unload()
{
    const bool unloaded = TrafficSpecialVehicle::Unload();
    // Runs whatever the base Unload returned, and that result is still what the caller gets.
    DestroySounds();
    return unloaded;
}

// Called from Construct, Unload and the destructor, so it can run before any sound has been
// created or twice in a row.
void TrafficTaxi::DestroySounds()
{
    AudioMixer::DestroyInstance(mpHornSound);
    AudioMixer::DestroyInstance(mpVoiceSound);
}

// Bad cop.

void TrafficVehicleBadCop::Construct(Vector3 position, float heading, VehicleType* type, ArrowId arrow)
{
    // The two type flags are combined so that the vehicle answers to both traffic vehicle and bad
    // cop checks.
    Vehicle::Construct(type, true, static_cast<EType>(E_TYPE_TRAFFIC_VEHICLE | E_TYPE_BAD_COP));
    TrafficVehicle::Initialise(type, false, arrow);
    setPosition(position);
    // The heading is applied only when a body exists; without one it is dropped.
    if (mpBody != nullptr)
        setRotation(heading);
    mpLightTexture = ImageDictionary::GetTexture(KE_LIGHT_IMAGE);
}

void TrafficVehicleBadCop::DrawLights(Camera& /*camera*/)
{
    RoofLights::Draw(*this, mpLightTexture, CopLightOffset(*this), KF_COP_LIGHT_HEIGHT);
}

// Gives the player's ground position, leaving out Z. With no player vehicle, a build with asserts
// stops here, and one without them leaves the target unchanged, so the caller's earlier value
// stands.
void TrafficVehicleBadCop::GetTargetPosition(Vector2* target)
{
    Player& player = WorldScreenObjects::mPlayer;
    assert(player.getHasAVehicle());
    if (player.getHasAVehicle()) {
        const Vector3 p = player.getCurrentPlayerVehicle()->getPosition();
        *target = Vector2(p.X, p.Y);
    }
}

float TrafficVehicleBadCop::TimeUntilEscaped()
{
    // The largest float, so a test for the time falling below any finite limit does not succeed
    // and the bad cop does not escape by timing out.
    return FLT_MAX;
}

} // namespace ZarvoLib
