#pragma once
// The base of every world object (vehicles, props, money bags, meteors, missiles): its physics
// body, identity, kind, draw settings, attached effects, two sound slots, recent impacts and the
// state of falling out, sinking, fading and burning.
//
// Every live object holds one slot of a static table of 1024; other parts of the game keep its
// ObjectId and look it up with Find, so an id whose object was unloaded, or whose slot now holds
// another object, finds nothing. Slots are handed out 0, 1, 2, ... at first and then the last
// freed first; once every object has left the table it hands them out from 0 again, so a level
// loaded after another gets the slots the first level got (objects are updated and touched in
// slot order, so play depends on it). Serials start at 1 and are never reused. With all 1024 slots taken, Initialise
// refuses the object (logged once until a slot is freed): it answers false, the object stays
// unloaded and its id invalid, and callers skip it.
//
// Units: metres, metres per second, radians (the roll angle in degrees) and seconds of simulation
// time (the simulation timestep of the StepTime its update is handed). Subclasses create the body
// (after Initialise) and override the virtual operations; the base class owns the body's
// CollisionUserData. Objects are unloaded by their managers before they are deleted: the
// destructor leaves the table and the physics world alone. Main thread only; contact handling
// runs inside b2World::Step, where no body may be created or destroyed.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "VySTL/small_block.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibRendering/Effects.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/StepTime.h"

class b2Body;
class b2Contact;
class b2Fixture;

namespace ZarvoLib {

class Camera;
class CollisionUserData;
class Model3D;
struct EffectUpCalls;

class Object {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // The object's kind, as bit flags; the subclasses pass theirs to Initialise.
    enum EType : int {
        E_TYPE_NONE = 0,
        E_TYPE_MISSILE = 0x2,
        E_TYPE_LIMO = 0x4,
        E_TYPE_METEOR = 0x8,
        E_TYPE_MONEY_BAG = 0x10,
        E_TYPE_PARKED_VEHICLE = 0x20,
        E_TYPE_PLAYER_VEHICLE = 0x40,
        E_TYPE_PROP = 0x100,
        E_TYPE_VEHICLE = 0x200,
        E_TYPE_TRAFFIC_VEHICLE = 0x400,
        E_TYPE_SPLINED_TRAFFIC = 0x800,
        E_TYPE_BAD_COP = 0x1000,
        E_TYPE_TAXI = 0x2000,
        E_TYPE_GAS_TANKER = 0x4000,
        E_TYPE_GOOD_COP = 0x8000,
        E_TYPE_BULLDOZER = 0x10000,
    };

    // One recent impact: the other object, whether it was the smashbreaker's blast (or a
    // contact), and the seconds left before the same pair counts again.
    struct ImpactPair {
        ObjectId mOther;
        bool mbSmashbreaker = false;
        float mfTimeLeft = 0.0f;
    };

    // A stack of free slot indices of fixed capacity.
    struct FreeIndexStack {
        int maiIndices[1024] = {};
        int miCount = 0;
    };

    static constexpr int KI_NUM_OBJECTS = 1024;
    static constexpr int KI_NUM_MODEL_SUFFIXES = 7;
    static constexpr int KI_NUM_IMPACT_SIZES = 4;
    // Layers: 1 on the ground, 0 sunk into a hole or water.
    static constexpr int KI_LAYER_SUNK = 0;
    static constexpr int KI_LAYER_GROUND = 1;
    // Ground kinds of the last physics step's contacts.
    static constexpr int KI_GROUND_NONE = 0;
    static constexpr int KI_GROUND_WATER = 1;
    static constexpr int KI_GROUND_OTHER = 2;
    static constexpr float KF_GRAVITY = -9.81f;
    static constexpr float KF_MAX_HEIGHT = 50.0f;
    static constexpr float KF_FALLING_OUT_TIME = 2.0f;
    static constexpr float KF_BURNING_TIME = 3.0f;
    static constexpr float KF_IMPACT_INTERVAL = 0.1f;
    static constexpr float KF_LANDING_SMOKE_LIFETIME = 0.6f;
    // An impact sound still playing is kept when asked for again within this many seconds.
    static constexpr float KF_IMPACT_SOUND_REPEAT_TIME = 0.2f;
    static constexpr float KF_SPLASH_SIZE = 0.85f;

