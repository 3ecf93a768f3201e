/*
 * Hands out the stage's money bag placements and keeps track of the bags in play. LoadStage makes
 * one record per placement, and this class owns those records, while the bags themselves go into
 * the current stage's prop list. CreateNewMoneyBag picks the bag class and its start from the
 * type, constructs it, and registers it in both lists. Since a bag can disappear without this
 * class being told, each entry pairs the pointer with an object id, and Update checks the id
 * before it touches the bag.
 */
#include <cmath>

#include <box2d/box2d.h>

#include "ZarvoLibFeatures/MoneyBag.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibPropRows/PropRows.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

using Vector2 = Microsoft::Xna::Framework::Vector2;
using Vector3 = Microsoft::Xna::Framework::Vector3;

} // namespace

MoneyBagManager MoneyBagManager::mWorldMoneyBags;

MoneyBagManager::~MoneyBagManager()
{
    DeletePositions();
}

void MoneyBagManager::DeletePositions()
{
    for (MoneyBagPosition* position : maPositions)
        delete position;
    maPositions.clear();
}

void MoneyBagManager::LoadStage()
{
    // The records of an earlier stage were deleted by its unload; none is lost here.
    DeletePositions();
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    for (const Vector2& position : stage->maMoneyBagPositions)
        maPositions.push_back(new MoneyBagPosition{false, position});
}

void MoneyBagManager::UnloadStage()
{
    DeletePositions();
    maMoneyBags.clear();
}

void MoneyBagManager::RestartLevel()
{
    UnloadStage();
    LoadStage();
}

void MoneyBagManager::OnStageTryAgain()
{
    // The placements are kept for the new try. Their marks are cleared by hand, because the list
    // is emptied without calling Unload on the bags.
    maMoneyBags.clear();
    for (MoneyBagPosition* position : maPositions)
        position->mbOccupied = false;
}

void MoneyBagManager::RemovePhysics()
{
    // The pointer is followed only if the id still finds that very object; otherwise the bag has
    // gone or its place has been taken.
    for (const LiveBag& live : maMoneyBags)
        if (Object::Find(&live.mId) == live.mpBag)
            live.mpBag->RemovePhysics();
}

void MoneyBagManager::Update()
{
    const bool finale = SuperFeatureManager::IsPlayingEndSequence();
    for (size_t i = 0; i < maMoneyBags.size();) {
        const LiveBag& live = maMoneyBags[i];
        if (Object::Find(&live.mId) != live.mpBag) {
            // The index stays put after an erase, as the next entry moves into this slot: erasing
            // entry 1 of three brings entry 2 to index 1.
            maMoneyBags.erase(maMoneyBags.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (live.mpBag->getIsFinished() || finale) {
            // Unload also frees the bag's placement, so it has to come before the entry is
            // dropped.
            live.mpBag->Unload();
            maMoneyBags.erase(maMoneyBags.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

bool MoneyBagManager::AnyPositionFree() const
{
    for (const MoneyBagPosition* position : maPositions)
        if (!position->mbOccupied)
            return true;
    return false;
}

void MoneyBagManager::CreateNewMoneyBag(EMoneyBagType::EMoneyBagType type, const ObjectId* from)
{
    WorldEvents::Tell(&IWorldEventsListener::OnBankTruckSpawned);
    PropType* propType = PropTypes::FindPropType(PropRows::KS_MONEY_BAG_000);
    // Without the type, or without a stage whose prop list would own the bag, no bag.
    if (propType == nullptr || !WorldScreenProps::mPropManager.HasCurrentStage())
        return;
    MoneyBag* bag = nullptr;
    bool made = false;
    switch (type) {
    case EMoneyBagType::E_MONEY_BAG_LIMO: {
        Object* limo = Object::Find(from);
        if (limo == nullptr)
            return;
        const Vector3 p = limo->getPosition();
        // Without a body the angle is 0, which gives the direction (0, -1), up the screen. A
        // quarter turn gives (1, 0).
        const float angle = limo->getBody() != nullptr ? limo->getBody()->GetAngle() : 0.0f;
        const float scale = Ground::getGroundScale();
        auto* limoBag = new LimoMoneyBag();
        made = limoBag->Construct(propType, Vector2(p.X * scale, p.Y * scale),
                                  Vector3(std::sin(angle), -std::cos(angle), 0.0f));
        bag = limoBag;
        break;
    }
    case EMoneyBagType::E_MONEY_BAG_FEATURE:
    case EMoneyBagType::E_MONEY_BAG_BANK_VAN: {
        // The draw below repeats until it meets a free placement, so it would never end if all
        // were occupied. An empty list counts as having none free.
        if (!AnyPositionFree())
            return;
        // A feature bag keeps this zero start, as its own SetupAnimations drops it from above the
        // placement.
        Vector3 start;
        if (type == EMoneyBagType::E_MONEY_BAG_BANK_VAN) {
            Object* van = Object::Find(from);
            if (van == nullptr)
                return;
            start = van->getPosition();
        }
        const int count = static_cast<int>(maPositions.size());
        MoneyBagPosition* position = nullptr;
        do
            position = maPositions[static_cast<size_t>(mRandom.Next(0, count))];
        while (position->mbOccupied);
        bag = type == EMoneyBagType::E_MONEY_BAG_FEATURE ? new FeatureMoneyBag() : new MoneyBag();
        made = bag->Construct(propType, start, position);
        break;
    }
    default:
        return;
    }
    // The object table was full: no bag.
    if (!made) {
        // A failed Construct has left the placement unmarked, so only the bag itself has to go.
        delete bag;
        return;
    }
    maMoneyBags.push_back({bag, *bag->getId()});
    bag->InitializeForStage();
    WorldScreenProps::mPropManager.GetCurrentProps().push_back(bag);
}

vystl::vector<MoneyBag*> MoneyBagManager::getMoneyBags() const
{
    vystl::vector<MoneyBag*> bags;
    for (const LiveBag& live : maMoneyBags)
        bags.push_back(live.mpBag);
    return bags;
}

} // namespace ZarvoLib
