/*
 * Holds a list's members in one vector with four hash indexes over it, and updates them from the
 * answers to add and remove requests. sendUpdate copies the ids into a request and attaches an
 * answer job; the answer passes through AssociationListAccess to applyUpdate, which takes out
 * removed members before creating added ones. The total count is then corrected and the caller's
 * callback run. After an addition, finishAdd postpones that callback until the needed users are
 * known. Jobs point at the list without owning it, so the destructor removes them before it
 * destroys the members.
 */
#include "CorvaSDK/AssociationList.h"

#include <cstring>
#include <functional>

#include "CorvaSDK/AssociationListAPI.h"
#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/UserManager.h"
#include "CorvaSDK/gen/AssociationListsComponent.h"
#include "TdfCopier.h"

namespace Corva {
namespace Association {

namespace {

// The answer of an add or remove request: applied to the list, then the caller's callback.
template <class Callback, bool Add>
class UpdateMembersRpcJob final : public RpcJobBaseTemplate<UpdateListMembersResponse, void> {
public:
    UpdateMembersRpcJob(ComponentManager* manager, AssociationList* list, const Callback& callback)
        : RpcJobBaseTemplate(AssociationListsComponent::COMPONENT_ID,
                             Add ? AssociationListsComponent::CMD_ADD_USERS_TO_LIST
                                 : AssociationListsComponent::CMD_REMOVE_USERS_FROM_LIST,
                             nullptr, manager),
          mpList(list), mCallback(callback)
    {
    }

protected:
    void doCallback(const Tdf* response, const Tdf*, int32_t error) override;

private:
    // Not owned. The pointer stays good because the request is sent with the list as its
    // associated object, and the list's destructor removes jobs by that object.
    AssociationList* mpList;
    Callback mCallback;
};

// Repeats the wait of an addition's answer on a later idle.
class FinishAddJob final : public Job {
public:
    using Method = void (AssociationList::*)(UpdateListMembersResponse*, AddUsersToListCb, JobId);
    FinishAddJob(AssociationList* list, UpdateListMembersResponse* copy, const AddUsersToListCb& callback,
                 JobId id, Method method)
        : mpList(list), mpCopy(copy), mCallback(callback), mId(id), mMethod(method)
    {
    }
    ~FinishAddJob() override
    {
        // Erased without running (the list went): the copy goes with the job.
        if (mpCopy != nullptr)
            destroyTdf(mpCopy);
    }
    void execute() override
    {
        // finishAdd takes over the copy and either destroys it or passes it to a new job. Clearing
        // the member first keeps this job's destructor from destroying the same record a second
        // time.
        UpdateListMembersResponse* copy = mpCopy;
        mpCopy = nullptr;
        (mpList->*mMethod)(copy, mCallback, mId);
    }

private:
    AssociationList* mpList;
    UpdateListMembersResponse* mpCopy;
    AddUsersToListCb mCallback;
    JobId mId;
    Method mMethod;
};

} // namespace

// Reaches the list's private steps from the answer job.
struct AssociationListAccess {
    static void applyAdd(AssociationList* list, const UpdateListMembersResponse* response, int32_t error,
                         JobId id, const AddUsersToListCb& callback);
    static void applyRemove(AssociationList* list, const UpdateListMembersResponse* response, int32_t error,
                            JobId id, const RemoveUsersFromListCb& callback);
};

template <class Callback, bool Add>
void UpdateMembersRpcJob<Callback, Add>::doCallback(const Tdf* response, const Tdf*, int32_t error)
{
    // The cast keeps a null response null, and both apply functions test for that. getId() gives
    // the callback the id of this request's job.
    const auto* typed = static_cast<const UpdateListMembersResponse*>(response);
    if constexpr (Add)
        AssociationListAccess::applyAdd(mpList, typed, error, getId(), mCallback);
    else
        AssociationListAccess::applyRemove(mpList, typed, error, getId(), mCallback);
}

// Looks the user up on first use and remembers it. A miss is not remembered, so a later call tries
// again once the user manager may know more. The Corva id wins over the external id, and a member
// with neither yields null.
const UserManager::User* AssociationListMember::getUser()
{
    if (mpUser != nullptr || mpList == nullptr)
        return mpUser;
    UserManager::UserManager* users = mpList->getAPI()->getHub()->getUserManager();
    if (users == nullptr)
        return nullptr;
    if (mListMemberId.mCorvaId != 0)
        mpUser = users->getUser(mListMemberId.mCorvaId);
    else if (mListMemberId.mExternalId != 0)
        mpUser = users->getUserByExternalId(mListMemberId.mExternalId);
    return mpUser;
}

size_t AssociationList::NameHash::operator()(const char* text) const
{
    // Folds the hash to 0..66, in line with the 67 buckets the constructor asks for.
    return fnv1Hash(text) % 67u;
}

bool AssociationList::NameEqual::operator()(const char* a, const char* b) const
{
    // The index keys are char pointers, so they have to be compared by content; the default
    // comparison would look at addresses. Case counts: "Ann" and "ann" are two names.
    return std::strcmp(a, b) == 0;
}

// Two memory groups are in play: the vector and the indexes use AssociationListAPI::MEMORY_GROUP,
// while the member records are created in memberGroup.
AssociationList::AssociationList(MemoryGroupId group, AssociationListAPI* api, MemoryGroupId memberGroup)
    : ListInfo(group), mpApi(api), mMemberGroup(memberGroup),
      mMembers(corva_vystl_allocator<AssociationListMember*>(AssociationListAPI::MEMORY_GROUP)),
      mByCorvaId(67, std::hash<int64_t>(), std::equal_to<int64_t>(),
                 corva_vystl_allocator<std::pair<const int64_t, AssociationListMember*>>(
                     AssociationListAPI::MEMORY_GROUP)),
      mByCorvaReference(67, std::hash<uint64_t>(), std::equal_to<uint64_t>(),
                        corva_vystl_allocator<std::pair<const uint64_t, AssociationListMember*>>(
                            AssociationListAPI::MEMORY_GROUP)),
      mByExternalReference(67, std::hash<uint64_t>(), std::equal_to<uint64_t>(),
                           corva_vystl_allocator<std::pair<const uint64_t, AssociationListMember*>>(
                               AssociationListAPI::MEMORY_GROUP)),
      mByPersonaName(67, NameHash(), NameEqual(),
                     corva_vystl_allocator<std::pair<const char* const, AssociationListMember*>>(
                         AssociationListAPI::MEMORY_GROUP))
{
}

// The API object and its hub must outlive the list, since the scheduler is reached through them.
AssociationList::~AssociationList()
{
    // Answers still waiting for this list go without callbacks.
    mpApi->getHub()->getScheduler().removeByAssociatedObject(this);
    clearMembers();
}

AssociationListMember* AssociationList::getMemberByCorvaId(int64_t corvaId) const
{
    const auto found = mByCorvaId.find(corvaId);
    return found != mByCorvaId.end() ? found->second : nullptr;
}

AssociationListMember* AssociationList::getMemberByPersonaName(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    const auto found = mByPersonaName.find(name);
    return found != mByPersonaName.end() ? found->second : nullptr;
}

// Tries one kind of id only, in the order Corva id, Corva reference, other external id, persona
// name. An id with mCorvaId 42 and name "Ann" gives null when 42 is unknown, even if "Ann" is
// indexed.
AssociationListMember* AssociationList::getMemberByMemberId(const ListMemberId& id) const
{
    if (id.mCorvaId != 0)
        return getMemberByCorvaId(id.mCorvaId);
    if (id.mExternalSystemId == K_CORVA_REFERENCE_TYPE) {
        const auto found = mByCorvaReference.find(id.mExternalId);
        return found != mByCorvaReference.end() ? found->second : nullptr;
    }
    if (id.mExternalId != 0) {
        const auto found = mByExternalReference.find(id.mExternalId);
        return found != mByExternalReference.end() ? found->second : nullptr;
    }
    return getMemberByPersonaName(id.mPersonaName.c_str());
}

// Returns null when the member cannot be allocated, and the list is then unchanged. The info must
// be copied in before indexing, because the index keys are read from the member itself.
AssociationListMember* AssociationList::createMember(const ListMemberInfo& info)
{
    AssociationListMember* member = detail::createInGroup<AssociationListMember>(mMemberGroup);
    if (member == nullptr)
        return nullptr;
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(*member), static_cast<const Tdf&>(info));
    member->mpList = this;
    addMemberToIndicies(member);
    return member;
}

// emplace leaves an existing entry alone, so for a repeated id the lookups keep finding the first
// member while the vector holds both. The choice of external index has to mirror
// getMemberByMemberId and removeMemberFromIndicies.
void AssociationList::addMemberToIndicies(AssociationListMember* member)
{
    mMembers.push_back(member);
    const ListMemberId& id = member->mListMemberId;
    if (id.mCorvaId != 0)
        mByCorvaId.emplace(id.mCorvaId, member);
    // The key points into the member's own string. The name must not change while it is indexed,
    // and the entry must go before the member is destroyed, or the index would hold a dangling
    // pointer.
    if (!id.mPersonaName.empty())
        mByPersonaName.emplace(id.mPersonaName.c_str(), member);
    if (id.mExternalSystemId == K_CORVA_REFERENCE_TYPE)
        mByCorvaReference.emplace(id.mExternalId, member);
    else if (id.mExternalId != 0)
        mByExternalReference.emplace(id.mExternalId, member);
}

void AssociationList::removeMemberFromIndicies(AssociationListMember* member)
{
    // The keys are read back from the member, so its ids must still be those it was indexed under.
    const ListMemberId& id = member->mListMemberId;
    if (id.mCorvaId != 0)
        mByCorvaId.erase(id.mCorvaId);
    if (!id.mPersonaName.empty())
        mByPersonaName.erase(id.mPersonaName.c_str());
    if (id.mExternalSystemId == K_CORVA_REFERENCE_TYPE)
        mByCorvaReference.erase(id.mExternalId);
    else if (id.mExternalId != 0)
        mByExternalReference.erase(id.mExternalId);
    for (auto it = mMembers.begin(); it != mMembers.end(); ++it) {
        if (*it == member) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            mMembers.erase(it);
            break;
        }
    }
}