    // The table (static).
    static Object* maObjects[KI_NUM_OBJECTS];
    static FreeIndexStack maFreeObjectIndices;
    static bool mbFreeObjectIndicesInitialised;
    // The next object's serial. Kept from one play to the next: an id a play left behind never
    // names an object of a later play.
    static int32_t mNextId;

    static RandomAudio saRandomAudios[KI_NUM_IMPACT_SIZES];
    static const vystl::wstring K_POLYGON_SINK_STRING;
    static const vystl::wstring K_POLYGON_SUNK_STRING;
    static const vystl::wstring K_QUAKE_POLY_NAME;
    static int mMonitorPage;
    // Advanced by every new step number handed and by every extra step; never -1.
    static int smiStepKey;
    // Advanced whenever an object changes its body's motion or what it is outside the physics
    // step: its velocity, its transform, its body made or destroyed, its size, loaded or unloaded.
    // What is read of every object many times a step may be kept while this stays the same.
    static int smiMotionChanges;
    static int smiHandedStep;
    static int mUpdateFallingOutMon;
    static int mUpdateFeaturesMon;
    static int mUpdateEffectsMon;

    // Empties every slot. Called once when the game view initialises.
    static void Construct();
    // The object of the id's slot while its serial matches; null for a null, invalid or stale id
    // and before any object was initialised.
    static Object* Find(const ObjectId* id);
    // The object that the body's user data names; null without object user data.
    static Object* Find(const b2Body* body);
    // Where the sounds that follow the id's object are: the object's position while it has a
    // body (true); false, and the position untouched, without one.
    static bool FindSoundPosition(const ObjectId* id, Vector3& position);
    // The drawing layer's up-calls that the objects answer, every one given: where a frozen
    // vehicle is for its ice cube, from the table while the object has a body
    // (ObjectEffectAnswers.cpp binds them when the program starts).
    static EffectUpCalls EffectAnswers();
    // Fills the four sets of impact sounds. Called when a level loads.
    static void LoadLevel();
    // a + a random double in [0, 1) x (b - a), from the game's generator.
    static float Rand(float a, float b);
    // force x clamp((radius - distance) / radius, 0, 1) inside the radius, else 0.
    static float GetOutwardsForceAmount(float distance, float radius, float force);
    // The name contains "_sink".
    static bool IsSinkPolygon(const vystl::wstring& name);
    // During a quake every polygon acts; otherwise all but the quake hole.
    static bool IsPolygonActive(const vystl::wstring& name);
    // The step the simulation is in, for what holds for one step only (the matrix cache): BeginStep
    // takes the number of the step the world is handed (StepTime::miStep), AdvanceStep starts one
    // more step inside it (the traffic's pre-roll steps the world several times in one).
    static void BeginStep(int step);
    static void AdvanceStep();

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Gives the object its kind, start values, a new serial and a table slot. False when the
    // table is full: the object then stays unloaded with an invalid id.
    bool Initialise(EType type);
    const ObjectId* getId() const { return &mId; }
    // Destroys the body (and its user data) in the world screen's physics world, if any.
    void RemovePhysics();

