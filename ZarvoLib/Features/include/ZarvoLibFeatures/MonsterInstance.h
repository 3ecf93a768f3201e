#pragma once
// The monster's body: a fixed description of rigid parts joined in a hierarchy (the definition)
// and one posed, animated copy of it (the instance). The instance runs a looping 1.52 s walk cycle
// for the body, legs, arms, claws and tail on game time, short looping wobbles for the head,
// antennae and thumbs, keeps the feet level with the ground, and at each foot landing leaves a
// footprint, raises a ring of dust and pushes nearby vehicles away from the foot for half a second.
//
// Parts are posed in model space (y up); the root's turn makes model y the world's z. World
// matrices follow the models' convention: their translation has x negated. Main thread only.

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibResources/ModelDictionary.h"

namespace ZarvoLib {

class Camera;
class CGtTexture;
class Model3D;

// The lobster's parts, by number.
namespace EBodyPart {
enum EBodyPart : int {
    E_ANTENNA_L = 0,
    E_ANTENNA_R = 1,
    E_ANTENNA_SMALL = 2,
    E_ARM_L = 3,
    E_ARM_R = 4,
    E_BODY = 5,
    E_CLAW_L = 6,
    E_CLAW_R = 7,
    E_FOOT_L = 8,
    E_FOOT_R = 9,
    E_HEAD = 10,
    E_LEG_BOTTOM_L = 11,
    E_LEG_BOTTOM_R = 12,
    E_LEG_TOP_L = 13,
    E_LEG_TOP_R = 14,
    E_TAIL = 15,
    E_TAIL_END = 16,
    E_THUMB_L = 17,
    E_THUMB_R = 18,
    E_COUNT = 19,
};
} // namespace EBodyPart

struct MonsterPartDefinition {
    using Matrix = Microsoft::Xna::Framework::Matrix;

    int meBodyPart = 0;
    ModelDictionary::EModel meModel = ModelDictionary::E_MODEL_LOBSTER_BODY;
    // Not owned; null until the level's models are fetched.
    Model3D* mpModel = nullptr;
    // The parent part's number, -1 for the root.
    int miParent = -1;
    // From the parent's joint to this part's joint.
    Matrix mLocal;
    Matrix mBind;
};

class MonsterDefinition {
public:
    explicit MonsterDefinition(vystl::wstring name) : mName(std::move(name)) { }

    // Every part's bind pose, parents first.
    void Prepare();
    // The lobster: its 19 parts with their models and joints, and the order parents come first in.
    static MonsterDefinition MakeLobster();

    vystl::wstring mName;
    vystl::vector<MonsterPartDefinition> maParts;
    vystl::vector<int> maOrder;
};

struct MonsterPartState {
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    MonsterPartDefinition* mpDefinition = nullptr;
    Matrix mLocal;
    // Degrees about x, y and z.
    Vector3 mRotation;
    Matrix mWorld;
};

struct Footprint {
    Microsoft::Xna::Framework::Vector3 mPosition;
    bool mbLeft = false;
    float mfScale = 1.0f;
};

// The push of a landing foot on the vehicles around it.
struct MonsterFootSmashbreaker {
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_PUSH = 500000.0f;
    static constexpr float KF_REACH = 30.0f;
    static constexpr float KF_PUSH_TIME = 0.5f;

    // Away from the landing point, 500,000 at the point at the landing, falling linearly to 0 at
    // 30 m and over 0.5 s; none while inactive.
    Vector2 GetForce(Vector3 position) const;

    bool mbActive = false;
    // The landing point (world).
    Vector3 mPosition;
    // Game seconds since the landing.
    float mfTime = 0.0f;
};

class MonsterInstance {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_CYCLE_TIME = 1.52f;
    // A foot's point lies this far below its joint (metres).
    static constexpr float KF_FOOT_DEPTH = 5.0f;

    explicit MonsterInstance(MonsterDefinition* definition);
    MonsterInstance(const MonsterInstance&) = delete;
    MonsterInstance& operator=(const MonsterInstance&) = delete;

    // Cleared, then the walk and the wobbles play and the footprints show.
    void Play();
    // The rest pose, no footprints, no push, the animations stopped and rewound.
    void Clear();
    void StopAnimation();
    void ResetAnimation();
    // The per-frame steps, in this order, while the monster plays (game time).
    void UpdateAnimation(float gameTimestep);
    void UpdateWalkCycle();
    void UpdateWobbleAppendages();
    void SetLocalMatrices();
    void Flatten();
    void UpdateFootprints(float gameTimestep);
    // The parts while playing, the footprints always, the dust ring while playing.
    void Draw(Camera& camera, bool playing);
    void DrawFootprints(Camera& camera);
    void DrawDustring();
    // The point under the part, offset along its right and up axes (world units); world x.
    Vector3 GetFootPosition(EBodyPart::EBodyPart part, float right, float up) const;
    // True during the first half of each walk cycle.
    bool IsLeftFootOnGround() const;
    // The body's world position.
    Vector3 GetBodyPosition() const;
    // No footprints, and the footprints fully shown.
    void ClearFootprints();

    MonsterDefinition* mpDefinition;
    vystl::vector<MonsterPartState> maPartStates;
    Vector3 mPosition;
    Animator mAnimator;
    bool mbLeftFootWasDown = false;
    vystl::vector<Footprint> maFootprints;
    MonsterFootSmashbreaker mFootSmashbreaker;
    CGtTexture* mpDustTexture = nullptr;
    float mfFootprintAlpha = 0.0f;
    vystl::map<int, int> mPartTimelines;
    int miFootstepTimeline = -1;
    int miThumbLTimeline = -1;
    int miThumbRTimeline = -1;
    int miHeadTimeline = -1;
    int miAntennaLTimeline = -1;
    int miAntennaRTimeline = -1;
    int miAntennaSmallTimeline = -1;
    int miDustAlphaTimeline = -1;
    int miDustScaleTimeline = -1;

private:
    void CreateTimelines();
    vystl::vector<int> WobbleTimelines() const;
};

} // namespace ZarvoLib