void AssociationList::destroyMember(AssociationListMember* member)
{
    destroyTdf(member);
}

void AssociationList::clearMembers()
{
    // Walks a copy, because removeMemberFromIndicies erases from mMembers and would break a loop
    // over it.
    MemberVector members(mMembers);
    for (AssociationListMember* member : members) {
        removeMemberFromIndicies(member);
        destroyMember(member);
    }
    mMembers.clear();
}

// Replaces the whole content, so member pointers handed out earlier are dead afterwards, even for
// users who are still on the list.
void AssociationList::resetMembers(const ListMembers& members)
{
    clearMembers();
    for (size_t i = 0; i < members.mListMemberInfoVector.size(); ++i)
        createMember(*members.mListMemberInfoVector[i]);
    muOffset = members.mOffset;
    // A total of 0 is replaced by the number of members received: 3 infos with total 0 give 3,
    // while 50 infos with total 120 keep 120.
    muTotalCount = members.mTotalCount != 0 ? members.mTotalCount
                                            : static_cast<uint32_t>(members.mListMemberInfoVector.size());
}

// Listeners hear of a removal only if some removed Corva id is not added again in the same answer.
// Removed {7} with added {7, 9} is silent; removed {7, 8} with added {7} notifies because of 8.
void AssociationList::applyUpdate(const UpdateListMembersResponse& response)
{
    const ListMemberIdVector& removed = response.mRemovedListMemberIdVector;
    const ListMemberInfoVector& added = response.mListMemberInfoVector;
    bool notify = false;
    for (size_t i = 0; i < removed.size() && !notify; ++i) {
        bool alsoAdded = false;
        for (size_t j = 0; j < added.size() && !alsoAdded; ++j)
            alsoAdded = added[j]->mListMemberId.mCorvaId == removed[i]->mCorvaId;
        notify = !alsoAdded;
    }
    for (size_t i = 0; i < removed.size(); ++i) {
        // An id that is not on the list is skipped, so a repeated id does no harm.
        if (AssociationListMember* member = getMemberByMemberId(*removed[i])) {
            removeMemberFromIndicies(member);
            destroyMember(member);
        }
    }
    // Runs after the removals and before the additions, so a listener sees the list without the
    // new members.
    if (!removed.empty() && notify)
        mpApi->listeners().dispatch(&AssociationListAPIListener::onMembersRemoved, std::ref(*this));
    for (size_t i = 0; i < added.size(); ++i)
        createMember(*added[i]);
}