    // Virtual operations, with the base behaviour.
    virtual void StopAudio();
    virtual float GetImpactInterval(bool smashbreaker);
    virtual int getExplosionStyle() { return 0; }
    virtual float GetSmashbreakerRadius() { return 0.0f; }
    virtual float GetSmashbreakerForce() { return 0.0f; }
    virtual bool getDoesSmashbreakerDamage() { return true; }
    virtual bool getCrashesPlayer() { return true; }
    virtual float getFlashAmount() { return 0.0f; }
    // Releases effects, sounds, body and slot (once); the id then finds nothing. True.
    virtual bool Unload();
    // Replaces the landing puff at the object's position.
    virtual void PlayLanding();
    // Deletes the landing puff; false.
    virtual bool CancelLanding();
    // Height above the ground above 0.
    virtual bool getInAir() { return mPosition.Z > 0.0f; }
    virtual Matrix getModelRotation();
    // Back to the start of a level: body at (0, 0) and still, effects and sounds gone, on the
    // ground; keeps the id and slot.
    virtual void Reset();
    virtual void OnObjectStopped(Vector3* /*position*/) { }
    // Falling-out time in [0, 2).
    virtual bool getIsFallingOut()
    {
        return mfFallingOutTime >= 0.0f && mfFallingOutTime < KF_FALLING_OUT_TIME;
    }
    virtual void StartFadeOut();
    // By default unloads the object.
    virtual void OnFellOut();
    virtual void UpdateTornadoForces(StepTime step);
    virtual void Destroy() { }
    virtual bool getIsCurrentlyExplodable() { return false; }
    virtual bool getHasExploded() { return false; }
    virtual bool getIsCurrentlyUndamaged() { return false; }
    virtual bool getIsCollidableWithEnvironment() { return true; }
    virtual void UpdatePlane();
    virtual void UpdateTidalWave();
    virtual void UpdateMonster();
    virtual void HitBySuperFeature() { mbHitBySuperFeature = true; }
    virtual void UpdateManholes(StepTime /*step*/) { }
    virtual void UpdateShattering(StepTime /*step*/) { }
    virtual void UpdateFreezing(StepTime /*step*/) { }
    virtual void UpdateMagnet() { }
    virtual void CollidedWithManhole() { mbHitByManhole = true; }
    virtual void UpdateTornadoCollision() { }
    // The per-step base update, by the step's times; subclasses call it from their own.
    virtual void Update(StepTime step);
    virtual void Draw(Camera& camera, Color tint);
    // true: the quake's hole. Starts the fall at -9.81 m/s.
    virtual void OnStartFallingOut(bool /*quake*/) { mfVerticalVelocity = KF_GRAVITY; }
    virtual void OnStartFallingIntoWater() { CancelLanding(); }
    virtual void StartBurning() { mfBurningTime = KF_BURNING_TIME; }
    virtual bool CanCollide(b2Body* /*other*/) { return true; }
    // Whether the contact acts this step from this object's side; also records the ground under
    // the object and starts sinking (see the source for the rules).
    virtual bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact);
    virtual float getDistanceMoved() { return 0.0f; }
    virtual void StartExplosion(float scorchRadius, Explosion::AudioParams* audio, Explosion::EStyle style);

    // Position and motion.
    Vector3 getPosition()
    {
        // The body's position read through its place in the body (a b2Vec2, two floats): asked
        // many times a step by every part of the game.
        if (mpBodyPosition != nullptr) {
            float p[2];
            std::memcpy(p, mpBodyPosition, sizeof(p));
            mPosition.X = p[0] - mBodyOffset.X;
            mPosition.Y = p[1] - mBodyOffset.Y;
        }
        return mPosition;
    }
    // Moves the body too, and turns it back to heading 0.
    void setPosition(Vector3 position);
    Vector3 getVelocity() const
    {
        if (mpBodyVelocity == nullptr)
            return Vector3::mZero;
        float v[2];
        std::memcpy(v, mpBodyVelocity, sizeof(v));
        return {v[0], v[1], 0.0f};
    }
    // Wakes a non-static body when the velocity is not zero; leaves static bodies alone.
    void setVelocity(Vector3 velocity);
    // The body's angle wrapped into [0, 2pi). Needs a body, as do the two below.
    float getRotation() const;
    void setRotation(float angle);
    // The body's transform, cached for the current step (BeginStep, AdvanceStep; taken afresh while
    // the traffic pre-rolls). The reference holds until the next call.
    const Matrix& getMatrix();
    // The matrix getMatrix returns without taking it again: this step's cached one, read in place;
    // null when getMatrix would take it (not cached this step, or the traffic pre-rolls, which the
    // caller says). For questions asked of many objects many times a step.
    const Matrix* TryGetStepMatrix(bool preRolling) const
    {
        return !preRolling && miMatrixFrame == smiStepKey ? &mWorldMatrix : nullptr;
    }
    // Matrix::InvertForPlaneNormals(getMatrix()), kept while the matrix's rotation stays bit for
    // bit the same and its position within KF_PLANE_INVERSE_REACH (the wheels turn their
    // velocities by it every step, and most bodies move without turning). Needs a body.
    const Matrix& getMatrixPlaneInverse();
    // Within this reach of the origin a body matrix's position meets only the inverse's zeros
    // (which leave the rotation's terms as they are) and no product of it overflows (m).
    static constexpr float KF_PLANE_INVERSE_REACH = 1e30f;
    // The matrix of the body's transform as it stands now (never a step's cached one), kept while
    // the transform stays bit for bit the same: the footprint, the axes and the step's matrix all
    // ask for it, and a body that has not moved keeps its matrix from step to step. Needs a body.
    const Matrix& getBodyMatrix() const;
    Vector3 getRight() const;
    Vector3 getAt() const;
    // The footprint's corners at the object's height: front right, front left, rear left, rear
    // right with the default handle.
    void GetCorners(Vector3& a, Vector3& b, Vector3& c, Vector3& d);
    // The same corners' x and y in the same order, bit for bit GetCorners's, without the heights:
    // for the tests of where the footprint stands that every vehicle makes every step.
    void GetCornersXY(float (&x)[4], float (&y)[4]);
    bool IsMovingFasterThan(float speed) const;
    // Adds impulse / mass to a dynamic body's velocity (no spin); sets the vertical velocity
    // unless falling out.
    void ApplyImpulseAndVerticalVelocity(Vector3 impulse, float verticalVelocity);

