// Lists are found through three indexes that keep the first list of each key; members through the
// list's own indexes (AssociationList.cpp). Listeners hear of changes only after a list exists:
// neither a new list nor the members a fetch brings are announced.
#include "CorvaSDK/AssociationListAPI.h"

#include <cstring>
#include <functional>
#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/AssociationListsComponent.h"
#include "TdfCopier.h"

namespace Corva {
namespace Association {

namespace {

// Keeps the caller's callback beside the request. The reply goes to onGetListsReply first, so the
// caller hears of it only after the lists are built and the wait for their users is over.
class GetListsRpcJob final : public RpcJobBaseTemplate<Lists, void> {
public:
    GetListsRpcJob(ComponentManager* manager, AssociationListAPI* api, const GetListsCb& callback)
        : RpcJobBaseTemplate(AssociationListsComponent::COMPONENT_ID,
                             AssociationListsComponent::CMD_GET_LISTS, nullptr, manager),
          mpApi(api), mCallback(callback)
    {
    }

protected:
    void doCallback(const Tdf* response, const Tdf*, int32_t error) override
    {
        // A failed reply takes this path too, since onGetListsReply is what leads to the caller's
        // callback. The id passed on is the one getLists returned.
        mpApi->onGetListsReply(static_cast<const Lists*>(response), error, getId(), mCallback);
    }

private:
    AssociationListAPI* mpApi;
    GetListsCb mCallback;
};

// Repeats the wait for a fetch's users on a later idle.
class WaitForUsersJob final : public Job {
public:
    WaitForUsersJob(AssociationListAPI* api, int32_t error, JobId id, const GetListsCb& callback)
        : mpApi(api), miError(error), mId(id), mCallback(callback)
    {
    }
    void execute() override { mpApi->waitForUsers(miError, mId, mCallback); }

private:
    AssociationListAPI* mpApi;
    int32_t miError;
    JobId mId;
    GetListsCb mCallback;
};

} // namespace

// Multiplies before it mixes in each byte (FNV-1), so "a" gives 0x050c5d7e. Bytes are read as
// unsigned, which keeps values above 127 from being sign-extended. Null and empty text both give
// the start value, 2166136261.
uint32_t fnv1Hash(const char* text)
{
    uint32_t hash = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p != nullptr && *p != 0; ++p)
        hash = (hash * 16777619u) ^ *p;
    return hash;
}

size_t AssociationListAPI::NameHash::operator()(const char* text) const
{
    // Brings the hash down to 0..10, in step with the 11 buckets the constructor asks for. Empty
    // text lands on 3.
    return fnv1Hash(text) % 11u;
}

bool AssociationListAPI::NameEqual::operator()(const char* a, const char* b) const
{
    // The name index has bare pointers as keys, so the text has to be compared; equal names at
    // different addresses must match. Neither pointer may be null.
    return std::strcmp(a, b) == 0;
}

// Does nothing when the hub already has this API, so the parameters and allocator of the first
// successful call stay in force.
void AssociationListAPI::createAPI(CorvaHub* hub, const AssociationListApiParams& params,
                                   Vy::Allocator::ICoreAllocator* allocator)
{
    if (hub == nullptr || hub->getAPI(API_ID) != nullptr)
        return;
    // The group needs an allocator before the alloc below. One that was set earlier is kept and
    // the argument is then ignored; a null argument falls back to the default allocator.
    if (!Allocator::isSet(MEMORY_GROUP))
        Allocator::setAllocator(MEMORY_GROUP, allocator != nullptr ? allocator : Allocator::getAllocator());
    // Must come before the constructor runs, because that looks the component up and hangs the
    // membership handler on it.
    AssociationListsComponent::createComponent(hub);
    void* memory = Allocator::alloc(MEMORY_GROUP, sizeof(AssociationListAPI));
    if (memory == nullptr)
        return;
    hub->createAPI(API_ID, new (memory) AssociationListAPI(hub, params));
}

AssociationListAPI* AssociationListAPI::getAPI(CorvaHub* hub)
{
    return hub != nullptr ? static_cast<AssociationListAPI*>(hub->getAPI(API_ID)) : nullptr;
}

AssociationListAPI::AssociationListAPI(CorvaHub* hub, const AssociationListApiParams& params)
    : API(hub), muMaxLists(params.maxLists), mLists(corva_vystl_allocator<AssociationList*>(MEMORY_GROUP)),
      mByObjectId(11, ObjectIdHash(), std::equal_to<CorvaObjectId>(),
                  corva_vystl_allocator<std::pair<const CorvaObjectId, AssociationList*>>(MEMORY_GROUP)),
      mByType(11, std::hash<uint32_t>(), std::equal_to<uint32_t>(),
              corva_vystl_allocator<std::pair<const uint32_t, AssociationList*>>(MEMORY_GROUP)),
      mByName(11, NameHash(), NameEqual(),
              corva_vystl_allocator<std::pair<const char* const, AssociationList*>>(MEMORY_GROUP))
{
    setId(API_ID);
    // The maximum only sizes the vector in advance; resetList adds lists without checking it.
    mLists.reserve(muMaxLists);
    if (ComponentManager* manager = hub->getComponentManager(0))
        mpComponent = static_cast<AssociationListsComponent*>(
            manager->getComponentById(AssociationListsComponent::COMPONENT_ID));
    // From here on the hub can ask getUserGroupById for ids of this entity type; the destructor
    // withdraws the provider again.
    hub->addUserGroupProvider(AssociationList::ENTITY_TYPE, this);
    if (mpComponent != nullptr)
        mpComponent->setNotifyUpdateListMembershipHandler(
            AssociationListsComponent::UpdateListMembershipHandler::bind<
                AssociationListAPI, &AssociationListAPI::onNotifyUpdateListMembership>(this));
    if (UserManager::UserManager* users = hub->getUserManager())
        users->addListener(this);
}

AssociationListAPI::~AssociationListAPI()
{
    // The hub may have destroyed its user manager already when it shuts down.
    if (UserManager::UserManager* users = getHub()->getUserManager())
        users->removeListener(this);
    // Waiting jobs hold a bare pointer to this object, so they have to go before it does, and
    // before the lists they would look at.
    getHub()->getScheduler().removeByAssociatedObject(this);
    // Done here and not left to the members' destructors, so listeners still get onListRemoved and
    // each list goes back to its memory group.
    releaseAssociationLists();
    if (mpComponent != nullptr)
        mpComponent->clearNotifyUpdateListMembershipHandler();
    getHub()->removeUserGroupProvider(AssociationList::ENTITY_TYPE, this);
}

// Returns an invalid id without calling the callback when there is no component manager or no
// memory for the job. Otherwise the request is tied to this object, and the destructor can remove
// it by that.
JobId AssociationListAPI::getLists(const ListInfoVector& lists, const GetListsCb& callback,
                                   uint32_t maxResultCount, uint32_t offset)
{
    ComponentManager* manager = getHub()->getComponentManager(0);
    if (manager == nullptr)
        return JobId();
    GetListsRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    TdfCopier copier;
    for (size_t i = 0; i < lists.size(); ++i) {
        ListInfo* info = request.mListInfoVector.pull_back();
        if (info != nullptr)
            copier.visit(static_cast<Tdf&>(*info), static_cast<const Tdf&>(*lists[i]));
    }
    request.mMaxResultCount = maxResultCount;
    request.mOffset = offset;
    auto* job = newJob<GetListsRpcJob>(MEM_GROUP_FRAMEWORK_TEMP, manager, this, callback);
    if (job == nullptr)
        return JobId();
    const JobId id = manager->sendRequest(AssociationListsComponent::COMPONENT_ID,
                                          AssociationListsComponent::CMD_GET_LISTS, &request, job, JobId(),
                                          REQUEST_TIMEOUT_MS, this);
    // Ties the callback's own object to the job as well, which only makes sense once there is a
    // valid id to find the job by.
    if (id.isValid())
        RpcJobBase::addTitleCbAssociatedObject(getHub()->getScheduler(), id, callback);
    return id;
}

void AssociationListAPI::onGetListsReply(const Lists* response, int32_t error, JobId id,
                                         const GetListsCb& callback)
{
    // An error leaves the lists as they are, but the callback must still run, so both outcomes go
    // on to waitForUsers.
    if (error == 0 && response != nullptr) {
        for (size_t i = 0; i < response->mListMembersVector.size(); ++i)
            resetList(*response->mListMembersVector[i]);
    }
    waitForUsers(error, id, callback);
}

void AssociationListAPI::resetList(const ListMembers& members)
{
    // The type decides whether a list is already held. If it is, the object stays and just its
    // members are replaced, so pointers to the list handed out earlier remain good.
    const uint32_t type = members.mInfo.mId.mListType;
    if (AssociationList* held = getListByType(type)) {
        held->resetMembers(members);
        return;
    }
    void* memory = Allocator::alloc(MEMORY_GROUP, sizeof(AssociationList));
    if (memory == nullptr)
        return;
    auto* list = new (memory) AssociationList(MEMORY_GROUP, this, AssociationListAPI::MEMBER_GROUP);
    TdfCopier copier;
    // The list's id, type and name come from this copy. It must precede the index entries below,
    // which read their keys from the list.
    copier.visit(static_cast<Tdf&>(static_cast<ListInfo&>(*list)), static_cast<const Tdf&>(members.mInfo));
    list->resetMembers(members);
    mLists.push_back(list);
    mByObjectId.emplace(list->getCorvaObjectId(), list);
    mByType.emplace(list->getListType(), list);
    // The key is the pointer from getListName, not a copy of the text, so the entry must be erased
    // before the list is destroyed.
    mByName.emplace(list->getListName(), list);
}

// Looks at all held lists, not just those of this fetch, and puts the callback off while one still
// lacks users. With three lists of which the second is incomplete, the first is passed over, one
// job is queued and the function returns; that job calls back in here with the same error and id.
void AssociationListAPI::waitForUsers(int32_t error, JobId id, GetListsCb callback)
{
    for (AssociationList* list : mLists) {
        if (list->haveAllUsers())
            continue;
        auto* job = newJob<WaitForUsersJob>(MEM_GROUP_FRAMEWORK, this, error, id, callback);
        if (job != nullptr) {
            getHub()->getScheduler().scheduleJob(job, this, 0);
            return;
        }
        // With no memory for a job nothing could repeat the check, so the callback runs now,
        // without the missing users.
        break;
    }
    callback(error, id);
}

AssociationList* AssociationListAPI::getListByType(uint32_t type) const
{
    const auto found = mByType.find(type);
    return found != mByType.end() ? found->second : nullptr;
}

AssociationList* AssociationListAPI::getListByName(const char* name) const
{
    // NameHash copes with null but NameEqual does not, so null is turned away before the lookup.
    if (name == nullptr)
        return nullptr;
    const auto found = mByName.find(name);
    return found != mByName.end() ? found->second : nullptr;
}

UserGroup* AssociationListAPI::getUserGroupById(const CorvaObjectId& id)
{
    // Ids of other entity types belong to other groups and are answered with null before the index
    // is searched.
    if (!(id.mType == AssociationList::ENTITY_TYPE))
        return nullptr;
    const auto found = mByObjectId.find(id);
    return found != mByObjectId.end() ? found->second : nullptr;
}

void AssociationListAPI::onNotifyUpdateListMembership(const UpdateListWithMembersRequest* notification)
{
    if (notification == nullptr)
        return;
    // An update for a list that was never fetched is dropped; it does not create the list.
    AssociationList* list = getListByType(notification->mListIdentification.mListType);
    if (list == nullptr)
        return;
    const ListMemberInfoUpdateVector& updates = notification->mListMemberInfoVector;
    for (size_t i = 0; i < updates.size(); ++i) {
        const ListMemberInfoUpdate& update = *updates[i];
        AssociationListMember* member =
            list->getMemberByCorvaId(update.mListMemberInfo.mListMemberId.mCorvaId);
        // Adding a member the list already has, or removing one it lacks, matches neither branch.
        // The count then stays right and listeners hear nothing when an update is repeated.
        if (update.mUpdateType == LISTUPDATETYPE_ADD && member == nullptr) {
            member = list->createMember(update.mListMemberInfo);
            if (member == nullptr)
                continue;
            // The count is raised before the dispatch, so a listener that reads it sees the new
            // member included.
            ++list->muTotalCount;
            mListeners.dispatch(&AssociationListAPIListener::onMemberAdded, std::ref(*member),
                                std::ref(*list));
        } else if (update.mUpdateType == LISTUPDATETYPE_REMOVE && member != nullptr) {
            // The order matters: the member leaves the indexes and the count first, so listeners
            // find the list already without it, and is destroyed last, so their reference holds
            // during the call. They must not keep it afterwards.
            list->removeMemberFromIndicies(member);
            --list->muTotalCount;
            mListeners.dispatch(&AssociationListAPIListener::onMemberRemoved, std::ref(*member),
                                std::ref(*list));
            list->destroyMember(member);
        }
    }
}

// Tries three keys in turn for each list: the member's Corva id, the same id as a reference, then
// the external id. A user may be in several lists, so a miss in one just moves on to the next.
void AssociationListAPI::onUserUpdated(const UserManager::User& user)
{
    if (user.getId() == 0)
        return;
    for (AssociationList* list : mLists) {
        AssociationListMember* member = list->getMemberByCorvaId(user.getId());
        if (member == nullptr) {
            const auto found = list->mByCorvaReference.find(static_cast<uint64_t>(user.getId()));
            member = found != list->mByCorvaReference.end() ? found->second : nullptr;
        }
        // Zero means the user has no external id, so it is not used as a key.
        if (member == nullptr && user.getExternalId() != 0) {
            const auto found = list->mByExternalReference.find(user.getExternalId());
            member = found != list->mByExternalReference.end() ? found->second : nullptr;
        }
        if (member == nullptr)
            continue;
        if (member->mListMemberId.mCorvaId != user.getId()) {
            // The indexes find a member by its ids, so it has to come out under the old id before
            // that changes. A member matched by external id 900 while its Corva id is 0 is taken
            // out, given the user's id, say 42, and put back under it.
            list->removeMemberFromIndicies(member);
            member->mListMemberId.mCorvaId = user.getId();
            list->addMemberToIndicies(member);
        }
        mListeners.dispatch(&AssociationListAPIListener::onMemberUpdated, std::ref(*list), std::ref(*member));
    }
}

void AssociationListAPI::onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex,
                                            int32_t oldState, int32_t newState, int32_t error)
{
    API::onCorvaStateChange(provider, userIndex, oldState, newState, error);
    // Acts on the drop from signed in to not signed in. Moves that stay at or above
    // STATE_AUTHENTICATED keep the lists, as does a sign-in that fails while authenticating. The
    // user index is not looked at.
    if (oldState > CorvaStateProvider::STATE_AUTHENTICATING &&
        newState < CorvaStateProvider::STATE_AUTHENTICATED)
        releaseAssociationLists();
}