// Stops at the first missing user, but users found so far stay cached in their members, so the
// next pass skips them. Members lacking a Corva id or a name never hold up the answer.
bool AssociationList::haveAllUsers()
{
    UserManager::UserManager* users = mpApi->getHub()->getUserManager();
    for (AssociationListMember* member : mMembers) {
        const ListMemberId& id = member->mListMemberId;
        if (id.mCorvaId == 0 || id.mPersonaName.empty() || member->mpUser != nullptr)
            continue;
        member->mpUser = users != nullptr ? users->getUser(id.mCorvaId) : nullptr;
        if (member->mpUser == nullptr)
            return false;
    }
    return true;
}

// Owns the copy from here on. The id is passed along on each round, so the callback gets the id of
// the original request and not that of a waiting job.
void AssociationList::finishAdd(UpdateListMembersResponse* copy, AddUsersToListCb callback, JobId id)
{
    if (!haveAllUsers()) {
        auto* job =
            newJob<FinishAddJob>(MEM_GROUP_FRAMEWORK, this, copy, callback, id, &AssociationList::finishAdd);
        // If no job can be made, the callback runs at once rather than being lost, although some
        // users are still unknown.
        if (job != nullptr) {
            mpApi->getHub()->getScheduler().scheduleJob(job, this, 0);
            return;
        }
    }
    // The vector belongs to the copy destroyed right after, so the callback must not keep the
    // pointer. It is null when the answer could not be cloned, still with error 0.
    callback(this, copy != nullptr ? &copy->mListMemberInfoVector : nullptr, 0, id);
    if (copy != nullptr)
        destroyTdf(copy);
}