    // Contacts and impacts.
    // True when the pair (other, smashbreaker) is in the list (its time is then renewed);
    // otherwise records it and answers false.
    bool ImpactedRecently(const ObjectId* other, bool smashbreaker);
    // Ages the impact list and the world-impact time by the step's simulation timestep.
    void UpdateRecentImpacts(StepTime step);
    // Whether the world-impact time was running; it is then started again.
    bool ImpactedWithWorldRecently();
    // Sinks the object into the area whose walls are called name (a "_sunk" name).
    void Sink(const vystl::wstring& name);
    void Unsink();
    void UpdateSplosh();
    void PlayRandomImpactSound(Audio::EImpactSize size, float volume, AudioDictionary::EMixerType mixerType,
                               MixerInstance::EProximityType proximity);

    // Fading (one second each way).
    void StartFadeIn();
    bool getIsFadingIn() const { return mfFadeInTime >= 0.0f; }
    bool getIsFadedOut() const { return mfFadeOutTime > 1.0f; }
    // The running fades (fade-out, then fade-in) advance by the seconds given.
    void AdvanceFades(float seconds)
    {
        if (mfFadeOutTime >= 0.0f)
            mfFadeOutTime += seconds;
        if (mfFadeInTime >= 0.0f)
            mfFadeInTime += seconds;
    }
    float GetFadeAmount() const;

    // The finale features and effects.
    void UpdateUFO();
    // Switching on makes new twinkles (any held are deleted); switching off deletes them.
    void setDoesTwinkle(bool twinkle);
    bool getDoesTwinkle() const { return mbDoesTwinkle; }
    const Twinkles* getTwinkles() const { return mpTwinkles; }
    void UpdateTwinkles();
    void UpdateEffects(StepTime step);
    // Whether any of the effects UpdateEffects updates is running.
    bool HasEffects() const
    {
        return mpExplosion != nullptr || mpFires != nullptr || mpSmoke != nullptr ||
               mpLandingSmoke != nullptr || mpDebris != nullptr || mpSplash != nullptr;
    }
    // The colour the model is drawn with for a tint: darkened and faded while falling out,
    // blackened while burning, with the fade and the alpha multiplier in its alpha.
    Color GetDrawColour(Color tint) const;

