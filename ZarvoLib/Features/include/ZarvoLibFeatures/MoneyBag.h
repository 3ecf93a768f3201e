#pragma once
// Money bags: collectable props that features scatter on the junction. A bag hops from where it
// was thrown to its placement, can be collected from 0.9 s on, and shrinks in two steps (large
// until 10.5 s, medium until 15.5 s, small until it goes at 20.5 s), worth less at each step. The
// player's vehicle, or a crashing vehicle thrown by the player's smashbreaker, collects it by
// touching it. The prop manager owns, updates, draws and deletes the bags; the money bag manager
// keeps the stage's placements and the live bags, creates bags on request and removes finished
// ones. Times are simulated seconds unless said otherwise. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MixerInstance;
class Model3D;

// One placement of the stage (stage pixels), occupied from a bag's construction to its unload.
struct MoneyBagPosition {
    bool mbOccupied = false;
    Microsoft::Xna::Framework::Vector2 mPosition;
};

namespace EMoneyBagType {
enum EMoneyBagType : int {
    // Thrown by the limousine at its own position.
    E_MONEY_BAG_LIMO = 0,
    // Dropped from above the screen onto a free placement.
    E_MONEY_BAG_FEATURE = 1,
    // Thrown by the exploding bank van onto a free placement.
    E_MONEY_BAG_BANK_VAN = 2,
};
} // namespace EMoneyBagType

class MoneyBag : public Prop {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_NUM_MODELS = 3;
    // The bag is removed once it has lived this long.
    static constexpr float KF_LIFE_TIME = 20.5f;
    // The shrink and grow ramps last this long (game seconds).
    static constexpr float KF_SCALE_TIME = 0.2f;
    // A collected bag grows and fades out this long.
    static constexpr float KF_COLLECT_TIME = 0.3f;
    // A thrown vehicle collects the bag only when it has moved more than this.
    static constexpr float KF_LEAST_DISTANCE_MOVED = 1.0f;

    MoneyBag() = default;
    ~MoneyBag() override;

    using Prop::Construct;
    // Sets the bag up at the placement (which becomes occupied), its hop starting at start
    // (metres). False when the object table is full: nothing is occupied and the bag must not be
    // used.
    virtual bool Construct(PropType* type, Vector3 start, MoneyBagPosition* position);
    virtual void SetupAnimations();
    // Collected: the land and life timelines stop, the collection timelines play.
    virtual void AnimateOut();

    bool Unload() override;
    void Update(StepTime step) override;
    bool CanCollide(b2Body* other) override;
    Model3D* GetPropModel(PropType::EPropImage image) override;
    void Draw(Camera& camera) override;
    using Prop::Draw;
    bool IaAllowedSmashbreaker(bool byPlayer) override { return byPlayer; }
    // Collects the bag (never by a blast).
    void Smash(bool bySmashbreaker) override;

    // The manager's removal test: the bag's life or its collection is over.
    bool getIsFinished() const;
    bool getIsCollected() const { return mbCollected; }
    // Landed and done bouncing (0.9 s): vehicles may touch it from now on until it is collected.
    bool getIsLanded() const;
    // 0 large, 1 medium, 2 small.
    int getModelIndex() const { return miModelIndex; }
    // The draw scale Draw gives the bag.
    float GetDrawScale();
    Vector3 getBagPosition() const { return mBagPosition; }
    const MoneyBagPosition* getPlacement() const { return mpPosition; }
    const Animator& getAnimator() const { return mBagAnimator; }

protected:
    // The bonus type its collection scores as.
    virtual EBonusScoreType GetBonusType() const { return E_BONUS_BANK_VAN; }
    void SetupBaseAnimations();
    // The bag's home: its placement in metres.
    Vector2 Home() const;

    int miModelIndex = 0;
    Vector3 mStartPosition;
    // The bag's own position; the hop moves it and the body follows one frame later.
    Vector3 mBagPosition;
    bool mbCollected = false;
    float mfScaleOutAmount = -1.0f;
    float mfScaleInAmount = 0.0f;
    Animator mBagAnimator;
    MoneyBagPosition* mpPosition = nullptr;
    Model3D* maModels[KI_NUM_MODELS] = {nullptr, nullptr, nullptr};
    MixerInstance* mpSound = nullptr;
    int miPositionTimeline = -1;
    int miLandTimeline = -1;
    int miLifeTimeline = -1;
    int miModelTimeline = -1;
    int miCollectScaleTimeline = -1;
    int miCollectAlphaTimeline = -1;
};

// Thrown by the limousine: it hops in place where the limousine was, on a placement of its own.
class LimoMoneyBag : public MoneyBag {
public:
    LimoMoneyBag() = default;
    ~LimoMoneyBag() override;

    using MoneyBag::Construct;
    // position: stage pixels; direction: the throw direction (kept, not used by the hop).
    virtual bool Construct(PropType* type, Vector2 position, Vector3 direction);
    void SetupAnimations() override;

    Vector2 getDirection() const { return mDirection; }

protected:
    EBonusScoreType GetBonusType() const override { return E_BONUS_LIMOUSINE; }

private:
    Vector2 mDirection;
};

// Dropped from 100 m up the screen onto its placement.
class FeatureMoneyBag : public MoneyBag {
public:
    void SetupAnimations() override;
};

class MoneyBagManager {
public:
    MoneyBagManager() = default;
    ~MoneyBagManager();
    MoneyBagManager(const MoneyBagManager&) = delete;
    MoneyBagManager& operator=(const MoneyBagManager&) = delete;

    // The world's bags for the process (the world screen's mMoneyBagManager names this object);
    // the features that throw bags reach it here.
    static MoneyBagManager mWorldMoneyBags;

    // The current stage's money-bag placements, in the stage's order.
    void LoadStage();
    // Frees the placements and forgets the bags (the prop manager deletes them).
    void UnloadStage();
    void RestartLevel();
    // Forgets the bags and frees every placement.
    void OnStageTryAgain();
    // Destroys the live bags' bodies (before the physics world is made again).
    void RemovePhysics();
    // Removes the bags whose life or collection is over, and every bag while a finale plays.
    void Update();
    // One bag of the type from the vehicle (for types 0 and 2 it must be live), on a random free
    // placement for types 1 and 2; nothing when none is free.
    void CreateNewMoneyBag(EMoneyBagType::EMoneyBagType type, const ObjectId* from);

    const vystl::vector<MoneyBagPosition*>& getPositions() const { return maPositions; }
    // The live bags in creation order (not owned).
    vystl::vector<MoneyBag*> getMoneyBags() const;

private:
    struct LiveBag {
        MoneyBag* mpBag;
        // A bag the prop manager deleted on its own (it fell out of the world) no longer finds its
        // id, so it is forgotten without being touched.
        ObjectId mId;
    };

    void DeletePositions();
    bool AnyPositionFree() const;

    vystl::vector<MoneyBagPosition*> maPositions;
    vystl::vector<LiveBag> maMoneyBags;
    System::Random mRandom;
};

} // namespace ZarvoLib