void AssociationListAccess::applyAdd(AssociationList* list, const UpdateListMembersResponse* response,
                                     int32_t error, JobId id, const AddUsersToListCb& callback)
{
    // A missing response without an error code is reported as SDK_ERR_DECODE_FAILED, so the caller
    // never sees success without data.
    if (error != 0 || response == nullptr) {
        callback(list, nullptr, error != 0 ? error : SDK_ERR_DECODE_FAILED, id);
        return;
    }
    list->applyUpdate(*response);
    // The difference may wrap, and the sum still comes out right: with a total of 10, 1 added and
    // 3 removed, 1 - 3 wraps to 4294967294 and adding it gives 8.
    list->muTotalCount += static_cast<uint32_t>(response->mListMemberInfoVector.size()) -
                          static_cast<uint32_t>(response->mRemovedListMemberIdVector.size());
    // Cloned because the callback may run on a later idle, when the response passed in here need
    // not exist any more.
    UpdateListMembersResponse* copy = detail::cloneRecord(*response, list->mMemberGroup);
    list->finishAdd(copy, callback, id);
}

void AssociationListAccess::applyRemove(AssociationList* list, const UpdateListMembersResponse* response,
                                        int32_t error, JobId id, const RemoveUsersFromListCb& callback)
{
    if (error != 0 || response == nullptr) {
        callback(list, nullptr, error != 0 ? error : SDK_ERR_DECODE_FAILED, id);
        return;
    }
    list->applyUpdate(*response);
    list->muTotalCount -= static_cast<uint32_t>(response->mRemovedListMemberIdVector.size());
    // Needs no clone, as the callback runs before this function returns; the vector is only good
    // during that call.
    callback(list, &response->mRemovedListMemberIdVector, 0, id);
}

namespace {

// Returns a default JobId, without running the callback, when there is no component manager or the
// job cannot be created. A caller has to check the id.
template <class Callback, bool Add>
JobId sendUpdate(AssociationList* list, const ListMemberIdVector& ids, const Callback& callback, bool flag)
{
    CorvaHub* hub = list->getAPI()->getHub();
    ComponentManager* manager = hub->getComponentManager(0);
    if (manager == nullptr)
        return JobId();
    UpdateListMembersRequest request(MEM_GROUP_FRAMEWORK_TEMP);
    TdfCopier copier;
    copier.visit(static_cast<Tdf&>(request.mListIdentification), static_cast<const Tdf&>(list->mId));
    for (size_t i = 0; i < ids.size(); ++i) {
        // An id for which no element can be made is left out, and the request goes on with the
        // rest.
        ListMemberId* id = request.mListMemberIdVector.pull_back();
        if (id != nullptr)
            copier.visit(static_cast<Tdf&>(*id), static_cast<const Tdf&>(*ids[i]));
    }
    request.mMutualAction = true;
    // The caller's flag goes into the field that matches the direction; the other keeps its
    // starting value.
    if (Add)
        request.mValidateAdd = flag;
    else
        request.mValidateDelete = flag;
    auto* job = newJob<UpdateMembersRpcJob<Callback, Add>>(MEM_GROUP_FRAMEWORK_TEMP, manager, list, callback);
    if (job == nullptr)
        return JobId();
    const uint16_t command = Add ? AssociationListsComponent::CMD_ADD_USERS_TO_LIST
                                 : AssociationListsComponent::CMD_REMOVE_USERS_FROM_LIST;
    // Passing the list as the last argument ties the job to it, which is what lets the destructor
    // find and remove the job.
    const JobId id = manager->sendRequest(AssociationListsComponent::COMPONENT_ID, command, &request, job,
                                          JobId(), AssociationListAPI::REQUEST_TIMEOUT_MS, list);
    // Cancelling by the caller's object cancels the request too.
    if (id.isValid())
        RpcJobBase::addTitleCbAssociatedObject(hub->getScheduler(), id, callback);
    return id;
}

} // namespace

JobId AssociationList::addUsersToListMutual(const ListMemberIdVector& ids, const AddUsersToListCb& callback,
                                            bool flag)
{
    return sendUpdate<AddUsersToListCb, true>(this, ids, callback, flag);
}

JobId AssociationList::removeUsersFromListMutual(const ListMemberIdVector& ids,
                                                 const RemoveUsersFromListCb& callback, bool flag)
{
    return sendUpdate<RemoveUsersFromListCb, false>(this, ids, callback, flag);
}

} // namespace Association
} // namespace Corva