    // Accessors.
    bool getIsPlayerVehicle() const { return (meType & E_TYPE_PLAYER_VEHICLE) != 0; }
    bool getIsNonPlayerVehicle() const
    {
        return (meType & E_TYPE_VEHICLE) != 0 && (meType & E_TYPE_PLAYER_VEHICLE) == 0;
    }
    bool getCanBeSunk() const { return (meType & E_TYPE_VEHICLE) != 0; }
    EType getType() const { return meType; }
    b2Body* getBody() const { return mpBody; }
    bool getIsPhysical() const { return mpBody != nullptr; }
    bool getIsUnloaded() const { return mbUnloaded; }
    bool getHasCollision() const { return mbHasCollision; }
    void setHasCollision(bool has) { mbHasCollision = has; }
    Vector2 getDimensions2D() const { return {mfWidth, mfLength}; }
    Vector3 getDimensions3D() const { return {mfWidth, mfHeight, mfLength}; }
    bool getHitByManhole() const { return mbHitByManhole; }
    void setHitByManhole(bool hit) { mbHitByManhole = hit; }
    bool getIsDunked() const { return mbDunked; }
    float getTimeSinceSpawned() const { return mfTimeSinceSpawned; }
    int getCornersInsideSinkPolygon() const { return miSinkCornerCount; }
    int getCollisionLayer() const { return miCollisionLayer; }
    bool getIsSunk() const { return miCollisionLayer == KI_LAYER_SUNK; }
    int getGroundKind() const { return miGroundKind; }
    Vector2 getSinkCentre() const { return mSinkCentre; }
    std::u16string_view getSunkPolygonName() const { return mSunkPolygonName; }
    // The name of the ground polygon of the contact last handled in this step; empty when the
    // other body was not a ground polygon.
    const vystl::wstring& getContactPolygonName() const;
    float getVerticalHeight() const { return mPosition.Z; }
    void setVerticalHeight(float height) { mPosition.Z = height; }
    float getVerticalVelocity() const { return mfVerticalVelocity; }
    void setVerticalVelocity(float velocity) { mfVerticalVelocity = velocity; }
    bool getHighlight() const { return mbHighlight; }
    void setHighlight(bool highlight) { mbHighlight = highlight; }
    float getLayerDepth() const { return mfLayerDepth; }
    void setLayerDepth(float depth) { mfLayerDepth = depth; }
    void SetModel(Model3D* model) { mpModel = model; }
    Model3D* GetModel() const { return mpModel; }
    void SetHandle(Vector2 handle) { mHandle = handle; }
    Vector2 GetHandle() const { return mHandle; }
    void SetAlphaMultiplier(float alpha) { mfAlphaMultiplier = alpha; }
    float GetBaseAlphaMultiplier() const { return 1.0f; }
    float getBurningTime() const { return mfBurningTime; }
    float getFallingOutTime() const { return mfFallingOutTime; }
    bool getHitBySuperFeature() const { return mbHitBySuperFeature; }
    const vystl::small_block_vector<ImpactPair>& getRecentImpacts() const { return maRecentImpacts; }
    MixerInstance* getSplashSound() const { return mpSplashSound; }
    MixerInstance* getImpactSound() const { return mpImpactSound; }
    const Splash* getSplash() const { return mpSplash; }
    const Smoke* getLandingSmoke() const { return mpLandingSmoke; }
    Smoke* getLandingSmoke() { return mpLandingSmoke; }
    const Explosion* getExplosionEffect() const { return mpExplosion; }
    const Smoke* getSmokeEffect() const { return mpSmoke; }
    const Debris* getDebrisEffect() const { return mpDebris; }
    bool getDestroyedByGasTanker() const { return mbDestroyedByGasTanker; }
    void setDestroyedByGasTanker(bool value) { mbDestroyedByGasTanker = value; }
    bool getDestroyedByDetonator() const { return mbDestroyedByDetonator; }
    void setDestroyedByDetonator(bool value) { mbDestroyedByDetonator = value; }
    bool getDestroyedByMissile() const { return mbDestroyedByMissile; }
    void setDestroyedByMissile(bool value) { mbDestroyedByMissile = value; }
    bool getDestroyedByManholePoweredUpPlayer() const { return mbDestroyedByManholePoweredUpPlayer; }
    void setDestroyedByManholePoweredUpPlayer(bool value) { mbDestroyedByManholePoweredUpPlayer = value; }
    bool getDestroyedByMeteor() const { return mbDestroyedByMeteor; }
    void setDestroyedByMeteor(bool value) { mbDestroyedByMeteor = value; }
    bool getDestroyedByLastHurrah() const { return mbDestroyedByLastHurrah; }
    void setDestroyedByLastHurrah(bool value) { mbDestroyedByLastHurrah = value; }

protected:
    // Advances the count of motion changes (smiMotionChanges), wrapping at the largest int.
    static void CountMotionChange();
    // Keeps the body the subclass built and gives it this object's user data (owned here).
    void SetBody(b2Body* body);
    void DeleteEffects();
    // Stops every fire's sound, deletes the fires and their list.
    void DeleteFires();
    void DestroyBody();