void AssociationListAPI::destroyList(AssociationList* list)
{
    // resetList builds lists with placement new in MEMORY_GROUP, so the destructor is called by
    // hand and the memory returned to that same group.
    list->~AssociationList();
    Allocator::free(MEMORY_GROUP, list);
}

void AssociationListAPI::releaseAssociationLists()
{
    // Takes the front list afresh each round and holds no iterator across the dispatch, since
    // listeners run inside the loop.
    while (!mLists.empty()) {
        AssociationList* list = mLists.front();
        const auto byId = mByObjectId.find(list->getCorvaObjectId());
        // Another list with the same key may own the entry, so it is erased only when it points at
        // this one. The same test guards the other two indexes.
        if (byId != mByObjectId.end() && byId->second == list)
            mByObjectId.erase(byId);
        const auto byName = mByName.find(list->getListName());
        if (byName != mByName.end() && byName->second == list)
            mByName.erase(byName);
        const auto byType = mByType.find(list->getListType());
        if (byType != mByType.end() && byType->second == list)
            mByType.erase(byType);
        mLists.erase(mLists.begin());
        // By now no index or vector leads to the list, yet the object is still whole for the
        // listener. The reference ends with the call.
        mListeners.dispatch(&AssociationListAPIListener::onListRemoved, std::ref(*list));
        destroyList(list);
    }
}

} // namespace Association
} // namespace Corva