    b2Body* mpBody = nullptr;
    // Where the body keeps its position and its linear velocity (each a b2Vec2), set and cleared
    // with the body.
    const void* mpBodyPosition = nullptr;
    const void* mpBodyVelocity = nullptr;
    float mfWidth = 0.0f;
    float mfLength = 0.0f;
    float mfHeight = 0.0f;
    ObjectId mId;
    // In small-block storage: an object made in play (a traffic vehicle) sinks with no heap call.
    std::basic_string<char16_t, std::char_traits<char16_t>, vystl::small_block_allocator<char16_t>>
        mSunkPolygonName;
    bool mbUnloaded = false;
    bool mbHasCollision = false;
    // The ground polygon of the contact last handled, valid for the step; null for none.
    const CollisionUserData* mpContactPolygon = nullptr;
    EType meType = E_TYPE_NONE;
    float mfModelScale = 1.0f;
    vystl::wstring maModelSuffixes[KI_NUM_MODEL_SUFFIXES];
    // One model per model state, allocated and filled by the subclasses; the array is freed here.
    Model3D** mpModels = nullptr;
    float mfSmashbreakerImpactCountdown = 0.0f;
    float mfTimeSinceExploded = 0.0f;
    Explosion* mpExplosion = nullptr;
    vystl::vector<Fire*>* mpFires = nullptr;
    Smoke* mpSmoke = nullptr;
    Splash* mpSplash = nullptr;
    Smoke* mpLandingSmoke = nullptr;
    float mfLandingSmokeLifetime = KF_LANDING_SMOKE_LIFETIME;
    float mfLandingSmokeAge = 0.0f;
    Debris* mpDebris = nullptr;
    bool mbHighlight = false;
    bool mbHitBySuperFeature = false;
    float mfVerticalVelocity = 0.0f;
    int miCollisionLayer = KI_LAYER_GROUND;
    int miGroundKind = KI_GROUND_NONE;
    Vector2 mSinkCentre;
    int miSinkCornerCount = 0;
    MixerInstance* mpSplashSound = nullptr;
    bool mbSploshPlayed = false;
    MixerInstance* mpImpactSound = nullptr;
    float mfTimeSinceSpawned = 0.0f;
    float mfFallingOutTime = -1.0f;
    bool mbDunked = false;
    float mfFadeOutTime = -1.0f;
    float mfFadeInTime = -1.0f;
    float mfBurningTime = 0.0f;
    bool mbDoesTwinkle = false;
    Twinkles* mpTwinkles = nullptr;
    Vector3 mPosition;
    Vector2 mBodyOffset;
    float mfLayerDepth = 0.9f;
    // Grows as objects meet during play: its storage comes from the small-block pools.
    vystl::small_block_vector<ImpactPair> maRecentImpacts;
    float mfWorldImpactTime = -1.0f;
    bool mbDestroyedByGasTanker = false;
    bool mbDestroyedByDetonator = false;
    bool mbDestroyedByMissile = false;
    bool mbDestroyedByManholePoweredUpPlayer = false;
    bool mbHitByManhole = false;
    bool mbDestroyedByMeteor = false;
    bool mbDestroyedByLastHurrah = false;
    Vector3 mRollAxis = Vector3::mUnitZ;
    float mfRollAngle = 0.0f;
    // While set, Update brackets its stretches with the performance monitors; nothing sets it.
    bool mbTiming = false;
    // The step key (smiStepKey) the matrix was cached in; -1 before any.
    int miMatrixFrame = -1;
    Matrix mWorldMatrix;
    // getBodyMatrix's matrix and the transform it was made from (position x, y, then the
    // rotation's sine and cosine, compared as bits); unset until the first call.
    mutable bool mbBodyMatrixSet = false;
    mutable float maBodyMatrixKey[4] = {};
    mutable Matrix mBodyMatrix;
    // The cosine and sine of the key's rotation, which a body driving straight or at rest keeps
    // from step to step while its position changes.
    mutable Matrix::RotationZTerms mBodyRotationTerms;
    // The rotation (sine, cosine: a transform's last two floats) the step's matrix was made from,
    // and getMatrixPlaneInverse's block with the rotation it was made from; unset until the first
    // call, or while the position it was made at lay beyond the reach.
    float mafWorldMatrixRotation[2] = {};
    bool mbPlaneInverseKept = false;
    float mafPlaneInverseRotation[2] = {};
    Matrix mPlaneInverse;
    float mfAlphaMultiplier = 1.0f;
    Model3D* mpModel = nullptr;
    Vector2 mHandle{0.5f, 0.5f};

private:
    // A playing super feature that hits the object's position hits it once; never the player's
    // vehicle.
    void UpdateSuperFeatureHit(bool playing, int feature);
    bool TakeSlot();
    void ReleaseSlot();
    // Every slot free, to be handed out 0, 1, 2, ...
    static void FillFreeIndices();
    float LayerDepthForHeight() const;
    void StartMonitor(int monitor) const;
    void StopMonitor(int monitor) const;
};

} // namespace ZarvoLib
